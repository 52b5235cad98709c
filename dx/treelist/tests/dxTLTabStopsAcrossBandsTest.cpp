// Tab, Shift+Tab and Enter-through where the columns stand on screen in another order than in the
// column list (bands, a hidden column), with and without the editor open: the column that stops
// the key is the one on screen.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

// List order A B C D E; on screen band 0 holds B C, band 1 holds A D E; C takes no tab stop and
// E is hidden. The screen order is B C A D.
struct TBandedColumns : TShownSelectingList {
  TBandedColumns() : TShownSelectingList(5) {
    list->SetDefaultLayout(false);
    while (list->Bands()->Count() < 2) list->Bands()->Add();
    const char16_t* names[] = {u"A", u"B", u"C", u"D", u"E"};
    const int bands[] = {1, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) {
      list->GetColumn(i)->SetName(names[i]);
      list->GetColumn(i)->SetBandIndex(bands[i]);
      list->GetColumn(i)->SetWidth(60);
    }
    list->FindColumnByName(u"C")->SetTabStop(false);
    list->FindColumnByName(u"E")->SetVisible(false);
    for (int r = 0; r < 2; ++r) {
      TdxTreeListNode* node = list->Add();
      for (int c = 0; c < 5; ++c) node->SetString(c, String(names[c]) + IntToStr(r));
    }
    list->SetOptionFlags(list->OptionFlags() | dxtlo::Tabs | dxtlo::TabThrough);
    RunUntilIdle();
  }
  String ScreenOrder() {
    String order;
    for (int v = 0; v < list->GetVisibleColumnCount(); ++v)
      order += list->GetColumn(list->GetAbsoluteColumnIndex(v))->Name();
    return order;
  }
  String Focused() {
    TdxTreeListColumn* column = list->GetColumn(list->GetAbsoluteColumnIndex(list->GetFocusedColumn()));
    return (column ? column->Name() : String(u"?")) + IntToStr(list->GetFocusedAbsoluteIndex());
  }
  void FocusColumn(const String& Name) {
    list->SetFocusedColumn(list->GetVisibleColumnIndex(list->FindColumnByName(Name)->GetDataIndex()));
    RunUntilIdle();
  }
};

TEST(dxTLTabStopsAcrossBands, TabFollowsTheScreenAndSkipsTheColumnWithoutTabStop) {
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing);
    TBandedColumns s;
    ASSERT_EQ(s.ScreenOrder(), u"BCAD");
    s.list->SetFocusedNode(s.list->GetItem(0), 0, true);
    s.FocusColumn(u"B");
    const char16_t* forward[] = {u"A0", u"D0", u"B1", u"A1"};
    for (const char16_t* expected : forward) {
      if (editing) s.Press(VK_F2);
      s.Press(VK_TAB);
      EXPECT_EQ(s.Focused(), expected);
    }
    const char16_t* backward[] = {u"B1", u"D0", u"A0", u"B0"};
    for (const char16_t* expected : backward) {
      if (editing) s.Press(VK_F2);
      s.Press(VK_TAB, 1);
      EXPECT_EQ(s.Focused(), expected);
    }
  }
}

TEST(dxTLTabStopsAcrossBands, EnterThroughOpensTheEditorOnTheNextStopOnScreen) {
  TBandedColumns s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::EnterThrough | dxtlox::EnterShowEditor);
  s.list->SetFocusedNode(s.list->GetItem(0), 0, true);
  s.FocusColumn(u"B");
  const char16_t* expected[] = {u"A0", u"D0", u"B1"};
  for (const char16_t* cell : expected) {
    s.Press(VK_RETURN);
    EXPECT_EQ(s.Focused(), cell);
    EXPECT_EQ(s.list->State(), tsEditing);
  }
}

}  // namespace

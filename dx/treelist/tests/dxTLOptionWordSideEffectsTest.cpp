// What changing an option word does beyond storing it: the paired bits, the sorted columns, the
// selection, the open editor; and the update and selection brackets around structural changes.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "platform/forms/ImgList.h"

namespace {

TEST(dxTLOptionWordSideEffects, RowSelectAndInvertSelectExcludeEachOther) {
  TShownSelectingList s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::InvertSelect);
  s.list->SetOptionFlags(dxtlo::RowSelect);
  EXPECT_EQ(s.list->OptionFlags(), dxtlo::RowSelect);
  EXPECT_FALSE(s.list->OptionFlagsEx() & dxtlox::InvertSelect);

  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::InvertSelect);
  EXPECT_TRUE(s.list->OptionFlagsEx() & dxtlox::InvertSelect);
  EXPECT_FALSE(s.list->OptionFlags() & dxtlo::RowSelect);
}

struct TSortSwitchCase {
  const char* name;
  bool ex;
  DWORD bit;
  bool on;  // the switch that clears: on (AutoSort) or off (MultiSort), or any change (AnsiSort)
};

TEST(dxTLOptionWordSideEffects, SortSwitchesClearTheSortedColumns) {
  const TSortSwitchCase cases[] = {
      {"AutoSort on", false, dxtlo::AutoSort, true},
      {"MultiSort off", true, dxtlox::MultiSort, false},
      {"AnsiSort on", true, dxtlox::AnsiSort, true},
      {"AnsiSort off", true, dxtlox::AnsiSort, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TShownSelectingList s(2);
    // Start from the opposite state, then sort.
    if (c.ex) {
      DWORD w = s.list->OptionFlagsEx();
      s.list->SetOptionFlagsEx(c.on ? (w & ~c.bit) : (w | c.bit));
    } else {
      DWORD w = s.list->OptionFlags();
      s.list->SetOptionFlags(c.on ? (w & ~c.bit) : (w | c.bit));
    }
    s.list->GetColumn(0)->SetSorted(csUp);
    ASSERT_EQ(s.list->GetSortedColumnCount(), 1);

    if (c.ex) s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() ^ c.bit);
    else s.list->SetOptionFlags(s.list->OptionFlags() ^ c.bit);
    EXPECT_EQ(s.list->GetSortedColumnCount(), 0);
  }
}

TEST(dxTLOptionWordSideEffects, SwitchingOtherSortBitsKeepsTheSortedColumns) {
  TShownSelectingList s(2);
  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::AutoSort);
  s.list->GetColumn(0)->SetSorted(csUp);
  s.list->SetOptionFlags(s.list->OptionFlags() & ~dxtlo::AutoSort);
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::MultiSort);
  EXPECT_EQ(s.list->GetSortedColumnCount(), 1);
}

TEST(dxTLOptionWordSideEffects, NewOptionFlagsLeaveOnlyTheFocusedNodeSelected) {
  TShownSelectingList s;
  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::MultiSelect);
  TdxTreeListNode* a = s.AddRow(u"a");
  TdxTreeListNode* b = s.AddRow(u"b");
  TdxTreeListNode* c = s.AddRow(u"c");
  s.list->SetFocusedNode(b, 0, true);
  a->SetSelected(true);
  c->SetSelected(true);

  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::ExtMultiSelect);
  EXPECT_EQ(s.list->Selected, std::vector<TdxTreeListNode*>{b});

  // An unchanged word does nothing at all.
  a->SetSelected(true);
  s.list->SetOptionFlags(s.list->OptionFlags());
  EXPECT_EQ(s.list->GetSelectedCount(), 2);

  // The second word does not touch the selection.
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() ^ dxtlox::HotTrack);
  EXPECT_EQ(s.list->GetSelectedCount(), 2);
}

TEST(dxTLOptionWordSideEffects, ChangingAnOptionWordClosesTheOpenEditor) {
  for (bool ex : {false, true}) {
    SCOPED_TRACE(ex);
    TShownSelectingList s;
    s.AddRow(u"text");
    s.Press(VK_F2);
    ASSERT_EQ(s.list->State(), tsEditing);
    if (ex) s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() ^ dxtlox::HotTrack);
    else s.list->SetOptionFlags(s.list->OptionFlags() ^ dxtlo::DrawEndEllipsis);
    RunUntilIdle();
    EXPECT_EQ(s.list->State(), tsNormal);
    TdxInplaceEdit* editor = s.list->InplaceEditor();
    EXPECT_FALSE(editor && editor->HandleAllocated() && IsWindowVisible(editor->Handle()));
  }
}

TEST(dxTLOptionWordSideEffects, NestedBracketsRunOneLayoutPassAtTheOutermostEnd) {
  TShownSelectingList s;
  int before = s.list->LayoutPassCount();
  s.list->BeginUpdate();
  s.list->BeginUpdate();
  s.list->BeginUpdate();
  s.AddRow(u"1");
  s.AddRow(u"2");
  s.list->EndUpdate();
  s.list->EndUpdate();
  EXPECT_EQ(s.list->LayoutPassCount(), before);
  s.AddRow(u"3");
  s.list->EndUpdate();
  EXPECT_EQ(s.list->LayoutPassCount(), before + 1);
  EXPECT_EQ(s.list->GetAbsoluteCount(), 3);
}

TEST(dxTLOptionWordSideEffects, SelectedCountEventFiresOncePerOutermostBracket) {
  TShownSelectingList s;
  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::MultiSelect);
  TdxTreeListNode* a = s.AddRow(u"a");
  TdxTreeListNode* b = s.AddRow(u"b");
  int fired = 0;
  s.list->OnSelectedCountChange = [&](TObject*) { ++fired; };

  s.list->BeginSelection();
  s.list->BeginSelection();
  a->SetSelected(true);
  b->SetSelected(true);
  s.list->EndSelection();
  EXPECT_EQ(fired, 0);
  s.list->EndSelection();
  EXPECT_EQ(fired, 1);

  // Changed inside and back: equal at the end, nothing fires.
  s.list->BeginSelection();
  a->SetSelected(false);
  a->SetSelected(true);
  s.list->EndSelection();
  EXPECT_EQ(fired, 1);
}

TEST(dxTLOptionWordSideEffects, FirstNodeAddedBecomesTopAndFocusedAndClearLeavesNone) {
  TShownSelectingList s;
  TdxTreeListNode* first = s.AddRow(u"first");
  s.AddRow(u"second");
  EXPECT_EQ(s.list->TopVisibleNode(), first);
  EXPECT_EQ(s.list->FocusedNode(), first);

  TdxTreeListNode* pending = s.list->CreateNode();
  s.list->PendingNodes().push_back(pending);
  s.list->ClearNodes();
  EXPECT_TRUE(s.list->PendingNodes().empty());
  EXPECT_EQ(s.list->FocusedNode(), nullptr);
  EXPECT_EQ(s.list->TopVisibleNode(), nullptr);
  EXPECT_EQ(s.list->SelectionAnchor(), nullptr);
  RunUntilIdle();

  TdxTreeListNode* again = s.AddRow(u"again");
  EXPECT_EQ(s.list->FocusedNode(), again);
}

TEST(dxTLOptionWordSideEffects, FreedImageListLeavesImagesNilAndLaysOutAgain) {
  TShownSelectingList s;
  auto* images = new TImageList(s.form.get());
  images->SetWidth(16);
  images->SetHeight(40);
  s.list->SetImages(images);
  s.AddRow(u"row");
  RunUntilIdle();
  int passes = s.list->LayoutPassCount();

  delete images;
  EXPECT_EQ(s.list->Images(), nullptr);
  EXPECT_GT(s.list->LayoutPassCount(), passes);
  RunUntilIdle();
}

}  // namespace

// The appearance setters on a shown tree list: what they clamp, the part fonts against the parent's
// font, the look's scroll bars and window, and the base answers that read options.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

TEST(dxTLAppearanceSetters, OutOfRangeValuesAreClampedOnSetting) {
  TShownSelectingList s;
  struct Case {
    const char* name;
    void (TCustomdxTreeList::*set)(int);
    int (TCustomdxTreeList::*get)() const;
    int given, stored;
  };
  const Case cases[] = {
      {"PreviewLines", &TCustomdxTreeList::SetPreviewLines, &TCustomdxTreeList::PreviewLines, -7, -1},
      {"IndentDesc", &TCustomdxTreeList::SetIndentDesc, &TCustomdxTreeList::IndentDesc, -3, 0},
      {"RowSeparatorLineWidth", &TCustomdxTreeList::SetRowSeparatorLineWidth,
       &TCustomdxTreeList::RowSeparatorLineWidth, 0, 1},
      {"CustomizingRowCount", &TCustomdxTreeList::SetCustomizingRowCount, &TCustomdxTreeList::CustomizingRowCount,
       1, 2},
      {"FixedBandLineWidth", &TCustomdxTreeList::SetFixedBandLineWidth, &TCustomdxTreeList::FixedBandLineWidth, 0,
       1},
      {"MaxRowLineCount", &TCustomdxTreeList::SetMaxRowLineCount, &TCustomdxTreeList::MaxRowLineCount, -9, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (s.list->*c.set)(c.given);
    EXPECT_EQ((s.list->*c.get)(), c.stored);
  }
}

TEST(dxTLAppearanceSetters, AssignedHeaderFontIsCopiedAndItsOwnChangesStopFollowingTheParent) {
  TShownSelectingList s;
  ASSERT_TRUE(s.list->ParentFont());
  TFont given;
  given.SetSize(17);
  s.list->SetHeaderFont(&given);
  given.SetSize(30);
  EXPECT_EQ(s.list->HeaderFont()->Size(), 17);

  s.list->SetParentFont(true);
  RunUntilIdle();
  int passes = s.list->LayoutPassCount();
  s.list->HeaderFont()->SetSize(21);
  EXPECT_FALSE(s.list->ParentFont());
  EXPECT_GT(s.list->LayoutPassCount(), passes);
}

TEST(dxTLAppearanceSetters, ParentFontChangeWhileShownReachesThePartFonts) {
  TShownSelectingList s;
  ASSERT_TRUE(s.list->ParentFont());

  s.form->Font()->SetSize(15);
  s.form->Font()->SetName(u"Courier New");
  RunUntilIdle();
  EXPECT_TRUE(s.list->ParentFont());
  EXPECT_EQ(s.list->HeaderFont()->Size(), 15);
  EXPECT_EQ(s.list->BandFont()->Size(), 15);
  EXPECT_EQ(s.list->PreviewFont()->Size(), 15);
  EXPECT_EQ(s.list->PreviewFont()->Name(), u"Courier New");
}

TEST(dxTLAppearanceSetters, UltraFlatLookMakesFlatScrollBarsOnANewWindow) {
  TShownSelectingList s;
  s.AddRow(u"row");
  RunUntilIdle();
  HWND before = s.list->Handle();
  s.list->SetLookAndFeel(lfUltraFlat);
  RunUntilIdle();
  EXPECT_EQ(s.list->ScrollBarStyle(), 2);
  EXPECT_NE(s.list->Handle(), before);
  EXPECT_TRUE(IsWindowVisible(s.list->Handle()));

  s.list->SetLookAndFeel(lfStandard);
  RunUntilIdle();
  EXPECT_EQ(s.list->ScrollBarStyle(), 0);
}

TEST(dxTLAppearanceSetters, LookChangeWhileEditingClosesTheEditor) {
  TShownSelectingList s;
  s.AddRow(u"row");
  s.Press(VK_F2);
  ASSERT_EQ(s.list->State(), tsEditing);
  s.list->SetLookAndFeel(lfFlat);
  RunUntilIdle();
  EXPECT_NE(s.list->State(), tsEditing);
  // The list still takes keys in its new window.
  s.Press(VK_F2);
  EXPECT_EQ(s.list->State(), tsEditing);
}

TEST(dxTLAppearanceSetters, MouseScrollIsOffWhileCellsAreEditable) {
  TShownSelectingList s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::MouseScroll);
  s.list->SetOptionFlags(dxtlo::Editing);
  EXPECT_FALSE(s.list->IsMouseScroll());
  s.list->SetOptionFlags(dxtlo::Editing | dxtlo::RowSelect);
  EXPECT_TRUE(s.list->IsMouseScroll());
  s.list->SetOptionFlags(0);
  EXPECT_TRUE(s.list->IsMouseScroll());
}

}  // namespace

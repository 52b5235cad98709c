// Appearance set on a shown tree list: the parent's font reaching the part fonts, and the look's
// scroll bars on the window made again.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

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

}  // namespace

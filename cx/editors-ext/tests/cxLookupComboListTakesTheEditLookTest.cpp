// The lookup combo box's drop-down list drawn in the edit's colour and font as they are when it
// opens, also when they were changed after Show, and a stand-alone lookup grid whose font and colour
// change while shown.
#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "platform/forms/Colors.h"

namespace {

class LookupComboListLookTest : public CxLookupComboOnFormTest {
 protected:
  TcxLookupDBGrid* List() { return combo->Properties()->Grid(); }
  // A blank point of a laid-out row's first cell, right of its text.
  TColor RowBackground(TcxCustomLookupGrid* AGrid, int ALaidOutRow) {
    const TcxLookupGridRowViewInfo* row = AGrid->ViewInfo()->Rows.at(ALaidOutRow).get();
    return ScreenPixel(AGrid, row->Cells[0].ContentBounds.right - 4, row->Bounds.top + 3);
  }
};

}  // namespace

TEST_F(LookupComboListLookTest, ColourAndFontChangedAfterShowReachTheListAtItsNextOpening) {
  MakeList({u"Первый", u"Второй", u"Третий"});
  ShowCombo();
  combo->Style()->Font()->SetName(kFixedTestFontName);
  combo->Style()->Font()->SetHeight(-16);
  combo->Style()->SetColor(clWhite);
  combo->SetEditValue(1);
  Pump();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  const int smallRow = List()->ViewInfo()->RowHeight;
  EXPECT_EQ(RowBackground(List(), 2), ColorToRGB(clWhite));
  Key(VK_ESCAPE);

  combo->Style()->SetColor(clYellow);
  combo->Style()->Font()->SetHeight(-32);
  Pump();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_GE(List()->ViewInfo()->RowHeight, smallRow + 12);
  EXPECT_EQ(RowBackground(List(), 2), ColorToRGB(clYellow));
  // The popup is sized for the rows in the new font.
  EXPECT_EQ(List()->ClientHeight(), List()->GetPopupHeightForRows(3));
  Key(VK_ESCAPE);
}

TEST_F(LookupComboListLookTest, StandAloneGridFollowsAFontAndColourChangedWhileShown) {
  MakeList({u"Один", u"Два", u"Три"});
  form = MakeForm();
  auto* grid = Add<TcxLookupDBGrid>(form, 10, 10, 250, 200);
  SetLookupGridTestLook(grid);
  grid->SetDataSource(source.get());
  grid->SetKeyFieldNames(u"ID");
  grid->SetColumnsByFieldNames(u"NAME");
  form->Show();
  Pump();
  const int smallRow = grid->ViewInfo()->RowHeight;
  ASSERT_EQ(RowBackground(grid, 2), ColorToRGB(clWhite));
  grid->SetColor(clAqua);
  Pump();
  EXPECT_EQ(RowBackground(grid, 2), ColorToRGB(clAqua));
  grid->Font()->SetHeight(-32);
  Pump();
  EXPECT_GE(grid->ViewInfo()->RowHeight, smallRow + 12);
  EXPECT_EQ(RowBackground(grid, 2), ColorToRGB(clAqua));
  const RECT bottomGap = grid->ViewInfo()->BottomGap;
  ASSERT_FALSE(IsRectEmpty(&bottomGap));
  EXPECT_EQ(ScreenPixel(grid, 100, bottomGap.bottom - 2), ColorToRGB(clAqua));
}

// Rows whose height follows their texts (cell auto height, an auto-height preview) keep their
// height between layouts; a changed value must make the row measure itself again, whichever way
// the value changed: in the dataset, in the cell's editor, or by a sort that moves it.
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridPreview.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace grid_auto_height_rows {

const char16_t* const kLongSurname = u"Abc def ghi jkl mno pqr";

class CxGridAutoHeightRowsFollowDataTest : public CxGridDBTableViewTest {
 protected:
  TcxGridRowsViewInfo* Rows() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo(); }
  int ShownHeight(int ARow) {
    const RECT r = Rows()->Items(ARow - view_->Controller()->TopRecordIndex())->Bounds;
    return r.bottom - r.top;
  }
  void SetSurname(int AId, const String& AText) {
    ASSERT_TRUE(people_->Locate(u"ID", Variant(AId), {}));
    people_->Edit();
    people_->FieldByName(u"SURNAME")->SetAsString(AText);
    people_->Post();
    Pump();
  }
  // Turns one of the ways a row's height follows its text on, for the surname.
  void FollowSurname(bool APreview) {
    if (APreview) {
      view_->Preview()->SetColumn(Column(u"SURNAME"));
      view_->Preview()->SetAutoHeight(true);
      view_->Preview()->SetMaxLineCount(2);
      view_->Preview()->SetVisible(true);
    } else {
      view_->OptionsView()->SetCellAutoHeight(true);
      view_->OptionsView()->SetCellTextMaxLineCount(2);
    }
    Pump();
  }
};

// A value that grows into two lines and shrinks back, changed in the dataset while shown.
TEST_F(CxGridAutoHeightRowsFollowDataTest, DatasetChangeMeasuresTheRowAgain) {
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "cells");
    ShowPlainRows(40, 100, 80, 360, 300);
    FollowSurname(preview);
    const int oneLine = ShownHeight(1);
    SetSurname(2, kLongSurname);
    EXPECT_GT(ShownHeight(1), oneLine);
    const int twoLines = ShownHeight(1);
    EXPECT_EQ(ShownHeight(2), oneLine);
    SetSurname(2, u"Belov");
    EXPECT_EQ(ShownHeight(1), oneLine);
    SetSurname(2, kLongSurname);
    EXPECT_EQ(ShownHeight(1), twoLines);
    SetSurname(2, u"Belov");
    view_->Preview()->SetVisible(false);
    view_->OptionsView()->SetCellAutoHeight(false);
    Pump();
  }
}

// The same through the cell's editor: typed and posted with Enter and a move to the next row.
TEST_F(CxGridAutoHeightRowsFollowDataTest, EditorChangeMeasuresTheRowAgain) {
  ShowPlainRows(40, 100, 80, 360, 300);
  FollowSurname(false);
  const int oneLine = ShownHeight(1);
  FocusCell(1, u"SURNAME");
  Key(VK_RETURN);
  ASSERT_TRUE(view_->Controller()->EditingController()->IsEditing());
  Key('A', 2);
  SimulateText(kLongSurname);
  Pump();
  Key(VK_DOWN);
  ASSERT_EQ(view_->DataController()->GetFocusedRowIndex(), 2);
  EXPECT_EQ(RowTexts(u"SURNAME").at(1), StringToUtf8(kLongSurname));
  EXPECT_GT(ShownHeight(1), oneLine);
  EXPECT_EQ(ShownHeight(2), oneLine);
}

// A sort moves the long value to another row index: the row that shows it is the tall one.
TEST_F(CxGridAutoHeightRowsFollowDataTest, SortMovesTheTallRow) {
  ShowPlainRows(40, 100, 80, 360, 300);
  FollowSurname(false);
  const int oneLine = ShownHeight(0);
  SetSurname(2, kLongSurname);
  ASSERT_GT(ShownHeight(1), oneLine);
  Column(u"SURNAME")->SetSortOrder(soAscending);
  Pump();
  // Abc..., Abramov, Kim, Orlova, Zotov.
  ASSERT_EQ(RowTexts(u"SURNAME").at(0), StringToUtf8(kLongSurname));
  EXPECT_GT(ShownHeight(0), oneLine);
  EXPECT_EQ(ShownHeight(1), oneLine);
  EXPECT_EQ(ShownHeight(2), oneLine);
}

}  // namespace grid_auto_height_rows

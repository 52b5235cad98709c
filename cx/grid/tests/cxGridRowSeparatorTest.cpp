// Rows with separators on a shown form: the keys reach every record and keep the focused one in
// view, the separators below the rows counted in.
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/win/Input.h"

namespace {

class CxGridRowSeparatorTest : public CxGridDBTableViewTest {
 protected:
  // Twenty people, rows 3 pixels apart, about seven rows to the area.
  void ShowSeparatedRows() {
    people_->Close();
    for (int id = 6; id <= 20; ++id)
      connection_->DbConnection().ExecuteScript(
          Utf8ToString("INSERT INTO PEOPLE VALUES (" + std::to_string(id) + ", 'Person" + std::to_string(id) +
                       "', 'City');"));
    people_->Open();
    view_->OptionsView()->SetRowSeparatorWidth(3);
    ShowPlainRows(40, 100, 80, 300, 200);
    view_->Site()->SetFocus();
    Controller()->SetFocusedItem(Column(u"ID"));
    Pump();
  }
  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridRowsViewInfo* Rows() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo(); }
  // The focused record is laid out among the fully visible rows and painted selected there.
  void ExpectFocusedInView(const std::string& AWhere) {
    const int record = Controller()->FocusedRecordIndex();
    const int index = Rows()->GetItemIndex(record);
    ASSERT_GE(index, 0) << AWhere << ": record " << record << " is not laid out";
    ASSERT_LT(index, Rows()->VisibleCount()) << AWhere << ": record " << record << " is not fully visible";
    auto* row = static_cast<TcxGridDataRowViewInfo*>(Rows()->Items(index));
    const RECT r = row->Cells(Column(u"SURNAME")->VisibleIndex())->Bounds;
    EXPECT_EQ(ScreenPixel(view_->Site(), r.right - 3, r.bottom - 3), ColorToRGB(clHighlight))
        << AWhere << ": record " << record;
  }
};

TEST_F(CxGridRowSeparatorTest, CtrlEndShowsTheLastRecordAndEveryRecordIsReachable) {
  ShowSeparatedRows();
  const int count = view_->ViewData()->RecordCount();
  ASSERT_EQ(count, 20);
  ASSERT_LT(Rows()->VisibleCount(), count) << "the rows do not all fit";

  Key(VK_END, 2);
  ASSERT_EQ(Controller()->FocusedRecordIndex(), count - 1);
  ExpectFocusedInView("Ctrl+End");
  EXPECT_EQ(Controller()->TopRecordIndex() + Rows()->VisibleCount(), count) << "the last page ends at the last record";
  KeepCheckedScreen("end");

  for (int record = count - 2; record >= 0; --record) {
    Key(VK_UP);
    ASSERT_EQ(Controller()->FocusedRecordIndex(), record);
    ExpectFocusedInView("Up");
  }
  for (int record = 1; record < count; ++record) {
    Key(VK_DOWN);
    ASSERT_EQ(Controller()->FocusedRecordIndex(), record);
    ExpectFocusedInView("Down");
  }
}


// Of the rows laid out, those that fit in full; the one cut by the area's bottom and those below it
// are not; the new-item row always is.
TEST_F(CxGridRowSeparatorTest, ARecordIsFullyVisibleWhileItsRowFitsWhole) {
  ShowSeparatedRows();
  const int visible = Rows()->VisibleCount();
  ASSERT_LT(visible, Rows()->RowCount()) << "the last laid-out row is cut";
  auto* records = static_cast<TcxCustomGridTableViewData*>(view_->ViewData());
  for (int index = 0; index < records->RecordCount(); ++index)
    EXPECT_EQ(records->Records(index)->GetFullyVisible(), index < visible) << "record " << index;

  Controller()->SetTopRecordIndex(2);
  Pump();
  EXPECT_FALSE(records->Records(0)->GetFullyVisible()) << "scrolled above the area";
  EXPECT_TRUE(records->Records(2)->GetFullyVisible());

  view_->OptionsView()->SetNewItemRow(true);
  Pump();
  ASSERT_NE(records->NewItemRecord(), nullptr);
  EXPECT_TRUE(records->NewItemRecord()->GetFullyVisible());
}

}  // namespace

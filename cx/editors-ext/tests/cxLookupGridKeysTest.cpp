// The lookup grid's keys on a shown form: Enter closes accepting only a focused row, Home and End
// move between the columns unless whole rows are selected or Ctrl is held, Left and Right stop at
// the edges.
#include <vector>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"


// The modifier bit of Ctrl for simulated keys.
constexpr UINT kLookupKeysCtrl = 2;
class CxLookupGridKeysTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    grid_ = Add<TcxLookupDBGrid>(form_, 0, 0, 300, 200);
    BindToCategories(grid_, tables_.categorySource);
    grid_->Options()->SetRowSelect(false);
    grid_->OnCloseUp = [this](TObject*, bool AAccept) { closes_.push_back(AAccept); };
    form_->Show();
    Pump();
    grid_->SetFocus();
    Pump();
  }
  int FocusedColumnIndex() { return grid_->FocusedColumn() ? grid_->FocusedColumn()->Index() : -1; }

  TLookupGridTables tables_;
  TForm* form_ = nullptr;
  TcxLookupDBGrid* grid_ = nullptr;
  std::vector<bool> closes_;
};

TEST_F(CxLookupGridKeysTest, EnterAcceptsOnlyAFocusedRow) {
  grid_->DataController()->ChangeFocusedRowIndex(-1);
  Key(VK_RETURN);
  EXPECT_EQ(closes_, std::vector<bool>{false}) << "no focused row: closed without acceptance";
  Key(VK_DOWN);
  EXPECT_EQ(grid_->FocusedRowIndex(), 0);
  Key(VK_RETURN);
  EXPECT_EQ(closes_, (std::vector<bool>{false, true}));
}

TEST_F(CxLookupGridKeysTest, HomeAndEndMoveBetweenColumnsOrRows) {
  grid_->DataController()->ChangeFocusedRowIndex(2);
  Key(VK_END);
  EXPECT_EQ(FocusedColumnIndex(), 1);
  EXPECT_EQ(grid_->FocusedRowIndex(), 2) << "End alone stays in the row";
  Key(VK_RIGHT);
  EXPECT_EQ(FocusedColumnIndex(), 1) << "Right stops at the last column";
  Key(VK_HOME);
  EXPECT_EQ(FocusedColumnIndex(), 0);
  Key(VK_LEFT);
  EXPECT_EQ(FocusedColumnIndex(), 0) << "Left stops at the first column";
  Key(VK_END, kLookupKeysCtrl);
  EXPECT_EQ(grid_->FocusedRowIndex(), 11) << "Ctrl+End goes to the last row";
  Key(VK_HOME, kLookupKeysCtrl);
  EXPECT_EQ(grid_->FocusedRowIndex(), 0);

  grid_->Options()->SetRowSelect(true);
  Pump();
  EXPECT_EQ(grid_->FocusedColumn(), nullptr) << "whole rows have no focused column";
  Key(VK_END);
  EXPECT_EQ(grid_->FocusedRowIndex(), 11) << "with whole rows End goes to the last row";
}

// The focused column set from code on a shown grid: its cell takes the content colours at once, as
// the other cells of the focused row keep the selection's.
TEST_F(CxLookupGridKeysTest, AFocusedColumnSetOnAShownGridRepaintsTheFocusedRow) {
  grid_->DataController()->ChangeFocusedRowIndex(1);
  grid_->DataController()->SetFocusedSelected(true);
  Pump();
  // The row's view information is laid out again by the change: read it each time.
  auto cellPixel = [&](int ACell) {
    const RECT& r = grid_->ViewInfo()->Rows[1]->Cells[static_cast<size_t>(ACell)].ContentBounds;
    return ScreenPixel(grid_, (r.left + r.right) / 2, r.top + 2);
  };
  ASSERT_EQ(cellPixel(0), ColorToRGB(clHighlight)) << "no focused column: the whole row is selected";
  grid_->SetFocusedColumn(grid_->Columns()->Items(0));
  Pump();
  EXPECT_EQ(cellPixel(0), ColorToRGB(clWhite));
  EXPECT_EQ(cellPixel(1), ColorToRGB(clHighlight));
}

// A column added to the shown grid is laid out once whole: End reaches it as the last column.
TEST_F(CxLookupGridKeysTest, AColumnAddedToTheShownGridIsReachedByTheKeys) {
  TcxLookupDBGridColumn* added = grid_->Columns()->Add();
  added->SetFieldName(u"KATID");
  Pump();
  ASSERT_EQ(grid_->Columns()->Count(), 3);
  grid_->DataController()->ChangeFocusedRowIndex(0);
  Key(VK_END);
  EXPECT_EQ(FocusedColumnIndex(), 2);
}

// A hyperlink column of a shown table view: what one click, a double click and the start key do
// to a cell's link, and how the link is drawn in the cells and in the open editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Cursors.h"
#include "platform/win/Input.h"

namespace cx_grid_hyper_link_cell_test {

constexpr UINT kCtrl = 2;  // the Ctrl bit of SimulateKeyPress

class CxGridHyperLinkCellTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 120, 80, 260, 200);
    Column(u"SURNAME")->SetPropertiesClassName(u"TcxHyperLinkEditProperties");
    Link()->OnStartClick = [this](TObject* Sender) {
      auto* edit = dynamic_cast<TcxCustomHyperLinkEdit*>(Sender);
      started_.push_back(edit ? StringToUtf8(edit->Text()) : std::string("<not the edit>"));
    };
    view_->Site()->SetFocus();
    Pump();
  }
  TcxCustomHyperLinkEditProperties* Link() {
    return static_cast<TcxCustomHyperLinkEditProperties*>(Column(u"SURNAME")->Properties());
  }
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  RECT SurnameCell(int ARow) {
    auto* row = static_cast<TcxGridDataRowViewInfo*>(Layout()->RowsViewInfo()->Items(ARow));
    return row->Cells(Column(u"SURNAME")->VisibleIndex())->Bounds;
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  int PixelsOf(TColor AColor, const RECT& AArea) {
    const std::vector<TColor> pixels = ScreenPixels(view_->Site(), AArea);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToRGB(AColor)));
  }
  std::vector<std::string> started_;
};


TEST_F(CxGridHyperLinkCellTest, WithSingleClickOneClickOnACellStartsItsLinkAndSelectsNothing) {
  Link()->SetSingleClick(true);
  Pump();
  const RECT cell = SurnameCell(2);
  Click(view_->Site(), cell.left + 20, (cell.top + cell.bottom) / 2);
  EXPECT_EQ(started_, std::vector<std::string>{"Abramov"}) << "one click on a cell opens its link";
  ASSERT_TRUE(Editing()->Edit());
  auto* edit = static_cast<TcxCustomTextEdit*>(Editing()->Edit());
  EXPECT_EQ(edit->SelLength(), 0) << "the click that opened the cell leaves its text unselected";
  // The next click on the open editor starts it again; a press alone starts nothing.
  Down(view_->Site(), cell.left + 30, (cell.top + cell.bottom) / 2);
  EXPECT_EQ(started_.size(), 1u) << "never on the press";
  Up(view_->Site(), cell.left + 30, (cell.top + cell.bottom) / 2);
  EXPECT_EQ(started_.size(), 2u);
}

TEST_F(CxGridHyperLinkCellTest, WithSingleClickTheClickThatOpensACellShowsTheHandAtOnce) {
  Link()->SetSingleClick(true);
  Pump();
  const RECT cell = SurnameCell(3);
  const POINT inside{cell.left + 20, (cell.top + cell.bottom) / 2};
  Click(view_->Site(), inside.x, inside.y);
  ASSERT_TRUE(Editing()->Edit());
  EXPECT_EQ(Editing()->Edit()->Cursor(), crHandPoint);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crHandPoint)) << "the pointer is the hand before the mouse moves again";
  // Leaving the editor gives it back the pointer it had.
  // Entering and leaving are noticed when the application idles.
  MoveTo(view_->Site(), inside.x + 2, inside.y);
  Application->DoMouseIdle();
  MoveTo(form_, 390, 280);
  Application->DoMouseIdle();
  EXPECT_EQ(Editing()->Edit()->Cursor(), crDefault);
}

TEST_F(CxGridHyperLinkCellTest, WithoutSingleClickOneClickOnlyOpensTheCell) {
  const RECT cell = SurnameCell(1);
  Click(view_->Site(), cell.left + 20, (cell.top + cell.bottom) / 2);
  EXPECT_TRUE(started_.empty());
  ASSERT_TRUE(Editing()->Edit());
  // Now a double click on the open editor starts the link.
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, At(view_->Site(), cell.left + 20, (cell.top + cell.bottom) / 2));
  SimulateClick(TSimButton::Left, At(view_->Site(), cell.left + 20, (cell.top + cell.bottom) / 2));
  Pump();
  EXPECT_EQ(started_, std::vector<std::string>{"Belov"});
}

TEST_F(CxGridHyperLinkCellTest, TheStartKeyInTheOpenEditorStartsTheLinkAndLeavesTheGridAlone) {
  view_->DataController()->ChangeFocusedRowIndex(3);
  Column(u"SURNAME")->SetFocused(true);
  Pump();
  Key(VK_RETURN);
  ASSERT_TRUE(Editing()->Edit()) << "Enter opens the focused cell";
  Key(VK_RETURN, kCtrl);
  EXPECT_EQ(started_, std::vector<std::string>{"Zotov"});
  EXPECT_TRUE(Editing()->Edit()) << "the start key does not close the editor";
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 3);
  // Another start key set while the editor is open is the one that counts.
  Link()->SetStartKey(scCxCtrl | VK_SPACE);
  Key(VK_RETURN, kCtrl);
  Key(VK_SPACE, kCtrl);
  EXPECT_EQ(started_.size(), 2u);
}

TEST_F(CxGridHyperLinkCellTest, TheLinkColourDrawsInTheCellsAndInTheOpenEditor) {
  ASSERT_EQ(view_->DataController()->GetFocusedRowIndex(), 0);
  EXPECT_GT(PixelsOf(clBlue, SurnameCell(2)), 10) << "the default link colour";
  EXPECT_EQ(PixelsOf(clBlue, SurnameCell(0)), 0) << "the selected row's cell keeps its text colour";
  Link()->SetLinkColor(clRed);
  Pump();
  EXPECT_GT(PixelsOf(clRed, SurnameCell(4)), 10) << "a colour set on the shown grid reaches its cells";
  // The editor open on the cell draws the typed text underlined in the link colour as well.
  view_->DataController()->ChangeFocusedRowIndex(4);
  Column(u"SURNAME")->SetFocused(true);
  Pump();
  Key(VK_RETURN);
  ASSERT_TRUE(Editing()->Edit());
  Key(VK_END);  // the opened editor's text is selected
  EXPECT_GT(PixelsOf(clRed, SurnameCell(4)), 10) << "the open editor";
  SimulateText(u"s");
  Pump();
  Link()->SetLinkColor(clGreen);
  Pump();
  EXPECT_GT(PixelsOf(clGreen, SurnameCell(4)), 10) << "a colour set while the editor is open";
  EXPECT_EQ(PixelsOf(clRed, SurnameCell(4)), 0);
  EXPECT_EQ(static_cast<TcxCustomTextEdit*>(Editing()->Edit())->Text(), u"Kims") << "the typed text stays";
  int changes = 0;
  view_->OnEditChanged = [&](TcxCustomGridTableView*, TcxCustomGridTableItem*) { ++changes; };
  SimulateText(u"y");
  Pump();
  EXPECT_EQ(changes, 1) << "the view still hears the editor's changes";
}

}  // namespace cx_grid_hyper_link_cell_test

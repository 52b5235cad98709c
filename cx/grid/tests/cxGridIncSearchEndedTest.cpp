// An incremental search typed into a shown grid ends, with its highlight, whatever takes it away:
// the option switched off, the searched column hidden, the focus moved to another column, or a
// record started with Insert; characters typed into a record being inserted search nothing.
#include <functional>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Colors.h"
#include "platform/win/Input.h"

// Each test types into a shown grid through the simulated keyboard and then reads the result back
// from the controller and from the screen's pixels. SetUp gives the IncSearch style a yellow
// background, so the highlight can be counted as yellow pixels in a row's surname cell. The first
// test runs its cases one after another on the same view, so every round begins by undoing what
// the round before it changed.
class CxGridIncSearchEndedTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    auto* repository = new TcxStyleRepository(form_);
    auto* style = static_cast<TcxStyle*>(repository->CreateStyleWithOwner(TcxStyle::StaticClass(), form_));
    style->SetColor(clYellow);
    view_->Styles()->SetIncSearch(style);
    view_->OptionsBehavior()->SetIncSearch(true);
    ShowPlainRows(40, 100, 80, 300, 200);
    view_->Site()->SetFocus();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
  }

  TcxGridTableController* Controller() { return view_->Controller(); }
  // The yellow pixels of the row's surname cell on the screen.
  int HighlightedPixels(int ARow) {
    auto* rows = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo();
    auto* row = static_cast<TcxCustomGridRowViewInfo*>(rows->Items(ARow));
    // The bounds come from the current layout, so call this after Pump and only while the surname
    // column is visible.
    const RECT r = row->GetBoundsForItem(Column(u"SURNAME"));
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += ScreenPixel(view_->Site(), x, y) == ColorToRGB(clYellow);
    return n;
  }
};

TEST_F(CxGridIncSearchEndedTest, WhatTakesTheSearchAwayEndsItAndItsHighlight) {
  struct Case {
    const char* what;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"IncSearch switched off", [this] { view_->OptionsBehavior()->SetIncSearch(false); }},
      {"the column hidden", [this] { Column(u"SURNAME")->SetVisible(false); }},
      {"the focus moved on by a key", [] { Key(VK_RIGHT); }},
      {"Insert pressed", [] { Key(VK_INSERT); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These steps bring back the starting state: the first case leaves the option off, the second
    // the column hidden, the third the focus on another column. Focusing record 0 puts the focus
    // away from the expected match, so reaching row 2 proves that the search moved it.
    view_->OptionsBehavior()->SetIncSearch(true);
    Column(u"SURNAME")->SetVisible(true);
    view_->DataController()->Cancel();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Controller()->FocusRecord(0);
    SimulateText(u"ab");
    Pump();
    ASSERT_EQ(Controller()->IncSearchingText(), u"ab");
    ASSERT_EQ(view_->DataController()->GetFocusedRowIndex(), 2) << "Abramov";
    // Without this check the later count of 0 would also pass if the highlight had never been
    // drawn.
    ASSERT_GT(HighlightedPixels(2), 0);
    c.end();
    Pump();
    EXPECT_FALSE(Controller()->IsIncSearching());
    EXPECT_EQ(Controller()->IncSearchingText(), u"");
    // A hidden column has no cell to measure, so that case is judged by the search state alone.
    if (Column(u"SURNAME")->Visible()) {
      EXPECT_EQ(HighlightedPixels(2), 0);
    }
  }
}

TEST_F(CxGridIncSearchEndedTest, CharactersTypedIntoAnInsertedRecordSearchNothing) {
  Key(VK_INSERT);
  ASSERT_TRUE(view_->DataController()->GetEditState() & dceInsert);
  SimulateText(u"ab");
  Pump();
  EXPECT_FALSE(Controller()->IsIncSearching());
  EXPECT_EQ(Controller()->EditingController()->EditingItem(), Column(u"SURNAME")) << "the characters open the editor";
  // This has to be an ASSERT because the next line dereferences the edit.
  ASSERT_NE(Controller()->EditingController()->Edit(), nullptr);
  EXPECT_EQ(VarToStr(Controller()->EditingController()->Edit()->EditValue()), u"ab");
}

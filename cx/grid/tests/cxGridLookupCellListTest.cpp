// A lookup combo box editing a grid cell, its list open: typed Cyrillic, emoji and combining marks
// filter the list and Enter takes the record's key into the cell; Esc, a click on another cell and
// the grid or the list's data freed while the list shows leave the cell's value alone.

#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridLookupCellFixture.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"

namespace {

// SetUp builds six cities and three people, shows the form and pumps messages. A test then focuses
// a city cell, opens the list with OpenList or by typing, acts on it, and checks the popup, the
// editor and the stored CITYID. OpenList keeps the popup's window handle in popup_, so PopupShows
// can be asked even after the editor or the whole form is gone. Person n starts in city n, so
// CityOf(1) still being 1 means that no other city was written.
class GridLookupCellList : public CxGridLookupCellTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    // Keys follow this order from 1, so Осло has key 5 but list row 4. The second name is spelt
    // with a separate U+0308 and the third starts with a surrogate pair; the typing cases below
    // depend on both spellings.
    MakePeopleWithCityLookup({{u"Тверь", u""},
                              {u"Е\u0308лкино", u""},
                              {u"\U0001F600 Смайлск", u""},
                              {u"Омск", u""},
                              {u"Осло", u""},
                              {u"Ейск", u""}},
                             {u"Orlova", u"Belov", u"Kim"}, u"NAME");
    form_->Show();
    Pump();
  }

  // The list of the cell's editor (the editor works on properties of its own).
  TcxLookupDBGrid* List() {
    // With no cell being edited CellEdit() is null, the cast keeps it null, and so is the result.
    // The tests use the result unchecked, so an editor must be open first.
    auto* edit = dynamic_cast<TcxCustomLookupEdit*>(CellEdit());
    return edit ? static_cast<TcxLookupComboBoxProperties*>(edit->ActiveProperties())->Grid() : nullptr;
  }
  TcxGridDataRowViewInfo* DataRow(int ARow) {
    auto* layout = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
    return static_cast<TcxGridDataRowViewInfo*>(layout->RowsViewInfo()->Items(ARow));
  }
  POINT CellMiddle(int ARow, int ACell) {
    // The middle is in client coordinates of the view's site, so a click at a screen position has
    // to convert it first.
    const RECT r = DataRow(ARow)->Cells(ACell)->Bounds;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void FocusCityOf(int ARow) {
    view_->Site()->SetFocus();
    view_->DataController()->ChangeFocusedRowIndex(ARow);
    city_->SetFocused(true);
    Pump();
  }
  TcxCustomDropDownEdit* CellEdit() {
    TcxGridEditingController* editing = view_->Controller()->EditingController();
    return editing->IsEditing() ? dynamic_cast<TcxCustomDropDownEdit*>(editing->Edit()) : nullptr;
  }
  // Starts editing the focused cell and opens its list.
  void OpenList() {
    // A failed ASSERT leaves this helper and not the calling test, which would go on with popup_
    // unset.
    Key(VK_RETURN);
    ASSERT_NE(CellEdit(), nullptr);
    Key(VK_DOWN, 4);  // Alt+Down
    Pump();
    ASSERT_TRUE(CellEdit()->DroppedDown());
    popup_ = CellEdit()->PopupWindow()->Handle();
  }
  void HoverListRow(int ARow) {
    const RECT r = List()->ViewInfo()->Rows.at(ARow)->Bounds;
    const POINT p = List()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    // The pointer stops one pixel above the middle first, so that the second call is a real move
    // even if the pointer already rested on the row.
    SimulateMouseMove(POINT{p.x, p.y - 1});
    Pump();
    SimulateMouseMove(p);
    Pump();
  }
  bool PopupShows() const { return IsWindow(popup_) && IsWindowVisible(popup_); }

  HWND popup_ = nullptr;
};

struct TypedInCell {
  const char* what;
  const char16_t* typed;
  const char16_t* shown;
  // Expected caret after typing, in UTF-16 units of the completed text. One typed ё matching Е
  // plus U+0308 gives 2, and so does the emoji's surrogate pair.
  int typedPart;
  // Rows left by the filter: "о" keeps Омск and Осло, so 2, while "ос" keeps Осло alone.
  int listRows;
  int cityId;
};

TEST_F(GridLookupCellList, TypingOpensTheFilteredListAndEnterTakesTheKey) {
  const TypedInCell cases[] = {
      {"Cyrillic", u"ос", u"Осло", 2, 1, 5},
      {"one Cyrillic letter", u"о", u"Омск", 1, 2, 4},
      {"precomposed yo", u"ё", u"Е\u0308лкино", 2, 1, 2},
      {"e and a combining diaeresis", u"е\u0308л", u"Е\u0308лкино", 3, 1, 2},
      {"emoji", u"\U0001F600", u"\U0001F600 Смайлск", 2, 1, 3},
  };
  // The cases share one form and one record, so each starts from the city the previous one wrote:
  // the second case finds person 1 in city 5.
  for (const TypedInCell& c : cases) {
    SCOPED_TRACE(c.what);
    FocusCityOf(0);
    SimulateText(c.typed);
    Pump();
    Pump();
    TcxCustomDropDownEdit* edit = CellEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->DroppedDown());
    auto* text = static_cast<TcxCustomTextEdit*>(edit);
    EXPECT_EQ(StringToUtf8(text->Text()), StringToUtf8(c.shown));
    EXPECT_EQ(text->SelStart(), c.typedPart);
    EXPECT_EQ(List()->DataController()->GetRowCount(), c.listRows);

    Key(VK_RETURN);  // takes the row and closes the list
    ASSERT_NE(CellEdit(), nullptr);
    EXPECT_FALSE(CellEdit()->DroppedDown());
    Key(VK_RETURN);  // ends editing, posting
    Pump();
    EXPECT_EQ(CityOf(1), Variant(c.cityId));
  }
}

TEST_F(GridLookupCellList, TypingIntoTheOpenListFiltersIt) {
  FocusCityOf(0);
  OpenList();
  SimulateText(u"о");
  Pump();
  EXPECT_EQ(List()->DataController()->GetRowCount(), 2);
  // The first letter was completed with the rest of a name, which this letter replaces. The typed
  // part becomes "ос" and the two rows shrink to one.
  SimulateText(u"с");
  Pump();
  EXPECT_EQ(List()->DataController()->GetRowCount(), 1);
  EXPECT_EQ(StringToUtf8(static_cast<TcxCustomTextEdit*>(CellEdit())->Text()), "Осло");
}

TEST_F(GridLookupCellList, EscClosesTheListThenCancelsTheCell) {
  FocusCityOf(0);
  OpenList();
  // Two steps down move the list away from Тверь in row 0, so the first Esc has something to give
  // up.
  Key(VK_DOWN);
  Key(VK_DOWN);

  Key(VK_ESCAPE);
  EXPECT_FALSE(PopupShows());
  ASSERT_NE(CellEdit(), nullptr);
  EXPECT_EQ(StringToUtf8(static_cast<TcxCustomTextEdit*>(CellEdit())->Text()), "Тверь");

  Key(VK_ESCAPE);
  EXPECT_EQ(CellEdit(), nullptr);
  EXPECT_EQ(CityOf(1), Variant(1));
}

TEST_F(GridLookupCellList, ClickOnAnotherCellTakesNoRow) {
  FocusCityOf(0);
  OpenList();
  // Row 3 is Омск with key 4. Were the hovered row taken on closing, person 1 would end up with 4
  // instead of 1.
  HoverListRow(3);
  ASSERT_EQ(List()->FocusedRowIndex(), 3);

  Click(view_->Site(), CellMiddle(2, 0).x, CellMiddle(2, 0).y);
  Pump();

  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 2);
  EXPECT_EQ(CityOf(1), Variant(1));
  // Opening the first person's list again shows every city, the person's own focused.
  FocusCityOf(0);
  OpenList();
  EXPECT_EQ(List()->DataController()->GetRowCount(), 6);
  EXPECT_EQ(List()->FocusedRowIndex(), 0);
}

TEST_F(GridLookupCellList, FormFreedWhileTheCellListShows) {
  FocusCityOf(1);
  OpenList();
  HoverListRow(4);

  Forget(form_);
  delete form_;
  // The data sets, the view and its column were created with the form as owner, so from here on
  // the test asks only about the popup's handle.
  form_ = nullptr;
  Pump();
  Pump();

  EXPECT_FALSE(PopupShows());
}

TEST_F(GridLookupCellList, ListDataFreedWhileTheCellListShows) {
  FocusCityOf(1);
  OpenList();
  HoverListRow(4);

  // Only the list's data set goes. The people have their own, so CityOf can still read person 2
  // afterwards.
  delete cities_;
  cities_ = nullptr;
  Pump();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Pump();

  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(CellEdit(), nullptr);
  EXPECT_EQ(CityOf(2), Variant(2));
}

TEST_F(GridLookupCellList, BackspaceOverACompletedEmojiErasesItWhole) {
  FocusCityOf(0);
  SimulateText(u"\U0001F600");
  Pump();
  auto* text = static_cast<TcxCustomTextEdit*>(CellEdit());
  ASSERT_EQ(StringToUtf8(text->Text()), "\xF0\x9F\x98\x80 Смайлск");
  // The caret stands after the emoji and the completed rest is selected. One Backspace has to
  // remove that rest and both units of the pair, leaving an empty text that filters nothing: all
  // six cities show.
  Key(VK_BACK);
  EXPECT_EQ(StringToUtf8(text->Text()), "");
  EXPECT_EQ(List()->DataController()->GetRowCount(), 6);
  SimulateText(u"\U0001F600");
  Pump();
  EXPECT_EQ(StringToUtf8(text->Text()), "\xF0\x9F\x98\x80 Смайлск");
  EXPECT_EQ(text->SelStart(), 2);
}

TEST_F(GridLookupCellList, ColumnFreedWhileItsListShows) {
  FocusCityOf(0);
  OpenList();
  HoverListRow(3);

  delete city_;
  city_ = nullptr;
  Pump();
  Pump();

  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(CityOf(1), Variant(1));
}

TEST_F(GridLookupCellList, FormFreedByTheListsCloseUpHandler) {
  int closeUps = 0;
  // The handler deletes the form from inside the close-up event, while the click that closed the
  // list is still being handled. The counter lives in the test, so it outlives the form.
  CityProperties()->OnCloseUp = [&](TObject*) {
    ++closeUps;
    Forget(form_);
    delete form_;
    form_ = nullptr;
  };
  FocusCityOf(0);
  OpenList();
  HoverListRow(3);
  // Worked out before the click, because the view needed for it no longer exists once the handler
  // has run.
  const POINT elsewhere = view_->Site()->ClientToScreen(CellMiddle(2, 0));

  SimulateClick(TSimButton::Left, elsewhere);
  Pump();
  Pump();

  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(form_, nullptr);
  EXPECT_FALSE(PopupShows());
}

TEST_F(GridLookupCellList, GridHiddenWhileTheCellListShows) {
  FocusCityOf(0);
  OpenList();
  HoverListRow(3);

  grid_->SetVisible(false);
  Pump();
  Pump();

  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(CityOf(1), Variant(1));
  grid_->SetVisible(true);
  FocusCityOf(0);
  // The reopened list must start at the person's own city, row 0, and not at row 3 hovered before
  // the grid was hidden.
  OpenList();
  EXPECT_EQ(List()->FocusedRowIndex(), 0);
}

}  // namespace

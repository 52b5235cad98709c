// Header gestures on the very column whose cell editor is open (grouping it by a drop into the
// group-by box, sizing it), a Ctrl+click on a grouping cell, and grouping the only visible column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"

namespace {

class CxGridHeaderGestureOnEditedColumnTest : public CxGridHeaderMouseTest {
 protected:
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  POINT HeaderMiddle(const char16_t* AField) {
    const RECT r = HeaderBounds(AField);
    return POINT{(r.left + r.right) / 2, MiddleY(r)};
  }
  POINT GroupByBoxMiddle() {
    const RECT r = GroupByBoxBounds();
    return POINT{(r.left + r.right) / 2, MiddleY(r)};
  }
  POINT GroupingCellMiddle(int AIndex) {
    const RECT r = ViewInfo()->GroupByBoxViewInfo()->Items(AIndex)->Bounds;
    return POINT{(r.left + r.right) / 2, MiddleY(r)};
  }
  // The stored surname of the person with AId.
  std::string StoredSurname(int AId) {
    auto* query = new TADOQuery(form_);
    query->SetConnection(connection_);
    query->SQL()->SetText(u"SELECT SURNAME FROM PEOPLE WHERE ID = " + IntToStr(AId));
    query->Open();
    const std::string surname = StringToUtf8(query->FieldByName(u"SURNAME")->AsString());
    delete query;
    return surname;
  }
  // Belov's surname cell with its editor open and "Lyon" typed over the text.
  void TypeIntoBelovsSurname() {
    FocusCell(1, u"SURNAME");
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->IsEditing());
    SimulateText(u"Lyon");
    Pump();
    ASSERT_EQ(static_cast<TcxCustomTextEdit*>(Editing()->Edit())->Text(), u"Lyon");
  }
};

TEST_F(CxGridHeaderGestureOnEditedColumnTest, GroupingTheEditedColumnByDropClosesItsEditorKeepingTheText) {
  TypeIntoBelovsSurname();
  DragAndDrop(HeaderMiddle(u"SURNAME"), GroupByBoxMiddle());

  EXPECT_EQ(Column(u"SURNAME")->GroupIndex(), 0);
  EXPECT_FALSE(Column(u"SURNAME")->Visible());
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->Edit(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_DOWN);
  EXPECT_EQ(StoredSurname(2), "Lyon");
  // The grouped rows carry the typed text as a group of its own.
  bool found = false;
  for (const std::string& row : ShownRows()) found = found || row.find("Lyon") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(CxGridHeaderGestureOnEditedColumnTest, SizingTheEditedColumnKeepsTheTextAndAnAlwaysShownEditorTakesTheNewWidth) {
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always ? "always shown editor" : "editor opened by Enter");
    view_->OptionsBehavior()->SetAlwaysShowEditor(always);
    Column(u"SURNAME")->SetWidth(100);
    Pump();
    if (always) {
      FocusCell(1, u"SURNAME");
      ASSERT_TRUE(Editing()->IsEditing());
      SimulateText(u"Lyon");
      Pump();
    } else {
      TypeIntoBelovsSurname();
    }
    const int editWidth = Editing()->Edit()->Width();
    const RECT surname = HeaderBounds(u"SURNAME");
    DragAndDrop(POINT{surname.right - 1, MiddleY(surname)}, POINT{surname.right + 29, MiddleY(surname)});

    EXPECT_EQ(Column(u"SURNAME")->Width(), 130);
    if (always) {
      ASSERT_TRUE(Editing()->IsEditing());
      ASSERT_NE(Editing()->Edit(), nullptr);
      EXPECT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
      EXPECT_EQ(Editing()->Edit()->Width(), editWidth + 30);
      EXPECT_EQ(static_cast<TcxCustomTextEdit*>(Editing()->Edit())->Text(), u"Lyon");
    } else {
      EXPECT_FALSE(Editing()->IsEditing());
    }
    Key(VK_DOWN);
    EXPECT_EQ(StoredSurname(2), "Lyon");
    Key(VK_UP);
  }
}

TEST_F(CxGridHeaderGestureOnEditedColumnTest, CtrlClickOnAGroupingCellKeepsTheGroupingInAscendingOrder) {
  DragAndDrop(HeaderMiddle(u"CITY"), GroupByBoxMiddle());
  ASSERT_EQ(Column(u"CITY")->GroupIndex(), 0);
  const POINT cell = GroupingCellMiddle(0);
  Click(view_->Site(), cell.x, cell.y);
  ASSERT_EQ(Column(u"CITY")->SortOrder(), soDescending);

  clock_->Advance(1000);
  SimulateKeyDown(VK_CONTROL);
  Click(view_->Site(), cell.x, cell.y);
  SimulateKeyUp(VK_CONTROL);
  Pump();
  // A grouping column always has an order: taking its sorting away leaves it ascending.
  EXPECT_EQ(Column(u"CITY")->SortOrder(), soAscending);
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), 0);
  Click(view_->Site(), GroupingCellMiddle(0).x, GroupingCellMiddle(0).y);
  EXPECT_EQ(Column(u"CITY")->SortOrder(), soDescending);
  EXPECT_EQ(ShownRows().size(), 8u);
}

TEST_F(CxGridHeaderGestureOnEditedColumnTest, TheOnlyVisibleColumnDroppedIntoTheBoxIsGroupedAndStaysShown) {
  Column(u"ID")->SetVisible(false);
  Column(u"CITY")->SetVisible(false);
  Pump();
  int posChanges = 0;
  view_->OnColumnPosChanged = [&](TcxGridTableView*, TcxGridColumn*) { ++posChanges; };
  DragAndDrop(HeaderMiddle(u"SURNAME"), GroupByBoxMiddle());

  EXPECT_EQ(Column(u"SURNAME")->GroupIndex(), 0);
  EXPECT_TRUE(Column(u"SURNAME")->Visible());
  EXPECT_EQ(view_->VisibleItemCount(), 1);
  EXPECT_EQ(posChanges, 1);
}

TEST_F(CxGridHeaderGestureOnEditedColumnTest, SortingByAHeaderClickWhileTypingKeepsTheTextInItsRecord) {
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always ? "always shown editor" : "editor opened by Enter");
    view_->OptionsBehavior()->SetAlwaysShowEditor(always);
    Column(u"SURNAME")->SetSortOrder(soNone);
    view_->DataController()->ChangeFocusedRowIndex(0);
    Pump();
    if (always) {
      FocusCell(1, u"SURNAME");
      ASSERT_TRUE(Editing()->IsEditing());
      SimulateText(u"Lyon");
      Pump();
    } else {
      TypeIntoBelovsSurname();
    }
    // Lyon sorts after Kim and before Orlova: the row moves under the click.
    const POINT header = HeaderMiddle(u"SURNAME");
    Click(view_->Site(), header.x - 20, header.y);
    ASSERT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
    Key(VK_DOWN);
    Key(VK_UP);
    EXPECT_EQ(StoredSurname(2), "Lyon");
    for (int id : {1, 3, 4, 5}) EXPECT_NE(StoredSurname(id), "Lyon") << id;
    EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Abramov", "Kim", "Lyon", "Orlova", "Zotov"}));
    // Put Belov back for the next round.
    view_->OptionsBehavior()->SetAlwaysShowEditor(false);
    people_->Locate(u"ID", Variant(2), {});
    people_->Edit();
    people_->FieldByName(u"SURNAME")->SetAsString(u"Belov");
    people_->Post();
    Pump();
  }
}

// The column searched incrementally, grouped by a drop into the box, leaves the header: its search
// ends, and typing goes on in the shown columns.
TEST_F(CxGridHeaderGestureOnEditedColumnTest, GroupingTheSearchedColumnByDropEndsTheSearch) {
  view_->OptionsBehavior()->SetIncSearch(true);
  view_->OptionsSelection()->SetCellSelect(false);
  view_->OptionsBehavior()->SetIncSearchItem(Column(u"SURNAME"));
  FocusCell(0, u"SURNAME");
  SimulateText(u"Ki");
  Pump();
  ASSERT_TRUE(view_->Controller()->IsIncSearching());
  ASSERT_EQ(FocusedText(u"SURNAME"), "Kim");

  DragAndDrop(HeaderMiddle(u"SURNAME"), GroupByBoxMiddle());
  ASSERT_EQ(Column(u"SURNAME")->GroupIndex(), 0);
  EXPECT_FALSE(view_->Controller()->IsIncSearching());
  EXPECT_EQ(view_->Controller()->IncSearchingText(), u"");
  EXPECT_EQ(FocusedText(u"SURNAME"), "Kim");
  // Backspace and further letters no longer act on the grouped column's search.
  Key(VK_BACK);
  EXPECT_EQ(FocusedText(u"SURNAME"), "Kim");
  EXPECT_FALSE(view_->Controller()->IsIncSearching());
}

}  // namespace

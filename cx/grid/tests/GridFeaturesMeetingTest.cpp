// The people's table view driven as a user drives it where two of its features meet: an editor
// open while a header is clicked, Esc pressed twice, a selection stretched while the rows scroll,
// the dataset reopened under its columns, a wide column reached by the arrow keys.

#include <string>
#include <vector>

#include "cx/editors/cxEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/win/Input.h"

namespace {

class GridFeaturesMeetingTest : public CxGridHeaderMouseTest {
 protected:
  TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view_->Controller()); }
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  void Type(const String& AText) {
    SimulateText(AText);
    Pump();
  }
  void ClickHeader(const char16_t* AFieldName) {
    const RECT r = HeaderBounds(AFieldName);
    Click(view_->Site(), (r.left + r.right) / 2, MiddleY(r));
  }
  // The surname the dataset holds for a person, read past whatever the grid keeps.
  std::string StoredSurname(int AId) {
    auto* query = new TADOQuery(form_);
    query->SetConnection(connection_);
    query->SQL()->SetText(u"SELECT SURNAME FROM PEOPLE WHERE ID = " + IntToStr(AId));
    query->Open();
    const std::string surname = StringToUtf8(query->FieldByName(u"SURNAME")->AsString());
    delete query;
    return surname;
  }
};

// A header clicked while the editor holds typed text: the text is kept on its record, the record
// stays focused and the rows are sorted by the clicked column with the new text in place.
TEST_F(GridFeaturesMeetingTest, HeaderClickWithTypedTextInOpenEditorKeepsTheTextAndSorts) {
  FocusCell(0, u"SURNAME");
  Type(u"Yak");
  ASSERT_TRUE(Editing()->IsEditing());
  ClickHeader(u"CITY");
  EXPECT_EQ(Column(u"CITY")->SortOrder(), soAscending);
  EXPECT_EQ(FocusedText(u"SURNAME"), "Yak");
  EXPECT_EQ(FocusedText(u"CITY"), "Oslo");
  const std::vector<std::string> surnames = RowTexts(u"SURNAME");
  ASSERT_EQ(surnames.size(), 5u);
  EXPECT_EQ(surnames.front(), "Zotov");
  EXPECT_EQ(surnames.back(), "Belov");
  EXPECT_NE(std::find(surnames.begin(), surnames.end(), "Yak"), surnames.end());
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(StoredSurname(1), "Yak");
}

// Esc in a changed editor only closes it and keeps the record's other typed value; the second Esc
// cancels the record and both values come back.
TEST_F(GridFeaturesMeetingTest, EscClosesChangedEditorFirstAndCancelsRecordSecond) {
  FocusCell(1, u"SURNAME");
  Type(u"Q");
  Key(VK_RETURN);
  ASSERT_EQ(FocusedText(u"SURNAME"), "Q");
  Key(VK_RIGHT);
  Type(u"Z");
  ASSERT_TRUE(Editing()->IsEditing());
  Key(VK_ESCAPE);
  EXPECT_FALSE(Editing()->Edit() && Editing()->Edit()->Focused());
  EXPECT_EQ(FocusedText(u"SURNAME"), "Q");
  EXPECT_EQ(FocusedText(u"CITY"), "Tver");
  EXPECT_TRUE((view_->DataController()->GetEditState() & dceEdit));
  Key(VK_ESCAPE);
  EXPECT_EQ(FocusedText(u"SURNAME"), "Belov");
  EXPECT_FALSE((view_->DataController()->GetEditState() & dceEdit));
  EXPECT_EQ(StoredSurname(2), "Belov");
}

// Shift with the paging keys stretches the selection from its anchor while the rows scroll; the
// wheel scrolls without touching it, Shift+Home shrinks it back to the anchor.
TEST_F(GridFeaturesMeetingTest, SelectionStretchedByPagingKeysWhileRowsScroll) {
  AddNumberedPeople();
  view_->OptionsSelection()->SetMultiSelect(true);
  Pump();
  FocusCell(0, u"SURNAME");
  TcxGridDBDataController* data = view_->DataController();
  Key(VK_NEXT, 1);
  const int firstPage = data->GetSelectedCount();
  EXPECT_GT(firstPage, 1);
  EXPECT_EQ(firstPage, data->GetFocusedRowIndex() + 1);
  Key(VK_NEXT, 1);
  EXPECT_GT(Controller()->TopRecordIndex(), 0);
  EXPECT_EQ(data->GetSelectedCount(), data->GetFocusedRowIndex() + 1);
  Key(VK_END, 3);
  EXPECT_EQ(data->GetFocusedRowIndex(), 29);
  EXPECT_EQ(data->GetSelectedCount(), 30);
  const RECT rows = HeaderBounds(u"SURNAME");
  SimulateWheel(120, At(view_->Site(), rows.left + 5, rows.bottom + 30));
  Pump();
  EXPECT_EQ(data->GetSelectedCount(), 30);
  Key(VK_HOME, 3);
  EXPECT_EQ(data->GetFocusedRowIndex(), 0);
  EXPECT_EQ(data->GetSelectedCount(), 1);
  EXPECT_TRUE(data->IsRowSelected(0));
  Key(VK_DOWN);
  EXPECT_EQ(data->GetSelectedCount(), 1);
  EXPECT_TRUE(data->IsRowSelected(1));
}

// The dataset closed and opened again makes new fields: the columns follow them, so a read-only
// mark and a display label set on the new fields take effect.
TEST_F(GridFeaturesMeetingTest, ColumnsFollowFieldsMadeAnewWhenDataSetReopens) {
  people_->Close();
  people_->Open();
  people_->FieldByName(u"SURNAME")->SetReadOnly(true);
  people_->FieldByName(u"CITY")->SetDisplayLabel(u"Town");
  Pump();
  EXPECT_EQ(StringToUtf8(Column(u"CITY")->Caption()), "Town");
  FocusCell(0, u"SURNAME");
  Type(u"W");
  Key(VK_RETURN);
  Key(VK_DOWN);
  EXPECT_EQ(StoredSurname(1), "Orlova");
  EXPECT_EQ(RowTexts(u"SURNAME").front(), "Orlova");
}

// Arrow keys across columns wider and narrower than the rows' width scroll each focused header
// into sight: a narrow one right-aligned, one wider than the client at its left edge.
TEST_F(GridFeaturesMeetingTest, ArrowKeysScrollWideAndNarrowColumnsIntoSight) {
  const int clientWidth = view_->Site()->ClientWidth();
  Column(u"ID")->SetWidth(clientWidth / 2);
  Column(u"SURNAME")->SetWidth(clientWidth + 100);
  Column(u"CITY")->SetWidth(80);
  Pump();
  FocusCell(0, u"ID");
  const int clientLeft = HeaderBounds(u"ID").left;
  ASSERT_EQ(Controller()->LeftPos(), 0);
  // Its left edge already shows: the wide column does not scroll.
  Key(VK_RIGHT);
  EXPECT_EQ(Column(u"SURNAME"), Controller()->FocusedItem());
  EXPECT_EQ(Controller()->LeftPos(), 0);
  Key(VK_RIGHT);
  EXPECT_EQ(Column(u"CITY"), Controller()->FocusedItem());
  const RECT city = HeaderBounds(u"CITY");
  EXPECT_GE(city.left, clientLeft);
  EXPECT_LE(city.right, clientWidth);
  EXPECT_GT(Controller()->LeftPos(), 0);
  Key(VK_LEFT);
  EXPECT_EQ(HeaderBounds(u"SURNAME").left, clientLeft);
  Key(VK_LEFT);
  EXPECT_EQ(Controller()->LeftPos(), 0);
}

// A column hidden while the rows are scrolled to their right end: the scroll position comes back
// within the narrower data, and the first header stands at the client's left edge again.
TEST_F(GridFeaturesMeetingTest, HidingColumnWhileScrolledRightReclampsScrollPosition) {
  const int clientWidth = view_->Site()->ClientWidth();
  Column(u"SURNAME")->SetWidth(clientWidth + 200);
  Pump();
  const int clientLeft = HeaderBounds(u"ID").left;
  FocusCell(0, u"CITY");
  ASSERT_GT(Controller()->LeftPos(), 200);
  Column(u"SURNAME")->SetVisible(false);
  Pump();
  EXPECT_EQ(Controller()->LeftPos(), 0);
  EXPECT_EQ(HeaderBounds(u"ID").left, clientLeft);
  // What the screen shows agrees: the ID header's caption is drawn at the left again.
  const std::vector<TColor> shown = SitePixels(view_);
  view_->Site()->Invalidate();
  Pump();
  EXPECT_EQ(PixelDifference(shown, SitePixels(view_), view_->Site()->ClientWidth()), "none");
}

// With AlwaysShowEditor and an OnEditing handler, the editor closes on each record change and opens
// again only where the handler allows it.
TEST_F(GridFeaturesMeetingTest, AlwaysShownEditorFollowsOnEditingHandlerPerRecord) {
  view_->OnEditing = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*, bool& AAllow) {
    AAllow = view_->DataController()->GetFocusedRowIndex() % 2 == 0;
  };
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  FocusCell(0, u"SURNAME");
  Pump();
  const struct {
    int row;
    bool editing;
  } steps[] = {{0, true}, {1, false}, {2, true}, {3, false}, {2, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.row);
    if (view_->DataController()->GetFocusedRowIndex() != step.row)
      Key(step.row > view_->DataController()->GetFocusedRowIndex() ? VK_DOWN : VK_UP);
    ASSERT_EQ(view_->DataController()->GetFocusedRowIndex(), step.row);
    EXPECT_EQ(Editing()->IsEditing(), step.editing);
    if (step.editing) {
      ASSERT_NE(Editing()->Edit(), nullptr);
      EXPECT_EQ(StringToUtf8(VarToStr(Editing()->Edit()->EditValue())), FocusedText(u"SURNAME"));
    }
  }
  Type(u"N");
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(StoredSurname(3), "N");
}

// A column's field name moves with the column when its position changes, and the cells show the
// field's values in the new place.
TEST_F(GridFeaturesMeetingTest, FieldNameMovesWithColumnPosition) {
  TcxGridDBColumn* city = Column(u"CITY");
  city->SetIndex(0);
  Pump();
  EXPECT_EQ(city->DataBinding()->FieldName(), u"CITY");
  EXPECT_EQ(view_->Columns(0), city);
  EXPECT_EQ(city->DataBinding()->Field(), people_->FieldByName(u"CITY"));
  EXPECT_EQ(Column(u"ID")->DataBinding()->Field(), people_->FieldByName(u"ID"));
  EXPECT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Oslo", "Tver", "Oslo", "Omsk", "Oslo"}));
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Belov", "Abramov", "Zotov", "Kim"}));
  EXPECT_LT(HeaderBounds(u"CITY").left, HeaderBounds(u"ID").left);
}

// A column without a width of its own takes its width from its field and the grid's font: a larger
// font set while shown widens it on the screen.
TEST_F(GridFeaturesMeetingTest, DefaultWidthFollowsFontChangedWhileShown) {
  TcxGridDBColumn* surname = Column(u"SURNAME");
  TcxGridDBColumn* spare = view_->CreateColumn();
  spare->DataBinding()->SetFieldName(u"SURNAME");
  Pump();
  const int before = spare->Width();
  TField* field = people_->FieldByName(u"SURNAME");
  ASSERT_GT(field->DisplayWidth(), 0);
  grid_->Font()->SetHeight(-28);
  Pump();
  const int after = spare->Width();
  EXPECT_GT(after, before);
  EXPECT_EQ(surname->Width(), 100) << "an assigned width stays";
  EXPECT_EQ(HeaderBounds(u"SURNAME").right - HeaderBounds(u"SURNAME").left, 100);
}

// The first column's edge dragged while the rows are grouped: the header cell includes the group
// indent, the column's width does not; a second drag that ends where it began changes nothing.
TEST_F(GridFeaturesMeetingTest, SizingFirstColumnWhileGroupedLeavesGroupIndentOut) {
  std::vector<TcxGridColumn*> sized;
  view_->OnColumnSizeChanged = [&sized](TcxGridTableView*, TcxGridColumn* AColumn) {
    sized.push_back(AColumn);
  };
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  const RECT id = HeaderBounds(u"ID");
  const int indent = ViewInfo()->LevelIndent();
  ASSERT_GT(indent, 0);
  ASSERT_EQ(id.right - id.left, 40 + indent);
  const POINT edge{id.right - 1, MiddleY(id)};
  DragAndDrop(edge, POINT{edge.x + 30, edge.y});
  EXPECT_EQ(Column(u"ID")->Width(), 70);
  EXPECT_EQ(HeaderBounds(u"ID").right - HeaderBounds(u"ID").left, 70 + indent);
  ASSERT_EQ(sized.size(), 1u);
  EXPECT_EQ(sized[0], Column(u"ID"));
  const POINT edge2{HeaderBounds(u"ID").right - 1, edge.y};
  DragAndDrop(edge2, edge2);
  EXPECT_EQ(Column(u"ID")->Width(), 70);
  EXPECT_EQ(sized.size(), 1u);
}

// Under ColumnAutoWidth on a grouped view, widening the second column leaves the first one (with
// the group indent) as it was and takes the room from the columns right of it.
TEST_F(GridFeaturesMeetingTest, AutoWidthSizingWhileGroupedKeepsColumnsLeftOfTheEdge) {
  Column(u"NOSUCH")->SetVisible(true);
  Column(u"NOSUCH")->SetWidth(60);
  Column(u"CITY")->SetGroupIndex(0);
  view_->OptionsView()->SetColumnAutoWidth(true);
  Pump();
  const RECT idBefore = HeaderBounds(u"ID");
  const RECT lastBefore = HeaderBounds(u"NOSUCH");
  const RECT surname = HeaderBounds(u"SURNAME");
  const POINT edge{surname.right - 1, MiddleY(surname)};
  DragAndDrop(edge, POINT{edge.x + 20, edge.y});
  const RECT idAfter = HeaderBounds(u"ID");
  EXPECT_EQ(idAfter.left, idBefore.left);
  EXPECT_EQ(idAfter.right, idBefore.right);
  EXPECT_EQ(HeaderBounds(u"SURNAME").right, surname.right + 20);
  EXPECT_EQ(HeaderBounds(u"CITY").left, surname.right + 20);
  EXPECT_EQ(HeaderBounds(u"NOSUCH").right, lastBefore.right);
}

// Ctrl+Space toggles the focused row's selection; the space character it also types reaches neither
// an editor nor the incremental search, while the next character typed does.
TEST_F(GridFeaturesMeetingTest, CtrlSpaceSelectionTypesNoSpace) {
  view_->OptionsSelection()->SetMultiSelect(true);
  for (bool incSearch : {false, true}) {
    SCOPED_TRACE(incSearch ? "incremental search" : "editor by key");
    view_->OptionsBehavior()->SetIncSearch(incSearch);
    view_->OptionsBehavior()->SetIncSearchItem(incSearch ? Column(u"SURNAME") : nullptr);
    FocusCell(1, u"SURNAME");
    TcxGridDBDataController* data = view_->DataController();
    const bool wasSelected = data->IsRowSelected(1);
    Key(VK_SPACE, 2);
    EXPECT_NE(data->IsRowSelected(1), wasSelected);
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(StringToUtf8(Controller()->IncSearchingText()), "");
    EXPECT_EQ(FocusedText(u"SURNAME"), "Belov");
    Type(u"K");
    if (incSearch) {
      EXPECT_EQ(StringToUtf8(Controller()->IncSearchingText()), "K");
      EXPECT_EQ(FocusedText(u"SURNAME"), "Kim");
      Key(VK_ESCAPE);
    } else {
      ASSERT_TRUE(Editing()->IsEditing());
      EXPECT_EQ(StringToUtf8(VarToStr(Editing()->Edit()->EditValue())), "K");
      Key(VK_ESCAPE);
      Key(VK_ESCAPE);
    }
  }
}

// Paging over rows of different heights (a preview of varying length under each): PageDown focuses
// the last row that shows whole, the next PageDown scrolls and does it again, PageUp goes back.
TEST_F(GridFeaturesMeetingTest, PagingOverRowsOfDifferentHeights) {
  AddNumberedPeople();
  people_->Close();
  connection_->DbConnection().ExecuteScript(
      u"UPDATE PEOPLE SET CITY = CITY || ' lies far away beyond the hills and the river and the wide forest' "
      u"WHERE ID % 3 = 0;");
  people_->Open();
  view_->Preview()->SetColumn(Column(u"CITY"));
  view_->Preview()->SetVisible(true);
  Pump();
  FocusCell(0, u"SURNAME");
  TcxCustomGridRecordsViewInfo* rows = ViewInfo()->RecordsViewInfo();
  auto lastWhole = [this] {
    TcxCustomGridRecordsViewInfo* records = ViewInfo()->RecordsViewInfo();
    int last = -1;
    for (int i = 0; i < records->Count(); ++i)
      if (records->Items(i)->Bounds.bottom <= records->Bounds.bottom)
        last = records->Items(i)->GridRecord()->Index();
    return last;
  };
  ASSERT_GT(rows->Count(), 2);
  int heights[2] = {rows->Items(0)->Height(), rows->Items(2)->Height()};
  ASSERT_NE(heights[0], heights[1]) << "the rows differ in height";
  std::vector<int> tops;
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    Key(VK_NEXT);
    EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), lastWhole());
    Key(VK_NEXT);
    tops.push_back(Controller()->TopRecordIndex());
    EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), lastWhole());
  }
  EXPECT_GT(tops[0], 0);
  EXPECT_GT(tops[1], tops[0]);
  Key(VK_PRIOR);
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), Controller()->TopRecordIndex());
  for (int i = 0; i < 10 && Controller()->TopRecordIndex() > 0; ++i) Key(VK_PRIOR);
  EXPECT_EQ(Controller()->TopRecordIndex(), 0);
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 0);
}

// Tab with cell focusing and cycling, when only one column takes the focus, keeps that column and
// walks the records both ways.
TEST_F(GridFeaturesMeetingTest, TabWithOneFocusableColumnWalksRecords) {
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  view_->OptionsBehavior()->SetFocusCellOnCycle(true);
  Column(u"ID")->Options()->SetFocusing(false);
  Column(u"CITY")->Options()->SetFocusing(false);
  FocusCell(1, u"SURNAME");
  Key(VK_TAB);
  EXPECT_EQ(Controller()->FocusedItem(), Column(u"SURNAME"));
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 2);
  Key(VK_TAB, 1);
  Key(VK_TAB, 1);
  EXPECT_EQ(Controller()->FocusedItem(), Column(u"SURNAME"));
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 0);
  EXPECT_TRUE(view_->Site()->Focused());
}

// The rows' scroll bar used with the mouse while rows are selected: its range is the rows, its page
// the rows that show whole; a click below the thumb makes the last whole row the top one and the
// thumb dragged moves the top row with it; focus and selection stay where they were.
TEST_F(GridFeaturesMeetingTest, RowsScrollBarMovesTopRowAndLeavesFocusAndSelection) {
  AddNumberedPeople();
  view_->OptionsSelection()->SetMultiSelect(true);
  Pump();
  FocusCell(0, u"SURNAME");
  Key(VK_DOWN, 1);
  Key(VK_DOWN, 1);
  TcxGridDBDataController* data = view_->DataController();
  ASSERT_EQ(data->GetSelectedCount(), 3);
  TcxControlScrollBar* bar = view_->Site()->VScrollBar();
  ASSERT_TRUE(view_->Site()->VScrollBarVisible());
  const int whole = ViewInfo()->RecordsViewInfo()->VisibleCount();
  ASSERT_GT(whole, 2);
  EXPECT_EQ(bar->Max(), 29);
  EXPECT_EQ(bar->PageSize(), whole);
  EXPECT_EQ(bar->Position(), 0);
  const RECT below = bar->PageDownRect();
  Click(bar, (below.left + below.right) / 2, below.top + 2);
  EXPECT_EQ(Controller()->TopRecordIndex(), whole - 1);
  EXPECT_EQ(bar->Position(), whole - 1);
  const RECT thumb = bar->ThumbRect();
  const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
  clock_->Advance(1000);
  Down(bar, x, y);
  MoveTo(bar, x, y + 20);
  const int tracked = Controller()->TopRecordIndex();
  EXPECT_GT(tracked, whole - 1) << "the top row follows the thumb";
  EXPECT_EQ(bar->Position(), tracked);
  Up(bar, x, y + 20);
  EXPECT_EQ(Controller()->TopRecordIndex(), tracked);
  EXPECT_EQ(bar->Position(), tracked);
  EXPECT_EQ(data->GetFocusedRowIndex(), 2);
  EXPECT_EQ(data->GetSelectedCount(), 3);
  EXPECT_TRUE(view_->Site()->Focused());
}

}  // namespace

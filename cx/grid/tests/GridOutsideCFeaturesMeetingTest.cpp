// The people's table view driven as a user drives it where two of its features meet: an editor
// open while a header is clicked, Esc pressed twice, a selection stretched while the rows scroll,
// the dataset reopened under its columns, a wide column reached by the arrow keys.

#include <string>
#include <vector>

#include "cx/editors/cxEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/win/Input.h"
#include "platform/win/MessageIds.h"

namespace {

class GridOutsideCFeaturesMeetingTest : public CxGridHeaderMouseTest {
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
TEST_F(GridOutsideCFeaturesMeetingTest, HeaderClickWithTypedTextInOpenEditorKeepsTheTextAndSorts) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, EscClosesChangedEditorFirstAndCancelsRecordSecond) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, SelectionStretchedByPagingKeysWhileRowsScroll) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, ColumnsFollowFieldsMadeAnewWhenDataSetReopens) {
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

// The input method starting a composition over the focused cell opens its editor, as a typed
// character would.
TEST_F(GridOutsideCFeaturesMeetingTest, CompositionStartOpensEditorOnFocusedCell) {
  FocusCell(2, u"CITY");
  ASSERT_FALSE(Editing()->IsEditing());
  PostMessage(view_->Site()->Handle(), WM_IME_STARTCOMPOSITION, 0, 0);
  Pump();
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), Column(u"CITY"));
  ASSERT_NE(Editing()->Edit(), nullptr);
  EXPECT_TRUE(Editing()->Edit()->Focused());
}

// Arrow keys across columns wider and narrower than the rows' width scroll each focused header
// into sight: a narrow one right-aligned, one wider than the client at its left edge.
TEST_F(GridOutsideCFeaturesMeetingTest, ArrowKeysScrollWideAndNarrowColumnsIntoSight) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, HidingColumnWhileScrolledRightReclampsScrollPosition) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, AlwaysShownEditorFollowsOnEditingHandlerPerRecord) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, FieldNameMovesWithColumnPosition) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, DefaultWidthFollowsFontChangedWhileShown) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, SizingFirstColumnWhileGroupedLeavesGroupIndentOut) {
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
TEST_F(GridOutsideCFeaturesMeetingTest, AutoWidthSizingWhileGroupedKeepsColumnsLeftOfTheEdge) {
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

}  // namespace

// A table view's columns as a form file, a storage service and a user see them: settings written
// and read back in either order, the stored-property names and values, a copy made by Assign, width
// limits, and option switches that act on a shown grid (the open editor, the focused cell).
#include <gtest/gtest.h>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// A form with a named grid, table view and two columns, written to form text.
struct GridOutsideItemsForm {
  // The form is the owner given to the grid and the view, and the view creates both columns, so
  // deleting the form takes everything here with it.
  TForm* form;
  TcxGrid* grid;
  TcxGridTableView* view;
  TcxGridColumn* first;
  TcxGridColumn* second;
};

// Tests work in one of two ways. Those about the form file build a form in code, turn it into text
// and read that text into a new form. The others show a table through the base fixture and change
// the columns of view_ while it is on screen.
class GridOutsideTableItemsTest : public CxShownTableTest {
 protected:
  // The component names matter: ReadColumn looks a column up by its name, and the order test
  // searches the text for the line that opens ColA. The grid gets its own level below the root
  // level, and the view hangs on that level.
  GridOutsideItemsForm MakeItemsForm() {
    GridOutsideItemsForm f{};
    f.form = MakeForm();
    f.form->SetName(S("ItemsForm"));
    f.grid = new TcxGrid(f.form);
    f.grid->SetName(S("Grid1"));
    f.grid->SetParent(f.form);
    f.view = new TcxGridTableView(f.form);
    f.view->SetName(S("Grid1TableView1"));
    f.grid->AddChildComponent(f.view);
    f.grid->RootLevel()->AddLevel()->SetGridView(f.view);
    f.first = f.view->CreateColumn();
    f.first->SetName(S("ColA"));
    f.second = f.view->CreateColumn();
    f.second->SetName(S("ColB"));
    return f;
  }
  // Each call reads the whole text into another new form, so two calls give columns of two
  // separate forms. The result is null when no component has the name or when it is not a grid
  // column, so callers assert on it before use.
  TcxGridColumn* ReadColumn(const String& AText, const char16_t* AName) {
    TForm* copy = MakeForm();
    ReadFormText(AText, copy);
    return dynamic_cast<TcxGridColumn*>(copy->FindComponent(AName));
  }
};

TEST_F(GridOutsideTableItemsTest, ColumnSettingsSurviveTheFormFile) {
  GridOutsideItemsForm f = MakeItemsForm();
  // An empty caption given after another one stays assigned.
  f.first->SetCaption(u"Old");
  f.first->SetCaption(u"");
  // Checked before anything is written, so that a failure here points at the setter and a later
  // one at the writing or reading.
  ASSERT_TRUE(f.first->IsCaptionAssigned());
  f.first->SetMinWidth(10);
  // The width lies above the minimum of 10, so the limit does not change it and 15 is what the
  // file must give back.
  f.first->SetWidth(15);
  f.first->SetHeaderAlignmentHorz(taRightJustify);
  f.first->SetHeaderAlignmentVert(vaBottom);
  f.first->Options()->SetEditing(false);
  f.first->Options()->SetFiltering(false);
  f.first->Options()->SetFocusing(false);
  f.first->Options()->SetIncSearch(false);
  f.first->Options()->SetShowEditButtons(isebAlways);
  f.first->Options()->SetGrouping(false);
  f.first->Options()->SetMoving(false);
  f.first->Options()->SetSorting(false);
  f.second->SetCaption(u"Second");
  f.second->SetVisible(false);
  // Zero is a real setting for both values. The minimum is lowered first, since a width under the
  // minimum would be raised to it.
  f.second->SetMinWidth(0);
  f.second->SetWidth(0);
  const String text = FormText(f.form);
  SCOPED_TRACE(StringToUtf8(text));
  TcxGridColumn* a = ReadColumn(text, u"ColA");
  TcxGridColumn* b = ReadColumn(text, u"ColB");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(a->IsCaptionAssigned());
  EXPECT_EQ(a->Caption(), u"");
  EXPECT_EQ(a->StoredMinWidth(), 10);
  EXPECT_EQ(a->Width(), 15);
  EXPECT_EQ(a->HeaderAlignmentHorz(), taRightJustify);
  EXPECT_EQ(a->HeaderAlignmentVert(), vaBottom);
  EXPECT_FALSE(a->Options()->Editing());
  EXPECT_FALSE(a->Options()->Filtering());
  EXPECT_FALSE(a->Options()->Focusing());
  EXPECT_FALSE(a->Options()->IncSearch());
  EXPECT_EQ(a->Options()->ShowEditButtons(), isebAlways);
  EXPECT_FALSE(a->Options()->Grouping());
  EXPECT_FALSE(a->Options()->Moving());
  EXPECT_FALSE(a->Options()->Sorting());
  EXPECT_EQ(b->Caption(), u"Second");
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(b->StoredMinWidth(), 0);
  EXPECT_EQ(b->Width(), 0);
  // Hiding the column does not cost it its place: it is still the second of the two after reading.
  EXPECT_EQ(b->Index(), 1);
}

TEST_F(GridOutsideTableItemsTest, WidthAndMinimumInEitherOrderOfTheFile) {
  GridOutsideItemsForm f = MakeItemsForm();
  const String text = FormText(f.form);
  // The new properties go right behind the line that opens the object, which makes them the first
  // ones read for ColA.
  const size_t at = text.find(u"object ColA: TcxGridColumn");
  ASSERT_NE(at, String::npos) << StringToUtf8(text);
  const size_t lineEnd = text.find(u'\n', at);
  // In the second order the width arrives before its minimum is known. Both orders must end at 10
  // and 15, because the reader sets properties as they come.
  for (const char16_t* props : {u"  MinWidth = 10\n  Width = 15\n", u"  Width = 15\n  MinWidth = 10\n"}) {
    SCOPED_TRACE(StringToUtf8(String(props)));
    // Each pass edits its own copy. The unchanged text keeps lineEnd valid and keeps the first
    // pair out of the second pass.
    String edited = text;
    edited.insert(lineEnd + 1, props);
    TcxGridColumn* a = ReadColumn(edited, u"ColA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->StoredMinWidth(), 10);
    EXPECT_EQ(a->Width(), 15);
  }
}

TEST_F(GridOutsideTableItemsTest, StoredPropertiesReadAndWriteByName) {
  ShowTable(3, {{u"b", u"1", u"x"}, {u"a", u"2", u"y"}});
  TcxGridColumn* c0 = view_->Columns(0);
  TcxGridColumn* c2 = view_->Columns(2);
  TStringList names;
  EXPECT_TRUE(c0->GetStoredPropertyNames(&names));
  for (const char16_t* n : {u"Index", u"Visible", u"Caption", u"SortOrder"})
    EXPECT_GE(names.IndexOf(n), 0) << StringToUtf8(String(n));

  Variant v;
  c2->GetStoredPropertyValue(u"Index", v);
  EXPECT_EQ(v.AsInteger(), 2);
  c2->GetStoredPropertyValue(u"Caption", v);
  EXPECT_EQ(v.AsString(), u"C2");
  // The variant still holds "C2" from the call before, so the null proves that an unknown name
  // overwrites the old value instead of leaving it.
  c2->GetStoredPropertyValue(u"NoSuchProperty", v);
  EXPECT_TRUE(VarIsNull(v));

  // Enumerations travel as their ordinal number: 2 goes in, soDescending is set, and 2 comes out
  // again.
  c0->SetStoredPropertyValue(u"SortOrder", Variant(2));
  EXPECT_EQ(c0->SortOrder(), soDescending);
  c0->GetStoredPropertyValue(u"SortOrder", v);
  EXPECT_EQ(v.AsInteger(), 2);
  // The last column moves to the front, which pushes c0 from index 0 to 1. The pointers stay with
  // their columns, so the later code asks c0 for its index.
  c2->SetStoredPropertyValue(u"Index", Variant(0));
  EXPECT_EQ(c2->Index(), 0);
  EXPECT_EQ(view_->VisibleItems(0), c2);
  c2->SetStoredPropertyValue(u"Caption", Variant(String(u"Renamed")));
  c2->SetStoredPropertyValue(u"Visible", Variant(false));
  // Writing an unknown name must do no harm: the caption and the visibility set just before are
  // checked after it.
  c2->SetStoredPropertyValue(u"NoSuchProperty", Variant(5));
  Pump();
  EXPECT_EQ(c2->Caption(), u"Renamed");
  EXPECT_FALSE(c2->Visible());
  c2->GetStoredPropertyValue(u"Visible", v);
  EXPECT_FALSE(v.AsBoolean());
  // Three columns less the hidden one.
  EXPECT_EQ(view_->VisibleItemCount(), 2);
  // The rows follow the sort.
  EXPECT_EQ(view_->DataController()->GetRowCount(), 2);
  String firstRowText;
  // A row's place on screen differs from its record number once the view is sorted, so row 0 is
  // first turned into its record index. In descending order "b" comes before "a".
  view_->DataController()->GetDisplayText(view_->DataController()->GetRowInfo(0).RecordIndex, c0->Index(),
                                          firstRowText);
  EXPECT_EQ(firstRowText, u"b");

  // Under a storage name the items store themselves by ID.
  String name;
  c0->GetStoredObjectName(name);
  EXPECT_EQ(name, c0->Name());
}

TEST_F(GridOutsideTableItemsTest, AssignCopiesSettingsOptionsAndHandlers) {
  ShowTable(2, {{u"a", u"b"}});
  TcxGridColumn* source = view_->Columns(0);
  TcxGridColumn* target = view_->Columns(1);
  int displayCalls = 0, filterValuesCalls = 0, filterTextCalls = 0;
  source->SetCaption(u"Src");
  source->SetMinWidth(33);
  source->SetWidth(77);
  source->SetHeaderAlignmentHorz(taCenter);
  source->Options()->SetEditing(false);
  source->Options()->SetMoving(false);
  source->Options()->SetShowEditButtons(isebNever);
  source->OnGetDisplayText = [&](TcxCustomGridTableItem*, int, String&) { ++displayCalls; };
  source->OnGetFilterValues = [&](TcxCustomGridTableItem*, TcxDataFilterValueList*) { ++filterValuesCalls; };
  source->OnGetFilterDisplayText = [&](TcxCustomGridTableItem*, const Variant&, String&) {
    ++filterTextCalls;
  };
  // Both columns belong to the same view, so the copy has to carry over settings without
  // disturbing the source's place there.
  target->Assign(source);
  EXPECT_EQ(target->Caption(), u"Src");
  EXPECT_EQ(target->StoredMinWidth(), 33);
  EXPECT_EQ(target->Width(), 77);
  EXPECT_EQ(target->HeaderAlignmentHorz(), taCenter);
  EXPECT_FALSE(target->Options()->Editing());
  EXPECT_FALSE(target->Options()->Moving());
  EXPECT_EQ(target->Options()->ShowEditButtons(), isebNever);
  // The truth value of a handler tells whether one is assigned; nothing is called here.
  EXPECT_TRUE(static_cast<bool>(target->OnGetDisplayText));
  EXPECT_TRUE(static_cast<bool>(target->OnGetFilterValues));
  EXPECT_TRUE(static_cast<bool>(target->OnGetFilterDisplayText));
}

TEST_F(GridOutsideTableItemsTest, WidthLimitsAndTheOnlyVisibleItem) {
  ShowTable(2, {{u"a", u"b"}});
  TcxGridColumn* c = view_->Columns(0);
  struct Case {
    // The first two numbers are set, the last two are expected: the minimum as stored and the
    // width as it ends up.
    int minWidth, width, storedMin, shown;
  } cases[] = {{20, 5, 20, 20}, {-3, 5, 0, 5}, {40, 30, 40, 40}, {0, 0, 0, 0}};
  // With 20 and 5 the width is raised to 20. A minimum of -3 is stored as 0, so 5 stands. With 40
  // and 30 the width becomes 40. With 0 and 0 a column may have no width at all.
  for (const Case& k : cases) {
    // Packs the pair into one number for the failure message: 20 and 5 give 20005, -3 and 5 give
    // -2995.
    SCOPED_TRACE(k.minWidth * 1000 + k.width);
    // Every case starts from a minimum of 0 and a width of 100, with the limit of the case before
    // removed first.
    c->SetMinWidth(0);
    c->SetWidth(100);
    c->SetMinWidth(k.minWidth);
    c->SetWidth(k.width);
    EXPECT_EQ(c->StoredMinWidth(), k.storedMin);
    EXPECT_EQ(c->Width(), k.shown);
  }
  // Raising the minimum above the width widens the shown column.
  c->SetMinWidth(0);
  c->SetWidth(50);
  Pump();
  c->SetMinWidth(90);
  Pump();
  EXPECT_EQ(c->Width(), 90);
  // The header's bounds come from the layout, so they are compared only after the messages have
  // been pumped.
  EXPECT_EQ(Header(0)->Bounds.right - Header(0)->Bounds.left, 90);

  // Hiding is allowed while the other column is visible. Once that one is hidden, this is the last
  // visible column and has to stay.
  EXPECT_TRUE(c->CanHide());
  view_->Columns(1)->SetVisible(false);
  EXPECT_FALSE(c->CanHide());
}

TEST_F(GridOutsideTableItemsTest, EditingOffClosesTheOpenEditorAndFocusingOffMovesOn) {
  ShowTable(3, {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}});
  const RECT row = ViewInfo()->RowsViewInfo()->Items(0)->Bounds;
  const RECT h = Header(1)->Bounds;
  // The header gives the horizontal centre and the first row the vertical one, which together hit
  // the cell of column 1 in row 0.
  Click(view_->Site(), (h.left + h.right) / 2, (row.top + row.bottom) / 2);
  Advance(1000);
  ASSERT_EQ(Controller()->FocusedItem(), view_->Columns(1));
  Key(VK_F2);
  // Without an open editor the two checks after the switch would pass for no reason.
  ASSERT_TRUE(view_->Columns(1)->Editing());
  view_->Columns(1)->Options()->SetEditing(false);
  Pump();
  EXPECT_FALSE(view_->Columns(1)->Editing());
  EXPECT_FALSE(Controller()->EditingController()->IsEditing());

  // Column 1 holds the focus and may no longer keep it, so the focus goes to the next column, 2.
  view_->Columns(1)->Options()->SetFocusing(false);
  Pump();
  EXPECT_EQ(Controller()->FocusedItem(), view_->Columns(2));
  // Unfocusing the last item wraps to the first that may take the focus.
  view_->Columns(2)->SetFocused(false);
  EXPECT_EQ(Controller()->FocusedItem(), view_->Columns(0));
  // The keys skip the item that may not be focused.
  Key(VK_RIGHT);
  EXPECT_EQ(Controller()->FocusedItem(), view_->Columns(2));
}

TEST_F(GridOutsideTableItemsTest, CaptionAndAlignmentSetOnShownGridRedrawTheHeader) {
  ShowTable(2, {{u"a", u"b"}});
  TcxGridSite* site = view_->Site();
  // One rectangle serves all the pictures, so they can be compared pixel by pixel.
  const RECT h = Header(0)->Bounds;
  const std::vector<TColor> before = ScreenPixels(site, h);
  view_->Columns(0)->SetHeaderAlignmentHorz(taRightJustify);
  Pump();
  const std::vector<TColor> right = ScreenPixels(site, h);
  EXPECT_NE(right, before);
  view_->Columns(0)->SetCaption(u"WWWW");
  Pump();
  const std::vector<TColor> renamed = ScreenPixels(site, h);
  EXPECT_NE(renamed, right);
  // A forced full repaint must give the same pixels. If it did not, the repaint caused by the
  // setters would have left part of the header stale.
  site->Invalidate();
  site->Update();
  EXPECT_EQ(ScreenPixels(site, h), renamed);
}

TEST_F(GridOutsideTableItemsTest, IncSearchOffOnTheSearchedColumnEndsTheSearch) {
  ShowTable(2, {{u"apple", u"1"}, {u"banana", u"2"}, {u"berry", u"3"}}, 400, 300,
            [&] { view_->OptionsBehavior()->SetIncSearch(true); });
  const RECT row = ViewInfo()->RowsViewInfo()->Items(0)->Bounds;
  const RECT h = Header(0)->Bounds;
  // Focus the first row's cell without opening an editor: a click, then Esc if one opened.
  Click(view_->Site(), (h.left + h.right) / 2, (row.top + row.bottom) / 2);
  Key(VK_ESCAPE);
  // Both letters are needed: "b" also fits "banana", while "be" fits only "berry" in the third
  // row.
  SimulateText(u"be");
  Pump();
  ASSERT_TRUE(Controller()->IsIncSearching());
  EXPECT_EQ(Controller()->IncSearchingText(), u"be");
  EXPECT_EQ(FocusedText(), u"berry");
  view_->Columns(0)->Options()->SetIncSearch(false);
  Pump();
  EXPECT_FALSE(Controller()->IsIncSearching());
  EXPECT_EQ(Controller()->IncSearchingText(), u"");
  // Ending the search clears its text but leaves the focus on the row it had found.
  EXPECT_EQ(FocusedText(), u"berry");
}

TEST_F(GridOutsideTableItemsTest, RepositoryItemSetAndFreedOnShownGridRedrawsTheCells) {
  ShowTable(1, OneColumn({u"abc", u"def"}));
  TcxGridColumn* c = view_->Columns(0);
  // Kept so that the fallback can be compared by identity once the repository item is gone.
  TcxCustomEditProperties* own = c->Properties();
  ASSERT_NE(own, nullptr);
  auto* repository = new TcxEditRepository(form_);
  auto* item = static_cast<TcxEditRepositoryTextItem*>(
      repository->CreateItem(TcxEditRepositoryTextItem::StaticClass()));
  // The alignment is the visible difference: it moves the text to the other side of the cell and
  // so changes the pixels.
  item->Properties()->Alignment()->SetHorz(taRightJustify);
  TcxGridSite* site = view_->Site();
  // Starts at the header's lower edge and goes 40 pixels down, so only the area of the cells is
  // compared.
  const RECT rowsArea{Header(0)->Bounds.left, Header(0)->Bounds.bottom, Header(0)->Bounds.right,
                      Header(0)->Bounds.bottom + 40};
  const std::vector<TColor> left = ScreenPixels(site, rowsArea);
  c->SetRepositoryItem(item);
  Pump();
  // The repository item's properties come before the column's own.
  EXPECT_EQ(c->GetProperties(), item->Properties());
  const std::vector<TColor> right = ScreenPixels(site, rowsArea);
  EXPECT_NE(right, left);
  site->Invalidate();
  site->Update();
  EXPECT_EQ(ScreenPixels(site, rowsArea), right);

  // The item is freed while the column still refers to it. The column has to drop the reference,
  // return to its own properties and repaint, which brings back the first picture exactly.
  delete item;
  Pump();
  EXPECT_EQ(c->RepositoryItem(), nullptr);
  EXPECT_EQ(c->GetProperties(), own);
  const std::vector<TColor> back = ScreenPixels(site, rowsArea);
  EXPECT_EQ(back, left);
  site->Invalidate();
  site->Update();
  EXPECT_EQ(ScreenPixels(site, rowsArea), back);
}

}  // namespace

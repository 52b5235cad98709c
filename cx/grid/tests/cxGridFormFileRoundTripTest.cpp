// A form file read and written again gives the same text: the extended lookup's grid keeps its one
// level, and styles and style sheets no repository holds are written with their form.
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableViewStyleSheet.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

using CxGridFormFileRoundTrip = CxControlsTest;

// The text of each save is the input of the next load, so a small change per round trip would add
// up instead of staying hidden.
TEST_F(CxGridFormFileRoundTrip, TheExtendedLookupsGridKeepsOneLevelThroughSaves) {
  TForm* source = MakeForm();
  source->SetName(S("LookupForm"));
  auto* grid = new TcxExtLookupGrid(source);
  grid->SetName(S("LookupGrid"));
  grid->SetParent(source);
  String text = FormText(source);
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE(save);
    TForm* copy = MakeForm();
    ReadFormText(text, copy);
    auto* read = dynamic_cast<TcxExtLookupGrid*>(copy->FindComponent(u"LookupGrid"));
    ASSERT_NE(read, nullptr);
    // The test adds no level itself. If reading put the written level beside one the grid already
    // had, the first pass would count 2 and the second, fed that text, 3.
    EXPECT_EQ(read->RootLevel()->Count(), 1);
    const String again = FormText(copy);
    EXPECT_EQ(again, text);
    text = again;
  }
}

TEST_F(CxGridFormFileRoundTrip, StylesAndSheetsOutsideARepositoryAreWrittenAndStayLinked) {
  TForm* source = MakeForm();
  source->SetName(S("StyleForm"));
  TcxGridDBTableView* view = AddNamedGridWithView(source);
  // The style and the sheet are owned by the form alone, so they can reach the text only as
  // components of the form.
  auto* style = new TcxStyle(source);
  style->SetName(S("LooseStyle"));
  style->SetColor(clYellow);
  auto* sheet = new TcxGridTableViewStyleSheet(source);
  sheet->SetName(S("LooseSheet"));
  // The style is now reached by two routes, through the sheet's header and directly from the
  // view's content; both links must come back to one object.
  sheet->Styles()->SetHeader(style);
  view->Styles()->SetContent(style);
  view->Styles()->SetStyleSheet(sheet);

  const String text = FormText(source);
  EXPECT_TRUE(Has(text, u"object LooseStyle: TcxStyle")) << StringToUtf8(text);
  EXPECT_TRUE(Has(text, u"object LooseSheet: TcxGridTableViewStyleSheet"));
  TForm* copy = MakeForm();
  ReadFormText(text, copy);
  auto* readView = dynamic_cast<TcxGridDBTableView*>(copy->FindComponent(u"Grid1DBTableView1"));
  auto* readStyle = dynamic_cast<TcxStyle*>(copy->FindComponent(u"LooseStyle"));
  auto* readSheet = dynamic_cast<TcxGridTableViewStyleSheet*>(copy->FindComponent(u"LooseSheet"));
  ASSERT_NE(readView, nullptr);
  ASSERT_NE(readStyle, nullptr);
  ASSERT_NE(readSheet, nullptr);
  EXPECT_EQ(readStyle->Color(), clYellow);
  // These compare pointers with the copy's own components. The source form still exists, so a link
  // resolved to its style of the same name would look valid but fail here.
  EXPECT_EQ(readView->Styles()->Content(), readStyle);
  EXPECT_EQ(readView->Styles()->StyleSheet(), readSheet);
  EXPECT_EQ(readSheet->Styles()->Header(), readStyle);
  // Comparing the whole text also catches properties the checks above do not name.
  EXPECT_EQ(FormText(copy), text);
}

// The incremental-search item names one of the view's own columns, which the form file holds after
// the view's settings: in a view of either kind.
TEST_F(CxGridFormFileRoundTrip, TheIncrementalSearchItemStaysLinkedToItsColumn) {
  // Both kinds of view get the same names here, so one set of lookups serves the two cases.
  const auto check = [this](TcxGridTableView* view, TForm* source) {
    view->SetName(S("Grid1View1"));
    // This column comes before the one searched, so a link that fell back to the first column
    // would be noticed.
    view->CreateColumn()->SetName(S("Grid1View1Surname"));
    TcxGridColumn* city = view->CreateColumn();
    city->SetName(S("Grid1View1City"));
    view->OptionsBehavior()->SetIncSearchItem(city);

    const String text = FormText(source);
    EXPECT_TRUE(Has(text, u"OptionsBehavior.IncSearchItem = Grid1View1City")) << StringToUtf8(text);
    TForm* copy = MakeForm();
    ReadFormText(text, copy);
    auto* readView = dynamic_cast<TcxGridTableView*>(copy->FindComponent(u"Grid1View1"));
    ASSERT_NE(readView, nullptr);
    // Needed beside the next check: if the item and the looked-up column were both null, they
    // would compare equal and the lost link would pass.
    EXPECT_NE(readView->OptionsBehavior()->IncSearchItem(), nullptr) << StringToUtf8(text);
    EXPECT_EQ(readView->OptionsBehavior()->IncSearchItem(), copy->FindComponent(u"Grid1View1City"));
    EXPECT_EQ(FormText(copy), text);
  };
  {
    SCOPED_TRACE("data-aware view");
    TForm* source = MakeForm();
    source->SetName(S("SearchForm"));
    check(AddNamedGridWithView(source), source);
  }
  {
    SCOPED_TRACE("view of its own data");
    TForm* source = MakeForm();
    source->SetName(S("SearchForm"));
    auto* grid = new TcxGrid(source);
    grid->SetName(S("Grid1"));
    grid->SetParent(source);
    auto* view = new TcxGridTableView(source);
    // The view is owned by the form, so it has to be handed to the grid and then given to a level
    // before the form is written.
    grid->AddChildComponent(view);
    grid->RootLevel()->AddLevel()->SetGridView(view);
    check(view, source);
  }
}

}  // namespace

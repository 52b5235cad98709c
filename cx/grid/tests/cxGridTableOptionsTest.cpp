// The table view's option objects: form files carry the values that differ from the defaults,
// setters clamp and notify, and options that name items or the grid follow them.
#include "cx/editors/cxCheckBox.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/classes/Published.h"

namespace {

// Sets options of table views in code and checks them by three routes: form text written and read
// back, setters given values below their limit, and effects on the grid, the data controller and a
// second view. TOptionsForm serves only the first route. It is filled once by hand and once by the
// reader, which finds its published pointers by component name. The other two tests use the form_
// and grid_ of their fixture and need no form text.
class TOptionsForm : public TForm {
  TRENVIK_CLASS(TOptionsForm, TForm);

 public:
  explicit TOptionsForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxGrid* Grid1 = nullptr;
  TcxGridTableView* TableView1 = nullptr;
};

}  // namespace

// These names have to equal the component names the first test sets; otherwise reading the text
// would leave the target form's pointers null.
TRENVIK_PUBLISHED(TOptionsForm) {
  P.Field("Grid1", &TOptionsForm::Grid1);
  P.Field("TableView1", &TOptionsForm::TableView1);
}

using CxGridTableOptionsTest = CxGridTest;

// The text of the filled form is read into an empty one, whose own text must then be identical. An
// option the reader drops or alters therefore fails the comparison even where no line below names
// it.
TEST_F(CxGridTableOptionsTest, OptionsDifferingFromTheDefaultsReadBackEqual) {
  auto* source = new TOptionsForm(nullptr);
  forms_.push_back(source);
  source->SetName(S("OptionsForm"));
  auto* grid = new TcxGrid(source);
  grid->SetName(S("Grid1"));
  grid->SetParent(source);
  auto* view = new TcxGridTableView(source);
  view->SetName(S("TableView1"));
  grid->AddChildComponent(view);
  view->OptionsBehavior()->SetIncSearch(true);
  view->OptionsBehavior()->SetExpandMasterRowOnDblClick(false);
  view->OptionsBehavior()->SetDragFocusing(dfDragDrop);
  view->OptionsCustomize()->SetColumnMoving(false);
  view->OptionsCustomize()->SetColumnHiding(true);
  view->OptionsData()->SetEditing(false);
  view->OptionsSelection()->SetMultiSelect(true);
  view->OptionsSelection()->SetInvertSelect(false);
  view->OptionsView()->SetGridLines(glHorizontal);
  view->OptionsView()->SetGridLineColor(clRed);
  view->OptionsView()->SetIndicatorWidth(20);
  view->OptionsView()->SetHeaderEndEllipsis(true);
  view->OptionsView()->SetShowEditButtons(gsebAlways);
  TcxGridColumn* column = view->CreateColumn();
  column->SetName(S("TableView1Checked"));
  column->SetPropertiesClassName(u"TcxCheckBoxProperties");
  // The cast relies on the class name set just before: only then are the column's properties check
  // box properties.
  static_cast<TcxCheckBoxProperties*>(column->Properties())->SetDisplayChecked(S("Yes"));

  const String text = FormText(source);
  for (const char16_t* line :
       {u"IncSearch = True", u"ExpandMasterRowOnDblClick = False", u"DragFocusing = dfDragDrop",
        u"ColumnMoving = False", u"ColumnHiding = True", u"Editing = False", u"MultiSelect = True",
        u"InvertSelect = False", u"GridLines = glHorizontal", u"GridLineColor = clRed",
        u"IndicatorWidth = 20", u"HeaderEndEllipsis = True", u"ShowEditButtons = gsebAlways"})
    EXPECT_TRUE(Has(text, line)) << StringToUtf8(line) << "\n" << StringToUtf8(text);
  // Only names are searched for, without values, so the check fails whatever value would be
  // written. None of these options was touched above.
  for (const char16_t* line : {u"ColumnSorting", u"CellSelect", u"OptionsView.Footer", u"RowSeparatorWidth"})
    EXPECT_FALSE(Has(text, line)) << "a default value is not written: " << StringToUtf8(line) << "\n"
                                  << StringToUtf8(text);

  auto* target = new TOptionsForm(nullptr);
  forms_.push_back(target);
  ReadFormText(text, target);
  ASSERT_NE(target->TableView1, nullptr);
  EXPECT_EQ(FormText(target), text);
  // This and the next check read the options by another way than they were set: MultiSelect from
  // the data controller, ColumnMoving under the name ItemMoving.
  EXPECT_TRUE(target->TableView1->DataController()->MultiSelect()) << "the data controller keeps the switch";
  EXPECT_FALSE(target->TableView1->OptionsCustomize()->ItemMoving()) << "the custom view's name for the flag";
  ASSERT_EQ(target->TableView1->ColumnCount(), 1);
  // Here the class came out of the text, so it is checked with a dynamic cast instead of being
  // assumed.
  auto* readBack = dynamic_cast<TcxCheckBoxProperties*>(target->TableView1->Columns(0)->Properties());
  ASSERT_NE(readBack, nullptr);
  EXPECT_EQ(readBack->DisplayChecked(), S("Yes"));
}

TEST_F(CxGridTableOptionsTest, SettersClampAndColoursFallBackToTheLookAndFeel) {
  auto* view = new TcxGridTableView(form_);
  TcxGridTableOptionsView* options = view->OptionsView();
  struct Case {
    const char* name;
    std::function<void(int)> set;
    std::function<int()> get;
    int given;
    int expected;
  };
  // Each given value lies just outside the range. The lower limit is 0 except for the new item
  // row's separator, where it is 2, so 1 becomes 2 while -3 for the indicator becomes 0.
  for (const Case& c :
       std::vector<Case>{{"IndicatorWidth", [&](int v) { options->SetIndicatorWidth(v); },
                          [&] { return options->IndicatorWidth(); }, -3, 0},
                         {"NewItemRowSeparatorWidth", [&](int v) { options->SetNewItemRowSeparatorWidth(v); },
                          [&] { return options->NewItemRowSeparatorWidth(); }, 1, 2},
                         {"RowSeparatorWidth", [&](int v) { options->SetRowSeparatorWidth(v); },
                          [&] { return options->RowSeparatorWidth(); }, -1, 0},
                         {"CellTextMaxLineCount", [&](int v) { options->SetCellTextMaxLineCount(v); },
                          [&] { return options->CellTextMaxLineCount(); }, -5, 0}}) {
    c.set(c.given);
    EXPECT_EQ(c.get(), c.expected) << c.name;
  }
  // No colour has been set yet, so the getter answers with the painter's; a colour of the view's
  // own then takes precedence.
  EXPECT_EQ(options->GetGridLineColor(), view->LookAndFeelPainter()->GetDefaultGridLineColor());
  options->SetGridLineColor(clNavy);
  EXPECT_EQ(options->GetGridLineColor(), clNavy);
}

TEST_F(CxGridTableOptionsTest, OptionsFollowTheItemsAndTheGrid) {
  auto* view = new TcxGridTableView(form_);
  // The view must sit in a level of the grid before the Tab checks below, because the option is
  // set on the view but the keys are asked of the grid.
  grid_->RootLevel()->AddLevel()->SetGridView(view);
  TcxGridColumn* column = view->CreateColumn();
  view->OptionsBehavior()->SetIncSearchItem(column);
  // The option holds a plain pointer to the column, which would dangle if the deletion did not
  // clear it.
  delete column;
  EXPECT_EQ(view->OptionsBehavior()->IncSearchItem(), nullptr) << "the item left the view";

  EXPECT_FALSE(grid_->Keys().Contains(wkTab));
  view->OptionsBehavior()->SetFocusCellOnTab(true);
  EXPECT_TRUE(grid_->Keys().Contains(wkTab)) << "the grid takes the Tab key itself";

  view->OptionsView()->SetNewItemRow(true);
  EXPECT_TRUE(view->DataController()->NewItemRowEnabled());
  // The copy starts without a new item row. Copying the flag alone would leave its view data
  // without the record, so the last check tells the two apart.
  auto* copy = new TcxGridTableView(form_);
  copy->OptionsView()->Assign(view->OptionsView());
  EXPECT_TRUE(copy->OptionsView()->NewItemRow());
  EXPECT_NE(copy->ViewData()->NewItemRecord(), nullptr) << "assignment goes through the setter";
}

// A table view without data binding keeps its data controller's settings in a form file: the
// options, a footer summary on one of its columns and the compare handler, bound by name.
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxGridTableSummaryItems.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/classes/Published.h"

namespace {

// Builds a form with a grid, an unbound table view and one column, writes it as form text, reads
// that text into a second, empty form and compares the two. The form class gives the reader its
// targets: pointers filled by component name and a handler found by name. After the settings are
// compared, the read view gets three records and is sorted, so the restored handler has to run.
class TUnboundViewForm : public TForm {
  TRENVIK_CLASS(TUnboundViewForm, TForm);

 public:
  explicit TUnboundViewForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxGrid* Grid1 = nullptr;
  TcxGridTableView* TableView1 = nullptr;
  TcxGridColumn* TableView1Name = nullptr;
  int Compared = 0;
  // Longest text first.
  void CompareByLength(TcxCustomDataController*, int, int, int, const Variant& V1, const Variant& V2,
                       int& Compare) {
    ++Compared;
    // Each size is cast before the subtraction, as an unsigned difference could not go below zero.
    // A negative result puts V1 first: 8 letters against 2 give 2 - 8 = -6.
    Compare = static_cast<int>(VarToStr(V2).size()) - static_cast<int>(VarToStr(V1).size());
  }
};

}  // namespace

// These strings must match the names the test gives with SetName, and the handler's name must
// match the text passed to MethodAddress.
TRENVIK_PUBLISHED(TUnboundViewForm) {
  P.Field("Grid1", &TUnboundViewForm::Grid1);
  P.Field("TableView1", &TUnboundViewForm::TableView1);
  P.Field("TableView1Name", &TUnboundViewForm::TableView1Name);
  P.Method("CompareByLength", &TUnboundViewForm::CompareByLength);
}

using CxGridUnboundViewStreamingTest = CxControlsTest;

TEST_F(CxGridUnboundViewStreamingTest, TheDataControllersSettingsComeBackFromTheFormFile) {
  auto* source = new TUnboundViewForm(nullptr);
  forms_.push_back(source);
  source->SetName(u"UnboundViewForm");
  auto* grid = new TcxGrid(source);
  grid->SetName(u"Grid1");
  grid->SetParent(source);
  auto* view = new TcxGridTableView(source);
  view->SetName(u"TableView1");
  grid->AddChildComponent(view);
  TcxGridColumn* column = view->CreateColumn();
  column->SetName(u"TableView1Name");
  TcxCustomDataController* controller = view->DataController();
  const TcxDataControllerOptions options{dcoCaseInsensitive, dcoAssignGroupingValues};
  controller->SetOptions(options);
  auto* footer = static_cast<TcxGridTableSummaryItem*>(controller->Summary()->FooterSummaryItems()->Add());
  footer->SetColumn(column);
  footer->SetKind(skCount);
  controller->OnCompare =
      MethodAddress<void(TcxCustomDataController*, int, int, int, const Variant&, const Variant&, int&)>(
          source, u"CompareByLength");

  const String text = FormText(source);
  for (const char16_t* line : {u"DataController.Options = [dcoCaseInsensitive, dcoAssignGroupingValues]",
                               u"DataController.OnCompare = CompareByLength", u"Column = TableView1Name"})
    EXPECT_TRUE(Has(text, line)) << StringToUtf8(line) << "\n" << StringToUtf8(text);

  auto* read = new TUnboundViewForm(nullptr);
  forms_.push_back(read);
  ReadFormText(text, read);
  ASSERT_NE(read->TableView1, nullptr);
  TcxCustomDataController* readController = read->TableView1->DataController();
  EXPECT_EQ(readController->GetOptions(), options);
  ASSERT_EQ(readController->Summary()->FooterSummaryItems()->Count(), 1);
  auto* readFooter =
      dynamic_cast<TcxGridTableSummaryItem*>(readController->Summary()->FooterSummaryItems()->Items(0));
  ASSERT_NE(readFooter, nullptr);
  EXPECT_EQ(readFooter->Column(), read->TableView1Name);
  EXPECT_EQ(readFooter->Kind(), skCount);
  // Writing the read form again must give the same text, which also covers written properties the
  // checks above don't name.
  EXPECT_EQ(FormText(read), text);

  // The handler read by name sorts the records.
  readController->ChangeValueTypeClass(0, TcxStringValueType::Class());
  readController->SetRecordCount(3);
  // Neither the order of entry (Ян first) nor the alphabet (Анна first) puts Всеволод on top, so
  // only the comparison by length explains the result.
  const char16_t* names[] = {u"Ян", u"Всеволод", u"Анна"};
  for (int i = 0; i < 3; ++i) readController->SetValue(i, 0, Variant(String(names[i])));
  read->TableView1Name->SetSortOrder(soAscending);
  EXPECT_GT(read->Compared, 0);
  Variant first;
  // Rows are sorted positions while SetValue goes by record, so row 0 is record 1 here.
  readController->GetRowValue(readController->GetRowInfo(0), 0, first);
  EXPECT_EQ(VarToStr(first), u"Всеволод");
}

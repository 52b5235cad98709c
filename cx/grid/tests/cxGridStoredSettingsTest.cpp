// What a DB table view keeps when its form is written and read again (the master-detail keys, the
// data mode and the columns' options), the values of stored properties, and the filter control's
// text that names the column's field.
#include "cx/grid/cxFilterControl.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/classes/Published.h"

namespace {

// The fields start null and are never assigned for the target form by the test itself. Finding
// them set after ReadFormText shows that reading connected the components to them.
class TStoredGridForm : public TForm {
  TRENVIK_CLASS(TStoredGridForm, TForm);

 public:
  explicit TStoredGridForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxGrid* Grid1 = nullptr;
  TcxGridDBTableView* Grid1DBTableView1 = nullptr;
  TcxGridDBColumn* Grid1DBTableView1NAME = nullptr;
};

}  // namespace

// These names must equal the ones the test gives with SetName, since a component read from the
// form text is matched to its field by name.
TRENVIK_PUBLISHED(TStoredGridForm) {
  P.Field("Grid1", &TStoredGridForm::Grid1);
  P.Field("Grid1DBTableView1", &TStoredGridForm::Grid1DBTableView1);
  P.Field("Grid1DBTableView1NAME", &TStoredGridForm::Grid1DBTableView1NAME);
}

using CxGridStoredFormTest = CxControlsTest;

// Builds a form, writes it as text, reads that text into an empty second form and checks the
// second one.
TEST_F(CxGridStoredFormTest, MasterDetailKeysDataModeAndColumnOptionsReadBack) {
  auto* source = new TStoredGridForm(nullptr);
  forms_.push_back(source);
  source->SetName(S("StoredGridForm"));
  source->Grid1 = new TcxGrid(source);
  source->Grid1->SetName(S("Grid1"));
  source->Grid1->SetParent(source);
  auto* view = new TcxGridDBTableView(source);
  view->SetName(S("Grid1DBTableView1"));
  source->Grid1->AddChildComponent(view);
  TcxGridDBDataController* dc = view->DataController();
  // The three key properties get different field names, so that a mix-up between them on reading
  // cannot go unnoticed.
  dc->SetKeyFieldNames(u"EDUID");
  dc->SetMasterKeyFieldNames(u"ID");
  dc->SetDetailKeyFieldNames(u"PERSONID");
  dc->DataModeController()->SetGridMode(true);
  dc->DataModeController()->SetGridModeBufferCount(40);
  TcxGridDBColumn* name = view->CreateColumn();
  name->SetName(S("Grid1DBTableView1NAME"));
  name->DataBinding()->SetFieldName(u"NAME");
  // Four options are switched off and Sorting is left alone, so both changed and untouched options
  // are checked after reading.
  name->Options()->SetEditing(false);
  name->Options()->SetFocusing(false);
  name->Options()->SetIncSearch(false);
  name->Options()->SetMoving(false);
  source->Grid1->RootLevel()->AddLevel()->SetGridView(view);

  const String text = FormText(source);
  auto* target = new TStoredGridForm(nullptr);
  forms_.push_back(target);
  ReadFormText(text, target);
  // Stops before the null pointer would be used below, and prints the form text to show what was
  // written.
  ASSERT_NE(target->Grid1DBTableView1, nullptr) << StringToUtf8(text);
  TcxGridDBDataController* read = target->Grid1DBTableView1->DataController();
  EXPECT_EQ(read->MasterKeyFieldNames(), u"ID") << StringToUtf8(text);
  EXPECT_EQ(read->DetailKeyFieldNames(), u"PERSONID");
  EXPECT_TRUE(read->DataModeController()->GridMode());
  EXPECT_EQ(read->DataModeController()->GridModeBufferCount(), 40);
  ASSERT_NE(target->Grid1DBTableView1NAME, nullptr);
  TcxCustomGridTableItemOptions* options = target->Grid1DBTableView1NAME->Options();
  EXPECT_FALSE(options->Editing());
  EXPECT_FALSE(options->Focusing());
  EXPECT_FALSE(options->IncSearch());
  EXPECT_FALSE(options->Moving());
  EXPECT_TRUE(options->Sorting()) << "a default is read back as it was";
  // Writing the second form must give the same text again. This also covers what has no
  // expectation of its own, such as the key field name EDUID.
  EXPECT_EQ(FormText(target), text);
}

using CxGridStoredValuesOfItemsTest = CxGridDBTableViewTest;

TEST_F(CxGridStoredValuesOfItemsTest, AnUnknownStoredPropertyNameReadsNull) {
  for (const char16_t* name : {u"NoSuchProperty", u""}) {
    // The variable starts as 7, so a call that left it untouched would fail the check; null has to
    // come from the call. The empty name counts as unknown too.
    Variant value = Variant(7);
    Column(u"CITY")->GetStoredPropertyValue(name, value);
    EXPECT_TRUE(VarIsNull(value)) << StringToUtf8(name);
  }
  Variant fieldName;
  Column(u"CITY")->GetStoredPropertyValue(u"FieldName", fieldName);
  EXPECT_EQ(VarToStr(fieldName), u"CITY") << "a known name still answers";
}

TEST_F(CxGridStoredValuesOfItemsTest, TheFilterControlsTextNamesTheColumnsField) {
  // The condition is put into the view's filter before the control exists, so the control can get
  // it only through the link to the view.
  Column(u"CITY")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Oslo")), u"Oslo", true);
  auto* control = new TcxFilterControl(form_);
  control->SetParent(form_);
  control->SetBounds(0, 0, 300, 200);
  control->SetLinkComponent(view_);
  const std::string text = StringToUtf8(control->GetFilterText());
  // Searches for the condition instead of comparing the whole text, which leaves whatever
  // surrounds it free. The field name stands bare and the string value in single quotes.
  EXPECT_NE(text.find("CITY = 'Oslo'"), std::string::npos) << text;
  EXPECT_NE(StringToUtf8(control->GetFilterCaption()).find("CITY"), std::string::npos)
      << "the caption form shows the column's caption";
}

// The lookup combo box and the dataset lookup grid keep their list settings through a form file.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/data/DataSource.h"

namespace {

// The reader finds the components' classes through the form's fields.
class TLookupForm : public TForm {
  TRENVIK_CLASS(TLookupForm, TForm);

 public:
  explicit TLookupForm(TComponent* AOwner) : TForm(AOwner) {}
  // The pointers start null so that the tests can tell a component that was not read back before
  // they use it.
  TDataSource* Source = nullptr;
  TcxLookupComboBox* Combo = nullptr;
  TcxLookupDBGrid* Grid = nullptr;
};

}  // namespace

// The strings repeat the names that MakeSourceForm gives its components; a name changed in one
// place alone leaves the pointer null after reading.
TRENVIK_PUBLISHED(TLookupForm) {
  P.Field("Source", &TLookupForm::Source);
  P.Field("Combo", &TLookupForm::Combo);
  P.Field("Grid", &TLookupForm::Grid);
}

namespace {

class CxLookupStreaming : public CxControlsTest {
 protected:
  // Each form, written or read, is put in forms_ and has no owner, so the tests themselves do not
  // delete it.
  TLookupForm* NewForm() {
    auto* form = new TLookupForm(nullptr);
    forms_.push_back(form);
    return form;
  }
  // Fills a form with settings for both the combo box and the grid, all hanging on one data source
  // that has no dataset. The tests compare what they read with the literals used here, so a value
  // changed here must be changed there too.
  TLookupForm* MakeSourceForm() {
    TLookupForm* form = NewForm();
    form->SetName(u"LookupForm");
    auto* source = new TDataSource(form);
    source->SetName(u"Source");
    auto* combo = Add<TcxLookupComboBox>(form, 10, 10, 200, 21);
    combo->SetName(u"Combo");
    TcxLookupComboBoxProperties* p = combo->Properties();
    p->SetListSource(source);
    p->SetKeyFieldNames(u"KATID");
    // Comes before the column settings below: it is this list that creates the two columns, and
    // Items(1), the KATID one, does not exist until then.
    p->SetListFieldNames(u"NAME;KATID");
    p->ListColumns()->Items(1)->SetWidth(40);
    p->ListColumns()->Items(1)->SetCaption(u"Код");
    p->ListColumns()->Items(1)->SetHeaderAlignment(taRightJustify);
    p->SetListFieldIndex(1);
    p->ListOptions()->SetGridLines(glNone);
    p->ListOptions()->SetShowHeader(false);
    p->SetDropDownRows(12);
    p->SetIncrementalFiltering(false);
    p->SetGridMode(true);
    auto* grid = Add<TcxLookupDBGrid>(form, 10, 40, 200, 150);
    grid->SetName(u"Grid");
    grid->SetDataSource(source);
    grid->SetKeyFieldNames(u"KATID");
    grid->SetColumnsByFieldNames(u"NAME");
    grid->Columns()->Items(0)->SetMinWidth(50);
    grid->Columns()->Items(0)->SetFixed(true);
    grid->Options()->SetRowSelect(false);
    grid->Options()->SetColumnSorting(false);
    return form;
  }
};

// Writes one form and reads the text into a second, fresh one, so a setting found there can have
// come from the text alone.
TEST_F(CxLookupStreaming, TheListSettingsComeBackFromTheFormFile) {
  const String text = FormText(MakeSourceForm());
  EXPECT_FALSE(Has(text, u"ListFieldNames")) << "the columns carry the field names";
  EXPECT_FALSE(Has(text, u"EditValue")) << "a combo box holding no key stores none";
  TLookupForm* form = NewForm();
  ReadFormText(text, form);
  ASSERT_TRUE(form->Source && form->Combo && form->Grid) << StringToUtf8(text);

  TcxLookupComboBoxProperties* p = form->Combo->Properties();
  // Compared with the new form's own source: the reference has to be resolved by name among the
  // components just read, not lead back to the form that was written.
  EXPECT_EQ(p->ListSource(), form->Source);
  EXPECT_EQ(p->KeyFieldNames(), u"KATID");
  // The text holds no such value, as checked above, so this string is put together from the
  // columns read back: NAME and KATID give "NAME;KATID".
  EXPECT_EQ(p->ListFieldNames(), u"NAME;KATID");
  EXPECT_EQ(p->ListColumns()->Items(1)->Width(), 40);
  EXPECT_EQ(p->ListColumns()->Items(1)->Caption(), u"Код");
  EXPECT_EQ(p->ListColumns()->Items(1)->HeaderAlignment(), taRightJustify);
  // The first column never had its width set, so it must come back still unassigned, while the
  // second returns with its 40.
  EXPECT_FALSE(p->ListColumns()->Items(0)->IsWidthAssigned());
  EXPECT_EQ(p->ListFieldIndex(), 1);
  EXPECT_EQ(p->ListOptions()->GridLines(), glNone);
  EXPECT_FALSE(p->ListOptions()->ShowHeader());
  EXPECT_EQ(p->DropDownRows(), 12);
  EXPECT_FALSE(p->IncrementalFiltering());
  EXPECT_TRUE(p->GridMode());

  TcxLookupDBGrid* grid = form->Grid;
  EXPECT_EQ(grid->DataSource(), form->Source);
  EXPECT_EQ(grid->KeyFieldNames(), u"KATID");
  ASSERT_EQ(grid->Columns()->Count(), 1);
  EXPECT_EQ(grid->Columns()->Items(0)->FieldName(), u"NAME");
  EXPECT_EQ(grid->Columns()->Items(0)->MinWidth(), 50);
  EXPECT_TRUE(grid->Columns()->Items(0)->Fixed());
  EXPECT_FALSE(grid->Options()->RowSelect());
  EXPECT_FALSE(grid->Options()->ColumnSorting());
}

// Counterpart of the check above that a combo box without a key stores no EditValue. The key 7 is
// held although the list source has no dataset, so it must survive without any record to match it.
TEST_F(CxLookupStreaming, AKeyHeldIsStoredAndReadBack) {
  TLookupForm* written = MakeSourceForm();
  written->Combo->SetEditValue(Variant(7));
  const String text = FormText(written);
  // Checking the text as well as the value read back shows which half failed, the writing or the
  // reading.
  EXPECT_TRUE(Has(text, u"EditValue = 7")) << StringToUtf8(text);
  TLookupForm* form = NewForm();
  ReadFormText(text, form);
  ASSERT_NE(form->Combo, nullptr);
  EXPECT_EQ(form->Combo->EditValue(), Variant(7));
}

}  // namespace

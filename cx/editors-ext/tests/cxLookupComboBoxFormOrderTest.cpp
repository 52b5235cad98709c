// A lookup combo box read from a form file whose values come in another order than the writer's
// (each of the combo's values first, the combo before or after its list's data source), with the
// list's dataset on the same form opened once the form is read: it must show and pick the same
// records as the combo that was written.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

namespace cx_lookup_combo_form_order_test {

class TOrderLookupForm : public TForm {
  TRENVIK_CLASS(TOrderLookupForm, TForm);

 public:
  explicit TOrderLookupForm(TComponent* AOwner) : TForm(AOwner) {}
  TMemoryDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
  TcxLookupComboBox* Combo = nullptr;
};

}  // namespace cx_lookup_combo_form_order_test

using cx_lookup_combo_form_order_test::TOrderLookupForm;

TRENVIK_PUBLISHED(TOrderLookupForm) {
  P.Field("Data", &TOrderLookupForm::Data);
  P.Field("Source", &TOrderLookupForm::Source);
  P.Field("Combo", &TOrderLookupForm::Combo);
}

namespace cx_lookup_combo_form_order_test {

// Rows out of key order, so that a list read by position and not by key shows the wrong name.
void FillAndOpen(TMemoryDataSet* AData) {
  AData->AddFieldDef(u"CODE", ftInteger);
  AData->AddFieldDef(u"NAME", ftWideString, 20);
  AData->AddRow({30, u"Водители"});
  AData->AddRow({10, u"Архивисты \U0001F600"});
  AData->AddRow({20, u"Бухгалтеры"});
  AData->Open();
}

class LookupComboBoxFormOrder : public CxControlsTest {
 protected:
  TOrderLookupForm* NewForm() {
    auto* form = new TOrderLookupForm(nullptr);
    forms_.push_back(form);
    form->SetBounds(100, 100, 400, 300);
    return form;
  }

  // The combo holds key 10 and shows NAME (list field index 1) from columns CODE;NAME.
  String WrittenText(bool AComboFirst) {
    TOrderLookupForm* form = NewForm();
    form->SetName(u"OrderForm");
    TcxLookupComboBox* combo = nullptr;
    auto addCombo = [&] {
      combo = Add<TcxLookupComboBox>(form, 10, 10, 200, 24);
      combo->SetName(u"Combo");
    };
    if (AComboFirst) addCombo();
    auto* data = new TMemoryDataSet(form);
    data->SetName(u"Data");
    auto* source = new TDataSource(form);
    source->SetName(u"Source");
    source->SetDataSet(data);
    if (!AComboFirst) addCombo();
    TcxLookupComboBoxProperties* p = combo->Properties();
    p->SetListSource(source);
    p->SetKeyFieldNames(u"CODE");
    p->SetListFieldNames(u"CODE;NAME");
    p->SetListFieldIndex(1);
    p->ListColumns()->Items(0)->SetWidth(40);
    p->ListOptions()->SetShowHeader(false);
    combo->SetEditValue(Variant(10));
    return FormText(form);
  }
};

TEST_F(LookupComboBoxFormOrder, EveryValueReadFirstShowsAndPicksTheSameRecords) {
  for (bool comboFirst : {false, true}) {
    const String written = WrittenText(comboFirst);
    std::vector<String> names = ValueNames(written, u"Combo");
    ASSERT_GE(names.size(), 4u) << StringToUtf8(written);
    for (const String& name : names) {
      SCOPED_TRACE(testing::Message() << "combo first " << comboFirst << ", " << StringToUtf8(name) << " first");
      TOrderLookupForm* form = NewForm();
      ReadFormText(MoveValueFirst(written, u"Combo", name), form);
      ASSERT_TRUE(form->Data && form->Source && form->Combo);
      EXPECT_EQ(FormText(form), written);
      TcxLookupComboBoxProperties* p = form->Combo->Properties();
      EXPECT_EQ(p->ListSource(), form->Source);
      ASSERT_EQ(p->ListColumns()->Count(), 2);
      EXPECT_EQ(p->ListColumns()->Items(0)->FieldName(), u"CODE");
      EXPECT_EQ(p->ListColumns()->Items(0)->Width(), 40);
      EXPECT_EQ(p->ListColumns()->Items(1)->FieldName(), u"NAME");

      FillAndOpen(form->Data);
      form->Show();
      form->Combo->SetFocus();
      Pump();
      EXPECT_EQ(form->Combo->EditValue(), Variant(10));
      EXPECT_EQ(form->Combo->Text(), u"Архивисты \U0001F600");

      // The list opens on the held record; the next row down is the next row of the dataset.
      Key(VK_F4);
      ASSERT_TRUE(form->Combo->DroppedDown());
      Key(VK_DOWN);
      Key(VK_RETURN);
      EXPECT_FALSE(form->Combo->DroppedDown());
      EXPECT_EQ(form->Combo->EditValue(), Variant(20));
      EXPECT_EQ(form->Combo->Text(), u"Бухгалтеры");
      form->Hide();
    }
  }
}

// An index past the columns, read before them, is still lowered to the last column once loaded.
TEST_F(LookupComboBoxFormOrder, AnIndexPastTheColumnsReadFirstIsLoweredOnceLoaded) {
  String text = MoveValueFirst(WrittenText(false), u"Combo", u"Properties.ListFieldIndex");
  const size_t at = text.find(u"Properties.ListFieldIndex = 1");
  ASSERT_NE(at, String::npos);
  text.replace(at, 29, u"Properties.ListFieldIndex = 5");
  TOrderLookupForm* form = NewForm();
  ReadFormText(text, form);
  ASSERT_NE(form->Combo, nullptr);
  EXPECT_EQ(form->Combo->Properties()->ListFieldIndex(), 1);
}

}  // namespace cx_lookup_combo_form_order_test

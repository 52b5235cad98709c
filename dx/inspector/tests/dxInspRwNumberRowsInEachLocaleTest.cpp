// The inspector's number rows as a user edits them, ru-RU beside en-US: a spin row steps with
// Ctrl+Up while Up alone moves to the row above, and a currency row takes either decimal key.
#include <gtest/gtest.h>

#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Runs the same edits under a decimal comma and a decimal point. Each pass sets the locale, builds
// a bound inspector over a one-record data set, edits through clicks and keys, then compares the
// editor's text in the locale's form and the field's value as a number. The locale has to be set
// before the inspector is built and stay set until the checks are done. The form is deleted at the
// end of a pass so the next one starts afresh.
constexpr const char* kRowLocales[] = {"ru-RU", "en-US"};

class DxInspectorNumberRowsTest : public InspectorTest {
 protected:
  // Rows NAME, QTY (a float spin row) and AMOUNT (a currency row) over one record.
  TdxDBInspector* MakeInspector() {
    // The data set and the source belong to owner, not to the form, so deleting the form between
    // passes leaves them alive until the fixture goes; data and source point to the latest pair.
    data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"NAME", ftString, 20);
    data->AddFieldDef(u"QTY", ftFloat);
    data->AddFieldDef(u"AMOUNT", ftCurrency);
    data->AddRow({Variant(u"Анна"), Variant(2.5), Variant(12.5)});
    source = new TDataSource(&owner);
    source->SetDataSet(data);
    data->Open();
    auto* insp = PlaceOnForm<TdxDBInspector>();
    insp->SetDividerPos(100);
    // The rows are added by hand below, in the order the tests count on: NAME is 0, QTY 1 and
    // AMOUNT 2.
    insp->SetDefaultFields(false);
    for (auto [rowClass, field] : {std::pair{TdxInspectorDBMaskRow::StaticClass(), u"NAME"},
                                   std::pair{TdxInspectorDBSpinRow::StaticClass(), u"QTY"},
                                   std::pair{TdxInspectorDBCurrencyRow::StaticClass(), u"AMOUNT"}})
      insp->AddRow(rowClass)->SetFieldName(field);
    insp->SetDataSource(source);
    form_->Show();
    Pump();
    return insp;
  }
  // Puts the current decimal separator in place of each point: "2.5" becomes "2,5" under a decimal
  // comma. The separator is read at the call, so the LocaleScope must still be alive.
  static std::string InLocale(std::string Text) {
    const std::string separator = StringToUtf8(String(1, FormatSettings().DecimalSeparator));
    std::string result;
    for (char c : Text) result += c == '.' ? separator : std::string(1, c);
    return result;
  }
  double FieldValue(const char16_t* Name) { return data->FieldByName(Name)->AsFloat(); }

  TComponent owner{nullptr};
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
};

TEST_F(DxInspectorNumberRowsTest, SpinRowStepsWithCtrlUpAndUpAloneMovesToTheRowAbove) {
  for (const char* locale : kRowLocales) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale);
    auto* insp = MakeInspector();
    Click(insp, 200, RowMiddleOf(insp, 1));
    auto* editor = dynamic_cast<TdxInplaceSpinEdit*>(insp->InplaceEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(StringToUtf8(editor->Text()), InLocale("2.5"));
    // Ctrl+Up steps the value by one, 2.5 to 3.5, and the focus stays on QTY.
    Key(VK_UP, 2);
    EXPECT_EQ(StringToUtf8(editor->Text()), InLocale("3.5"));
    EXPECT_EQ(insp->FocusedNode(), insp->Items(1));
    // Leaving the row is what stores the edit, so the field is read after this key.
    Key(VK_UP);
    EXPECT_EQ(insp->FocusedNode(), insp->Items(0));
    EXPECT_DOUBLE_EQ(FieldValue(u"QTY"), 3.5);
    delete form_;
    form_ = nullptr;
    Pump();
  }
}

TEST_F(DxInspectorNumberRowsTest, CurrencyRowTakesEitherDecimalKey) {
  for (const char* locale : kRowLocales) {
    for (const char16_t* typed : {u"7.25", u"7,25"}) {
      SCOPED_TRACE(std::string(locale) + " " + StringToUtf8(typed));
      LocaleScope scope(locale);
      auto* insp = MakeInspector();
      Click(insp, 200, RowMiddleOf(insp, 2));
      auto* editor = dynamic_cast<TdxInplaceCurrencyEdit*>(insp->InplaceEditor());
      ASSERT_NE(editor, nullptr);
      // The old amount has to be selected from its start to its end, so that the typed text
      // replaces 12.5 instead of joining it.
      Key(VK_HOME);
      Key(VK_END, 1);
      SimulateText(typed);
      Pump();
      // Either typed separator ends up as the locale's own: "7.25" and "7,25" both read "7,25"
      // under a decimal comma.
      EXPECT_EQ(StringToUtf8(editor->Text()), InLocale("7.25"));
      Key(VK_RETURN);
      EXPECT_DOUBLE_EQ(FieldValue(u"AMOUNT"), 7.25);
      delete form_;
      form_ = nullptr;
      Pump();
    }
  }
}

}  // namespace

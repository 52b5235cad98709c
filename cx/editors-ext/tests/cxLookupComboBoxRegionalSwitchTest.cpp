// An open lookup drop-down whose list shows dates while the regional settings change: the list shows
// the new form at once, as a drop-down opened in the new settings shows it. A focused edit shows its
// record's text in the new form as well, a currency amount too, in grid mode and dropped down as
// well; and grid mode's search by the typed text on the amount field.
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Input.h"

namespace {

class CxLookupComboBoxRegionalSwitchTest : public CxLocaleControlsTest {
 protected:
  CxLookupComboBoxRegionalSwitchTest() : CxLocaleControlsTest("en-US") {}
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 400);
    list_ = new TMemoryDataSet(form_);
    list_->AddFieldDef(u"ID", ftInteger);
    list_->AddFieldDef(u"BORN", ftDateTime);
    list_->AddFieldDef(u"PRICE", ftCurrency);
    list_->AddRow({Variant(1), VarFromDateTime(EncodeDate(2026, 12, 9)), Variant(Currency(98765.43))});
    list_->AddRow({Variant(2), VarFromDateTime(EncodeDate(2025, 3, 1)), Variant(Currency(12.5))});
    list_->Open();
    auto* source = new TDataSource(form_);
    source->SetDataSet(list_);
    edit_ = Add<TcxLookupComboBox>(form_, 10, 10, 145, 21);
    TcxLookupComboBoxProperties* properties = edit_->Properties();
    properties->SetListSource(source);
    properties->SetKeyFieldNames(u"ID");
    properties->SetListFieldNames(u"BORN");
    properties->SetDropDownWidth(240);
    form_->Show();
    Pump();
    edit_->SetFocus();
    Pump();
  }
  std::vector<COLORREF> DropDownPixels() {
    EXPECT_TRUE(edit_->DroppedDown());
    return edit_->PopupWindow() ? cxWindowPixels(edit_->PopupWindow()) : std::vector<COLORREF>();
  }

  TForm* form_ = nullptr;
  TMemoryDataSet* list_ = nullptr;
  TcxLookupComboBox* edit_ = nullptr;
};

TEST_F(CxLookupComboBoxRegionalSwitchTest, AnOpenDropDownShowsDatesInTheNewForm) {
  Key(VK_F4);
  const std::vector<COLORREF> american = DropDownPixels();
  SetLocale("sv-SE");
  Pump();
  const std::vector<COLORREF> switched = DropDownPixels();
  EXPECT_NE(switched, american) << "the dates change their form";
  Key(VK_ESCAPE);
  Key(VK_F4);
  EXPECT_EQ(switched, DropDownPixels()) << "switched while open paints as opened in the new settings";
}

// The currency text the list's record shows in the settings in force.
TEST_F(CxLookupComboBoxRegionalSwitchTest, AFocusedEditShowsItsCurrencyTextInTheNewFormSelectedWhole) {
  edit_->Properties()->SetListFieldNames(u"PRICE");
  edit_->SetEditValue(Variant(1));
  Key(VK_TAB, 1);
  Key(VK_TAB);
  ASSERT_TRUE(edit_->Focused());
  ASSERT_EQ(StringToUtf8(edit_->Text()), "$98,765.43");
  ASSERT_EQ(edit_->SelLength(), static_cast<int>(edit_->Text().size())) << "selected whole by the focus";
  SetLocale("ru-RU");
  Pump();
  list_->First();
  EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(list_->FieldByName(u"PRICE")->DisplayText()));
  EXPECT_NE(StringToUtf8(edit_->Text()), "$98,765.43");
  EXPECT_EQ(edit_->SelStart(), 0);
  EXPECT_EQ(edit_->SelLength(), static_cast<int>(edit_->Text().size()));
}

// Dropped down on its record, the edit and the list show the amount as opened in the new settings.
TEST_F(CxLookupComboBoxRegionalSwitchTest, AnOpenDropDownOnItsRecordShowsCurrencyInTheNewForm) {
  edit_->Properties()->SetListFieldNames(u"PRICE");
  edit_->SetEditValue(Variant(1));
  Key(VK_F4);
  const std::vector<COLORREF> american = DropDownPixels();
  SetLocale("ru-RU");
  Pump();
  const String switchedText = edit_->Text();
  const std::vector<COLORREF> switched = DropDownPixels();
  Key(VK_ESCAPE);
  Key(VK_F4);
  list_->First();
  EXPECT_EQ(StringToUtf8(switchedText), StringToUtf8(list_->FieldByName(u"PRICE")->DisplayText()));
  EXPECT_EQ(StringToUtf8(switchedText), StringToUtf8(edit_->Text()));
  EXPECT_NE(switched, american) << "the amounts change their form";
  EXPECT_EQ(switched, DropDownPixels()) << "switched while open paints as opened in the new settings";
  Key(VK_ESCAPE);
}

// Grid mode keeps the texts of the keys it found: dropped down, those read in the old settings are
// read again, and the list closes on the key's record.
TEST_F(CxLookupComboBoxRegionalSwitchTest, GridModeDroppedDownShowsTheKeysTextReadInTheNewSettings) {
  edit_->Properties()->SetListFieldNames(u"PRICE");
  edit_->Properties()->SetGridMode(true);
  edit_->SetEditValue(Variant(1));
  Key(VK_TAB, 1);
  Key(VK_TAB);
  ASSERT_TRUE(edit_->Focused());
  Key(VK_F4);
  ASSERT_TRUE(edit_->DroppedDown());
  const String american = edit_->Text();
  SetLocale("ru-RU");
  Pump();
  const String switched = edit_->Text();
  Key(VK_ESCAPE);
  ASSERT_TRUE(list_->Locate(u"ID", Variant(1), {}));
  EXPECT_NE(StringToUtf8(switched), StringToUtf8(american));
  EXPECT_EQ(StringToUtf8(switched), StringToUtf8(list_->FieldByName(u"PRICE")->AsString()));
  EXPECT_EQ(edit_->EditValue(), Variant(1));
}

// Grid mode finds a typed text by a locate on the list field: a text the field cannot take (a sign
// after a digit, for an amount) names no record, as it names none outside grid mode.
TEST_F(CxLookupComboBoxRegionalSwitchTest, GridModeTakesATextAnAmountFieldCannotReadAsNoRecord) {
  edit_->Properties()->SetListFieldNames(u"PRICE");
  edit_->Properties()->SetGridMode(true);
  edit_->Properties()->SetDropDownListStyle(lsEditList);
  edit_->SetEditValue(Variant(1));
  Key(VK_TAB, 1);
  Key(VK_TAB);
  ASSERT_TRUE(edit_->Focused());
  TypeOver(u"1-");
  EXPECT_EQ(StringToUtf8(edit_->Text()), "1-");
  Key(VK_TAB);
  EXPECT_TRUE(VarIsNull(edit_->EditValue()));
}

}  // namespace

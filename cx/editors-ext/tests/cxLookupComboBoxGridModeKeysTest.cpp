// A dataset lookup combo box in grid mode (the list dataset searched, key texts cached) combined
// with what else a user gives it: a key of two fields, characters of several units typed.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Variant.h"

namespace cx_lookup_combo_box_grid_mode_keys_test {

class LookupComboBoxGridModeKeys : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    tables_.Query("INSERT INTO M_KAT VALUES (13, '\xF0\x9F\x98\x80 Smile'), (15, '\xD0\xB5\xCC\x88\xD0\xB6')")->ExecSQL();
    tables_.categories->Close();
    tables_.categories->Open();
  }
  TcxLookupComboBox* ShownCombo(const char16_t* AKeyFields, bool AGridMode) {
    form_ = MakeForm();
    other_ = Add<TEdit>(form_, 10, 250, 100, 22);
    auto* combo = Add<TcxLookupComboBox>(form_, 10, 10, 200, 24);
    combo->Properties()->SetListSource(tables_.categorySource);
    combo->Properties()->SetKeyFieldNames(AKeyFields);
    combo->Properties()->SetListFieldNames(u"NAME");
    combo->Properties()->SetGridMode(AGridMode);
    ShowFocused(form_, other_);
    return combo;
  }
  void FreeForm() {
    delete form_;
    Forget(form_);
    Pump();
  }
  TLookupGridTables tables_;
  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
};

TEST_F(LookupComboBoxGridModeKeys, ATwoFieldKeyShowsItsOwnRecordsTextAndAMissingKeyNothing) {
  struct Case {
    int id;
    const char16_t* name;  // the key's second value
    const char16_t* shown;
  };
  const Case cases[] = {
      {3, u"Водители", u"Водители"}, {4, u"Главы", u"Главы"},  {3, u"Главы", u""},
      {3, u"Водители", u"Водители"}, {99, u"Главы", u""},      {4, u"Главы", u"Главы"},
  };
  for (bool gridMode : {false, true}) {
    SCOPED_TRACE(testing::Message() << "grid mode " << gridMode);
    auto* combo = ShownCombo(u"KATID;NAME", gridMode);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.id << " " << StringToUtf8(String(c.name)));
      combo->SetEditValue(VarArrayOf({Variant(c.id), Variant(String(c.name))}));
      Pump();
      EXPECT_EQ(combo->Text(), String(c.shown));
    }
    // The record found by typing gives both values, also when it is looked up in the dataset.
    combo->SetFocus();
    Pump();
    SimulateText(u"гл");
    Pump();
    Key(VK_TAB);
    const Variant key = combo->EditValue();
    ASSERT_TRUE(VarIsArray(key));
    EXPECT_EQ(VarArrayGet(key, {0}), Variant(4));
    EXPECT_EQ(VarArrayGet(key, {1}), Variant(String(u"Главы")));
    EXPECT_EQ(combo->Text(), u"Главы");
    FreeForm();
  }
}

TEST_F(LookupComboBoxGridModeKeys, InGridModeAnEmojiOrACombiningMarkTypedFindsItsRecordWhole) {
  struct Case {
    const char16_t* typed;
    int key;
    const char16_t* shown;
  };
  for (const Case& c : {Case{u"\U0001F600", 13, u"\U0001F600 Smile"}, Case{u"\u0435\u0308", 15, u"\u0435\u0308\u0436"}}) {
    SCOPED_TRACE(StringToUtf8(String(c.typed)));
    auto* combo = ShownCombo(u"KATID", true);
    combo->SetFocus();
    Pump();
    SimulateText(c.typed);
    Pump();
    EXPECT_EQ(combo->Text(), String(c.shown));
    EXPECT_EQ(combo->SelStart(), static_cast<int>(String(c.typed).size())) << "the completed tail is selected";
    // Backspace takes the tail and then the typed character, never half of it.
    Key(VK_BACK);
    EXPECT_FALSE(HasStrayHalf(combo->Text()));
    Key(VK_BACK);
    EXPECT_FALSE(HasStrayHalf(combo->Text()));
    SimulateText(c.typed);
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(combo->EditValue(), Variant(c.key));
    FreeForm();
  }
}

}  // namespace cx_lookup_combo_box_grid_mode_keys_test

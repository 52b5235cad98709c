// A dataset lookup combo box typed into as the user types, with and without grid mode (where the
// list dataset is searched instead of filtered): Cyrillic text of another letter case finds its
// record, and the list source freed while the editor is shown and focused.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

namespace cx_lookup_combo_box_grid_mode_typing_test {

// Types into a focused lookup combo box, or frees its list source under it, running each scenario
// with grid mode off and then on. MakeCombo binds the editor to the key field KATID and the list
// field NAME before the form is shown. Every pass builds its own form and deletes it at the end,
// so no edit value or popup carries over into the next one.
class LookupComboBoxGridModeTyping : public CxControlsTest {
 protected:
  static TcxLookupComboBox* MakeCombo(TForm* AForm, TDataSource* AListSource, bool AGridMode) {
    auto* combo = PlacedEdit<TcxLookupComboBox>(AForm);
    combo->Properties()->SetListSource(AListSource);
    combo->Properties()->SetKeyFieldNames(u"KATID");
    combo->Properties()->SetListFieldNames(u"NAME");
    combo->Properties()->SetGridMode(AGridMode);
    return combo;
  }
  TLookupGridTables tables_;
};

TEST_F(LookupComboBoxGridModeTyping, TypedTextOfAnotherCaseFindsItsRecordWithAndWithoutGridMode) {
  struct Case {
    const char16_t* typed;
    int key;
    const char16_t* shown;
  };
  for (bool gridMode : {false, true}) {
    // ё (U+0451) lies outside the contiguous range а to я (U+0430 to U+044F), so case folding by a
    // fixed offset over that range would miss it.
    for (const Case& c : {Case{u"вод", 3, u"Водители"}, Case{u"ёло", 6, u"Ёлочники"}, Case{u"ЮРИ", 12, u"Юристы"}}) {
      SCOPED_TRACE(testing::Message() << "grid mode " << gridMode << " " << StringToUtf8(String(c.typed)));
      auto* form = MakeForm();
      auto* combo = MakeCombo(form, tables_.categorySource, gridMode);
      // A second editor gives Tab somewhere to go; the first is then really left, and its value is
      // read after the exit.
      auto* next = PlacedEdit<TcxLookupComboBox>(form);
      next->SetTop(50);
      ShowFocused(form, combo);
      SimulateText(c.typed);
      Pump();
      EXPECT_EQ(combo->Text(), String(c.shown));
      Key(VK_TAB);
      EXPECT_EQ(combo->EditValue(), Variant(c.key));
      EXPECT_EQ(combo->Text(), String(c.shown));
      delete form;
      Forget(form);
      Pump();
    }
  }
}

TEST_F(LookupComboBoxGridModeTyping, TheListSourceFreedWhileTheEditorIsShownAndFocused) {
  for (bool gridMode : {false, true}) {
    SCOPED_TRACE(gridMode);
    // A set of tables for this pass alone, because the pass deletes the data source and the next
    // one needs a live one.
    TLookupGridTables tables;
    auto* form = MakeForm();
    auto* combo = MakeCombo(form, tables.categorySource, gridMode);
    combo->SetEditValue(Variant(2));
    ShowFocused(form, combo);
    ASSERT_EQ(combo->Text(), u"Бухгалтеры");
    delete tables.categorySource;
    tables.categorySource = nullptr;
    Pump();
    // The properties must have let go of the source by themselves; the typing, drop-down and
    // repaint below then run without a list.
    EXPECT_EQ(combo->Properties()->ListSource(), nullptr);
    SimulateText(u"б");
    Pump();
    Key(VK_F4);
    Key(VK_ESCAPE);
    combo->Invalidate();
    Pump();
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace cx_lookup_combo_box_grid_mode_typing_test

// Amounts typed into a grid's currency and spin cells under ru-RU and en-US: either decimal key
// gives the locale's separator, the keys step a spin cell without leaving the row, a cleared
// currency cell posts Null only when nullable, and the record gets the number the user meant.
#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxSpinEdit.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

constexpr const char* kTwoLocales[] = {"ru-RU", "en-US"};

class DxDBGridNumberCellsInTwoLocalesTest : public DxDBColumnKindsKeysTest {
 protected:
  // Home and then End with its modifier select the whole cell text, so the typed characters
  // replace the old amount. Without the selection they would be inserted into it and the checks on
  // the text would fail.
  static void TypeOverCell(const char16_t* Text) {
    Press(VK_HOME);
    Press(VK_END, 1);
    SimulateText(Text);
    Pump();
  }
  // The text with '.' standing for the locale's decimal separator.
  static std::string InLocale(std::string Text) {
    // The separator is read at the time of the call, so this must run while the test's LocaleScope
    // is alive. With a comma as separator "7.25" becomes "7,25"; the result is UTF-8 because the
    // tests compare in UTF-8.
    const std::string separator = StringToUtf8(String(1, FormatSettings().DecimalSeparator));
    std::string result;
    for (char c : Text) result += c == '.' ? separator : std::string(1, c);
    return result;
  }
  // An edit still pending on the row is posted first, so the value compared is the record's and
  // not just the editor's. A dataset already browsing is left alone.
  double AmountOf(int Id) {
    if (kinds->State() != dsBrowse) kinds->Post();
    return FieldOf(u"AMOUNT", Id)->AsFloat();
  }
};

TEST_F(DxDBGridNumberCellsInTwoLocalesTest, CurrencyCellTakesEitherDecimalKey) {
  for (const char* locale : kTwoLocales) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale);
    for (const char16_t* typed : {u"7.25", u"7,25"}) {
      SCOPED_TRACE(StringToUtf8(typed));
      MakeGrid<TdxDBGridCurrencyColumn>(u"AMOUNT");
      auto* editor = EditCell<TdxInplaceCurrencyEdit>(0);
      ASSERT_NE(editor, nullptr);
      TypeOverCell(typed);
      EXPECT_EQ(StringToUtf8(editor->Text()), InLocale("7.25"));
      Press(VK_RETURN);
      EXPECT_DOUBLE_EQ(AmountOf(1), 7.25);
    }
  }
}

TEST_F(DxDBGridNumberCellsInTwoLocalesTest, ClearedCurrencyCellPostsNullOnlyWhenNullable) {
  for (bool nullable : {true, false}) {
    SCOPED_TRACE(nullable ? "nullable" : "not nullable");
    // Restored for each pass, because the nullable pass leaves Null in the record and the second
    // pass needs a real amount to clear.
    Execute("UPDATE KINDS SET AMOUNT = 12.5 WHERE ID = 1");
    MakeGrid<TdxDBGridCurrencyColumn>(u"AMOUNT", [&](TdxDBGridCurrencyColumn* c) {
      c->SetNullable(nullable);
      c->SetNullString(u"нет");
    });
    auto* editor = EditCell<TdxInplaceCurrencyEdit>(0);
    ASSERT_NE(editor, nullptr);
    Press(VK_HOME);
    Press(VK_END, 1);
    Press(VK_DELETE);
    Press(VK_RETURN);
    if (kinds->State() != dsBrowse) kinds->Post();
    TField* amount = FieldOf(u"AMOUNT", 1);
    EXPECT_EQ(amount->IsNull(), nullable);
    // IsNull is what tells the two cases apart; the zero is checked only where a number must have
    // been stored.
    if (!nullable) {
      EXPECT_DOUBLE_EQ(amount->AsFloat(), 0);
    }
  }
}

TEST_F(DxDBGridNumberCellsInTwoLocalesTest, FloatSpinCellStepsWithTheKeysOnItsRow) {
  for (const char* locale : kTwoLocales) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale);
    MakeGrid<TdxDBGridSpinColumn>(u"AMOUNT", [](TdxDBGridSpinColumn* c) { c->SetIncrement(0.5); });
    auto* editor = EditCell<TdxInplaceSpinEdit>(0);
    ASSERT_NE(editor, nullptr);
    // The column sets no value type here, and steps of 0.5 need a float editor.
    ASSERT_EQ(editor->ValueType(), vtFloat);
    TypeOverCell(u"0.25");
    EXPECT_EQ(StringToUtf8(editor->Text()), InLocale("0.25"));
    // Two steps up and one down from 0.25 give 0.75, 1.25 and 0.75 again.
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_DOWN);
    EXPECT_EQ(StringToUtf8(editor->Text()), InLocale("0.75"));
    // Up and Down could also move the grid between rows, so the same row and the very same editor
    // object must still be there after the steps.
    EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(0));
    EXPECT_EQ(grid->InplaceEditor(), editor);
    Press(VK_RETURN);
    EXPECT_DOUBLE_EQ(AmountOf(1), 0.75);
  }
}

}  // namespace

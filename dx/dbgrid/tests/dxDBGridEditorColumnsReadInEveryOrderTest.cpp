// The editor settings of the grid's date, currency and spin columns read from a form file in each
// order its lines can come in: the cell's editor gets every one and acts on them together.
#include <algorithm>
#include <string>
#include <vector>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxSpinEdit.h"

namespace {

using TLines = std::vector<std::string>;

// The form text of a grid over KINDS with an ID column and one column of class Kind holding Lines.
String GridFormText(const std::string& Kind, const TLines& Lines) {
  std::string text =
      "object Form1: TForm\n"
      "  object Grid1: TdxDBGrid\n"
      "    Width = 400\n"
      "    Height = 300\n"
      "    OptionsDB = [edgoCanNavigation, edgoLoadAllRecords, edgoUseBookmarks]\n"
      "    DataSource = PeopleSource\n"
      "    KeyField = 'ID'\n"
      "    object Grid1Id: TdxDBGridColumn\n"
      "      FieldName = 'ID'\n"
      "    end\n"
      "    object Grid1Value: " + Kind + "\n";
  for (const std::string& line : Lines) text += "      " + line + "\n";
  text += "    end\n  end\nend\n";
  return Utf8ToString(text);
}

// Every rotation of the lines, forwards and backwards: each line comes first and last, and after
// and before each of the others.
std::vector<TLines> EveryOrder(const TLines& Lines) {
  std::vector<TLines> orders;
  TLines order = Lines;
  for (size_t i = 0; i < Lines.size(); ++i) {
    orders.push_back(order);
    orders.emplace_back(order.rbegin(), order.rend());
    std::rotate(order.begin(), order.begin() + 1, order.end());
  }
  return orders;
}

std::string Joined(const TLines& Lines) {
  std::string s;
  for (const std::string& line : Lines) s += line + "; ";
  return s;
}

class DxDBGridEditorColumnsReadInEveryOrderTest : public DxDBColumnKindsKeysTest {
 protected:
  // Reads the grid and opens the editor on the first record's value cell.
  template <class TEditor>
  TEditor* ReadAndEdit(const std::string& Kind, const TLines& Lines) {
    kinds = Query("SELECT * FROM KINDS ORDER BY ID");
    kinds->Open();
    grid = ReadGridForm(kinds, GridFormText(Kind, Lines));
    if (!grid) return nullptr;
    Pump();
    return EditCell<TEditor>(0);
  }
  void SelectAllAndType(const char16_t* Text) {
    Press(VK_HOME);
    Press(VK_END, 1);
    SimulateText(Text);
    Pump();
  }
  // Frees the read forms and puts the record's amount back for the next order.
  void FreeForms() {
    if (kinds->State() != dsBrowse) kinds->Cancel();
    for (auto* f : forms_) delete f;
    forms_.clear();
    Pump();
    Execute("UPDATE KINDS SET AMOUNT = 12.5 WHERE ID = 1");
  }
};

TEST_F(DxDBGridEditorColumnsReadInEveryOrderTest, CurrencyColumn) {
  for (const TLines& lines : EveryOrder({"FieldName = 'AMOUNT'", "DecimalPlaces = 3", "DisplayFormat = '0.0##'",
                                          "MaxValue = 20", "MinValue = 10", "Nullable = True",
                                          "NullString = 'нет'"})) {
    SCOPED_TRACE(Joined(lines));
    auto* editor = ReadAndEdit<TdxInplaceCurrencyEdit>("TdxDBGridCurrencyColumn", lines);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->DecimalPlaces, 3u);
    EXPECT_EQ(StringToUtf8(editor->DisplayFormat()), "0.0##");
    EXPECT_EQ(editor->MinValue(), 10);
    EXPECT_EQ(editor->MaxValue(), 20);
    EXPECT_TRUE(editor->Nullable());
    EXPECT_EQ(StringToUtf8(editor->NullString()), "нет");
    SelectAllAndType(u"25");
    Press(VK_RETURN);
    if (kinds->State() != dsBrowse) kinds->Post();
    EXPECT_DOUBLE_EQ(FieldOf(u"AMOUNT", 1)->AsFloat(), 20);
    FreeForms();
  }
}

TEST_F(DxDBGridEditorColumnsReadInEveryOrderTest, DateColumn) {
  for (const TLines& lines : EveryOrder({"FieldName = 'BORN'", "DateButtons = [btnToday]", "DateOnError = deNull",
                                          "DateValidation = True", "SaveTime = False", "UseEditMask = True"})) {
    SCOPED_TRACE(Joined(lines));
    auto* editor = ReadAndEdit<TdxInplaceDateEdit>("TdxDBGridDateColumn", lines);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->DateButtons, TDateButtons{btnToday});
    EXPECT_EQ(editor->DateOnError, deNull);
    EXPECT_TRUE(editor->DateValidation);
    EXPECT_FALSE(editor->SaveTime);
    EXPECT_TRUE(editor->UseEditMask());
    FreeForms();
  }
}

TEST_F(DxDBGridEditorColumnsReadInEveryOrderTest, SpinColumnWithBoundsBelowZero) {
  for (const TLines& lines : EveryOrder({"FieldName = 'AMOUNT'", "MinValue = -20", "MaxValue = -10",
                                          "Increment = 0.5", "EditorEnabled = False", "UseCtrlIncrement = True"})) {
    SCOPED_TRACE(Joined(lines));
    auto* editor = ReadAndEdit<TdxInplaceSpinEdit>("TdxDBGridSpinColumn", lines);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->MinValue(), -20);
    EXPECT_EQ(editor->MaxValue(), -10);
    EXPECT_EQ(editor->Increment, 0.5);
    EXPECT_FALSE(editor->EditorEnabled);
    EXPECT_TRUE(editor->UseCtrlIncrement);
    Press(VK_DOWN, 2);
    Press(VK_RETURN);
    if (kinds->State() != dsBrowse) kinds->Post();
    EXPECT_DOUBLE_EQ(FieldOf(u"AMOUNT", 1)->AsFloat(), -10.5);
    FreeForms();
  }
}

}  // namespace

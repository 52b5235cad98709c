// The keys that end a calculator or a memo pop-up opened from a grid cell belong to the pop-up: Enter
// works the sum out and Esc closes, and the grid neither leaves the cell, moves, cancels nor posts
// the record until the user presses its own keys afterwards.
#include <gtest/gtest.h>

#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxCalculator.h"

namespace dropdown_ending_keys {

constexpr int kRow = 0;  // ID 1: AMOUNT 12.5, NOTE "a long remark"
constexpr UINT kAlt = 4;

class DxDBGridDropDownEndingKeysTest : public DxDBColumnKindsTest {
 protected:
  void OpenWithF2() {
    grid->SetFocusedNode(grid->GetAbsoluteNode(kRow), 1, true);
    grid->SetFocus();
    Pump();
    Press(VK_F2);
    ASSERT_TRUE(StillEditing()) << "F2 opens no editor";
  }
  bool StillEditing() {
    return grid->State() == tsEditing && grid->InplaceEditor() && grid->InplaceEditor()->IsVisible() &&
           grid->GetFocusedAbsoluteIndex() == kRow && grid->GetFocusedColumn() == 1;
  }
  static bool Shown(TWinControl* Popup) {
    return Popup && Popup->HandleAllocated() && IsWindowVisible(Popup->Handle());
  }
  static void Press(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
  static void Type(const char* Text) {
    SimulateText(Utf8ToString(Text));
    Pump();
  }
};

TEST_F(DxDBGridDropDownEndingKeysTest, KeysEndingTheCalculatorStayWithIt) {
  struct TCase {
    const char* name;
    bool quickClose;
    const char* typed;
    UINT key;  // 0: the typed keys end it
    bool workedOut;  // the amount doubled, or only the 2 typed
  } const cases[] = {
      {"enter", false, "*2", VK_RETURN, true},
      {"escape", false, "*2", VK_ESCAPE, false},
      {"quick close", true, "*2=", 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGrid<TdxDBGridCalcColumn>(u"AMOUNT", [&](TdxDBGridCalcColumn* k) { k->SetQuickClose(c.quickClose); });
    OpenWithF2();
    if (HasFatalFailure()) return;
    auto* edit = dynamic_cast<TdxInplaceCalcEdit*>(grid->InplaceEditor());
    ASSERT_NE(edit, nullptr);
    TField* amount = kinds->FieldByName(u"AMOUNT");  // each case posts into the same record
    const double expected = c.workedOut ? amount->AsFloat() * 2 : 2;
    Press(VK_DOWN, kAlt);
    ASSERT_TRUE(Shown(edit->CalculatorPopup()));
    Type(c.typed);
    if (c.key) Press(c.key);
    EXPECT_FALSE(Shown(edit->CalculatorPopup()));
    EXPECT_TRUE(StillEditing());
    EXPECT_DOUBLE_EQ(StrToFloat(edit->Text()), expected);
    EXPECT_EQ(kinds->State(), dsEdit) << "the record is neither cancelled nor posted";
    Press(VK_RETURN);  // the grid's own Enter now leaves the cell with the worked-out value
    EXPECT_FALSE(StillEditing());
    if (kinds->State() != dsBrowse) kinds->Post();
    EXPECT_DOUBLE_EQ(FieldOf(u"AMOUNT", 1)->AsFloat(), expected);
    static_cast<TForm*>(grid->Owner())->Hide();  // the next case shows a grid of its own
  }
}

TEST_F(DxDBGridDropDownEndingKeysTest, EscapeInTheMemoPopupLeavesTheCellEditing) {
  MakeGrid<TdxDBGridBlobColumn>(u"NOTE", [](TdxDBGridBlobColumn* b) { b->SetBlobKind(bkMemo); });
  OpenWithF2();
  if (HasFatalFailure()) return;
  auto* edit = dynamic_cast<TdxInplaceBlobEdit*>(grid->InplaceEditor());
  ASSERT_NE(edit, nullptr);
  Press(VK_DOWN, kAlt);
  ASSERT_TRUE(Shown(edit->Popup()));
  Type("x");
  Press(VK_ESCAPE);
  EXPECT_FALSE(Shown(edit->Popup()));
  EXPECT_TRUE(StillEditing());
  EXPECT_EQ(StringToUtf8(FieldOf(u"NOTE", 1)->AsString()), "a long remark");
  Press(VK_ESCAPE);  // the grid's own Escape now leaves the cell
  EXPECT_FALSE(StillEditing());
  EXPECT_EQ(StringToUtf8(FieldOf(u"NOTE", 1)->AsString()), "a long remark");
}

}  // namespace dropdown_ending_keys

// How a calculator or a memo pop-up opened from a grid cell ends: its keys belong to it (Enter works
// the sum out, Esc closes) and the grid neither leaves the cell, moves, cancels nor posts the record
// until the user presses its own keys afterwards; the size the user gave the memo pop-up stays with
// the column.
#include <gtest/gtest.h>

#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxBlobPopupGestures.h"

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

// The size the user gives the memo pop-up by its grip is kept by the column, even when the pop-up
// is cancelled, and the next cell's pop-up opens at it.
TEST_F(DxDBGridDropDownEndingKeysTest, TheColumnKeepsTheMemoPopupsSizeForTheNextCell) {
  auto* column = MakeGrid<TdxDBGridBlobColumn>(u"NOTE", [](TdxDBGridBlobColumn* b) { b->SetBlobKind(bkMemo); });
  OpenWithF2();
  if (HasFatalFailure()) return;
  auto* edit = dynamic_cast<TdxInplaceBlobEdit*>(grid->InplaceEditor());
  ASSERT_NE(edit, nullptr);
  Press(VK_DOWN, kAlt);
  ASSERT_TRUE(Shown(edit->Popup()));
  RECT before{};
  GetWindowRect(edit->Popup()->Handle(), &before);
  QueueBlobPopupGripDrag(edit->Popup(), 40, 24);
  Pump();
  Press(VK_ESCAPE);
  EXPECT_FALSE(Shown(edit->Popup()));
  EXPECT_EQ(column->PopupWidth(), before.right - before.left + 40);
  EXPECT_EQ(column->PopupHeight(), before.bottom - before.top + 24);
  Press(VK_ESCAPE);
  Press(VK_DOWN);
  Press(VK_F2);
  auto* next = dynamic_cast<TdxInplaceBlobEdit*>(grid->InplaceEditor());
  ASSERT_NE(next, nullptr);
  Press(VK_DOWN, kAlt);
  ASSERT_TRUE(Shown(next->Popup()));
  RECT again{};
  GetWindowRect(next->Popup()->Handle(), &again);
  EXPECT_EQ(again.right - again.left, column->PopupWidth());
  EXPECT_EQ(again.bottom - again.top, column->PopupHeight());
  Press(VK_ESCAPE);
}

}  // namespace dropdown_ending_keys

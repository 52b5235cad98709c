// The calc editor's pad under the mouse: where its keys lie at the starting size, keys clicked
// and a press dragged off its key and back, and the memory keys greyed while the memory is empty.
#include <string>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Fixture whose OpenPad leaves a new editor in edit_ with its pad dropped down; the tests then
// work the pad by mouse and read the outcome from the editor's text.
class DxCalcPadMouseLayout : public DxEditorsTest {
 protected:
  TdxPopupCalculator* OpenPad(const std::function<void(TdxInplaceCalcEdit*)>& SetUp = nullptr) {
    edit_ = ShowOnNewHost<TdxInplaceCalcEdit>(SetUp);
    Key(VK_F4);
    return edit_->CalculatorPopup();
  }
  // Key bounds are in the pad's client coordinates, and At turns their middle into the point the
  // simulated mouse takes. For 7, at {44, 30, 72, 52}, the middle is (58, 41).
  POINT KeyCentre(TdxPopupCalculator* Pad, TdxCalcButtonKind K) {
    const RECT& r = Pad->KeyRecord(K).Bounds;
    return At(Pad, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void ClickKey(TdxPopupCalculator* Pad, TdxCalcButtonKind K) {
    const POINT p = KeyCentre(Pad, K);
    SimulateMouseMove(p);
    Pump();
    SimulateClick(TSimButton::Left, p);
    Pump();
  }
  TdxInplaceCalcEdit* edit_ = nullptr;
  // Being a member, the locale is in force before SetUp runs and lasts until after TearDown.
  LocaleScope locale_{"en-US"};
};

TEST_F(DxCalcPadMouseLayout, TheKeysLieWhereTheDeskCalculatorHasThem) {
  TdxPopupCalculator* pad = OpenPad();
  ASSERT_TRUE(edit_->DropDownShown);
  EXPECT_EQ(pad->ClientWidth(), 204);
  EXPECT_EQ(pad->ClientHeight(), 134);
  struct Row {
    TdxCalcButtonKind key;
    RECT bounds;
  };
  // An ordinary key is 28 by 22 with gaps of 4, so the fifth row starts at 4 + 4 * 26 = 108. A
  // wider gap of 12 parts the memory column, which ends at 32, from the digits, which start at 44.
  // The wide keys of the top row are 48 across.
  const Row rows[] = {
      {cbMC, {4, 30, 32, 52}},       {cbMP, {4, 108, 32, 130}},     {cbNum7, {44, 30, 72, 52}},
      {cbSqrt, {172, 30, 200, 52}},  {cbNum0, {44, 108, 72, 130}},  {cbDecimal, {108, 108, 136, 130}},
      {cbEqual, {172, 108, 200, 130}}, {cbClear, {152, 4, 200, 26}}, {cbCancel, {100, 4, 148, 26}},
      {cbBack, {48, 4, 96, 26}},     {cbRev, {172, 82, 200, 104}},  {cbPercent, {172, 56, 200, 78}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(StringToUtf8(pad->KeyRecord(row.key).Caption));
    const RECT& b = pad->KeyRecord(row.key).Bounds;
    EXPECT_EQ(b.left, row.bounds.left);
    EXPECT_EQ(b.top, row.bounds.top);
    EXPECT_EQ(b.right, row.bounds.right);
    EXPECT_EQ(b.bottom, row.bounds.bottom);
    // One pixel inside the corner must already hit the key, which ties the hit test to the same
    // rectangles.
    EXPECT_EQ(pad->KeyAt(POINT{b.left + 1, b.top + 1}), row.key);
  }
  // This point lies in the 4 pixel margin, before the first key in either direction.
  EXPECT_EQ(pad->KeyAt(POINT{2, 2}), cbNone);
}

TEST_F(DxCalcPadMouseLayout, ClickedKeysCountAndAPressDraggedOffCountsNothing) {
  TdxPopupCalculator* pad = OpenPad();
  for (TdxCalcButtonKind k : {cbNum7, cbAdd, cbNum8, cbEqual}) ClickKey(pad, k);
  EXPECT_EQ(StringToUtf8(edit_->Text()), "15");
  EXPECT_TRUE(edit_->DropDownShown);

  // Pressed on 9, let go on 4: nothing.
  const POINT nine = KeyCentre(pad, cbNum9), four = KeyCentre(pad, cbNum4);
  SimulateMouseMove(nine);
  Pump();
  SimulateMouseDown(TSimButton::Left, nine);
  Pump();
  EXPECT_TRUE(pad->KeyRecord(cbNum9).Pressed);
  SimulateMouseMove(four);
  Pump();
  // The held press belongs to 9: that key comes up when the mouse leaves it, and 4 does not go
  // down in its place.
  EXPECT_FALSE(pad->KeyRecord(cbNum9).Pressed);
  EXPECT_FALSE(pad->KeyRecord(cbNum4).Pressed);
  SimulateMouseUp(TSimButton::Left, four);
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "15");

  // Dragged off and back: it counts.
  SimulateMouseMove(nine);
  Pump();
  SimulateMouseDown(TSimButton::Left, nine);
  Pump();
  SimulateMouseMove(four);
  Pump();
  SimulateMouseMove(nine);
  Pump();
  SimulateMouseUp(TSimButton::Left, nine);
  Pump();
  // The sum before was finished with "=", so the digit starts a new entry: 9, not 159.
  EXPECT_EQ(StringToUtf8(edit_->Text()), "9");
  EXPECT_TRUE(edit_->DropDownShown);
}

TEST_F(DxCalcPadMouseLayout, TheMemoryKeysAreGreyedWhileTheMemoryIsEmpty) {
  TdxPopupCalculator* pad = OpenPad();
  EXPECT_TRUE(pad->KeyRecord(cbMC).Greyed);
  EXPECT_TRUE(pad->KeyRecord(cbMR).Greyed);
  EXPECT_FALSE(pad->KeyRecord(cbMS).Greyed);
  Type("5");
  ClickKey(pad, cbMS);
  EXPECT_FALSE(pad->KeyRecord(cbMC).Greyed);
  EXPECT_FALSE(pad->KeyRecord(cbMR).Greyed);
  Key('C');  // clear keeps the memory
  EXPECT_FALSE(pad->KeyRecord(cbMR).Greyed);
  // The display has just been cleared, so the 5 that comes back can only be the stored one.
  ClickKey(pad, cbMR);
  EXPECT_EQ(StringToUtf8(edit_->Text()), "5");
  ClickKey(pad, cbMC);
  EXPECT_TRUE(pad->KeyRecord(cbMC).Greyed);
  EXPECT_TRUE(pad->KeyRecord(cbMR).Greyed);
  // A greyed key held is not drawn pressed.
  const POINT mr = KeyCentre(pad, cbMR);
  SimulateMouseMove(mr);
  Pump();
  SimulateMouseDown(TSimButton::Left, mr);
  Pump();
  EXPECT_FALSE(pad->KeyRecord(cbMR).Pressed);
  SimulateMouseUp(TSimButton::Left, mr);
  Pump();
}

}  // namespace

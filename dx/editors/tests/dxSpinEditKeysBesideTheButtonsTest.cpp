// The spin editor's keys beside its buttons: a spin-only editor refuses every way of changing its
// text but spinning, Up and Down without Ctrl go to the host when Ctrl is asked for, and a key spin
// while the mouse holds a button ends the held press.
#include <functional>

#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/win/Input.h"

namespace {

class DxSpinEditKeysBesideTheButtonsTest : public DxEditorsTest {
 protected:
  TdxInplaceSpinEdit* MakeEditor() {
    auto* edit = ShowOnNewHost<TdxInplaceSpinEdit>();
    edit->SetMinMax(-100, 100);
    edit->SetValue(5);
    edit->SetModified(false);
    return edit;
  }
  static std::string TextOf(TdxInplaceSpinEdit* Edit) { return StringToUtf8(Edit->Text()); }
  static POINT SpinButton(TdxInplaceSpinEdit* Edit, bool Up) {
    RECT w;
    GetWindowRect(Edit->Handle(), &w);
    const int middle = (w.top + w.bottom) / 2;
    return POINT{w.right - 6, Up ? middle - 3 : middle + 3};
  }
};

TEST_F(DxSpinEditKeysBesideTheButtonsTest, ASpinOnlyEditorChangesByNothingButSpinning) {
  auto* edit = MakeEditor();
  edit->EditorEnabled = false;
  Clipboard()->SetAsText(u"42");
  struct Way {
    const char* name;
    UINT key, modifiers;  // a key, or 0 for the message
    UINT message;
  } ways[] = {
      {"Ctrl+V", 'V', 2, 0},        {"Shift+Insert", VK_INSERT, 1, 0}, {"Ctrl+X", 'X', 2, 0},
      {"Shift+Delete", VK_DELETE, 1, 0}, {"Delete", VK_DELETE, 0, 0},   {"Backspace", VK_BACK, 0, 0},
      {"a digit", '7', 0, 0},       {"paste command", 0, 0, WM_PASTE}, {"cut command", 0, 0, WM_CUT},
      {"clear command", 0, 0, WM_CLEAR},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    edit->SelectAll();
    if (w.key)
      Key(w.key, w.modifiers);
    else
      SendMessage(edit->Handle(), w.message, 0, 0);
    Pump();
    EXPECT_EQ(TextOf(edit), "5");
    EXPECT_FALSE(edit->GetModified());
  }
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "42") << "nothing was cut";
  Key(VK_UP);
  EXPECT_EQ(TextOf(edit), "6") << "spinning still works";
  EXPECT_TRUE(edit->GetModified());
}

TEST_F(DxSpinEditKeysBesideTheButtonsTest, WithCtrlAskedForPlainUpAndDownGoToTheHost) {
  auto* edit = MakeEditor();
  edit->UseCtrlIncrement = true;
  Key(VK_UP);
  Key(VK_DOWN);
  EXPECT_EQ(TextOf(edit), "5");
  const auto& reported = shownHost_->KeysHandedOver;
  EXPECT_NE(std::find(reported.begin(), reported.end(), VK_UP), reported.end());
  EXPECT_NE(std::find(reported.begin(), reported.end(), VK_DOWN), reported.end());
  Key(VK_DOWN, 2);
  EXPECT_EQ(TextOf(edit), "4");
}

// The down button held with the mouse, then Up pressed: one step up, the capture released, and
// neither the repeat timer nor the later release steps again.
TEST_F(DxSpinEditKeysBesideTheButtonsTest, AKeySpinEndsTheHeldMousePress) {
  auto* edit = MakeEditor();
  const POINT down = SpinButton(edit, false);
  SimulateMouseMove(down);
  SimulateMouseDown(TSimButton::Left, down);
  Pump();
  ASSERT_EQ(TextOf(edit), "4");
  Key(VK_UP);
  EXPECT_EQ(TextOf(edit), "5");
  EXPECT_NE(GetCapture(), edit->Handle());
  clock_->Advance(1000);
  Pump();
  EXPECT_EQ(TextOf(edit), "5") << "the held press no longer repeats";
  SimulateMouseUp(TSimButton::Left, down);
  Pump();
  EXPECT_EQ(TextOf(edit), "5");
  EXPECT_EQ(edit->PressedButton(), dxSpinNone);
}

}  // namespace

namespace {

// Each button setting changed on a shown editor changes the buttons the screen shows; buttons that
// hide while inactive go when the focus leaves.
TEST_F(DxSpinEditKeysBesideTheButtonsTest, ButtonSettingsChangedOnAShownEditorRedrawTheButtons) {
  auto windowPixels = [](TWinControl* C) {
    Pump();
    RECT w;
    GetWindowRect(C->Handle(), &w);
    return ReadScreenPixels(w);
  };
  struct Case {
    const char* name;
    std::function<void(TdxInplaceSpinEdit*)> change;
  } cases[] = {
      {"flat buttons", [](TdxInplaceSpinEdit* e) { e->Style()->SetButtonStyle(btsFlat); }},
      {"simple buttons", [](TdxInplaceSpinEdit* e) { e->Style()->SetButtonStyle(btsSimple); }},
      {"hot flat buttons", [](TdxInplaceSpinEdit* e) { e->Style()->SetButtonStyle(btsHotFlat); }},
      {"transparent buttons", [](TdxInplaceSpinEdit* e) { e->Style()->SetButtonTransparence(ebtAlways); }},
      {"disabled", [](TdxInplaceSpinEdit* e) { e->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = MakeEditor();
    const auto before = windowPixels(edit);
    c.change(edit);
    EXPECT_NE(windowPixels(edit), before);
    FreeForm(GetParentForm(edit));
  }

  auto* edit = MakeEditor();
  edit->Style()->SetButtonTransparence(ebtHideInactive);
  const auto focused = windowPixels(edit);
  shownHost_->SetFocus();
  const auto unfocused = windowPixels(edit);
  EXPECT_NE(unfocused, focused) << "the buttons hide";
  edit->SetFocus();
  EXPECT_EQ(windowPixels(edit), focused) << "and come back";
}

}  // namespace

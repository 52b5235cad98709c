// A button held down with the mouse in a button editor, on the calculator's pad or in a BLOB memo
// pop-up's bar, the gesture cut short by Esc (which closes a pop-up), a lost capture, the editor
// hidden or freed: the release that follows clicks nothing, no button stays drawn pressed and the
// capture is not left behind.
#include <gtest/gtest.h>

#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxBlobPopup.h"
#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"

namespace {

enum class Cut { Esc, LostCapture, Hide, Free };

struct CutCase {
  const char* what;
  Cut cut;
};
constexpr CutCase kCuts[] = {
    {"Esc", Cut::Esc}, {"lost capture", Cut::LostCapture}, {"hidden", Cut::Hide}, {"freed", Cut::Free}};

class DxPressedButtonsCutShortTest : public DxEditorsTest {
 protected:
  // Ends the held gesture as the case says; false when the editor is gone.
  bool CutShort(Cut How, TdxInplaceEdit* Edit) {
    switch (How) {
      case Cut::Esc:
        Key(VK_ESCAPE);
        return true;
      case Cut::LostCapture:
        ReleaseCapture();
        Pump();
        return true;
      case Cut::Hide:
        Edit->HideEdit();
        Pump();
        return true;
      case Cut::Free:
        delete Edit;
        Pump();
        return false;
    }
    return true;
  }
  // As the host shows its editor over the cell again.
  void ShowAgain(TdxInplaceEdit* Edit) {
    Edit->ShowAt(kCell);
    Edit->SetFocus();
    Pump();
  }
  // The right end of the editor's window, where its button lies outside the client area (and
  // away from the caret, whose blink the clock moves on).
  static std::vector<COLORREF> ButtonPixels(TWinControl* Edit) {
    Pump();
    RECT r{};
    GetWindowRect(Edit->Handle(), &r);
    r.left = r.right - 20;
    return ReadScreenPixels(r);
  }
  static constexpr RECT kCell{10, 10, 160, 30};
};

TEST_F(DxPressedButtonsCutShortTest, AnEditButtonHeldWhenTheGestureIsCutIsNeitherClickedNorLeftPressed) {
  for (const CutCase& c : kCuts) {
    // Esc in a cell is the host's: it ends the edit, which hides the editor.
    if (c.cut == Cut::Esc) continue;
    SCOPED_TRACE(c.what);
    int clicks = 0;
    auto* edit = ShowOnNewHost<TdxInplaceButtonEdit>(
        [&](TdxInplaceButtonEdit* e) { e->OnButtonClick = [&](TObject*, int) { ++clicks; }; });
    RECT window{};
    GetWindowRect(edit->Handle(), &window);
    const POINT onButton{window.right - 5, (window.top + window.bottom) / 2};
    SimulateMouseMove(onButton);
    const std::vector<COLORREF> up = ButtonPixels(edit);
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, onButton);
    Pump();
    ASSERT_EQ(edit->PushedButton(), 0);
    ASSERT_FALSE(ButtonPixels(edit) == up);  // drawn pressed
    const bool alive = CutShort(c.cut, edit);
    SimulateMouseUp(TSimButton::Left, onButton);
    Pump();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    if (alive) {
      EXPECT_EQ(edit->PushedButton(), -1);
      if (c.cut != Cut::Hide) {
        EXPECT_TRUE(ButtonPixels(edit) == up);
      }
      // The next whole click works as ever.
      if (c.cut == Cut::Hide) ShowAgain(edit);
      clock_->Advance(1000);
      SimulateClick(TSimButton::Left, onButton);
      Pump();
      EXPECT_EQ(clicks, 1);
    }
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxPressedButtonsCutShortTest, APadKeyHeldWhenTheGestureIsCutIsNeitherProcessedNorLeftPressed) {
  for (const CutCase& c : kCuts) {
    SCOPED_TRACE(c.what);
    auto* edit =
        ShowOnNewHost<TdxInplaceCalcEdit>([](TdxInplaceCalcEdit* e) { e->SetEditValue(Variant(12)); });
    Key(VK_F4);
    TdxPopupCalculator* pad = edit->CalculatorPopup();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(edit->IsDroppedDown());
    const RECT seven = pad->KeyRecord(cbNum7).Bounds;
    const POINT onSeven =
        pad->ClientToScreen(POINT{(seven.left + seven.right) / 2, (seven.top + seven.bottom) / 2});
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, onSeven);
    Pump();
    ASSERT_TRUE(pad->KeyRecord(cbNum7).Pressed);
    const bool alive = CutShort(c.cut, edit);
    SimulateMouseUp(TSimButton::Left, onSeven);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    if (alive) {
      EXPECT_EQ(StringToUtf8(edit->Text()), "12");
      EXPECT_FALSE(pad->KeyRecord(cbNum7).Pressed);
      // Opened again, the pad takes a whole click on the same key.
      if (!edit->IsDroppedDown()) {
        if (c.cut == Cut::Hide) ShowAgain(edit);
        Key(VK_F4);
      }
      ASSERT_TRUE(edit->IsDroppedDown());
      EXPECT_FALSE(pad->KeyRecord(cbNum7).Pressed);
      clock_->Advance(1000);
      SimulateClick(TSimButton::Left, onSeven);
      Pump();
      EXPECT_EQ(StringToUtf8(edit->Text()), "7");
      Key(VK_ESCAPE);
    }
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxPressedButtonsCutShortTest, AMemoPopupsOkButtonHeldWhenTheGestureIsCutStoresNothing) {
  for (const CutCase& c : kCuts) {
    SCOPED_TRACE(c.what);
    auto* edit = ShowOnNewHost<TdxInplaceBlobEdit>([](TdxInplaceBlobEdit* e) {
      e->SetBlobKind(bekMemo);
      e->AlwaysSaveText = false;  // only OK stores the text
      e->SetEditValue(Variant(String(u"note")));
    });
    Key(VK_F4);
    TCustomdxBlobPopup* popup = edit->Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(edit->IsDroppedDown());
    Key(VK_END, 2);
    Type("x");  // the OK button is enabled by a change
    const RECT ok = popup->ButtonRect(0);
    RECT window{};
    GetWindowRect(popup->Handle(), &window);
    const POINT onOk{window.left + (ok.left + ok.right) / 2, window.top + (ok.top + ok.bottom) / 2};
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, onOk);
    Pump();
    ASSERT_EQ(popup->PressedButton(), 0);
    const bool alive = CutShort(c.cut, edit);
    SimulateMouseUp(TSimButton::Left, onOk);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    if (alive) {
      EXPECT_EQ(popup->PressedButton(), -1);
      if (c.cut == Cut::LostCapture) {
        // The pop-up stays open with the text typed; its own keys still end it.
        ASSERT_TRUE(edit->IsDroppedDown());
        Key(VK_ESCAPE);
      }
      EXPECT_FALSE(edit->IsDroppedDown());
      Variant value;
      edit->GetEditingValue(value);
      EXPECT_EQ(StringToUtf8(VarToStr(value)), "note");
    }
    FreeForm(GetParentForm(shownHost_));
  }
}

}  // namespace

// The spin editor on a host: a held button whose gesture is cut short, and typed characters a
// number cannot hold.
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxSpinEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceSpinEdit* MakeShownSpin() {
    return ShowOnNewHost<TdxInplaceSpinEdit>();
  }
  // The middle of the up button, in screen coordinates.
  static POINT UpButton(TdxInplaceSpinEdit* Edit) {
    RECT r;
    GetWindowRect(Edit->Handle(), &r);
    return POINT{r.right - 6, r.top + 5};
  }
};

// Holding the up button steps at once and repeats; Escape, a lost capture, hiding the editor or
// freeing the form ends the stepping for good.
TEST_F(DxSpinEditUserInputTest, HeldButtonStopsWhenItsGestureIsCut) {
  enum Cut { Escape, CaptureLost, Hidden, FormFreed };
  for (Cut cut : {Escape, CaptureLost, Hidden, FormFreed}) {
    SCOPED_TRACE(int(cut));
    auto* edit = MakeShownSpin();
    edit->SetMinMaxValues(0, 1000);
    edit->SetEditValue(Variant(Utf8ToString("0")));
    clock_->Advance(1000);
    SimulateMouseMove(UpButton(edit));
    Pump();
    SimulateMouseDown(TSimButton::Left, UpButton(edit));
    Pump();
    EXPECT_EQ(edit->Text(), u"1");
    clock_->Advance(400);
    Pump();
    EXPECT_EQ(edit->Text(), u"2");
    String shown = edit->Text();
    if (cut == FormFreed) {
      FreeForm(GetParentForm(shownHost_));
    } else if (cut == Escape) {
      Key(VK_ESCAPE);
      shown = edit->Text();
    } else if (cut == CaptureLost) {
      ReleaseCapture();
    } else {
      edit->HideEdit();
    }
    Pump();
    clock_->Advance(1000);
    Pump();
    SimulateMouseUp(TSimButton::Left, POINT{600, 600});
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    if (cut == FormFreed) continue;
    EXPECT_EQ(edit->Text(), shown);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxSpinEditUserInputTest, CharactersANumberCannotHoldBeepOnce) {
  auto* edit = MakeShownSpin();
  Key(VK_END);
  Type("4");
  const int beeps = Beeps();
  Type(kUserEmoji);
  EXPECT_EQ(Beeps(), beeps + 1);
  Type(kUserCombined);
  EXPECT_EQ(Beeps(), beeps + 3);  // a letter and its mark: two characters refused
  EXPECT_EQ(edit->Text(), u"04");
  EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
}

}  // namespace

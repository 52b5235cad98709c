// The button editor on a host: a press on a button moved off and back, and the text mode changed
// while the editor is shown.
#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxButtonEditUserInputTest : public DxEditorsTest {
 protected:
  // Three buttons, the middle one hidden and the last one the default.
  TdxInplaceButtonEdit* MakeShownButtons() {
    return ShowOnNewHost<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* edit) {
      edit->Buttons()->Add();
      edit->Buttons()->Add()->SetDefault(true);
      edit->Buttons()->GetItem(1)->SetVisible(false);
      edit->OnButtonClick = [this](TObject*, int Index) { clicked_.push_back(Index); };
    });
  }
  // The right-most button: the last visible one.
  static POINT LastButton(TdxInplaceButtonEdit* Edit) {
    RECT r;
    GetWindowRect(Edit->Handle(), &r);
    return POINT{r.right - 6, (r.top + r.bottom) / 2};
  }
  std::vector<int> clicked_;
};

TEST_F(DxButtonEditUserInputTest, PressMovedOffClicksNothingAndBackClicks) {
  auto* edit = MakeShownButtons();
  const POINT button = LastButton(edit);
  const POINT away{button.x, button.y + 80};
  for (bool comesBack : {false, true}) {
    SCOPED_TRACE(comesBack);
    clock_->Advance(1000);
    SimulateMouseMove(button);
    Pump();
    SimulateMouseDown(TSimButton::Left, button);
    Pump();
    SimulateMouseMove(away);
    Pump();
    if (comesBack) {
      SimulateMouseMove(button);
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, comesBack ? button : away);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
  }
  EXPECT_EQ(clicked_, std::vector<int>{2});
}

TEST_F(DxButtonEditUserInputTest, ButtonsOnlySetWhileShownStaysShownWithItsText) {
  auto* edit = MakeShownButtons();
  Type("abc");
  edit->SetTextMode(2);
  Pump();
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
  EXPECT_EQ(edit->Text(), u"abc");
  edit->SetTextMode(0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
  EXPECT_EQ(edit->Text(), u"abc");
}

}  // namespace

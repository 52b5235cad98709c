// A shown edit whose style follows a controller that itself follows another: a change made on the
// far controller after Show reaches the edit's pixels and font, and freeing either controller
// leaves the edit drawn by what remains of the chain.
#include <gtest/gtest.h>

#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class EditStyleControllerChainShown : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm();
    root_ = new TcxEditStyleController(form_);
    middle_ = new TcxEditStyleController(form_);
    middle_->Style()->SetStyleController(root_);
    edit_ = Add<TcxTextEdit>(form_, 10, 10, 160, 21);
    edit_->Style()->SetStyleController(middle_);
    form_->Show();
    Pump();
  }
  // A pixel inside the edit's client area, right of any text.
  TColor Background() { return ScreenPixel(edit_, edit_->Width() - 8, edit_->Height() / 2); }

  TForm* form_ = nullptr;
  TcxEditStyleController* root_ = nullptr;
  TcxEditStyleController* middle_ = nullptr;
  TcxTextEdit* edit_ = nullptr;
};

TEST_F(EditStyleControllerChainShown, AColourOfTheFarControllerRepaintsTheEdit) {
  root_->Style()->SetColor(clYellow);
  Pump();
  EXPECT_EQ(edit_->Style()->Color(), clYellow);
  EXPECT_EQ(Background(), ColorToRGB(clYellow));
  middle_->Style()->SetColor(clAqua);
  Pump();
  EXPECT_EQ(Background(), ColorToRGB(clAqua)) << "the nearer controller's own value wins";
  middle_->Style()->SetAssignedValues(middle_->Style()->AssignedValues().Exclude(svColor));
  Pump();
  EXPECT_EQ(Background(), ColorToRGB(clYellow));
}

TEST_F(EditStyleControllerChainShown, AFontOfTheFarControllerReachesTheEditUnassigned) {
  root_->Style()->Font()->SetHeight(-20);
  Pump();
  EXPECT_EQ(edit_->Style()->Font()->Height(), -20);
  EXPECT_FALSE(edit_->Style()->AssignedValues().Contains(svFont));
  EXPECT_FALSE(middle_->Style()->AssignedValues().Contains(svFont));
  EXPECT_GT(edit_->Height(), 21) << "an auto-sized edit grows with the larger font";
}

// What the edit draws right after a free is its own colour, which it took from the chain; what is
// checked is which controllers it still follows.
TEST_F(EditStyleControllerChainShown, FreeingEitherControllerLeavesTheRestOfTheChain) {
  for (bool farFirst : {true, false}) {
    SCOPED_TRACE(farFirst ? "far controller freed" : "near controller freed");
    TearDown();
    SetUp();
    root_->Style()->SetColor(clYellow);
    Pump();
    if (farFirst) {
      delete root_;
      Pump();
      EXPECT_EQ(middle_->Style()->StyleController(), nullptr);
      middle_->Style()->SetColor(clAqua);
      Pump();
      EXPECT_EQ(Background(), ColorToRGB(clAqua)) << "the near controller still leads the edit";
    } else {
      delete middle_;
      Pump();
      EXPECT_EQ(edit_->Style()->StyleController(), nullptr);
      const TColor drawn = Background();
      root_->Style()->SetColor(clRed);
      Pump();
      EXPECT_EQ(Background(), drawn) << "the edit no longer follows the far controller";
      EXPECT_NE(Background(), ColorToRGB(clRed));
    }
  }
}

}  // namespace

// A check box under the user's mouse: a press released over it toggles it and is one click (OnClick
// once), a press released away from it is nothing.
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/tests/cxEditTestUtil.h"

namespace {

class CxCheckBoxPressTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 300, 200);
    box = Add<TcxCheckBox>(form, 20, 20, 150, 21);
    box->ActiveProperties()->SetCaption(u"Option");
    form->Show();
    Pump();
  }
  // A point on the check itself (left-aligned: at the left edge, centred vertically).
  POINT CheckPoint() {
    const RECT r = static_cast<TcxCustomCheckBoxViewInfo*>(box->EditViewInfo())->CheckRect;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  TForm* form = nullptr;
  TcxCheckBox* box = nullptr;
};

TEST_F(CxCheckBoxPressTest, AToggleByTheMouseIsOneClickAndAPressReleasedAwayIsNone) {
  const POINT check = CheckPoint();
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };

  MoveTo(box, check.x, check.y);
  Down(box, check.x, check.y);
  EXPECT_FALSE(box->Checked()) << "a press alone changes nothing";
  MoveTo(form, 250, 150);
  Up(form, 250, 150);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 0);

  Click(box, check.x, check.y);
  EXPECT_TRUE(box->Checked()) << "a press released over the check toggles";
  EXPECT_EQ(clicks, 1) << "the toggle is the click; the release adds no second one";
}

}  // namespace

// A button edit's buttons as the user meets them: a press cut short, buttons hidden while the edit
// is inactive (set on the shown edit), and the click key going to whichever button is the default.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors/cxEditViewInfo.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace button_edit_cut_short_test {

class ButtonEditCutShortTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 400, 200);
    edit = Add<TcxButtonEdit>(form, 10, 10, 180, 24);
    other = Add<TEdit>(form, 10, 100, 150, 21);
    edit->ActiveProperties()->OnButtonClick = [this](TObject*, int AIndex) { clicks.push_back(AIndex); };
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
  }

 public:
  RECT ButtonBounds(int AVisibleIndex) { return edit->EditViewInfo()->Button(AVisibleIndex)->Bounds; }
  POINT Middle(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  // How many pixels of the rectangle show the button face.
  int FacePixels(const RECT& R) {
    int n = 0;
    for (TColor c : ScreenPixels(edit, R))
      if (c == ColorToRGB(clBtnFace)) ++n;
    return n;
  }

  TForm* form = nullptr;
  TcxButtonEdit* edit = nullptr;
  TEdit* other = nullptr;
  std::vector<int> clicks;
};

// The press is cut short while the button is held (another window takes the mouse, or the system
// cancels the mode, as a dialog popping up does): the button no longer looks pressed and the
// release that follows clicks nothing.
TEST_F(ButtonEditCutShortTest, APressCutShortClicksNothingOnRelease) {
  struct Case {
    const char* name;
    std::function<void(ButtonEditCutShortTest&)> cut;
  };
  const Case cases[] = {
      {"another window takes the mouse", [](ButtonEditCutShortTest& t) { SetCapture(t.other->Handle()); }},
      {"cancel mode", [](ButtonEditCutShortTest& t) { SendMessage(t.edit->Handle(), WM_CANCELMODE, 0, 0); }},
  };
  const POINT p = Middle(ButtonBounds(0));
  for (const Case& c : cases) {
    clicks.clear();
    MoveTo(edit, p.x, p.y);
    Down(edit, p.x, p.y);
    ASSERT_EQ(edit->EditViewInfo()->PressedButton, 0) << c.name;

    c.cut(*this);
    Pump();
    EXPECT_EQ(edit->EditViewInfo()->PressedButton, -1) << c.name;
    EXPECT_NE(edit->EditViewInfo()->Button(0)->State, ebsPressed) << c.name;
    // The mouse moved on the button with the left button still down shows no press either.
    MoveTo(edit, p.x + 1, p.y);
    EXPECT_NE(edit->EditViewInfo()->Button(0)->State, ebsPressed) << c.name;

    if (GetCapture() == other->Handle()) ReleaseCapture();
    Up(edit, p.x + 1, p.y);
    EXPECT_TRUE(clicks.empty()) << c.name;
    // The next whole click still works.
    Click(edit, p.x, p.y);
    EXPECT_EQ(clicks, std::vector<int>{0}) << c.name;
  }
}

// Hiding the buttons of an inactive edit, set while the edit is shown and unfocused, takes them off
// the screen at once; focusing the edit brings them back.
TEST_F(ButtonEditCutShortTest, HideInactiveSetOnTheShownEditTakesTheButtonsOffTheScreen) {
  const RECT b = ButtonBounds(0);
  other->SetFocus();
  Pump();
  ASSERT_GT(FacePixels(b), (b.right - b.left) * (b.bottom - b.top) / 3);

  edit->Style()->SetButtonTransparency(ebtHideInactive);
  Pump();
  EXPECT_EQ(edit->EditViewInfo()->ButtonCount(), 0);
  EXPECT_EQ(FacePixels(b), 0);

  Click(edit, 20, 12);
  ASSERT_TRUE(edit->Focused());
  EXPECT_GT(FacePixels(b), (b.right - b.left) * (b.bottom - b.top) / 3);
}

// Ctrl+Enter clicks the default button only: none by default at run time, then the one made default
// after the edit was shown, with its own index.
TEST_F(ButtonEditCutShortTest, TheClickKeyClicksTheDefaultButtonMadeWhileShown) {
  Key(VK_RETURN, 2);
  EXPECT_TRUE(clicks.empty());

  TcxEditButton* second = edit->ActiveProperties()->Buttons()->Add();
  second->SetKind(bkEllipsis);
  second->SetDefault(true);
  Pump();
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, std::vector<int>{1});

  // The later button sits outermost on the right, and the mouse finds it there.
  ASSERT_EQ(edit->EditViewInfo()->ButtonCount(), 2);
  EXPECT_GT(ButtonBounds(1).left, ButtonBounds(0).left);
  const POINT p = Middle(ButtonBounds(1));
  Click(edit, p.x, p.y);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
}

}  // namespace button_edit_cut_short_test

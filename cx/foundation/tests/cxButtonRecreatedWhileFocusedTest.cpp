// A button whose window is made anew while it is shown (its look given by a master or the
// application's controller, its kind changed) draws as one given that look before, keeps the focus
// the user gave it, and a colour given while it is hot shows at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace cx_button_recreated_focused {

class CxButtonRecreatedWhileFocused : public CxShownFormTest {
 protected:
  // The root look is shared beyond this form, so it is reset after each test, before the base
  // fixture's own teardown; otherwise a look left there by a failed run would colour the next
  // test's buttons.
  void TearDown() override {
    RootLookAndFeel()->Reset();
    CxShownFormTest::TearDown();
  }
  // Buttons made here differ only in their top, and the font is fixed, so the pixels of one can be
  // compared whole with those of another.
  TcxButton* Button(int ATop) {
    auto* b = Add<TcxButton>(form_, 10, ATop, 120, 40);
    b->SetCaption(u"Go");
    b->Font()->SetName(kFixedTestFontName);
    b->Font()->SetHeight(-16);
    Pump();
    return b;
  }
  static std::vector<COLORREF> Shown(TControl* c) { return setting_after_show::ShownPixels(c); }
};

TEST_F(CxButtonRecreatedWhileFocused, LookFromAMasterOrControllerKeepsFocusAndDraws) {
  struct Route {
    const char* name;
    std::function<void()> give, takeBack;
  };
  // Both sources live outside the loop because one lambda creates them and another destroys them;
  // the lambdas hold b by reference and act on the button of the current pass.
  std::unique_ptr<TcxLookAndFeel> master;
  std::unique_ptr<TcxLookAndFeelController> controller;
  TcxButton* b = nullptr;
  const Route routes[] = {
      {"master",
       [&] {
         // The master is attached first and given its kind afterwards, so the change has to travel
         // from the master to a button already on screen.
         master = std::make_unique<TcxLookAndFeel>(nullptr);
         b->LookAndFeel()->SetMasterLookAndFeel(master.get());
         master->SetKind(lfStandard);
       },
       [&] { master.reset(); }},
      {"controller",
       [&] {
         controller = std::make_unique<TcxLookAndFeelController>(nullptr);
         controller->SetKind(lfStandard);
       },
       [&] { controller.reset(); }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    // Two models for b: one given the standard look directly, one left with the default look. Each
    // is captured while it has the focus, since b is compared focused.
    TcxButton* standard = Button(60);
    standard->LookAndFeel()->SetKind(lfStandard);
    TcxButton* plain = Button(110);
    b = Button(10);
    b->SetFocus();
    Pump();
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    standard->SetFocus();
    Pump();
    const auto standardFocused = Shown(standard);
    plain->SetFocus();
    Pump();
    const auto plainFocused = Shown(plain);
    b->SetFocus();
    Pump();
    EXPECT_EQ(Shown(b), plainFocused);

    route.give();
    Pump();
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(Shown(b), standardFocused);
    // Space must still click, which shows that the button really takes keyboard input and does not
    // merely report the focus.
    Key(VK_SPACE);
    EXPECT_EQ(clicks, 1);

    // Destroying the source is what takes the look back: b must return to the default look without
    // being told.
    route.takeBack();
    Pump();
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(Shown(b), plainFocused);
    Key(VK_SPACE);
    EXPECT_EQ(clicks, 2);
    delete b;
    delete standard;
    delete plain;
    Pump();
  }
}

TEST_F(CxButtonRecreatedWhileFocused, KindChangedWhileFocusedKeepsTheFocus) {
  TcxButton* b = Button(10);
  b->SetFocus();
  Pump();
  b->SetKind(cxbkDropDownButton);
  Pump();
  EXPECT_TRUE(b->Focused());
  b->SetUseSystemPaint(false);
  Pump();
  EXPECT_TRUE(b->Focused());
}

TEST_F(CxButtonRecreatedWhileFocused, ColourGivenWhileHotShowsAtOnce) {
  TcxButton* b = Button(10);
  MoveTo(b, 60, 20);
  ASSERT_TRUE(b->Hot());
  b->Colors()->SetHot(clAqua);
  Pump();
  // No mouse move comes between the new colour and the count, so the repaint must come from the
  // colour itself. More than 2400 of the 4800 pixels must be aqua, which leaves room for frame and
  // caption.
  int aqua = 0;
  for (COLORREF c : Shown(b)) aqua += c == static_cast<COLORREF>(ColorToRGB(clAqua));
  EXPECT_GT(aqua, 120 * 40 / 2);
  b->Colors()->SetHot(clNone);
  Pump();
  aqua = 0;
  for (COLORREF c : Shown(b)) aqua += c == static_cast<COLORREF>(ColorToRGB(clAqua));
  EXPECT_EQ(aqua, 0);
}

}  // namespace cx_button_recreated_focused

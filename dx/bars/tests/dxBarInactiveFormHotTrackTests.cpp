// The mouse passing over a docked toolbar of a form that is not active (nor owns the active window)
// lights nothing up; once the form is active again it does.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/tests/ShownToolbarFixture.h"

namespace {

class InactiveFormHotTrackTest : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    for (const char16_t* caption : {u"One", u"Two"}) AddItem<TdxBarButton>(caption);
    other.reset(OtherForm());
    other->Show();
    SetForegroundWindow(other->Handle());
    Pump();
    ASSERT_FALSE(form->Active());
  }
  void TearDown() override {
    other.reset();
    ShownToolbarTest::TearDown();
  }
  // Moves the mouse away, then over the link; whether its control lights up.
  bool LightsUp(TdxBarItemLink* Link) {
    MoveTo(POINT{1010, 750});
    MoveTo(Centre(Link));
    MoveTo(POINT{Centre(Link).x + 1, Centre(Link).y});
    return Link->Control() && Link->Control()->HotSelected();
  }

  std::unique_ptr<TForm> other;
};

TEST_F(InactiveFormHotTrackTest, OnlyADockedBarOfTheActiveFormLightsUp) {
  EXPECT_FALSE(LightsUp(bar->ItemLinks()->Items(0))) << "a docked bar of an inactive form";
  EXPECT_EQ(Toolbar()->SelectedControl(), nullptr);
  SetForegroundWindow(form->Handle());
  Pump();
  ASSERT_TRUE(form->Active());
  EXPECT_TRUE(LightsUp(bar->ItemLinks()->Items(1))) << "a docked bar of the active form";
}

}  // namespace

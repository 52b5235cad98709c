// In customizing mode a command dropped in the empty room at the end of a toolbar's line: it goes
// in after that line's last link (or before a right-aligned last link when dropped in front of it).
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DropAtLineEndTest : public DxBarUiTest {
 protected:
  void TearDown() override {
    if (manager->IsCustomizing()) manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
  static std::vector<String> Captions(TdxBar* Bar) {
    std::vector<String> captions;
    for (TdxBarItemLink* link : Bar->ItemLinks()->CanVisibleItems())
      captions.push_back(link->Item()->Caption());
    return captions;
  }
  void StartCustomizing() {
    manager->SetCustomizing(true);
    Pump();
    if (TdxBarCustomizingForm* custom = GetCustomizingForm()) custom->SetBounds(620, 420, 380, 300);
    Pump();
  }
  // Drags the link from its bar to Target (screen) and releases it there.
  void DragTo(TdxBarItemLink* Link, POINT Target) {
    const POINT press = CentreOf(ScreenRectOf(Link));
    OnIdleSteps({[Target] { SimulateMouseMove(Target); }, [] {},
                 [Target] { SimulateMouseUp(TSimButton::Left, Target); }});
    clock->Advance(1000);
    SimulateMouseMove(press);
    SimulateMouseDown(TSimButton::Left, press);
    SimulateMouseMove(POINT{press.x, press.y + 30});
    RunIdleDrivenDrag(manager);
    Pump();
  }
};

// A floating bar that wraps its links into two lines: the room after the first line's last link
// takes the drop after that link, not at the end of the bar.
TEST_F(DropAtLineEndTest, DropAfterTheLastLinkOfAWrappedLine) {
  TdxBar* wrapped = MakeFloatingBar(150, 150, {u"Aa", u"Bb", u"Cccccccccccccccc"});
  TdxBar* source = MakeFloatingBar(150, 450, {u"Xx"});
  // Narrow enough that the long third link makes a second line, longer than the first.
  const RECT a = wrapped->ItemLinks()->Items(0)->ItemRect();
  const RECT b = wrapped->ItemLinks()->Items(1)->ItemRect();
  const int width = (b.right - a.left) + 4;
  wrapped->SetVisible(false);
  wrapped->SetFloatClientWidth(width);
  wrapped->SetVisible(true);
  Pump();
  const RECT line1 = wrapped->ItemLinks()->Items(1)->ItemRect();
  const RECT line2 = wrapped->ItemLinks()->Items(2)->ItemRect();
  ASSERT_GT(line2.top, line1.top) << "the bar did not wrap";
  RECT client{};
  GetClientRect(wrapped->Control()->Handle(), &client);
  ASSERT_GT(client.right - line1.right, 8) << "no room after the first line";

  StartCustomizing();
  const POINT target = wrapped->Control()->ClientToScreen(
      POINT{(line1.right + client.right) / 2, (line1.top + line1.bottom) / 2});
  DragTo(source->ItemLinks()->Items(0), target);
  EXPECT_FALSE(manager->Dragging());
  EXPECT_EQ(Captions(wrapped), (std::vector<String>{u"Aa", u"Bb", u"Xx", u"Cccccccccccccccc"}));
  EXPECT_TRUE(Captions(source).empty());
  EXPECT_TRUE(exceptions.empty());
}

// A docked bar taking the whole row whose last link is right-aligned: the free room in front of
// that link takes the drop before it.
TEST_F(DropAtLineEndTest, DropInFrontOfARightAlignedLastLink) {
  TdxBar* docked = MakeTopBar(u"Tools", 0);
  for (const char16_t* caption : {u"One", u"Two", u"Help"}) AddButton(docked, caption);
  docked->ItemLinks()->Items(2)->Item()->SetAlign(iaRight);
  docked->SetWholeRow(true);
  docked->SetVisible(true);
  TdxBar* source = MakeFloatingBar(150, 450, {u"Xx"});
  Pump();
  const RECT two = docked->ItemLinks()->Items(1)->ItemRect();
  const RECT help = docked->ItemLinks()->Items(2)->ItemRect();
  ASSERT_GT(help.left - two.right, 20) << "the right-aligned link is not apart";

  StartCustomizing();
  const POINT target = docked->Control()->ClientToScreen(POINT{help.left - 6, (help.top + help.bottom) / 2});
  DragTo(source->ItemLinks()->Items(0), target);
  EXPECT_EQ(Captions(docked), (std::vector<String>{u"One", u"Two", u"Xx", u"Help"}));
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace

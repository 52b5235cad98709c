// Links dragged with the mouse while the manager customizes: moved and copied between toolbars,
// dragged off every bar, nudged sideways on themselves to add or drop the group separator, and a
// drag ended by Escape.
#include <gtest/gtest.h>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace customizing_link_drag {

// Plays simulated mouse drags against two toolbars and compares the captions each holds
// afterwards, in link order. SetUp fills bar_ with First, Second and Third and the bottom toolbar
// with Below, then shows the form before it turns customizing on, so the links have screen
// positions to aim at. Three tests use Drag for the whole gesture; the Escape test spells its
// input out because a key must come before the release. Within a test each drag starts from the
// toolbars as the previous one left them.
class CustomizingDrag : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    manager_->Categories()->Add(u"Tools");
    first_ = AddCommand(u"First");
    second_ = AddCommand(u"Second");
    third_ = AddCommand(u"Third");
    other_ = manager_->Bars()->Add();
    other_->SetCaption(u"Other");
    other_->SetDockingStyle(dsBottom);
    other_->SetVisible(true);
    other_->ItemLinks()->Add()->SetItem(AddCommand(u"Below", false));
    ShowForm();
    manager_->SetCustomizing(true);
    Pump();
  }
  void TearDown() override {
    if (manager_) manager_->SetCustomizing(false);
    ShownToolbarTest::TearDown();
  }
  // With OnTools false the button is made without a link, so the caller can place it on another
  // toolbar.
  TdxBarButton* AddCommand(const String& Caption, bool OnTools = true) {
    auto* b = new TdxBarButton(form_.get());
    b->SetCaption(Caption);
    b->SetCategory(0);
    if (OnTools) bar_->ItemLinks()->Add()->SetItem(b);
    return b;
  }
  // Presses at From, moves in steps to To and releases there; Ctrl held for the release when asked.
  void Drag(POINT From, POINT To, bool Ctrl = false) {
    // Time passes between drags so that presses at the same spot are not paired into a double
    // click.
    clock_->Advance(1000);
    SimulateMouseMove(From);
    SimulateMouseDown(TSimButton::Left, From);
    // Integer division still ends exactly on To: a distance of 3 gives offsets 0, 1, 2 and 3, and
    // -3 gives 0, -1, -2 and -3.
    for (int i = 1; i <= 4; ++i)
      SimulateMouseMove(POINT{From.x + (To.x - From.x) * i / 4, From.y + (To.y - From.y) * i / 4});
    // Ctrl goes down only after the last move, so the choice between copy and move has to be made
    // at the release.
    if (Ctrl) SimulateKeyDown(VK_CONTROL);
    SimulateMouseUp(TSimButton::Left, To);
    if (Ctrl) SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  std::vector<String> Captions(TdxBar* Bar) const {
    std::vector<String> c;
    for (int i = 0; i < Bar->ItemLinks()->Count(); ++i) c.push_back(Bar->ItemLinks()->Items(i)->Item()->Caption());
    return c;
  }
  POINT OnForm() const { return form_->ClientToScreen(POINT{form_->ClientWidth() / 2, form_->ClientHeight() / 2}); }

  TdxBarButton* first_ = nullptr;
  TdxBarButton* second_ = nullptr;
  TdxBarButton* third_ = nullptr;
  TdxBar* other_ = nullptr;
};

TEST_F(CustomizingDrag, DraggedOffEveryBarTheLinkIsRemovedUnlessCtrlIsHeld) {
  // The Ctrl drag comes first because it must leave all three links in place for the plain drag
  // that follows.
  Drag(Centre(second_->Links(0)), OnForm(), true);
  EXPECT_EQ(Captions(bar_), (std::vector<String>{u"First", u"Second", u"Third"}));
  Drag(Centre(second_->Links(0)), OnForm());
  EXPECT_EQ(Captions(bar_), (std::vector<String>{u"First", u"Third"}));
  EXPECT_EQ(second_->LinkCount(), 0);
  EXPECT_EQ(manager_->Items(1), second_) << "the command itself stays";
  EXPECT_FALSE(manager_->Dragging());
}

TEST_F(CustomizingDrag, DroppedOnAnotherToolbarTheLinkMovesOrWithCtrlIsCopied) {
  TdxBarItemLink* below = other_->ItemLinks()->Items(0);
  RECT r = below->ItemRect();
  // Three pixels inside the right edge is the half that drops after Below; the left half, used
  // further down, drops before it.
  POINT onBelowRightHalf =
      other_->Control()->ClientToScreen(POINT{r.right - 3, (r.top + r.bottom) / 2});
  Drag(Centre(first_->Links(0)), onBelowRightHalf, true);
  EXPECT_EQ(Captions(bar_), (std::vector<String>{u"First", u"Second", u"Third"}));
  EXPECT_EQ(Captions(other_), (std::vector<String>{u"Below", u"First"}));
  // Read again, as the copy just dropped may have changed the toolbar's layout.
  r = other_->ItemLinks()->Items(0)->ItemRect();
  POINT onBelowLeftHalf = other_->Control()->ClientToScreen(POINT{r.left + 2, (r.top + r.bottom) / 2});
  Drag(Centre(third_->Links(0)), onBelowLeftHalf);
  EXPECT_EQ(Captions(bar_), (std::vector<String>{u"First", u"Second"}));
  EXPECT_EQ(Captions(other_), (std::vector<String>{u"Third", u"Below", u"First"}));
}

TEST_F(CustomizingDrag, NudgedSidewaysOnItselfTheLinkGainsOrLosesItsSeparator) {
  struct Case {
    int dx;
    bool beginsGroup;
  } cases[] = {{3, false}, {4, true}, {3, true}, {-3, true}, {-4, false}, {0, false}};
  // The cases share one link, so each starts from the separator the last one left: 3 to the right
  // adds nothing, 4 adds it, 3 either way keeps it, and 4 to the left drops it.
  for (const Case& c : cases) {
    POINT from = Centre(second_->Links(0));
    Drag(from, POINT{from.x + c.dx, from.y});
    ASSERT_EQ(second_->LinkCount(), 1) << c.dx;
    EXPECT_EQ(second_->Links(0)->BeginGroup(), c.beginsGroup) << c.dx;
    EXPECT_EQ(Captions(bar_), (std::vector<String>{u"First", u"Second", u"Third"})) << c.dx;
  }
}

TEST_F(CustomizingDrag, EscapeEndsTheDragWithoutDropping) {
  POINT from = Centre(first_->Links(0));
  clock_->Advance(1000);
  SimulateMouseMove(from);
  SimulateMouseDown(TSimButton::Left, from);
  SimulateMouseMove(POINT{from.x + 20, from.y + 60});
  SimulateMouseMove(OnForm());
  SimulateKeyPress(VK_ESCAPE);
  // The button is still down when Escape arrives, so this release would be the drop if the drag
  // had survived.
  SimulateMouseUp(TSimButton::Left, OnForm());
  Pump();
  EXPECT_EQ(Captions(bar_), (std::vector<String>{u"First", u"Second", u"Third"}));
  EXPECT_FALSE(manager_->Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace customizing_link_drag

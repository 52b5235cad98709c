// Dragging links while customizing: Escape ends a drag without dropping, and the insertion mark is
// the six inverted lines at the place the link would land.
#include <set>
#include <utility>

#include "dx/bars/dxBarCustomizingDrag.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Drives drags of bar links with simulated mouse and key input and checks where the link ends up,
// what the cursor shows and which screen pixels the insertion mark changes. Input is either sent
// in one go and settled by Pump, or queued with OnIdleSteps before RunIdleDrivenDrag, whose loop
// runs the steps while the drag waits. The second way is for effects that appear in the middle of
// a drag. The mark test needs no drag: it calls DrawInsertionMark itself and compares pixels.
// Tests that turn customizing on turn it off again as their last step.
class DxBarDragMarkAndEscapeTest : public DxBarUiTest {
 protected:
  TdxBar* TopBar() {
    TdxBar* bar = MakeTopBar(u"Tools", 0);
    for (const char16_t* caption : {u"Open", u"Save", u"Close"}) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  // A screen point off every bar and off the customizing form.
  static POINT Nowhere() {
    // Stays empty when there is no customizing form. PtInRect finds no point in an empty
    // rectangle, so the first corner is then returned. Bars are not looked at: a test has to keep
    // them out of the corners.
    RECT custom{};
    if (TdxBarCustomizingForm* f = GetCustomizingForm()) GetWindowRect(f->Handle(), &custom);
    for (POINT p : {POINT{5, 5}, POINT{1015, 5}, POINT{5, 760}, POINT{1015, 760}})
      if (!PtInRect(&custom, p)) return p;
    return POINT{5, 5};
  }
  // Flips the three colour bytes and masks off the unused top byte, so 0xFF8000 gives 0x007FFF.
  // Applied twice it gives the colour back.
  static COLORREF Inverted(COLORREF C) { return ~C & 0xFFFFFF; }
};

TEST_F(DxBarDragMarkAndEscapeTest, EscapeEndsTheDragWithoutDroppingTheLinkOffTheBar) {
  TdxBar* bar = TopBar();
  manager->SetCustomizing(true);
  Pump();
  // The Escape pass runs first because it leaves the bar whole: three links stay three. The pass
  // without Escape then drops the link off the bar, which takes it away and leaves two. Count and
  // press point are read anew in each pass.
  for (bool escape : {true, false}) {
    const int links = bar->ItemLinks()->Count();
    const POINT press = CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0)));
    SimulateMouseDown(TSimButton::Left, press);
    SimulateMouseMove(POINT{press.x + 15, press.y + 15});
    SimulateMouseMove(Nowhere());
    if (escape) SimulateKeyPress(VK_ESCAPE);
    // Sent after Escape as well, since the button is still down then. This late release must not
    // count as a drop.
    SimulateMouseUp(TSimButton::Left, Nowhere());
    Pump();
    EXPECT_FALSE(manager->Dragging()) << escape;
    EXPECT_EQ(manager->DraggedItem(), nullptr) << escape;
    EXPECT_EQ(bar->ItemLinks()->Count(), escape ? links : links - 1) << escape;
    EXPECT_EQ(GetCapture(), nullptr) << escape;
  }
  manager->SetCustomizing(false);
  Pump();
}

TEST_F(DxBarDragMarkAndEscapeTest, TheMarkIsSixInvertedLinesAtTheLinksLeadingEdge) {
  TdxBar* bar = TopBar();
  TdxBarItemLink* save = bar->ItemLinks()->Items(1);
  TdxBarItemLink* close = bar->ItemLinks()->Items(2);
  const RECT r = ScreenRectOf(save);
  const RECT next = ScreenRectOf(close);
  // The mark is six pixels wide and is expected at either end of this button. With more than 12
  // pixels the two places cannot overlap, so a mark at the wrong end is noticed.
  ASSERT_GT(r.right - r.left, 12);

  // The pixels of the mark at X0 across a button of the given rectangle.
  auto markAt = [](int X0, const RECT& R) {
    // Four horizontal lines and two vertical ones: rows six wide at the very top and bottom, rows
    // four wide just inside them, and a two pixel stem between. On a button 22 high that is 12 + 8
    // + 36 = 56 pixels.
    std::set<std::pair<int, int>> s;
    for (int x = X0; x < X0 + 6; ++x) s.insert({x, R.top}), s.insert({x, R.bottom - 1});
    for (int x = X0 + 1; x < X0 + 5; ++x) s.insert({x, R.top + 1}), s.insert({x, R.bottom - 2});
    for (int y = R.top + 2; y < R.bottom - 2; ++y) s.insert({X0 + 2, y}), s.insert({X0 + 3, y});
    return s;
  };
  // Begins three pixels before the link, so that drawing too far to the left shows up, and reaches
  // to the end of the next link, where the second mark is expected.
  const RECT area{r.left - 3, r.top, next.right, r.bottom};
  auto snapshot = [&] { return ReadScreenPixels(area); };
  auto expectMark = [&](const std::vector<COLORREF>& before, const std::set<std::pair<int, int>>& mark,
                        const char* what) {
    const std::vector<COLORREF> after = snapshot();
    // The index i walks the snapshot row by row in step with x and y. Every mismatch is counted,
    // but only the first five are reported one by one.
    size_t i = 0, wrong = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x, ++i) {
        const COLORREF expected = mark.count({x, y}) ? Inverted(before[i]) : before[i];
        if (after[i] != expected && wrong++ < 5) ADD_FAILURE() << what << " at " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0u) << what;
  };

  const std::vector<COLORREF> clean = snapshot();
  // The last value chooses the side: true marks the place before the link, false the place after
  // it.
  TdxBarDropTarget before{save->Control(), false, false, true};
  DrawInsertionMark(before);
  expectMark(clean, markAt(r.left, r), "before the link");
  EXPECT_TRUE(KeepCheckedScreen("before"));
  // Drawing inverts, so a second call at the same target wipes the mark. Each later comparison
  // relies on the previous mark having been removed this way.
  DrawInsertionMark(before);
  expectMark(clean, {}, "drawn twice");

  // After a link whose next one begins no group: the mark stands before that next link.
  TdxBarDropTarget after{save->Control(), false, false, false};
  DrawInsertionMark(after);
  expectMark(clean, markAt(next.left, next), "after the link");
  DrawInsertionMark(after);

  // After a link whose next one begins a group: at the link's own trailing edge.
  close->SetBeginGroup(true);
  Pump();
  const RECT moved = ScreenRectOf(save);
  ASSERT_EQ(moved.right, r.right);
  // The group start changes the picture, so the earlier snapshot no longer serves as the
  // background.
  const std::vector<COLORREF> grouped = snapshot();
  DrawInsertionMark(TdxBarDropTarget{save->Control(), false, false, false});
  // With a right edge at 100 the mark covers columns 94 to 99, inside the link itself.
  expectMark(grouped, markAt(r.right - 6, r), "before a group");
}

TEST_F(DxBarDragMarkAndEscapeTest, ALinkDraggedFromAnOpenMenuOntoAnotherToolbarClosesTheMenu) {
  TdxBar* tools = MakeFloatingBar(20, 20, {u"Open"});  // clear of the customizing form
  TdxBarSubItem* more = AddMenuEntry(tools, form, u"More", {u"Cut", u"Paste"});
  // The entry was added to a bar already on screen, so the control is rebuilt before the new
  // link's rectangle is read.
  tools->Control()->Rebuild();
  TdxBar* other = MakeFloatingBar(20, 600, {u"Print"});
  manager->SetCustomizing(true);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(tools->ItemLinks()->Items(1))));
  ASSERT_NE(more->ItemLinks()->BarControl(), nullptr) << "the menu opens for editing";

  const POINT press = CentreOf(ScreenRectOf(more->ItemLinks()->Items(0)));
  const RECT print = ScreenRectOf(other->ItemLinks()->Items(0));
  // Three pixels inside the right edge lies in the trailing part of Print, so the link lands after
  // it, at index 1.
  const POINT drop{print.right - 3, (print.top + print.bottom) / 2};
  SimulateMouseDown(TSimButton::Left, press);
  SimulateMouseMove(POINT{press.x + 15, press.y + 15});
  SimulateMouseMove(drop);
  SimulateMouseUp(TSimButton::Left, drop);
  Pump();
  ASSERT_EQ(other->ItemLinks()->Count(), 2);
  EXPECT_EQ(other->ItemLinks()->Items(1)->Item()->Caption(), u"Cut");
  EXPECT_EQ(more->ItemLinks()->Count(), 1);
  EXPECT_EQ(more->ItemLinks()->BarControl(), nullptr);
  manager->SetCustomizing(false);
  Pump();
}

TEST_F(DxBarDragMarkAndEscapeTest, DraggedOverASubItemItsMenuOpensAndTakesTheDrop) {
  TdxBar* tools = MakeFloatingBar(20, 20, {u"Open", u"Save"});  // clear of the customizing form
  TdxBar* other = MakeFloatingBar(20, 600, {u"Print"});
  TdxBarSubItem* more = AddMenuEntry(other, form, u"More", {u"Cut", u"Paste"});
  other->Control()->Rebuild();
  manager->SetCustomizing(true);
  Pump();

  const POINT press = CentreOf(ScreenRectOf(tools->ItemLinks()->Items(1)));
  const POINT overMore = CentreOf(ScreenRectOf(other->ItemLinks()->Items(1)));
  SimulateMouseDown(TSimButton::Left, press);
  SimulateMouseMove(POINT{press.x + 15, press.y + 15});
  bool opened = false;
  // The drag's loop runs the steps while it waits.
  OnIdleSteps({[&] { SimulateMouseMove(overMore); }, [this] { clock->Advance(500); },
               [&] {
                 // The menu's links can be located only once it is open, so the target is worked
                 // out inside the step. If the menu stayed closed, the release at a corner still
                 // ends the drag and lets the loop return.
                 opened = more->ItemLinks()->BarControl() != nullptr;
                 const POINT target = opened ? CentreOf(ScreenRectOf(more->ItemLinks()->Items(1))) : POINT{5, 5};
                 SimulateMouseMove(target);
                 SimulateMouseUp(TSimButton::Left, target);
               }});
  RunIdleDrivenDrag(manager);
  ASSERT_FALSE(manager->Dragging());
  EXPECT_TRUE(opened) << "the sub item's menu opens under the dragged link";
  std::vector<String> captions;
  for (int i = 0; i < more->ItemLinks()->Count(); ++i) captions.push_back(more->ItemLinks()->Items(i)->Item()->Caption());
  // The drop is at the centre of Paste, so landing on either side of it is accepted.
  EXPECT_TRUE(captions == (std::vector<String>{u"Cut", u"Save", u"Paste"}) ||
              captions == (std::vector<String>{u"Cut", u"Paste", u"Save"}))
      << captions.size();
  EXPECT_EQ(tools->ItemLinks()->Count(), 1);
  manager->SetCustomizing(false);
  Pump();
}

TEST_F(DxBarDragMarkAndEscapeTest, CtrlPressedOrReleasedDuringTheDragDecidesBetweenCopyAndMove) {
  TdxBar* tools = MakeFloatingBar(20, 20, {u"Open", u"Save"});  // clear of the customizing form
  TdxBar* other = MakeFloatingBar(20, 600, {u"Print"});
  manager->SetCustomizing(true);
  Pump();
  // First pass: Ctrl goes down in mid drag, so the link is copied and the source keeps its two
  // links. Second pass: Ctrl is held at the press but let go before the drop, so the link moves
  // and the source drops to one. The target grows both times, from one to three.
  for (bool ctrlAtRelease : {true, false}) {
    const int toolsLinks = tools->ItemLinks()->Count();
    const POINT press = CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0)));
    const RECT print = ScreenRectOf(other->ItemLinks()->Items(0));
    const POINT drop{print.right - 3, (print.top + print.bottom) / 2};
    if (!ctrlAtRelease) SimulateKeyDown(VK_CONTROL);
    SimulateMouseDown(TSimButton::Left, press);
    SimulateMouseMove(POINT{press.x + 15, press.y + 15});
    OnIdleSteps({[&] { SimulateMouseMove(drop); },
                 [&] {
                   if (ctrlAtRelease)
                     SimulateKeyDown(VK_CONTROL);
                   else
                     SimulateKeyUp(VK_CONTROL);
                 },
                 [&] { SimulateMouseUp(TSimButton::Left, drop); }});
    RunIdleDrivenDrag(manager);
    // Releases the key in the pass that still holds it, so it does not carry over into the next
    // one.
    if (ctrlAtRelease) SimulateKeyUp(VK_CONTROL);
    Pump();
    ASSERT_FALSE(manager->Dragging());
    EXPECT_EQ(tools->ItemLinks()->Count(), ctrlAtRelease ? toolsLinks : toolsLinks - 1) << ctrlAtRelease;
  }
  EXPECT_EQ(other->ItemLinks()->Count(), 3);
  manager->SetCustomizing(false);
  Pump();
}

TEST_F(DxBarDragMarkAndEscapeTest, TheCursorTellsMoveCopyOrNoDropAndComesBackAfterwards) {
  TdxBar* tools = MakeFloatingBar(20, 20, {u"Open", u"Save"});  // clear of the customizing form
  TdxBar* other = MakeFloatingBar(20, 600, {u"Print"});
  manager->SetCustomizing(true);
  Pump();
  const TCursor before = Screen->Cursor();
  const POINT press = CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0)));
  const POINT overPrint = CentreOf(ScreenRectOf(other->ItemLinks()->Items(0)));
  std::vector<TCursor> seen;
  auto look = [&] { seen.push_back(Screen->Cursor()); };
  SimulateMouseDown(TSimButton::Left, press);
  SimulateMouseMove(POINT{press.x + 15, press.y + 15});
  // Each look is a step of its own, after the input it is to observe. Ctrl is released before the
  // pointer leaves the bars, so the third cursor is seen without it.
  OnIdleSteps({[&] { SimulateMouseMove(overPrint); }, look, [&] { SimulateKeyDown(VK_CONTROL); }, look,
               [&] { SimulateKeyUp(VK_CONTROL); }, [&] { SimulateMouseMove(Nowhere()); }, look,
               [&] {
                 // Escape comes before the release because letting go off the bars would remove
                 // the link, and the source is expected to keep both.
                 SimulateKeyPress(VK_ESCAPE);
                 SimulateMouseUp(TSimButton::Left, Nowhere());
               }});
  RunIdleDrivenDrag(manager);
  ASSERT_FALSE(manager->Dragging());
  // DXBARDRAGCURSOR, DXBARDRAGCOPYCURSOR, DXBARDRAGNODROPCURSOR.
  EXPECT_EQ(seen, (std::vector<TCursor>{1041, 1042, 1043}));
  EXPECT_EQ(Screen->Cursor(), before);
  EXPECT_EQ(tools->ItemLinks()->Count(), 2);
  manager->SetCustomizing(false);
  Pump();
}

}  // namespace

// The toolbar's mark: "&Add or Remove Buttons" switches the toolbar's buttons off and on while its
// menu stays open; clicking the open mark again closes the window without reopening it.
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarToolbarsPopup.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarQuickWindowFixture.h"

namespace {

// Plays mouse input against the mark of the fixture's "Standard" toolbar, then reads the result
// back from links, window rectangles and screen pixels. Windows are found after each click through
// OpenQuickControl or ActiveBarControl, and a pointer to one is good only while that window stays
// open. Time stands on a test clock: a delay runs out only when the test advances the clock, and
// Pump then lets the due work happen. Mark states run through the tests as numbers: 0 at rest, 1
// hot under the mouse, 2 with its window open.
class DxBarQuickCustomizingTest : public DxBarQuickWindowTest {
 protected:
  POINT MarkCentre() const { return MarkOf(bar); }
  // The screen centre of a link shown by any bar window.
  static POINT LinkCentre(TdxBarItemLink* Link) {
    // ItemRect is in client coordinates of the control that shows the link, so the link's list
    // must be on screen: BarControl is null while its menu is closed.
    return Link->Owner()->BarControl()->ClientToScreen(CentreOf(Link->ItemRect()));
  }
  std::vector<String> ShownOnToolbar() const {
    std::vector<String> shown;
    for (TdxBarItemLink* link : bar->ItemLinks()->VisibleItems()) shown.push_back(link->Item()->Caption());
    return shown;
  }

  // One test frees the manager and nulls the pointer, hence the check. Another leaves customizing
  // switched on, which has to end before the base fixture takes things down.
  void TearDown() override {
    if (manager) manager->SetCustomizing(false);
    Pump();
    DxBarQuickWindowTest::TearDown();
  }
};

TEST_F(DxBarQuickCustomizingTest, AddOrRemoveButtonsSwitchesAButtonOffAndOnWhileTheMenuStaysOpen) {
  ASSERT_TRUE(bar->Control()->HasMark());
  ClickAt(MarkCentre());
  TdxBarQuickControl* quick = OpenQuickControl();
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(bar->Control()->MarkState(), 2);
  EXPECT_TRUE(IsWindowVisible(quick->Handle()));
  // Everything fits on the toolbar: the window holds only the sub-menu, below the mark.
  ASSERT_EQ(quick->ItemLinks()->Count(), 1);
  TdxBarItemLink* addRemove = quick->ItemLinks()->Items(0);
  EXPECT_EQ(addRemove->Item()->Caption(), u"&Add or Remove Buttons");
  RECT window;
  GetWindowRect(quick->Handle(), &window);
  // The mark's rectangle is relative to the toolbar and GetWindowRect's to the screen, so the mark
  // is shifted by the toolbar's origin first. A RECT's bottom is exclusive: equal numbers for
  // window.top and mark.bottom mean the two touch without a gap.
  RECT mark = bar->Control()->GetMarkRect();
  POINT origin = bar->Control()->ClientToScreen(POINT{0, 0});
  OffsetRect(&mark, origin.x, origin.y);
  EXPECT_EQ(window.top, mark.bottom);
  EXPECT_EQ(window.right, mark.right);

  ClickAt(LinkCentre(addRemove));
  TdxBarItemLinks* entries = static_cast<TdxBarSubItem*>(addRemove->Item())->ItemLinks();
  ASSERT_NE(entries->BarControl(), nullptr);
  std::vector<String> captions;
  for (int i = 0; i < entries->Count(); ++i) captions.push_back(entries->Items(i)->Item()->Caption());
  EXPECT_EQ(captions, (std::vector<String>{u"Open", u"Save", u"Print", u"&Customize..."}));
  KeepCheckedScreen("menu");

  // Entry 1 is Save. Switching it off takes it out of the toolbar's visible links only: its entry
  // stays at index 1, so the same click can bring it back, between Open and Print as before.
  ClickAt(LinkCentre(entries->Items(1)));
  EXPECT_EQ(ShownOnToolbar(), (std::vector<String>{u"Open", u"Print"}));
  ASSERT_NE(entries->BarControl(), nullptr);  // still open for more changes
  EXPECT_FALSE(static_cast<TdxBarButton*>(entries->Items(1)->Item())->Down());
  ClickAt(LinkCentre(entries->Items(1)));
  EXPECT_EQ(ShownOnToolbar(), (std::vector<String>{u"Open", u"Save", u"Print"}));
  EXPECT_TRUE(static_cast<TdxBarButton*>(entries->Items(1)->Item())->Down());
}

TEST_F(DxBarQuickCustomizingTest, TheOpenMarkClickedAgainClosesTheWindowForGood) {
  ClickAt(MarkCentre());
  ASSERT_NE(OpenQuickControl(), nullptr);
  ClickAt(MarkCentre());
  EXPECT_EQ(OpenQuickControl(), nullptr);
  EXPECT_EQ(bar->Control()->MarkState(), 1) << "hot again: the mouse is still over it";
  // Checked again after pumping, so that a reopening left waiting in the message queue would show
  // up too.
  Pump();
  EXPECT_EQ(OpenQuickControl(), nullptr);
  MoveTo(POINT{900, 700});
  EXPECT_EQ(bar->Control()->MarkState(), 0);
  // The temporary bar went with the window.
  EXPECT_EQ(manager->Bars()->Count(), 1);
}

// The mark under the mouse is hot: raised, and after the hint delay its "More Buttons" hint shows.
TEST_F(DxBarQuickCustomizingTest, HoveringTheMarkMakesItHotWithItsHint) {
  TdxBarControl* control = bar->Control();
  RECT mark = control->GetMarkRect();
  const POINT origin = control->ClientToScreen(POINT{0, 0});
  OffsetRect(&mark, origin.x, origin.y);
  // There may be no hint window at all yet, so its existence is tested before its state.
  auto hintShown = [] { return BarHintWindow() && BarHintWindow()->Showing(); };
  const COLORREF face = ColorToRGB(clBtnFace);
  EXPECT_EQ(ScreenPixel(mark.left, mark.top), face);
  MoveTo(MarkCentre());
  EXPECT_EQ(control->MarkState(), 1);
  // Raised means a light top left corner and a dark bottom right one. The far corner is read at
  // right - 1 and bottom - 1 because those edges lie just outside the rectangle.
  EXPECT_EQ(ScreenPixel(mark.left, mark.top), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(ScreenPixel(mark.right - 1, mark.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
  clock->Advance(1000);
  Pump();
  ASSERT_TRUE(hintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"More Buttons");
  KeepCheckedScreen("hot");
  MoveTo(POINT{900, 700});
  EXPECT_EQ(control->MarkState(), 0);
  EXPECT_FALSE(hintShown());
  EXPECT_EQ(ScreenPixel(mark.left, mark.top), face);
  // Onto a button from the mark: the mark cools and the button's hint takes over.
  MoveTo(MarkCentre());
  MoveTo(LinkCentre(bar->ItemLinks()->Items(2)));
  EXPECT_EQ(control->MarkState(), 0);
  clock->Advance(1000);
  Pump();
  ASSERT_TRUE(hintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"Print");
}

// The manager goes with its bars while the window is open and the mouse rests on it: the window's
// own bar, whose links free the window, is not freed a second time.
TEST_F(DxBarQuickCustomizingTest, TheManagerFreedWhileTheWindowIsOpenTakesTheWindowAlong) {
  ClickAt(MarkCentre());
  TdxBarQuickControl* quick = OpenQuickControl();
  ASSERT_NE(quick, nullptr);
  MoveTo(LinkCentre(quick->ItemLinks()->Items(0)));
  delete manager;
  // Nulled so that TearDown skips it. The bars went with the manager, so bar must not be used from
  // here on either.
  manager = nullptr;
  // Gives a timer started by the resting mouse the chance to fire after everything is freed; the
  // move below does the same for mouse tracking.
  clock->Advance(1000);
  Pump();
  EXPECT_EQ(OpenQuickControl(), nullptr);
  MoveTo(POINT{900, 700});
}

TEST_F(DxBarQuickCustomizingTest, LinksWithoutRoomShowInTheWindowAndCountTheirUseOnTheToolbar) {
  for (const char16_t* caption : {u"Cut", u"Copy", u"Paste", u"Undo", u"Redo", u"Find", u"Replace", u"Help"})
    AddButton(bar, caption);
  // Eight more buttons make eleven links, far too many for a width of 160. The rectangles are
  // recalculated so that the toolbar knows which links have no room.
  bar->Control()->SetBounds(bar->Control()->Left(), bar->Control()->Top(), 160, bar->Control()->Height());
  bar->Control()->CalcItemRects();
  Pump();
  ASSERT_TRUE(bar->Control()->HasHiddenLinks());
  ClickAt(MarkCentre());
  TdxBarQuickControl* quick = OpenQuickControl();
  ASSERT_NE(quick, nullptr);
  TdxBarItemLinks* shown = quick->ItemLinks();
  // The last entry is the add-or-remove sub-menu, so a count above 1 means at least one toolbar
  // link is shown too. Help, the toolbar's last link at index 10, therefore sits at Count() - 2,
  // and its ContainerLink leads back to the original.
  ASSERT_GT(shown->Count(), 1);
  EXPECT_EQ(shown->Items(shown->Count() - 2)->Item()->Caption(), u"Help");
  EXPECT_EQ(shown->Items(shown->Count() - 2)->ContainerLink(), bar->ItemLinks()->Items(10));
  EXPECT_TRUE(shown->Items(shown->Count() - 1)->BeginGroup());
}

TEST_F(DxBarQuickCustomizingTest, ARightClickListsTheToolbarsAndOffersCustomizing) {
  TdxBar* format = MakeTopBar(u"Format", 1);
  AddButton(format, u"Bold");
  format->SetVisible(true);
  TdxBar* hidden = MakeTopBar(u"Hidden", 2);
  hidden->SetHidden(true);
  Pump();
  auto open = [&](TdxBar* Target) {
    clock->Advance(1000);
    SimulateClick(TSimButton::Right, CentreOf(ScreenRectOf(Target->ItemLinks()->Items(0))));
    Pump();
    // The cast gives null both when nothing is open and when some other bar control is active, so
    // one check at the caller covers both.
    return dynamic_cast<TdxBarToolbarsPopup*>(ActiveBarControl());
  };
  TdxBarToolbarsPopup* popup = open(bar);
  ASSERT_NE(popup, nullptr);
  std::vector<String> entries;
  for (int i = 0; i < popup->ItemLinks()->Count(); ++i)
    entries.push_back(popup->ItemLinks()->Items(i)->Item()->Caption());
  // The bar set hidden is missing. Being invisible alone does not remove a bar: Format keeps its
  // entry below after it is switched off, only no longer pressed.
  EXPECT_EQ(entries, (std::vector<String>{u"Standard", u"Format", u"&Customize..."}));
  EXPECT_TRUE(popup->ItemLinks()->Items(2)->BeginGroup());

  // Unlike the add-or-remove menu, this list closes on the click, so it has to be opened afresh to
  // look at the entry again.
  ClickAt(popup->ClientToScreen(CentreOf(popup->ItemLinks()->Items(1)->ItemRect())));
  EXPECT_FALSE(format->Visible());
  EXPECT_EQ(ActiveBarControl(), nullptr);

  popup = open(bar);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(static_cast<TdxBarButton*>(popup->ItemLinks()->Items(1)->Item())->Down());
  ClickAt(popup->ClientToScreen(CentreOf(popup->ItemLinks()->Items(2)->ItemRect())));
  EXPECT_TRUE(manager->IsCustomizing());
  EXPECT_NE(GetCustomizingForm(), nullptr);
}

TEST_F(DxBarQuickCustomizingTest, ARightClickOnADockBesideTheToolbarsListsThemUnlessThereIsNothingToList) {
  Pump();
  TdxDockControl* dock = manager->Bars()->DockControls(dsTop);
  ASSERT_GT(dock->Height(), 0);
  // Five pixels from the dock's right end, past the short toolbar, so the dock itself gets the
  // click.
  const POINT besideBars = dock->ClientToScreen(POINT{dock->Width() - 5, dock->Height() / 2});
  clock->Advance(1000);
  SimulateClick(TSimButton::Right, besideBars);
  Pump();
  auto* popup = dynamic_cast<TdxBarToolbarsPopup*>(ActiveBarControl());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ItemLinks()->Items(0)->Item()->Caption(), u"Standard");
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);

  // Nothing listable and no customizing: no menu.
  bar->SetAllowClose(false);
  manager->SetCanCustomize(false);
  clock->Advance(1000);
  SimulateClick(TSimButton::Right, besideBars);
  Pump();
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(DxBarQuickCustomizingTest, HoveringAnotherToolbarClosesTheInactiveWindowAfter200Ms) {
  // Beside the toolbar, clear of the window below its mark.
  TdxBar* format = MakeTopBar(u"Format", 0);
  AddButton(format, u"Bold");
  format->SetVisible(true);
  Pump();
  ClickAt(MarkCentre());
  TdxBarQuickControl* quick = OpenQuickControl();
  ASSERT_NE(quick, nullptr);
  ASSERT_FALSE(quick->Active());
  const POINT overBold = CentreOf(ScreenRectOf(format->ItemLinks()->Items(0)));

  // Back in the window before the delay is over: it stays.
  MoveTo(overBold);
  MoveTo(LinkCentre(quick->ItemLinks()->Items(0)));
  // The full delay passes with the mouse back inside, which shows that returning cancels the
  // closing rather than postponing it.
  clock->Advance(TdxBarQuickControl::kCloseDelay);
  Pump();
  ASSERT_EQ(OpenQuickControl(), quick);

  MoveTo(overBold);
  // One millisecond short of the delay the window must still be there; the single step after it
  // closes it.
  clock->Advance(TdxBarQuickControl::kCloseDelay - 1);
  Pump();
  ASSERT_EQ(OpenQuickControl(), quick);
  clock->Advance(1);
  Pump();
  EXPECT_EQ(OpenQuickControl(), nullptr);
  // The mouse is over Bold, so the mark goes to rest instead of turning hot as it does after a
  // closing click.
  EXPECT_EQ(bar->Control()->MarkState(), 0);
}

}  // namespace

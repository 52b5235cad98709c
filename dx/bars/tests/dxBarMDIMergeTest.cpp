// The MDI menu merge: an MDI parent form's main menu bar taking over the active child's main menu
// and showing a maximized child's system menu and caption buttons, used as a person would.
#include <functional>

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarMDITestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/display/Display.h"
#include "platform/display/testing/DesktopPixels.h"
#include "platform/display/testing/VirtualDesktop.h"
#include "platform/forms/Menus.h"

namespace {

// Sets up an MDI main form whose bar holds "File" and "Window", opens children with main menus of
// their own, and drives them with window states, simulated clicks and keys. Most checks compare
// the captions on the parent's bar with an expected list, where u"[icon]" stands for the entry of
// a maximized child. A change of state is followed by Pump() before its result is read. Children
// have no owner: each takes itself off the children list when destroyed, and TearDown frees the
// rest before the base fixture deals with the frame.
class DxBarMDIMergeTest : public DxBarUiTest {
 protected:
  // The frame has to be the application's first form, so the fixture's own form goes before
  // CreateForm and the check that no main form is left comes between. Clearing form right after
  // the delete keeps a stale pointer from TearDown should that check end the set-up early.
  void SetUp() override {
    DxBarUiTest::SetUp();
    delete form;  // the fixture's form gives way to the MDI main form
    form = nullptr;
    ASSERT_EQ(Application->MainForm(), nullptr) << "a test left a main form behind";
    Application->CreateForm(frame);
    form = frame;
    frame->SetBounds(0, 0, 640, 480);
    frame->SetFormStyle(fsMDIForm);
    parent = MakeManager(frame, {u"File", u"Window"});
    frame->Show();
    SetForegroundWindow(frame->Handle());
    Pump();
  }
  // The loop ends only because each child's OnDestroy handler erases it from the list. A test that
  // sets its own OnDestroy on a child from Child() would leave a freed pointer at the back, to be
  // deleted again.
  void TearDown() override {
    while (!children.empty()) delete children.back();
    DxBarUiTest::TearDown();
    // Destroyed last, because WM_SETICON hands a window the handle without giving it ownership,
    // and the windows may draw with it until they are gone.
    for (HICON icon : icons) DestroyIcon(icon);
  }

  // Gives Form a manager with one top-docked main menu bar, one button for each caption. System
  // font and scaling are switched off and a fixed font is set, so that positions and pixels do not
  // vary with the desktop's settings. Manager and buttons are owned by Form and go with it.
  TdxBarManager* MakeManager(TForm* Form, std::initializer_list<const char16_t*> Captions) {
    auto* manager = new TdxBarManager(Form);
    manager->SetUseSystemFont(false);
    manager->SetScaled(false);
    manager->Font()->SetName(kFixedTestFontName);
    manager->Font()->SetHeight(-16);
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Main Menu");
    bar->SetIsMainMenu(true);
    bar->SetDockingStyle(dsTop);
    for (const char16_t* caption : Captions) {
      auto* button = new TdxBarButton(Form);
      button->SetCaption(caption);
      button->SetCategory(0);
      bar->ItemLinks()->Add()->SetItem(button);
    }
    bar->SetVisible(true);
    return manager;
  }

  // A shown MDI child whose main menu has the captions, with a red small icon.
  TForm* Child(std::initializer_list<const char16_t*> Captions, int Offset = 0) {
    // Made without an owner, so freeing the frame does not free the child as an owned component;
    // TheParentFreedBeforeAMergedChild depends on this.
    TForm* child = NewForm<TForm>(nullptr);
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(20 + Offset, 20 + Offset, 300, 200);
    child->SetCaption(u"Card");
    // The menu must exist before Show(), since with AlwaysMerge the child's commands are expected
    // on the parent's bar as soon as the child is shown.
    MakeManager(child, Captions);
    children.push_back(child);
    child->OnDestroy = [this, child](TObject*) { std::erase(children, child); };
    child->Show();
    icons.push_back(SolidIcon(RGB(255, 0, 0)));
    SendMessage(child->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.back()));
    Pump();
    return child;
  }

  static TdxBar* MainMenu(TForm* Form) { return BarManagerByForm(Form)->MainMenuBar(); }

  std::vector<String> ParentMenu() const { return ShownMainMenu(parent); }
  TdxBarItemLink* IconLink() const { return ::IconLink(parent); }
  TSystemMenuSubItem* IconItem() const { return ::IconItem(parent); }
  TdxBarItemLink* SystemMenuEntry(const String& Caption) const { return ::SystemMenuEntry(parent, Caption); }
  // Index 0 is minimize, 1 restore and 2 close. The rectangle is empty while no maximized child is
  // merged.
  RECT CaptionButton(int Index) const { return MDICaptionButton(parent, Index); }

  // The same object as the base fixture's form; a test that deletes it must clear both pointers.
  TForm* frame = nullptr;
  TdxBarManager* parent = nullptr;  // owned by the frame
  std::vector<TForm*> children;
  std::vector<HICON> icons;
};

using Captions = std::vector<String>;

// Follows one child through a whole round. The order on the parent's bar is fixed: icon, the
// parent's own entries, then the child's, so "Edit" and "Record" land at positions 3 and 4.
// Restoring must undo all of it, including the caption buttons and the item created for the icon.
TEST_F(DxBarMDIMergeTest, MaximizingAChildMergesItsMenuBehindItsIconAndRestoringTakesItBack) {
  TForm* child = Child({u"Edit", u"Record"});
  EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window"})) << "a restored child keeps its own menu";
  child->SetWindowState(wsMaximized);
  Pump();
  EXPECT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window", u"Edit", u"Record"}));
  EXPECT_FALSE(MainMenu(child)->Visible());
  EXPECT_TRUE(parent->MDIChildMaximized());
  // The icon is drawn first, and the three caption buttons at the bar's end.
  const RECT icon = ScreenRectOf(IconLink());
  EXPECT_EQ(icon.right - icon.left, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(ScreenPixel(CentreOf(icon).x, CentreOf(icon).y), RGB(255, 0, 0));
  const RECT close = CaptionButton(2);
  ASSERT_FALSE(IsRectEmpty(&close));
  RECT barRect;
  GetWindowRect(parent->MainMenuBar()->Control()->Handle(), &barRect);
  EXPECT_LE(close.right, barRect.right);
  // The restore button's right edge lies two pixels before the close button's left edge.
  EXPECT_EQ(CaptionButton(1).right + 2, close.left) << "the close button stands apart";
  KeepCheckedScreen("maximized");

  child->SetWindowState(wsNormal);
  Pump();
  EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window"}));
  EXPECT_TRUE(MainMenu(child)->Visible());
  const RECT gone = CaptionButton(2);
  EXPECT_TRUE(IsRectEmpty(&gone));
  EXPECT_TRUE(TemporaryItems().empty()) << "the icon's item went with its link";
}

// AlwaysMerge is set before the child exists, so merely showing the child merges "Edit" while it
// is still restored. Maximizing then adds one entry at the front, and restoring must not bring the
// child's own bar back as it does without AlwaysMerge.
TEST_F(DxBarMDIMergeTest, AlwaysMergeMergesARestoredChildAndRestoringRemovesOnlyTheIcon) {
  parent->SetAlwaysMerge(true);
  TForm* child = Child({u"Edit"});
  EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window", u"Edit"}));
  EXPECT_FALSE(MainMenu(child)->Visible());
  child->SetWindowState(wsMaximized);
  Pump();
  EXPECT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window", u"Edit"}));
  child->SetWindowState(wsNormal);
  Pump();
  EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window", u"Edit"}));
  EXPECT_FALSE(MainMenu(child)->Visible());
}

TEST_F(DxBarMDIMergeTest, SwitchingMaximizedChildrenTakesTheFirstOnesCommandsOutBeforeTheSeconds) {
  TForm* first = Child({u"Edit"});
  TForm* second = Child({u"Report", u"Print"}, 30);
  second->SetWindowState(wsMaximized);
  Pump();
  EXPECT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window", u"Report", u"Print"}));
  // Sent to the MDI client window, this message asks it to activate the child given in wParam. The
  // newly active child takes over the maximized state, so one message causes both an unmerge of
  // the second child and a merge of the first.
  SendMessage(frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->Handle()), 0);
  Pump();
  EXPECT_EQ(first->WindowState(), wsMaximized);
  EXPECT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window", u"Edit"}));
  // The captions alone would not tell whose icon it is, so the entry's target window is checked as
  // well.
  EXPECT_EQ(IconItem()->ChildWindow(), first->Handle());
  EXPECT_TRUE(MainMenu(second)->Visible()) << "the child left has its menu back";
  EXPECT_FALSE(MainMenu(first)->Visible());
}

// The handler replaces only the moving of the child's links: it adds nothing here, so "Edit" is
// missing from the parent's bar. The icon entry and the hiding of the child's bar remain the
// parent's work. It is called with AddItems true on merging and false on unmerging, once each.
TEST_F(DxBarMDIMergeTest, AnOnMenuMergeHandlerDoesTheMergingInstead) {
  std::vector<std::pair<TdxBarManager*, bool>> calls;
  parent->OnMenuMerge = [&](TObject* Sender, TdxBarManager* ChildManager, bool AddItems) {
    EXPECT_EQ(Sender, parent);
    calls.emplace_back(ChildManager, AddItems);
  };
  TForm* child = Child({u"Edit"});
  child->SetWindowState(wsMaximized);
  Pump();
  EXPECT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window"}));
  EXPECT_FALSE(MainMenu(child)->Visible()) << "the child's bar is hidden all the same";
  child->SetWindowState(wsNormal);
  Pump();
  EXPECT_TRUE(MainMenu(child)->Visible());
  TdxBarManager* childManager = BarManagerByForm(child);
  EXPECT_EQ(calls, (std::vector<std::pair<TdxBarManager*, bool>>{{childManager, true}, {childManager, false}}));
  // The handler refers to the local list of calls, which is gone by the time TearDown frees the
  // child and the frame.
  parent->OnMenuMerge = nullptr;
}

// The entries mirror the state of a maximized window: Restore, Minimize, Close and Next can be
// chosen, while Move, Size and Maximize are greyed. Separators of the system menu show up as
// BeginGroup on the entry after them, here Close and Next, and not as entries of their own.
TEST_F(DxBarMDIMergeTest, TheIconsMenuIsTheChildsSystemMenuAndItsCloseClosesTheChild) {
  TForm* child = Child({u"Edit"});
  std::vector<TCloseAction> closes;
  child->OnClose = [&](TObject*, TCloseAction& Action) {
    closes.push_back(Action);
    // With caFree a completed close frees the form, which is what empties the children list below.
    Action = caFree;
  };
  child->SetWindowState(wsMaximized);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(IconLink())));
  ASSERT_NE(IconLink()->Control(), nullptr);
  struct Entry {
    const char16_t* caption;
    bool enabled;
    bool beginGroup;
    TShortCut shortCut;
    bool glyph;
  };
  const Entry expected[] = {
      {u"&Restore", true, false, 0, true},   {u"&Move", false, false, 0, false},
      {u"&Size", false, false, 0, false},    {u"Mi&nimize", true, false, 0, true},
      {u"Ma&ximize", false, false, 0, true}, {u"&Close", true, true, TextToShortCut(u"Ctrl+F4"), true},
      {u"Nex&t", true, true, TextToShortCut(u"Ctrl+F6"), false},
  };
  const auto& links = IconItem()->ItemLinks()->CanVisibleItems();
  // Must be fatal, because the loop uses the same index for the links and for the expected table.
  ASSERT_EQ(links.size(), std::size(expected));
  for (size_t i = 0; i < links.size(); ++i) {
    TdxBarItem* item = links[i]->Item();
    SCOPED_TRACE(StringToUtf8(expected[i].caption));
    EXPECT_EQ(item->Caption(), expected[i].caption);
    EXPECT_EQ(item->Enabled(), expected[i].enabled);
    EXPECT_EQ(links[i]->BeginGroup(), expected[i].beginGroup);
    EXPECT_EQ(item->ShortCut(), expected[i].shortCut);
    EXPECT_EQ(!item->Glyph()->Empty(), expected[i].glyph);
  }
  KeepCheckedScreen("system menu");
  ClickAt(CentreOf(ScreenRectOf(SystemMenuEntry(u"&Close"))));
  Pump();
  EXPECT_EQ(closes.size(), 1u);
  EXPECT_TRUE(children.empty()) << "the child was freed";
  EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window"}));
  EXPECT_FALSE(parent->MDIChildMaximized());
}

// Close is the default command, so two quick clicks on the icon reach OnClose once. caNone refuses
// the close and keeps the child alive, leaving only the count and the closed menus to check.
TEST_F(DxBarMDIMergeTest, DoubleClickingTheIconRunsTheDefaultCommand) {
  TForm* child = Child({u"Edit"});
  int closes = 0;
  child->OnClose = [&](TObject*, TCloseAction& Action) {
    ++closes;
    Action = caNone;
  };
  child->SetWindowState(wsMaximized);
  Pump();
  const POINT icon = CentreOf(ScreenRectOf(IconLink()));
  // Moves the clock well past any earlier click, so the two clicks below count as a pair by
  // themselves; the clock is not advanced between them.
  clock->Advance(1000);
  SimulateClick(TSimButton::Left, icon);
  SimulateClick(TSimButton::Left, icon);
  Pump();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ActiveBarControl(), nullptr) << "the menus closed";
}

// Restore is tried first, then the child is maximized again for close. When the second child is
// freed, the first becomes active and maximized, so the parent's menu goes straight from "Report"
// to "Edit" and keeps an icon entry.
TEST_F(DxBarMDIMergeTest, TheCaptionButtonsSendTheirCommandsToTheChild) {
  TForm* first = Child({u"Edit"});
  TForm* second = Child({u"Report"}, 30);
  int closes = 0;
  second->OnClose = [&](TObject*, TCloseAction& Action) {
    ++closes;
    Action = caFree;
  };
  second->SetWindowState(wsMaximized);
  Pump();
  ClickAt(CentreOf(CaptionButton(1)));
  EXPECT_EQ(second->WindowState(), wsNormal) << "restore";
  EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window"}));
  second->SetWindowState(wsMaximized);
  Pump();
  ClickAt(CentreOf(CaptionButton(2)));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(children, (std::vector<TForm*>{first}));
  EXPECT_EQ(frame->ActiveMDIChild(), first);
  EXPECT_EQ(first->WindowState(), wsMaximized) << "the child taking over is maximized";
  EXPECT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window", u"Edit"}));
}

}  // namespace

namespace {

TEST_F(DxBarMDIMergeTest, AGreyedCommandsButtonAndACancelledPressDoNothing) {
  TForm* child = Child({u"Edit"});
  child->SetWindowState(wsMaximized);
  Pump();
  // GetSystemMenu with FALSE returns the window's own modifiable menu, so the grey state set here
  // is what the caption button has to respect.
  EnableMenuItem(GetSystemMenu(child->Handle(), FALSE), SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
  ClickAt(CentreOf(CaptionButton(0)));
  EXPECT_EQ(child->WindowState(), wsMaximized) << "minimize is greyed in the child's system menu";
  // A press taken away by WM_CANCELMODE sends nothing on its release.
  const POINT restore = CentreOf(CaptionButton(1));
  // Keeps this press from pairing with the click on the minimize button as a double click.
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, restore);
  Pump();
  HWND bar = parent->MainMenuBar()->Control()->Handle();
  EXPECT_EQ(GetCapture(), bar) << "the press is tracked";
  // Cancelling must drop both the capture and the remembered press. The release below lands on the
  // same restore button, so a press still remembered would restore the child.
  SendMessage(bar, WM_CANCELMODE, 0, 0);
  SimulateMouseUp(TSimButton::Left, restore);
  Pump();
  EXPECT_EQ(child->WindowState(), wsMaximized);
  EXPECT_EQ(GetCapture(), nullptr);
}

// The handler sits on the child's item, not on a link. It runs through the child's own bar first
// and through the parent's bar after merging, which shows that the merged link leads to the same
// item.
TEST_F(DxBarMDIMergeTest, AcceleratorsReachTheActiveChildsMenuMergedOrNot) {
  TForm* child = Child({u"&Edit"});
  int edits = 0;
  MainMenu(child)->ItemLinks()->Items(0)->Item()->OnClick = [&](TObject*) { ++edits; };
  SetForegroundWindow(frame->Handle());
  Key('E', 4);
  EXPECT_EQ(edits, 1) << "from the child's own main menu";
  child->SetWindowState(wsMaximized);
  Pump();
  ASSERT_FALSE(MainMenu(child)->Visible());
  Key('E', 4);
  EXPECT_EQ(edits, 2) << "through the parent's merged main menu";
}

// Assign replaces the bar's links, so "File", "Window" and the merged "Edit" all go. The icon
// entry is the exception and stays at the front, ahead of "One" and "Two".
TEST_F(DxBarMDIMergeTest, LinksAssignedToTheMainMenuKeepTheIconFirst) {
  TForm* child = Child({u"Edit"});
  child->SetWindowState(wsMaximized);
  Pump();
  TdxBarItemLinks source(parent, nullptr);
  for (const char16_t* caption : {u"One", u"Two"}) {
    // Owned by the frame, so the buttons outlive the local link collection they are first put in.
    auto* button = new TdxBarButton(frame);
    button->SetCaption(caption);
    button->SetCategory(0);
    source.Add()->SetItem(button);
  }
  parent->MainMenuBar()->ItemLinks()->Assign(&source);
  EXPECT_EQ(ParentMenu(), (Captions{u"[icon]", u"One", u"Two"}));
}

// The parent going first (the program closing) leaves the merged child to be freed on its own.
TEST_F(DxBarMDIMergeTest, TheParentFreedBeforeAMergedChild) {
  TForm* child = Child({u"Edit"});
  child->SetWindowState(wsMaximized);
  Pump();
  delete frame;
  // Both names point to the freed form and TearDown would otherwise free it again. The parent
  // manager went with the frame, so from here on nothing may go through parent, ParentMenu()
  // included.
  form = frame = nullptr;
  Pump();
  delete child;
  EXPECT_TRUE(children.empty());
  EXPECT_TRUE(TemporaryItems().empty());
}

// The merged menu of a maximized child shown by the SDL back end on a virtual X server.
TEST_F(DxBarMDIMergeTest, TheMergedMenuOnTheDesktop) {
  // Outside a virtual desktop the test only has itself run on one and returns; the checks below
  // happen in that run. Without xvfb-run it is skipped.
  if (!OnVirtualDesktop()) {
    if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
    RunTestOnVirtualDesktop();
    return;
  }
  ASSERT_TRUE(StartDisplay(TDisplayKind::Sdl)) << LastDisplayError();
  void* window = DisplaySdlWindow();
  ASSERT_NE(window, nullptr);
  TForm* child = Child({u"Edit", u"Record"});
  child->SetWindowState(wsMaximized);
  Pump();
  LetDesktopSettle();
  Pump();
  LetDesktopSettle();
  const auto shot = ReadDesktopImage(window);
  ASSERT_TRUE(shot);
  KeepCheckedScreen();
  RECT frameRect;
  GetWindowRect(frame->Handle(), &frameRect);
  EXPECT_EQ(CountPixelsDifferingFromScreen(*shot, frameRect), 0)
      << "pixels of the MDI parent differ from the framework's screen";
  const POINT icon = CentreOf(ScreenRectOf(IconLink()));
  // The mask drops the top byte. The image stores red in the high colour byte, 0xFF0000, whereas
  // the same red as RGB(255, 0, 0) is 0x0000FF.
  EXPECT_EQ(shot->At(icon.x, icon.y) & 0xFFFFFF, 0xFF0000u) << "the child's red icon comes first";
  StopDisplay();
}


// The icon's menu opened with a click answers the keys as any menu does: the keys that reach
// "Close" and Enter close the child.
TEST_F(DxBarMDIMergeTest, TheIconsMenuChoosesCloseByKeys) {
  // Both key sequences end on "Close", the sixth of seven entries. End selects "Next" and Up steps
  // back one; Home selects "Restore" and five Downs pass Move, Size, Minimize and Maximize to
  // reach it. The greyed entries therefore take part in key navigation and must be counted.
  struct TWay {
    const char* Name;
    std::vector<UINT> Keys;
  };
  const TWay ways[] = {
      {"End, Up", {VK_END, VK_UP}},
      {"Home, Down five times", {VK_HOME, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}},
  };
  for (const TWay& way : ways) {
    TForm* child = Child({u"Edit"});
    int closes = 0;
    child->OnClose = [&](TObject*, TCloseAction& Action) {
      ++closes;
      Action = caFree;
    };
    child->SetWindowState(wsMaximized);
    Pump();
    ClickAt(CentreOf(ScreenRectOf(IconLink())));
    ASSERT_NE(IconLink()->Control(), nullptr) << way.Name;
    for (UINT key : way.Keys) Key(key);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(closes, 1) << way.Name;
    EXPECT_TRUE(children.empty()) << way.Name << ": the child was freed";
    while (!children.empty()) delete children.back();
    Pump();
  }
}


// The child's icon menu open on the parent's bar when the child is restored or freed: the menu
// closes with the merge it came from, and the parent's bar is its own again.
TEST_F(DxBarMDIMergeTest, TheIconsMenuOpenWhenTheChildIsRestoredOrFreedClosesWithTheMerge) {
  for (bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "freed" : "restored");
    TForm* child = Child({u"Edit"});
    child->SetWindowState(wsMaximized);
    Pump();
    ClickAt(CentreOf(ScreenRectOf(IconLink())));
    // Confirms that the menu is really open before the merge it belongs to is taken away.
    ASSERT_NE(IconItem()->ItemLinks()->BarControl(), nullptr);
    if (freed)
      delete child;
    else
      child->SetWindowState(wsNormal);
    Pump();
    EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window"}));
    // Bounded, so that a menu that will not close fails the next check and does not hang the test.
    for (int i = 0; i < 3 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
    EXPECT_EQ(ActiveBarControl(), nullptr);
    ClickAt(CentreOf(ScreenRectOf(parent->MainMenuBar()->ItemLinks()->Items(0))));
    EXPECT_TRUE(exceptions.empty());
    // In the restored round the child is still alive; freeing it here lets the next round start
    // with no children.
    if (!freed) delete child;
    Pump();
  }
}

}  // namespace

// Each case starts with two maximized children and the second one merged, frees them in its own
// order, and must end with just "File" and "Window", no icon and no temporary items. All cases
// share one parent, so anything left behind by one would also show up in the next.
TEST_F(DxBarMDIMergeTest, MaximizedChildrenAndAChildsManagerFreedInEachOrderLeaveTheParentsOwnMenu) {
  struct Case {
    const char* name;
    bool alwaysMerge;
    // Frees what the case frees, given the first child and the active (second) one.
    std::function<void(TForm*, TForm*)> free;
  };
  const Case cases[] = {
      {"the active child first", false, [](TForm* First, TForm* Active) { delete Active; delete First; }},
      {"the inactive child first", false, [](TForm* First, TForm* Active) { delete First; delete Active; }},
      {"the active child's manager, then the children", false,
       [](TForm* First, TForm* Active) {
         delete BarManagerByForm(Active);
         // Lets the parent react to the lost manager while its form still exists, before the form
         // goes too.
         Pump();
         delete Active;
         delete First;
       }},
      {"always merged, the active child first", true, [](TForm* First, TForm* Active) { delete Active; delete First; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parent->SetAlwaysMerge(c.alwaysMerge);
    TForm* first = Child({u"Edit"});
    // Maximizing the first child is enough: the one opened next takes over the maximized state
    // when it is activated, as the assertions below confirm.
    first->SetWindowState(wsMaximized);
    Pump();
    TForm* active = Child({u"Record", u"Report"}, 30);
    Pump();
    ASSERT_TRUE(parent->MDIChildMaximized());
    ASSERT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window", u"Record", u"Report"}));
    c.free(first, active);
    Pump();
    EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window"}));
    EXPECT_FALSE(parent->MDIChildMaximized());
    EXPECT_TRUE(TemporaryItems().empty());
    // The parent's own menu still answers the mouse.
    ClickAt(CentreOf(ScreenRectOf(parent->MainMenuBar()->ItemLinks()->Items(0))));
    Key(VK_ESCAPE);
    EXPECT_TRUE(exceptions.empty());
  }
}

// A merge handler hears of the child going while its manager can still be used.
TEST_F(DxBarMDIMergeTest, AMergeHandlerIsToldOfAMaximizedChildFreedWithItsManagerAlive) {
  // The handler reads the caption of the child's bar during the call, so the call with AddItems
  // false has to come before the child's manager and bar are destroyed. Storing the caption, not
  // the pointer, keeps the list valid after the child is gone.
  std::vector<std::pair<String, bool>> calls;
  parent->OnMenuMerge = [&calls](TObject*, TdxBarManager* ChildManager, bool AddItems) {
    calls.emplace_back(ChildManager->MainMenuBar()->Caption(), AddItems);
  };
  TForm* child = Child({u"Edit"});
  child->SetWindowState(wsMaximized);
  Pump();
  ASSERT_EQ(calls, (std::vector<std::pair<String, bool>>{{u"Main Menu", true}}));
  delete child;
  Pump();
  const std::vector<std::pair<String, bool>> expected{{u"Main Menu", true}, {u"Main Menu", false}};
  EXPECT_EQ(calls, expected) << "once taken out, never again";
  EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window"}));
  parent->OnMenuMerge = nullptr;
  EXPECT_TRUE(exceptions.empty());
}

// What the child's bar shows travels with the merge: its hidden links stay out, its separators and
// the user's captions come along; a bar the child had hidden itself stays hidden afterwards.
TEST_F(DxBarMDIMergeTest, TheMergedLinksShowWhatTheChildsBarShowed) {
  // "Secret" is hidden, "Record" gets the user caption "Rows" and "View" begins a group. With the
  // icon, "File" and "Window" in front, the three visible links become entries 3, 4 and 5 of the
  // parent's bar.
  TForm* child = Child({u"Edit", u"Secret", u"Record", u"View"});
  TdxBarItemLinks* own = MainMenu(child)->ItemLinks();
  own->Items(1)->SetVisible(false);
  own->Items(2)->SetUserCaption(u"Rows");
  own->Items(3)->SetBeginGroup(true);
  child->SetWindowState(wsMaximized);
  Pump();
  ASSERT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window", u"Edit", u"Record", u"View"}));
  const auto& shown = parent->MainMenuBar()->ItemLinks()->CanVisibleItems();
  // ParentMenu() still lists this entry as "Record", so the user caption has to be read from the
  // link.
  EXPECT_EQ(shown[4]->Caption(), u"Rows");
  EXPECT_FALSE(shown[3]->BeginGroup());
  EXPECT_TRUE(shown[5]->BeginGroup());
  child->SetWindowState(wsNormal);
  Pump();
  EXPECT_TRUE(MainMenu(child)->Visible());

  // In the second round the child hides its own bar first. Its commands are merged all the same,
  // but unmerging must return the bar to the hidden state it had and not simply show it.
  MainMenu(child)->SetVisible(false);
  Pump();
  child->SetWindowState(wsMaximized);
  Pump();
  EXPECT_EQ(ParentMenu(), (Captions{u"[icon]", u"File", u"Window", u"Edit", u"Record", u"View"}));
  child->SetWindowState(wsNormal);
  Pump();
  EXPECT_EQ(ParentMenu(), (Captions{u"File", u"Window"}));
  EXPECT_FALSE(MainMenu(child)->Visible()) << "the bar the child had hidden came back";
}

// Hiding the child's bar for the merge does not move or size the child window, and with
// AlwaysMerge the bar of a child that is no longer active stays hidden.
TEST_F(DxBarMDIMergeTest, AnAlwaysMergedChildKeepsItsWindowWhereItWas) {
  parent->SetAlwaysMerge(true);
  TForm* first = Child({u"Edit"});
  ASSERT_EQ(ParentMenu(), (Captions{u"File", u"Window", u"Edit"}));
  ASSERT_FALSE(MainMenu(first)->Visible());
  RECT before;
  GetWindowRect(first->Handle(), &before);
  EXPECT_EQ(before.right - before.left, 300);
  EXPECT_EQ(before.bottom - before.top, 200);
  POINT origin{0, 0};
  // The child's bounds are relative to the MDI client area, so its screen position is compared
  // with that area's origin to get back the 20 it was created with.
  ClientToScreen(frame->ClientHandle(), &origin);
  EXPECT_EQ(before.left - origin.x, 20);
  EXPECT_EQ(before.top - origin.y, 20);

  TForm* second = Child({u"Record"}, 40);
  ASSERT_EQ(ParentMenu(), (Captions{u"File", u"Window", u"Record"}));
  EXPECT_FALSE(MainMenu(first)->Visible());
  // The second child starts at 60, 60. A point 30 to the right of the first child's edge is at 50,
  // left of the second child, and half a caption below the frame, so the click activates the first
  // child by its title bar.
  ClickAt(POINT{before.left + 30, before.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
  ASSERT_EQ(ParentMenu(), (Captions{u"File", u"Window", u"Edit"}));
  EXPECT_FALSE(MainMenu(second)->Visible());
  RECT after;
  GetWindowRect(first->Handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after)) << "merged again, the child moved or changed its size";
}

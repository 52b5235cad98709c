// Menus through the real message path: short-cut texts, the pop-up menu loop driven by simulated
// keys and mouse, WM_CONTEXTMENU reaching a control's PopupMenu, short cuts from forms, and the
// menu bar with Alt, F10 and Alt+letter.
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/MenuLoop.h"
#include "platform/forms/MenuPopupWindow.h"
#include "platform/forms/Menus.h"
#include "platform/forms/ScreenCanvas.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/win/Backend.h"
#include "platform/win/Hooks.h"

// Checks the text forms of short cuts and hot keys, then drives pop-up menus and a menu bar with
// simulated input. MenuTest builds a form, a box and a pop-up menu whose items write their names
// to the event log when clicked, and the tests compare that log with what they expect. Popup does
// not return until the menu closes, so the input is queued beforehand and has to end by closing
// it. What must be seen while the menu is open is looked at from a hook that the menu's loop
// calls. MenuBarTest puts a bar on the same form and sends it keys and clicks.
TEST(ShortCutTest, TextsRoundTrip) {
  struct Case {
    TShortCut Value;
    const char16_t* Text;
  };
  const Case cases[] = {
      {ShortCut('O', TShiftState{ssCtrl}), u"Ctrl+O"},
      {ShortCut(VK_RETURN, TShiftState{ssCtrl}), u"Ctrl+Enter"},
      {ShortCut(VK_INSERT, TShiftState{ssShift}), u"Shift+Ins"},
      {ShortCut(VK_F4, TShiftState{ssAlt}), u"Alt+F4"},
      {ShortCut(VK_DELETE, TShiftState{ssShift, ssCtrl, ssAlt}), u"Shift+Ctrl+Alt+Del"},
      {ShortCut(VK_F12, {}), u"F12"},
      {ShortCut('5', {}), u"5"},
  };
  // Each text has to be in the exact form that ShortCutToText writes, with the modifiers in the
  // order Shift, Ctrl, Alt, because both directions are compared.
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCutToText(c.Value), c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), c.Value) << StringToUtf8(c.Text);
  }
  // Ctrl adds 16384 to the key code: 16384 + 13 for Enter, and 16384 + 68 for D below.
  EXPECT_EQ(ShortCut(VK_RETURN, TShiftState{ssCtrl}), 16397);  // the value forms store
  EXPECT_EQ(ShortCut('D', TShiftState{ssCtrl}), 16452);
  EXPECT_EQ(TextToShortCut(u"ctrl+o"), ShortCut('O', TShiftState{ssCtrl}));
  // Empty text, a missing key, an unknown key and an unknown modifier all give scNone and do not
  // throw.
  for (const char16_t* bad : {u"", u"Ctrl+", u"Ctrl+Nothing", u"Hyper+O"})
    EXPECT_EQ(TextToShortCut(bad), scNone);
  EXPECT_EQ(ShortCutToText(0), u"");
}

TEST(ShortCutTest, Hotkeys) {
  EXPECT_EQ(GetHotkey(u"&Файл"), u'Ф');
  // A doubled ampersand stands for a literal one and marks no hot key, so the mark before "Close"
  // is the one found.
  EXPECT_EQ(GetHotkey(u"Save && &Close"), u'C');
  EXPECT_EQ(GetHotkey(u"Plain"), 0);
  EXPECT_EQ(StripHotkey(u"Save && &Close"), u"Save & Close");
  // The typed letter matches in either case.
  EXPECT_TRUE(IsAccel(u'ф', u"&Файл"));
  EXPECT_FALSE(IsAccel(u'a', u"&Файл"));
}

class MenuTest : public FormsTest {
 protected:
  // The order of the items matters: the tests count key presses through it. Down stops at open,
  // disabled, more and last, while the separator and the hidden item are passed over.
  void SetUp() override {
    FormsTest::SetUp();
    form = MakeForm(100, 100, 400, 300);
    box = Add<TTestBox>(form, "Box", 10, 10, 200, 100);
    menu = new TPopupMenu(form);
    open = AddItem(menu->Items(), u"&Open", "open");
    AddItem(menu->Items(), u"-", "separator");
    disabled = AddItem(menu->Items(), u"&Disabled", "disabled");
    disabled->SetEnabled(false);
    hidden = AddItem(menu->Items(), u"&Hidden", "hidden");
    hidden->SetVisible(false);
    more = AddItem(menu->Items(), u"&More", "more");
    deep = AddItem(more, u"D&eep", "deep");
    AddItem(menu->Items(), u"&Last", "last");
    form->Show();
    Pump();
  }

  // The form owns the item, whichever menu or item it is added to. Log is captured by value,
  // because the handler runs long after this call has returned.
  TMenuItem* AddItem(TMenuItem* Parent, const String& Caption, const std::string& Log) {
    auto* item = new TMenuItem(form);
    item->SetCaption(Caption);
    item->OnClick = [Log](TObject*) { Note(Log); };
    Parent->Add(item);
    return item;
  }

  // Input is queued first: the menu loop reads it as it would read the user's.
  void PopupWith(const std::function<void()>& Input, int X = 300, int Y = 200) {
    Input();
    // Runs the menu's own loop over the queued input. The Pump after it deals with whatever is
    // still queued once the menu has closed.
    menu->Popup(X, Y);
    Pump();
  }

  TForm* form = nullptr;
  TTestBox* box = nullptr;
  TPopupMenu* menu = nullptr;
  TMenuItem *open = nullptr, *disabled = nullptr, *hidden = nullptr, *more = nullptr, *deep = nullptr;
};

// Nothing is highlighted when the menu opens, so the first Down lands on the first item and the
// first Up on the last. A disabled item can be highlighted but not chosen, which is why "last"
// takes four Downs and why the case that presses Enter on the disabled item needs Escape to
// finish.
TEST_F(MenuTest, KeysMoveOverSeparatorsAndHiddenItemsAndEnterChooses) {
  struct Case {
    std::vector<UINT> Keys;
    std::vector<std::string> Clicked;
  };
  const Case cases[] = {
      {{VK_DOWN, VK_RETURN}, {"open"}},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {"last"}},   // separator and hidden item skipped
      {{VK_UP, VK_RETURN}, {"last"}},                                // wraps to the end
      {{VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, {}},                // a disabled item does nothing
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, {"deep"}},  // into the sub-menu
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_ESCAPE}, {}},
      {{VK_ESCAPE}, {}},
  };
  for (const Case& c : cases) {
    EventLog().clear();
    PopupWith([&] {
      for (UINT k : c.Keys) SimulateKeyPress(k);
    });
    EXPECT_EQ(EventLog(), c.Clicked);
    EXPECT_FALSE(MenuLoopActive());
  }
}

TEST_F(MenuTest, TheHighlightedItemsHintIsTheApplicationsHint) {
  // The application's hint is the part after the bar; a hint without a bar, as on the next line,
  // is used whole.
  open->SetHint(u"Открыть|Открыть файл-источник данных");
  more->SetHint(u"Ещё");
  std::vector<std::string> hints;
  auto* events = new TApplicationEvents(form);
  events->OnHint = [&](TObject*) { hints.push_back(StringToUtf8(Application->Hint())); };
  // Three Downs highlight open, disabled and more, and each gives one entry. Closing with Escape
  // adds no fourth.
  PopupWith([] {
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_ESCAPE);
  });
  // The disabled item between them has no hint: the hint is cleared.
  EXPECT_EQ(hints, (std::vector<std::string>{"Открыть файл-источник данных", "", "Ещё"}));
}

TEST_F(MenuTest, AcceleratorsChooseAndOpen) {
  PopupWith([] { SimulateText(u"o"); });
  EXPECT_EQ(EventLog(), std::vector<std::string>{"open"});
  EventLog().clear();
  PopupWith([] { SimulateText(u"me"); });  // "&More" opens, "D&eep" is chosen in it
  EXPECT_EQ(EventLog(), std::vector<std::string>{"deep"});
  EventLog().clear();
  PopupWith([] {
    SimulateText(u"hd");  // the hidden item's key does nothing; the disabled one is not run
    // Neither letter closes the menu, so Escape has to end the loop.
    SimulateKeyPress(VK_ESCAPE);
  });
  EXPECT_TRUE(EventLog().empty());
}

// The pop-up is on the screen while the loop runs: a message-filter hook of the loop looks at it
// before each message the loop reads (Step counts them from 0).
class MenuScreenProbe {
 public:
  // The state is reset before the hook is installed, so the first message read is step 0. The hook
  // covers this thread only, where the menu loop runs.
  explicit MenuScreenProbe(std::function<void(int Step)> Probe) {
    probe_ = std::move(Probe);
    step_ = 0;
    hook_ = SetWindowsHookEx(WH_MSGFILTER, &Proc, nullptr, GetCurrentThreadId());
  }
  // The hook goes first, so that Proc is not called again by the time the probe is dropped. The
  // probe usually refers to the test's local variables and must not outlive them.
  ~MenuScreenProbe() {
    UnhookWindowsHookEx(hook_);
    probe_ = nullptr;
  }

 private:
  // Messages from other modal loops are not counted. The result of the next hook is returned, so
  // the probe watches without swallowing the message.
  static LRESULT Proc(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == MSGF_MENU && probe_) probe_(step_++);
    return CallNextHookEx(hook_, Code, WParam, LParam);
  }
  // A hook procedure is a plain function with no pointer to an object, so the state is static. For
  // that reason just one probe may exist at a time.
  static inline std::function<void(int)> probe_;
  static inline int step_ = 0;
  static inline HHOOK hook_ = nullptr;
};

// Finds the pop-up by its class name, so it works only while a menu is open, as inside a probe. X
// and Y count from the pop-up's corner, not the screen's.
COLORREF PopupPixel(int X, int Y) {
  HWND popup = FindWindow(u"TrenvikMenuPopup", nullptr);
  EXPECT_TRUE(popup);
  HDC dc = GetDC(popup);
  COLORREF c = GetPixel(dc, X, Y);
  ReleaseDC(popup, dc);
  return c;
}

// A menu opened over a control whose hint is shown, or due, covers it: no hint over the menu.
TEST_F(MenuTest, AHintShownOrDueGoesWhenAMenuOpens) {
  box->SetHint(u"Добавить/Удалить территорию");
  box->SetShowHint(true);
  // Counts pixels of the hint's background colour in the top left 600 by 500 of the screen, which
  // holds the whole form (100 to 500 across, 100 to 400 down).
  const auto hintPixels = [] {
    HDC dc = GetDC(nullptr);
    int n = 0;
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 600; ++x) n += GetPixel(dc, x, y) == ColorToColorRef(clInfoBk);
    ReleaseDC(nullptr, dc);
    return n;
  };
  for (const bool shownBefore : {true, false}) {
    SCOPED_TRACE(shownBefore ? "shown" : "due");
    const POINT over = At(box, 20, 20);
    SimulateMouseMove(over);
    Pump();
    // After 500 ms the hint is up; after 300 ms it is still waiting for its timer. The assertion
    // below confirms which of the two states the menu opens in.
    clock_->Advance(shownBefore ? 500 : 300);
    Pump();
    ASSERT_EQ(Application->HintWindow() && IsWindowVisible(Application->HintWindow()->Handle()), shownBefore);
    // An overMenu of -1 means not measured yet. If the hook never gets to measure, the comparison
    // with 0 fails too.
    int turns = 0, overMenu = -1;
    bool hintWindowShown = true;
    // Popup blocks, so the screen is examined from the message pump. The hook ignores turns
    // outside the menu loop and those after the measurement.
    SetMessagePumpHook([&] {
      if (!MenuLoopActive() || overMenu >= 0) return;
      // The pause runs out while the menu is open; its timer is dispatched by the menu's loop.
      if (++turns == 1) clock_->Advance(1000);
      // The clock is moved on the first turn; waiting for the fourth lets the loop dispatch the
      // timer, and any painting it causes, before the screen is read.
      if (turns < 4) return;
      THintWindow* hint = Application->HintWindow();
      hintWindowShown = hint && hint->HandleAllocated() && IsWindowVisible(hint->Handle());
      overMenu = hintPixels();
      KeepCheckedScreen(shownBefore ? "menu-over-shown-hint" : "menu-over-due-hint");
      // Ends the menu loop, without which Popup would not return.
      SimulateKeyPress(VK_ESCAPE);
    });
    menu->Popup(over.x, over.y + 4);
    Pump();
    // The hook refers to variables of this pass, so it is removed before they go out of scope.
    SetMessagePumpHook(nullptr);
    EXPECT_FALSE(hintWindowShown);
    EXPECT_EQ(overMenu, 0) << "pixels of the hint's colour on the screen";
    // The mouse leaves the box and the time runs on, so that the next pass starts with no hint
    // shown or due.
    SimulateMouseMove(POINT{5, 5});
    clock_->Advance(3000);
    Pump();
  }
}

TEST_F(MenuTest, TheMouseChoosesAndAClickOutsideCloses) {
  // Items are laid out from the top border down, one row per item: "&Open" is the first row.
  RECT firstRow{};
  {
    // The inner block ends the probe before the later pop-ups run.
    MenuScreenProbe probe([&](int Step) {
      if (Step > 0) return;
      HWND popup = FindWindow(u"TrenvikMenuPopup", nullptr);
      ASSERT_TRUE(popup);
      RECT r;
      GetWindowRect(popup, &r);
      EXPECT_EQ(r.left, 300);
      EXPECT_EQ(r.top, 200);
      // The border is 3 pixels wide and a row 18 high. The rectangle is in screen coordinates,
      // ready for the simulated click.
      firstRow = RECT{r.left + 3, r.top + 3, r.right - 3, r.top + 3 + 18};
    });
    PopupWith([] {
      SimulateMouseMove(POINT{100, 100});
      SimulateKeyPress(VK_ESCAPE);
    });
  }
  EXPECT_TRUE(EventLog().empty()) << "a move outside chooses nothing";
  ASSERT_GT(firstRow.right, firstRow.left);

  PopupWith([&] { SimulateClick(TSimButton::Left, POINT{firstRow.left + 20, firstRow.top + 5}); });
  EXPECT_EQ(EventLog(), std::vector<std::string>{"open"});

  EventLog().clear();
  PopupWith([&] {
    // Time passes between this click and the one that chose "open", so the two are not close
    // enough to pair up.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, At(box, 5, 5));
  });
  EXPECT_TRUE(EventLog().empty());
  EXPECT_FALSE(FindWindow(u"TrenvikMenuPopup", nullptr)) << "the pop-up is gone when Popup returns";
}

TEST_F(MenuTest, ThePopupIsDrawnWithItsHighlight) {
  // Row 0 "&Open" spans y 3..21; the check gutter is 20 pixels wide.
  std::vector<COLORREF> row0;
  // Step 0 comes before the Down key is handled, so the first sample shows the plain row and the
  // last one the highlight. The point (6, 12) is in the gutter, halfway down the row and clear of
  // the caption.
  MenuScreenProbe probe([&](int Step) {
    row0.push_back(PopupPixel(6, 3 + 9));
    if (Step == 1) KeepCheckedWindow(FindWindow(u"TrenvikMenuPopup", nullptr), "highlighted");
  });
  PopupWith([] {
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(VK_ESCAPE);
  });
  // With fewer than two samples, front and back would be the same reading.
  ASSERT_GE(row0.size(), 2u);
  EXPECT_EQ(row0.front(), ColorToRGB(clMenu));
  EXPECT_EQ(row0.back(), ColorToRGB(clHighlight));
}

TEST_F(MenuTest, ImagesAndBitmapsAreDrawnInTheGutterAndChecksWithoutThem) {
  // The size is set first, because an empty bitmap has no pixels to fill.
  auto filled = [](TBitmap* B, TColor C) {
    B->SetSize(16, 16);
    B->Canvas()->Brush()->SetColor(C);
    B->Canvas()->FillRect(RECT{0, 0, 16, 16});
  };
  auto* images = new TImageList(form);
  TBitmap red;
  filled(&red, clRed);
  images->Add(&red, nullptr);
  menu->SetImages(images);
  open->SetImageIndex(0);
  // This item takes its picture from its own bitmap, not from the image list, and is expected in
  // full colour although it is disabled.
  filled(disabled->Bitmap(), clLime);
  TMenuItem* last = menu->Items()->Items(menu->Items()->Count() - 1);
  last->SetChecked(true);
  std::vector<COLORREF> gutter;
  // Measures with the screen's menu font, so the row positions below follow the real item height
  // and are not fixed numbers.
  TDCCanvasScope measure(nullptr, Screen->MenuFont());
  const int h = MenuMetrics(measure.Canvas()).ItemHeight;
  MenuScreenProbe probe([&](int Step) {
    if (Step > 0) return;
    // Rows from the border (3) down: "&Open", the separator (9), "&Disabled", "&More", "&Last".
    const int open = 3 + h / 2, disabled = 3 + h + 9 + h / 2, last = 3 + 3 * h + 9 + h / 2;
    // With rows 18 high the three centres are at y 12, 39 and 75. The hidden item takes no room.
    // The gutter starts at 3 and is 20 wide, so x 13 is its middle.
    for (int y : {open, disabled}) gutter.push_back(PopupPixel(3 + 10, y));
    gutter.push_back(PopupPixel(3 + 9, last));
    KeepCheckedWindow(FindWindow(u"TrenvikMenuPopup", nullptr));
  });
  PopupWith([] { SimulateKeyPress(VK_ESCAPE); });
  ASSERT_EQ(gutter.size(), 3u);
  EXPECT_EQ(gutter[0], RGB(255, 0, 0)) << "the menu's image";
  EXPECT_EQ(gutter[1], RGB(0, 255, 0)) << "the item's bitmap";
  EXPECT_EQ(gutter[2], ColorToRGB(clMenuText)) << "a check mark";
}

// Pump dispatches the right click, which opens the menu; the menu's loop then reads the Down and
// Enter queued behind it. OnPopup runs before any item can be chosen, so "popup" comes first in
// the log.
TEST_F(MenuTest, ContextMenuReachesThePopupMenuOfTheControl) {
  box->SetPopupMenu(menu);
  menu->OnPopup = [](TObject*) { Note("popup"); };
  SimulateClick(TSimButton::Right, At(box, 20, 20));
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"popup", "open"}));
  EXPECT_EQ(menu->PopupComponent(), box);

  // AutoPopup off: the menu stays closed and the key stays for the control.
  EventLog().clear();
  menu->SetAutoPopup(false);
  SimulateClick(TSimButton::Right, At(box, 20, 20));
  Pump();
  EXPECT_TRUE(EventLog().empty());
}

// The keys that choose an item or leave the menu are the menu's: none of them is typed into the
// control under it once the menu has closed.
TEST_F(MenuTest, KeysThatCloseTheMenuTypeNothingIntoTheFocusedControl) {
  auto* memo = Add<TMemo>(form, "Memo", 10, 150, 200, 100);
  memo->SetPopupMenu(menu);
  Pump();
  memo->SetFocus();
  struct Case {
    UINT Key;
    std::vector<std::string> Clicked;
  };
  const Case cases[] = {{VK_RETURN, {"open"}}, {VK_SPACE, {"open"}}, {VK_ESCAPE, {}}};
  for (const Case& c : cases) {
    EventLog().clear();
    memo->SetText(u"ab");
    SimulateClick(TSimButton::Right, At(memo, 20, 20));
    SimulateKeyPress(VK_DOWN);
    SimulateKeyPress(c.Key);
    Pump();
    EXPECT_EQ(EventLog(), c.Clicked) << c.Key;
    EXPECT_EQ(memo->Text(), u"ab") << c.Key;
    EXPECT_FALSE(MenuLoopActive());
  }
}

// A control that offers a menu of its own when none is set.
class TBoxWithOwnMenu : public TTestBox {
 public:
  explicit TBoxWithOwnMenu(TComponent* AOwner) : TTestBox(AOwner) {}
  TComponent* OwnMenu = nullptr;
  // A menu set on the control wins over its own. With neither set the result is null.
  TComponent* GetPopupMenu() override { return PopupMenu() ? PopupMenu() : OwnMenu; }
};

TEST_F(MenuTest, ContextMenuAsksTheControlWhichMenuToShow) {
  auto* own = new TBoxWithOwnMenu(form);
  own->SetParent(form);
  own->SetBounds(10, 150, 200, 100);
  auto* ownMenu = new TPopupMenu(form);
  AddItem(ownMenu->Items(), u"&Own", "own");
  own->OwnMenu = ownMenu;
  Pump();
  SimulateClick(TSimButton::Right, At(own, 20, 20));
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"own"}));
  EXPECT_EQ(ownMenu->PopupComponent(), own);

  EventLog().clear();
  own->SetPopupMenu(menu);
  SimulateClick(TSimButton::Right, At(own, 20, 20));
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"open"})) << "a menu set on the control comes first";
}

TEST_F(MenuTest, ShortCutsOfPopupMenusRunFromTheFocusedControl) {
  // The menu is never opened here: the keys find its items through the focused box, so both this
  // link and the focus are needed.
  box->SetPopupMenu(menu);
  open->SetShortCut(ShortCut('D', TShiftState{ssCtrl}));
  disabled->SetShortCut(ShortCut('E', TShiftState{ssCtrl}));
  deep->SetShortCut(ShortCut(VK_F5, {}));
  box->SetFocus();
  Key('D', 2);
  Key('E', 2);  // disabled: nothing
  Key(VK_F5);   // an item of a sub-menu
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"open", "deep"}));
  // Disabling the parent also stops the short cut of the item inside it, so the log stays at two
  // entries.
  more->SetEnabled(false);
  Key(VK_F5);  // under a disabled parent
  EXPECT_EQ(EventLog().size(), 2u);
}

TEST_F(MenuTest, RadioItemsAndAutoCheck) {
  TMenuItem* a = AddItem(menu->Items(), u"A", "a");
  TMenuItem* b = AddItem(menu->Items(), u"B", "b");
  for (TMenuItem* i : {a, b}) {
    // Items with the same parent and group index exclude each other, so checking b unchecks a.
    i->SetRadioItem(true);
    i->SetGroupIndex(1);
  }
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  // Click is called directly, which shows that the check is toggled by the click itself and needs
  // no open menu.
  open->SetAutoCheck(true);
  open->Click();
  EXPECT_TRUE(open->Checked());
}

TEST_F(MenuTest, ItemsAreFreedWithTheirParentAndLeaveIt) {
  // Created without an owner, so the test has to delete it. An item can have one parent at a time,
  // hence the error when it is added to a second menu.
  TMenuItem* child = new TMenuItem(nullptr);
  more->Add(child);
  EXPECT_THROW(menu->Items()->Add(child), EMenuError);
  delete child;
  // The deleted child took itself out of its parent's list, leaving just "deep".
  EXPECT_EQ(more->Count(), 1);
  // The search ignores the hot key mark: the caption is "D&eep".
  EXPECT_EQ(more->Find(u"Deep"), deep);
  EXPECT_EQ(deep->GetParentMenu(), menu);
  EXPECT_THROW(more->Items(5), EMenuError);
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawn) {
  // The measure and draw handlers below are used because owner drawing is on for the menu.
  menu->SetOwnerDraw(true);
  int drawn = 0;
  // The width and height come in by reference, and the handler overwrites them. The pop-up has to
  // be at least 200 wide, and the row passed to the draw handler exactly 40 high.
  open->OnMeasureItem = [](TObject*, TCanvas*, int& W, int& H) {
    W = 200;
    H = 40;
  };
  open->OnDrawItem = [&](TObject*, TCanvas* C, const RECT& R, bool) {
    ++drawn;
    EXPECT_EQ(R.bottom - R.top, 40);
    C->Brush()->SetColor(clRed);
    C->FillRect(R);
  };
  RECT popupRect{};
  COLORREF first = 0;
  MenuScreenProbe probe([&](int Step) {
    if (Step > 0) return;
    HWND popup = FindWindow(u"TrenvikMenuPopup", nullptr);
    GetWindowRect(popup, &popupRect);
    HDC dc = GetDC(popup);
    // With a 3-pixel border and a 40-pixel row, (10, 10) is inside the first item and shows the
    // handler's red.
    first = GetPixel(dc, 10, 10);
    ReleaseDC(popup, dc);
    KeepCheckedWindow(popup);
  });
  PopupWith([] { SimulateKeyPress(VK_ESCAPE); });
  EXPECT_GT(drawn, 0);
  EXPECT_GE(popupRect.right - popupRect.left, 200);
  EXPECT_EQ(first, RGB(255, 0, 0));
}

// A bar over a menu of its own.
class TTestMenuBar : public TCustomMenuBar {
  TRENVIK_CLASS(TTestMenuBar, TCustomMenuBar);

 public:
  // The bar owns the root item, so the two are freed together. Tests fill root with the items that
  // appear along the bar.
  explicit TTestMenuBar(TComponent* AOwner) : TCustomMenuBar(AOwner), root(new TMenuItem(this)) {}
  TMenuItem* BarRoot() override { return root; }
  TMenuItem* root;
};
TRENVIK_IMPLEMENT_CLASS(TTestMenuBar)

class MenuBarTest : public MenuTest {
 protected:
  // The base set-up runs first, because it makes the form and the box used here. The box takes the
  // focus so that the keys go to a control and not to the bar.
  void SetUp() override {
    MenuTest::SetUp();
    bar = new TTestMenuBar(form);
    bar->SetParent(form);
    file = AddItem(bar->root, u"&Файл", "file");
    AddItem(file, u"&Выход", "exit");
    edit = AddItem(bar->root, u"&Правка", "edit");
    AddItem(edit, u"&Копировать", "copy");
    AddItem(bar->root, u"&Справка", "help");  // no drop-down: chosen like an item
    box->SetFocus();
    Pump();
  }
  TTestMenuBar* bar = nullptr;
  TMenuItem *file = nullptr, *edit = nullptr;
};

TEST_F(MenuBarTest, AltAndF10HighlightTheBarAndArrowsOpenIt) {
  struct Case {
    std::function<void()> Input;
    std::vector<std::string> Clicked;
  };
  const Case cases[] = {
      {[] {
         SimulateKeyPress(VK_MENU);
         SimulateKeyPress(VK_DOWN);
         SimulateKeyPress(VK_RETURN);
       },
       {"exit"}},
      {[] {
         SimulateKeyPress(VK_F10);
         SimulateKeyPress(VK_RIGHT);
         SimulateKeyPress(VK_DOWN);
         SimulateKeyPress(VK_RETURN);
       },
       {"copy"}},
      {[] {
         SimulateKeyPress(VK_MENU);
         // Left from the first item wraps round to the last, "help", which Enter chooses at once
         // because it has nothing to open.
         SimulateKeyPress(VK_LEFT);
         SimulateKeyPress(VK_RETURN);
       },
       {"help"}},
      {[] {
         SimulateKeyPress(VK_MENU);
         SimulateKeyPress(VK_ESCAPE);
       },
       {}},
      {[] {
         SimulateKeyPress(VK_MENU);
         SimulateKeyPress(VK_MENU);
       },
       {}},  // Alt again leaves
  };
  for (const Case& c : cases) {
    EventLog().clear();
    c.Input();
    Pump();
    EXPECT_EQ(EventLog(), c.Clicked);
    // -1 means no item is highlighted: the bar has to be left in that state, or the next case
    // would start inside it.
    EXPECT_EQ(bar->Highlighted(), -1);
    EXPECT_FALSE(MenuLoopActive());
  }
}

TEST_F(MenuBarTest, AltLetterOpensItsItemAndTheMouseMovesAlongTheBar) {
  // The bar's hot keys are Cyrillic, so the layout is switched while Alt and the letter are typed,
  // then set back for what follows.
  ActivateKeyboardLayout(HKL_RUSSIAN, 0);
  SimulateKeyDown(VK_MENU);
  SimulateText(u"п");
  SimulateKeyUp(VK_MENU);
  // Opened by its letter, the drop-down already has its first item highlighted, so Enter alone
  // chooses "copy".
  SimulateKeyPress(VK_RETURN);
  Pump();
  ActivateKeyboardLayout(HKL_US, 0);
  EXPECT_EQ(EventLog(), std::vector<std::string>{"copy"});

  EventLog().clear();
  // The rectangles are in screen coordinates, so their points go to the simulated mouse unchanged.
  RECT fileRect = bar->BarItemRect(0), editRect = bar->BarItemRect(1);
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, POINT{fileRect.left + 4, fileRect.top + 4});
  SimulateMouseMove(POINT{editRect.left + 4, editRect.top + 4});  // the drop-down follows the mouse
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(EventLog(), std::vector<std::string>{"copy"});
}

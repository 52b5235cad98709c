#include <algorithm>
#include <functional>
#include <ostream>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/RegistryStore.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// Where a bar sits along its row, and whether it hides links behind its mark.
struct TPlace {
  int left, width;
  bool hidden;
  bool operator==(const TPlace&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const TPlace& P) {
  return Out << P.left << "+" << P.width << (P.hidden ? " hiding links" : "");
}

class DxBarDockTest : public DxBarUiTest {
 protected:
  TdxBar* MakeDockedBar(const String& Caption, TdxBarDockingStyle Style, std::initializer_list<const char16_t*> Captions,
                        int Row = 0, int Left = 0) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    bar->SetDockingStyle(Style);
    bar->SetRow(Row);
    bar->SetDockedLeft(Left);
    for (const char16_t* caption : Captions) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  static RECT BoundsOf(TControl* Control) {
    return RECT{Control->Left(), Control->Top(), Control->Left() + Control->Width(), Control->Top() + Control->Height()};
  }
};

TEST_F(DxBarDockTest, ADockedBarSitsInTheTopDockWithGripAndMark) {
  TdxBar* bar = MakeDockedBar(u"Standard", dsTop, {u"Open", u"Save", u"Print"});
  TdxDockControl* top = manager->Bars()->DockControls(dsTop);
  TdxBarControl* control = bar->Control();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->DockControl(), top);
  EXPECT_EQ(top->RowCount(), 1);
  // 44 + 44 + 52 for the buttons, 11 for the mark, the grip side 6 + 2 + 2 and 2 at the end.
  EXPECT_EQ(BoundsOf(control), (RECT{0, 0, 140 + 11 + 10, 26}));
  EXPECT_EQ(top->Height(), 26);
  EXPECT_EQ(control->ClientRect(), (RECT{0, 0, 151, 22}));
  EXPECT_EQ(control->GetMarkRect(), (RECT{140, 0, 151, 22}));
  EXPECT_FALSE(control->HasHiddenLinks());
  // The dock takes the room at the top of the form: the client area starts below it.
  POINT dockOrigin = top->ClientToScreen(POINT{0, 0});
  POINT formOrigin = form->ClientToScreen(POINT{0, 0});
  EXPECT_EQ(dockOrigin.y, formOrigin.y);
  // The grip of the enhanced look: a raised 3-pixel bar one pixel after the 2-pixel frame.
  POINT barOrigin = control->ClientToScreen(POINT{0, 0});
  int gripX = barOrigin.x - 6 - 2 + 2 + 1;
  EXPECT_EQ(ScreenPixel(gripX, barOrigin.y + 5), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(ScreenPixel(gripX + 2, barOrigin.y + 5), GetSysColor(COLOR_BTNSHADOW));
  KeepCheckedScreen();
}

TEST_F(DxBarDockTest, AShortDockHidesTheTrailingLinksBehindTheChevrons) {
  form->SetBounds(100, 100, 160, 200);
  Pump();
  TdxBar* bar = MakeDockedBar(u"Standard", dsTop, {u"Open", u"Save", u"Print"});
  TdxBarControl* control = bar->Control();
  RECT client = form->ClientRect();
  EXPECT_EQ(control->Width(), client.right);
  EXPECT_TRUE(control->HasHiddenLinks());
  const auto& links = *bar->ItemLinks();
  EXPECT_FALSE(IsRectEmpty(&links.Items(1)->ItemRect()));
  EXPECT_TRUE(IsRectEmpty(&links.Items(2)->ItemRect()));
  RECT mark = control->GetMarkRect();
  EXPECT_EQ(mark.right, control->ClientRect().right);
  // The chevrons: dark pixels in the mark's upper part.
  POINT origin = control->ClientToScreen(POINT{mark.left, mark.top});
  int dark = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 11; ++x) dark += ScreenPixel(origin.x + x, origin.y + y) == GetSysColor(COLOR_BTNTEXT);
  EXPECT_GE(dark, 8);
  KeepCheckedScreen();
  // Giving the form room shows them all again.
  form->SetBounds(100, 100, 500, 200);
  Pump();
  EXPECT_FALSE(control->HasHiddenLinks());
  EXPECT_FALSE(IsRectEmpty(&links.Items(2)->ItemRect()));
}

TEST_F(DxBarDockTest, BarsShareARowAndAWholeRowBarTakesOneOfItsOwn) {
  TdxBar* first = MakeDockedBar(u"First", dsTop, {u"A", u"B"});
  TdxBar* second = MakeDockedBar(u"Second", dsTop, {u"C"}, 0, 200);
  TdxDockControl* top = manager->Bars()->DockControls(dsTop);
  EXPECT_EQ(top->RowCount(), 1);
  EXPECT_EQ(second->Control()->Left(), 200);
  EXPECT_EQ(first->Control()->Left(), 0);
  TdxBar* menu = manager->Bars()->Add();
  menu->SetCaption(u"Menu");
  menu->SetIsMainMenu(true);
  menu->SetDockingStyle(dsTop);
  AddButton(menu, u"&File");
  menu->SetVisible(true);
  Pump();
  EXPECT_EQ(top->RowCount(), 2);
  EXPECT_EQ(top->RowOf(menu->Control()), 0);
  EXPECT_EQ(menu->Control()->Width(), form->ClientRect().right);
  EXPECT_EQ(top->Height(), 52);
  KeepCheckedScreen();
}

TEST_F(DxBarDockTest, HidingTheLastBarEmptiesTheDock) {
  TdxBar* bar = MakeDockedBar(u"Standard", dsBottom, {u"Open"});
  TdxDockControl* bottom = manager->Bars()->DockControls(dsBottom);
  EXPECT_EQ(bottom->Height(), 26);
  EXPECT_EQ(bottom->Top() + bottom->Height(), form->ClientRect().bottom);
  bar->SetVisible(false);
  Pump();
  EXPECT_EQ(bar->Control(), nullptr);
  EXPECT_EQ(bottom->RowCount(), 0);
  EXPECT_EQ(bottom->Height(), 0);
}

TEST_F(DxBarDockTest, LargeIconsLayTheBarsOutAgainAndBack) {
  // The new window is not active yet when the floating bar comes back.
  manager->SetHideFloatingBarsWhenInactive(false);
  TdxBar* docked = MakeDockedBar(u"Standard", dsTop, {u"Open", u"Save"});
  TdxBar* floating = MakeFloatingBar(300, 300, {u"Float"});
  TdxDockControl* top = manager->Bars()->DockControls(dsTop);
  // Buttons are at least ButtonHeight thick: 22, and 38 with large icons; the dock adds 4.
  for (bool large : {true, false}) {
    SCOPED_TRACE(large ? "large" : "small");
    manager->SetLargeIcons(large);
    Pump();
    const int thickness = large ? 38 : 22;
    EXPECT_EQ(docked->Control()->ClientRect().bottom, thickness);
    EXPECT_EQ(top->Height(), thickness + 4);
    EXPECT_EQ(floating->Control()->ClientRect().bottom, thickness);
    EXPECT_EQ(floating->ItemLinks()->Items(0)->ItemRect().bottom, thickness);
  }
}

TEST_F(DxBarDockTest, ADockedBarDiesWithItsForm) {
  MakeDockedBar(u"Standard", dsTop, {u"Open"});
  MakeFloatingBar(300, 300, {u"Float"});
  delete form;  // docks and bar windows go before the manager
  form = NewForm<TForm>(nullptr);
}

}  // namespace

namespace {

TEST_F(DxBarDockTest, BarsComeBackWhenTheFormsWindowIsMadeAgain) {
  // The new window is not active yet when the floating bar comes back.
  manager->SetHideFloatingBarsWhenInactive(false);
  TdxBar* docked = MakeDockedBar(u"Standard", dsTop, {u"Open", u"Save"});
  TdxBar* floating = MakeFloatingBar(620, 200, {u"Cut"});
  int clicks = 0;
  static_cast<TdxBarButton*>(docked->ItemLinks()->Items(1)->Item())->OnClick = [&](TObject*) { ++clicks; };
  // A new border style makes the form's window again.
  form->SetBorderStyle(bsSingle);
  form->HandleNeeded();
  Pump();
  for (TdxBar* bar : {docked, floating}) {
    SCOPED_TRACE(StringToUtf8(bar->Caption()));
    EXPECT_TRUE(bar->Visible());
    ASSERT_NE(bar->Control(), nullptr);
    ASSERT_TRUE(bar->Control()->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(bar->Control()->Handle()));
  }
  EXPECT_EQ(docked->Control()->DockControl(), manager->Bars()->DockControls(dsTop));
  ClickAt(CentreOf(ScreenRectOf(docked->ItemLinks()->Items(1))));
  EXPECT_EQ(clicks, 1);
}

// Across a top dock of two 26-pixel rows, each row and the 23 pixels before and after it split into
// joining the row, a 5-pixel band 9 pixels in that opens a new row, and joining the next.
TEST_F(DxBarDockTest, WhereADraggedBarGoesAcrossTheRows) {
  MakeDockedBar(u"One", dsTop, {u"Open"}, 0);
  MakeDockedBar(u"Two", dsTop, {u"Save"}, 1);
  TdxDockControl* top = manager->Bars()->DockControls(dsTop);
  ASSERT_EQ(top->RowCount(), 2);
  ASSERT_EQ(top->GetRowRect(1).top, 26);
  struct TCase {
    int y;  // in the dock's client coordinates
    int row;
    bool newRow;
  };
  const TCase cases[] = {
      {-23, 0, true},  {-15, 0, true},  // before the dock: a new first row
      {-14, 0, true},  {-10, 0, true},  // the band before the first row
      {-9, 0, false},  {-1, 0, false},  // just above the first row joins it
      {0, 0, false},   {8, 0, false},   {9, 1, true},   {13, 1, true},  {14, 1, false}, {25, 1, false},
      {26, 1, false},  {34, 1, false},  {35, 2, true},  {39, 2, true},
      {40, 2, true},   {51, 2, true},   // the last row's far part: a new last row, never the first
      {52, 2, true},   {74, 2, true},   // below the rows
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.y);
    bool newRow = false;
    int row = top->FindRow(top->ClientToScreen(POINT{30, c.y}), newRow);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(newRow, c.newRow);
  }
}

// A multi-line bar in a side dock too short for it wraps into columns, the first at the right edge.
TEST_F(DxBarDockTest, AVerticalMultiLineBarWrapsIntoColumnsFromTheRight) {
  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Side");
  bar->SetDockingStyle(dsLeft);
  bar->SetMultiLine(true);
  for (int i = 0; i < 10; ++i) AddButton(bar, u"Open");  // each 23 wide and 44 high, rotated
  bar->SetVisible(true);
  Pump();
  TdxBarControl* control = bar->Control();
  ASSERT_NE(control, nullptr);
  RECT client = control->ClientRect();
  const int columnWidth = 23;
  int columns = 1;
  RECT previous{};
  for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
    TdxBarItemLink* link = bar->ItemLinks()->Items(i);
    RECT r = link->ItemRect();
    ASSERT_FALSE(IsRectEmpty(&r)) << i;
    EXPECT_EQ(r.right - r.left, columnWidth) << i;
    if (i == 0) {
      EXPECT_EQ(r.right, client.right) << "the first column lies at the right edge";
      EXPECT_EQ(r.top, 0);
    } else if (link->Control()->LineBreak()) {
      ++columns;
      EXPECT_EQ(r.right, previous.left) << i << ": the next column lies to the left";
      EXPECT_EQ(r.top, 0) << i;
    } else {
      EXPECT_EQ(r.left, previous.left) << i;
      EXPECT_EQ(r.top, previous.bottom) << i;
    }
    EXPECT_LE(r.bottom, client.bottom) << i;
    previous = r;
  }
  EXPECT_GE(columns, 2);
  EXPECT_EQ(client.right - client.left, columns * columnWidth);
  EXPECT_EQ(manager->Bars()->DockControls(dsLeft)->Width(), control->Width());
  KeepCheckedScreen();
}

// A docked bar that the dock moves (its row above gone, the form narrowed) keeps the place it took,
// and a layout saved then brings it back there.
TEST_F(DxBarDockTest, WhereTheDockMovedABarIsItsPlaceInTheSavedLayout) {
  TTempFolder temp;
  const String file = Utf8ToString(temp.Path() + "/layout.ini");
  form->SetName(u"MainForm");
  manager->SetName(u"Bars");
  TdxBar* first = MakeDockedBar(u"First", dsTop, {u"Open"}, 0, 0);
  TdxBar* second = MakeDockedBar(u"Second", dsTop, {u"Cut", u"Copy"}, 1, 120);
  TdxBarControl* control = second->Control();
  ASSERT_EQ(control->Top(), 26);
  ASSERT_EQ(control->Left(), 120);

  first->SetVisible(false);
  Pump();
  EXPECT_EQ(control->Top(), 0);
  EXPECT_EQ(second->Row(), 0) << "the row above it went";
  EXPECT_TRUE(second->OneOnRow());
  EXPECT_EQ(second->DockedTop(), 0);
  EXPECT_EQ(second->DockedLeft(), 120);

  // The far edge pushes the bar 40 pixels towards the start of its row.
  const int width = control->Width();
  form->SetClientWidth(120 + width - 40);
  Pump();
  ASSERT_EQ(control->Left(), 80);
  ASSERT_EQ(control->Width(), width) << "pushed, not shortened";
  EXPECT_EQ(second->DockedLeft(), 80);

  manager->SaveToIniFile(file);
  second->SetRow(3);
  second->SetOneOnRow(false);
  second->SetDockedLeft(0);
  second->SetDockedTop(50);
  manager->LoadFromIniFile(file);
  Pump();
  EXPECT_EQ(second->Row(), 0);
  EXPECT_TRUE(second->OneOnRow());
  EXPECT_EQ(second->DockedLeft(), 80);
  EXPECT_EQ(second->DockedTop(), 0);
  ASSERT_NE(second->Control(), nullptr);
  EXPECT_EQ(second->Control()->Left(), 80);
  EXPECT_EQ(second->Control()->Top(), 0);
  EXPECT_FALSE(first->Visible());
}

// Two bars in a row as the form narrows. First: 109 long (two 44-pixel buttons, the 10-pixel grip
// frame, the 11-pixel mark), at least 65; Second, wanted at 200: 153 long, at least 57. With room the
// far edge pushes Second towards First; without, the bars shrink from the right, Second first, and
// no bar starts before the minimum lengths of those before it, even past the row's end.
TEST_F(DxBarDockTest, AShortRowShrinksItsBarsFromTheRight) {
  TdxBar* first = MakeDockedBar(u"First", dsTop, {u"Open", u"Save"});
  TdxBar* second = MakeDockedBar(u"Second", dsTop, {u"Cut", u"Copy", u"Paste"}, 0, 200);
  struct TCase {
    int rowLength;
    TPlace first, second;
  };
  const TCase cases[] = {
      {480, {0, 109, false}, {200, 153, false}},  // where it was put
      {300, {0, 109, false}, {147, 153, false}},  // pushed back by the far edge
      {250, {0, 109, false}, {109, 141, true}},   // Second shrinks, right after First
      {200, {0, 109, false}, {109, 91, true}},
      {150, {0, 93, true}, {93, 57, true}},       // Second at its least: First shrinks
      {100, {0, 65, true}, {65, 57, true}},       // both at their least, Second past the end
      {480, {0, 109, false}, {200, 153, false}},  // the row remembers where Second was put
  };
  auto placeOf = [](TdxBar* Bar) {
    TdxBarControl* c = Bar->Control();
    return TPlace{c->Left(), c->Width(), c->HasHiddenLinks()};
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.rowLength);
    form->SetClientWidth(c.rowLength);
    Pump();
    EXPECT_EQ(manager->Bars()->DockControls(dsTop)->RowCount(), 1);
    EXPECT_EQ(placeOf(first), c.first);
    EXPECT_EQ(placeOf(second), c.second);
    if (c.rowLength == 150) KeepCheckedScreen("both shrunk");
  }
}

// What is set on a shown bar shows at once, without the bar being shown again.
TEST_F(DxBarDockTest, ChangesToAShownBarLayItOutAtOnce) {
  TdxBar* bar = MakeDockedBar(u"Standard", dsTop, {u"Open", u"Save"});
  TdxBarControl* control = bar->Control();
  const int width = control->Width();
  AddButton(bar, u"Print");
  Pump();
  EXPECT_EQ(control->Width(), width + 52);
  EXPECT_FALSE(IsRectEmpty(&bar->ItemLinks()->Items(2)->ItemRect()));
  EXPECT_FALSE(control->HasHiddenLinks());
  bar->ItemLinks()->Items(2)->SetBeginGroup(true);
  Pump();
  EXPECT_EQ(control->Width(), width + 52 + control->GetSeparatorSize());
  bar->SetShowMark(false);
  Pump();
  EXPECT_EQ(control->Width(), width + 52 + control->GetSeparatorSize() - 11);
  bar->SetUseRestSpace(true);
  Pump();
  EXPECT_EQ(control->Width(), form->ClientRect().right);
  bar->SetUseRestSpace(false);
  TdxBar* second = MakeDockedBar(u"Second", dsTop, {u"C"}, 0, 250);
  TdxDockControl* top = manager->Bars()->DockControls(dsTop);
  ASSERT_EQ(top->RowCount(), 1);
  second->SetWholeRow(true);
  Pump();
  EXPECT_EQ(top->RowCount(), 2);
  EXPECT_EQ(second->Control()->Width(), form->ClientRect().right);
  KeepCheckedScreen();
}

// A floating bar's caption drops its close button when the bar may no longer be closed.
TEST_F(DxBarDockTest, AFloatingBarThatMayNotCloseDropsItsCloseButtonAtOnce) {
  manager->SetHideFloatingBarsWhenInactive(false);
  TdxBar* floating = MakeFloatingBar(300, 300, {u"Float"});
  RECT window;
  GetWindowRect(floating->Control()->Handle(), &window);
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  const int captionTop = window.top + GetSystemMetrics(SM_CYFRAME);
  // The middle of the close button's square at the caption's right end.
  const POINT close{window.right - GetSystemMetrics(SM_CXFRAME) - metrics.iSmCaptionHeight / 2,
                    captionTop + metrics.iSmCaptionHeight / 2};
  const COLORREF caption = ScreenPixel(window.left + GetSystemMetrics(SM_CXFRAME) + 1, captionTop + 1);
  EXPECT_NE(ScreenPixel(close.x, close.y), caption);
  floating->SetAllowClose(false);
  Pump();
  EXPECT_EQ(ScreenPixel(close.x, close.y), caption);
}

// After the manager's look changes, the shown bars draw in it without waiting for a repaint.
TEST_F(DxBarDockTest, AStyleChangeReachesTheShownBarsAtOnce) {
  manager->SetHideFloatingBarsWhenInactive(false);
  TdxBar* docked = MakeDockedBar(u"Standard", dsTop, {u"Open", u"Save"});
  TdxBar* floating = MakeFloatingBar(300, 300, {u"Float"});
  SetForegroundWindow(form->Handle());
  Pump();
  auto frameLeft = [](TdxBarControl* Control) {
    RECT window;
    GetWindowRect(Control->Handle(), &window);
    return Control->ClientToScreen(POINT{0, 0}).x - window.left;
  };
  auto captionColour = [](TdxBarControl* Control) {
    RECT window;
    GetWindowRect(Control->Handle(), &window);
    return ScreenPixel(window.left + GetSystemMetrics(SM_CXFRAME) + 1,
                       window.top + GetSystemMetrics(SM_CYFRAME) + 1);
  };
  EXPECT_EQ(frameLeft(docked->Control()), 2 + 6);
  EXPECT_EQ(captionColour(floating->Control()), GetSysColor(COLOR_ACTIVECAPTION));
  manager->SetStyle(bmsStandard);
  Pump();
  // The standard grip is 9 wide: two raised bars, the second 3 pixels after the first.
  TdxBarControl* control = docked->Control();
  EXPECT_EQ(frameLeft(control), 2 + 9);
  RECT window;
  GetWindowRect(control->Handle(), &window);
  const int middle = (window.top + window.bottom) / 2;
  EXPECT_EQ(ScreenPixel(window.left + 4, middle), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(ScreenPixel(window.left + 7, middle), GetSysColor(COLOR_BTNHIGHLIGHT));
  KeepCheckedScreen("standard");
  // The flat look's floating caption takes the inactive caption colour, the form being active.
  manager->SetStyle(bmsFlat);
  Pump();
  ASSERT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_EQ(captionColour(floating->Control()), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(frameLeft(docked->Control()), 2 + 6);
  KeepCheckedScreen("flat");
}

class DxBarPlacedDockTest : public DxBarDockTest {
 protected:
  void SetUp() override {
    DxBarDockTest::SetUp();
    dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetBarManager(manager);
    bar = manager->Bars()->Add();
    bar->SetCaption(u"Placed");
    AddButton(bar, u"Open");
    AddButton(bar, u"Save");
    bar->SetDockControl(dock);
    bar->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  // A double click where the dock shows no bar.
  void DoubleClickOn(TControl* Dock) {
    POINT p = Dock->ClientToScreen(POINT{Dock->Width() - 3, Dock->Height() - 3});
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    SimulateClick(TSimButton::Left, p);
    Pump();
  }

  TdxBarDockControl* dock = nullptr;  // owned by the form
  TdxBar* bar = nullptr;
};

TEST_F(DxBarPlacedDockTest, ItHoldsItsBarsAndTurnsThemWithItsAlignment) {
  ASSERT_NE(bar->Control(), nullptr);
  EXPECT_EQ(bar->Control()->DockControl(), dock);
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_EQ(dock->Align(), alTop);
  EXPECT_EQ(dock->Height(), 26);
  EXPECT_EQ(dock->Width(), form->ClientRect().right);
  dock->SetDockAlign(dalLeft);
  Pump();
  ASSERT_NE(bar->Control(), nullptr);
  EXPECT_EQ(bar->DockingStyle(), dsLeft);
  EXPECT_TRUE(bar->Control()->IsVertical());
  EXPECT_EQ(bar->Control()->DockControl(), dock);
  EXPECT_EQ(dock->Align(), alLeft);
  EXPECT_EQ(dock->Width(), bar->Control()->Width());
  EXPECT_EQ(dock->Height(), form->ClientRect().bottom);
  KeepCheckedScreen("left");
  // Another style takes the bar out into the built-in dock of that side.
  bar->SetDockingStyle(dsBottom);
  Pump();
  EXPECT_EQ(bar->DockControl(), nullptr);
  EXPECT_EQ(bar->Control()->DockControl(), manager->Bars()->DockControls(dsBottom));
  EXPECT_EQ(dock->Width(), 0);
}

// A stored layout, in an INI file or the registry, puts the bar back into the dock, which takes its
// thickness and shows it at once.
TEST_F(DxBarPlacedDockTest, ALayoutPuttingABarBackIntoItShowsTheBar) {
  form->SetName(u"MainForm");
  manager->SetName(u"Bars");
  dock->SetName(u"PlacedDock");
  TTempFolder temp;
  const String ini = Utf8ToString(temp.Path() + "/layout.ini");
  SetRegistryStoreFileName(Utf8ToString(temp.Path() + "/layout.registry"));
  TScopeExit forgetStore([] { SetRegistryStoreFileName(String()); });
  const String key = u"\\Software\\Trenvik\\PlacedDockTest";
  const struct {
    const char* store;
    std::function<void()> save, load;
  } stores[] = {{"INI", [&] { manager->SaveToIniFile(ini); }, [&] { manager->LoadFromIniFile(ini); }},
                {"registry", [&] { manager->SaveToRegistry(key); }, [&] { manager->LoadFromRegistry(key); }}};
  for (const auto& s : stores) {
    s.save();
    bar->SetVisible(false);
    Pump();
    ASSERT_EQ(dock->Height(), 0) << s.store;
    s.load();
    Pump();
    ASSERT_NE(bar->Control(), nullptr) << s.store;
    EXPECT_EQ(bar->Control()->DockControl(), dock) << s.store;
    EXPECT_EQ(dock->Height(), 26) << s.store;
    // The grip of the enhanced look shows.
    const POINT barOrigin = bar->Control()->ClientToScreen(POINT{0, 0});
    EXPECT_EQ(ScreenPixel(barOrigin.x - 6 - 2 + 2 + 1, barOrigin.y + 5), GetSysColor(COLOR_BTNHIGHLIGHT)) << s.store;
    KeepCheckedScreen(s.store);
  }
}

TEST_F(DxBarPlacedDockTest, ItTakesTheManagersColourUntilItHasItsOwn) {
  manager->SetDockColor(clRed);
  EXPECT_EQ(dock->Color(), clRed);
  EXPECT_FALSE(dock->UseOwnColor());
  dock->SetColor(clBlue);
  EXPECT_TRUE(dock->UseOwnColor());
  manager->SetDockColor(clGreen);
  EXPECT_EQ(dock->Color(), clBlue);
  dock->SetUseOwnColor(false);
  EXPECT_EQ(dock->Color(), clGreen);
}

TEST_F(DxBarPlacedDockTest, ASunkenBorderFramesTheDockOutsideItsRows) {
  manager->SetSunkenBorder(true);
  Pump();
  EXPECT_EQ(dock->Height(), 28);
  EXPECT_EQ(dock->ClientRect().bottom, 26);
  RECT window;
  GetWindowRect(dock->Handle(), &window);
  EXPECT_EQ(ScreenPixel(window.left + 5, window.top), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(ScreenPixel(window.left + 5, window.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  KeepCheckedScreen();
  // Its own setting wins over the manager's.
  dock->SetSunkenBorder(false);
  Pump();
  EXPECT_TRUE(dock->UseOwnSunkenBorder());
  EXPECT_EQ(dock->Height(), 26);
  dock->SetUseOwnSunkenBorder(false);
  Pump();
  EXPECT_EQ(dock->Height(), 28);
  // An empty dock takes no room, border or not.
  bar->SetVisible(false);
  Pump();
  EXPECT_EQ(dock->Height(), 0);
}

// The dock's published mouse events and OnResize, fired by a user's clicks and by bars that make it
// thicker or empty it; a double click that switches customizing on is no OnDblClick.
TEST_F(DxBarPlacedDockTest, ItsPublishedEventsFireByTheirPaths) {
  std::vector<String> events;
  dock->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back(u"down"); };
  dock->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back(u"up"); };
  dock->OnClick = [&](TObject*) { events.push_back(u"click"); };
  dock->OnDblClick = [&](TObject*) { events.push_back(u"dblclick"); };
  dock->OnResize = [&](TObject*) { events.push_back(u"resize"); };
  manager->SetCanCustomize(false);
  DoubleClickOn(dock);
  for (const char16_t* event : {u"down", u"up", u"click", u"dblclick"})
    EXPECT_NE(std::find(events.begin(), events.end(), String(event)), events.end()) << StringToUtf8(event);
  EXPECT_EQ(std::count(events.begin(), events.end(), String(u"dblclick")), 1);
  events.clear();
  manager->SetCanCustomize(true);
  DoubleClickOn(dock);
  EXPECT_TRUE(manager->IsCustomizing());
  EXPECT_EQ(std::count(events.begin(), events.end(), String(u"dblclick")), 0);
  manager->SetCustomizing(false);
  Pump();

  events.clear();
  const int height = dock->Height();
  TdxBar* wide = manager->Bars()->Add();
  wide->SetCaption(u"Wide");
  AddButton(wide, u"Whole");
  wide->SetWholeRow(true);
  wide->SetDockControl(dock);
  wide->SetVisible(true);
  Pump();
  EXPECT_GT(dock->Height(), height);
  EXPECT_EQ(events, std::vector<String>{u"resize"});
  events.clear();
  wide->SetVisible(false);
  bar->SetVisible(false);
  Pump();
  EXPECT_EQ(dock->Height(), 0);
  EXPECT_FALSE(events.empty());
  EXPECT_EQ(events.back(), u"resize");
}

// The colour the shown dock paints where no bar sits: the manager's, its own once set, the
// manager's again when it gives its own up, and the form's with the manager's automatic colour.
TEST_F(DxBarPlacedDockTest, ItsColourSetOnTheShownFormPaintsTheEmptyPart) {
  const POINT empty = dock->ClientToScreen(POINT{dock->Width() - 3, dock->Height() / 2});
  struct TStep {
    const char* name;
    std::function<void()> set;
    TColor seen;
  };
  const TStep steps[] = {
      {"manager's colour", [this] { manager->SetDockColor(clRed); }, clRed},
      {"own colour", [this] { dock->SetColor(clBlue); }, clBlue},
      {"manager's colour changed under the own one", [this] { manager->SetDockColor(clLime); }, clBlue},
      {"own colour given up", [this] { dock->SetUseOwnColor(false); }, clLime},
      {"manager's automatic colour", [this] { manager->SetAutoDockColor(true); }, clBtnFace},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.set();
    Pump();
    EXPECT_EQ(ScreenPixel(empty.x, empty.y), ColorToRGB(step.seen));
  }
  KeepCheckedScreen();
}

TEST_F(DxBarPlacedDockTest, ADoubleClickOnADockSwitchesCustomizingOnWhenTheManagerAllowsIt) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    manager->SetCanCustomize(allowed);
    DoubleClickOn(dock);
    EXPECT_EQ(manager->IsCustomizing(), allowed);
    manager->SetCustomizing(false);
    Pump();
  }
  // The built-in docks as well.
  TdxBar* bottom = MakeDockedBar(u"Bottom", dsBottom, {u"A"});
  ASSERT_NE(bottom->Control(), nullptr);
  DoubleClickOn(manager->Bars()->DockControls(dsBottom));
  EXPECT_TRUE(manager->IsCustomizing());
  manager->SetCustomizing(false);
  Pump();
}

// Taken away on its own, the dock hides its bars; they can be shown again elsewhere.
TEST_F(DxBarPlacedDockTest, ADockFreedBeforeItsBarsHidesThem) {
  delete dock;
  Pump();
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(bar->DockControl(), nullptr);
  EXPECT_EQ(manager->DockControls().size(), 0u);
  bar->SetDockingStyle(dsTop);
  bar->SetVisible(true);
  Pump();
  ASSERT_NE(bar->Control(), nullptr);
  EXPECT_EQ(bar->Control()->DockControl(), manager->Bars()->DockControls(dsTop));
}

}  // namespace

/*
 * Exercises a combo item on three levels: looking up strings and keeping index and text in step
 * without a shown bar, the arithmetic that places a drop-down window, and the control with its
 * list on a visible toolbar. On the toolbar, simulated keys and clicks reach the control, which
 * keeps a current string of its own while the user types or steps. Enter, or a click on a string
 * in the list, hands that choice to the item, and only then does OnChange fire. The shown tests
 * therefore compare the control's state with the item's before and after the commit, and record
 * the texts reported by OnChange to check both their number and their order.
 */
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarComboItemTest : public DxBarTest {
 protected:
  // The form is passed as the owner, so the tests do not delete the combo themselves.
  TdxBarCombo* MakeCombo(std::initializer_list<const char16_t*> Strings) {
    auto* combo = new TdxBarCombo(form.get());
    for (const char16_t* s : Strings) combo->Items()->Add(s);
    return combo;
  }
};

TEST_F(DxBarComboItemTest, FindPrefixTakesTheFirstWholeMatchElseTheLongestCommonBeginning) {
  TdxBarCombo* combo = MakeCombo({u"Alpha", u"Alps", u"Beta", u"Abe", u"Alpine"});
  struct TCase {
    const char16_t* text;
    int found;
  };
  // "ALPS" equals the second string and so beats Alpha, which comes earlier but shares only "alp".
  // "alpi" shares four characters with Alpine against three with Alpha. "betas" still finds Beta
  // although it is longer than the string. An empty text, or one sharing not even the first
  // character, gives -1.
  const TCase cases[] = {
      {u"", -1},      {u"al", 0},    {u"ALPS", 1}, {u"alpi", 4}, {u"alx", 0},  // longest shared: "al", first
      {u"alpx", 0},   {u"abx", 3},   {u"b", 2},    {u"x", -1},   {u"betas", 2},
  };
  for (const TCase& c : cases) EXPECT_EQ(combo->FindPrefix(c.text), c.found) << StringToUtf8(c.text);
  // A later string replaces the candidate only when it shares more.
  TdxBarCombo* other = MakeCombo({u"Ax", u"Abz", u"Abq"});
  // Ax shares one character with "abd", Abz shares two and replaces it, and Abq also shares two
  // but comes later, so the answer stays 1.
  EXPECT_EQ(other->FindPrefix(u"abd"), 1);
}

TEST_F(DxBarComboItemTest, ItemIndexAndTextFollowEachOther) {
  TdxBarCombo* combo = MakeCombo({u"One", u"Two", u"Three"});
  std::vector<String> changes;
  // The text is read inside the handler, so the recorded list also proves that the new text is
  // already in place when the event fires.
  combo->OnChange = [&](TObject*) { changes.push_back(combo->Text()); };
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), u"Two");
  combo->SetText(u"three");  // found ignoring case
  EXPECT_EQ(combo->ItemIndex(), 2);
  combo->SetText(u"Four");
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(0);
  combo->SetItemIndex(3);  // the number of strings: none, and no text
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), u"");
  // One entry per step: the move to index 3 changes both index and text but reports once, with the
  // empty text. "three" is recorded as it was set, not as the string spells it.
  EXPECT_EQ(changes, (std::vector<String>{u"Two", u"three", u"Four", u"One", u""}));
  combo->SetItemIndex(2);
  // Index 2 was the last string, so after the deletion it lies beyond the two that remain.
  combo->Items()->Delete(2);
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST(DxBarDropDownPlacement, TheWindowStaysOnTheWorkArea) {
  const RECT work{0, 0, 1000, 700};
  struct TCase {
    const char* what;
    RECT control;
    SIZE window;
    bool beside;
    POINT expected;
  };
  // The window opens from the control and moves only when it would leave the work area. At the
  // right edge 900 + 200 exceeds 1000, so left becomes 1000 - 200 = 800. At the bottom 622 + 150
  // exceeds 700 and there is more room above, so top becomes 600 - 150 = 450. When neither side is
  // tall enough the larger one wins: 378 below against 300 above keeps it below, while 340 above
  // against 338 below sends it up, where 340 - 400 = -60 is raised to 0.
  const TCase cases[] = {
      {"below, room everywhere", {100, 100, 250, 122}, {200, 150}, false, {100, 122}},
      {"below, at the right edge: moved left", {900, 100, 990, 122}, {200, 150}, false, {800, 122}},
      {"below, at the bottom with more room above: opens above", {100, 600, 250, 622}, {200, 150}, false, {100, 450}},
      {"below, too tall either way, more room below: stays", {100, 300, 250, 322}, {200, 500}, false, {100, 322}},
      {"above the top of the work area: raised to it", {100, 340, 250, 362}, {200, 400}, false, {100, 0}},
      {"beside, at the right edge with more room left: opens left", {850, 100, 950, 122}, {200, 150}, true, {650, 100}},
      {"beside, at the bottom: moved up", {100, 650, 250, 672}, {200, 150}, true, {250, 550}},
  };
  for (const TCase& c : cases) {
    // Beside the control the window starts at its top right corner, otherwise at its bottom left
    // one. The control's rectangle is passed as well because flipping needs the opposite edge: in
    // the case at the right edge the left side is 850 - 200 = 650. A window beside the control
    // that is too low is only shifted up, to 700 - 150 = 550.
    POINT from = c.beside ? POINT{c.control.right, c.control.top} : POINT{c.control.left, c.control.bottom};
    EXPECT_EQ(PlaceDropDownWindow(from, c.window, c.control, c.beside, work), c.expected) << c.what;
  }
}

class DxBarComboTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeTopBar(u"Tools", 0);
    combo = new TdxBarCombo(form);
    combo->SetCaption(u"Size");
    combo->SetCategory(0);
    combo->SetWidth(120);
    for (const char16_t* s : {u"Alpha", u"Alps", u"Beta", u"Gamma"}) combo->Items()->Add(s);
    combo->OnChange = [this](TObject*) { changes.push_back(combo->Text()); };
    combo->OnCurChange = [this](TObject*) { ++curChanges; };
    tools->ItemLinks()->Add()->SetItem(combo);
    tools->SetVisible(true);
    // The form is brought to the front and pending messages are handled before a test asks for
    // rectangles or sends input.
    SetForegroundWindow(form->Handle());
    Pump();
  }
  // The cast holds because the combo's link is the only one this fixture puts on the bar.
  TdxBarComboControl* Control() const {
    return static_cast<TdxBarComboControl*>(tools->ItemLinks()->Items(0)->Control());
  }
  TdxBarDropDownListBox* List() const { return combo->ListBox(); }
  // HandleAllocated is asked first, so the handle is read only once the list has a window.
  bool ListShown() const { return List()->HandleAllocated() && IsWindowVisible(List()->Handle()); }
  RECT ScreenRect() const { return ScreenRectOf(tools->ItemLinks()->Items(0)); }
  void ClickIntoEdit() { ClickAt(POINT{ScreenRect().left + 20, CentreOf(ScreenRect()).y}); }
  // ButtonRect is relative to the bar's client area, so the bar's origin on the screen is added
  // before clicking.
  void ClickButton() {
    RECT b = Control()->ButtonRect();
    POINT origin = tools->Control()->ClientToScreen(POINT{0, 0});
    ClickAt(POINT{origin.x + (b.left + b.right) / 2, origin.y + (b.top + b.bottom) / 2});
  }

  TdxBar* tools = nullptr;
  TdxBarCombo* combo = nullptr;
  std::vector<String> changes;
  int curChanges = 0;
};

TEST_F(DxBarComboTest, UpAndDownStepThroughTheStringsAndEnterChoosesTheShownOne) {
  combo->SetItemIndex(1);
  // Setting the index above was recorded as a change too, and must not count among the user's.
  changes.clear();
  ClickIntoEdit();
  ASSERT_TRUE(Control()->Focused());
  EXPECT_EQ(Control()->CurItemIndex(), 1);
  Key(VK_DOWN);
  Key(VK_DOWN);
  // From Alps the first two presses reach Beta and Gamma, and this one has nowhere to go. The
  // later Up returns to Beta, which Enter commits as index 2. Until then the item keeps index 1.
  Key(VK_DOWN);  // stays on the last string
  EXPECT_EQ(Control()->GetText(), u"Gamma");
  EXPECT_EQ(combo->ItemIndex(), 1);
  Key(VK_UP);
  Key(VK_RETURN);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(changes, (std::vector<String>{u"Beta"}));
  EXPECT_FALSE(ListShown());
}

TEST_F(DxBarComboTest, TypingReportsEachChangeAndCommitsOnlyOnEnter) {
  ClickIntoEdit();
  Type(u"Bet");
  // One report for each of the three typed characters.
  EXPECT_EQ(curChanges, 3);
  EXPECT_TRUE(changes.empty());
  Key(VK_RETURN);
  EXPECT_EQ(changes, (std::vector<String>{u"Bet"}));
  // "Bet" is committed as typed and not completed to Beta. No string equals it, so the index is
  // -1.
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(DxBarComboTest, TheOpenListFollowsTheTypedText) {
  ClickIntoEdit();
  Key(VK_F4);
  ASSERT_TRUE(ListShown());
  // Below the edit part, right of the caption.
  RECT list;
  GetWindowRect(List()->Handle(), &list);
  EXPECT_EQ(list.left, ScreenRect().left + Control()->CaptionWidth());
  EXPECT_EQ(list.top, ScreenRect().bottom);
  // The text equals Alps, so the list selects it, and Alpha with its shared "alp" is passed over.
  Type(u"alps");
  EXPECT_EQ(List()->ItemIndex(), 1);  // the same string, ignoring case
  Key(VK_BACK);
  Key(VK_BACK);
  Key('X');
  // "alx" shares "al" with Alpha first: no selection, Alpha scrolled to the top.
  EXPECT_EQ(List()->ItemIndex(), -1);
  EXPECT_EQ(List()->TopIndex(), 0);
  EXPECT_EQ(Control()->CurItemIndex(), 0);
  // The arrows go to the open list, which shows its choice in the edit.
  // Without a selection the top string is taken first.
  Key(VK_DOWN);
  // The first press counts from the top string, 0, and lands on 1. This one reaches 2.
  Key(VK_DOWN);
  EXPECT_EQ(List()->ItemIndex(), 2);
  EXPECT_EQ(Control()->GetText(), u"Beta");
  KeepCheckedScreen();
  Key(VK_RETURN);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(DxBarComboTest, AClickOnAStringChoosesItAndClosesTheBars) {
  ClickButton();
  ASSERT_TRUE(Control()->DroppedDown());
  ASSERT_TRUE(ListShown());
  EXPECT_TRUE(Control()->Focused());
  RECT item = List()->ItemRect(2);
  POINT at = List()->ClientToScreen(CentreOf(item));
  // Moving over a row only selects it in the list. The item takes the string on the click that
  // follows.
  MoveTo(at);
  EXPECT_EQ(List()->ItemIndex(), 2);  // hot tracking
  ClickAt(at);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), u"Beta");
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(DxBarComboTest, TheButtonAltArrowsAndF4ToggleTheList) {
  struct TCase {
    const char* what;
    std::function<void()> toggle;
  };
  const TCase cases[] = {
      {"button", [this] { ClickButton(); }},
      {"F4", [this] { Key(VK_F4); }},
      {"Alt+Down", [this] { Key(VK_DOWN, 4); }},
      {"Alt+Up", [this] { Key(VK_UP, 4); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClickIntoEdit();
    c.toggle();
    EXPECT_TRUE(ListShown());
    c.toggle();
    EXPECT_FALSE(ListShown());
    EXPECT_TRUE(Control()->Focused());
    // With the list already closed, Escape and Close leave the control and the bar, so the next
    // way of toggling starts again from a fresh click.
    Key(VK_ESCAPE);
    tools->Control()->Close();
    Pump();
  }
}

TEST_F(DxBarComboTest, AReadOnlyComboNeverDropsDown) {
  combo->SetReadOnly(true);
  // Both ways in are tried, the mouse on the button and the key.
  ClickButton();
  Key(VK_F4);
  EXPECT_FALSE(ListShown());
  EXPECT_FALSE(Control()->DroppedDown());
}

TEST_F(DxBarComboTest, WithoutEditorTheTextIsPaintedAndAClickAnywhereOpensTheList) {
  combo->SetShowEditor(false);
  combo->SetItemIndex(3);
  Pump();
  ClickIntoEdit();
  EXPECT_TRUE(ListShown());
  RECT edit;
  GetWindowRect(Control()->EditHandle(), &edit);
  // The edit window still has a handle to measure, but no width, so the text seen is painted by
  // the control.
  EXPECT_EQ(edit.right - edit.left, 0);
  KeepCheckedScreen();
}

TEST_F(DxBarComboTest, TheButtonShowsADownArrow) {
  RECT b = Control()->ButtonRect();
  POINT origin = tools->Control()->ClientToScreen(POINT{0, 0});
  int cx = origin.x + (b.left + b.right) / 2;
  int cy = origin.y + (b.top + b.bottom) / 2;
  // The arrow's widest row lies above its tip.
  int top = cy - 3;
  while (top < cy + 3 && ScreenPixel(cx, top) != GetSysColor(COLOR_BTNTEXT)) ++top;
  // The scan goes down the button's centre column from three pixels above the middle. Reaching cy
  // + 3 means that no pixel in the text colour was found, and the widths below would say nothing.
  ASSERT_LT(top, cy + 3);
  int width = 0;
  for (int x = origin.x + b.left; x < origin.x + b.right; ++x) width += ScreenPixel(x, top) == GetSysColor(COLOR_BTNTEXT);
  int below = 0;
  for (int x = origin.x + b.left; x < origin.x + b.right; ++x)
    below += ScreenPixel(x, top + 1) == GetSysColor(COLOR_BTNTEXT);
  EXPECT_GE(width, 3);
  // The arrow loses one pixel on each side from its widest row to the next, so a row of 5 is
  // followed by one of 3.
  EXPECT_EQ(below, width - 2);
  KeepCheckedScreen();
}

TEST_F(DxBarComboTest, ALongListScrollsAndDropsDownQuickly) {
  // Batching the additions keeps the string list from announcing each of the 10000 separately.
  combo->Items()->BeginUpdate();
  for (int i = 0; i < 10000; ++i) combo->Items()->Add(u"Entry " + IntToStr(i));
  combo->Items()->EndUpdate();
  ClickIntoEdit();
  Key(VK_F4);
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(List()->Count(), 10004);
  Key(VK_NEXT);
  EXPECT_EQ(List()->ItemIndex(), 7);
  Type(u"entry 99");
  // The four strings from SetUp come first, so "Entry 99" is at 103. It is a whole match and is
  // taken over longer ones such as "Entry 990", which merely begin with the typed text.
  EXPECT_EQ(Control()->CurItemIndex(), 4 + 99);
  Key(VK_ESCAPE);
  ASSERT_FALSE(ListShown());
  // Dropped down at a string far down: it is the last row shown, and the scroll bar says so.
  combo->SetItemIndex(5000);
  ClickIntoEdit();
  Key(VK_F4);
  ASSERT_TRUE(ListShown());
  const RECT chosen = List()->ItemRect(5000);
  RECT client;
  GetClientRect(List()->Handle(), &client);
  EXPECT_LE(chosen.bottom, client.bottom);
  // Together with the check above this pins the chosen row to the bottom: it fits completely, but
  // another row below it would not.
  EXPECT_GT(chosen.bottom + (chosen.bottom - chosen.top), client.bottom) << "not scrolled further than needed";
  SCROLLINFO info;
  info.fMask = SIF_POS;
  ASSERT_TRUE(GetScrollInfo(List()->Handle(), SB_VERT, &info));
  EXPECT_EQ(info.nPos, List()->TopIndex());
}

}  // namespace

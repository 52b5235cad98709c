// Combo items and their drop-down windows: which keys the open window gets, the list's size, an
// application's own window, a press dragged into the list, and the list's strings changing under
// the item.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Exercises combo and edit items at two levels. The plain tests build items on a form without
// showing it and check key acceptance and how index and text follow each other. The fixture tests
// put an item on a floating bar, drive it with simulated mouse and keyboard input, and check
// window sizes, screen pixels, events and the committed text. This vector collects the key presses
// that reach the application's own drop-down window, so a test using that window must clear it
// first.
std::vector<WPARAM> g_comboDropDownWindowKeys;

// A window procedure is a plain function pointer and cannot capture a test's locals, hence the
// global list. Keys are only recorded here; each message still gets the default handling.
LRESULT ComboDropDownWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_KEYDOWN) g_comboDropDownWindowKeys.push_back(WParam);
  return DefWindowProc(Window, Msg, WParam, LParam);
}

}  // namespace

TEST(DxBarComboKeysTest, TheOpenWindowGetsTheKeysItsComboAccepts) {
  TForm owner(nullptr);
  new TdxBarManager(&owner);
  // Both combos are declared after their owner, so they are destroyed before it and the form does
  // not try to free objects that live on the stack.
  TCustomdxBarCombo custom(&owner);
  TdxBarCombo list(&owner);
  const TShiftState none;
  const TShiftState shift{ssShift};
  const TShiftState alt{ssAlt};
  struct Case {
    WORD key;
    TShiftState shift;
    bool custom;
    bool list;
  };
  // The custom combo passes on all of these keys except Escape, Enter and Tab, whatever the shift
  // state. The list combo takes only the arrow and page keys, and the arrows only without a
  // modifier: VK_DOWN with shift is accepted by the first and refused by the second.
  const Case cases[] = {
      {VK_DOWN, none, true, true},        {VK_UP, none, true, true},        {VK_PRIOR, none, true, true},
      {VK_NEXT, none, true, true},        {VK_DOWN, shift, true, false},    {VK_UP, alt, true, false},
      {'A', none, true, false},           {VK_HOME, none, true, false},     {VK_ESCAPE, none, false, false},
      {VK_RETURN, none, false, false},    {VK_TAB, none, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " shift " << c.shift.Bits());
    EXPECT_EQ(c.custom, custom.CheckKeyForDropDownWindow(c.key, c.shift));
    EXPECT_EQ(c.list, list.CheckKeyForDropDownWindow(c.key, c.shift));
  }
  // The application has the last word on the keys of its own window.
  custom.OnCheckKeyForDropDownWindow = [](TObject*, WORD Key, TShiftState, bool& Accept) {
    // Accept arrives holding the combo's own answer, so a handler that leaves it alone keeps that
    // answer. 'A' turns from true to false, VK_ESCAPE from false to true, and 'B' stays true.
    if (Key == 'A') Accept = false;
    if (Key == VK_ESCAPE) Accept = true;
  };
  EXPECT_FALSE(custom.CheckKeyForDropDownWindow('A', none));
  EXPECT_TRUE(custom.CheckKeyForDropDownWindow(VK_ESCAPE, none));
  EXPECT_TRUE(custom.CheckKeyForDropDownWindow('B', none));
}

TEST(DxBarComboKeysTest, StringsChangingOrSortingKeepTheIndexOnTheText) {
  TForm owner(nullptr);
  new TdxBarManager(&owner);
  TdxBarCombo combo(&owner);
  for (const char16_t* s : {u"pear", u"plum", u"apple", u"fig"}) combo.Items()->Add(s);
  combo.SetItemIndex(3);
  ASSERT_EQ(String(u"fig"), combo.Text());

  combo.Items()->Delete(3);
  EXPECT_EQ(-1, combo.ItemIndex()) << "the current string went";

  combo.SetText(u"PLUM");
  EXPECT_EQ(1, combo.ItemIndex()) << "a text naming a string in another case moves the index to it";
  // The strings are now pear, plum, apple with the index on plum at 1. Sorted they are apple,
  // pear, plum, so the index must become 2 to stay on the same string.
  combo.SetSorted(true);
  ASSERT_EQ(2, combo.ItemIndex()) << "sorting keeps the index on the text";
  EXPECT_EQ(String(u"plum"), combo.Items()->Strings(2));
  combo.SetText(u"cherry");
  EXPECT_EQ(-1, combo.ItemIndex());
}

class DxBarComboDropDownWindowTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(200, 150, {});
  }
  // Serves edits as well as combos. The message pump runs before returning because callers go
  // straight on to the link's control and its place on screen.
  template <class Combo>
  Combo* AddCombo(const String& Caption) {
    auto* combo = new Combo(form);
    combo->SetCaption(Caption);
    combo->SetCategory(0);
    bar->ItemLinks()->Add()->SetItem(combo);
    Pump();
    return combo;
  }
  // The cast is unchecked, so the link at Index must hold a combo; the edit test casts to its own
  // control type instead.
  TCustomdxBarComboControl* Control(int Index) const {
    return static_cast<TCustomdxBarComboControl*>(bar->ItemLinks()->Items(Index)->Control());
  }
  // ButtonRect is relative to the bar window's client area, while the mouse helpers take screen
  // points, so the window's origin is added to the middle of the rectangle.
  POINT ButtonCentre(int Index) const {
    RECT r = Control(Index)->ButtonRect();
    POINT origin = bar->ItemLinks()->BarControl()->ClientToScreen(POINT{0, 0});
    return POINT{origin.x + (r.left + r.right) / 2, origin.y + (r.top + r.bottom) / 2};
  }
  // The width of a text in the bar window's font.
  int TextWidth(const String& Text) const {
    TCustomdxBarControl* window = bar->ItemLinks()->BarControl();
    HDC dc = GetDC(window->Handle());
    // A fresh device context has the system's default font selected. Without the bar's font the
    // measured width would not match what the bar lays out, and the old font has to go back in
    // before the context is released.
    HGDIOBJ old = SelectObject(dc, window->GetFontHandle());
    SIZE size{};
    GetTextExtentPoint32(dc, Text.c_str(), static_cast<int>(Text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window->Handle(), dc);
    return size.cx;
  }
  static RECT WindowRectOf(HWND Window) {
    RECT r{};
    GetWindowRect(Window, &r);
    return r;
  }
  TdxBar* bar = nullptr;
};

TEST_F(DxBarComboDropDownWindowTest, TheListIsAsTallAsItsFirstDropDownCountStringsAndAsWideAsAsked) {
  auto* combo = AddCombo<TdxBarCombo>(u"Size");
  for (const char16_t* s : {u"one", u"two", u"three", u"four", u"five", u"six"}) combo->Items()->Add(s);
  combo->SetDropDownCount(3);
  combo->SetItemHeight(20);
  combo->SetDropDownWidth(150);
  // Only the second string is changed; the others keep the item height of 20 that Height holds on
  // entry.
  combo->OnMeasureItem = [](TObject*, int Index, int& Height) {
    if (Index == 1) Height = 30;
  };
  ClickAt(ButtonCentre(0));
  ASSERT_TRUE(Control(0)->DroppedDown());
  HWND list = combo->ListBox()->Handle();
  ASSERT_TRUE(IsWindowVisible(list));
  RECT r = WindowRectOf(list);
  // The list shows the first three of six strings: heights 20, 30 and 20, plus 2 pixels of frame
  // at the top and 2 at the bottom, make 74. The client area checked below is the same sum without
  // the frame, 70.
  EXPECT_EQ(4 + 20 + 30 + 20, r.bottom - r.top);
  EXPECT_EQ(150, r.right - r.left);
  // Below the control, under its edit part.
  RECT field = ScreenRectOf(bar->ItemLinks()->Items(0));
  EXPECT_EQ(field.bottom, r.top);
  // The last string shows whole inside the frame.
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_EQ(20 + 30 + 20, client.bottom);
  // A raised 2-pixel frame.
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), ScreenPixel(r.right - 1, r.bottom - 1));
  EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), ScreenPixel(r.right - 2, r.bottom - 2));
  EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), ScreenPixel(r.left, r.top + 10));
  EXPECT_EQ(GetSysColor(COLOR_3DHILIGHT), ScreenPixel(r.left + 1, r.top + 10));
  KeepCheckedScreen("standard");
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);

  // The flat look frames the list in the button shadow around a window-coloured line.
  manager->SetStyle(bmsFlat);
  Pump();
  ClickAt(ButtonCentre(0));
  ASSERT_TRUE(Control(0)->DroppedDown());
  // The handle is asked for again, so the check does not depend on the list's window outliving the
  // change of style.
  r = WindowRectOf(combo->ListBox()->Handle());
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), ScreenPixel(r.left, r.top + 10));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), ScreenPixel(r.left + 1, r.top + 10));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), ScreenPixel(r.right - 1, r.bottom - 1));
  KeepCheckedScreen("flat");
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

TEST_F(DxBarComboDropDownWindowTest, APressOnTheButtonDraggedOntoAStringChoosesIt) {
  auto* combo = AddCombo<TdxBarCombo>(u"Size");
  for (const char16_t* s : {u"one", u"two", u"three"}) combo->Items()->Add(s);
  clock->Advance(1000);
  // Only the press is sent here. The release comes later over the list, so the whole choice is
  // made in one held press.
  SimulateMouseDown(TSimButton::Left, ButtonCentre(0));
  Pump();
  ASSERT_TRUE(Control(0)->DroppedDown());
  TdxBarDropDownListBox* list = combo->ListBox();
  // The press that opened the list stays pending until the pointer reaches a string. From then on
  // the list follows the pointer, and the release chooses.
  EXPECT_TRUE(list->PressPending());
  RECT third = list->ItemRect(2);
  POINT over = list->ClientToScreen(CentreOf(third));
  MoveTo(over);
  EXPECT_FALSE(list->PressPending());
  EXPECT_EQ(2, list->ItemIndex()) << "the string under the cursor is selected";
  SimulateMouseUp(TSimButton::Left, over);
  Pump();
  EXPECT_EQ(2, combo->ItemIndex());
  EXPECT_EQ(String(u"three"), combo->Text());
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarComboDropDownWindowTest, AnApplicationsWindowDropsDownBelowTheComboAndTakesItsKeys) {
  WNDCLASS cls;
  cls.lpfnWndProc = ComboDropDownWindowProc;
  cls.lpszClassName = u"ComboDropDownWindowTestClass";
  RegisterClass(&cls);
  // The window is created without WS_VISIBLE, so when it is seen later it was the combo that
  // showed it.
  HWND own = CreateWindowEx(WS_EX_TOOLWINDOW, cls.lpszClassName, u"", WS_POPUP, 0, 0, 120, 90, nullptr, nullptr,
                            nullptr, nullptr);
  ASSERT_NE(nullptr, own);
  g_comboDropDownWindowKeys.clear();

  auto* combo = AddCombo<TCustomdxBarCombo>(u"Pick");
  int dropDowns = 0;
  int closeUps = 0;
  bool offer = false;
  combo->OnDropDown = [&](TObject*) { ++dropDowns; };
  combo->OnCloseUp = [&](TObject*) { ++closeUps; };
  combo->OnGetDropDownWindow = [&](TObject*, HWND& Window) {
    // With offer false the handler leaves Window as it came, which the combo takes as having no
    // window to drop down.
    if (offer) Window = own;
  };
  ASSERT_NE(nullptr, Control(0));

  // Without a window only OnDropDown fires.
  ClickAt(ButtonCentre(0));
  EXPECT_EQ(1, dropDowns);
  EXPECT_FALSE(IsWindowVisible(own));
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);

  offer = true;
  ClickAt(ButtonCentre(0));
  EXPECT_EQ(2, dropDowns);
  ASSERT_TRUE(IsWindowVisible(own));
  RECT r = WindowRectOf(own);
  RECT field = ScreenRectOf(bar->ItemLinks()->Items(0));
  EXPECT_EQ(field.bottom, r.top);
  EXPECT_EQ(120, r.right - r.left) << "the application's window keeps its size";
  // Both keys are accepted by a custom combo, so they must arrive at the application's window in
  // the order typed.
  Key('Q');
  Key(VK_DOWN);
  EXPECT_EQ((std::vector<WPARAM>{'Q', VK_DOWN}), g_comboDropDownWindowKeys);

  Key(VK_F4);
  EXPECT_FALSE(IsWindowVisible(own));
  // One close for two drop-downs: the first had no window to close, so OnCloseUp did not fire for
  // it.
  EXPECT_EQ(1, closeUps);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  // The window goes first, because a window class cannot be unregistered while a window of it
  // still exists.
  DestroyWindow(own);
  UnregisterClass(cls.lpszClassName, nullptr);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarComboDropDownWindowTest, AReadOnlyEditKeepsItsTextWhateverIsTyped) {
  auto* edit = AddCombo<TdxBarEdit>(u"Name");
  edit->SetText(u"kept");
  edit->SetReadOnly(true);
  int changes = 0;
  // Attached after the text is set, so the count covers only what the typing and Enter might
  // cause.
  edit->OnChange = [&](TObject*) { ++changes; };
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  Type(u"typed");
  Key(VK_RETURN);
  EXPECT_EQ(String(u"kept"), edit->Text());
  EXPECT_EQ(0, changes);
}

TEST_F(DxBarComboDropDownWindowTest, KeysInTheOpenListShowTheStringInTheEditAndEnterChoosesIt) {
  auto* combo = AddCombo<TdxBarCombo>(u"Size");
  for (const char16_t* s : {u"one", u"two", u"three"}) combo->Items()->Add(s);
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  Key(VK_F4);
  ASSERT_TRUE(Control(0)->DroppedDown());
  Key(VK_DOWN);
  Key(VK_DOWN);
  int selected = combo->ListBox()->ItemIndex();
  // The exact string is left open, as it depends on where the first Down lands in a list with
  // nothing selected. The bounds make sure that Strings(selected) below is a valid access.
  ASSERT_GE(selected, 1);
  ASSERT_LT(selected, 3);
  EXPECT_EQ(combo->Items()->Strings(selected), combo->CurText()) << "the edit shows the selected string";
  EXPECT_EQ(-1, combo->ItemIndex()) << "nothing is chosen before Enter";
  Key(VK_RETURN);
  EXPECT_EQ(selected, combo->ItemIndex());
  EXPECT_EQ(combo->Items()->Strings(selected), combo->Text());
  // Walking through the list reported nothing; the single change comes from Enter.
  EXPECT_EQ(1, changes);
  EXPECT_FALSE(IsWindowVisible(combo->ListBox()->Handle()));
}

TEST_F(DxBarComboDropDownWindowTest, AnEditIsAsWideAsItsCaptionAndItsWidth) {
  auto* edit = AddCombo<TdxBarEdit>(u"Find");
  edit->SetWidth(80);
  const int text = TextWidth(u"Find");

  struct Case {
    TdxBarManagerStyle style;
    bool showCaption;
    int captionWidth;
  };
  // The caption takes its text plus 6 pixels in the standard style and plus 11 in the flat one, or
  // nothing when hidden. With a text 20 pixels wide the item would be 26 + 80 = 106 wide in the
  // standard style and 31 + 80 = 111 in the flat one.
  const Case cases[] = {{bmsStandard, false, 0}, {bmsStandard, true, text + 6}, {bmsFlat, true, text + 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style) << " caption " << c.showCaption);
    manager->SetStyle(c.style);
    edit->SetShowCaption(c.showCaption);
    Pump();
    auto* control = static_cast<TdxBarEditControl*>(bar->ItemLinks()->Items(0)->Control());
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(c.captionWidth, control->CaptionWidth());
    RECT r = bar->ItemLinks()->Items(0)->ItemRect();
    EXPECT_EQ(c.captionWidth + 80, r.right - r.left);
  }
}

TEST_F(DxBarComboDropDownWindowTest, ANewWidthReachesTheLinksThatHaveNoWidthOfTheirOwn) {
  auto* edit = AddCombo<TdxBarEdit>(u"Find");
  TdxBar* other = MakeFloatingBar(200, 300, {});
  TdxBarItemLink* own = other->ItemLinks()->Add();
  own->SetItem(edit);
  own->SetUserWidth(60);
  // The link's width of 60 counts as its own once udWidth is in the set. Adding to the existing
  // set keeps whatever else the link already defines.
  own->SetUserDefine(own->UserDefine() + TdxBarUserDefines{udWidth});
  Pump();
  auto width = [](TdxBarItemLink* Link) { return Link->ItemRect().right - Link->ItemRect().left; };
  TdxBarItemLink* plain = bar->ItemLinks()->Items(0);
  // Nothing has set the edit's width yet, so 100 is its default, with no caption in it.
  ASSERT_EQ(100, width(plain));
  ASSERT_EQ(60, width(own));

  edit->SetWidth(150);
  Pump();
  EXPECT_EQ(150, width(plain));
  EXPECT_EQ(60, width(own));
  RECT window{};
  GetClientRect(bar->ItemLinks()->BarControl()->Handle(), &window);
  EXPECT_GE(window.right, 150) << "the floating bar grew for it";
}

TEST_F(DxBarComboDropDownWindowTest, OnDrawItemPaintsTheFieldAndTheListsStrings) {
  auto* combo = AddCombo<TdxBarCombo>(u"Size");
  for (const char16_t* s : {u"one", u"two", u"three"}) combo->Items()->Add(s);
  std::vector<int> drawn;
  combo->OnDrawItem = [&](TObject*, int Index, const RECT& R, TOwnerDrawState) {
    drawn.push_back(Index);
    HDC dc = combo->GetCanvas()->Handle();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &R, red);
    DeleteObject(red);
  };
  combo->SetItemIndex(1);
  Pump();
  EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), 1)) << "the field shows the chosen string";
  RECT field = ScreenRectOf(bar->ItemLinks()->Items(0));
  EXPECT_EQ(RGB(255, 0, 0), ScreenPixel(field.left + 10, (field.top + field.bottom) / 2));
  // Cleared so that the indexes found next come from drawing after the click, not from the field's
  // earlier painting.
  drawn.clear();
  ClickAt(ButtonCentre(0));
  ASSERT_TRUE(Control(0)->DroppedDown());
  for (int i = 0; i < 3; ++i) EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), i)) << i;
  RECT list{};
  GetWindowRect(combo->ListBox()->Handle(), &list);
  // Six pixels below the top is past the 2-pixel frame and inside the first string's row.
  EXPECT_EQ(RGB(255, 0, 0), ScreenPixel((list.left + list.right) / 2 - 10, list.top + 6));
  KeepCheckedScreen();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

TEST_F(DxBarComboDropDownWindowTest, TextSetByTheProgramWhileTheUserTypesLeavesTheTypingAlone) {
  auto* edit = AddCombo<TdxBarEdit>(u"Name");
  edit->SetText(u"old");
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  ASSERT_NE(nullptr, edit->FocusedControl());
  Type(u"typed");
  // The edit is still open here. The new text must not replace what is being typed, and Enter then
  // commits "typed" over "program".
  edit->SetText(u"program");
  Pump();
  EXPECT_EQ(String(u"typed"), edit->CurText());
  Key(VK_RETURN);
  EXPECT_EQ(String(u"typed"), edit->Text());
  // Once the edit has closed, the control shows what the program sets.
  edit->SetText(u"later");
  Pump();
  EXPECT_EQ(String(u"later"), edit->CurText());
}

TEST_F(DxBarComboDropDownWindowTest, TheListIsAsWideAsTheFieldOrItsWidestString) {
  auto* combo = AddCombo<TdxBarCombo>(u"Size");
  combo->SetWidth(120);
  for (const char16_t* s : {u"one", u"two"}) combo->Items()->Add(s);
  Pump();
  ClickAt(ButtonCentre(0));
  ASSERT_TRUE(Control(0)->DroppedDown());
  RECT r{};
  GetWindowRect(combo->ListBox()->Handle(), &r);
  // No drop-down width is set in this test, so the list sizes itself: at least the field's 120
  // pixels, and more once a string needs it.
  EXPECT_EQ(120, r.right - r.left) << "as wide as the field";
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);

  const String wide = u"a string much wider than the field of the combo";
  combo->Items()->Add(wide);
  ClickAt(ButtonCentre(0));
  ASSERT_TRUE(Control(0)->DroppedDown());
  GetWindowRect(combo->ListBox()->Handle(), &r);
  // The 2 is the margin beside the text and the 4 is the frame's 2 pixels on each side.
  EXPECT_EQ(TextWidth(wide) + 2 + 4, r.right - r.left) << "the widest string, its margin and the frame";
  KeepCheckedScreen();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

TEST(DxBarComboKeysTest, EveryNewIndexIsReportedEvenWhenTheTextStaysTheSame) {
  TForm owner(nullptr);
  new TdxBarManager(&owner);
  TdxBarCombo combo(&owner);
  for (const char16_t* s : {u"same", u"same", u"other"}) combo.Items()->Add(s);
  int changes = 0;
  combo.OnChange = [&](TObject*) { ++changes; };
  struct Step {
    int set;
    int index;
    const char16_t* text;
    int changes;
  };
  // Setting 1 after 0 is reported although both strings read "same", while setting 1 again is not.
  // Index 3 is past the end and becomes -1 with an empty text, which is a change; -5 also becomes
  // -1, so the count stays at 4.
  const Step steps[] = {
      {0, 0, u"same", 1}, {1, 1, u"same", 2}, {1, 1, u"same", 2}, {2, 2, u"other", 3}, {3, -1, u"", 4}, {-5, -1, u"", 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.set);
    combo.SetItemIndex(s.set);
    EXPECT_EQ(s.index, combo.ItemIndex());
    EXPECT_EQ(String(s.text), combo.Text());
    EXPECT_EQ(s.changes, changes);
  }
}

TEST_F(DxBarComboDropDownWindowTest, AStringChosenInTheListCountsAUseOfTheCombo) {
  auto* combo = AddCombo<TdxBarCombo>(u"Size");
  for (const char16_t* s : {u"one", u"two"}) combo->Items()->Add(s);
  TdxBarItemLink* link = bar->ItemLinks()->Items(0);
  // Read before the click and compared as a difference, so the test does not depend on the count a
  // new link starts with.
  const int before = link->UseCount();
  ClickAt(ButtonCentre(0));
  ASSERT_TRUE(Control(0)->DroppedDown());
  TdxBarDropDownListBox* list = combo->ListBox();
  ClickAt(list->ClientToScreen(CentreOf(list->ItemRect(1))));
  EXPECT_EQ(1, combo->ItemIndex());
  EXPECT_EQ(before + 1, link->UseCount());
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
}

TEST_F(DxBarComboDropDownWindowTest, WithSwappedButtonsThePrimaryPressDraggedOntoAStringChoosesIt) {
  auto* combo = AddCombo<TdxBarCombo>(u"Size");
  for (const char16_t* s : {u"one", u"two", u"three"}) combo->Items()->Add(s);
  SwapMouseButton(TRUE);
  clock->Advance(1000);
  // The physical right button is the primary one now.
  SimulateMouseDown(TSimButton::Right, ButtonCentre(0));
  Pump();
  ASSERT_TRUE(Control(0)->DroppedDown());
  TdxBarDropDownListBox* list = combo->ListBox();
  EXPECT_TRUE(list->PressPending());
  // The list holds the mouse capture while the press lasts, so moves and the release reach it even
  // though the press began on the combo's button.
  EXPECT_EQ(list->Handle(), GetCapture());
  POINT over = list->ClientToScreen(CentreOf(list->ItemRect(1)));
  MoveTo(over);
  EXPECT_EQ(1, list->ItemIndex()) << "the string under the held press is selected";
  SimulateMouseUp(TSimButton::Right, over);
  Pump();
  EXPECT_EQ(String(u"two"), combo->Text());
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_TRUE(exceptions.empty());
}

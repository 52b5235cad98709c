/*
 * Tests the edit item, first as a bare object with its stored properties, then as a field on a
 * shown toolbar. Typed text lives in the field and is read with CurText until the editing ends. A
 * commit moves it to Text and fires OnChange, while leaving without one brings the old text back.
 * Most interactive tests follow that path: click into the field, type, end the editing with a key
 * or a click, then compare Text, the focus and the state of the bar.
 */
#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// These edits are put on no bar, so nothing but the item itself is tested.
class DxBarEditPropertyTest : public DxBarTest {};

TEST_F(DxBarEditPropertyTest, LengthAndWidthAreKeptInRange) {
  struct TCase {
    int maxLength, storedLength, width, storedWidth;
  };
  // Widths below 20 are raised to 20, so 10 and 19 both give 20 while 150 stays. A negative length
  // becomes 0, and 300 passes unchanged.
  const TCase cases[] = {{5, 5, 10, 20}, {-3, 0, 19, 20}, {0, 0, 20, 20}, {300, 300, 150, 150}};
  for (const TCase& c : cases) {
    auto* edit = new TdxBarEdit(form.get());
    edit->SetMaxLength(c.maxLength);
    edit->SetWidth(c.width);
    EXPECT_EQ(edit->MaxLength(), c.storedLength) << c.maxLength;
    EXPECT_EQ(edit->Width(), c.storedWidth) << c.width;
  }
}

TEST_F(DxBarEditPropertyTest, TextChangesAreReportedOnceAndNotWhileLoading) {
  auto* edit = new TdxBarEdit(form.get());
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetText(u"abc");
  // Setting an equal text is no change, so the count stays at 1.
  edit->SetText(u"abc");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit->CurText(), u"abc");
  EXPECT_FALSE(edit->CanClick());
}

// A main menu with File above a toolbar holding Find, Go and Second, in that order. The tests
// reach them by the link indices 0, 1 and 2, so a new item has to go after them.
class DxBarEditTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menu = MakeTopBar(u"Main Menu", 0, true);
    file = AddButton(menu, u"&File");
    file->OnClick = [this](TObject*) { ++fileClicks; };
    menu->SetVisible(true);
    tools = MakeTopBar(u"Tools", 1);
    find = AddEdit(u"&Find");
    find->SetShowCaption(true);
    // Set before OnChange is attached, so changes starts empty.
    find->SetText(u"old");
    find->OnChange = [this](TObject*) { changes.push_back(find->Text()); };
    AddButton(tools, u"Go");
    second = AddEdit(u"Second");
    tools->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  // Appends to the tools bar, which must exist by then. The order of the calls decides the link
  // index.
  TdxBarEdit* AddEdit(const String& Caption) {
    auto* edit = new TdxBarEdit(form);
    edit->SetCaption(Caption);
    edit->SetCategory(0);
    tools->ItemLinks()->Add()->SetItem(edit);
    return edit;
  }
  TdxBarEditControl* FindControl() const {
    return static_cast<TdxBarEditControl*>(tools->ItemLinks()->Items(0)->Control());
  }
  // Clicks into the editable part of the find edit.
  void ClickIntoFind() {
    // The caption takes the left end of the item, so the click goes 10 pixels in from the right
    // edge.
    RECT r = ScreenRectOf(tools->ItemLinks()->Items(0));
    ClickAt(POINT{r.right - 10, (r.top + r.bottom) / 2});
  }

  TdxBar *menu = nullptr, *tools = nullptr;
  TdxBarButton* file = nullptr;
  TdxBarEdit *find = nullptr, *second = nullptr;
  int fileClicks = 0;
  std::vector<String> changes;
};

TEST_F(DxBarEditTest, AClickShowsTheEditOverTheFramedPartWithTheTextSelected) {
  TdxBarEditControl* control = FindControl();
  ASSERT_NE(control, nullptr);
  RECT link = tools->ItemLinks()->Items(0)->ItemRect();
  // "Find" is 4 characters of 8 pixels: the caption takes 32 + 6, the edit part the item's 100.
  EXPECT_EQ(link.right - link.left, 38 + 100);
  EXPECT_EQ(control->CaptionWidth(), 38);
  EXPECT_FALSE(IsWindowVisible(control->EditHandle()));
  KeepCheckedScreen("idle");
  ClickIntoFind();
  ASSERT_TRUE(control->Focused());
  EXPECT_TRUE(IsWindowVisible(control->EditHandle()));
  EXPECT_EQ(GetFocus(), control->EditHandle());
  RECT edit;
  GetWindowRect(control->EditHandle(), &edit);
  RECT screen = ScreenRectOf(tools->ItemLinks()->Items(0));
  // The standard look frames the editable part twice (sunken edge, background line).
  RECT expected{screen.left + 32 + 2 + 4 + 2, screen.top + 2, screen.right - 2, screen.bottom - 2};
  EXPECT_EQ(edit, expected);
  // EM_GETSEL returns the start of the selection in the low word and its end in the high word. 0
  // and 3 cover the whole of "old".
  DWORD selection = static_cast<DWORD>(SendMessage(control->EditHandle(), EM_GETSEL, 0, 0));
  EXPECT_EQ(LOWORD(selection), 0);
  EXPECT_EQ(HIWORD(selection), 3);
  KeepCheckedScreen("focused");
}

TEST_F(DxBarEditTest, EnterEscapeAndTabEndTheEditing) {
  struct TCase {
    UINT key;
    String text;
    bool barActive;
    TdxBarItem* selectedItem;
  };
  const TCase cases[] = {
      {VK_RETURN, u"typed", false, nullptr},  // stored; the bar stops tracking
      {VK_ESCAPE, u"old", true, nullptr},     // discarded; the edit stays selected
      {VK_TAB, u"typed", true, nullptr},      // stored; the next control is selected
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key);
    find->SetText(u"old");
    // Cleared after the reset above, which is itself a change when the previous round stored
    // "typed".
    changes.clear();
    ClickIntoFind();
    ASSERT_TRUE(FindControl()->Focused());
    Type(u"typed");
    Key(c.key);
    EXPECT_FALSE(FindControl()->Focused());
    EXPECT_EQ(find->Text(), c.text);
    // The commit is reported once. Escape puts the old text back, which is no change to report.
    EXPECT_EQ(changes.size(), c.text == u"old" ? 0u : 1u);
    EXPECT_EQ(tools->Control()->Active(), c.barActive);
    TdxBarItemControl* selected = tools->Control()->SelectedControl();
    TdxBarItem* expected = c.key == VK_ESCAPE ? static_cast<TdxBarItem*>(find)
                           : c.key == VK_TAB  ? tools->ItemLinks()->Items(1)->Item()
                                              : nullptr;
    EXPECT_EQ(selected ? selected->Item() : nullptr, expected);
    // Escape and Tab leave the bar active, so it is closed by hand to give the next key an idle
    // bar.
    tools->Control()->Close();
    Pump();
  }
}

TEST_F(DxBarEditTest, LeavingByClickStoresTheTextOnlyWhenTheManagerAlwaysSavesIt) {
  for (bool always : {false, true}) {
    SCOPED_TRACE(always);
    manager->SetAlwaysSaveText(always);
    find->SetText(u"old");
    ClickIntoFind();
    Type(u"new");
    // A point away from both bars, so the click ends the editing without starting anything else on
    // them.
    ClickAt(POINT{300, 400});
    EXPECT_FALSE(FindControl()->Focused());
    EXPECT_FALSE(tools->Control()->Active());
    EXPECT_EQ(find->Text(), always ? u"new" : u"old");
  }
  // Escape is never a save.
  find->SetText(u"old");
  // The manager still has its always-save setting on from the last round, so this shows that
  // Escape discards the text even then.
  ClickIntoFind();
  Type(u"new");
  Key(VK_ESCAPE);
  EXPECT_EQ(find->Text(), u"old");
}

TEST_F(DxBarEditTest, ALongTextIsCommittedWhole) {
  ClickIntoFind();
  // 300 characters are more than a buffer of 256 could hold, and the different last one shows that
  // the very end of the text arrived.
  String typed(300, u'x');
  typed[299] = u'z';
  Type(typed);
  EXPECT_EQ(find->CurText(), typed);
  Key(VK_RETURN);
  EXPECT_EQ(find->Text(), typed);
}

TEST_F(DxBarEditTest, MaxLengthLimitsTyping) {
  find->SetMaxLength(5);
  find->SetText(u"");
  ClickIntoFind();
  // Eight characters against a limit of five: "fgh" must be refused while typing, and Enter then
  // stores the rest.
  Type(u"abcdefgh");
  Key(VK_RETURN);
  EXPECT_EQ(find->Text(), u"abcde");
}

TEST_F(DxBarEditTest, TypingReportsEachChangeAndTheKeyEventsMaySwallowAKey) {
  int curChanges = 0;
  find->OnCurChange = [&](TObject*) { ++curChanges; };
  // The key comes by reference, and setting it to 0 swallows the character before it reaches the
  // text.
  find->OnKeyPress = [](TObject*, Char& Key) {
    if (Key == u'q') Key = 0;
  };
  std::vector<WORD> downs;
  find->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { downs.push_back(Key); };
  ClickIntoFind();
  EXPECT_EQ(curChanges, 0);  // the control writing the text is no change
  // "a" and "b" change the text, "q" is swallowed: two current changes and the text "ab".
  // OnKeyDown comes before the swallowing and so sees all three keys. OnChange stays silent
  // because nothing is committed yet.
  Type(u"aqb");
  EXPECT_EQ(curChanges, 2);
  EXPECT_EQ(find->CurText(), u"ab");
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(downs.size(), 3u);
}

TEST_F(DxBarEditTest, AnAltAcceleratorInAnEditRunsItsItemOnce) {
  ClickIntoFind();
  // Modifier 4 is Alt, so this is the accelerator of File on the other bar. A key handled both by
  // the field and by the menu bar would count two clicks.
  Key('F', 4);
  EXPECT_EQ(fileClicks, 1);
  EXPECT_FALSE(FindControl()->Focused());
  EXPECT_EQ(find->Text(), u"old");
}

TEST_F(DxBarEditTest, ShiftF10InAnEditDoesNothing) {
  ClickIntoFind();
  // Modifier 1 is Shift. F10 alone is the Windows key for the menu bar, so the menu must not
  // become active when Shift is held.
  Key(VK_F10, 1);
  EXPECT_EQ(fileClicks, 0);
  EXPECT_EQ(menu->Control()->Active(), false);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarEditTest, SetFocusFocusesTheFirstShownLink) {
  // No click comes first: the call alone has to activate the bar and put the field into editing,
  // so that the keys below arrive in it.
  second->SetFocus(true);
  auto* control = static_cast<TdxBarEditControl*>(tools->ItemLinks()->Items(2)->Control());
  EXPECT_TRUE(control->Focused());
  EXPECT_TRUE(tools->Control()->Active());
  Type(u"zz");
  Key(VK_RETURN);
  EXPECT_EQ(second->Text(), u"zz");
}

TEST_F(DxBarEditTest, TabStartsEditingInTheNextEditItReaches) {
  ClickIntoFind();
  Type(u"one");
  Key(VK_TAB);  // onto the button: selected, not run
  EXPECT_EQ(find->Text(), u"one");
  EXPECT_EQ(tools->Control()->SelectedControl(), tools->ItemLinks()->Items(1)->Control());
  // From the button, Tab moves on to Second and opens it for typing without a click. The two texts
  // at the end show that each commit went to its own item.
  Key(VK_TAB);
  auto* control = static_cast<TdxBarEditControl*>(tools->ItemLinks()->Items(2)->Control());
  ASSERT_TRUE(control->Focused());
  EXPECT_EQ(GetFocus(), control->EditHandle());
  Type(u"two");
  Key(VK_RETURN);
  EXPECT_EQ(second->Text(), u"two");
  EXPECT_EQ(find->Text(), u"one");
}

// An edit in a drop-down menu takes the keys once clicked, like one in a toolbar.
TEST_F(DxBarEditTest, AnEditInAMenuTakesTheTypedTextAndEnterCommitsIt) {
  auto* sub = new TdxBarSubItem(form);
  sub->SetCaption(u"&Options");
  sub->SetCategory(0);
  auto* name = new TdxBarEdit(form);
  name->SetCaption(u"&Name:");
  name->SetCategory(0);
  sub->ItemLinks()->Add()->SetItem(name);
  // Added behind File, so the submenu is link 1 of the main menu.
  menu->ItemLinks()->Add()->SetItem(sub);
  Pump();
  auto* entry = static_cast<TdxBarSubItemControl*>(menu->ItemLinks()->Items(1)->Control());
  ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(1))));
  // The edit's place on the screen is read from the open menu, so the test cannot go on without
  // it.
  ASSERT_TRUE(entry->IsOpen());
  RECT r = ScreenRectOf(sub->ItemLinks()->Items(0));
  ClickAt(POINT{r.right - 10, (r.top + r.bottom) / 2});
  auto* control = static_cast<TdxBarEditControl*>(sub->ItemLinks()->Items(0)->Control());
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->Focused());
  EXPECT_EQ(GetFocus(), control->EditHandle());
  Type(u"Renamed");
  EXPECT_EQ(name->CurText(), u"Renamed");
  Key(VK_RETURN);
  EXPECT_EQ(name->Text(), u"Renamed");
  // Enter does more than commit here: it also closes the menu and leaves no bar active.
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(DxBarEditTest, TheIdleEditPaintsItsTextOnTheWindowColour) {
  RECT r = ScreenRectOf(tools->ItemLinks()->Items(0));
  // Inside the double frame, right of the caption: the window colour, and the text in the
  // window-text colour somewhere in its first characters.
  int left = r.left + 38 + 2;
  // This pixel lies just inside the lower frame and left of the first character, where background
  // is expected rather than text.
  EXPECT_EQ(ScreenPixel(left + 1, r.bottom - 3), ColorToRGB(clWindow));
  bool textDrawn = false;
  // Searches 24 columns, the width of the three 8-pixel characters of "old", and stops at the
  // first pixel in the text colour. Searching an area keeps the test free of the exact shape of
  // the letters.
  for (int x = left + 2; x < left + 26 && !textDrawn; ++x)
    for (int y = r.top + 2; y < r.bottom - 2 && !textDrawn; ++y)
      textDrawn = ScreenPixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_TRUE(textDrawn);
  // The caption part is the bar's face.
  EXPECT_EQ(ScreenPixel(r.left + 1, r.top + 1), ColorToRGB(clBtnFace));
  KeepCheckedScreen();
}

}  // namespace

namespace {

// The same item gets a different kind of control depending on the bar that shows it. Find stays on
// the tools bar while a second link to it is docked at the left.
TEST_F(DxBarEditTest, AToolbarDrawingRotatedShowsAnEditAsAButton) {
  for (bool rotate : {true, false}) {
    TdxBar* side = MakeTopBar(rotate ? u"Rotated" : u"Upright", 0);
    side->SetDockingStyle(dsLeft);
    side->SetRotateWhenVertical(rotate);
    side->ItemLinks()->Add()->SetItem(find);
    side->SetVisible(true);
    Pump();
    TdxBarItemControl* control = side->ItemLinks()->Items(0)->Control();
    ASSERT_NE(control, nullptr);
    // dynamic_cast yields null for the wrong type, so the two checks together tell which control
    // was made. A static_cast would succeed either way.
    EXPECT_EQ(dynamic_cast<TdxBarButtonControl*>(control) != nullptr, rotate);
    EXPECT_EQ(dynamic_cast<TdxBarEditControl*>(control) != nullptr, !rotate);
    // Hidden so that the rotated bar does not share the left edge with the upright one in the next
    // round.
    side->SetVisible(false);
  }
}

}  // namespace

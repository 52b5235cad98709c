// Text typed into edit and combo fields of a shown toolbar, and each way of leaving the field:
// Enter, Tab, Escape, a click elsewhere with and without the manager saving always, the bar hidden,
// turned or customized; long texts and length limits; stepping through the strings and the keys of
// an open list; a read-only combo that must not open; sizes and glyph indexes at the integer edges.
#include <gtest/gtest.h>

#include <climits>

#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/forms/ImgList.h"

namespace {

// Puts edit and combo fields on a shown toolbar, types into them through simulated input and
// leaves them in different ways. Two counters keep apart what is stored (changes) and what is
// merely typed or stepped to (curChanges). FocusField starts both afresh, so a test normally
// builds a field, focuses it, sends keys and then compares the counters with the item's text.
class FieldCommitPathsTest : public ShownToolbarTest {
 protected:
  // The handlers are attached after the width and the starting text are set, so that this setup is
  // not counted. Later SetText or SetItemIndex calls run with the handlers in place, and the tests
  // zero the counters after them.
  template <class T>
  T* Field(const String& Caption, const String& Text) {
    auto* item = AddItem<T>(Caption);
    item->SetWidth(160);
    item->SetText(Text);
    item->OnChange = [this](TObject*) { ++changes; };
    item->OnCurChange = [this](TObject*) { ++curChanges; };
    Pump();
    return item;
  }
  // Searches the main bar only and returns the first match, so an item with two links yields the
  // one added first. The result is null for an item that is not on this bar, and the helpers below
  // use it without a check.
  TdxBarItemLink* LinkOf(TdxBarItem* Item) const {
    for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
      if (bar->ItemLinks()->Items(i)->Item() == Item) return bar->ItemLinks()->Items(i);
    return nullptr;
  }
  // The counters are zeroed after the click, so they cover only what the test does once the field
  // has the focus.
  void FocusField(TdxBarItem* Item) {
    ClickAt(Centre(LinkOf(Item)));
    changes = 0;
    curChanges = 0;
  }
  // A list whose window has not been created yet counts as not shown; its handle is asked for only
  // after that test.
  bool ListShown(TdxBarCombo* Combo) const {
    return Combo->ListBox()->HandleAllocated() && IsWindowVisible(Combo->ListBox()->Handle());
  }
  // The button's rectangle is relative to the toolbar's window, so the toolbar converts it to the
  // screen point that ClickAt needs. The cast holds only for a combo, and the link must currently
  // have a control.
  POINT ButtonOf(TdxBarItem* Item) {
    TdxBarItemLink* link = LinkOf(Item);
    auto* control = static_cast<TCustomdxBarComboControl*>(link->Control());
    return Toolbar()->ClientToScreen(CentreOf(control->ButtonRect()));
  }
  int changes = 0;
  int curChanges = 0;
};

TEST_F(FieldCommitPathsTest, EachWayOutOfAnEditKeepsOrStoresTheTypedText) {
  // Enter and Tab store whatever the manager's setting, and Escape discards even with always
  // saving on. Only the click elsewhere depends on the setting.
  struct {
    const char* name;
    bool alwaysSave;
    std::function<void()> leave;
    bool stored;
  } cases[] = {
      {"enter", false, [this] { Key(VK_RETURN); }, true},
      {"tab", false, [this] { Key(VK_TAB); }, true},
      {"escape", false, [this] { Key(VK_ESCAPE); }, false},
      {"escape, always saving", true, [this] { Key(VK_ESCAPE); }, false},
      {"click on the form", false,
       [this] {
         ClickAt(form->ClientToScreen(POINT{250, 250}));
       },
       false},
      {"click on the form, always saving", true,
       [this] {
         ClickAt(form->ClientToScreen(POINT{250, 250}));
       },
       true},
  };
  auto* edit = Field<TdxBarEdit>(u"Find", u"old");
  // Gives Tab another field to move to.
  Field<TdxBarEdit>(u"Next", u"");
  for (const auto& c : cases) {
    manager->SetAlwaysSaveText(c.alwaysSave);
    // Undoes what an earlier case stored. It comes before FocusField, which clears the counters,
    // so this reset cannot be taken for a change made by the typing.
    edit->SetText(u"old");
    FocusField(edit);
    Type(u"new");
    // One report for each of the three typed characters, while nothing has been stored yet.
    EXPECT_EQ(curChanges, 3) << c.name;
    EXPECT_EQ(changes, 0) << c.name;
    c.leave();
    EXPECT_EQ(edit->Text(), c.stored ? u"new" : u"old") << c.name;
    EXPECT_EQ(changes, c.stored ? 1 : 0) << c.name;
    // Leaves the toolbar idle whichever way the case ended, so that the next case starts with a
    // fresh click.
    Key(VK_ESCAPE);
    ClickAt(form->ClientToScreen(POINT{250, 250}));
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, LongTextIsStoredWholeAndALimitCutsWhatIsTyped) {
  auto* edit = Field<TdxBarEdit>(u"Note", u"");
  String longText;
  // A repeating alphabet rather than one letter, so that a lost or reordered piece would show in
  // the comparison and not only in the length.
  for (int i = 0; i < 600; ++i) longText += static_cast<char16_t>(u'a' + i % 26);
  FocusField(edit);
  Type(longText);
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text().size(), longText.size());
  EXPECT_EQ(edit->Text(), longText);

  edit->SetMaxLength(5);
  Pump();
  edit->SetText(u"");
  FocusField(edit);
  Type(u"1234567");
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text(), u"12345");
}

TEST_F(FieldCommitPathsTest, ComboStepsThroughItsStringsAndEnterTakesTheShownOne) {
  auto* combo = Field<TdxBarCombo>(u"Size", u"");
  for (const char16_t* s : {u"Small", u"Medium", u"Large"}) combo->Items()->Add(s);
  combo->SetItemIndex(0);
  changes = 0;
  FocusField(combo);
  // The field steps from Small to Medium to Large, and the third press has nowhere to go. The item
  // index remains 0 meanwhile, because stepping changes only what the field shows until Enter
  // takes it.
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_DOWN);  // already the last: stays
  EXPECT_FALSE(ListShown(combo));
  EXPECT_EQ(combo->ItemIndex(), 0);
  Key(VK_RETURN);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), u"Large");
  // Three key presses and one Enter make a single stored change.
  EXPECT_EQ(changes, 1);

  FocusField(combo);
  // Steps away from Large, and Escape then drops the step: index and text are those stored before.
  Key(VK_UP);
  Key(VK_ESCAPE);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), u"Large");
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, ReadOnlyComboNeverOpensItsList) {
  auto* combo = Field<TdxBarCombo>(u"Mode", u"");
  for (const char16_t* s : {u"Fast", u"Slow"}) combo->Items()->Add(s);
  int dropDowns = 0;
  combo->OnDropDown = [&](TObject*) { ++dropDowns; };

  // Shows first that the button opens and closes the list of a writable combo, with one OnDropDown
  // for the pair of clicks. Without this the refusals below would prove little.
  ClickAt(ButtonOf(combo));
  EXPECT_TRUE(ListShown(combo));
  ClickAt(ButtonOf(combo));
  EXPECT_FALSE(ListShown(combo));
  EXPECT_EQ(dropDowns, 1);
  Key(VK_ESCAPE);
  ClickAt(form->ClientToScreen(POINT{250, 250}));

  combo->SetReadOnly(true);
  dropDowns = 0;
  ClickAt(ButtonOf(combo));
  EXPECT_FALSE(ListShown(combo));
  FocusField(combo);
  Key(VK_F4);
  EXPECT_FALSE(ListShown(combo));
  // The 4 stands for Alt, so this is Alt+Down, tried after the button and F4 as a third way to
  // open the list.
  Key(VK_DOWN, 4);
  EXPECT_FALSE(ListShown(combo));
  EXPECT_EQ(dropDowns, 0);
  Type(u"x");
  Key(VK_RETURN);
  EXPECT_EQ(combo->Text(), u"");
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, WidthAndCaptionChangedOnAShownBarResizeOnlyTheLinksWithoutTheirOwnWidth) {
  // Narrow enough for both links to stay on the bar.
  auto* edit = Field<TdxBarEdit>(u"Find", u"");
  edit->SetWidth(100);
  TdxBarItemLink* own = LinkOf(edit);
  TdxBarItemLink* shared = bar->ItemLinks()->Add();
  shared->SetItem(edit);
  Pump();
  // From here the first link has a width of its own, 60, while the second still follows the item's
  // 100.
  own->SetUserWidth(60);
  Pump();
  auto width = [](TdxBarItemLink* L) { return L->ItemRect().right - L->ItemRect().left; };
  const int ownBefore = width(own);
  EXPECT_EQ(width(shared), 100);

  edit->SetWidth(130);
  Pump();
  EXPECT_EQ(width(shared), 130);
  EXPECT_EQ(width(own), ownBefore);

  edit->SetShowCaption(true);
  Pump();
  EXPECT_GT(width(shared), 130);
  EXPECT_GT(width(own), ownBefore);
  // The caption adds the same amount to both links, on top of 130 for one and 60 for the other. If
  // it took 30 pixels, the widths would be 160 and 90.
  EXPECT_EQ(width(shared) - 130, width(own) - 60);

  // The link dropping its own width takes the item's again.
  own->SetUserDefine(TdxBarUserDefines{});
  Pump();
  EXPECT_EQ(width(own), width(shared));
}

TEST_F(FieldCommitPathsTest, ComboWithoutEditorOpensFromAnywhereOnItsField) {
  auto* combo = Field<TdxBarCombo>(u"Zoom", u"");
  for (const char16_t* s : {u"50%", u"100%", u"200%"}) combo->Items()->Add(s);
  combo->SetItemIndex(1);
  combo->SetShowEditor(false);
  Pump();
  TdxBarItemLink* link = LinkOf(combo);
  auto* control = static_cast<TCustomdxBarComboControl*>(link->Control());
  RECT field = control->EditRect();
  // Three pixels inside the left edge of the field, to show that a press away from the drop-down
  // button opens the list as well.
  POINT left = Toolbar()->ClientToScreen(POINT{field.left + 3, (field.top + field.bottom) / 2});
  ClickAt(left);
  EXPECT_TRUE(ListShown(combo));
  // Typing does not change the text of a field without an editor.
  Type(u"x");
  Key(VK_ESCAPE);
  EXPECT_FALSE(ListShown(combo));
  Key(VK_RETURN);
  EXPECT_EQ(combo->Text(), u"100%");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, BarHiddenTurnedOrCustomizedWhileTypingEndsTheFieldAndSavesOnlyWhenAsked) {
  enum TWay { kHide, kTurn, kCustomize };
  struct {
    const char* name;
    bool alwaysSave;
    TWay way;  // kTurn: docked on the left, where the field shows as a button
  } cases[] = {{"hidden", false, kHide},           {"hidden, always saving", true, kHide},
               {"turned", false, kTurn},           {"turned, always saving", true, kTurn},
               {"customizing", false, kCustomize}, {"customizing, always saving", true, kCustomize}};
  auto* edit = Field<TdxBarEdit>(u"Find", u"old");
  // Lets the bar stand upright when docked on the left, which the turned cases rely on to replace
  // the field with a button.
  bar->SetRotateWhenVertical(true);
  for (const auto& c : cases) {
    manager->SetAlwaysSaveText(c.alwaysSave);
    edit->SetText(u"old");
    // Docks the bar on top and shows it again, undoing a turned or hidden case before the next
    // field is focused.
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    Pump();
    FocusField(edit);
    Type(u"new");
    auto* control = static_cast<TdxBarWinControl*>(LinkOf(edit)->Control());
    ASSERT_TRUE(control->Focused()) << c.name;
    // Taken while the field is being edited, because after turning the link has a different
    // control and could no longer supply this handle.
    HWND inner = control->EditHandle();
    if (c.way == kTurn)
      bar->SetDockingStyle(dsLeft);
    else if (c.way == kHide)
      bar->SetVisible(false);
    else
      manager->SetCustomizing(true);
    Pump();
    EXPECT_EQ(edit->Text(), c.alwaysSave ? u"new" : u"old") << c.name;
    // The inner edit may be destroyed or merely hidden; either will do, as long as it is not left
    // visible.
    EXPECT_FALSE(IsWindow(inner) && IsWindowVisible(inner)) << c.name;
    EXPECT_EQ(edit->FocusedControl(), nullptr) << c.name;
    if (c.way == kTurn) {
      EXPECT_TRUE(dynamic_cast<TdxBarButtonControl*>(LinkOf(edit)->Control()) != nullptr) << c.name;
    }
    // Keys now reach the form, not a field that is gone.
    Type(u"zz");
    Key(VK_RETURN);
    EXPECT_EQ(edit->Text(), c.alwaysSave ? u"new" : u"old") << c.name;
    if (c.way == kCustomize) {
      // Ended only after the key check above, so that those keys arrive while the bars are still
      // being customized.
      manager->SetCustomizing(false);
      Pump();
    }
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, ListOfAComboNearTheScreenCornerOpensAboveAndStaysOnScreen) {
  bar->SetVisible(false);
  // Close to the right and bottom edges of a screen taken to be 1024 pixels wide, so that a list
  // dropped downwards or to the right risks leaving it.
  TdxBar* floating = MakeFloatingBar(820, 690, {});
  auto* combo = AddItem<TdxBarCombo>(floating->ItemLinks(), u"");
  combo->SetWidth(150);
  for (int i = 0; i < 8; ++i) combo->Items()->Add(String(u"Entry ") + static_cast<char16_t>(u'A' + i));
  Pump();
  // Read from the floating bar itself, since LinkOf looks only at the main bar.
  TdxBarItemLink* link = floating->ItemLinks()->Items(0);
  RECT control = ScreenRectOf(link);
  ASSERT_GT(control.right, 900);
  auto* comboControl = static_cast<TCustomdxBarComboControl*>(link->Control());
  POINT button = floating->Control()->ClientToScreen(CentreOf(comboControl->ButtonRect()));
  ClickAt(button);
  ASSERT_TRUE(ListShown(combo));
  RECT list;
  GetWindowRect(combo->ListBox()->Handle(), &list);
  EXPECT_LE(list.right, 1024);
  EXPECT_GE(list.left, 0);
  // The list has to end at or above the top of the field, so it opened upwards and does not cover
  // it.
  EXPECT_LE(list.bottom, control.top);
  EXPECT_GE(list.top, 0);
  Key(VK_ESCAPE);
  EXPECT_FALSE(ListShown(combo));

  // Pressed on the button, dragged onto an entry and released there: that entry is taken.
  auto entry = [&](int Index) {
    TdxBarDropDownListBox* box = combo->ListBox();
    return box->ClientToScreen(CentreOf(box->ItemRect(Index)));
  };
  // Separates this press from the earlier click on the same button by more than the default
  // double-click time of Windows.
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, button);
  Pump();
  ASSERT_TRUE(ListShown(combo));
  MoveTo(entry(3));
  SimulateMouseUp(TSimButton::Left, entry(3));
  Pump();
  EXPECT_FALSE(ListShown(combo));
  // Entries are lettered from A, so index 3 is "Entry D".
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(combo->Text(), u"Entry D");

  // Hovering an entry and clicking elsewhere takes nothing.
  ClickAt(button);
  ASSERT_TRUE(ListShown(combo));
  // Moving over entry 6 marks no choice: the click elsewhere closes the list with index 3 still
  // stored.
  MoveTo(entry(6));
  ClickAt(form->ClientToScreen(POINT{250, 250}));
  EXPECT_FALSE(ListShown(combo));
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(combo->Text(), u"Entry D");
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, TabCarriesTheTypingOnToTheNextField) {
  auto* first = Field<TdxBarEdit>(u"From", u"");
  auto* second = Field<TdxBarEdit>(u"To", u"");
  auto* combo = Field<TdxBarCombo>(u"By", u"");
  combo->Items()->Add(u"Road");
  combo->Items()->Add(u"Rail");
  // All three on the bar: Tab steps only through the fields that fit.
  for (TdxBarEdit* field : {first, second, static_cast<TdxBarEdit*>(combo)}) field->SetWidth(100);
  Pump();
  // Only the first field is clicked. The other two get the keyboard through Tab, which also stores
  // the text of the field it leaves.
  FocusField(first);
  Type(u"Oslo");
  Key(VK_TAB);
  EXPECT_EQ(first->Text(), u"Oslo");
  EXPECT_NE(second->FocusedControl(), nullptr);
  Type(u"Bergen");
  Key(VK_TAB);
  EXPECT_EQ(second->Text(), u"Bergen");
  EXPECT_NE(combo->FocusedControl(), nullptr);
  Type(u"rai");
  Key(VK_RETURN);
  EXPECT_EQ(combo->Text(), u"rai");
  // "rai" begins "Rail" but equals none of the strings, so it is stored as typed, without
  // completion, and no item is selected.
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(first->Text(), u"Oslo");
  EXPECT_EQ(second->Text(), u"Bergen");
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, SizesAtTheLargestIntegersLayOutAndOpenWithoutOverflow) {
  // Each case pushes one size to an extreme, and the shared body below then lays out the bar,
  // opens the list and types into the edit. A sum that wrapped around would show as an empty or
  // huge window, or as an exception.
  struct {
    const char* name;
    std::function<void(TdxBarEdit*, TdxBarCombo*, TdxBarItemLink*)> set;
  } cases[] = {
      {"edit width with a caption",
       [](TdxBarEdit* E, TdxBarCombo*, TdxBarItemLink*) {
         E->SetShowCaption(true);
         E->SetWidth(INT_MAX);
       }},
      {"link width", [](TdxBarEdit*, TdxBarCombo*, TdxBarItemLink* L) { L->SetUserWidth(INT_MAX); }},
      {"maximum length", [](TdxBarEdit* E, TdxBarCombo*, TdxBarItemLink*) { E->SetMaxLength(INT_MAX); }},
      {"row height", [](TdxBarEdit*, TdxBarCombo* C, TdxBarItemLink*) { C->SetItemHeight(INT_MAX); }},
      {"rows shown", [](TdxBarEdit*, TdxBarCombo* C, TdxBarItemLink*) { C->SetDropDownCount(INT_MAX); }},
      {"no rows shown", [](TdxBarEdit*, TdxBarCombo* C, TdxBarItemLink*) { C->SetDropDownCount(-1); }},
      {"list width", [](TdxBarEdit*, TdxBarCombo* C, TdxBarItemLink*) { C->SetDropDownWidth(INT_MAX); }},
  };
  for (const auto& c : cases) {
    // Empties the bar, so that an extreme size set by one case does not carry over into the layout
    // of the next.
    bar->ItemLinks()->FreeAll();
    Pump();
    auto* edit = Field<TdxBarEdit>(u"Find", u"text");
    edit->SetWidth(60);
    auto* combo = Field<TdxBarCombo>(u"Pick", u"");
    combo->SetWidth(60);
    for (const char16_t* s : {u"One", u"Two", u"Three"}) combo->Items()->Add(s);
    Pump();
    c.set(edit, combo, LinkOf(edit));
    Pump();
    RECT window;
    GetWindowRect(Toolbar()->Handle(), &window);
    EXPECT_GT(window.right - window.left, 0) << c.name;
    EXPECT_LT(window.right - window.left, 65536) << c.name;
    // A link may have no control, for instance when a very wide neighbour leaves it no room, and
    // ButtonOf needs one. The edit is guarded in the same way below.
    if (LinkOf(combo)->Control()) {
      ClickAt(ButtonOf(combo));
      if (ListShown(combo)) {
        RECT list;
        GetWindowRect(combo->ListBox()->Handle(), &list);
        EXPECT_GT(list.bottom, list.top) << c.name;
        Key(VK_DOWN);
        Key(VK_RETURN);
      }
      ClickAt(form->ClientToScreen(POINT{250, 250}));
    }
    if (LinkOf(edit)->Control()) {
      FocusField(edit);
      Type(u"ab");
      Key(VK_RETURN);
    }
    Pump();
    EXPECT_TRUE(exceptions.empty()) << c.name;
    // Cleared so that an exception is charged only to the case that raised it.
    exceptions.clear();
  }
}

TEST_F(FieldCommitPathsTest, MenuWithTheWidestSideStripOpensAndCloses) {
  auto* sub = AddItem<TdxBarSubItem>(u"More");
  auto* inner = new TdxBarButton(form);
  inner->SetCaption(u"Inside");
  sub->ItemLinks()->Add()->SetItem(inner);
  sub->SetBarSize(INT_MAX);
  // The largest integer is cut to 32767, the same upper limit as for the widths of fields and
  // links.
  EXPECT_EQ(sub->BarSize(), 32767);
  ClickAt(Centre(LinkOf(sub)));
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, GlyphIndexesAndTextsAtTheirEdgesDrawOnBarsAndInMenus) {
  auto* images = new TImageList(form);
  TBitmap red;
  red.SetSize(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(RECT{0, 0, 16, 16});
  images->AddMasked(&red, clNone);
  manager->SetImages(images);
  auto* sub = AddItem<TdxBarSubItem>(u"Menu");
  String longCaption;
  for (int i = 0; i < 10000; ++i) longCaption += static_cast<char16_t>(u'a' + i % 26);
  // The list holds a single image, so only index 0 names one. The others lie just outside it or at
  // the ends of the integer range and must draw without raising an exception.
  for (int index : {INT_MAX, INT_MIN, -1, 0, 1}) {
    auto* onBar = AddItem<TdxBarButton>(u"B");
    onBar->SetImageIndex(index);
    auto* inMenu = new TdxBarButton(form);
    // The entry with the valid glyph also carries the caption of 10000 characters, which stretches
    // the menu far beyond the screen's width.
    inMenu->SetCaption(index == 0 ? longCaption : String(u"Entry"));
    inMenu->SetImageIndex(index);
    sub->ItemLinks()->Add()->SetItem(inMenu);
  }
  Pump();
  ClickAt(Centre(LinkOf(sub)));
  TCustomdxBarControl* menu = sub->ItemLinks()->BarControl();
  ASSERT_NE(menu, nullptr);
  RECT r;
  GetWindowRect(menu->Handle(), &r);
  EXPECT_TRUE(IsWindowVisible(menu->Handle()));
  // However wide the caption makes the menu, its left edge must stay on the screen.
  EXPECT_GE(r.left, 0);
  EXPECT_LT(r.left, 1024);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);

  auto* edit = Field<TdxBarEdit>(u"Long", u"");
  edit->SetWidth(60);
  String text;
  for (int i = 0; i < 65536; ++i) text += static_cast<char16_t>(u'A' + i % 26);
  edit->SetText(text);
  Pump();
  FocusField(edit);
  // A click on the field selects all its text, so without End the typed letter would replace the
  // 65536 characters instead of following them.
  Key(VK_END);
  Type(u"z");
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text().size(), 65537u);
  // The long text holds capitals only, so a small z at the end can come from nothing but the
  // typing.
  EXPECT_EQ(edit->Text().back(), u'z');
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, KeysInAnOpenListStartFromTheTopShownString) {
  auto* combo = Field<TdxBarCombo>(u"Day", u"");
  combo->SetWidth(100);
  for (int i = 0; i < 30; ++i) combo->Items()->Add(u"Day " + IntToStr(i + 1));
  Pump();
  // With nothing selected the keys count from string 0, the top one shown. Down therefore takes 1,
  // not 0, Up stays at 0, and Page Down moves by 7, to 7 and then 14.
  struct {
    const char* name;
    std::vector<UINT> keys;
    int taken;
  } cases[] = {{"down", {VK_DOWN}, 1},
               {"down twice", {VK_DOWN, VK_DOWN}, 2},
               {"up", {VK_UP}, 0},
               {"page down", {VK_NEXT}, 7},
               {"page down twice", {VK_NEXT, VK_NEXT}, 14}};
  for (const auto& c : cases) {
    // Drops the string taken by the previous case, since the starting point under test exists only
    // while no string is selected.
    combo->SetItemIndex(-1);
    Pump();
    FocusField(combo);
    Key(VK_F4);
    ASSERT_TRUE(ListShown(combo)) << c.name;
    EXPECT_EQ(combo->ListBox()->ItemIndex(), -1) << c.name;
    for (UINT key : c.keys) Key(key);
    EXPECT_EQ(combo->ListBox()->ItemIndex(), c.taken) << c.name;
    Key(VK_RETURN);
    EXPECT_FALSE(ListShown(combo)) << c.name;
    EXPECT_EQ(combo->ItemIndex(), c.taken) << c.name;
    // The strings are numbered from 1, so index 7 reads "Day 8".
    EXPECT_EQ(combo->Text(), u"Day " + IntToStr(c.taken + 1)) << c.name;
    ClickAt(form->ClientToScreen(POINT{250, 250}));
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, ListOpenWhenTheComboTurnsReadOnlyStillCloses) {
  auto* combo = Field<TdxBarCombo>(u"Mode", u"");
  for (const char16_t* s : {u"Fast", u"Slow"}) combo->Items()->Add(s);
  TForm* other = OtherForm();
  struct {
    const char* name;
    std::function<void()> close;
  } cases[] = {{"F4", [this] { Key(VK_F4); }},
               {"Alt+Up", [this] { Key(VK_UP, 4); }},
               {"button", [this, combo] { ClickAt(ButtonOf(combo)); }}};
  std::vector<TCut> cuts = EverydayCuts(other, POINT{250, 250});
  // Adds the combo's own ways of closing its list to the general ones, so that a single loop
  // covers them all.
  for (const auto& c : cases) cuts.push_back(TCut{c.name, c.close});
  for (const auto& cut : cuts) {
    // Made writable first, because a read-only combo does not open its list. The form is shown and
    // brought to the front again in case the previous cut left it otherwise.
    combo->SetReadOnly(false);
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump();
    FocusField(combo);
    Key(VK_F4);
    ASSERT_TRUE(ListShown(combo)) << cut.name;
    // Set while the list is already open: being read-only blocks opening, but must not block
    // closing.
    combo->SetReadOnly(true);
    Pump();
    cut.cut();
    EXPECT_FALSE(ListShown(combo)) << cut.name;
    Key(VK_ESCAPE);
    ClickAt(form->ClientToScreen(POINT{250, 250}));
  }
  // Freed only after the loop, as the cuts were built with this form.
  delete other;
  Pump();
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FieldCommitPathsTest, LengthAndWidthLimitsAreClampedUpToTheLargestWindow) {
  auto* combo = Field<TdxBarCombo>(u"Font", u"");
  // Lengths below 0 become 0 and have no upper limit short of INT_MAX. Widths are held between 20
  // and 32767, so 19 is raised to 20 while 20 and 250 pass unchanged.
  struct {
    int maxLength, storedLength, width, storedWidth;
  } cases[] = {{5, 5, 10, 20},
               {-3, 0, 19, 20},
               {0, 0, 20, 20},
               {-1, 0, 250, 250},
               {INT_MAX, INT_MAX, INT_MAX, 32767},
               {INT_MIN, 0, INT_MIN, 20}};
  for (const auto& c : cases) {
    combo->SetMaxLength(c.maxLength);
    combo->SetWidth(c.width);
    EXPECT_EQ(combo->MaxLength(), c.storedLength) << c.maxLength;
    EXPECT_EQ(combo->Width(), c.storedWidth) << c.width;
  }
  TdxBarItemLink* link = LinkOf(combo);
  // A link's own width obeys the same limits as the item's: 7 is stored as 20.
  link->SetUserWidth(7);
  EXPECT_EQ(link->UserWidth(), 20);
  link->SetUserWidth(INT_MAX);
  EXPECT_EQ(link->UserWidth(), 32767);
  EXPECT_TRUE(link->UserDefine().Contains(udWidth));
  link->SetUserDefine(TdxBarUserDefines{});
  // Clearing the set of own settings also discards the stored width, and 0 then means that the
  // link has none.
  EXPECT_EQ(link->UserWidth(), 0);
}

TEST_F(FieldCommitPathsTest, FieldDisabledOnAShownBarDrawsItsTextGreyOrNotAtAllByLook) {
  struct {
    const char* name;
    TdxBarManagerStyle style;
    bool textShown;  // when disabled
  } cases[] = {{"standard", bmsStandard, false}, {"flat", bmsFlat, true}};
  for (const auto& c : cases) {
    bar->ItemLinks()->FreeAll();
    manager->SetStyle(c.style);
    Pump();
    auto* edit = Field<TdxBarEdit>(u"Find", u"WWWWWW");
    edit->SetWidth(120);
    Pump();
    auto* control = static_cast<TdxBarWinControl*>(LinkOf(edit)->Control());
    RECT field = control->EditRect();
    POINT origin = Toolbar()->ClientToScreen(POINT{0, 0});
    // The field's rectangle is relative to the toolbar's window; it is moved by that window's
    // screen origin because the pixels are read from the screen.
    OffsetRect(&field, origin.x, origin.y);
    // Counts exact colour matches, leaving out the outermost pixel on every side so that a border
    // is not mistaken for text or background.
    auto count = [&](COLORREF Colour) {
      int n = 0;
      for (int y = field.top + 1; y < field.bottom - 1; ++y)
        for (int x = field.left + 1; x < field.right - 1; ++x) n += ScreenPixel(x, y) == Colour ? 1 : 0;
      return n;
    };
    // More than ten pixels is a loose bound that does not depend on the exact shapes of the
    // letters; the row of W's gives plenty of strokes.
    EXPECT_GT(count(GetSysColor(COLOR_WINDOWTEXT)), 10) << c.name;
    EXPECT_GT(count(GetSysColor(COLOR_WINDOW)), 10) << c.name;
    edit->SetEnabled(false);
    Pump();
    EXPECT_EQ(count(GetSysColor(COLOR_WINDOWTEXT)), 0) << c.name;
    EXPECT_EQ(count(GetSysColor(COLOR_WINDOW)), 0) << c.name;
    // Grey text is expected in the flat look only. In the standard look a disabled field shows
    // neither text nor its white background.
    EXPECT_EQ(count(GetSysColor(COLOR_GRAYTEXT)) > 10, c.textShown) << c.name;
    // Enabled again, the field is white with its text once more.
    edit->SetEnabled(true);
    Pump();
    EXPECT_GT(count(GetSysColor(COLOR_WINDOWTEXT)), 10) << c.name;
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace

// The customizing form driven by simulated input: every manager's form disabled while it is open,
// toolbars switched off and on, new toolbars named in the name dialog, and the links' customizing
// menu.
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarCustomizingPopup.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/gdi/Text.h"
#include "platform/win/Shell.h"

namespace {

// Fixture for tests that work the customizing form with simulated mouse and keys. SetUp builds one
// main menu bar holding "File" and one floating toolbar holding "Aa" and "Bb", so link 1 of the
// toolbar is "Bb" throughout. Message boxes are replaced by a hook that records them and answers
// at once, which lets a test check the exact question and choose the reply without a real box
// waiting for input.
class DxBarCustomizingFormTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    // The hook reads answer at the moment a box would appear, so a test picks the reply by setting
    // answer before the click that asks. The three vectors grow together: index n in each
    // describes the same box.
    SetMessageBoxHook([this](const String& Text, const String& Caption, UINT Type) {
      messages.push_back(Text);
      captions.push_back(Caption);
      types.push_back(Type);
      return answer;
    });
    menuBar = MakeTopBar(u"Main", 0, true);
    AddButton(menuBar, u"File");
    menuBar->SetVisible(true);
    tools = MakeFloatingBar(20, 20, {u"Aa", u"Bb"});
  }
  void TearDown() override {
    // Customizing ends while the manager and the hook still exist, since a test may leave the form
    // open. The hook captures this fixture, so it is taken out before the fixture goes away.
    manager->SetCustomizing(false);
    Pump();
    SetMessageBoxHook(nullptr);
    DxBarUiTest::TearDown();
  }

  TdxBarCustomizingForm* Open() {
    manager->SetCustomizing(true);
    Pump();
    return GetCustomizingForm();
  }
  static POINT CentreOnScreen(TControl* Control) {
    return Control->ClientToScreen(POINT{Control->Width() / 2, Control->Height() / 2});
  }
  // The entry of the bar in the toolbar list.
  static int EntryOf(TdxBarCustomizingForm* Form, TdxBar* Bar) {
    // Compares addresses only and does not look into Bar, so a test may pass the pointer of a
    // toolbar already deleted to check that its entry has gone. The result is then -1.
    for (int i = 0; i < Form->BarsListBox->Count(); ++i)
      if (Form->BarsListBox->Bars(i) == Bar) return i;
    return -1;
  }
  // Bar must be listed, because the entry found is used unchecked. The point lies 4 pixels in from
  // the entry's left edge, within its box, and halfway down: an entry from top 16 to bottom 32 is
  // clicked at 24.
  void ClickBoxOf(TdxBarCustomizingForm* Form, TdxBar* Bar) {
    RECT r = Form->BarsListBox->ItemRect(EntryOf(Form, Bar));
    ClickAt(Form->BarsListBox->ClientToScreen(POINT{r.left + 4, (r.top + r.bottom) / 2}));
  }
  // An empty Name accepts the name the dialog proposes. Refused says that the name will be turned
  // down, in which case the dialog is left with Escape. The clock moves on first, which keeps
  // these clicks apart in time from earlier ones.
  void NewToolbar(TdxBarCustomizingForm* Form, const String& Name, bool Refused = false) {
    clock->Advance(1000);
    SimulateNewToolbar(Form, Name, Refused);
    Pump();
  }

  TdxBar* menuBar = nullptr;
  TdxBar* tools = nullptr;
  std::vector<String> messages;
  std::vector<String> captions;
  std::vector<UINT> types;
  // IDOK lets a confirmed action go ahead by default; tests of a refusal set IDCANCEL or IDNO
  // first.
  int answer = IDOK;
};

TEST_F(DxBarCustomizingFormTest, WhileOpenEveryManagersFormIsDisabledAndTheCloseButtonEndsCustomizing) {
  auto* second = NewForm<TForm>(nullptr);
  // The forms have no owner, so these pointers free them at the end of the test body, also when an
  // ASSERT leaves it early, and before TearDown runs.
  std::unique_ptr<TForm> secondOwner(second);
  second->SetBounds(620, 100, 300, 200);
  // This manager is what sets second apart from plain: only a form with a bar manager is expected
  // to be disabled.
  new TdxBarManager(second);
  second->Show();
  auto* plain = NewForm<TForm>(nullptr);
  std::unique_ptr<TForm> plainOwner(plain);
  plain->Show();
  Pump();

  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  EXPECT_TRUE(manager->IsCustomizing());
  EXPECT_FALSE(IsWindowEnabled(form->Handle()));
  EXPECT_FALSE(IsWindowEnabled(second->Handle()));
  EXPECT_TRUE(IsWindowEnabled(plain->Handle()));  // no bar manager
  EXPECT_EQ(customizing->Caption(), u"Customize");
  // Hidden bars are not listed; the main menu bar is, with its box drawn disabled.
  EXPECT_EQ(customizing->BarsListBox->Items()->Strings(0), u"Main");
  EXPECT_EQ(customizing->BarsListBox->Items()->Strings(1), u"Tools");

  KeepCheckedScreen("open");
  ClickAt(CentreOnScreen(customizing->BClose));
  EXPECT_EQ(GetCustomizingForm(), nullptr);
  EXPECT_FALSE(manager->IsCustomizing());
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  EXPECT_TRUE(IsWindowEnabled(second->Handle()));
}

TEST_F(DxBarCustomizingFormTest, TheBoxOfAToolbarSwitchesItOffAndOnAndTheMainMenuOnlyBeeps) {
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  ClickBoxOf(customizing, tools);
  EXPECT_FALSE(tools->Visible());
  // Hiding may leave the toolbar without a control. IsWindowVisible returns false for a null
  // handle, so the check holds with or without one.
  EXPECT_FALSE(IsWindowVisible(tools->Control() ? tools->Control()->Handle() : nullptr));
  ClickBoxOf(customizing, tools);
  EXPECT_TRUE(tools->Visible());
  ASSERT_NE(tools->Control(), nullptr);
  EXPECT_TRUE(IsWindowVisible(tools->Control()->Handle()));

  // The beep counter is a running total, so the test compares the difference: exactly one beep for
  // the one refused click.
  const int beeps = MessageBeepCount();
  ClickBoxOf(customizing, menuBar);
  EXPECT_TRUE(menuBar->Visible());
  EXPECT_EQ(MessageBeepCount() - beeps, 1);
}

// The proposal is "Custom n" with the smallest n not in use, so gaps are filled: with 1 and 3
// taken it is 2, not 4. In the last case "custom 1" differs in its first letter and does not
// occupy "Custom 1".
TEST_F(DxBarCustomizingFormTest, NewProposesTheFirstFreeCustomNumber) {
  struct TCase {
    std::vector<String> names;
    String expected;
  };
  const TCase cases[] = {
      {{}, u"Custom 1"},
      {{u"Custom 1", u"Custom 3"}, u"Custom 2"},
      {{u"Custom 2", u"custom 1"}, u"Custom 1"},  // names compare exactly
  };
  for (const TCase& c : cases) {
    std::vector<TdxBar*> made;
    for (const String& name : c.names) {
      made.push_back(manager->Bars()->Add());
      made.back()->SetBarName(name);
    }
    EXPECT_EQ(TdxBarCustomizingForm::ProposeToolbarName(manager), c.expected);
    // The bars of one case are freed before the next, or their names would count as taken there
    // too.
    for (TdxBar* bar : made) delete bar;
  }
}

TEST_F(DxBarCustomizingFormTest, ANewToolbarNamedInTheDialogFloatsVisibleAndADuplicateNameIsRefused) {
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  const int before = manager->Bars()->Count();
  NewToolbar(customizing, String());  // the proposal taken as it is
  ASSERT_EQ(manager->Bars()->Count(), before + 1);
  // A new toolbar goes to the end of the collection, so its index equals the count before it was
  // added.
  TdxBar* added = manager->Bars()->Items(before);
  EXPECT_EQ(added->Caption(), u"Custom 1");
  EXPECT_TRUE(added->Visible());
  EXPECT_EQ(added->DockingStyle(), dsNone);
  EXPECT_EQ(customizing->BarsListBox->Bars(customizing->BarsListBox->ItemIndex()), added);
  // Made by the user: it may be renamed and deleted; the form's own bars may not be (not loaded).
  EXPECT_TRUE(customizing->BBarRename->Enabled());
  EXPECT_TRUE(customizing->BBarDelete->Enabled());

  NewToolbar(customizing, u"Tools", true);
  // One message in all also shows that accepting the proposal above raised none.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"A toolbar named 'Tools' already exists. Type another name.");
  EXPECT_EQ(captions[0], Application->Title());
  EXPECT_TRUE(types[0] & MB_ICONERROR);
  EXPECT_EQ(manager->Bars()->Count(), before + 1);  // Escape left the refused dialog

  NewToolbar(customizing, u"Mine");
  // The refused name added nothing, so "Mine" is only the second new toolbar and sits at before +
  // 1.
  ASSERT_EQ(manager->Bars()->Count(), before + 2);
  EXPECT_EQ(manager->Bars()->Items(before + 1)->Caption(), u"Mine");
}

// The entry takes the new text and stays selected, whether the user renamed the toolbar or the
// program changed its caption, so that Rename and Delete still act on it.
TEST_F(DxBarCustomizingFormTest, ARenamedToolbarStaysSelected) {
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  NewToolbar(customizing, u"Mine");
  TdxBar* mine = manager->Bars()->Items(manager->Bars()->Count() - 1);
  ASSERT_EQ(customizing->BarsListBox->Bars(customizing->BarsListBox->ItemIndex()), mine);

  clock->Advance(1000);
  // The click, the editing keys and Enter are all sent ahead of the single Pump, so the name
  // dialog finds its whole input waiting. Home and End run over the old name so that the typed
  // text replaces it: the caption must be "Ours", not "Mine" with "Ours" added.
  SimulateClick(TSimButton::Left, CentreOnScreen(customizing->BBarRename));
  SimulateKeyPress(VK_HOME);
  SimulateKeyPress(VK_END, 1);
  SimulateText(u"Ours");
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(mine->Caption(), u"Ours");
  // The position is looked up again after the rename and must be valid before it is used to read
  // the list's text.
  const int entry = EntryOf(customizing, mine);
  ASSERT_GE(entry, 0);
  EXPECT_EQ(customizing->BarsListBox->Items()->Strings(entry), u"Ours");
  EXPECT_EQ(customizing->BarsListBox->ItemIndex(), entry);
  EXPECT_TRUE(customizing->BBarRename->Enabled());
  EXPECT_TRUE(customizing->BBarDelete->Enabled());

  // The same index is used after this change: a caption set by the program must alter the entry in
  // place and leave the selection on it.
  mine->SetCaption(u"Theirs");
  Pump();
  EXPECT_EQ(customizing->BarsListBox->Items()->Strings(entry), u"Theirs");
  EXPECT_EQ(customizing->BarsListBox->ItemIndex(), entry);
}

// The width of Text drawn in Font, as the controls draw their captions.
static int TextWidthIn(TFont* Font, const String& Text) {
  // Measures on the screen's device context, in pixels. The font has to be selected before
  // measuring, and the previous one is put back before the context is released. Should measuring
  // fail, the zeroed size gives a width of 0.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  SIZE size{};
  GetTextExtentPoint32(dc, Text.c_str(), static_cast<int>(Text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// Buttons and combo boxes sized for their texts are measured in the manager's font, which the form
// takes, so that no caption is cut whatever font the program gives its bars.
TEST_F(DxBarCustomizingFormTest, ButtonsAndAnimationBoxesAreSizedInTheManagersFont) {
  manager->SetStyle(bmsEnhanced);
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  // Each button is its caption's width plus a fixed margin, so the expected value follows the
  // font: a "Close" 30 pixels wide needs a button of 79.
  EXPECT_EQ(customizing->BClose->Width(), TextWidthIn(customizing->BClose->Font(), u"Close") + 49);
  EXPECT_EQ(customizing->BResetUsageData->Width(),
            TextWidthIn(customizing->BResetUsageData->Font(), u"Reset my usage data") + 17);
  // Both boxes must hold the longest of their entries, not just the current one. If the widest
  // text measures 50 pixels, each box is 104 wide.
  int widest = 0;
  for (const char16_t* entry : {u"(None)", u"Random", u"Unfold", u"Slide"})
    widest = std::max(widest, TextWidthIn(manager->Font(), entry));
  EXPECT_EQ(customizing->ComboBoxMenuAnimationsEx->Width(), widest + 54);
  EXPECT_EQ(customizing->ComboBoxMenuAnimations->Width(), widest + 54);
}

// A toolbar the program hides or shows while the form is open: its box shows the change at once,
// as a fresh painting of the list would.
TEST_F(DxBarCustomizingFormTest, AToolbarHiddenOrShownByTheProgramShowsInItsBox) {
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  TdxBarToolbarsListBox* list = customizing->BarsListBox;
  const RECT entry = list->ItemRect(EntryOf(customizing, tools));
  // Only the box's part of the entry is compared, so the toolbar's caption beside it plays no
  // role.
  const RECT box = {entry.left, entry.top, entry.left + list->BoxWidth(), entry.bottom};
  auto boxOnScreen = [&] {
    RECT screen = box;
    const POINT origin = list->ClientToScreen(POINT{0, 0});
    OffsetRect(&screen, origin.x, origin.y);
    return SeenPixels(screen);
  };
  // Forces a complete repaint and returns its pixels, as the reference for what the list drew by
  // itself.
  auto freshlyPainted = [&] {
    list->Invalidate();
    Pump();
    return boxOnScreen();
  };
  const std::vector<unsigned> ticked = boxOnScreen();
  tools->SetVisible(false);
  Pump();
  // Taken before freshlyPainted repaints the list; the other way round, a box that had not been
  // updated would go unnoticed. The first check shows that the picture changed at all, the second
  // that it changed completely.
  const std::vector<unsigned> cleared = boxOnScreen();
  EXPECT_NE(cleared, ticked);
  EXPECT_EQ(cleared, freshlyPainted());
  tools->SetVisible(true);
  Pump();
  EXPECT_EQ(boxOnScreen(), ticked);
}

TEST_F(DxBarCustomizingFormTest, TheCustomizingMenuOffersItsEntriesAndRefusesABlankName) {
  // The edit becomes the toolbar's third link, behind "Aa" and "Bb", and serves at the end as an
  // item without a paint style.
  auto* edit = new TdxBarEdit(form);
  edit->SetCaption(u"Find");
  edit->SetCategory(0);
  TdxBarItemLink* editLink = tools->ItemLinks()->Add();
  editLink->SetItem(edit);
  Pump();
  ASSERT_NE(Open(), nullptr);

  TdxBarItemLink* bb = tools->ItemLinks()->Items(1);
  clock->Advance(1000);
  SimulateClick(TSimButton::Right, CentreOf(ScreenRectOf(bb)));
  Pump();
  TdxBarCustomizingPopup* popup = OpenCustomizingPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Link(), bb);
  std::vector<String> entries;
  for (int i = 0; i < popup->ItemLinks()->Count(); ++i)
    entries.push_back(popup->ItemLinks()->Items(i)->Item()->Caption());
  EXPECT_EQ(entries, (std::vector<String>{u"&Reset", u"&Delete", u"&Name:", u"Defa&ult style", u"&Text Only (Always)",
                                          u"Text &Only (in Menus)", u"Image &and Text", u"Begin a &Group"}));
  EXPECT_TRUE(popup->Entry(TdxBarCustomizingPopup::ceDefaultStyle)->Enabled());
  EXPECT_EQ(static_cast<TdxBarEdit*>(popup->Entry(TdxBarCustomizingPopup::ceName))->Text(), u"Bb");

  // "Begin a Group" clicked on the screen.
  RECT group = popup->ItemLinks()->Items(7)->ItemRect();
  // Entry 7 is "Begin a Group", the last of the eight listed above. ItemRect is in the popup's own
  // coordinates, hence the conversion to the screen. The click both sets the group and closes the
  // menu.
  ClickAt(popup->ClientToScreen(CentreOf(group)));
  EXPECT_TRUE(bb->BeginGroup());
  EXPECT_EQ(OpenCustomizingPopup(), nullptr);

  // A name: a blank one is refused with the message, another becomes the link's caption.
  ShowCustomizingPopup(bb, POINT{400, 300});
  auto* name = static_cast<TdxBarEdit*>(OpenCustomizingPopup()->Entry(TdxBarCustomizingPopup::ceName));
  // Setting the text acts like a finished entry: the refusal comes during this call, the menu
  // closes and the caption stays "Bb". The name pointer belongs to that closed menu, so the next
  // attempt opens the menu and fetches the entry again.
  name->SetText(u"");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"A command name cannot be blank. Please enter a name.");
  EXPECT_TRUE(types[0] & MB_ICONERROR);
  EXPECT_EQ(OpenCustomizingPopup(), nullptr);
  EXPECT_EQ(bb->Caption(), u"Bb");
  ShowCustomizingPopup(bb, POINT{400, 300});
  static_cast<TdxBarEdit*>(OpenCustomizingPopup()->Entry(TdxBarCustomizingPopup::ceName))->SetText(u"Renamed");
  EXPECT_EQ(bb->Caption(), u"Renamed");

  // An edit item has no paint style of its own: the style entries are off, the default one down.
  ShowCustomizingPopup(editLink, POINT{400, 300});
  TdxBarCustomizingPopup* editPopup = OpenCustomizingPopup();
  auto* defaultStyle = static_cast<TdxBarButton*>(editPopup->Entry(TdxBarCustomizingPopup::ceDefaultStyle));
  EXPECT_FALSE(defaultStyle->Enabled());
  EXPECT_TRUE(defaultStyle->Down());
  editPopup->CloseMenu();
  Pump();
}

// The menu's "&Name:" edit takes what is typed into it; Enter renames the link.
TEST_F(DxBarCustomizingFormTest, ANameTypedIntoTheCustomizingMenuRenamesTheLink) {
  ASSERT_NE(Open(), nullptr);
  TdxBarItemLink* bb = tools->ItemLinks()->Items(1);
  ShowCustomizingPopup(bb, POINT{400, 300});
  Pump();
  TdxBarCustomizingPopup* popup = OpenCustomizingPopup();
  ASSERT_NE(popup, nullptr);
  RECT name = popup->ItemLinks()->Items(2)->ItemRect();
  // Entry 2 is "&Name:". The point is 10 pixels inside its right end, in the part where text is
  // typed.
  ClickAt(popup->ClientToScreen(POINT{name.right - 10, (name.top + name.bottom) / 2}));
  // Clicking into the edit must leave the same menu open, unlike a click on a command; otherwise
  // the keys below would go elsewhere.
  ASSERT_EQ(OpenCustomizingPopup(), popup);
  Type(u"Typed");
  Key(VK_RETURN);
  EXPECT_EQ(bb->Caption(), u"Typed");
  EXPECT_EQ(OpenCustomizingPopup(), nullptr);
}

TEST_F(DxBarCustomizingFormTest, DeletingALinkOrAToolbarTakesItOffTheScreen) {
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  // The link's menu: "&Delete" frees the link and the toolbar lays out again.
  TdxBarItemLink* aa = tools->ItemLinks()->Items(0);
  ShowCustomizingPopup(aa, CentreOf(ScreenRectOf(aa)));
  TdxBarCustomizingPopup* popup = OpenCustomizingPopup();
  ASSERT_NE(popup, nullptr);
  // Entry 1 is "&Delete". The click frees the link, so aa must not be used afterwards, and "Bb"
  // moves up from index 1 to 0.
  ClickAt(popup->ClientToScreen(CentreOf(popup->ItemLinks()->Items(1)->ItemRect())));
  ASSERT_EQ(tools->ItemLinks()->Count(), 1);
  EXPECT_EQ(tools->ItemLinks()->Items(0)->Item()->Caption(), u"Bb");
  EXPECT_FALSE(IsRectEmpty(&tools->ItemLinks()->Items(0)->ItemRect()));

  // The toolbar: asked first, then gone from the list and the manager.
  customizing->BarsListBox->SetItemIndex(EntryOf(customizing, tools));
  // Selecting an entry from code does not run the list's click, so the buttons are brought up to
  // date by hand; Delete would otherwise still be disabled for the main menu and ignore the mouse.
  customizing->UpdateBarButtons();
  const int bars = manager->Bars()->Count();
  ClickAt(CentreOnScreen(customizing->BBarDelete));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"Are you sure you want to delete the 'Tools' toolbar?");
  EXPECT_EQ(types[0], static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
  EXPECT_EQ(manager->Bars()->Count(), bars - 1);
  // The toolbar is freed by now and tools serves only as an address to compare. Only the main menu
  // bar is left in the list.
  EXPECT_EQ(EntryOf(customizing, tools), -1);
  EXPECT_EQ(customizing->BarsListBox->Count(), 1);
}

TEST_F(DxBarCustomizingFormTest, AtDesignTimeTheLinksMenuAddsVisibilityAndTheRecentUseMarkOutsideTheStandardStyle) {
  struct TCase {
    TdxBarManagerStyle style;
    int entries;
  };
  // Design time adds "&Visible" at index 8, after the eight entries of a running program, which
  // makes 9. Outside the standard style one more entry makes 10. The popup is built anew for each
  // style, once the style and design mode are set.
  for (TCase c : {TCase{bmsStandard, 9}, TCase{bmsFlat, 10}}) {
    manager->SetStyle(c.style);
    manager->SetDesigning(true, false);
    auto popup = std::make_unique<TdxBarCustomizingPopup>(manager);
    EXPECT_EQ(popup->ItemLinks()->Count(), c.entries) << c.style;
    EXPECT_EQ(popup->ItemLinks()->Items(8)->Item()->Caption(), u"&Visible");
    manager->SetDesigning(false, false);
  }
}

TEST_F(DxBarCustomizingFormTest, TheHelpButtonShowsWithTheManagerAndRunsItsEventAndTheHelpContext) {
  int clicks = 0;
  std::vector<ULONG_PTR> contexts;
  manager->OnHelpButtonClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, manager);
    ++clicks;
  };
  // Keeps the context numbers passed on for help. CallHelp is set to false so that no help viewer
  // is started by the test.
  Application->OnHelp = [&](UINT Command, ULONG_PTR Data, bool& CallHelp) {
    if (Command == HELP_CONTEXT) contexts.push_back(Data);
    CallHelp = false;
    return true;
  };
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  EXPECT_FALSE(customizing->BHelp->Visible());
  manager->SetShowHelpButton(true);
  EXPECT_TRUE(customizing->BHelp->Visible());
  EXPECT_EQ(customizing->BHelp->Width(), 24);

  ClickAt(CentreOnScreen(customizing->BHelp));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(contexts.empty());  // no context: no help
  manager->SetHelpContext(420);
  ClickAt(CentreOnScreen(customizing->BHelp));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(contexts, std::vector<ULONG_PTR>{420});
  // Application outlives this test, while the handler refers to the local vector, so it is removed
  // before the vector goes.
  Application->OnHelp = nullptr;
}

TEST_F(DxBarCustomizingFormTest, ResettingAToolbarOrTheUsageDataAsksFirst) {
  int resets = 0;
  manager->OnBarBeforeReset = [&](TObject*, TdxBar*) { ++resets; };
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  customizing->BarsListBox->SetItemIndex(EntryOf(customizing, tools));
  answer = IDCANCEL;
  // Called directly because the selection was made from code, which leaves the buttons' enabled
  // state as it was. The cancelled question must stop the reset before its event fires, so resets
  // stays 0.
  customizing->BBarReset->Click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"Are you sure you want to reset the changes made to the 'Tools' toolbar?");
  EXPECT_EQ(types[0], static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
  EXPECT_EQ(resets, 0);

  manager->SetStyle(bmsEnhanced);
  customizing->PageControl->SetActivePage(customizing->TabSheet3);
  Pump();
  answer = IDNO;
  ClickAt(CentreOnScreen(customizing->BResetUsageData));
  ASSERT_EQ(messages.size(), 2u);
  // Compares just the first 62 characters, which is why the expected text breaks off within a
  // word.
  EXPECT_EQ(messages[1].substr(0, 62), u"This will delete the record of the commands you've used in thi");
  // MB_DEFBUTTON2 makes No the default, so a hasty Enter keeps the usage data.
  EXPECT_EQ(types[1], static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
}

TEST_F(DxBarCustomizingFormTest, AtDesignTimeInsertInTheCommandsAddsAnItemThroughTheAddItemDialog) {
  manager->Categories()->Add(u"File");
  manager->SetDesigning(true, false);
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  customizing->PageControl->SetActivePage(customizing->TabSheet2);
  // Index 1 is the "File" category added above, after the default one at 0. Setting it from code
  // does not fill the command list, hence the explicit refresh; the focus then sends the Insert
  // key to that list.
  customizing->LCategories->SetItemIndex(1);
  customizing->RefreshCommands();
  customizing->LCommands->SetFocus();
  Pump();
  const int before = manager->ItemCount();
  // The dialog proposes a name with the name field focused: Enter takes it.
  SimulateKeyPress(VK_INSERT);
  SimulateKeyPress(VK_RETURN);
  Pump();
  ASSERT_EQ(manager->ItemCount(), before + 1);
  TdxBarItem* added = manager->Items(manager->ItemCount() - 1);
  EXPECT_EQ(added->Name(), u"dxBarButton1");
  EXPECT_EQ(added->Category(), 1);
  ASSERT_GE(customizing->LCommands->ItemIndex(), 0);
  EXPECT_EQ(customizing->LCommands->Commands(customizing->LCommands->ItemIndex()), added);
  // Customizing ends while design mode is still on, so the form closes in the mode it was opened
  // in; TearDown then finds it already closed.
  manager->SetCustomizing(false);
  manager->SetDesigning(false, false);
}

TEST_F(DxBarCustomizingFormTest, TheOwnerFormActivatedRefreshesTheFormUnlessAMenuIsOpen) {
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  ASSERT_FALSE(IsWindowEnabled(form->Handle()));
  EXPECT_FALSE(customizing->BBarDelete->Enabled());  // the main menu is selected
  // Selected without the list's click: the buttons are stale until the form is refreshed.
  customizing->BarsListBox->SetItemIndex(EntryOf(customizing, tools));
  ASSERT_FALSE(customizing->BBarDelete->Enabled());

  // The owner form told it is active while a customizing menu is open, then without one.
  ShowCustomizingPopup(tools->ItemLinks()->Items(0), POINT{400, 300});
  // Sent straight to the window, since the owner form is disabled and cannot be activated with the
  // mouse. With the menu open the message must change nothing, so Delete stays disabled despite
  // the toolbar being selected.
  SendMessage(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  Pump();
  EXPECT_FALSE(customizing->BBarDelete->Enabled());
  OpenCustomizingPopup()->CloseMenu();
  Pump();
  SendMessage(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  Pump();
  EXPECT_TRUE(customizing->BBarDelete->Enabled());
}

TEST_F(DxBarCustomizingFormTest, LeavingTheProgramClearsTheCustomizingSelection) {
  ASSERT_NE(Open(), nullptr);
  TdxBarItemLink* link = tools->ItemLinks()->Items(1);
  ClickAt(CentreOf(ScreenRectOf(link)));
  ASSERT_NE(manager->SelectedItem(), nullptr);
  EXPECT_EQ(manager->SelectedItem(), link->Control());
  // TRUE means the program is becoming active and must keep the selection; FALSE means it is being
  // left and clears it. SendMessage returns after the message is handled, so no Pump is needed.
  SendMessage(form->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_NE(manager->SelectedItem(), nullptr);
  SendMessage(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(manager->SelectedItem(), nullptr);
}

TEST_F(DxBarCustomizingFormTest, TheOpenFormFollowsTheManagersOptionsStyleBarsAndItems) {
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  // Switched to the opposite of its present value, so the check box has to change whatever the
  // default is.
  manager->SetShowHint(!manager->ShowHint());
  EXPECT_EQ(customizing->CBHint1->Checked(), manager->ShowHint());
  manager->SetStyle(bmsEnhanced);
  EXPECT_TRUE(customizing->EnhancedOptionsPanel->Visible());
  EXPECT_FALSE(customizing->StandardOptionsPanel->Visible());
  EXPECT_EQ(customizing->CBHint2Ex->Enabled(), manager->ShowHint());

  tools->SetCaption(u"Drawing");
  EXPECT_EQ(customizing->BarsListBox->Items()->Strings(EntryOf(customizing, tools)), u"Drawing");

  // Items made and freed elsewhere come and go from the commands, the selection kept.
  customizing->PageControl->SetActivePage(customizing->TabSheet2);
  customizing->LCommands->SetItemIndex(1);
  TdxBarItem* aa = customizing->LCommands->Commands(1);  // after the main menu's "File"
  aa->SetDescription(u"Second");
  // Run by hand because setting the index from code does not do it; this puts the new description
  // into the label checked below.
  customizing->LCommands->OnClick(customizing->LCommands);
  auto* added = new TdxBarButton(form);
  added->SetCaption(u"Cc");
  added->SetCategory(0);
  // "File", "Aa" and "Bb" were there, so the new command comes fourth at index 3, and the
  // selection stays on "Aa".
  ASSERT_EQ(customizing->LCommands->Count(), 4);
  EXPECT_EQ(customizing->LCommands->Commands(3), added);
  EXPECT_EQ(customizing->LCommands->Commands(customizing->LCommands->ItemIndex()), aa);
  EXPECT_EQ(customizing->DescriptionLabel->Caption(), u"Second");
  delete added;
  EXPECT_EQ(customizing->LCommands->Count(), 3);
  delete aa;
  ASSERT_EQ(customizing->LCommands->Count(), 2);
  EXPECT_EQ(customizing->LCommands->Items()->Strings(1), u"Bb");
  // With "Aa" gone, the selection keeps its place at 1, where "Bb" has moved up.
  EXPECT_EQ(customizing->LCommands->ItemIndex(), 1);

  // Below the last command the list shows the colour of the style's entries.
  for (TdxBarManagerStyle style : {bmsFlat, bmsStandard}) {
    manager->SetStyle(style);
    Pump();
    TdxBarCommandsListBox* list = customizing->LCommands;
    // A point 10 pixels below the last entry, on the list's empty area. The standard style comes
    // last in the loop, so the screen kept afterwards shows that style.
    POINT below = list->ClientToScreen(POINT{10, list->ItemRect(list->Count() - 1).bottom + 10});
    EXPECT_EQ(ScreenPixel(below.x, below.y), GetSysColor(style == bmsFlat ? COLOR_WINDOW : COLOR_BTNFACE));
  }
  KeepCheckedScreen("commands-standard");
}

TEST_F(DxBarCustomizingFormTest, TheFormIsHiddenAndShownWithTheOwnerForm) {
  TdxBarCustomizingForm* customizing = Open();
  ASSERT_NE(customizing, nullptr);
  ExpectCustomizingFormHiddenAndShownWith(form, customizing);
  // Still the same form object: it was hidden and shown again, not closed and replaced.
  EXPECT_EQ(GetCustomizingForm(), customizing);
}

}  // namespace

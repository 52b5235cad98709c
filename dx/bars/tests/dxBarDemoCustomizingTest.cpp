// Customizing the demonstration form as a person would: its own toolbars kept from renaming and
// deleting, one switched off and on, a new one named in the name dialog, a command dragged onto a
// toolbar, links dragged off and copied with Ctrl; and a toolbar's buttons switched off and on
// through "&Add or Remove Buttons" on its mark.
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarDemoForm.h"
#include "dx/bars/tests/dxBarDemoUiTest.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Shell.h"

namespace {

// Replaces the base fixture's form with the demonstration form and works its toolbars through the
// customizing form or through the mark on a toolbar. In the first fixture customizing is on from
// SetUp to TearDown, and message boxes are answered with OK by a hook that keeps their texts. The
// drag test holds its expected items in vectors and edits them alongside each drag, so every
// comparison covers the whole toolbar. The second fixture leaves customizing off and uses the
// buttons menu instead, comparing the links that are visible.
class DxBarDemoCustomizingTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    // The inherited form goes first, then form and manager are pointed at the demo's own, so
    // helpers that use those fields work on the demo.
    delete form;
    demo = NewBarsDemoForm();
    form = demo;
    manager = demo->BarManager;
    form->Show();
    Pump();
    manager->SetCustomizing(true);
    Pump();
    customizing = GetCustomizingForm();
    // Without the hook a message box would wait for an answer in the middle of the simulated
    // input.
    SetMessageBoxHook([this](const String& Text, const String&, UINT) {
      messages.push_back(Text);
      return IDOK;
    });
  }
  void TearDown() override {
    manager->SetCustomizing(false);
    Pump();
    // The hook captures this fixture, so it must be gone before the fixture is.
    SetMessageBoxHook(nullptr);
    DxBarUiTest::TearDown();
  }
  void Drag(POINT From, POINT To, bool Ctrl = false) {
    clock->Advance(1000);
    // Ctrl is held from before the press until after the release, so the entire drag runs with it
    // down.
    if (Ctrl) SimulateKeyDown(VK_CONTROL);
    SimulateMouseDown(TSimButton::Left, From);
    // A small first move starts the drag before the pointer jumps to its target.
    SimulateMouseMove(POINT{From.x + 6, From.y + 6});
    SimulateMouseMove(To);
    SimulateMouseUp(TSimButton::Left, To);
    if (Ctrl) SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  // Returns the items behind all links, visible or not, so two toolbars can be compared by
  // identity and not by caption.
  std::vector<TdxBarItem*> ItemsOf(const char16_t* Bar) const {
    std::vector<TdxBarItem*> items;
    TdxBarItemLinks* links = demo->Bar(Bar)->ItemLinks();
    for (int i = 0; i < links->Count(); ++i) items.push_back(links->Items(i)->Item());
    return items;
  }

  void NewToolbar(const String& Name, bool Refused = false) {
    clock->Advance(1000);
    SimulateNewToolbar(customizing, Name, Refused);
    Pump();
  }

  TdxBarsDemoForm* demo = nullptr;
  TdxBarCustomizingForm* customizing = nullptr;
  std::vector<String> messages;
};

TEST_F(DxBarDemoCustomizingTest, TheFormsOwnToolbarsAreListedAndSwitchedButNotRenamedOrDeleted) {
  ASSERT_NE(customizing, nullptr);
  EXPECT_FALSE(IsWindowEnabled(form->Handle()));
  TdxBar* standard = demo->Bar(u"Standard");
  int entry = -1;
  for (int i = 0; i < customizing->BarsListBox->Count(); ++i)
    if (customizing->BarsListBox->Bars(i) == standard) entry = i;
  ASSERT_GE(entry, 0);
  RECT r = customizing->BarsListBox->ItemRect(entry);
  // Ten pixels from the right edge is clear of the check box, so this click selects the toolbar
  // without switching it. The clicks further down, 4 pixels from the left edge, hit the box.
  ClickAt(customizing->BarsListBox->ClientToScreen(POINT{r.right - 10, (r.top + r.bottom) / 2}));
  EXPECT_FALSE(customizing->BBarRename->Enabled());
  EXPECT_FALSE(customizing->BBarDelete->Enabled());
  EXPECT_TRUE(customizing->BBarReset->Visible());

  ClickAt(customizing->BarsListBox->ClientToScreen(POINT{r.left + 4, (r.top + r.bottom) / 2}));
  EXPECT_FALSE(standard->Visible());
  ClickAt(customizing->BarsListBox->ClientToScreen(POINT{r.left + 4, (r.top + r.bottom) / 2}));
  EXPECT_TRUE(standard->Visible());
  KeepCheckedScreen();
}

TEST_F(DxBarDemoCustomizingTest, ANewToolbarIsNamedInTheNameDialogAndTheFormsOwnNamesAreRefused) {
  ASSERT_NE(customizing, nullptr);
  const int before = manager->Bars()->Count();
  // The name is taken, so Enter brings the message, the hook answers it, and the Escape queued
  // after it closes the name dialog that stayed open.
  NewToolbar(u"Standard", true);
  EXPECT_EQ(messages, (std::vector<String>{u"A toolbar named 'Standard' already exists. Type another name."}));
  EXPECT_EQ(manager->Bars()->Count(), before);
  NewToolbar(u"Reports");
  ASSERT_EQ(manager->Bars()->Count(), before + 1);
  // A new toolbar is added at the end, so its index equals the old count: with 5 bars before, it
  // is Items(5).
  TdxBar* reports = manager->Bars()->Items(before);
  EXPECT_EQ(reports->Caption(), u"Reports");
  EXPECT_EQ(reports->DockingStyle(), dsNone);
  ASSERT_NE(reports->Control(), nullptr);
  EXPECT_TRUE(IsWindowVisible(reports->Control()->Handle())) << "the new toolbar floats beside the dialog";
  EXPECT_EQ(customizing->BarsListBox->Bars(customizing->BarsListBox->ItemIndex()), reports);
  EXPECT_TRUE(customizing->BBarRename->Enabled()) << "made by the user, unlike the form's own";
  KeepCheckedScreen();
}

TEST_F(DxBarDemoCustomizingTest, ACommandDraggedOntoAToolbarAndLinksDraggedOffOrCopied) {
  ASSERT_NE(customizing, nullptr);
  customizing->PageControl->SetActivePage(customizing->TabSheet2);
  Pump();
  ASSERT_GT(customizing->LCommands->Count(), 0);
  TdxBarItem* command = customizing->LCommands->Commands(0);
  POINT press = customizing->LCommands->ClientToScreen(CentreOf(customizing->LCommands->ItemRect(0)));
  std::vector<TdxBarItem*> standard = ItemsOf(u"Standard");
  RECT first = ScreenRectOf(demo->Bar(u"Standard")->ItemLinks()->Items(0));
  // Two pixels inside the left edge of the first link means a drop in front of it, which is why
  // the expected list gains the command at its beginning.
  Drag(press, POINT{first.left + 2, (first.top + first.bottom) / 2});
  standard.insert(standard.begin(), command);
  EXPECT_EQ(ItemsOf(u"Standard"), standard);

  // Off every bar: removed; with Ctrl onto the Format toolbar: copied, the original staying.
  std::vector<TdxBarItem*> format = ItemsOf(u"Format");
  RECT formatFirst = ScreenRectOf(demo->Bar(u"Format")->ItemLinks()->Items(0));
  // Link 0 is now the command just dropped, so link 1 is the one that used to be first;
  // standard[1] names the same item in the expected list.
  Drag(CentreOf(ScreenRectOf(demo->Bar(u"Standard")->ItemLinks()->Items(1))),
       POINT{formatFirst.left + 2, (formatFirst.top + formatFirst.bottom) / 2}, true);
  format.insert(format.begin(), standard[1]);
  EXPECT_EQ(ItemsOf(u"Format"), format);
  EXPECT_EQ(ItemsOf(u"Standard"), standard);

  // The point lies in the form's client area, away from the bars. The link taken off is the
  // command added at the start, so the toolbar ends with the items it began with.
  Drag(CentreOf(ScreenRectOf(demo->Bar(u"Standard")->ItemLinks()->Items(0))), form->ClientToScreen(POINT{250, 200}));
  standard.erase(standard.begin());
  EXPECT_EQ(ItemsOf(u"Standard"), standard);
  KeepCheckedScreen();
}

class DxBarDemoQuickCustomizingTest : public DxBarDemoUiTest {
 protected:
  // Reads VisibleItems and not all links, since a button switched off through the menu is to
  // disappear from this list.
  std::vector<String> Shown(const char16_t* Bar) const {
    std::vector<String> shown;
    for (TdxBarItemLink* link : demo->Bar(Bar)->ItemLinks()->VisibleItems()) shown.push_back(link->Item()->Caption());
    return shown;
  }
};

TEST_F(DxBarDemoQuickCustomizingTest, AddOrRemoveButtonsOnTheStandardToolbarsMark) {
  TdxBarControl* standard = demo->Bar(u"Standard")->Control();
  ASSERT_TRUE(standard->HasMark());
  ClickAt(standard->ClientToScreen(CentreOf(standard->GetMarkRect())));
  TdxBarQuickControl* quick = OpenQuickControl();
  ASSERT_NE(quick, nullptr);
  // The entry for adding and removing buttons is the last link of the quick control, whatever
  // comes before it; its caption is checked before the item is cast to a submenu.
  TdxBarItemLink* addRemove = quick->ItemLinks()->Items(quick->ItemLinks()->Count() - 1);
  ASSERT_EQ(addRemove->Item()->Caption(), u"&Add or Remove Buttons");
  ClickAt(CentreOf(ScreenRectOf(addRemove)));
  TdxBarItemLinks* entries = static_cast<TdxBarSubItem*>(addRemove->Item())->ItemLinks();
  ASSERT_NE(entries->BarControl(), nullptr);
  std::vector<String> captions;
  for (int i = 0; i < entries->Count(); ++i) captions.push_back(entries->Items(i)->Item()->Caption());
  // A toolbar read from the form file can be reset to its design.
  EXPECT_EQ(captions, (std::vector<String>{u"&New", u"&Open", u"&Save", u"&Left", u"&Right", u"Sen&d",
                                           u"&Reset Toolbar", u"&Customize..."}));
  KeepCheckedScreen("menu");

  // Entry 2 is &Save, after &New and &Open. The same entry is clicked again below to bring the
  // button back in its old place.
  ClickAt(CentreOf(ScreenRectOf(entries->Items(2))));
  EXPECT_EQ(Shown(u"Standard"), (std::vector<String>{u"&New", u"&Open", u"&Left", u"&Right", u"Sen&d"}));
  ASSERT_NE(entries->BarControl(), nullptr) << "still open for more changes";
  ClickAt(CentreOf(ScreenRectOf(entries->Items(2))));
  EXPECT_EQ(Shown(u"Standard"), (std::vector<String>{u"&New", u"&Open", u"&Save", u"&Left", u"&Right", u"Sen&d"}));
  EXPECT_TRUE(TakeClicks().empty()) << "switching a button runs nothing";
}

// "&Reset Toolbar" asks first: Cancel keeps the user's changes, OK brings the design back.
TEST_F(DxBarDemoQuickCustomizingTest, ResetToolbarOnTheMarkAsksFirst) {
  TDemoFormsFolderScope folder;
  std::vector<String> asked;
  // The hook captures this by reference, so assigning IDOK later changes the reply without setting
  // a new hook.
  int answer = IDCANCEL;
  SetMessageBoxHook([&](const String& Text, const String&, UINT) {
    asked.push_back(Text);
    return answer;
  });
  // The hook refers to local variables, so it has to be removed on every way out, including the
  // early return of a failed ASSERT.
  TScopeExit unhook([] { SetMessageBoxHook(nullptr); });
  TdxBar* standard = demo->Bar(u"Standard");
  // Deleting the link takes &Save off the toolbar, which gives the reset a change to undo.
  delete standard->ItemLinks()->Items(2);
  const std::vector<String> changed{u"&New", u"&Open", u"&Left", u"&Right", u"Sen&d"};
  ASSERT_EQ(Shown(u"Standard"), changed);
  // A failed ASSERT in here leaves only the lambda; the count of questions asked, checked after
  // each call, shows whether the click got through.
  auto clickResetToolbar = [&] {
    TdxBarControl* control = standard->Control();
    ClickAt(control->ClientToScreen(CentreOf(control->GetMarkRect())));
    TdxBarQuickControl* quick = OpenQuickControl();
    ASSERT_NE(quick, nullptr);
    TdxBarItemLink* addRemove = quick->ItemLinks()->Items(quick->ItemLinks()->Count() - 1);
    ClickAt(CentreOf(ScreenRectOf(addRemove)));
    TdxBarItemLinks* entries = static_cast<TdxBarSubItem*>(addRemove->Item())->ItemLinks();
    ASSERT_NE(entries->BarControl(), nullptr);
    // &Customize... is last and &Reset Toolbar just before it, so counting from the end works
    // however many buttons are listed: with 8 entries it is entry 6.
    TdxBarItemLink* reset = entries->Items(entries->Count() - 2);
    ASSERT_EQ(reset->Item()->Caption(), u"&Reset Toolbar");
    ClickAt(CentreOf(ScreenRectOf(reset)));
  };
  clickResetToolbar();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], u"Are you sure you want to reset the changes made to the 'Standard' toolbar?");
  EXPECT_EQ(Shown(u"Standard"), changed) << "Cancel";
  answer = IDOK;
  clickResetToolbar();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(Shown(u"Standard"), (std::vector<String>{u"&New", u"&Open", u"&Save", u"&Left", u"&Right", u"Sen&d"}));
}

}  // namespace

// Help for the item under the mouse or selected in an open menu, resetting a bar to its design, the
// dock sizes a form file keeps, and items renamed after their manager at design time.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/StringList.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/String.h"
#include "platform/win/Help.h"

namespace bar_help_reset {

// Drives the bars through simulated input and real form text, then compares what they did with
// recorded values. One fixture builds a File menu and a toolbar button and checks the help
// requests that messages sent to a window leave behind. The other writes a designed form to a
// resource folder, reads it back as a running form, changes its bar as a user would and resets it.
// Both pump messages after a change, since the results are looked at once the queue has been
// handled. The application's help file, the request record and the resource directory are shared
// state, so each fixture puts back what it set.
class BarHelpTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    savedHelpFile = Application->HelpFile();
    Application->SetHelpFile(u"app.hlp");
    HelpRequests().clear();
    mainBar = MakeTopBar(u"Main", 0, true);
    file = AddMenuEntry(mainBar, form, u"&File", {u"&New", u"&Open"});
    mainBar->SetVisible(true);
    tools = MakeTopBar(u"Tools", 1);
    print = AddButton(tools, u"Print");
    tools->SetVisible(true);
    Pump();
  }
  // Closes menus first: a test that stopped at a failed assertion may leave one open, and the base
  // fixture should not tear down under it.
  void TearDown() override {
    while (ActiveBarControl()) Key(VK_ESCAPE);
    Application->SetHelpFile(savedHelpFile);
    HelpRequests().clear();
    DxBarUiTest::TearDown();
  }
  // Reduces the recorded requests to command and data pairs, so one comparison checks their
  // number, order and content.
  std::vector<std::pair<UINT, ULONG_PTR>> Asked() const {
    std::vector<std::pair<UINT, ULONG_PTR>> asked;
    for (const THelpRequest& r : HelpRequests()) asked.emplace_back(r.command, r.data);
    return asked;
  }

  String savedHelpFile;
  TdxBar* mainBar = nullptr;
  TdxBar* tools = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarButton* print = nullptr;
};

TEST_F(BarHelpTest, HelpOnAToolbarItemUnderTheMouse) {
  print->SetHelpContext(77);
  const RECT r = ScreenRectOf(tools->ItemLinks()->Items(0));
  // The request names just the bar's window, so the mouse position is what picks the item.
  MoveTo(CentreOf(r));
  SendHelpRequest(tools->Control()->Handle());
  Pump();
  EXPECT_EQ(Asked(), (std::vector<std::pair<UINT, ULONG_PTR>>{{HELP_CONTEXT, 77}}));

  // With the caption's help button: a pop-up placed under the item.
  HelpRequests().clear();
  form->SetBorderIcons(TBorderIcons{biSystemMenu, biHelp});
  Pump();
  // Measured again because a change of border icons may shift the client area; the expected popup
  // position must come from the current layout.
  const RECT moved = ScreenRectOf(tools->ItemLinks()->Items(0));
  MoveTo(CentreOf(moved));
  SendHelpRequest(tools->Control()->Handle());
  Pump();
  const std::vector<THelpRequest>& asked = HelpRequests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].command, HELP_SETPOPUP_POS);
  // The position travels as one number, x in the low word and y in the high word. An item spanning
  // 100 to 140 with its bottom at 60 would give 120 and 60.
  EXPECT_EQ(LOWORD(asked[0].data), (moved.left + moved.right) / 2);
  EXPECT_EQ(HIWORD(asked[0].data), moved.bottom);
  EXPECT_EQ(asked[1].command, HELP_CONTEXTPOPUP);
  EXPECT_EQ(asked[1].data, 77u);

  // An item without a help context asks for nothing.
  HelpRequests().clear();
  // The mouse still rests on the same button, so the context is the one thing that differs from
  // the request before.
  print->SetHelpContext(0);
  SendHelpRequest(tools->Control()->Handle());
  Pump();
  EXPECT_TRUE(HelpRequests().empty());
}

TEST_F(BarHelpTest, HelpInAnOpenMenuWalksUpToTheFirstItemWithAContext) {
  file->SetHelpContext(55);
  TdxBarItem* newItem = file->ItemLinks()->Items(0)->Item();
  // A context of 0 means none: with 66 on New the answer is 66, with 0 the walk goes on to File
  // and answers 55.
  struct Case {
    const char* name;
    int newContext;
    ULONG_PTR shown;
  } cases[] = {{"the selected entry's own", 66, 66}, {"the menu's opener's", 0, 55}};
  // Another form of the program, shown first so that opening the menu needs no activation change.
  TForm* other = OtherForm();
  other->Show();
  Pump();
  form->Show();
  SetForegroundWindow(form->Handle());
  Pump();
  for (const Case& c : cases) {
    // Each context is tried with the request sent to the menu's own form and to the other form;
    // the answer must be the same.
    for (bool fromOtherForm : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fromOtherForm ? ", asked in another form" : ""));
      newItem->SetHelpContext(c.newContext);
      // Cleared before the menu opens, so a request made by the opening itself would also fail the
      // comparison.
      HelpRequests().clear();
      Key('F', 4);
      ASSERT_NE(ActiveBarControl(), nullptr);
      ASSERT_NE(ActiveBarControl(), mainBar->Control()) << "the File menu is open";
      SendHelpRequest(fromOtherForm ? other->Handle() : form->Handle());
      Pump();
      EXPECT_EQ(Asked(), (std::vector<std::pair<UINT, ULONG_PTR>>{{HELP_CONTEXT, c.shown}}));
      EXPECT_EQ(ActiveBarControl(), nullptr) << "the menus closed";
      while (ActiveBarControl()) Key(VK_ESCAPE);
    }
  }
  delete other;
}

// A form designed with a manager, one docked bar of two commands and a spare command, read from
// its form text as a program's form is.
class BarResetTest : public DxBarUiTest {
 protected:
  // The designed form lives just for this method; what the tests use afterwards is its text, saved
  // as a file.
  void SetUp() override {
    DxBarUiTest::SetUp();
    auto designed = std::make_unique<TForm>(nullptr);
    designed->SetName(u"DesignedForm");
    auto* m = new TdxBarManager(designed.get());
    m->SetName(u"BarManager1");
    TdxBar* bar = m->Bars()->Add();
    bar->SetCaption(u"Tools");
    bar->SetDockingStyle(dsTop);
    for (const char16_t* name : {u"Open", u"Save", u"Spare"}) {
      auto* button = new TdxBarButton(designed.get());
      button->SetName(String(u"Button") + name);
      button->SetCaption(name);
      button->SetCategory(0);
      // Spare belongs to the form but sits on no bar, which gives ChangeByUser a command to add.
      if (String(name) != u"Spare") bar->ItemLinks()->Add()->SetItem(button);
    }
    bar->SetVisible(true);
    text = FormText(designed.get());
    // The form's resource, where a program's forms are read from.
    TStringList file;
    file.SetText(text);
    // The file's base name must match the resource name that ReadBar asks for.
    file.SaveToFile(Utf8ToString(resources.Path() + "/TForm.dfm"));
    SetResourceDirectory(Utf8ToString(resources.Path()));
  }
  void TearDown() override {
    delete read;
    SetResourceDirectory(u"");
    DxBarUiTest::TearDown();
  }
  // Overwrites the pointer to the form read before, so a caller that reads twice must delete the
  // earlier form first.
  TdxBar* ReadBar() {
    read = new TForm(nullptr);
    ReadComponentRes(u"TForm", read);
    read->SetBounds(100, 100, 500, 300);
    read->Show();
    Pump();
    readManager = BarManagerByForm(read);
    return readManager->Bars()->Items(0);
  }
  static std::vector<String> Captions(TdxBar* Bar) {
    std::vector<String> captions;
    for (int i = 0; i < Bar->ItemLinks()->Count(); ++i)
      captions.push_back(Bar->ItemLinks()->Items(i)->Item()->Caption());
    return captions;
  }
  // What a user does to the bar: renames it, drops a command, adds another, floats it.
  void ChangeByUser(TdxBar* Bar) {
    Bar->SetCaption(u"Mine");
    // Frees the link, not the button: Open stays owned by the form and can be linked again by a
    // reset.
    delete Bar->ItemLinks()->Items(0);
    Bar->ItemLinks()->Add()->SetItem(static_cast<TdxBarItem*>(read->FindComponent(u"ButtonSpare")));
    Bar->SetDockingStyle(dsNone);
    Pump();
  }

  TTempFolder resources;
  String text;
  TForm* read = nullptr;
  TdxBarManager* readManager = nullptr;
};

TEST_F(BarResetTest, ResetRestoresTheCommandsOrWithFullResetTheWholeBar) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full reset" : "commands only");
    // Null in the first round, where the delete does nothing; in the second it frees the form
    // changed by the first.
    delete read;
    TdxBar* bar = ReadBar();
    ASSERT_TRUE(readManager->CanReset());
    readManager->SetUseFullReset(full);
    ChangeByUser(bar);
    // Confirms the bar really differs from its design, otherwise the reset could pass without
    // doing anything.
    ASSERT_EQ(Captions(bar), (std::vector<String>{u"Save", u"Spare"}));
    int before = 0, after = 0;
    // Adds one only when the event names this bar, so a count of 1 means exactly one call for it.
    readManager->OnBarBeforeReset = [&](TObject*, TdxBar* B) { before += B == bar; };
    readManager->OnBarAfterReset = [&](TObject*, TdxBar* B) { after += B == bar; };
    bar->Reset();
    Pump();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Captions(bar), (std::vector<String>{u"Open", u"Save"}));
    // The restored links must lead to buttons of the form that was read, not to copies owned by
    // another form.
    for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
      EXPECT_EQ(bar->ItemLinks()->Items(i)->Item()->Owner(), read) << "the form's own commands";
    // The commands come back in both modes, but the caption and docking return to the design only
    // with a full reset.
    EXPECT_EQ(bar->Caption(), full ? u"Tools" : u"Mine");
    EXPECT_EQ(bar->DockingStyle(), full ? dsTop : dsNone);
    EXPECT_TRUE(bar->Visible());
    // The bar shows the restored commands.
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_EQ(bar->ItemLinks()->VisibleItems().size(), 2u);
    EXPECT_TRUE(bar->ItemLinks()->Items(0)->Control() != nullptr);
  }
}

TEST_F(BarResetTest, AFormMadeInCodeCannotBeReset) {
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  AddButton(bar, u"One");
  bar->SetVisible(true);
  Pump();
  EXPECT_FALSE(manager->CanReset());
  EXPECT_EQ(manager->CreateDesignTimeForm(), nullptr);
  bar->SetCaption(u"Mine");
  // With no design to go back to, Reset must leave the bar alone: the new caption and the single
  // link both stay.
  bar->Reset();
  EXPECT_EQ(bar->Caption(), u"Mine");
  EXPECT_EQ(bar->ItemLinks()->Count(), 1);

  TdxBar* readBar = ReadBar();
  // This form could be reset, as the test above shows, so the refusal comes from the setting.
  readManager->SetAllowReset(false);
  EXPECT_FALSE(readManager->CanReset());
  EXPECT_EQ(readBar->ItemLinks()->Count(), 2);
}

// The four numbers written after "DockControlHeights", in order.
std::vector<int> BarResetStoredDockSizes(const String& Text) {
  const std::string text = StringToUtf8(Text);
  const size_t at = text.find("DockControlHeights");
  std::vector<int> numbers;
  // An empty result cannot equal four expected numbers, so a missing property fails the test.
  if (at == std::string::npos) return numbers;
  // Cuts from the property name to the first closing bracket, so later numbers in the form text
  // are not picked up. A list written as (40 0 26 0) yields 40, 0, 26, 0.
  const std::string rest = text.substr(at, text.find(')', at) - at);
  static const std::regex number("-?[0-9]+");
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number); it != std::sregex_iterator(); ++it)
    numbers.push_back(std::stoi(it->str()));
  return numbers;
}

TEST_F(BarResetTest, TheDockSizesAreWrittenLeftRightTopBottom) {
  TdxBar* top = MakeTopBar(u"Top", 0);
  AddButton(top, u"T");
  top->SetVisible(true);
  TdxBar* left = manager->Bars()->Add();
  left->SetCaption(u"Left");
  left->SetDockingStyle(dsLeft);
  AddButton(left, u"L");
  AddButton(left, u"M");
  left->SetVisible(true);
  Pump();
  TdxBars* bars = manager->Bars();
  // Side docks are measured by width, top and bottom docks by height, in the order the text is
  // expected to keep.
  const std::vector<int> sizes{bars->DockControls(dsLeft)->Width(), bars->DockControls(dsRight)->Width(),
                               bars->DockControls(dsTop)->Height(), bars->DockControls(dsBottom)->Height()};
  // Nonzero and different sizes matter here: with equal values a swapped order would go unnoticed.
  ASSERT_GT(sizes[0], 0);
  ASSERT_GT(sizes[2], 0);
  ASSERT_NE(sizes[0], sizes[2]) << "the test tells left from top by their sizes";
  const String written = FormText(form);
  EXPECT_EQ(BarResetStoredDockSizes(written), sizes);

  // An empty manager writes zeros for all four.
  auto empty = std::make_unique<TForm>(nullptr);
  new TdxBarManager(empty.get());
  EXPECT_EQ(BarResetStoredDockSizes(FormText(empty.get())), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(BarResetTest, RenamingTheManagerAtDesignTimeRenamesItsItems) {
  // Named before the buttons are made, so their names can start with the manager's name.
  manager->SetName(u"BarManager1");
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  auto named = [&](const String& Name) {
    TdxBarButton* b = AddButton(bar, Name);
    b->SetName(Name);
    return b;
  };
  auto* taken = new TComponent(form);
  // Occupies the name that BarManager1Taken would get once its prefix is replaced by MainBars.
  taken->SetName(u"MainBarsTaken");
  TdxBarButton* clash = named(u"BarManager1Taken");
  TdxBarButton* open = named(u"BarManager1Open");
  // The prefix is matched without regard to case, and the rest of the name is kept:
  // barmanager1Save becomes MainBarsSave.
  TdxBarButton* lower = named(u"barmanager1Save");
  TdxBarButton* plain = named(u"Print");
  // Design mode is on just around the rename, since that is the condition under which items follow
  // their manager.
  manager->SetDesigning(true, false);
  manager->SetName(u"MainBars");
  manager->SetDesigning(false, false);
  EXPECT_EQ(manager->Name(), u"MainBars");
  EXPECT_EQ(clash->Name(), u"BarManager1Taken") << "a clash is passed over";
  EXPECT_EQ(open->Name(), u"MainBarsOpen");
  EXPECT_EQ(lower->Name(), u"MainBarsSave");
  EXPECT_EQ(plain->Name(), u"Print");

  // Outside design time nothing but the manager is renamed.
  manager->SetName(u"Other");
  // This name does start with the manager's previous name, so it would have changed had the rule
  // applied at run time.
  EXPECT_EQ(open->Name(), u"MainBarsOpen");
}

}  // namespace bar_help_reset

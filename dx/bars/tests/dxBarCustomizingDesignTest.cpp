// The customizing form at design time, driven by simulated input: categories and commands edited
// through their menus, keys and drags.
#include "dx/bars/dxBarAddGroupItems.h"
#include "dx/bars/dxBarAllCommandsListBox.h"
#include "dx/bars/dxBarCategories.h"
#include "dx/bars/dxBarCheckableButton.h"
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/dxBarCustomizingStrs.h"
#include "dx/bars/dxBarDesignMenu.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuEditor.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Menus.h"
#include "platform/win/Shell.h"

namespace {

// Customizing at design time with two categories: Default (0) holds Open, Save and Close, which
// are also on a bar, and Edit (1) holds Cut and the sub item Recent, which are on none. The tests
// rely on these indexes and on this order of the commands.
class DxBarCustomizingDesignTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    // Stands in for message boxes: the text is kept for the test to check and the current answer
    // is returned at once, so no box waits for a user.
    SetMessageBoxHook([this](const String& Text, const String&, UINT) {
      messages.push_back(Text);
      return answer;
    });
    manager->Categories()->Add(u"Edit");
    tools = MakeFloatingBar(20, 20, {u"Open", u"Save", u"Close"});
    cut = NewItem(u"Cut", 1);
    recent = new TdxBarSubItem(form);
    recent->SetCaption(u"Recent");
    recent->SetCategory(1);
    // Started after the categories and items exist, so that the form lists them from the
    // beginning.
    customizing = StartDesignTimeCustomizing(manager);
    ASSERT_NE(customizing, nullptr);
    Pump();
  }
  // A menu still open is closed first, while the customizing form is there. The hook captures the
  // fixture, so it is taken away before the fixture goes, but only after customizing has ended.
  void TearDown() override {
    if (TdxBarDesignMenu* menu = OpenDesignMenu()) menu->CloseMenu();
    EndDesignTimeCustomizing(manager);
    SetMessageBoxHook(nullptr);
    DxBarUiTest::TearDown();
  }

  // The button is owned by the form and gets a category but no link, so it appears in the command
  // lists and on no bar.
  TdxBarButton* NewItem(const String& Caption, int Category) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(Caption);
    button->SetCategory(Category);
    return button;
  }
  std::vector<String> Categories() const {
    std::vector<String> names;
    for (int i = 0; i < manager->Categories()->Count(); ++i) names.push_back(manager->Categories()->Strings(i));
    return names;
  }
  // The leading colons pick the support function; without them the name would find this method
  // itself.
  std::vector<String> ListedCommands() const { return ::ListedCommands(customizing); }
  void SelectCategory(int Index) { ClickAt(CategoryOnScreen(customizing, Index)); }
  void SelectCommand(int Index) {
    RECT r = customizing->LCommands->ItemRect(Index);
    ClickAt(customizing->LCommands->ClientToScreen(CentreOf(r)));
  }
  static POINT CentreOnScreen(TControl* Control) {
    return Control->ClientToScreen(POINT{Control->Width() / 2, Control->Height() / 2});
  }
  // Drops the menu down from its modify button.
  TdxBarDesignMenu* DropDown(TdxBarCheckableButton* Button) {
    // Returns the menu that is open after the click, or null when the click opened none.
    ClickAt(CentreOnScreen(Button));
    return OpenDesignMenu();
  }
  // Clicks the entry of the open menu showing the text of that id.
  void ClickEntry(int TextId) {
    TdxBarDesignMenu* menu = OpenDesignMenu();
    // A failed assertion leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < menu->ItemLinks()->Count(); ++i) {
      TdxBarItemLink* link = menu->ItemLinks()->Items(i);
      // An entry carries its text id in Tag, so it is found without regard to its caption or
      // position.
      if (link->Item()->Tag() != TextId) continue;
      // A full second, longer than the usual double click time, keeps this click apart from the
      // one before.
      clock->Advance(1000);
      SimulateClick(TSimButton::Left, menu->ClientToScreen(CentreOf(link->ItemRect())));
      // Choosing an entry can take the menu away, so neither the menu nor the link is touched
      // after the click.
      return;
    }
    FAIL() << "no entry " << TextId;
  }
  // Whether each entry of the menu is enabled, by text id.
  static std::vector<bool> EnabledEntries(TdxBarDesignMenu* Menu, std::initializer_list<int> Ids) {
    std::vector<bool> enabled;
    // A missing entry counts as disabled, so false alone does not show that the entry exists.
    for (int id : Ids) enabled.push_back(Menu->EntryOf(id) && Menu->EntryOf(id)->Enabled());
    return enabled;
  }

  TdxBar* tools = nullptr;
  TdxBarButton* cut = nullptr;
  TdxBarSubItem* recent = nullptr;
  TdxBarCustomizingForm* customizing = nullptr;
  std::vector<String> messages;
  // Questions are confirmed unless a test sets another answer before the action that asks.
  int answer = IDOK;
};

TEST_F(DxBarCustomizingDesignTest, CategoriesAreAddedInsertedRenamedAndDeletedThroughTheModifyMenu) {
  ASSERT_NE(customizing->CategoriesPopupButton, nullptr);
  // Add: the name dialog opens empty; the new category comes last and is selected.
  ASSERT_NE(DropDown(customizing->CategoriesPopupButton), nullptr);
  EXPECT_TRUE(customizing->CategoriesPopupButton->Down());
  ClickEntry(dxSBAR_ADD);
  // The text and Return are sent before Pump is called, so that they are there for the name dialog
  // to take.
  SimulateText(u"View");
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(customizing->CategoriesPopupButton->Down());
  EXPECT_EQ(Categories(), (std::vector<String>{u"Default", u"Edit", u"View"}));
  EXPECT_EQ(customizing->LCategories->ItemIndex(), 2);

  // Insert before "Edit": its items keep their category.
  SelectCategory(1);
  DropDown(customizing->CategoriesPopupButton);
  ClickEntry(dxSBAR_INSERT);
  SimulateText(u"Format");
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(Categories(), (std::vector<String>{u"Default", u"Format", u"Edit", u"View"}));
  // "Format" took index 1 and pushed "Edit" to 2, so Cut must be renumbered from 1 to 2 to stay in
  // "Edit".
  EXPECT_EQ(cut->Category(), 2);
  EXPECT_EQ(customizing->LCategories->Items()->Strings(1), u"Format");

  // Rename starts from the current name.
  SelectCategory(2);
  DropDown(customizing->CategoriesPopupButton);
  ClickEntry(dxSBAR_RENAME);
  // End puts the caret behind the current name, so the typed "ing" extends "Edit" to "Editing"
  // instead of replacing it.
  SimulateKeyPress(VK_END);
  SimulateText(u"ing");
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(manager->Categories()->Strings(2), u"Editing");
  EXPECT_EQ(customizing->LCategories->Items()->Strings(2), u"Editing");

  // Delete asks; cancelled, nothing goes; confirmed, the category and its items go and the next
  // category is selected.
  answer = IDCANCEL;
  DropDown(customizing->CategoriesPopupButton);
  ClickEntry(dxSBAR_DELETE);
  Pump();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"Are you sure you want to delete the 'Editing' category?");
  EXPECT_EQ(manager->Categories()->Count(), 4);
  answer = IDOK;
  // Taken after the cancelled attempt and before the confirmed one, so the difference is due to
  // the confirmed deletion alone.
  const int items = manager->ItemCount();
  DropDown(customizing->CategoriesPopupButton);
  ClickEntry(dxSBAR_DELETE);
  Pump();
  EXPECT_EQ(Categories(), (std::vector<String>{u"Default", u"Format", u"View"}));
  EXPECT_EQ(manager->ItemCount(), items - 2);  // Cut and Recent
  // The index stays 2, but that place now belongs to "View", which was at 3 before the deletion.
  EXPECT_EQ(customizing->LCategories->ItemIndex(), 2);
}

TEST_F(DxBarCustomizingDesignTest, TheCategoriesMenuShowsTheStateOfTheCategoryUnderTheRightButton) {
  // Set before the menu is opened, so that the menu has a state other than the usual one to show.
  manager->SetCategoryItemsVisible(1, ivInCustomizing);
  RECT edit = customizing->LCategories->ItemRect(1);
  clock->Advance(1000);
  SimulateClick(TSimButton::Right, customizing->LCategories->ClientToScreen(CentreOf(edit)));
  Pump();
  // The right button selects the category under it, and the commands listed follow, before the
  // menu is read.
  EXPECT_EQ(customizing->LCategories->ItemIndex(), 1);
  EXPECT_EQ(ListedCommands(), (std::vector<String>{u"Cut", u"Recent"}));
  TdxBarDesignMenu* menu = OpenDesignMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(EnabledEntries(menu, {dxSBAR_ADD, dxSBAR_INSERT, dxSBAR_RENAME, dxSBAR_VISIBLE, dxSBAR_DELETE}),
            (std::vector<bool>{true, true, true, true, true}));
  EXPECT_TRUE(static_cast<TdxBarButton*>(menu->EntryOf(dxSBAR_VISIBLE))->Down());
  // The list of visibilities is looked up under -1, unlike the other entries, which have a text
  // id.
  auto* itemsVisible = static_cast<TdxBarCombo*>(menu->EntryOf(-1));
  ASSERT_NE(itemsVisible, nullptr);
  // The position in the list is the numeric value of the visibility, so the order of the choices
  // must match that of the enumeration.
  EXPECT_EQ(itemsVisible->ItemIndex(), static_cast<int>(ivInCustomizing));
  EXPECT_EQ(itemsVisible->Items()->Count(), 3);

  // Choosing in the list sets the category's items' visibility; Visible switches the category.
  itemsVisible->SetItemIndex(static_cast<int>(ivNever));
  EXPECT_EQ(manager->GetCategoryItemsVisible(1), ivNever);
  // The category's setting reaches the items in it, not just the manager's record of the category.
  EXPECT_EQ(cut->Visible(), ivNever);
  ClickEntry(dxSBAR_VISIBLE);
  Pump();
  EXPECT_FALSE(manager->GetCategoryVisible(1));

  // The last category cannot be deleted.
  manager->DeleteCategory(1);
  // The category was deleted through the manager, behind the form's back, so the form's list has
  // to be filled again before the menu is opened.
  customizing->RefreshCategories();
  menu = DropDown(customizing->CategoriesPopupButton);
  ASSERT_NE(menu, nullptr);
  // "Default" is the only category left at this point.
  EXPECT_FALSE(menu->EntryOf(dxSBAR_DELETE)->Enabled());
}

TEST_F(DxBarCustomizingDesignTest, InsertAndDeleteKeysInTheCategoriesAndACategoryDraggedMovesWithItsItems) {
  customizing->LCategories->SetFocus();
  customizing->LCategories->SetItemIndex(1);
  Pump();
  // The new category goes in before the selected one: with "Edit" at 1 selected, "Tools" takes 1
  // and "Edit" moves to 2.
  SimulateKeyPress(VK_INSERT);
  SimulateText(u"Tools");
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(Categories(), (std::vector<String>{u"Default", u"Tools", u"Edit"}));

  // "Edit" dragged onto the first place: the list and the manager follow the mouse.
  RECT from = customizing->LCategories->ItemRect(2);
  // These are rectangles of places, not of categories, so they remain right while the names change
  // places during the drag.
  RECT to = customizing->LCategories->ItemRect(0);
  SimulateMouseDown(TSimButton::Left, customizing->LCategories->ClientToScreen(CentreOf(from)));
  Pump();
  MoveTo(customizing->LCategories->ClientToScreen(CentreOf(customizing->LCategories->ItemRect(1))));
  // The order changes during the drag, before the button is released: over row 1 "Edit" has
  // already changed places with "Tools".
  EXPECT_EQ(Categories(), (std::vector<String>{u"Default", u"Edit", u"Tools"}));
  MoveTo(customizing->LCategories->ClientToScreen(CentreOf(to)));
  SimulateMouseUp(TSimButton::Left, customizing->LCategories->ClientToScreen(CentreOf(to)));
  Pump();
  EXPECT_EQ(Categories(), (std::vector<String>{u"Edit", u"Default", u"Tools"}));
  // Items follow their category's new number: "Edit" went to 0, so Cut goes there too, and
  // "Default" went to 1, taking Open along.
  EXPECT_EQ(cut->Category(), 0);
  EXPECT_EQ(tools->ItemLinks()->Items(0)->Item()->Category(), 1);
  EXPECT_EQ(customizing->LCategories->ItemIndex(), 0);
  // A move without the button does not drag.
  MoveTo(customizing->LCategories->ClientToScreen(CentreOf(customizing->LCategories->ItemRect(2))));
  EXPECT_EQ(Categories(), (std::vector<String>{u"Edit", u"Default", u"Tools"}));

  SimulateKeyPress(VK_DELETE);
  Pump();
  // This is the first question of the test, so neither inserting nor dragging a category asked
  // anything.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Categories(), (std::vector<String>{u"Default", u"Tools"}));
}

TEST_F(DxBarCustomizingDesignTest, TheCommandsMenuFollowsTheSelection) {
  struct TCase {
    int category;
    int command;  // -1: none selected
    std::vector<bool> enabled;  // Delete, Clear, Move Up, Move Down, SubMenu Editor
  };
  // Without a selection only Clear is left. The first command cannot go up, and the last of the
  // three, at 2, cannot go down. Recent, at 1 in "Edit", is the only case with a submenu to edit.
  const TCase cases[] = {
      {0, -1, {false, true, false, false, false}},
      {0, 0, {true, true, false, true, false}},
      {0, 2, {true, true, true, false, false}},
      {1, 1, {true, true, true, false, true}},  // the sub item
  };
  for (const TCase& c : cases) {
    customizing->LCategories->SetItemIndex(c.category);
    // The index was set by code and not by a click, so the commands of the new category are loaded
    // explicitly before one of them is selected.
    customizing->RefreshCommands();
    customizing->LCommands->SetItemIndex(c.command);
    // The menu is built from the current selection and not shown; the test owns it and deletes it
    // before the next case.
    TdxBarDesignMenu* menu = customizing->MakeCommandsMenu();
    EXPECT_EQ(EnabledEntries(menu, {dxSBAR_DELETE, dxSBAR_CLEAR, dxSBAR_MOVEUP, dxSBAR_MOVEDOWN, dxSBAR_SUBMENUEDITOR}),
              c.enabled)
        << c.category << "/" << c.command;
    // Add needs no selected command, so it is enabled in each case.
    EXPECT_TRUE(menu->EntryOf(dxSBAR_ADD)->Enabled());
    delete menu;
  }
  // An empty category has nothing to clear.
  manager->Categories()->Add(u"Empty");
  // A row of the list carries the category's index in its object pointer. The new category is at
  // 2, so the row added by hand gets a 2 as well.
  customizing->LCategories->Items()->AddObject(u"Empty", reinterpret_cast<TObject*>(2));
  customizing->LCategories->SetItemIndex(2);
  customizing->RefreshCommands();
  TdxBarDesignMenu* menu = customizing->MakeCommandsMenu();
  EXPECT_FALSE(menu->EntryOf(dxSBAR_CLEAR)->Enabled());
  delete menu;
}

TEST_F(DxBarCustomizingDesignTest, CommandsMoveWithCtrlArrowsAndAreDeletedWithTheirLinks) {
  SelectCommand(0);
  customizing->LCommands->SetFocus();
  Pump();
  SimulateKeyPress(VK_DOWN, 2);
  Pump();
  EXPECT_EQ(ListedCommands(), (std::vector<String>{u"Save", u"Open", u"Close"}));
  // The selection moves along with the command, so the next key press moves Open again and not the
  // one that took its place.
  EXPECT_EQ(customizing->LCommands->ItemIndex(), 1);
  SimulateKeyPress(VK_DOWN, 2);
  Pump();
  EXPECT_EQ(ListedCommands(), (std::vector<String>{u"Save", u"Close", u"Open"}));
  // The manager's order changed, the bar's did not.
  EXPECT_EQ(manager->Items(2)->Caption(), u"Open");
  // The order in the manager and the order of the links on a bar are separate, so Open is still
  // first on the bar.
  EXPECT_EQ(tools->ItemLinks()->Items(0)->Item()->Caption(), u"Open");
  SimulateKeyPress(VK_DOWN, 2);  // the last does not move
  SimulateKeyPress(VK_UP, 2);
  Pump();
  // The press at the end changed nothing, so a single step up takes Open from 2 back to 1.
  EXPECT_EQ(ListedCommands(), (std::vector<String>{u"Save", u"Open", u"Close"}));

  // Delete frees the selected item; its link leaves the bar.
  SimulateKeyPress(VK_DELETE);
  Pump();
  EXPECT_EQ(ListedCommands(), (std::vector<String>{u"Save", u"Close"}));
  // The index stays where it was and now means Close, which moved up into the place of the deleted
  // command.
  EXPECT_EQ(customizing->LCommands->ItemIndex(), 1);
  // Asserted because the next line reads link 1, which must exist.
  ASSERT_EQ(tools->ItemLinks()->Count(), 2);
  EXPECT_EQ(tools->ItemLinks()->Items(1)->Item()->Caption(), u"Close");
  EXPECT_TRUE(manager->Modified());
}

TEST_F(DxBarCustomizingDesignTest, ClearAsksAndDeletesTheCategorysCommandsOnly) {
  SelectCategory(1);
  answer = IDCANCEL;
  RECT r = customizing->LCommands->ItemRect(0);
  clock->Advance(1000);
  // The first time the menu is opened with the right button in the list, the second time from the
  // modify button; Clear must work from both.
  SimulateClick(TSimButton::Right, customizing->LCommands->ClientToScreen(CentreOf(r)));
  Pump();
  ClickEntry(dxSBAR_CLEAR);
  Pump();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"Are you sure you want to delete all commands in the 'Edit' category?");
  EXPECT_EQ(ListedCommands(), (std::vector<String>{u"Cut", u"Recent"}));
  answer = IDOK;
  DropDown(customizing->CommandsPopupButton);
  ClickEntry(dxSBAR_CLEAR);
  Pump();
  // Cut and Recent are gone now, so the fixture's pointers to them must not be used from here on.
  EXPECT_TRUE(ListedCommands().empty());
  EXPECT_EQ(manager->GetItemsByCategory(0).size(), 3u);
  // The category itself is kept; only its commands were deleted.
  EXPECT_EQ(manager->GetItemsByCategory(1).size(), 0u);
}

TEST_F(DxBarCustomizingDesignTest, TheSubMenuEditorOpensForASelectedSubItem) {
  SelectCategory(1);
  // Row 1 of "Edit" is Recent. For Cut, which has no submenu, the entry would not be enabled.
  SelectCommand(1);
  DropDown(customizing->CommandsPopupButton);
  ClickEntry(dxSBAR_SUBMENUEDITOR);
  Pump();
  ASSERT_NE(GetSubMenuEditor(), nullptr);
  // The editor works on the sub item's own links and not on a copy, so its changes apply to Recent
  // directly.
  EXPECT_EQ(GetSubMenuEditor()->ItemLinks(), recent->ItemLinks());
}

TEST_F(DxBarCustomizingDesignTest, ThePressThatClosesTheMenuOnItsButtonDoesNotOpenItAgain) {
  TdxBarCheckableButton* button = customizing->CommandsPopupButton;
  // The edge pixels are read 3 to the right of this corner, on the top line but clear of the
  // corner itself.
  POINT corner = button->ClientToScreen(POINT{0, 0});
  // Under the mouse in the active form: a raised edge, its top line in the highlight colour.
  ASSERT_EQ(GetActiveWindow(), customizing->Handle());
  // Before the mouse enters, the button is flat: its top line has the colour of its face.
  EXPECT_EQ(ScreenPixel(corner.x + 3, corner.y), GetSysColor(COLOR_BTNFACE));
  MoveTo(CentreOnScreen(button));
  Application->DoMouseIdle();  // the mouse enters controls at the idle check
  Pump();
  EXPECT_EQ(ScreenPixel(corner.x + 3, corner.y), GetSysColor(COLOR_BTNHIGHLIGHT));
  ASSERT_NE(DropDown(button), nullptr);
  EXPECT_TRUE(button->Down());
  KeepCheckedScreen("modify-down");
  // The sunken edge: its top-left line in the shadow colour.
  EXPECT_EQ(ScreenPixel(corner.x + 3, corner.y), GetSysColor(COLOR_BTNSHADOW));
  // The menu drops down below the button.
  TdxBarDesignMenu* menu = OpenDesignMenu();
  RECT menuRect;
  GetWindowRect(menu->Handle(), &menuRect);
  // The top of the menu's window is the first line below the button, and their left edges are in
  // line.
  EXPECT_EQ(menuRect.top, corner.y + button->Height());
  EXPECT_EQ(menuRect.left, corner.x);

  // Pressed and released as a hand does: the button is still down when the menu closes.
  clock->Advance(1000);
  // Press and release are sent apart with a Pump between them, so that the press is handled while
  // the button is still held.
  SimulateMouseDown(TSimButton::Left, CentreOnScreen(button));
  Pump();
  SimulateMouseUp(TSimButton::Left, CentreOnScreen(button));
  Pump();
  // Checked after the release, the moment when a button normally acts: the menu must not have come
  // back.
  EXPECT_EQ(OpenDesignMenu(), nullptr);
  EXPECT_FALSE(button->Down());
  ClickAt(CentreOnScreen(button));
  // Only the press that closed the menu is swallowed; the next full click opens it again.
  EXPECT_NE(OpenDesignMenu(), nullptr);
  EXPECT_TRUE(button->Down());
}

TEST_F(DxBarCustomizingDesignTest, AllCommandsListsNameCaptionAndShortCutInColumnsDrawnToTheBottom) {
  tools->ItemLinks()->Items(0)->Item()->SetName(u"OpenCommand");
  tools->ItemLinks()->Items(1)->Item()->SetName(u"Save");
  tools->ItemLinks()->Items(1)->Item()->SetShortCut(scCtrl + 'S');
  cut->SetName(u"CutIt");
  recent->SetName(u"RecentFiles");
  EXPECT_TRUE(customizing->TabSheet4->TabVisible());
  EXPECT_TRUE(customizing->TabSheet5->TabVisible());
  customizing->PageControl->SetActivePage(customizing->TabSheet4);
  // The names and the short cut were set after the form had been opened, so the page is refreshed
  // to show them.
  customizing->RefreshPage();
  Pump();
  TdxBarAllCommandsListBox* list = customizing->LAllCommands;
  // The sub item has no short cut of its own: listed only when the box is cleared.
  auto names = [list] {
    std::vector<String> result;
    for (int i = 0; i < list->Count(); ++i) result.push_back(list->Commands(i)->Name());
    return result;
  };
  // The empty name is that of Close, which gets none here. Having no short cut does not keep it or
  // Open out of the list.
  EXPECT_EQ(names(), (std::vector<String>{u"OpenCommand", u"Save", u"", u"CutIt"}));
  // A point near the left edge of the control, where a check box draws its box.
  ClickAt(customizing->CBShowCommandsWithShortCut->ClientToScreen(POINT{6, 8}));
  EXPECT_FALSE(customizing->CBShowCommandsWithShortCut->Checked());
  EXPECT_EQ(names(), (std::vector<String>{u"OpenCommand", u"Save", u"", u"CutIt", u"RecentFiles"}));

  // Columns: a line 10 pixels after the widest name, the captions 5 after it.
  TCanvas* canvas = list->Canvas();
  // Measured on the list's own canvas, so the widths are in the font that it draws with. With the
  // box cleared, RecentFiles is listed and is the longest name.
  const int widestName = canvas->TextWidth(u"RecentFiles");
  const int widestCaption = canvas->TextWidth(u"Recent");
  const int widestShortCut = canvas->TextWidth(ShortCutToText(scCtrl + 'S'));
  EXPECT_EQ(list->FirstLine(), 5 + widestName + 10);
  EXPECT_EQ(list->SecondLine(), list->FirstLine() + 5 + widestCaption + 10);
  // The 30 is made up of the 5 before and the 10 after each of the first two columns; the short
  // cuts add just their width.
  EXPECT_EQ(list->ScrollWidth(), widestName + widestCaption + widestShortCut + 30);
  KeepCheckedScreen("all-commands");
  POINT origin = list->ClientToScreen(POINT{0, 0});
  const COLORREF line = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // A height 20 pixels below the last row, where no command is drawn but the column lines must
  // still run.
  const int belowRows = list->ItemRect(list->Count() - 1).bottom + 20;
  for (int y : {list->ItemRect(1).top + 1, belowRows}) {
    EXPECT_EQ(ScreenPixel(origin.x + list->FirstLine(), origin.y + y), line) << y;
    EXPECT_EQ(ScreenPixel(origin.x + list->SecondLine(), origin.y + y), line) << y;
    // Two pixels to the right of the line the background is back, so the line is thin and not a
    // filled band.
    EXPECT_EQ(ScreenPixel(origin.x + list->FirstLine() + 2, origin.y + y), window) << y;
  }
  // The caption column: text pixels start 5 after the line.
  RECT save = list->ItemRect(1);
  bool inked = false;
  // Looks at the four pixel columns between the line and the start of the caption, over the whole
  // height of Save's row.
  for (int x = list->FirstLine() + 1; x < list->FirstLine() + 5; ++x)
    for (int y = save.top; y < save.bottom; ++y) inked = inked || ScreenPixel(origin.x + x, origin.y + y) != window;
  EXPECT_FALSE(inked);
}

TEST_F(DxBarCustomizingDesignTest, GroupsAreAddedWithFreeNamesAndDeletedSelectingTheNext) {
  customizing->PageControl->SetActivePage(customizing->TabSheet5);
  Pump();
  // Not a group, but it has the same owner as the groups will have, and names must be unique
  // within an owner. The first free number is therefore 2, and three clicks give 2, 3 and 4.
  auto* taken = new TComponent(form);
  taken->SetName(u"dxBarGroup1");
  ClickAt(CentreOnScreen(customizing->btnGroupAdd));
  ClickAt(CentreOnScreen(customizing->btnGroupAdd));
  ClickAt(CentreOnScreen(customizing->btnGroupAdd));
  ASSERT_EQ(manager->GroupCount(), 3);
  EXPECT_EQ(manager->Groups(0)->Name(), u"dxBarGroup2");
  EXPECT_EQ(manager->Groups(2)->Name(), u"dxBarGroup4");
  // The group added last is the selected one.
  EXPECT_EQ(customizing->lbGroups->ItemIndex(), 2);
  EXPECT_TRUE(manager->Modified());

  // Delete with the key in the groups list: the next, or at the end the previous, is selected.
  customizing->lbGroups->SetItemIndex(1);
  // Selecting by code does not load the members shown beside the list, so they are refreshed by
  // hand.
  customizing->RefreshGroupItems();
  customizing->lbGroups->SetFocus();
  Pump();
  Key(VK_DELETE);
  // dxBarGroup3 was deleted from place 1 and dxBarGroup4 moved up into it. It is now the last, so
  // the next Delete falls back to place 0.
  EXPECT_EQ(customizing->lbGroups->Items()->Strings(customizing->lbGroups->ItemIndex()), u"dxBarGroup4");
  Key(VK_DELETE);
  ASSERT_EQ(manager->GroupCount(), 1);
  EXPECT_EQ(customizing->lbGroups->ItemIndex(), 0);
  // Insert adds one.
  Key(VK_INSERT);
  EXPECT_EQ(manager->GroupCount(), 2);
  delete taken;
}

TEST_F(DxBarCustomizingDesignTest, GroupMembersAreAddedFromTheDialogRemovedAndMovedKeepingTheirOrder) {
  auto* group = new TdxBarGroup(form);
  group->SetName(u"Editing");
  auto* other = new TdxBarGroup(form);
  other->SetName(u"Other");
  TdxBarItem* open = tools->ItemLinks()->Items(0)->Item();
  TdxBarItem* save = tools->ItemLinks()->Items(1)->Item();
  TdxBarItem* close = tools->ItemLinks()->Items(2)->Item();
  // The members are compared by name, so each item needs one of its own; the suffix gives Open the
  // name OpenCmd.
  for (TdxBarItem* item : {open, save, close}) item->SetName(item->Caption() + u"Cmd");
  cut->SetName(u"CutCmd");
  customizing->PageControl->SetActivePage(customizing->TabSheet5);
  // The groups were made by code while the form was open, so its list has to be loaded again.
  customizing->RefreshGroups();
  Pump();
  // The group has no members yet, so there is nothing that could be removed.
  EXPECT_FALSE(customizing->btnGroupItemDelete->Enabled());

  // Add...: the dialog's choice (the other group and Cut) is appended.
  Screen->OnActiveFormChange = [&](TObject*) {
    // The handler runs for a change to any form, so it acts only when the dialog is the active
    // one.
    auto* dialog = dynamic_cast<TfrmAddGroupItems*>(Screen->ActiveForm());
    if (!dialog) return;
    TStrings* rows = dialog->lbGroupItems->Items();
    // Rows are found by the object they stand for, so the test does not depend on their text or
    // order.
    for (TObject* chosen : {static_cast<TObject*>(other), static_cast<TObject*>(open), static_cast<TObject*>(save),
                            static_cast<TObject*>(close), static_cast<TObject*>(cut)})
      dialog->lbGroupItems->SetSelected(rows->IndexOfObject(chosen), true);
    // Accepts the dialog from inside the handler, since the click that opens it may not return
    // until it is closed.
    SimulateKeyPress(VK_RETURN);
  };
  ClickAt(CentreOnScreen(customizing->btnGroupItemAdd));
  // The handler holds references to locals of this test, so it is removed as soon as the dialog is
  // done.
  Screen->OnActiveFormChange = nullptr;
  Pump();
  ASSERT_EQ(group->Count(), 5);
  auto members = [group] {
    std::vector<String> names;
    for (int i = 0; i < group->Count(); ++i) names.push_back(group->Items(i)->Name());
    return names;
  };
  EXPECT_EQ(members(), (std::vector<String>{u"Other", u"OpenCmd", u"SaveCmd", u"CloseCmd", u"CutCmd"}));

  // Two separate members moved down together keep their order; at the end they stop.
  customizing->lbGroupItems->SetFocus();
  customizing->lbGroupItems->ClearSelection();
  customizing->lbGroupItems->SetSelected(1, true);
  customizing->lbGroupItems->SetSelected(3, true);
  // The selection was made by code, so the buttons are told to work out their state again before
  // one is clicked.
  customizing->UpdateGroupButtons();
  Pump();
  ClickAt(CentreOnScreen(customizing->btnMoveDown));
  // Open goes from 1 to 2 and Close from 3 to 4, each changing places with the member below it.
  EXPECT_EQ(members(), (std::vector<String>{u"Other", u"SaveCmd", u"OpenCmd", u"CutCmd", u"CloseCmd"}));
  // Close has reached the last place, and one selected member at the end is enough to stop the
  // move for both.
  EXPECT_FALSE(customizing->btnMoveDown->Enabled());
  ClickAt(CentreOnScreen(customizing->btnMoveUp));
  ClickAt(CentreOnScreen(customizing->btnMoveUp));
  // Two steps up: Open goes from 2 to 0 and Close from 4 to 2, still with one member between them.
  EXPECT_EQ(members(), (std::vector<String>{u"OpenCmd", u"Other", u"CloseCmd", u"SaveCmd", u"CutCmd"}));
  EXPECT_FALSE(customizing->btnMoveUp->Enabled());

  // Delete removes the selected members and selects the first one left after them.
  ClickAt(CentreOnScreen(customizing->btnGroupItemDelete));
  EXPECT_EQ(members(), (std::vector<String>{u"Other", u"SaveCmd", u"CutCmd"}));
  ASSERT_EQ(customizing->lbGroupItems->SelCount(), 1);
  // Save came right after Close, the last of the removed members, and is now at 1. Other, at 0,
  // stood before Close and is passed over.
  EXPECT_TRUE(customizing->lbGroupItems->Selected(1));

  // With the groups list focused, the buttons move the group.
  customizing->lbGroups->SetFocus();
  customizing->lbGroups->SetItemIndex(0);
  customizing->RefreshGroupItems();
  Pump();
  ClickAt(CentreOnScreen(customizing->btnMoveDown));
  // The same button that moved members now changes the order of the groups, so "Other" comes
  // first.
  EXPECT_EQ(manager->Groups(1), group);
  // The selection goes with the group that was moved, as it does for commands.
  EXPECT_EQ(customizing->lbGroups->ItemIndex(), 1);
}

TEST_F(DxBarCustomizingDesignTest, AMenuOpenWhenCustomizingEndsGoesWithTheForm) {
  ASSERT_NE(DropDown(customizing->CategoriesPopupButton), nullptr);
  // Ended through the manager with the menu still dropped down. TearDown then finds no menu to
  // close and ends a customizing that is already over.
  manager->SetCustomizing(false);
  Pump();
  EXPECT_EQ(GetCustomizingForm(), nullptr);
  EXPECT_EQ(OpenDesignMenu(), nullptr);
}

}  // namespace

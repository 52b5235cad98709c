// The customizing form's lists worked as a user does: keys inside them, a command's drag cut short,
// a toolbar renamed while the list shows it, a settings change while it is open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/MessageIds.h"

namespace customizing_lists_by_user {

// Works the customizing form through its lists and checks both the form and the toolbars behind
// it. SetUp builds one category of three commands, puts the first two on one toolbar and the third
// on another, and shows the form; each test then calls Customize to open the customizing form.
// Entries are found by turning their client rectangles into screen ones, because simulated clicks
// and pixel reads use screen coordinates. Input is only queued by the Simulate calls, so
// Application->ProcessMessages has to run before a result is read.
RECT ScreenRectOf(HWND Window, RECT Client) {
  POINT topLeft{Client.left, Client.top};
  POINT bottomRight{Client.right, Client.bottom};
  ClientToScreen(Window, &topLeft);
  ClientToScreen(Window, &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}
POINT Centre(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }

class BarCustomizingListsByUser : public testing::Test {
 protected:
  void SetUp() override {
    // Input and key state are shared by the tests, so leftovers are cleared here before the form
    // exists and again in TearDown once it is gone.
    FlushSimulatedInput();
    ResetInputState();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(40, 40, 600, 400);
    manager_ = new TdxBarManager(form_.get());
    manager_->Categories()->Add(u"Правка");
    for (const char16_t* caption : {u"&Открыть", u"&Сохранить", u"&Печать"}) {
      auto* button = new TdxBarButton(form_.get());
      button->SetCaption(caption);
      button->SetDescription(String(u"Описание ") + caption);
      button->SetCategory(1);
      // All three buttons count into one field, which lets a test prove with a single zero that
      // working in the lists ran no command.
      button->OnClick = [this](TObject*) { ++clicks_; };
      buttons_.push_back(button);
    }
    toolbar_ = AddBar(u"Стандартная", {buttons_[0], buttons_[1]});
    second_ = AddBar(u"Вторая", {buttons_[2]});
    form_->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // Customizing ends, and its messages are handled, while the form and its manager still exist.
    manager_->SetCustomizing(false);
    Application->ProcessMessages();
    form_.reset();
    FlushSimulatedInput();
    ResetInputState();
  }
  // A bar gets its links before it is made visible. Bars are listed in the order they are added
  // here, so toolbar_ is entry 0 and second_ is entry 1.
  TdxBar* AddBar(const String& Caption, std::initializer_list<TdxBarItem*> Items) {
    TdxBar* bar = manager_->Bars()->Add();
    bar->SetCaption(Caption);
    bar->SetDockingStyle(dsTop);
    for (TdxBarItem* item : Items) bar->ItemLinks()->Add()->SetItem(item);
    bar->SetVisible(true);
    return bar;
  }
  TdxBarCustomizingForm* Customize() {
    manager_->SetCustomizing(true);
    Application->ProcessMessages();
    TdxBarCustomizingForm* customizing = GetCustomizingForm();
    // A function that returns a value cannot use ASSERT, so this only records the failure; callers
    // assert on the result before they use it.
    EXPECT_NE(nullptr, customizing);
    return customizing;
  }
  RECT EntryOnScreen(TCustomListBox* List, int Index) { return ScreenRectOf(List->Handle(), List->ItemRect(Index)); }
  void ClickEntry(TCustomListBox* List, int Index) {
    SimulateClick(TSimButton::Left, Centre(EntryOnScreen(List, Index)));
    Application->ProcessMessages();
  }

  VirtualClockScope clock_;
  std::unique_ptr<TForm> form_;
  // The form owns the manager and the buttons, so these plain pointers are dead once form_ is
  // reset.
  TdxBarManager* manager_ = nullptr;
  std::vector<TdxBarButton*> buttons_;
  TdxBar* toolbar_ = nullptr;
  TdxBar* second_ = nullptr;
  int clicks_ = 0;
};

TEST_F(BarCustomizingListsByUser, SpaceOnTheToolbarListTogglesTheSelectedBarOnly) {
  TdxBarCustomizingForm* customizing = Customize();
  ASSERT_NE(nullptr, customizing);
  TdxBarToolbarsListBox* list = customizing->BarsListBox;
  ASSERT_EQ(2, list->Count());
  ClickEntry(list, 0);
  // Clicked on the caption, not in the box: nothing toggled.
  EXPECT_TRUE(toolbar_->Visible());
  // The click left entry 0 selected and the keyboard focus in the list, so Down selects entry 1
  // and Space acts on second_, not on the bar that was clicked.
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_SPACE);
  Application->ProcessMessages();
  EXPECT_EQ(1, list->ItemIndex());
  EXPECT_TRUE(toolbar_->Visible());
  EXPECT_FALSE(second_->Visible());
  SimulateKeyPress(VK_SPACE);
  Application->ProcessMessages();
  EXPECT_TRUE(second_->Visible());
}

TEST_F(BarCustomizingListsByUser, ToolbarRenamedWhileListedIsDrawnWithItsNewCaption) {
  TdxBarCustomizingForm* customizing = Customize();
  ASSERT_NE(nullptr, customizing);
  TdxBarToolbarsListBox* list = customizing->BarsListBox;
  // The same screen rectangle is read before and after the renaming, which shows that the entry
  // was repainted and not merely given a new string.
  const RECT entry = EntryOnScreen(list, 1);
  const std::vector<COLORREF> before = ReadScreenPixels(entry);
  // The caption mixes a letter followed by a combining accent with an emoji that takes two UTF-16
  // units; both must reach the list unchanged.
  second_->SetCaption(u"Е\u0301ще 😀 панель");
  Application->ProcessMessages();
  EXPECT_EQ(u"Е\u0301ще 😀 панель", list->Items()->Strings(1));
  EXPECT_NE(before, ReadScreenPixels(entry));
  // The first entry is left as it was.
  EXPECT_EQ(u"Стандартная", list->Items()->Strings(0));
}

TEST_F(BarCustomizingListsByUser, KeysInTheCommandsListShowEachDescription) {
  TdxBarCustomizingForm* customizing = Customize();
  ASSERT_NE(nullptr, customizing);
  customizing->PageControl->SetActivePage(customizing->TabSheet2);
  Application->ProcessMessages();
  // The commands list is filled from the selected category, so this click has to come before any
  // command can be counted or picked.
  ClickEntry(customizing->LCategories, 1);
  ASSERT_EQ(3, customizing->LCommands->Count());
  ClickEntry(customizing->LCommands, 0);
  EXPECT_EQ(u"Описание &Открыть", customizing->DescriptionLabel->Caption());
  // End jumps from command 0 to command 2, and Up then steps back to command 1, so the description
  // is checked after a jump and after a single step.
  SimulateKeyPress(VK_END);
  Application->ProcessMessages();
  EXPECT_EQ(2, customizing->LCommands->ItemIndex());
  EXPECT_EQ(u"Описание &Печать", customizing->DescriptionLabel->Caption());
  SimulateKeyPress(VK_UP);
  Application->ProcessMessages();
  EXPECT_EQ(u"Описание &Сохранить", customizing->DescriptionLabel->Caption());
  EXPECT_EQ(0, clicks_);
}

// A command pressed in the list and moved onto a toolbar: released there it joins the toolbar;
// Escape first ends the drag with nothing dropped; either way the mouse is given back.
TEST_F(BarCustomizingListsByUser, CommandDraggedOntoAToolbarIsDroppedUnlessEscapeCutsItShort) {
  TdxBarCustomizingForm* customizing = Customize();
  ASSERT_NE(nullptr, customizing);
  customizing->PageControl->SetActivePage(customizing->TabSheet2);
  Application->ProcessMessages();
  ClickEntry(customizing->LCategories, 1);
  // Escape goes first because it changes nothing: toolbar_ keeps its 2 links and the third command
  // its 1 link on the other bar. The released pass then starts from the same state and raises them
  // to 3 and 2.
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "escape" : "released");
    clock_->Advance(1000);
    // Both points are worked out anew in each pass, from the layout as it stands then.
    const POINT press = Centre(EntryOnScreen(customizing->LCommands, 2));
    // Over the toolbar's last link (its empty rest takes no drop).
    const POINT target =
        Centre(ScreenRectOf(toolbar_->Control()->Handle(), toolbar_->ItemLinks()->Items(1)->ItemRect()));
    SimulateMouseMove(press);
    SimulateMouseDown(TSimButton::Left, press);
    // A short first move gets the drag going while the pointer is still near the pressed entry;
    // the next one carries it to the toolbar.
    SimulateMouseMove(POINT{press.x + 12, press.y + 12});
    SimulateMouseMove(target);
    if (escape) SimulateKeyPress(VK_ESCAPE);
    SimulateMouseUp(TSimButton::Left, target);
    Application->ProcessMessages();
    Application->ProcessMessages();
    EXPECT_EQ(escape ? 2 : 3, toolbar_->ItemLinks()->Count());
    EXPECT_EQ(escape ? 1 : 2, buttons_[2]->LinkCount());
    EXPECT_FALSE(manager_->Dragging());
    EXPECT_EQ(nullptr, GetCapture());
    // The customizing form must outlive both endings of the drag, Escape included: the key ends
    // the drag and does not close the form.
    EXPECT_EQ(customizing, GetCustomizingForm());
  }
  EXPECT_EQ(0, clicks_);
}

TEST_F(BarCustomizingListsByUser, SettingsChangeWhileOpenKeepsTheListsAndTheirTexts) {
  SetLocale("en-US");
  TdxBarCustomizingForm* customizing = Customize();
  ASSERT_NE(nullptr, customizing);
  const String caption = customizing->Caption();
  SetLocale("ru-RU");
  // SendMessage returns only when the window has handled the change, so both forms have seen it
  // before the captions are compared.
  SendMessage(customizing->Handle(), WM_SETTINGCHANGE, 0, 0);
  SendMessage(form_->Handle(), WM_SETTINGCHANGE, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(caption, customizing->Caption());
  // The first check shows the caption did not change, this one that it is the English text even
  // under the Russian locale.
  EXPECT_EQ(u"Customize", customizing->Caption());
  ASSERT_EQ(2, customizing->BarsListBox->Count());
  EXPECT_EQ(u"Вторая", customizing->BarsListBox->Items()->Strings(1));
  // The locale is set for more than this form, so it is put back for the tests that follow.
  SetLocale("en-US");
}

}  // namespace customizing_lists_by_user

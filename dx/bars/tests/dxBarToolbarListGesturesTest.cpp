// The customizing form's toolbar list toggles a bar once for each gesture a user makes on its entry:
// Space, a double click on the text, a double click in the box (its first press toggling already).
#include <gtest/gtest.h>

#include <functional>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarToolbarListGesturesTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeTopBar(u"Tools", 0);
    AddButton(tools, u"Hammer");
    tools->SetVisible(true);
    Pump();
    manager->SetCustomizing(true);
    Pump();
    ASSERT_NE(GetCustomizingForm(), nullptr);
    list = GetCustomizingForm()->BarsListBox;
  }
  void TearDown() override {
    manager->SetCustomizing(false);
    DxBarUiTest::TearDown();
  }
  // A point of the entry, Across pixels from its left edge, on the screen.
  POINT EntryPoint(int Across) {
    RECT r = list->ItemRect(0);
    return list->ClientToScreen(POINT{r.left + Across, (r.top + r.bottom) / 2});
  }
  void DoubleClickAt(POINT P) {
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, P);
    clock->Advance(50);
    SimulateClick(TSimButton::Left, P);
    Pump();
  }
  TdxBar* tools = nullptr;
  TdxBarToolbarsListBox* list = nullptr;
};

TEST_F(DxBarToolbarListGesturesTest, EachGestureTogglesOnce) {
  struct TGesture {
    const char* name;
    std::function<void()> make;
  };
  const TGesture gestures[] = {
      {"space", [this] {
         list->SetItemIndex(0);
         list->SetFocus();
         Pump();
         Key(VK_SPACE);
       }},
      {"press in the box", [this] { ClickAt(EntryPoint(list->BoxWidth() / 2)); }},
      {"double click on the text", [this] { DoubleClickAt(EntryPoint(list->BoxWidth() + 20)); }},
      {"double click in the box", [this] { DoubleClickAt(EntryPoint(list->BoxWidth() / 2)); }},
  };
  for (const TGesture& g : gestures) {
    SCOPED_TRACE(g.name);
    for (bool expected : {false, true}) {
      g.make();
      EXPECT_EQ(tools->Visible(), expected);
    }
  }
  EXPECT_TRUE(exceptions.empty());
}

// A bar the program frees while the form is open leaves the list, whose gestures reach only bars
// that exist.
TEST_F(DxBarToolbarListGesturesTest, BarFreedWhileOpenLeavesTheList) {
  manager->SetCustomizing(false);
  TdxBar* other = MakeTopBar(u"Other", 1);
  AddButton(other, u"Saw");
  other->SetVisible(true);
  Pump();
  manager->SetCustomizing(true);
  Pump();
  list = GetCustomizingForm()->BarsListBox;
  ASSERT_EQ(list->Items()->Count(), 2);
  list->SetItemIndex(0);
  delete tools;
  tools = nullptr;
  Pump();
  ASSERT_EQ(list->Items()->Count(), 1);
  EXPECT_EQ(list->Bars(0), other);
  ClickAt(EntryPoint(list->BoxWidth() / 2));
  EXPECT_FALSE(other->Visible());
  list->SetItemIndex(0);
  list->SetFocus();
  Pump();
  Key(VK_SPACE);
  EXPECT_TRUE(other->Visible());
  EXPECT_TRUE(exceptions.empty());
}

// A command the program frees while its category is listed leaves the commands list, selected or
// not, and the list goes on drawing and taking presses.
TEST_F(DxBarToolbarListGesturesTest, CommandFreedWhileListedLeavesTheList) {
  TdxBarCustomizingForm* dialog = GetCustomizingForm();
  auto* saw = new TdxBarButton(form);
  saw->SetCaption(u"Saw");
  saw->SetCategory(0);
  saw->SetDescription(u"Cuts wood");
  Pump();
  dialog->PageControl->SetActivePage(dialog->TabSheet2);
  Pump();
  TdxBarCommandsListBox* commands = dialog->LCommands;
  ASSERT_EQ(commands->Items()->Count(), 2);
  commands->SetItemIndex(1);
  RECT second = commands->ItemRect(1);
  ClickAt(commands->ClientToScreen(POINT{second.left + 30, (second.top + second.bottom) / 2}));
  EXPECT_EQ(dialog->DescriptionLabel->Caption(), u"Cuts wood");
  delete saw;
  Pump();
  ASSERT_EQ(commands->Items()->Count(), 1);
  EXPECT_EQ(commands->Commands(0), tools->ItemLinks()->Items(0)->Item());
  EXPECT_NE(dialog->DescriptionLabel->Caption(), u"Cuts wood");
  RECT first = commands->ItemRect(0);
  ClickAt(commands->ClientToScreen(POINT{first.left + 30, (first.top + first.bottom) / 2}));
  commands->Invalidate();
  Pump();
  EXPECT_TRUE(exceptions.empty());
}

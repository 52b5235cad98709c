// The keys inside menus opened from a floating toolbar: arrows step and cascade, Left and Escape
// go back one level at a time, accelerators run their item or move between equals.
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Drives a floating toolbar's menu and its nested menu by simulated keys, after a click that opens
// the outer one. The checks read which menus are visible, which entry is selected and which
// captions the click handlers recorded. Entry order matters, since the arrow and accelerator tests
// rely on it.
class DxBarToolbarMenuKeysTest : public DxBarUiTest {
 protected:
  // A floating toolbar: Open, and Tools ▸ (&Alpha, &Beta, &More ▸ (&One, &Two), &Again).
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(150, 150, {u"Open"});
    tools = AddSubItemTo(bar->ItemLinks(), form, u"Tools");
    for (const char16_t* caption : {u"&Alpha", u"&Beta"}) AddEntry(tools, caption);
    more = AddSubItemTo(tools->ItemLinks(), form, u"&More");
    for (const char16_t* caption : {u"&One", u"&Two"}) AddEntry(more, caption);
    // Added after More so that the two entries sharing the accelerator A stand at 0 and 3, apart
    // from each other.
    AddEntry(tools, u"&Again");
    Pump();
  }
  void AddEntry(TdxBarSubItem* Sub, const String& Caption) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(Caption);
    button->SetCategory(0);
    // Records the caption with its ampersand, which is why the expected values carry one too.
    button->OnClick = [this](TObject* Sender) { clicked.push_back(static_cast<TdxBarItem*>(Sender)->Caption()); };
    Sub->ItemLinks()->Add()->SetItem(button);
  }
  static bool IsOpen(TdxBarSubItem* Sub) {
    TCustomdxBarControl* menu = Sub->ItemLinks()->BarControl();
    // A menu's control can exist without a window or with a hidden one, so all three conditions
    // are needed for it to count as open.
    return menu && menu->HandleAllocated() && IsWindowVisible(menu->Handle());
  }
  // The caption of the entry selected in the sub-item's open menu, or "" without one.
  static String Selected(TdxBarSubItem* Sub) {
    TCustomdxBarControl* menu = Sub->ItemLinks()->BarControl();
    if (!menu || !menu->SelectedControl()) return u"";
    return menu->SelectedControl()->Item()->Caption();
  }
  void OpenTools() {
    // Link 0 is the Open button, link 1 the Tools sub-item.
    ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1))));
    ASSERT_TRUE(IsOpen(tools));
  }

  TdxBar* bar = nullptr;
  TdxBarSubItem* tools = nullptr;
  TdxBarSubItem* more = nullptr;
  std::vector<String> clicked;
};

TEST_F(DxBarToolbarMenuKeysTest, ArrowsStepAndCascadeAndLeftAndEscapeGoBackOneLevelEach) {
  OpenTools();
  Key(VK_DOWN);
  EXPECT_EQ(String(u"&Alpha"), Selected(tools));
  Key(VK_UP);
  EXPECT_EQ(String(u"&Again"), Selected(tools)) << "Up from the first entry wraps to the last";
  // From entry 3 back to entry 2, the sub-item that Right then opens.
  Key(VK_UP);
  EXPECT_EQ(String(u"&More"), Selected(tools));
  Key(VK_RIGHT);
  ASSERT_TRUE(IsOpen(more));
  EXPECT_EQ(String(u"&One"), Selected(more)) << "opened from the keyboard, the first entry is selected";
  Key(VK_DOWN);
  EXPECT_EQ(String(u"&Two"), Selected(more));
  Key(VK_LEFT);
  EXPECT_FALSE(IsOpen(more));
  EXPECT_TRUE(IsOpen(tools));
  EXPECT_EQ(String(u"&More"), Selected(tools));
  Key(VK_RIGHT);
  ASSERT_TRUE(IsOpen(more));
  // With both menus open, three Escapes are needed: the first closes the inner menu, the second
  // the outer one, and the third takes the toolbar out of menu mode.
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsOpen(more));
  EXPECT_TRUE(IsOpen(tools));
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsOpen(tools));
  Key(VK_ESCAPE);
  EXPECT_EQ(nullptr, ActiveBarControl()) << "the toolbar leaves menu mode";
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarToolbarMenuKeysTest, AUniqueAcceleratorRunsItsEntryAndASharedOneOnlyMovesTheSelection) {
  OpenTools();
  // With nothing selected the search starts after the first entry.
  Key('A');
  EXPECT_EQ(String(u"&Again"), Selected(tools));
  // The search goes on from entry 3, wraps past the end and finds Alpha at 0.
  Key('A');
  EXPECT_EQ(String(u"&Alpha"), Selected(tools)) << "the second A moves on to the other entry with that accelerator";
  EXPECT_TRUE(clicked.empty()) << "a shared accelerator runs nothing";
  Key('M');
  ASSERT_TRUE(IsOpen(more)) << "a unique accelerator on a sub-item opens its menu";
  // The key goes to the inner menu just opened, where Two is the one entry with T.
  Key('T');
  EXPECT_EQ(std::vector<String>{u"&Two"}, clicked);
  EXPECT_FALSE(IsOpen(more));
  EXPECT_FALSE(IsOpen(tools));
  EXPECT_EQ(nullptr, ActiveBarControl()) << "running an entry closes the whole chain";
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarToolbarMenuKeysTest, AnEntryWhoseHandlerRaisesIsReportedAndTheToolbarStaysUsable) {
  auto* beta = static_cast<TdxBarButton*>(tools->ItemLinks()->Items(1)->Item());
  // Replaces the handler that records clicks, so Beta adds nothing to clicked and the last check
  // finds Alpha alone.
  beta->OnClick = [](TObject*) { throw Exception(u"Disk full"); };
  OpenTools();
  Key('B');
  EXPECT_EQ(std::vector<String>{u"Disk full"}, exceptions);
  EXPECT_FALSE(IsOpen(tools));
  EXPECT_EQ(nullptr, ActiveBarControl());
  EXPECT_EQ(nullptr, GetCapture());
  // Opening the menu again and running another entry shows that the exception left no menu state
  // or capture behind.
  OpenTools();
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(std::vector<String>{u"&Alpha"}, clicked);
  EXPECT_FALSE(IsOpen(tools));
}

}  // namespace

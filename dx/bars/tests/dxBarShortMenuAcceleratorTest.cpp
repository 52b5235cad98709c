// Accelerators of entries a short menu hides: a shared one expands the menu and selects the hidden
// entry, a unique one on a button runs it without expanding first, and a unique one on a sub item
// expands the menu and opens the sub item's.
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarShortMenuFixture.h"

namespace {

// Renames the four entries so that M and P are unique while D is shared by Disk (2), which the
// short menu shows, and Document (3), which it hides.
class DxBarShortMenuAcceleratorTest : public DxBarShortMenuTest {
 protected:
  void SetUp() override {
    DxBarShortMenuTest::SetUp();
    // The standard style lists every entry at once, which would leave no hidden entry to reach.
    manager->SetStyle(bmsEnhanced);
    const char16_t* captions[] = {u"&Mail", u"&Printer", u"&Disk", u"&Document"};
    for (int i = 0; i < 4; ++i) {
      TdxBarItem* item = menu->ItemLinks()->Items(i)->Item();
      item->SetCaption(captions[i]);
      // The index is captured by value, so each handler records its own entry in `clicked`.
      item->OnClick = [this, i](TObject*) { clicked.push_back(i); };
    }
  }
  // Null when the menu is closed as well as when nothing is selected, so tests assert the window
  // first.
  TdxBarItemControl* Selected() const { return Window() ? Window()->SelectedControl() : nullptr; }
  TdxBarItemControl* ControlOf(int Index) const { return menu->ItemLinks()->Items(Index)->Control(); }
  std::vector<int> clicked;
};

TEST_F(DxBarShortMenuAcceleratorTest, ASharedAcceleratorOfAHiddenEntryExpandsTheMenuAndSelectsIt) {
  Open();
  ASSERT_NE(Window(), nullptr);
  ASSERT_EQ(Shown(), 2u);
  // The first D picks Disk, which is already shown, so the menu stays at 2 entries. The second
  // moves on to the hidden Document and expands to 4, and the third wraps round to Disk. None of
  // them clicks, because a shared accelerator only selects.
  Key('D');
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Selected(), ControlOf(2));
  EXPECT_EQ(Shown(), 2u);
  Key('D');
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Shown(), 4u);
  EXPECT_EQ(Selected(), ControlOf(3));
  Key('D');
  EXPECT_EQ(Selected(), ControlOf(2));
  EXPECT_TRUE(clicked.empty());
  CloseMenuAndLeaveToolbar();
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarShortMenuAcceleratorTest, AUniqueAcceleratorOfAHiddenButtonRunsIt) {
  Open();
  ASSERT_NE(Window(), nullptr);
  Key('P');
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], 1);
  // Running the entry ends the whole menu chain, so nothing is left to close here.
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarShortMenuAcceleratorTest, AUniqueAcceleratorOfAHiddenSubItemExpandsTheMenuAndOpensItsOwn) {
  TdxBarSubItem* zip = AddSubItemTo(menu->ItemLinks(), form, u"&Zip");
  auto* inner = new TdxBarButton(form);
  inner->SetCaption(u"Inner");
  zip->ItemLinks()->Add()->SetItem(inner);
  // This fifth link is added after the fixture marked links 1 and 3 as rarely used, so it needs
  // its own mark. Without it the short menu would show 3 entries instead of 2.
  menu->ItemLinks()->Items(4)->SetMostRecentlyUsed(false);
  Open();
  ASSERT_NE(Window(), nullptr);
  ASSERT_EQ(Shown(), 2u);
  Key('Z');
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Shown(), 5u);
  auto* zipControl = dynamic_cast<TdxBarSubItemControl*>(Selected());
  ASSERT_NE(zipControl, nullptr);
  EXPECT_EQ(zipControl->ItemLink(), menu->ItemLinks()->Items(4));
  EXPECT_TRUE(zipControl->IsOpen());
  EXPECT_TRUE(clicked.empty());
  // The sub item's menu is still open at this point, so Escape is sent before the outer menu is
  // closed.
  Key(VK_ESCAPE);
  CloseMenuAndLeaveToolbar();
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace

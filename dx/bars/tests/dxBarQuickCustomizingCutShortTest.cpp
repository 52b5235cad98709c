// The quick-customizing window of a toolbar's mark, its "Add or Remove Buttons" menu open, ended
// from outside: Escape, a click elsewhere, another form activated, the owner form hidden, the
// toolbar hidden or freed. The window goes, the toolbar's buttons stay as they were, and the mark
// opens the window again.
#include <gtest/gtest.h>

#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarQuickWindowFixture.h"

namespace {

class DxBarQuickCustomizingCutShortTest : public DxBarQuickWindowTest {
 protected:
  void OpenAddRemove() {
    ClickAt(MarkOf(bar));
    ASSERT_NE(OpenQuickControl(), nullptr);
    ClickAt(AddRemoveEntry());
  }
  int ShownOnToolbar() const { return static_cast<int>(bar->ItemLinks()->VisibleItems().size()); }
};

TEST_F(DxBarQuickCustomizingCutShortTest, EachCutTakesTheWindowAwayAndTheMarkOpensItAgain) {
  TForm* other = OtherForm();
  std::vector<TCut> cases = EverydayCuts(other, POINT{250, 250});
  cases[1].cut = [this] {  // the window and its open menu: one Escape a level
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  };
  cases.push_back({"toolbar hidden", [this] { bar->SetVisible(false); }});
  for (const TCut& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAddRemove();
    c.cut();
    Pump();
    EXPECT_EQ(OpenQuickControl(), nullptr);
    EXPECT_EQ(ActiveBarControl(), nullptr);
    other->Hide();
    form->Show();
    bar->SetVisible(true);
    Pump();
    EXPECT_EQ(ShownOnToolbar(), 3);
    ClickAt(bar->Control()->ClientToScreen(CentreOf(bar->Control()->GetMarkRect())));
    EXPECT_NE(OpenQuickControl(), nullptr) << "the mark opens it again";
    ClickAt(form->ClientToScreen(POINT{250, 250}));
    EXPECT_EQ(OpenQuickControl(), nullptr);
  }
  delete other;
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarQuickCustomizingCutShortTest, TheToolbarFreedWithItsWindowOpenLeavesNothingBehind) {
  OpenAddRemove();
  delete bar;
  bar = nullptr;
  Pump();
  EXPECT_EQ(OpenQuickControl(), nullptr);
  for (int i = 0; i < 3 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  ClickAt(form->ClientToScreen(POINT{250, 250}));
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace

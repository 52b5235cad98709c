// A shown toolbar made again while customizing (a caption changes and the bar creates its item
// controls anew) keeps the link the user picked picked, in its new control.
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarToolbarRebuiltWhileCustomizingTest : public DxBarUiTest {
 protected:
  void TearDown() override {
    manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }

  TdxBar* MakeDockedBar() {
    TdxBar* bar = MakeTopBar(u"Standard", 0);
    for (const char16_t* caption : {u"Aa", u"Bb", u"Cc"}) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
};

TEST_F(DxBarToolbarRebuiltWhileCustomizingTest, TheLinkPickedOnTheBarStaysPickedInItsNewControl) {
  struct TCase {
    const char* name;
    bool floating;
  };
  const TCase cases[] = {{"floating", true}, {"docked", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TdxBar* bar = c.floating ? MakeFloatingBar(20, 400, {u"Aa", u"Bb", u"Cc"}) : MakeDockedBar();
    manager->SetCustomizing(true);
    Pump();
    TdxBarItemLink* picked = bar->ItemLinks()->Items(2);
    ClickAt(CentreOf(ScreenRectOf(picked)));
    ASSERT_NE(nullptr, picked->Control());
    ASSERT_EQ(picked->Control(), manager->SelectedItem());
    RECT first = ScreenRectOf(bar->ItemLinks()->Items(0));

    bar->ItemLinks()->Items(0)->Item()->SetCaption(u"A much longer caption");
    Pump();
    RECT renamed = ScreenRectOf(bar->ItemLinks()->Items(0));
    ASSERT_GT(renamed.right - renamed.left, first.right - first.left)
        << "the bar is laid out again for the longer caption";
    ASSERT_NE(nullptr, picked->Control());
    ASSERT_NE(nullptr, manager->SelectedItem()) << "the pick is lost";
    EXPECT_EQ(picked, manager->SelectedItem()->ItemLink());
    EXPECT_EQ(picked->Control(), manager->SelectedItem());
    EXPECT_EQ(picked->Control(), bar->Control()->SelectedControl());
    // The picked link is framed again, two pixels deep in the window-text colour.
    RECT r = ScreenRectOf(picked);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(text, ScreenPixel(r.left, (r.top + r.bottom) / 2));
    EXPECT_EQ(text, ScreenPixel(r.left + 1, (r.top + r.bottom) / 2));
    KeepCheckedScreen(c.name);

    manager->SetCustomizing(false);
    Pump();
    bar->SetVisible(false);
    Pump();
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace

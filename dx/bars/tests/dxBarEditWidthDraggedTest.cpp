// In customizing mode the width of a toolbar's selected edit item is dragged at either end.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/Cursors.h"

namespace edit_width_dragged {

constexpr TCursor kEditSizingCursor = 1044;

class DxBarEditWidthDraggedTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeTopBar(u"Tools", 0);
    AddButton(bar, u"Go");
    edit = new TdxBarEdit(form);
    edit->SetCaption(u"Find");
    edit->SetCategory(0);
    edit->SetWidth(100);
    bar->ItemLinks()->Add()->SetItem(edit);
    AddButton(bar, u"Stop");
    bar->SetVisible(true);
    Pump();
    manager->SetCustomizing(true);
    Pump();
    if (TdxBarCustomizingForm* custom = GetCustomizingForm()) custom->SetBounds(600, 380, 380, 300);
    Pump();
    // A click picks the edit item.
    ClickAt(CentreOf(ScreenRectOf(Link())));
  }
  void TearDown() override {
    if (manager->IsCustomizing()) manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
  TdxBarItemLink* Link() const { return bar->ItemLinks()->Items(1); }
  TCustomdxBarControl* Window() const { return bar->Control(); }
  int ShownWidth() const { return Link()->ItemRect().right - Link()->ItemRect().left; }
  // The end of the edit item grabbed: the right one, or the left one.
  POINT Grip(bool Left) const {
    const RECT r = ScreenRectOf(Link());
    return POINT{Left ? r.left + 2 : r.right - 3, (r.top + r.bottom) / 2};
  }

  TdxBar* bar = nullptr;
  TdxBarEdit* edit = nullptr;  // owned by the form
};

TEST_F(DxBarEditWidthDraggedTest, EitherEndDraggedSetsTheLinksOwnWidth) {
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "left end" : "right end");
    ASSERT_EQ(manager->SelectedItem(), Link()->Control()) << "the click did not pick the edit item";
    ASSERT_EQ(ShownWidth(), 100);
    const POINT grip = Grip(left);
    MoveTo(grip);
    EXPECT_EQ(Window()->Cursor(), kEditSizingCursor);
    const RECT seenBefore = ScreenRectOf(Link());
    const std::vector<unsigned> pixelsBefore = SeenPixels(seenBefore);
    const int delta = left ? -30 : 30;
    // The width runs from the cursor to the other end (the edit shows no caption on a toolbar).
    const int expected = left ? seenBefore.right - (grip.x + delta) : grip.x + delta - seenBefore.left;
    SimulateMouseDown(TSimButton::Left, grip);
    Pump();
    MoveTo(POINT{grip.x + delta / 2, grip.y});
    MoveTo(POINT{grip.x + delta, grip.y});
    EXPECT_NE(SeenPixels(seenBefore), pixelsBefore) << "no frame shows the new width";
    EXPECT_FALSE(Link()->UserDefine().Contains(udWidth)) << "the width changed before the release";
    SimulateMouseUp(TSimButton::Left, POINT{grip.x + delta, grip.y});
    Pump();
    EXPECT_EQ(Link()->UserWidth(), expected);
    EXPECT_TRUE(Link()->UserDefine().Contains(udWidth));
    EXPECT_EQ(ShownWidth(), expected);
    EXPECT_EQ(edit->Width(), 100) << "the item's own width is not the link's";
    EXPECT_NE(GetCapture(), Window()->Handle());
    // Back to the item's width for the other end.
    Link()->SetUserDefine(TdxBarUserDefines{});
    Pump();
    ClickAt(CentreOf(ScreenRectOf(Link())));
  }
}

TEST_F(DxBarEditWidthDraggedTest, AWidthDragCutShortLeavesTheWidthAndTheScreenAsTheyWere) {
  const int before = ShownWidth();
  const POINT grip = Grip(false);
  MoveTo(grip);
  const RECT around{ScreenRectOf(Link()).left - 4, ScreenRectOf(Link()).top - 4, ScreenRectOf(Link()).right + 60,
                    ScreenRectOf(Link()).bottom + 4};
  const std::vector<unsigned> pixelsBefore = SeenPixels(around);
  SimulateMouseDown(TSimButton::Left, grip);
  Pump();
  MoveTo(POINT{grip.x + 40, grip.y});
  ASSERT_NE(SeenPixels(around), pixelsBefore) << "no frame shows the new width";
  // Another window takes the mouse.
  SetCapture(form->Handle());
  Pump();
  ReleaseCapture();
  SimulateMouseUp(TSimButton::Left, POINT{grip.x + 40, grip.y});
  Pump();
  EXPECT_FALSE(Link()->UserDefine().Contains(udWidth));
  EXPECT_EQ(ShownWidth(), before);
  EXPECT_EQ(SeenPixels(around), pixelsBefore) << "the frame was left on the screen";
}

TEST_F(DxBarEditWidthDraggedTest, AwayFromTheEndsAPressStillDragsTheLink) {
  const POINT middle = CentreOf(ScreenRectOf(Link()));
  MoveTo(middle);
  EXPECT_NE(Window()->Cursor(), kEditSizingCursor);
  // A press in the middle and a release where it was: the link stays and keeps its width.
  ClickAt(middle);
  EXPECT_FALSE(Link()->UserDefine().Contains(udWidth));
  EXPECT_EQ(bar->ItemLinks()->Count(), 3);
}

}  // namespace edit_width_dragged

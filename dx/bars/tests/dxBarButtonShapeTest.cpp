// A toolbar button's size follows what it shows, changed after the bar is on screen.
#include <vector>

#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Graphic.h"

// Measures links on a floating bar after a property changed. Pump must run between the change and
// the measurement, since the sizes are read from the rectangles of the bar on screen.
class DxBarButtonShapeTest : public DxBarUiTest {
 protected:
  // Returns a copy of the size, which stays as it was when the link's rectangle changes later.
  static SIZE SizeOf(TdxBarItemLink* Link) {
    const RECT& r = Link->ItemRect();
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  void GiveGlyph(TdxBarButton* Button) {
    TBitmap glyph;
    glyph.SetSize(16, 16);
    Button->SetGlyph(&glyph);
  }
};

TEST_F(DxBarButtonShapeTest, AGlyphOnlyButtonIsTheManagersButtonWidthAndShowsItsCaptionWhenAsked) {
  TdxBar* bar = MakeFloatingBar(200, 200, {u"Open", u"Close"});
  auto* button = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
  TdxBarItemLink* link = bar->ItemLinks()->Items(0);
  GiveGlyph(button);
  // With a glyph present this style leaves the caption off the toolbar, so the button shrinks to
  // the manager's fixed width.
  button->SetPaintStyle(psCaptionInMenu);
  Pump();
  EXPECT_EQ(SizeOf(link).cx, manager->ButtonWidth());
  EXPECT_EQ(SizeOf(link).cy, manager->ButtonHeight());

  button->SetPaintStyle(psCaptionGlyph);
  Pump();
  const int withCaption = SizeOf(link).cx;
  // The margin of 4 pixels makes sure that the caption has really been added, not just a slightly
  // different border.
  EXPECT_GT(withCaption, manager->ButtonWidth() + 4);

  link->SetUserPaintStyle(psCaptionInMenu);  // the link's own style wins over the button's
  Pump();
  EXPECT_EQ(SizeOf(link).cx, manager->ButtonWidth());

  // The link still shows the glyph alone, so the drop-down style adds exactly the arrow: a width
  // of 23 and an arrow of 11 would give 34.
  button->SetButtonStyle(bsDropDown);
  Pump();
  EXPECT_EQ(SizeOf(link).cx, manager->ButtonWidth() + manager->ArrowWidth());
}

TEST_F(DxBarButtonShapeTest, ALoweredButtonGrowsByTwoPixelsEachWay) {
  TdxBar* bar = MakeFloatingBar(200, 200, {u"Open"});
  TdxBarItemLink* link = bar->ItemLinks()->Items(0);
  const SIZE before = SizeOf(link);
  static_cast<TdxBarButton*>(link->Item())->SetLowered(true);
  Pump();
  EXPECT_EQ(SizeOf(link).cx, before.cx + 2);
  EXPECT_EQ(SizeOf(link).cy, before.cy + 2);
}

TEST_F(DxBarButtonShapeTest, GroupRulesForStyleIndexAndAllowAllUp) {
  TdxBar* bar = MakeFloatingBar(200, 200, {u"A", u"B", u"Plain"});
  auto buttonAt = [&](int i) { return static_cast<TdxBarButton*>(bar->ItemLinks()->Items(i)->Item()); };
  TdxBarButton* a = buttonAt(0);
  TdxBarButton* b = buttonAt(1);
  TdxBarButton* plain = buttonAt(2);

  // A button without the check style does not take a group, so the 1 is read back as 0.
  plain->SetGroupIndex(1);
  EXPECT_EQ(plain->GroupIndex(), 0);

  for (TdxBarButton* button : {a, b}) {
    // The style has to come first, because the group index is refused until the button is a check
    // button.
    button->SetButtonStyle(bsChecked);
    button->SetGroupIndex(1);
  }
  // Set on one button and read from the other: the flag belongs to the whole group.
  a->SetAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp());

  b->SetDown(true);
  b->SetButtonStyle(bsDefault);  // leaving the check style releases it
  EXPECT_FALSE(b->Down());
}

// A button class the library does not know: no control can be made for it.
class TDxBarButtonShapeUnregistered : public TdxBarButton {
  // Deriving from TdxBarButton is not enough to get a control. The test below shows that an
  // unknown class does not fall back on the control of its parent class.
  TRENVIK_CLASS(TDxBarButtonShapeUnregistered, TdxBarButton);

 public:
  using TdxBarButton::TdxBarButton;
};
TRENVIK_IMPLEMENT_CLASS(TDxBarButtonShapeUnregistered)

TEST_F(DxBarButtonShapeTest, AnUnregisteredButtonClassGetsNoControlAndTheBarStillShowsTheRest) {
  TdxBar* bar = MakeFloatingBar(200, 200, {u"Open"});
  auto* unknown = new TDxBarButtonShapeUnregistered(form);
  unknown->SetCaption(u"Unknown");
  bar->ItemLinks()->Add()->SetItem(unknown);
  Pump();
  EXPECT_NE(bar->ItemLinks()->Items(0)->Control(), nullptr);
  // The link stays on the bar with a null control, so code that walks the links must expect one.
  EXPECT_EQ(bar->ItemLinks()->Items(1)->Control(), nullptr);
  // Clicking the known button sends mouse input through a bar that holds a link without a control.
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarButtonShapeTest, AButtonIsHeldPressedWhileItsClickRunsOnlyWhenItUnclicksAfterDoing) {
  TdxBar* bar = MakeFloatingBar(200, 200, {u"Open"});
  TdxBarItemLink* link = bar->ItemLinks()->Items(0);
  auto* button = static_cast<TdxBarButton*>(link->Item());
  std::vector<bool> pressedDuringClick;
  // Reads the pressed state from inside the handler, the only moment at which the two settings
  // differ.
  button->OnClick = [&](TObject*) { pressedDuringClick.push_back(link->Control()->Pressed()); };

  ClickAt(CentreOf(ScreenRectOf(link)));
  // The first click ran with the default and records true. With the flag off the button is
  // released before its handler runs, which records false.
  button->SetUnclickAfterDoing(false);
  ClickAt(CentreOf(ScreenRectOf(link)));
  EXPECT_EQ(pressedDuringClick, (std::vector<bool>{true, false}));
  EXPECT_FALSE(link->Control()->Pressed());
}

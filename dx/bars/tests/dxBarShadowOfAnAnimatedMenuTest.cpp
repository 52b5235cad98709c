// The flat look's shadow of a menu that animates its opening: none while the menu unfolds, and the
// whole shape around the menu and its opener once it stands open.
#include <gtest/gtest.h>

#include "dx/bars/dxBarShadow.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace shadow_of_an_animated_menu {

// Runs once for each animation listed at the end. The one entry on the toolbar is a sub item with
// three buttons, enough for a menu that has something to unfold.
class ShadowOfAnAnimatedMenu : public ShownToolbarTest, public testing::WithParamInterface<TdxBarMenuAnimations> {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    manager->SetStyle(bmsFlat);
    manager->SetMenuAnimations(GetParam());
    file = AddItem<TdxBarSubItem>(u"&File");
    for (const char16_t* caption : {u"Open a long way down", u"Save", u"Close"})
      AddItem<TdxBarButton>(file->ItemLinks(), caption);
  }
  // Null while the entry's link has no control, so a test has to click the entry before it can
  // expect a menu here.
  TdxBarSubMenuControl* Menu() const {
    auto* control = static_cast<TdxBarSubItemControl*>(file->Links(0)->Control());
    return control ? control->SubMenu() : nullptr;
  }
  // Keeps the order of the parts, because the result is compared element by element with the
  // calculated strips. A null shadow gives an empty list, and a part without a window is skipped
  // before its handle is read.
  static std::vector<RECT> VisibleParts(TdxBarShadow* Shadow) {
    std::vector<RECT> rects;
    for (int i = 0; Shadow && i < Shadow->PartCount(); ++i) {
      TdxBarShadowPart* part = Shadow->Parts(i);
      if (!part->HandleAllocated() || !IsWindowVisible(part->Handle())) continue;
      RECT r;
      GetWindowRect(part->Handle(), &r);
      rects.push_back(r);
    }
    return rects;
  }
  TdxBarSubItem* file = nullptr;
};

TEST_P(ShadowOfAnAnimatedMenu, TheShadowComesOnceTheMenuStandsOpen) {
  ClickAt(Centre(file->Links(0)));
  TdxBarSubMenuControl* menu = Menu();
  ASSERT_NE(menu, nullptr);
  if (GetParam() != maNone) {
    ASSERT_TRUE(menu->Animating());
    EXPECT_TRUE(VisibleParts(menu->Shadow()).empty()) << "no shadow while unfolding";
  }
  // At most 200 waits of 10, so a menu that never finishes fails the next assertion instead of
  // hanging the run.
  for (int i = 0; i < 200 && menu->Animating(); ++i) Wait(10);
  ASSERT_FALSE(menu->Animating());
  Pump();
  RECT window;
  GetWindowRect(menu->Handle(), &window);
  std::vector<RECT> expected;
  for (const TdxBarShadowPiece& piece :
       CalcShadowPieces(menu->IsOwnerAdjacent() ? menu->OwnerRect() : RECT{}, window, ShadowSize()))
    expected.push_back(piece.Rect);
  // Two empty lists would compare equal, so a missing shadow could otherwise pass.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(VisibleParts(menu->Shadow()), expected);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

// The table is indexed by the enum's value, not by the position in the Values list below, so its
// order has to follow the enum.
std::string AnimationName(const testing::TestParamInfo<TdxBarMenuAnimations>& Info) {
  static const char* const names[] = {"None", "Random", "Unfold", "Slide"};
  return names[static_cast<int>(Info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachAnimation, ShadowOfAnAnimatedMenu, testing::Values(maNone, maUnfold, maSlide, maRandom),
                         AnimationName);

}  // namespace shadow_of_an_animated_menu

// A header or band pressed and not yet released, cut short by Esc, a right-button press or a lost
// capture: the press ends there, and releasing over the same header afterwards is no click.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/win/Focus.h"

namespace {

class TreeListInputPressCutShort : public TreeListOnScreen {
 protected:
  // A client point in the middle of the first header or band whose hit kind is Kind.
  POINT PanelPoint(TdxTreeListHitKind Kind) {
    for (int y = 0; y < list_->ClientHeight(); ++y)
      if (list_->GetHitKindAt(30, y) == Kind) return POINT{30, y + 3};
    ADD_FAILURE() << "no hit kind " << Kind;
    return POINT{};
  }
};

TEST_F(TreeListInputPressCutShort, APressedHeaderOrBandCutShortClicksNothingAtTheRelease) {
  enum class TCut { Esc, RightButton, LostCapture };
  for (bool band : {false, true}) {
    for (TCut cut : {TCut::Esc, TCut::RightButton, TCut::LostCapture}) {
      SCOPED_TRACE(std::string(band ? "band " : "header ") + std::to_string(static_cast<int>(cut)));
      MakeList(3, 3, 100, [](TOnScreenTreeList* tl) { tl->SetShowBands(true); });
      int clicks = 0;
      list_->OnColumnClick = [&](TObject*, TdxTreeListColumn*) { ++clicks; };
      list_->OnBandClick = [&](TObject*, TdxTreeListBand*) { ++clicks; };
      const POINT p = PanelPoint(band ? tlhBand : tlhHeader);
      SimulateMouseDown(TSimButton::Left, At(p.x, p.y));
      Pump();
      ASSERT_EQ(band ? tsBandDown : tsColumnDown, list_->State());
      switch (cut) {
        case TCut::Esc: Key(VK_ESCAPE); break;
        case TCut::RightButton:
          SimulateMouseDown(TSimButton::Right, At(p.x, p.y));
          SimulateMouseUp(TSimButton::Right, At(p.x, p.y));
          Pump();
          break;
        case TCut::LostCapture:
          ReleaseCapture();
          Pump();
          break;
      }
      EXPECT_EQ(tsNormal, list_->State());
      SimulateMouseUp(TSimButton::Left, At(p.x, p.y));
      Pump();
      EXPECT_EQ(0, clicks);
      EXPECT_EQ(tsNormal, list_->State());
      EXPECT_TRUE(ScreenIsRepainted(list_));
      // A whole click afterwards is one.
      Click(p);
      EXPECT_EQ(1, clicks);
      FreeForm();
    }
  }
}

}  // namespace

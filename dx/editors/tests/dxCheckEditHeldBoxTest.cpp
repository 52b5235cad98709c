// The stand-alone check box under a held mouse button and a held space: which cell of a glyph strip
// the screen shows while the box is held, and when the release toggles.
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Graphic.h"

namespace check_held_box {

// One colour per cell of a strip of 12 x 12 boxes; the bottom row is white, the strip's transparent
// colour (its bottom-left pixel).
const std::vector<TColor> kCellColours{clRed, clLime, clBlue, clYellow, clAqua, clFuchsia};

std::unique_ptr<TBitmap> Strip(int Cells) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(12 * Cells, 12);
  for (int i = 0; i < Cells; ++i) {
    b->Canvas()->Brush()->SetColor(kCellColours[i]);
    b->Canvas()->FillRect(RECT{12 * i, 0, 12 * i + 12, 11});
  }
  b->Canvas()->Brush()->SetColor(clWhite);
  b->Canvas()->FillRect(RECT{0, 11, 12 * Cells, 12});
  return b;
}

class HeldBox : public DxEditorsTest {
 protected:
  // A shown stand-alone check box at (20, 20) of a form, with a glyph strip of Cells boxes.
  TdxCheckEdit* MakeBox(int Cells, bool ReadOnly) {
    form_ = MakeForm();
    auto* c = new TdxCheckEdit(form_);
    c->SetParent(form_);
    c->SetBounds(20, 20, 150, 21);
    c->SetCaption(Utf8ToString("&Tick"));
    auto strip = Strip(Cells);
    c->SetGlyph(strip.get());
    c->SetGlyphCount(Cells);
    c->SetReadOnly(ReadOnly);
    c->OnChange = [this](TObject*) { ++changes_; };
    form_->Show();
    Pump();
    return c;
  }
  // The glyph cell the screen shows: the one colour of the strip found in the client area.
  static int ShownCell(TdxCheckEdit* c) {
    const RECT r{c->ClientToScreen(POINT{0, 0}).x, c->ClientToScreen(POINT{0, 0}).y,
                 c->ClientToScreen(POINT{c->Width(), 0}).x, c->ClientToScreen(POINT{0, c->Height()}).y};
    Pump();
    int shown = -1;
    for (int i = 0; i < static_cast<int>(kCellColours.size()); ++i) {
      if (CountScreenPixels(r, kCellColours[i]) < 100) continue;
      if (shown != -1) return -2;  // two cells at once
      shown = i;
    }
    return shown;
  }
  static POINT BoxCentre(TdxCheckEdit* c) { return c->ClientToScreen(POINT{2 + 6, c->Height() / 2}); }

  TForm* form_ = nullptr;
  int changes_ = 0;
};

struct HeldCase {
  const char* name;
  int cells;
  bool readOnly;
  int cellWhileHeld;  // the box unticked
  TdxCheckBoxState afterRelease;
};

class HeldBoxCases : public HeldBox, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldBoxCases, TheMouseHeldOnTheBoxShowsThePushedCellAndTheReleaseTogglesOnlyWhenEditable) {
  const HeldCase& k = GetParam();
  TdxCheckEdit* c = MakeBox(k.cells, k.readOnly);
  EXPECT_EQ(ShownCell(c), 0);

  clock_->Advance(1000);
  SimulateMouseMove(BoxCentre(c));
  SimulateMouseDown(TSimButton::Left, BoxCentre(c));
  Pump();
  EXPECT_TRUE(c->Pushed());
  EXPECT_EQ(ShownCell(c), k.cellWhileHeld);

  SimulateMouseUp(TSimButton::Left, BoxCentre(c));
  Pump();
  EXPECT_FALSE(c->Pushed());
  EXPECT_EQ(c->State(), k.afterRelease);
  EXPECT_EQ(ShownCell(c), static_cast<int>(k.afterRelease));
  EXPECT_EQ(changes_, k.afterRelease == cbsUnchecked ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Strips, HeldBoxCases,
                         ::testing::Values(HeldCase{"SixCells", 6, false, 3, cbsChecked},
                                           HeldCase{"ThreeCellsFoldBack", 3, false, 0, cbsChecked},
                                           HeldCase{"ReadOnlyStillPushed", 6, true, 3, cbsUnchecked}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeldBox, TheHeldSpaceShowsThePushedCellAndItsReleaseToggles) {
  TdxCheckEdit* c = MakeBox(6, false);
  c->SetFocus();
  Pump();
  SimulateKeyDown(VK_SPACE);
  Pump();
  EXPECT_EQ(ShownCell(c), 3);
  SimulateKeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(c->State(), cbsChecked);
  EXPECT_EQ(ShownCell(c), 1);
  EXPECT_EQ(changes_, 1);
}

}  // namespace check_held_box

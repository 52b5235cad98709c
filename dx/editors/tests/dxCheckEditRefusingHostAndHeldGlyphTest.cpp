// The in-place check editor refused by a host that takes no changes, on each path, and the glyph
// cell on screen while the box is held: a three-image strip shows the same cell pushed, a six-image
// strip its pushed cell.
#include <algorithm>
#include <string>
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Graphic.h"

namespace {

class DxCheckEditRefusalsGlyphs : public DxEditorsTest {
 protected:
  TdxCheckEdit* MakeStandAlone(const std::function<void(TdxCheckEdit*)>& SetUp = nullptr) {
    TForm* form = MakeForm();
    auto* check = new TdxCheckEdit(form);
    check->SetParent(form);
    check->SetBounds(20, 20, 150, 21);
    check->SetCaption(u"Box");
    check->OnChange = [this](TObject*) { log_.push_back("change"); };
    check->OnClick = [this](TObject*) { log_.push_back("click"); };
    if (SetUp) SetUp(check);
    form->Show();
    check->SetFocus();
    Pump();
    return check;
  }
  void HoldOn(TControl* C, int X, int Y) {
    clock_->Advance(1000);
    SimulateMouseMove(At(C, X, Y));
    Pump();
    SimulateMouseDown(TSimButton::Left, At(C, X, Y));
    Pump();
  }
  void LetGo(TControl* C, int X, int Y) {
    SimulateMouseUp(TSimButton::Left, At(C, X, Y));
    Pump();
  }
  // A strip of Count cells of 12 x 12, each a colour of its own.
  static std::unique_ptr<TBitmap> Strip(int Count) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(12 * Count, 12);
    const TColor colours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255),
                              RGB(200, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200)};
    for (int i = 0; i < Count; ++i) {
      b->Canvas()->Brush()->SetColor(colours[i]);
      b->Canvas()->FillRect(RECT{12 * i, 0, 12 * i + 12, 12});
    }
    return b;
  }
  std::vector<std::string> log_;
};

TEST_F(DxCheckEditRefusalsGlyphs, AHostThatTakesNoChangesKeepsTheInPlaceBox) {
  auto* check = ShowOnNewHost<TdxInplaceCheckEdit>();
  shownHost_->AllowModify = false;
  Key(VK_SPACE);
  Click(check, 5, 8);
  check->ActivateByClick();
  EXPECT_EQ(check->State(), cbsUnchecked);
  EXPECT_FALSE(check->GetModified());

  shownHost_->AllowModify = true;
  Key(VK_SPACE);
  EXPECT_EQ(check->State(), cbsChecked);
  EXPECT_TRUE(check->GetModified());
}

TEST_F(DxCheckEditRefusalsGlyphs, AThreeCellGlyphLooksTheSameHeldAndASixCellOneDoesNot) {
  for (int count : {3, 6}) {
    SCOPED_TRACE(count);
    auto strip = Strip(count);
    TdxCheckEdit* check = MakeStandAlone([&](TdxCheckEdit* c) {
      c->SetGlyph(strip.get());
      c->SetGlyphCount(count);
      c->SetState(cbsChecked);
    });
    log_.clear();
    const std::vector<COLORREF> up = ClientPixels(check);
    HoldOn(check, 8, 10);
    ASSERT_TRUE(check->Pushed());
    const std::vector<COLORREF> held = ClientPixels(check);
    if (count == 3)
      EXPECT_EQ(held, up);
    else
      EXPECT_NE(held, up);
    // The checked cell's colour is on screen, and while a six-cell strip is held its fifth.
    const COLORREF checkedCell = RGB(0, 160, 0), heldCell = RGB(0, 200, 200);
    EXPECT_NE(std::count(up.begin(), up.end(), checkedCell), 0);
    EXPECT_EQ(std::count(held.begin(), held.end(), heldCell) != 0, count == 6);
    // Let go off the box: nothing toggles.
    SimulateMouseMove(At(check, 400, 400));
    Pump();
    EXPECT_FALSE(check->Pushed());
    LetGo(check, 400, 400);
    EXPECT_EQ(check->State(), cbsChecked);
    EXPECT_TRUE(log_.empty());
    FreeForm(GetParentForm(check));
  }
}

}  // namespace

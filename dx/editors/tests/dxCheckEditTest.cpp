/*
 * Drives a check box by keyboard, mouse and code and checks its state, its pushed look and the
 * events it fires. Further tests paint a glyph through the editor class without a live box, and
 * pass a box through a component stream. The fixture shows a box on a form and counts its changes
 * and clicks; gtest builds a new fixture for each test, so the counts start from zero. Simulated
 * keys go to whatever has the focus, so the keyboard tests set it and pump messages before
 * pressing.
 */
#include <gtest/gtest.h>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Graphic.h"

namespace {

// A check box that can be put into the state a form reader leaves it in.
class TLoadingCheck : public TdxCheckEdit {
 public:
  using TdxCheckEdit::TdxCheckEdit;
  using TdxCheckEdit::SetComponentState;
};

class DxCheckEditTest : public DxEditorsTest {
 protected:
  // The handlers are attached before the form shows, so whatever fires from then on is counted.
  // The form owns the box, so a test need not free it.
  TdxCheckEdit* MakeCheck(const char* caption = "&Пол") {
    TForm* f = MakeForm();
    auto* check = new TdxCheckEdit(f);
    check->SetParent(f);
    check->SetBounds(10, 10, 150, 21);
    check->SetCaption(Utf8ToString(caption));
    check->OnChange = [this](TObject*) { ++changes_; };
    check->OnClick = [this](TObject*) { ++clicks_; };
    f->Show();
    Pump();
    return check;
  }
  int changes_ = 0;
  int clicks_ = 0;
};

TEST_F(DxCheckEditTest, ToggleCyclesWithAndWithoutGrayed) {
  auto* check = MakeCheck();
  struct Step {
    bool allowGrayed;
    TdxCheckBoxState from, to;
  };
  // Without greyed the toggle goes between unchecked and checked, and a greyed box becomes
  // checked. With it the round is unchecked, greyed, checked, unchecked.
  const Step steps[] = {
      {false, cbsUnchecked, cbsChecked}, {false, cbsChecked, cbsUnchecked}, {false, cbsGrayed, cbsChecked},
      {true, cbsUnchecked, cbsGrayed},   {true, cbsGrayed, cbsChecked},     {true, cbsChecked, cbsUnchecked},
  };
  for (const Step& s : steps) {
    check->SetAllowGrayed(s.allowGrayed);
    // Set afresh for each row, so no row depends on the one before. The third row shows that code
    // may set greyed even when AllowGrayed is false; the flag steers only the toggle.
    check->SetState(s.from);
    check->ToggleState();
    EXPECT_EQ(check->State(), s.to) << int(s.allowGrayed) << " from " << int(s.from);
    EXPECT_TRUE(check->GetModified());
  }
  check->SetState(cbsGrayed);
  // Greyed does not count as checked, so SetChecked(true) is a real change from it.
  EXPECT_FALSE(check->Checked());
  check->SetChecked(true);
  EXPECT_EQ(check->State(), cbsChecked);
}

TEST_F(DxCheckEditTest, SpaceAndClickToggleAndFireChange) {
  auto* check = MakeCheck();
  check->SetFocus();
  Pump();
  Key(VK_SPACE);
  EXPECT_EQ(check->State(), cbsChecked);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(clicks_, 1);
  Click(check, 20, 10);
  EXPECT_EQ(check->State(), cbsUnchecked);
  EXPECT_EQ(changes_, 2);
}

TEST_F(DxCheckEditTest, AReadOnlyBoxShowsThePushButNeverToggles) {
  auto* check = MakeCheck();
  check->SetReadOnly(true);
  check->SetFocus();
  Pump();
  Key(VK_SPACE);
  // Press and release are sent apart so that the pushed look can be seen between them.
  SimulateMouseDown(TSimButton::Left, At(check, 20, 10));
  Pump();
  EXPECT_TRUE(check->Pushed());
  SimulateMouseUp(TSimButton::Left, At(check, 20, 10));
  Pump();
  EXPECT_FALSE(check->Pushed());
  // The third way in, after Space and the mouse. The state and the change count are checked once,
  // after all three.
  check->ActivateByClick();
  EXPECT_EQ(check->State(), cbsUnchecked);
  EXPECT_EQ(changes_, 0);
}

TEST_F(DxCheckEditTest, ValueLoadsAndFormLoadingAreSilent) {
  auto* check = MakeCheck();
  // The value is the state's number: 2 loads as greyed, and GetEditingValue gives 2 back.
  check->SetEditValue(Variant(2));
  EXPECT_EQ(check->State(), cbsGrayed);
  EXPECT_FALSE(check->GetModified());
  Variant v;
  check->GetEditingValue(v);
  EXPECT_EQ(v.AsInteger(), 2);
  EXPECT_EQ(changes_, 0);
  EXPECT_EQ(clicks_, 1);  // the framework's click still runs; only the change is internal

  TLoadingCheck loading(nullptr);
  int events = 0;
  loading.OnClick = [&](TObject*) { ++events; };
  loading.OnChange = [&](TObject*) { ++events; };
  // While csLoading is set even the click stays silent, unlike the value load above, which let one
  // through. Both handlers add to the same counter, so zero rules out either.
  loading.SetComponentState(TComponentState{csLoading});
  loading.SetState(cbsChecked);
  EXPECT_EQ(loading.State(), cbsChecked);
  EXPECT_EQ(events, 0);
}

TEST_F(DxCheckEditTest, AnAcceleratorFocusesAndThenToggles) {
  auto* check = MakeCheck("&Filter");
  TForm* form = static_cast<TForm*>(GetParentForm(check));
  auto* other = new TdxCheckEdit(form);
  other->SetParent(form);
  other->SetBounds(10, 40, 150, 21);
  // The focus is put on another box first, so that the accelerator has to move it.
  other->SetFocus();
  Pump();
  Key('F', 4);
  EXPECT_EQ(GetFocus(), check->Handle());
  EXPECT_EQ(check->State(), cbsChecked) << "the press that focuses also toggles";
  Key('F', 4);
  EXPECT_EQ(check->State(), cbsUnchecked);
}

// The filter window's three-image strips show the same image pushed and not pushed.
TEST_F(DxCheckEditTest, GlyphIndexesFoldBackForThreeImageStrips) {
  TBitmap strip;
  strip.SetSize(3 * 13, 13);
  strip.Canvas()->Brush()->SetColor(clFuchsia);  // the bottom-left pixel: the transparent colour
  strip.Canvas()->FillRect(RECT{0, 0, 3 * 13, 13});
  const TColor colours[3] = {clRed, clLime, clBlue};
  for (int i = 0; i < 3; ++i) {
    strip.Canvas()->Brush()->SetColor(colours[i]);
    // Right and bottom edges are excluded: in the second image the square covers x from 15 to 23,
    // leaving a fuchsia margin of two pixels all round.
    strip.Canvas()->FillRect(RECT{i * 13 + 2, 2, i * 13 + 11, 11});
  }
  TdxCheckEditViewData v;
  v.CheckGlyph = &strip;
  v.CheckGlyphCount = 3;
  v.Alignment = taCenter;
  v.Brush = GetSysColorBrush(COLOR_WINDOW);
  TBitmap out;
  out.SetSize(13, 13);
  for (int state = 0; state < 3; ++state) {
    for (bool pushed : {false, true}) {
      v.Data = Variant(state);
      v.BoxPushed = pushed;
      // The target is exactly one image in size, so (6, 6) falls in the coloured square and (0,
      // 12) in the fuchsia margin, where the window brush must show. State 1, for one, has to give
      // lime whether pushed or not.
      TdxCheckEdit::StaticEditClass()->DrawContent(out.Canvas()->Handle(), RECT{0, 0, 13, 13}, false, &v);
      EXPECT_EQ(out.Canvas()->Pixels(6, 6), colours[state]) << state << " pushed " << pushed;
      EXPECT_EQ(out.Canvas()->Pixels(0, 12), ColorToRGB(clWindow)) << state << " pushed " << pushed;
    }
  }
}

// The height an auto-sized box computes while it is read skips the constraints the reader sets; the
// box read back is held to them as the one it was written from.
TEST_F(DxCheckEditTest, AnAutoSizedBoxReadBackKeepsItsMaximumHeight) {
  TdxCheckEdit* check = MakeCheck();
  const int followsFont = check->Height();
  // Six pixels below the height the box works out for itself, so the limit really holds it down; a
  // looser one would prove nothing.
  check->Constraints()->SetMaxHeight(followsFont - 6);
  Pump();
  ASSERT_EQ(check->Height(), followsFont - 6);
  TMemoryStream stream;
  WriteComponent(&stream, check);
  // Fetched now, because the box is deleted before its copy is made on the same parent.
  TWinControl* form = check->Parent();
  delete check;
  auto* copy = new TdxCheckEdit(form);
  copy->SetParent(form);
  // Writing left the position at the end, so reading needs it back at the start.
  stream.SetPosition(0);
  ReadComponent(&stream, copy);
  Pump();
  EXPECT_EQ(copy->Constraints()->MaxHeight(), followsFont - 6);
  EXPECT_EQ(copy->Height(), followsFont - 6);
}

}  // namespace

// The stand-alone check box once shown: each setting that draws changes what the screen shows, a
// read-only box ignores its accelerator, and a Space held while the focus leaves toggles nothing.
#include <functional>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Graphic.h"
#include "platform/classes/testing/FormText.h"
#include "platform/win/Input.h"

namespace {

class DxCheckEditShownSettingsTest : public DxEditorsTest {
 protected:
  TdxCheckEdit* MakeBox(TForm* f, int Top, const char* Caption) {
    auto* box = new TdxCheckEdit(f);
    box->SetParent(f);
    box->SetAutoSize(false);
    box->SetBounds(10, Top, 200, 34);
    box->SetCaption(Utf8ToString(Caption));
    box->OnChange = [this](TObject*) { ++changes_; };
    return box;
  }
  int changes_ = 0;
};

// A strip of three 13 x 13 cells: red, lime and blue on a fuchsia corner (the transparent colour).
void FillCheckStripOfThree(TBitmap& Strip) {
  Strip.SetSize(3 * 13, 13);
  Strip.Canvas()->Brush()->SetColor(clFuchsia);
  Strip.Canvas()->FillRect(RECT{0, 0, 3 * 13, 13});
  const TColor colours[3] = {clRed, clLime, clBlue};
  for (int i = 0; i < 3; ++i) {
    Strip.Canvas()->Brush()->SetColor(colours[i]);
    Strip.Canvas()->FillRect(RECT{13 * i + 2, 2, 13 * i + 11, 11});
  }
}

TEST_F(DxCheckEditShownSettingsTest, EachSettingThatDrawsChangesTheShownBox) {
  TBitmap strip;
  FillCheckStripOfThree(strip);
  struct Case {
    const char* name;
    std::function<void(TdxCheckEdit*)> before;  // the state the box is shown in
    std::function<void(TdxCheckEdit*)> change;  // the setting changed once it is shown
  } cases[] = {
      {"alignment right", nullptr, [](TdxCheckEdit* b) { b->SetAlignment(taRightJustify); }},
      {"alignment centre", nullptr, [](TdxCheckEdit* b) { b->SetAlignment(taCenter); }},
      {"null style", [](TdxCheckEdit* b) { b->SetState(cbsGrayed); },
       [](TdxCheckEdit* b) { b->SetNullStyle(nsUnchecked); }},
      {"null style inactive", [](TdxCheckEdit* b) { b->SetState(cbsGrayed); },
       [](TdxCheckEdit* b) { b->SetNullStyle(nsInactive); }},
      {"full focus rectangle", [](TdxCheckEdit* b) { b->SetFocus(); },
       [](TdxCheckEdit* b) { b->SetFullFocusRect(true); }},
      {"multi-line caption", nullptr, [](TdxCheckEdit* b) { b->SetMultiLine(true); }},
      {"glyph", nullptr, [&](TdxCheckEdit* b) { b->SetGlyph(&strip); }},
      {"glyph count", [&](TdxCheckEdit* b) { b->SetGlyph(&strip); }, [](TdxCheckEdit* b) { b->SetGlyphCount(3); }},
      {"state by value", nullptr, [](TdxCheckEdit* b) { b->SetEditValue(Variant(1)); }},
      {"caption", nullptr, [](TdxCheckEdit* b) { b->SetCaption(u"Другой текст"); }},
      {"disabled", nullptr, [](TdxCheckEdit* b) { b->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* f = MakeForm();
    auto* box = MakeBox(f, 10, "Длинная подпись флажка в две строки");
    auto* other = MakeBox(f, 60, "Other");  // holds the focus unless the case takes it
    f->Show();
    other->SetFocus();
    Pump();
    if (c.before) c.before(box);
    const auto shown = ClientPixels(box);
    c.change(box);
    EXPECT_NE(ClientPixels(box), shown);
    FreeForm(f);
  }
}

// The glyph given before the count, as a form file gives them, and the other way round, draws the
// same: the three-image strip's lime cell for a ticked box.
TEST_F(DxCheckEditShownSettingsTest, AGlyphAndItsCountDrawAlikeInEitherOrder) {
  TBitmap strip;
  FillCheckStripOfThree(strip);
  std::vector<std::vector<COLORREF>> shown;
  for (bool glyphFirst : {true, false}) {
    TForm* f = MakeForm();
    auto* box = MakeBox(f, 10, "Box");
    box->SetState(cbsChecked);
    if (glyphFirst) box->SetGlyph(&strip);
    box->SetGlyphCount(3);
    if (!glyphFirst) box->SetGlyph(&strip);
    f->Show();
    shown.push_back(ClientPixels(box));
    int lime = 0;
    for (COLORREF c : shown.back()) lime += c == RGB(0, 255, 0);
    EXPECT_EQ(lime, 81) << "the ticked cell, whole";
    FreeForm(f);
  }
  EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(DxCheckEditShownSettingsTest, AReadOnlyBoxIsFocusedByItsAcceleratorButNotToggled) {
  TForm* f = MakeForm();
  auto* box = MakeBox(f, 10, "&Filter");
  auto* other = MakeBox(f, 60, "Other");
  box->SetReadOnly(true);
  f->Show();
  other->SetFocus();
  Pump();
  Key('F', 4);
  EXPECT_EQ(GetFocus(), box->Handle());
  Key('F', 4);
  EXPECT_EQ(box->State(), cbsUnchecked);
  EXPECT_EQ(changes_, 0);
}

// Space pushes the box; a click elsewhere takes the focus before it is released. The box is no
// longer drawn pushed and the release, now another control's, toggles nothing.
TEST_F(DxCheckEditShownSettingsTest, ASpaceHeldWhileTheFocusLeavesTogglesNothing) {
  TForm* f = MakeForm();
  auto* box = MakeBox(f, 10, "Box");
  auto* other = MakeBox(f, 60, "Other");
  f->Show();
  other->SetFocus();
  const auto plain = ClientPixels(box);
  box->SetFocus();
  Pump();
  SimulateKeyDown(VK_SPACE);
  Pump();
  ASSERT_TRUE(box->Pushed());
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, At(other, 150, 10));  // on the caption, away from the box
  Pump();
  ASSERT_EQ(GetFocus(), other->Handle());
  const int changesAfterClick = changes_;
  EXPECT_FALSE(box->Pushed());
  EXPECT_EQ(ClientPixels(box), plain);
  SimulateKeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(box->State(), cbsUnchecked);
  EXPECT_EQ(changes_, changesAfterClick);
}

}  // namespace

namespace {

// A state set by code clicks and then tells of the change; the form file keeps the state, never
// Checked.
TEST_F(DxCheckEditShownSettingsTest, ACodeChangeClicksThenChangesAndTheFormKeepsOnlyTheState) {
  TForm* f = MakeForm();
  auto* box = MakeBox(f, 10, "Box");
  box->SetName(u"Box1");
  f->Show();
  Pump();
  std::vector<std::string> events;
  box->OnClick = [&](TObject*) { events.push_back("click"); };
  box->OnChange = [&](TObject*) { events.push_back("change " + std::to_string(int(box->State()))); };
  box->SetChecked(true);
  box->SetState(cbsChecked);  // unchanged: nothing
  EXPECT_EQ(events, (std::vector<std::string>{"click", "change 1"}));
  const std::string text = StringToUtf8(FormText(f));
  EXPECT_NE(text.find("State = cbsChecked"), std::string::npos) << text;
  EXPECT_EQ(text.find("Checked ="), std::string::npos) << text;
}

}  // namespace

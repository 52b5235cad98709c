// The check box's drawing and sizing settings as the screen shows them: set on a shown box, or read
// back from its form text, they give the pixels and height of a box made with them.
#include <functional>
#include <memory>
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Graphic.h"

namespace check_settings_screen {

struct Setting {
  const char* name;
  std::function<void(TdxCheckEdit*)> apply;
};

// Shared by the two greyed rows, so that GreyedInactive differs from Greyed by its null style
// alone.
void Grey(TdxCheckEdit* c) {
  c->SetAllowGrayed(true);
  c->SetState(cbsGrayed);
}

// Each row is applied to fresh boxes, once before showing and once after. A row has to change the
// pixels of the default box, or the test fails on the comparison with the plain one. The name
// becomes the end of the test's name, so it must be unique and hold only letters, digits or
// underscores.
const std::vector<Setting> kSettings{
    {"Ticked", [](TdxCheckEdit* c) { c->SetState(cbsChecked); }},
    {"Greyed", Grey},
    {"GreyedInactive",
     [](TdxCheckEdit* c) {
       Grey(c);
       c->SetNullStyle(nsInactive);
     }},
    {"BoxRight", [](TdxCheckEdit* c) { c->SetAlignment(taRightJustify); }},
    {"BoxCentred", [](TdxCheckEdit* c) { c->SetAlignment(taCenter); }},
    {"Disabled", [](TdxCheckEdit* c) { c->SetEnabled(false); }},
    {"NewCaption", [](TdxCheckEdit* c) { c->SetCaption(Utf8ToString("Other words")); }},
    {"FlatBox", [](TdxCheckEdit* c) { c->Style()->SetButtonStyle(btsFlat); }},
};

class CheckBoxPixels : public DxEditorsTest {
 protected:
  // The pixels of a box on a shown form of its own; Before runs before the form shows, After after.
  std::vector<COLORREF> BoxPixels(const std::function<void(TdxCheckEdit*)>& Before,
                                  const std::function<void(TdxCheckEdit*)>& After) {
    TForm* f = MakeForm();
    auto* c = new TdxCheckEdit(f);
    c->SetParent(f);
    c->SetBounds(20, 20, 150, 21);
    c->SetTabStop(false);  // no focus rectangle on either box
    c->SetCaption(Utf8ToString("Words"));
    // An empty std::function tests false and is skipped, so BoxPixels(nullptr, nullptr) gives the
    // plain box.
    if (Before) Before(c);
    f->Show();
    // Messages are handled before After runs, so that it meets a box already on the screen and not
    // one still waiting for its first painting.
    Pump();
    if (After) After(c);
    std::vector<COLORREF> pixels = ClientPixels(c);
    FreeForm(f);
    Pump();
    return pixels;
  }
};

// The parameter is mixed in here and not in CheckBoxPixels, so that the plain TEST_F below can use
// BoxPixels without one.
class CheckSettingsOnScreen : public CheckBoxPixels, public ::testing::WithParamInterface<Setting> {};

TEST_P(CheckSettingsOnScreen, ASettingMadeOnTheShownBoxDrawsAsOneMadeBeforeShowing) {
  const Setting& s = GetParam();
  const std::vector<COLORREF> plain = BoxPixels(nullptr, nullptr);
  const std::vector<COLORREF> before = BoxPixels(s.apply, nullptr);
  const std::vector<COLORREF> after = BoxPixels(nullptr, s.apply);
  // Equality alone would also hold for a setting ignored both before and after showing, so the
  // setting must first be seen to change something.
  EXPECT_NE(before, plain) << "the setting draws nothing";
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Each, CheckSettingsOnScreen, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckBoxPixels, ADisabledBoxLooksTickedForTickedAndGreyedAndInactiveForUnticked) {
  // Returns a setter that holds its state and null style by value, since it runs inside BoxPixels
  // after this lambda has returned.
  auto disabledIn = [](TdxCheckBoxState State, TdxShowNullFieldStyle Look) {
    return [State, Look](TdxCheckEdit* c) {
      c->SetAllowGrayed(true);
      c->SetState(State);
      c->SetNullStyle(Look);
      c->SetEnabled(false);
    };
  };
  const std::vector<COLORREF> ticked = BoxPixels(disabledIn(cbsChecked, nsGrayedChecked), nullptr);
  EXPECT_EQ(BoxPixels(disabledIn(cbsGrayed, nsGrayedChecked), nullptr), ticked);
  EXPECT_EQ(BoxPixels(disabledIn(cbsGrayed, nsUnchecked), nullptr), ticked)
      << "the greyed look is not the null look";
  // The equalities above would also pass if every disabled box drew alike; this one shows that the
  // state still counts.
  EXPECT_NE(BoxPixels(disabledIn(cbsUnchecked, nsGrayedChecked), nullptr), ticked);
}

// Settings that size an auto-sized box, made on the shown box: it takes the height of a box made
// with them before showing.
struct SizingSetting {
  const char* name;
  std::function<void(TdxCheckEdit*)> apply;
};

// 120 by 40 pixels in one colour: three images of 40 by 40, or two of 60 by 40. Either way the
// image is taller than the 21 pixels the box is first given.
std::unique_ptr<TBitmap> TallStrip() {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(3 * 40, 40);
  b->Canvas()->Brush()->SetColor(clRed);
  b->Canvas()->FillRect(RECT{0, 0, 3 * 40, 40});
  return b;
}

// Each row must make the box higher than the plain one. The font row does it with -30, which in
// Windows asks for characters 30 pixels high.
const std::vector<SizingSetting> kSizingSettings{
    {"MultiLine", [](TdxCheckEdit* c) { c->SetMultiLine(true); }},
    {"TallGlyph",
     [](TdxCheckEdit* c) {
       // The temporary strip is destroyed at the end of this statement, so neither the count set
       // next nor any later drawing may depend on this bitmap object.
       c->SetGlyph(TallStrip().get());
       c->SetGlyphCount(3);
     }},
    {"GlyphCountOfATallGlyph",
     [](TdxCheckEdit* c) {
       c->SetGlyph(TallStrip().get());
       c->SetGlyphCount(2);
     }},
    {"BiggerFont", [](TdxCheckEdit* c) { c->Font()->SetHeight(-30); }},
};

class CheckSizingOnScreen : public DxEditorsTest, public ::testing::WithParamInterface<SizingSetting> {
 protected:
  // The height of an auto-sized box 90 wide with a caption that wraps; Before runs before the
  // form shows, After after.
  int BoxHeight(const std::function<void(TdxCheckEdit*)>& Before,
                const std::function<void(TdxCheckEdit*)>& After) {
    TForm* f = MakeForm();
    auto* c = new TdxCheckEdit(f);
    c->SetParent(f);
    // The 21 is only a starting height, as auto-size is left on. The width of 90 is what makes the
    // caption wrap once MultiLine is set.
    c->SetBounds(20, 20, 90, 21);
    c->SetCaption(u"Three words wrapping");
    if (Before) Before(c);
    f->Show();
    Pump();
    if (After) After(c);
    Pump();
    // Read before the form is freed, because the form owns the box.
    const int h = c->Height();
    FreeForm(f);
    return h;
  }
};

TEST_P(CheckSizingOnScreen, ASettingMadeOnTheShownAutoSizedBoxGivesItTheHeightOfOneMadeWithIt) {
  const int plain = BoxHeight(nullptr, nullptr);
  const int before = BoxHeight(GetParam().apply, nullptr);
  EXPECT_GT(before, plain) << "the setting sizes nothing";
  EXPECT_EQ(BoxHeight(nullptr, GetParam().apply), before);
}

// The generator turns a row into a readable test name, such as one that starts with
// Each/CheckSizingOnScreen and ends with /TallGlyph.
INSTANTIATE_TEST_SUITE_P(Each, CheckSizingOnScreen, ::testing::ValuesIn(kSizingSettings),
                         [](const auto& info) { return std::string(info.param.name); });

class CheckFormText : public DxEditorsTest {};

TEST_F(CheckFormText, EverySettingReadBackFromTheFormTextKeepsItsValueAndItsPixels) {
  TForm* f = MakeForm();
  f->SetName(Utf8ToString("CheckForm"));
  auto* c = new TdxCheckEdit(f);
  // This name is the key by which FindComponent finds the box in the form read back.
  c->SetName(Utf8ToString("Box"));
  c->SetParent(f);
  c->SetBounds(20, 20, 150, 40);
  c->SetTabStop(false);
  c->SetCaption(Utf8ToString("Two &words that wrap here"));
  c->SetAllowGrayed(true);
  c->SetState(cbsGrayed);
  c->SetNullStyle(nsInactive);
  c->SetMultiLine(true);
  c->SetFullFocusRect(true);
  c->SetAlignment(taRightJustify);
  c->SetReadOnly(true);
  // With auto-size off the height is a plain stored value, so the 40 can be checked after reading
  // without depending on caption, font or glyph.
  c->SetAutoSize(false);
  TBitmap strip;
  strip.SetSize(36, 12);
  strip.Canvas()->Brush()->SetColor(clRed);
  strip.Canvas()->FillRect(RECT{0, 0, 36, 12});
  c->SetGlyph(&strip);
  c->SetGlyphCount(3);
  f->Show();
  Pump();
  const std::vector<COLORREF> written = ClientPixels(c);
  // Taken while the form still lives. From here on the text is all that carries the settings over
  // to the second form.
  const String text = FormText(f);
  // The first form goes before the second is read and shown, so the two are never on the screen
  // together.
  FreeForm(f);
  Pump();

  std::unique_ptr<TForm> read = ReadNewFromFormText<TForm>(text);
  // The box belongs to the form held by read; r is only borrowed and dangles once read is reset.
  auto* r = dynamic_cast<TdxCheckEdit*>(read->FindComponent(Utf8ToString("Box")));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->State(), cbsGrayed);
  EXPECT_TRUE(r->AllowGrayed());
  EXPECT_EQ(r->NullStyle(), nsInactive);
  EXPECT_TRUE(r->MultiLine());
  EXPECT_TRUE(r->FullFocusRect());
  EXPECT_EQ(r->Alignment(), taRightJustify);
  EXPECT_TRUE(r->ReadOnly());
  EXPECT_EQ(r->GlyphCount(), 3);
  EXPECT_EQ(r->Height(), 40);
  // An ASSERT, because the next line goes through the glyph's pointer.
  ASSERT_TRUE(r->HasGlyph());
  // The whole strip comes back, 36 wide, and not a single image of 12.
  EXPECT_EQ(r->Glyph()->Width(), 36);
  // The form may stand and measure differently from the first, since only the box's own client
  // pixels are compared. It just has to be large enough to show the box, which ends 170 pixels
  // from the left.
  read->SetBounds(100, 100, 400, 300);
  read->Show();
  Pump();
  EXPECT_EQ(ClientPixels(r), written);
  read.reset();
  Pump();
}

}  // namespace check_settings_screen

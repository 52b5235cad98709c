// The check box's drawing settings as the screen shows them: set on a shown box, or read back from
// its form text, they give the pixels of a box made with them; and the in-place box in its host.
#include <functional>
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

void Grey(TdxCheckEdit* c) {
  c->SetAllowGrayed(true);
  c->SetState(cbsGrayed);
}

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

class CheckSettingsOnScreen : public DxEditorsTest, public ::testing::WithParamInterface<Setting> {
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
    if (Before) Before(c);
    f->Show();
    Pump();
    if (After) After(c);
    std::vector<COLORREF> pixels = ClientPixels(c);
    FreeForm(f);
    Pump();
    return pixels;
  }
};

TEST_P(CheckSettingsOnScreen, ASettingMadeOnTheShownBoxDrawsAsOneMadeBeforeShowing) {
  const Setting& s = GetParam();
  const std::vector<COLORREF> plain = BoxPixels(nullptr, nullptr);
  const std::vector<COLORREF> before = BoxPixels(s.apply, nullptr);
  const std::vector<COLORREF> after = BoxPixels(nullptr, s.apply);
  EXPECT_NE(before, plain) << "the setting draws nothing";
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Each, CheckSettingsOnScreen, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

class CheckFormText : public DxEditorsTest {};

TEST_F(CheckFormText, EverySettingReadBackFromTheFormTextKeepsItsValueAndItsPixels) {
  TForm* f = MakeForm();
  f->SetName(Utf8ToString("CheckForm"));
  auto* c = new TdxCheckEdit(f);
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
  const String text = FormText(f);
  FreeForm(f);
  Pump();

  std::unique_ptr<TForm> read = ReadNewFromFormText<TForm>(text);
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
  ASSERT_TRUE(r->HasGlyph());
  EXPECT_EQ(r->Glyph()->Width(), 36);
  read->SetBounds(100, 100, 400, 300);
  read->Show();
  Pump();
  EXPECT_EQ(ClientPixels(r), written);
  read.reset();
  Pump();
}

// A host that logs the moves its editor asks for.
class TMovesContainer : public TTestContainer {
  TRENVIK_CLASS(TMovesContainer, TTestContainer);

 public:
  using TTestContainer::TTestContainer;
  std::vector<bool> Moves;  // Backward of each
  void MoveFocusedColumn(bool Backward) override { Moves.push_back(Backward); }
};

}  // namespace check_settings_screen

TRENVIK_IMPLEMENT_CLASS(check_settings_screen::TMovesContainer)

namespace check_settings_screen {

class CheckInHost : public DxEditorsTest {
 protected:
  TdxInplaceCheckEdit* Open(bool HostAllowsChanges) {
    host_ = MakeHostOf<TMovesContainer>();
    host_->AllowModify = HostAllowsChanges;
    auto* e = new TdxInplaceCheckEdit(host_);
    e->SetParent(host_);
    e->OnChange = [this](TObject*) { ++changes_; };
    e->ShowAt(RECT{10, 10, 160, 30});
    e->SetFocus();
    Pump();
    return e;
  }
  TMovesContainer* host_ = nullptr;
  int changes_ = 0;
};

TEST_F(CheckInHost, LeftAndRightAskTheHostToMoveOneColumnAndSpaceToggles) {
  TdxInplaceCheckEdit* e = Open(true);
  Key(VK_LEFT);
  Key(VK_RIGHT);
  EXPECT_EQ(host_->Moves, (std::vector<bool>{true, false}));
  Key(VK_SPACE);
  EXPECT_EQ(e->State(), cbsChecked);
  EXPECT_TRUE(e->GetModified());
  EXPECT_EQ(changes_, 1);
  Key(VK_SPACE);
  EXPECT_EQ(e->State(), cbsUnchecked);
  // The navigation keys a host takes still reach it.
  Key(VK_DOWN);
  EXPECT_EQ(host_->KeysHandedOver, (std::vector<WORD>{VK_DOWN}));
}

TEST_F(CheckInHost, AHostThatRefusesChangesKeepsTheBoxAsItIsForSpaceClickAndActivation) {
  TdxInplaceCheckEdit* e = Open(false);
  Key(VK_SPACE);
  Click(e, 8, 10);
  e->ActivateByClick();
  Pump();
  EXPECT_EQ(e->State(), cbsUnchecked);
  EXPECT_FALSE(e->GetModified());
  EXPECT_EQ(changes_, 0);
}

TEST_F(CheckInHost, AValueFromTheHostIsSilentAndLeavesModifiedAsItWas) {
  TdxInplaceCheckEdit* e = Open(true);
  e->SetAllowGrayed(true);
  e->SetEditValue(Variant(2));
  EXPECT_EQ(e->State(), cbsGrayed);
  EXPECT_FALSE(e->Checked());
  EXPECT_FALSE(e->GetModified());
  EXPECT_EQ(changes_, 0);
  Variant v;
  e->GetEditingValue(v);
  EXPECT_EQ(v.AsInteger(), 2);
  // Greyed goes to ticked, then unticked, then greyed again.
  std::vector<TdxCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    Key(VK_SPACE);
    seen.push_back(e->State());
  }
  EXPECT_EQ(seen, (std::vector<TdxCheckBoxState>{cbsChecked, cbsUnchecked, cbsGrayed}));
  e->SetAllowGrayed(false);
  Key(VK_SPACE);
  EXPECT_EQ(e->State(), cbsChecked);
}

}  // namespace check_settings_screen

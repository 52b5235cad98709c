// Each drawing property of a look-and-feel button given after its form is shown draws as when given
// before Show.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace btn_after_show {

std::unique_ptr<TBitmap> TwoImageStrip() {
  auto strip = std::make_unique<TBitmap>();
  strip->SetSize(32, 16);
  TCanvas* c = strip->Canvas();
  c->Brush()->SetColor(clFuchsia);
  c->FillRect({0, 0, 32, 16});
  c->Brush()->SetColor(clRed);
  c->FillRect({2, 2, 14, 14});
  c->Brush()->SetColor(clGreen);
  c->FillRect({18, 2, 30, 14});
  return strip;
}

struct Setting {
  const char* name;
  std::function<void(TcxButton*)> apply;
};

class CxButtonLookGivenAfterShowTest : public CxControlsTest {};

TEST_F(CxButtonLookGivenAfterShowTest, SettingGivenAfterShowDrawsAsGivenBefore) {
  const std::vector<Setting> settings = {
      {"layout", [](TcxButton* b) { b->SetLayout(blGlyphRight); }},
      {"margin", [](TcxButton* b) { b->SetMargin(2); }},
      {"spacing", [](TcxButton* b) { b->SetSpacing(14); }},
      {"normal colour", [](TcxButton* b) { b->Colors()->SetNormal(clYellow); }},
      {"look-and-feel kind", [](TcxButton* b) { b->LookAndFeel()->SetKind(lfStandard); }},
      {"drop-down button kind", [](TcxButton* b) { b->SetKind(cxbkDropDownButton); }},
      {"image count", [](TcxButton* b) { b->SetNumGlyphs(1); }},
      {"glyph", [](TcxButton* b) { b->SetGlyph(nullptr); }},
      {"caption", [](TcxButton* b) { b->SetCaption(u"Other"); }},
      {"font", [](TcxButton* b) { b->Font()->SetHeight(-20); }},
      {"disabled", [](TcxButton* b) { b->SetEnabled(false); }},
      {"default button", [](TcxButton* b) { b->SetDefault(true); }},
      {"hot colour under the ultra-flat look",
       [](TcxButton* b) {
         b->LookAndFeel()->SetKind(lfUltraFlat);
         b->Colors()->SetHot(clLime);
         b->Colors()->SetNormal(clLime);
       }},
      {"draw params",
       [](TcxButton* b) {
         b->OnGetDrawParams = [](TcxCustomButton*, TcxButtonState, TColor& AColor, TFont* AFont) {
           AColor = clAqua;
           AFont->SetColor(clRed);
         };
         b->Invalidate();
       }},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    TForm* form = MakeForm(100, 100, 400, 200);
    auto make = [&](int ALeft) {
      auto* b = Add<TcxButton>(form, ALeft, 20, 120, 34);
      b->SetCaption(u"Go");
      b->SetUseSystemPaint(false);
      b->LookAndFeel()->SetKind(lfFlat);
      b->SetGlyph(TwoImageStrip().get());
      return b;
    };
    TcxButton* before = make(10);
    TcxButton* after = make(150);
    auto* sink = Add<TEdit>(form, 10, 100, 80, 24);
    setting_after_show::ExpectDrawnAsWhenGivenBefore<TcxButton>(before, after, s.apply, [&] {
      form->Show();
      sink->SetFocus();
      Pump();
    });
    Forget(form);
    delete form;
    Pump();
  }
}

}  // namespace btn_after_show

// The glyph taken away, the image count, the default flag and the draw-params event given to a shown
// look-and-feel button draw as when given before Show.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace btn_after_show {

// A named change that is applied to a button either before or after its form is shown.
struct Setting {
  const char* name;
  std::function<void(TcxButton*)> apply;
};

class CxButtonLookGivenAfterShowTest : public CxControlsTest {};

TEST_F(CxButtonLookGivenAfterShowTest, SettingGivenAfterShowDrawsAsGivenBefore) {
  const std::vector<Setting> settings = {
      {"image count", [](TcxButton* b) { b->SetNumGlyphs(1); }},
      {"glyph", [](TcxButton* b) { b->SetGlyph(nullptr); }},
      {"default button", [](TcxButton* b) { b->SetDefault(true); }},
      {"draw params",
       [](TcxButton* b) {
         // The event is assigned directly and not through a setter, so the repaint is asked for
         // separately below.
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
    // Both buttons are built alike, so a difference in their pixels can come only from when the
    // setting was given. The strip of two images gives the count and glyph settings something to
    // change.
    auto make = [&](int ALeft) {
      auto* b = Add<TcxButton>(form, ALeft, 20, 120, 34);
      b->SetCaption(u"Go");
      b->SetUseSystemPaint(false);
      b->LookAndFeel()->SetKind(lfFlat);
      b->SetGlyph(cxMakeGlyphStrip({clRed, clGreen}).get());
      return b;
    };
    TcxButton* before = make(10);
    TcxButton* after = make(150);
    // The edit takes the focus once the form is shown; a focused button could be drawn differently
    // from its twin.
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

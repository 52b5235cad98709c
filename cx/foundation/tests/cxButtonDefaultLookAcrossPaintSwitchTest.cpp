// The dialog's default button keeps its default look when it changes between the platform's painting
// and its own while shown, whichever way the change comes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace default_across_switch {

class CxButtonDefaultAcrossPaintSwitch : public CxShownFormTest {
 protected:
  // A system-painted default button whose own drawing would fill its default state lime and its
  // normal state red; the focus rests on an edit, so the button stays the default.
  TcxButton* ShowDefaultButton() {
    auto* edit = Add<TEdit>(form_, 20, 100, 100, 20);
    auto* b = Add<TcxButton>(form_, 20, 20, 100, 30);
    b->SetCaption(u"");
    b->LookAndFeel()->SetKind(lfStandard);
    b->Colors()->SetDefault(clLime);
    b->Colors()->SetNormal(clRed);
    b->SetDefault(true);
    edit->SetFocus();
    Pump();
    return b;
  }
};

TEST_F(CxButtonDefaultAcrossPaintSwitch, OwnDrawingTakenWhileShownDrawsTheDefaultLook) {
  struct TCase {
    const char* Name;
    std::function<void(TcxButton*)> Switch;
  };
  const std::vector<TCase> cases = {
      {"glyph given", [](TcxButton* b) { b->SetGlyph(cxMakeGlyphStrip({clBlue}).get()); }},
      {"drop-down kind", [](TcxButton* b) { b->SetKind(cxbkDropDown); }},
      {"own painting asked for", [](TcxButton* b) { b->SetUseSystemPaint(false); }},
      {"flat look", [](TcxButton* b) { b->LookAndFeel()->SetKind(lfFlat); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TcxButton* b = ShowDefaultButton();
    ASSERT_TRUE(b->IsSystemPaint());
    c.Switch(b);
    Pump();
    ASSERT_FALSE(b->IsSystemPaint());
    EXPECT_TRUE(b->IsDefault());
    EXPECT_EQ(ScreenPixel(b, 10, 15), clLime);
    delete b;
    Pump();
  }
}

// Back to the platform's painting (the strip emptied in place): the window's style keeps the
// default state the framework gave, not the Default property alone.
TEST_F(CxButtonDefaultAcrossPaintSwitch, PlatformPaintingRetakenKeepsTheFrameworksDefaultState) {
  TcxButton* b = ShowDefaultButton();
  auto* other = Add<TcxButton>(form_, 20, 150, 100, 30);
  b->SetGlyph(cxMakeGlyphStrip({clBlue}).get());
  b->SetUseSystemPaint(true);
  other->SetFocus();
  Pump();
  ASSERT_FALSE(b->IsSystemPaint());
  EXPECT_FALSE(b->IsDefault()) << "another button has the focus";
  b->Glyph()->SetSize(0, 0);
  Pump();
  ASSERT_TRUE(b->IsSystemPaint());
  EXPECT_NE(GetWindowLongPtr(b->Handle(), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
}

}  // namespace default_across_switch

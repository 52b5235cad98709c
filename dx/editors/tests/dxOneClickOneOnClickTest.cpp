// The controls that fire OnClick from their own mouse handling (a check box toggled, a pad's key)
// fire it once for one click of the mouse, the framework's own click included.
#include <functional>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/win/Input.h"

namespace {

TEST_F(DxEditorsTest, OneClickFiresOnClickOnce) {
  struct TCase {
    const char* Name;
    std::function<TControl*(TForm*)> Make;
    std::function<POINT(TControl*)> At;  // in the control's client coordinates
  };
  auto middle = [](TControl* c) { return POINT{c->Width() / 2, c->Height() / 2}; };
  auto makeCheck = [](TForm* f) -> TControl* {
    auto* box = new TdxCheckEdit(f);
    box->SetCaption(u"Курсы пройдены");
    return box;
  };
  const TCase cases[] = {
      {"check box", makeCheck, [](TControl* c) { return POINT{8, c->Height() / 2}; }},
      {"check box's caption", makeCheck, middle},
      {"calculator pad", [](TForm* f) -> TControl* { return new TCustomdxCalculator(f); },
       [](TControl* c) { return POINT{c->Width() / 2, c->Height() * 3 / 4}; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm* form = MakeForm(40, 40, 480, 400);
    TControl* control = c.Make(form);
    control->SetLeft(16);
    control->SetTop(16);
    control->SetParent(form);
    form->Show();
    Pump();
    int clicks = 0;
    control->OnClick = [&clicks](TObject*) { ++clicks; };
    Click(control, c.At(control).x, c.At(control).y);
    EXPECT_EQ(clicks, 1);
    control->OnClick = nullptr;
    FreeForm(form);
  }
}

}  // namespace

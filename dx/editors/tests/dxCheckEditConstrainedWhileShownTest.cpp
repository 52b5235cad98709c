// A size constraint given to a shown check box: the form shows what it shows with the constraint
// given before the box was shown, nothing of the wider box left where it stood.
#include <functional>
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxCheckEditConstrainedWhileShownTest : public DxEditorsTest {
 protected:
  // The form's client area, as the screen shows it, with a ticked box given the constraint before or
  // after the form shows.
  std::vector<COLORREF> FormWithAConstrainedBox(bool ConstrainedOnceShown,
                                                const std::function<void(TSizeConstraints*)>& Constrain) {
    TForm* f = MakeForm(100, 100, 300, 120);
    auto* box = new TdxCheckEdit(f);
    box->SetParent(f);
    box->SetBounds(10, 10, 200, 24);
    box->SetCaption(u"Курсы пройдены");
    box->SetState(cbsChecked);
    // A colour of its own, so that what the wider box left would show.
    box->SetColor(clYellow);
    if (!ConstrainedOnceShown) Constrain(box->Constraints());
    f->Show();
    Pump();
    if (ConstrainedOnceShown) Constrain(box->Constraints());
    std::vector<COLORREF> pixels = ClientPixels(f);
    FreeForm(f);
    return pixels;
  }
};

TEST_F(DxCheckEditConstrainedWhileShownTest, AShownBoxShrunkByItsConstraintsLeavesNoStalePixels) {
  struct TCase {
    const char* Name;
    std::function<void(TSizeConstraints*)> Constrain;
  };
  const TCase cases[] = {
      {"MaxWidth 3", [](TSizeConstraints* c) { c->SetMaxWidth(3); }},
      {"MaxWidth 40", [](TSizeConstraints* c) { c->SetMaxWidth(40); }},
      {"MaxHeight 5", [](TSizeConstraints* c) { c->SetMaxHeight(5); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<COLORREF> before = FormWithAConstrainedBox(false, c.Constrain);
    const std::vector<COLORREF> after = FormWithAConstrainedBox(true, c.Constrain);
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace

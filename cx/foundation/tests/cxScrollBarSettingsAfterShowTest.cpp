// A scroll bar's settings given after it is shown draw what they draw when given before it was shown.
#include <gtest/gtest.h>

#include <functional>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace cx_scroll_bar_settings_after_show_test {

// Takes a table of settings and, for each, builds a fresh form with two identical bars, gives the
// setting to one before the form shows and to the other after, then compares their screen pixels.
class ScrollBarSettingsAfterShow : public CxControlsTest {};

struct Setting {
  const char* name;
  std::function<void(TcxScrollBar*)> apply;
};

TEST_F(ScrollBarSettingsAfterShow, EachSettingGivenAfterShowDrawsAsGivenBefore) {
  // Each entry has to change how the starting bar looks, as the helper asserts that the two differ
  // before the second gets it: position 70 against 20, say.
  const Setting settings[] = {
      {"vertical kind", [](TcxScrollBar* b) { b->SetKind(sbVertical); }},
      {"flat look", [](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfFlat); }},
      {"standard look", [](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfStandard); }},
      {"disabled", [](TcxScrollBar* b) { b->SetEnabled(false); }},
      {"position", [](TcxScrollBar* b) { b->SetPosition(70); }},
      {"page", [](TcxScrollBar* b) { b->SetPageSize(40); }},
      {"empty range", [](TcxScrollBar* b) { b->SetScrollInfo(5, 5, 5, 0); }},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    TForm* form = MakeForm(100, 100, 300, 200);
    auto make = [form](int ATop) {
      auto* b = new TcxScrollBar(form);
      b->SetParent(form);
      b->SetBounds(10, ATop, 160, 40);
      b->SetScrollInfo(0, 99, 20, 10);
      return b;
    };
    // At 40 high the bars span 10..50 and 70..110, so neither covers the other's pixels.
    TcxScrollBar* before = make(10);
    TcxScrollBar* after = make(70);
    setting_after_show::ExpectDrawnAsWhenGivenBefore<TcxScrollBar>(before, after, s.apply, [&] {
      form->Show();
      Pump();
    });
    // Reached even when the helper's ASSERT fails, since that returns only from the helper.
    delete form;
    Forget(form);
  }
}

}  // namespace cx_scroll_bar_settings_after_show_test

// The keys the specialised text editors (time, currency, date, calculator) keep and those they give
// to the container that hosts them in place, with the popup closed and open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "platform/rtl/DateTime.h"

namespace cx_inplace_ext_editor_keys_test {

constexpr UINT kAlt = 4;

struct KeyCase {
  const char* editor;
  std::function<TcxCustomEditProperties*()> properties;
  Variant value;
  UINT vk;
  UINT modifiers;
  bool toContainer;
};

class InplaceExtEditorKeys : public CxControlsTest {};

TEST_F(InplaceExtEditorKeys, EachEditorKeepsItsOwnKeysAndGivesTheRestToItsContainer) {
  auto time = [] { return new TcxTimeEditProperties(nullptr); };
  auto currency = [] { return new TcxCurrencyEditProperties(nullptr); };
  auto date = [] { return new TcxDateEditProperties(nullptr); };
  auto calc = [] { return new TcxCalcEditProperties(nullptr); };
  const Variant day = Variant(static_cast<double>(EncodeDate(2024, 3, 15)));
  const KeyCase cases[] = {
      {"time Up", time, Variant(0.5), VK_UP, 0, false},
      {"time PgDn", time, Variant(0.5), VK_NEXT, 0, true},
      {"currency Up", currency, Variant(12.0), VK_UP, 0, true},
      // After Home: Right moves the caret, Left at the start of the text is of no use to the edit.
      {"currency Right", currency, Variant(12.0), VK_RIGHT, 0, false},
      {"currency Left at the start", currency, Variant(12.0), VK_LEFT, 0, true},
      {"date Up", date, day, VK_UP, 0, true},
      {"date Alt+Down", date, day, VK_DOWN, kAlt, false},
      {"calc Down", calc, Variant(3.0), VK_DOWN, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editor);
    auto* form = MakeForm();
    form->Show();
    Pump();
    {
      std::unique_ptr<TcxCustomEditProperties> props(c.properties());
      TInplaceHost host(form);
      TcxCustomEdit* edit = host.Open(props.get(), c.value);
      ASSERT_TRUE(edit->IsInplace());
      Key(VK_HOME);
      host.containerKeys.clear();
      Key(c.vk, c.modifiers);
      const bool given = std::count(host.containerKeys.begin(), host.containerKeys.end(), c.vk) > 0;
      EXPECT_EQ(given, c.toContainer);
      if (auto* dd = dynamic_cast<TcxCustomDropDownEdit*>(edit); dd && dd->DroppedDown()) {
        host.containerKeys.clear();
        Key(VK_DOWN);
        Key(VK_NEXT);
        EXPECT_TRUE(host.containerKeys.empty());
        Key(VK_ESCAPE);
        EXPECT_FALSE(dd->DroppedDown());
        EXPECT_EQ(edit->EditValue(), c.value);
      }
    }
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace cx_inplace_ext_editor_keys_test

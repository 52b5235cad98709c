// Tab and Shift+Tab while a value is being typed, with WantTabs turned on after the control is
// shown: the typed value is kept and the focus moves on by the part order with row wrap; without
// WantTabs Tab leaves the control for the next control of the form, the typed value kept too.
#include <gtest/gtest.h>

#include <string>

#include "cx/grid/tests/cxFilterControlTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace cx_filter_tab_in_value_editor_test {

class CxFilterControlTabInValueEditorTest : public CxFilterControlOnOneConditionTest {
 protected:
  std::string Value() {
    auto* condition = dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1));
    return condition ? StringToUtf8(condition->Values().at(0).ValueText) : "<none>";
  }
};

TEST_F(CxFilterControlTabInValueEditorTest, TabKeepsTheTypedValueAndMovesOn) {
  auto* next = new TEdit(form_);
  next->SetParent(form_);
  next->SetBounds(0, 255, 100, 20);
  const struct {
    const char* what;
    bool wantTabs;
    UINT modifiers;
    TcxFilterControlHitTest part;  // focused afterwards
    bool controlFocused;
  } cases[] = {
      {"Tab", true, 0, fhtAddCondition, true},
      {"Shift+Tab", true, 1, fhtOperator, true},
      {"Tab without WantTabs", false, 0, fhtValue, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    control_->SetWantTabs(c.wantTabs);
    control_->SetFocus();
    control_->SetFocusedPart(control_->Root(), fhtBoolOperator);
    Pump();
    FocusTheValue();
    SimulateText(u"Kim");
    Pump();
    ASSERT_EQ(femValue, control_->EditingMode());
    Key(VK_TAB, c.modifiers);
    EXPECT_EQ(femNone, control_->EditingMode());
    EXPECT_EQ(nullptr, control_->ValueEditor());
    EXPECT_EQ("Kim", Value());
    EXPECT_EQ(c.part, control_->FocusedPart());
    EXPECT_EQ(c.controlFocused, control_->Focused());
    EXPECT_EQ(!c.controlFocused, next->Focused());
  }
}

}  // namespace cx_filter_tab_in_value_editor_test

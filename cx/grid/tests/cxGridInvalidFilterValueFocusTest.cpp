// A filter value its item's type refuses: the value edit takes the focus before the error is raised,
// so the user is left where the value is typed.
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxFilterControlUtils.h"

class CxGridInvalidFilterValueFocusTest : public CxControlsTest {};

TEST_F(CxGridInvalidFilterValueFocusTest, RefusedValueFocusesItsEditFirst) {
  TForm* form = MakeForm();
  auto* other = Add<TcxTextEdit>(form, 10, 10, 100, 24);
  auto* valueEdit = Add<TcxTextEdit>(form, 10, 50, 100, 24);
  form->Show();
  Pump();
  other->SetFocus();
  Pump();
  ASSERT_FALSE(valueEdit->Focused());
  Variant value = Variant(String(u"\U0001F600"));
  bool raised = false;
  try {
    CheckFilterValue(valueEdit, value, fcopEqual, TcxIntegerValueType::Class());
  } catch (const Exception& e) {
    raised = true;
    EXPECT_EQ(e.Message(), u"Invalid value");
    EXPECT_TRUE(valueEdit->Focused()) << "focused before the error";
  }
  EXPECT_TRUE(raised);
  Pump();
  EXPECT_TRUE(valueEdit->Focused());
}

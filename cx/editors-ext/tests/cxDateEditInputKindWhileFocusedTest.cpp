// The date edit's input kind changed while it has the focus: the text is shown again in the mask
// of the new kind, so the digits the user types go in at once, and the date they make is taken
// when the focus leaves.
#include <string>
#include <vector>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

namespace {

class CxDateEditInputKindWhileFocusedTest : public CxShownEditTest<TcxDateEdit> {};

TEST_F(CxDateEditInputKindWhileFocusedTest, TheTextTakesTheNewMaskAndDigitsGoIn) {
  struct Case {
    const char* name;
    Variant value;
    TcxInputKind from, to;
    const char16_t* shown;  // once the kind changed
    const char16_t* typed;  // from the text's start (nothing when null)
    const char16_t* after;
    TDateTime stored;
  };
  const std::vector<Case> cases = {
      {"a date, to the mask", VarFromDateTime(EncodeDate(2005, 6, 1)), ikRegExpr, ikMask, u"06/01/2005",
       u"0715", u"07/15/2005", EncodeDate(2005, 7, 15)},
      {"no date, to the mask", Null(), ikRegExpr, ikMask, u"  /  /    ", u"07152006", u"07/15/2006",
       EncodeDate(2006, 7, 15)},
      {"no date, from no mask to the mask", Null(), ikStandard, ikMask, u"  /  /    ", u"12312004",
       u"12/31/2004", EncodeDate(2004, 12, 31)},
      {"a date, from the mask to an expression", VarFromDateTime(EncodeDate(2005, 6, 1)), ikMask, ikRegExpr,
       u"06/01/2005", nullptr, u"06/01/2005", EncodeDate(2005, 6, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TcxDateEdit* edit = ShowEdit(c.value);
    Leave();
    edit->Properties()->SetInputKind(c.from);
    Focus(edit);
    edit->Properties()->SetInputKind(c.to);
    Pump();
    EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(c.shown));
    if (c.typed) {
      Key(VK_HOME);
      SimulateText(c.typed);
      Pump();
    }
    EXPECT_EQ(StringToUtf8(edit->Text()), StringToUtf8(c.after));
    Leave();
    EXPECT_EQ(edit->Date(), c.stored);
    delete form_;
    Forget(form_);
    Pump();
  }
}

}  // namespace

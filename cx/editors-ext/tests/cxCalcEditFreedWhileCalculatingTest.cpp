// A calc edit whose change handler frees it while the user works its drop-down calculator: the key
// that changed the text (a first digit, the decimal key, Back, an operation, "=", C, memory recall,
// a division by zero) finishes without touching the freed edit or calculator.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/tests/cxEditorsOnAFormFixture.h"
#include "platform/classes/WeakComponent.h"

class cxCalcEditFreedWhileCalculating : public CxEditorsOnAFormTest {
 protected:
  cxCalcEditFreedWhileCalculating() : CxEditorsOnAFormTest("en-US") {}
};

TEST_F(cxCalcEditFreedWhileCalculating, ByTheKeyThatChangedItsText) {
  struct Case {
    const char* name;
    const char16_t* before;        // typed into the open calculator first
    std::function<void()> action;  // the key whose text change frees the edit
  };
  const Case cases[] = {
      {"first digit", u"", [] { Type(u"5"); }},
      {"decimal key first", u"", [] { Type(u"."); }},
      {"digit after an operation", u"1+", [] { Type(u"2"); }},
      {"Back", u"12", [] { Type(u"\b"); }},
      {"=", u"1+2", [] { Type(u"="); }},
      {"C", u"12", [] { Key('C'); }},
      {"memory recall", u"3", [] {
         Key('P', 2);  // M+ (Ctrl+M would type a line end, which closes the calculator)
         Key('R', 2);  // MR
       }},
      {"division by zero", u"7/0", [] { Type(u"="); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = Add<TcxCalcEdit>(10, 10, 150, 21);
    edit->SetEditValue(Null());
    ShowFocused(edit);
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(edit->DroppedDown());
    Type(c.before);
    const TWeakComponent<TcxCalcEdit> alive(edit);
    edit->Properties()->OnChange = [edit](TObject*) { delete edit; };
    c.action();
    Pump();
    EXPECT_FALSE(alive) << "the handler freed the edit";
    if (alive) delete edit;
    Pump();
  }
}

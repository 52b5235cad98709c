// An editor whose change handler frees it: the step that changed the value (a time spun by the
// arrow key, an amount given by code, a memo kept as the BLOB popup closes, a picture pasted, a key
// of the calc edit's drop-down calculator) finishes without touching the freed editor.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxEditorsOnAFormFixture.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Picture.h"
#include "platform/rtl/DateTime.h"

class cxValueEditorsFreedByTheirChangeHandler : public CxEditorsOnAFormTest {
 protected:
  cxValueEditorsFreedByTheirChangeHandler() : CxEditorsOnAFormTest("en-US") {}
};

TEST_F(cxValueEditorsFreedByTheirChangeHandler, TheChangingStepEndsCleanly) {
  struct Case {
    const char* name;
    // Makes the editor on the form and brings it to the step (shown, focused, popup open...).
    std::function<TcxCustomEdit*()> prepare;
    std::function<void(TcxCustomEdit*)> step;
  };
  const Case cases[] = {
      {"time spun by the arrow key",
       [this]() -> TcxCustomEdit* {
         auto* edit = Add<TcxTimeEdit>(10, 10, 150, 21);
         edit->SetEditValue(Variant(TDateTime(EncodeTime(10, 0, 0, 0))));
         ShowFocused(edit);
         Key(VK_HOME);
         return edit;
       },
       [](TcxCustomEdit*) { Key(VK_UP); }},
      {"amount given by code",
       [this]() -> TcxCustomEdit* {
         auto* edit = Add<TcxCurrencyEdit>(10, 10, 150, 21);
         ShowFocused(edit);
         return edit;
       },
       [](TcxCustomEdit* edit) { static_cast<TcxCurrencyEdit*>(edit)->SetValue(5); }},
      {"memo kept as the popup closes",
       [this]() -> TcxCustomEdit* {
         auto* edit = Add<TcxBlobEdit>(10, 10, 150, 21);
         edit->Properties()->SetBlobEditKind(bekMemo);
         edit->SetEditValue(Variant(String(u"old")));
         ShowFocused(edit);
         Key(VK_DOWN, 4);  // Alt+Down
         EXPECT_TRUE(edit->DroppedDown());
         Type(u"new ");
         return edit;
       },
       [](TcxCustomEdit*) { Key(VK_F4); }},
      {"picture pasted",
       [this]() -> TcxCustomEdit* {
         auto* edit = Add<TcxImage>(10, 10, 140, 100);
         ShowFocused(edit);
         TPicture picture;
         picture.Bitmap()->SetSize(10, 10);
         Clipboard()->Assign(&picture);
         return edit;
       },
       [](TcxCustomEdit*) { Key('V', 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TcxCustomEdit* edit = c.prepare();
    const TWeakComponent<TcxCustomEdit> alive(edit);
    edit->Properties()->OnChange = [edit](TObject*) { delete edit; };
    c.step(edit);
    Pump();
    EXPECT_FALSE(alive) << "the handler freed the editor";
    if (alive) delete edit;
    Pump();
  }
}

// The calc edit freed by the key of its drop-down calculator that changed its text (a first digit,
// the decimal key, Back, an operation, "=", C, memory recall, a division by zero).
TEST_F(cxValueEditorsFreedByTheirChangeHandler, CalculatorKeyThatChangedTheText) {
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

// The calc edit freed when its drop-down closes on the error text (which gives the value 0), or by
// its exit handler when the user leaves it.
TEST_F(cxValueEditorsFreedByTheirChangeHandler, CalcEditClosedOrLeft) {
  struct Case {
    const char* name;
    std::function<void()> before;  // with the edit focused
    std::function<void()> step;    // the closing or leaving that gives the value
  };
  const Case cases[] = {
      {"closed on the error text",
       [] {
         Key(VK_DOWN, 4);  // Alt+Down
         Type(u"7/0=");
       },
       [] { Key(VK_RETURN); }},
      {"left with a typed number", [] { Type(u"42"); }, [this] { Leave(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = Add<TcxCalcEdit>(10, 10, 150, 21);
    ShowFocused(edit);
    c.before();
    const TWeakComponent<TcxCalcEdit> alive(edit);
    edit->Properties()->OnChange = [edit](TObject*) { delete edit; };
    edit->Properties()->OnEditValueChanged = [edit](TObject*) { delete edit; };
    edit->OnExit = [edit](TObject*) { delete edit; };
    c.step();
    Pump();
    EXPECT_FALSE(alive) << "the handler freed the edit";
    if (alive) delete edit;
    Pump();
  }
}

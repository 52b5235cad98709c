// One click of the user's on a cx control is one OnClick: on a button of each kind and look, on a
// check box (its check and its caption), on an editor's frame and on its text, on an item of a container's
// inner list box.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxEditListBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace controls_one_click {

// Clicks a control once with the simulated mouse and expects the OnClick count to stand at exactly
// one. The test first fills a table of cases, each a name for the trace and a function that builds
// the control, hangs the counter on it and reports the point to click; a loop then runs them, each
// on a form of its own. Building is put off until that loop, so a case must capture by value
// whatever it needs from the filling code.
struct TClickCase {
  std::string Name;
  // Makes the control on the form; answers it and the client point the user clicks.
  std::function<TControl*(TForm*, POINT&)> Make;
};

template <class T>
TControl* SetClickCounter(T* AControl, int& ACount) {
  // The handler keeps a reference to the counter, which must therefore outlive the control; the
  // fixture's clicks_ does.
  AControl->OnClick = [&ACount](TObject*) { ++ACount; };
  return AControl;
}

class ControlsOneClick : public CxControlsTest {
 protected:
  int clicks_ = 0;
};

TEST_F(ControlsOneClick, OneClickFiresOnClickOnce) {
  std::vector<TClickCase> cases;
  // Two looks times two kinds give four cases; with two for the check box, one for the list box
  // and eight for the editors there are fifteen.
  for (bool systemPaint : {true, false})
    for (TcxButtonKind kind : {cxbkStandard, cxbkDropDownButton}) {
      cases.push_back(
          {std::string("button kind ") + std::to_string(int(kind)) + (systemPaint ? " system" : " own"),
           [this, systemPaint, kind](TForm* f, POINT& p) {
             auto* b = Add<TcxButton>(f, 10, 10, 120, 30);
             b->SetUseSystemPaint(systemPaint);
             b->SetKind(kind);
             p = {30, 15};
             return SetClickCounter(b, clicks_);
           }});
    }
  cases.push_back({"check box check", [this](TForm* f, POINT& p) {
                     auto* c = Add<TcxCheckBox>(f, 10, 10, 120, 24);
                     c->Properties()->SetCaption(u"Check");
                     p = {8, 12};
                     return SetClickCounter(c, clicks_);
                   }});
  cases.push_back({"check box caption", [this](TForm* f, POINT& p) {
                     auto* c = Add<TcxCheckBox>(f, 10, 10, 120, 24);
                     c->Properties()->SetCaption(u"Check");
                     p = {50, 12};
                     return SetClickCounter(c, clicks_);
                   }});
  cases.push_back({"inner list box item", [this](TForm* f, POINT& p) {
                     auto* container = Add<TcxContainer>(f, 10, 10, 150, 120);
                     auto* list = Add<TcxInnerListBox>(container, 0, 0, 10, 10);
                     list->SetContainer(container);
                     for (const char16_t* s : {u"one", u"two", u"three"}) list->Items()->Add(s);
                     container->SetInnerControl(list);
                     // The counter goes on the container while the list is what gets clicked, so
                     // the click counts only if it travels from the inner control to the
                     // container's OnClick.
                     SetClickCounter(container, clicks_);
                     // The middle of the second item: with an item height of 16 this is 16 + 8 =
                     // 24, inside the row from 16 to 32.
                     p = {10, list->ItemHeight() + list->ItemHeight() / 2};
                     return list;
                   }});
  // AType is a null pointer that serves only to name the editor class T.
  auto edit = [this, &cases](const char* AName, auto* AType, bool AOnText) {
    using T = std::remove_pointer_t<decltype(AType)>;
    cases.push_back(
        {std::string(AName) + (AOnText ? " text" : " frame"), [this, AOnText](TForm* f, POINT& p) {
           auto* e = Add<T>(f, 10, 10, 160, 40);
           p = AOnText ? POINT{30, 10} : POINT{1, 1};
           return SetClickCounter(e, clicks_);
         }});
  };
  for (bool onText : {false, true}) {
    edit("text edit", static_cast<TcxTextEdit*>(nullptr), onText);
    edit("mask edit", static_cast<TcxMaskEdit*>(nullptr), onText);
    edit("spin edit", static_cast<TcxSpinEdit*>(nullptr), onText);
    edit("memo", static_cast<TcxMemo*>(nullptr), onText);
  }
  for (const TClickCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm* form = MakeForm();
    POINT at{};
    TControl* control = c.Make(form, at);
    form->Show();
    Pump();
    // Cleared after showing and pumping, so only what the click raises is counted; the Pump after
    // the click lets a second, posted OnClick show up as 2.
    clicks_ = 0;
    Click(control, at.x, at.y);
    Pump();
    EXPECT_EQ(clicks_, 1);
    delete form;
    Forget(form);
  }
}

}  // namespace controls_one_click

// One click of the left button on each control of this library that takes click events fires its
// OnClick exactly once, whatever the control does with the press (a radio button checked, an item of
// a group chosen, a drop-down opened). The combo boxes' clicks are their item changes, and the
// calendar takes no click events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/DateTime.h"

namespace {

class CxExtControlsOneClickTest : public CxControlsTest {
 protected:
  struct Case {
    const char* name;
    // Makes the control on the form; answers the point clicked, in its client coordinates.
    std::function<TControl*(TForm* AForm, POINT& AAt)> make;
  };

  template <class T>
  static Case Editor(const char* AName) {
    return {AName, [](TForm* AForm, POINT& AAt) {
              auto* edit = Add<T>(AForm, 20, 20, 160, 21);
              AAt = {20, 10};
              return edit;
            }};
  }
};

TEST_F(CxExtControlsOneClickTest, OneClickFiresOnClickOnce) {
  const std::vector<Case> cases = {
      {"TcxRadioButton",
       [](TForm* AForm, POINT& AAt) {
         auto* button = Add<TcxRadioButton>(AForm, 20, 20, 120, 24);
         button->SetCaption(u"Option");
         AAt = {8, 12};
         return button;
       }},
      {"TcxRadioGroup, an item chosen",
       [](TForm* AForm, POINT& AAt) {
         auto* group = Add<TcxRadioGroup>(AForm, 20, 20, 200, 90);
         group->Properties()->Items()->Add(u"first", 1);
         group->Properties()->Items()->Add(u"second", 2);
         group->HandleNeeded();
         TcxCustomRadioGroupButton* second = group->Buttons(1);
         AAt = group->ScreenToClient(second->ClientToScreen(POINT{8, second->Height() / 2}));
         return group;
       }},
      Editor<TcxDateEdit>("TcxDateEdit"),
      Editor<TcxTimeEdit>("TcxTimeEdit"),
      Editor<TcxCurrencyEdit>("TcxCurrencyEdit"),
      Editor<TcxCalcEdit>("TcxCalcEdit"),
      Editor<TcxButtonEdit>("TcxButtonEdit"),
      Editor<TcxHyperLinkEdit>("TcxHyperLinkEdit"),
      Editor<TcxBlobEdit>("TcxBlobEdit"),
      {"TcxImage",
       [](TForm* AForm, POINT& AAt) {
         auto* image = Add<TcxImage>(AForm, 20, 20, 120, 90);
         AAt = {60, 45};
         return image;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = MakeForm(100, 100, 400, 300);
    POINT at{};
    TControl* control = c.make(form, at);
    form->Show();
    Pump();
    int clicks = 0;
    control->OnClick = [&clicks](TObject*) { ++clicks; };
    Click(control, at.x, at.y);
    Advance(100);
    EXPECT_EQ(clicks, 1);
    Key(VK_ESCAPE);
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace

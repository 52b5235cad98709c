// An editor freed by a handler of the user's own step: its OnEnter when the user tabs into it, or
// the change events of the typed text that Enter validates. The step ends without touching the
// freed editor, and the form goes on taking keys.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/tests/cxEditorsOnAFormFixture.h"
#include "cx/editors/cxTextEdit.h"
#include "platform/classes/WeakComponent.h"

class cxEditorsFreedByTheUsersStep : public CxEditorsOnAFormTest {
 protected:
  cxEditorsFreedByTheUsersStep() : CxEditorsOnAFormTest("en-US") {}
};

TEST_F(cxEditorsFreedByTheUsersStep, OnEnterOfTheEditTabbedInto) {
  const std::pair<const char*, std::function<TcxCustomEdit*()>> editors[] = {
      {"text edit", [this] { return Add<TcxTextEdit>(10, 10, 150, 21); }},
      {"date edit", [this] { return Add<TcxDateEdit>(10, 10, 150, 21); }},
      {"radio group", [this] {
         auto* group = Add<TcxRadioGroup>(10, 10, 150, 80);
         group->Properties()->Items()->Add(u"one", Variant(1));
         group->SetEditValue(Variant(1));  // the checked button is the group's tab stop
         return static_cast<TcxCustomEdit*>(group);
       }},
  };
  for (const auto& [name, make] : editors) {
    SCOPED_TRACE(name);
    TcxCustomEdit* edit = make();
    const TWeakComponent<TcxCustomEdit> alive(edit);
    edit->OnEnter = [edit](TObject*) { delete edit; };
    ShowFocused(other_);
    Key(VK_TAB);  // the plain edit comes first in the tab order
    Pump();
    EXPECT_FALSE(alive) << "OnEnter freed the editor";
    if (alive) delete edit;
    Leave();
    EXPECT_TRUE(other_->Focused());
  }
}

TEST_F(cxEditorsFreedByTheUsersStep, ChangeOfTheTypedDateEnterValidates) {
  auto* edit = Add<TcxDateEdit>(10, 10, 150, 21);
  ShowFocused(edit);
  Type(u"2/3/2020");
  const TWeakComponent<TcxDateEdit> alive(edit);
  edit->Properties()->OnChange = [edit](TObject*) { delete edit; };
  edit->Properties()->OnEditValueChanged = [edit](TObject*) { delete edit; };
  Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(alive) << "the change handler freed the editor";
  if (alive) delete edit;
  Leave();
  EXPECT_TRUE(other_->Focused());
}

// A component that belongs to a control may outlive it: both owned by the form, the control made
// first is freed first. The component then lets go of the control instead of calling back into it.
#include <gtest/gtest.h>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_control_child_freed_after_its_control_test {

class CxControlChildFreedAfterItsControl : public CxControlsTest {};

TEST_F(CxControlChildFreedAfterItsControl, TheChildOutlivesItsControlInEveryWayOfAttaching) {
  enum Attach { OwnerOfTheControl, NoOwner, StreamedParent };
  for (Attach attach : {OwnerOfTheControl, NoOwner, StreamedParent}) {
    SCOPED_TRACE(static_cast<int>(attach));
    TForm* form = MakeForm();
    auto* control = Add<TcxControl>(form, 10, 10, 200, 100);
    TcxControlChildComponent* child = nullptr;
    switch (attach) {
      case OwnerOfTheControl: child = new TcxControlChildComponent(control, true); break;
      case NoOwner: child = new TcxControlChildComponent(control, false); break;
      case StreamedParent:
        child = new TcxControlChildComponent(form);
        child->SetParentComponent(control);
        break;
    }
    ASSERT_EQ(child->Control(), control);
    delete control;
    EXPECT_EQ(child->Control(), nullptr);
    EXPECT_FALSE(child->HasParent());
    EXPECT_EQ(child->GetParentComponent(), nullptr);
    if (attach == NoOwner) delete child;  // the others go with the form
    Forget(form);
    delete form;
  }
}

TEST_F(CxControlChildFreedAfterItsControl, AControlThatOnlyChangesOwnerKeepsItsChild) {
  TForm* form = MakeForm();
  TForm* other = MakeForm();
  auto* control = Add<TcxControl>(form, 10, 10, 200, 100);
  auto* child = new TcxControlChildComponent(control, true);
  form->RemoveComponent(control);
  other->InsertComponent(control);
  EXPECT_EQ(child->Control(), control);
  delete control;
  EXPECT_EQ(child->Control(), nullptr);
}

}  // namespace cx_control_child_freed_after_its_control_test

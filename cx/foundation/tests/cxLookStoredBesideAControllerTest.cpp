// A control's look read from a form file that also holds the application's look controller, in
// either order: a kind set on the control itself, even one equal to the controller's, stays the
// control's own, and a control without one follows the application's look and later its reset.
#include <gtest/gtest.h>

#include <memory>

#include "cx/foundation/cxScrollBar.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Forms.h"

namespace look_stored_controller {

String WrittenForm(bool AControllerFirst) {
  auto form = std::make_unique<TForm>(nullptr);
  auto addController = [&] {
    auto* controller = new TcxLookAndFeelController(form.get());
    controller->SetName(u"Looks");
    controller->SetKind(lfFlat);
  };
  if (AControllerFirst) addController();
  auto* own = new TcxScrollBar(form.get());
  own->SetName(u"Own");
  own->SetParent(form.get());
  own->LookAndFeel()->SetKind(lfFlat);
  auto* following = new TcxScrollBar(form.get());
  following->SetName(u"Following");
  following->SetParent(form.get());
  if (!AControllerFirst) addController();
  return FormText(form.get());
}

TEST(LookStoredBesideAController, OwnKindStaysOwnInEitherOrder) {
  for (bool controllerFirst : {true, false}) {
    SCOPED_TRACE(controllerFirst ? "controller first" : "controller last");
    const String text = WrittenForm(controllerFirst);
    auto form = std::make_unique<TForm>(nullptr);
    ReadFormText(text, form.get());
    auto* own = static_cast<TcxScrollBar*>(form->FindComponent(u"Own"));
    auto* following = static_cast<TcxScrollBar*>(form->FindComponent(u"Following"));
    auto* controller = static_cast<TcxLookAndFeelController*>(form->FindComponent(u"Looks"));
    ASSERT_TRUE(own && following && controller);
    EXPECT_EQ(own->LookAndFeel()->Kind(), lfFlat);
    EXPECT_TRUE(own->LookAndFeel()->AssignedValues().Contains(lfvKind));
    EXPECT_EQ(following->LookAndFeel()->Kind(), lfFlat);
    EXPECT_FALSE(following->LookAndFeel()->AssignedValues().Contains(lfvKind));

    controller->SetKind(lfStandard);
    EXPECT_EQ(own->LookAndFeel()->Kind(), lfFlat);
    EXPECT_EQ(following->LookAndFeel()->Kind(), lfStandard);
    delete controller;
    EXPECT_EQ(own->LookAndFeel()->Kind(), lfFlat);
    EXPECT_EQ(following->LookAndFeel()->Kind(), lfUltraFlat) << "the last controller gone resets the look";
  }
}

}  // namespace look_stored_controller

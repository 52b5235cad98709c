// A container style and the controller that lends its look: a style's own look stands over the
// controller's, styles and controllers freed in either order, and the controller's style through a
// form file.
#include <memory>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_style_controller_listeners {

// A style paired with a count of its change events. The handler holds the address of this object,
// so a Watched must stay where it was built; the tests that free one early keep it behind a
// unique_ptr and do not move the object itself.
struct Watched {
  std::unique_ptr<TcxCustomContainerStyle> style;
  int changes = 0;
  explicit Watched(TPersistent* owner = nullptr, bool silent = false)
      : style(std::make_unique<TcxCustomContainerStyle>(owner, silent)) {
    style->OnChanged = [this](TObject* Sender) {
      // The style names itself as the sender, also when the change began in the controller.
      EXPECT_EQ(Sender, style.get());
      ++changes;
    };
  }
};

// Both styles hang on one controller, but only one sets a kind of its own. The controller's later
// change to lfStandard reaches the other and leaves lfFlat standing. Reset gives up the own value,
// and the controller's current kind shows at once without a further change there.
TEST(CxStyleControllerListeners, AnAttachedStylesOwnLookStandsOverTheControllers) {
  TcxStyleController controller(nullptr);
  Watched own, lent;
  own.style->SetStyleController(&controller);
  lent.style->SetStyleController(&controller);
  own.style->LookAndFeel()->SetKind(lfFlat);
  controller.Style()->LookAndFeel()->SetKind(lfStandard);
  EXPECT_EQ(own.style->LookAndFeel()->Kind(), lfFlat);
  EXPECT_EQ(lent.style->LookAndFeel()->Kind(), lfStandard);
  own.style->LookAndFeel()->Reset();
  EXPECT_EQ(own.style->LookAndFeel()->Kind(), lfStandard) << "reset, it follows the controller again";
}

// In the first round a style goes before its controller, which must drop it from the list, 2
// listeners to 1, or the next change would call a dead object. In the second the controller goes
// first, and the styles must forget it.
TEST(CxStyleControllerListeners, StylesAndControllersFreedInEitherOrder) {
  for (bool styleFirst : {true, false}) {
    SCOPED_TRACE(styleFirst);
    auto controller = std::make_unique<TcxStyleController>(nullptr);
    auto first = std::make_unique<Watched>();
    auto second = std::make_unique<Watched>();
    first->style->SetStyleController(controller.get());
    second->style->SetStyleController(controller.get());
    if (styleFirst) {
      first.reset();
      EXPECT_EQ(controller->ListenerCount(), 1);
      controller->Style()->SetShadow(true);  // tells the one left
      EXPECT_GE(second->changes, 1);
      controller.reset();
    } else {
      controller.reset();
      // Changing a style whose controller is gone must work on the style alone.
      first->style->SetShadow(true);
      first.reset();
    }
    // In both rounds this style outlives the controller, so its destructor must not try to detach
    // from it.
    second.reset();
  }
}

TEST(CxStyleControllerListeners, TheControllersStyleGoesThroughAFormFile) {
  auto root = std::make_unique<TComponent>(nullptr);
  auto* controller = new TcxStyleController(root.get());
  controller->SetName(u"Look");
  const String plain = FormText(root.get());
  EXPECT_EQ(plain.find(u"BorderColor"), String::npos) << "a default is not written";
  EXPECT_EQ(plain.find(u"HotTrack"), String::npos);

  // The values are set away from their defaults, since a default is left out of the text and
  // reading it back would show nothing.
  controller->Style()->SetBorderColor(clRed);
  controller->Style()->SetBorderStyle(cbsThick);
  controller->Style()->SetEdges({bTop, bRight});
  controller->Style()->SetHotTrack(false);
  controller->Style()->SetShadow(true);
  controller->Style()->LookAndFeel()->SetKind(lfStandard);
  const String text = FormText(root.get());

  auto readRoot = std::make_unique<TComponent>(nullptr);
  ReadFormText(text, readRoot.get());
  auto* read = dynamic_cast<TcxStyleController*>(readRoot->FindComponent(u"Look"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Style()->BorderColor(), clRed);
  EXPECT_EQ(read->Style()->BorderStyle(), cbsThick);
  EXPECT_EQ(read->Style()->Edges(), (TcxBorders{bTop, bRight}));
  EXPECT_FALSE(read->Style()->HotTrack());
  EXPECT_TRUE(read->Style()->Shadow());
  EXPECT_EQ(read->Style()->LookAndFeel()->Kind(), lfStandard);
  // Writing the copy again compares the whole text, so it also catches stored values that the
  // checks above do not name.
  EXPECT_EQ(FormText(readRoot.get()), text);
}

}  // namespace cx_style_controller_listeners

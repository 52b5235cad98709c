// Container styles and the controllers that lend theirs: one change heard per update bracket, the
// listeners told in order, and styles and controllers freed in each order, also from a handler.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "cx/foundation/cxContainer.h"

namespace {

// The handler in the last test captures nothing, so it reaches the style it deletes through this
// pointer; null afterwards shows that the deletion took place.
TcxCustomContainerStyle* gDoomedStyle = nullptr;

// Counts the changes one style reports. The handler captures this, so a StyleOwner has to stay
// where it was built: after a move the style would go on counting into the old object.
struct StyleOwner {
  int changes = 0;
  std::unique_ptr<TcxCustomContainerStyle> style;
  explicit StyleOwner(bool ASilent = false)
      : style(std::make_unique<TcxCustomContainerStyle>(nullptr, ASilent)) {
    style->OnChanged = [this](TObject*) { ++changes; };
  }
};

// The nesting goes to 2, three setters run inside it, and the count is read after each EndUpdate:
// 0 at depth 1, then 1 at depth 0.
TEST(ContainerStyleChanges, OneChangeAfterTheOutermostBracketAndSilentStylesSayNothing) {
  StyleOwner o;
  o.style->BeginUpdate();
  o.style->BeginUpdate();
  o.style->SetBorderColor(clRed);
  o.style->SetShadow(true);
  o.style->SetEdges({bLeft});
  o.style->EndUpdate();
  EXPECT_EQ(o.changes, 0);
  o.style->EndUpdate();
  EXPECT_EQ(o.changes, 1);
  o.style->EndUpdate();  // unbalanced: nothing pending, nothing heard
  EXPECT_EQ(o.changes, 1);
  // Outside a bracket a setter reports at once. Coming right after the extra EndUpdate, this also
  // shows that the nesting did not drop below zero.
  o.style->SetHotTrack(false);
  EXPECT_EQ(o.changes, 2);
  // Red was already set inside the bracket and cbsDefault is the style's starting value, so
  // neither call changes anything and the count stays at 2.
  o.style->SetBorderColor(clRed);
  o.style->SetBorderStyle(cbsDefault);
  EXPECT_EQ(o.changes, 2);
  // The look is an object of its own, yet a change in it is heard as a change of the style that
  // holds it.
  o.style->LookAndFeel()->SetKind(lfFlat);
  EXPECT_EQ(o.changes, 3);

  // Silence holds back the report, not the value: the shadow set in the bracket is still there at
  // the end.
  StyleOwner quiet(true);
  quiet.style->SetBorderColor(clRed);
  quiet.style->LookAndFeel()->SetKind(lfFlat);
  quiet.style->BeginUpdate();
  quiet.style->SetShadow(true);
  quiet.style->EndUpdate();
  EXPECT_EQ(quiet.changes, 0);
  EXPECT_TRUE(quiet.style->Shadow());
}

TEST(ContainerStyleChanges, AssignCopiesTheFrameAndControllerAsOneChange) {
  TcxStyleController controller(nullptr);
  // Declared after the controller, so both styles are destroyed while the controller they listen
  // to still exists.
  StyleOwner source, target;
  source.style->SetStyleController(&controller);
  source.style->SetBorderColor(clRed);
  source.style->SetBorderStyle(cbsThick);
  source.style->SetEdges({bTop, bBottom});
  source.style->SetHotTrack(false);
  source.style->SetShadow(true);
  source.style->LookAndFeel()->SetKind(lfStandard);
  target.style->Assign(source.style.get());
  // The target has heard nothing before, so this is the whole count: the controller, five frame
  // values and the look's kind arrive as a single report.
  EXPECT_EQ(target.changes, 1);
  EXPECT_EQ(target.style->StyleController(), &controller);
  EXPECT_EQ(target.style->BorderColor(), clRed);
  EXPECT_EQ(target.style->BorderStyle(), cbsThick);
  EXPECT_EQ(target.style->Edges(), (TcxBorders{bTop, bBottom}));
  EXPECT_FALSE(target.style->HotTrack());
  EXPECT_TRUE(target.style->Shadow());
  EXPECT_EQ(target.style->LookAndFeel()->Kind(), lfStandard);
  // Copying the controller also registers the target with it, so source and target make two
  // listeners.
  EXPECT_EQ(controller.ListenerCount(), 2);
  // Following the controller survives the copy: its look reaches the unassigned value.
  controller.Style()->LookAndFeel()->SetNativeStyle(true);
  EXPECT_TRUE(target.style->LookAndFeel()->NativeStyle());
}

TEST(StyleControllerListeners, EachListenerIsToldAndTheEventFiresOncePerStyle) {
  TcxStyleController controller(nullptr);
  StyleOwner a, b;
  a.style->SetStyleController(&controller);
  b.style->SetStyleController(&controller);
  // Attaching a second time must not add a second entry, or the count would be 3 and this style
  // would be told twice per change.
  a.style->SetStyleController(&controller);  // already its controller
  EXPECT_EQ(controller.ListenerCount(), 2);
  std::vector<TcxCustomContainerStyle*> told;
  controller.OnStyleChanged = [&](TObject* Sender, TcxCustomContainerStyle* S) {
    EXPECT_EQ(Sender, &controller);
    told.push_back(S);
  };
  // Attaching is itself reported as a change, so the counts start again from zero here.
  a.changes = b.changes = 0;
  controller.Style()->SetBorderColor(clGreen);
  // The controller's own style comes first, then the listeners in the order they were attached.
  EXPECT_EQ(told, (std::vector<TcxCustomContainerStyle*>{controller.Style(), a.style.get(), b.style.get()}));
  EXPECT_EQ(a.changes, 1);
  EXPECT_EQ(b.changes, 1);

  // The controller's own style cannot listen to it.
  controller.Style()->SetStyleController(&controller);
  EXPECT_EQ(controller.Style()->StyleController(), nullptr);
  EXPECT_EQ(controller.ListenerCount(), 2);
}

TEST(StyleControllerListeners, LookAndFeelFollowsTheControllerUntilDetached) {
  auto controller = std::make_unique<TcxStyleController>(nullptr);
  controller->Style()->LookAndFeel()->SetKind(lfStandard);
  StyleOwner a, b;
  // This style gets a kind of its own before attaching, so it keeps lfFlat while the other one
  // takes lfStandard from the controller.
  b.style->LookAndFeel()->SetKind(lfFlat);
  a.style->SetStyleController(controller.get());
  b.style->SetStyleController(controller.get());
  EXPECT_EQ(a.style->LookAndFeel()->Kind(), lfStandard);
  EXPECT_EQ(b.style->LookAndFeel()->Kind(), lfFlat);
  a.style->SetStyleController(nullptr);
  EXPECT_EQ(a.style->LookAndFeel()->Kind(), lfUltraFlat);
  EXPECT_EQ(controller->ListenerCount(), 1);
  a.style->SetStyleController(controller.get());
  a.changes = 0;
  controller.reset();
  EXPECT_EQ(a.style->StyleController(), nullptr);
  EXPECT_EQ(b.style->StyleController(), nullptr);
  EXPECT_EQ(a.style->LookAndFeel()->Kind(), lfUltraFlat);
  EXPECT_EQ(a.style->LookAndFeel()->MasterLookAndFeel(), RootLookAndFeel());
  // Freeing the controller may be reported more than once; what matters is that the owner hears of
  // it at all.
  EXPECT_GE(a.changes, 1);
  // Nothing is left pointing at the freed controller.
  a.style->SetBorderColor(clNavy);
  a.style->SetStyleController(nullptr);
}

TEST(StyleControllerListeners, StylesFreedFirstOrFromTheControllersEvent) {
  auto controller = std::make_unique<TcxStyleController>(nullptr);
  auto first = std::make_unique<StyleOwner>();
  gDoomedStyle = new TcxCustomContainerStyle(nullptr, false);
  // Attached after the doomed style, so it is told after the deletion and shows that the round of
  // notifications goes on past a listener removed in its middle.
  StyleOwner last;
  first->style->SetStyleController(controller.get());
  gDoomedStyle->SetStyleController(controller.get());
  last.style->SetStyleController(controller.get());
  first.reset();
  EXPECT_EQ(controller->ListenerCount(), 2);

  controller->OnStyleChanged = [](TObject*, TcxCustomContainerStyle* S) {
    // The exchange clears the global before the delete runs, so a call of this handler from within
    // the destructor would find null and could not delete the style twice.
    if (S == gDoomedStyle) delete std::exchange(gDoomedStyle, nullptr);
  };
  last.changes = 0;
  controller->Style()->SetShadow(true);
  EXPECT_EQ(gDoomedStyle, nullptr);
  EXPECT_EQ(last.changes, 1);
  EXPECT_EQ(controller->ListenerCount(), 1);
  // A second change goes through the shortened list: the remaining style is told once more, from 1
  // to 2.
  controller->Style()->SetShadow(false);
  EXPECT_EQ(last.changes, 2);
  controller.reset();
  EXPECT_EQ(last.style->StyleController(), nullptr);
}

}  // namespace

// Container styles and their controller as a caller meets them: a controller's look reaching shown
// containers, Assign, refusals and the controller going away.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

class CxContainerStyleByHand : public CxControlsTest {};

TEST_F(CxContainerStyleByHand, AControllersLookReachesEveryShownContainerAttachedToIt) {
  TForm* form = MakeForm(100, 100, 400, 300);
  form->SetColor(clYellow);
  // Held by pointer so that it can be freed in mid-test while the form and its containers are
  // still shown.
  auto controller = std::make_unique<TcxStyleController>(nullptr);
  controller->Style()->LookAndFeel()->SetKind(lfStandard);
  TcxContainer* boxes[2] = {Add<TcxContainer>(form, 10, 10, 120, 30), Add<TcxContainer>(form, 10, 60, 120, 30)};
  for (TcxContainer* c : boxes) c->Style()->SetStyleController(controller.get());
  form->Show();
  Pump();
  for (TcxContainer* c : boxes) EXPECT_EQ(c->ViewInfo()->BorderStyle, cbs3D);

  std::string heard;
  controller->OnStyleChanged = [&](TObject*, TcxCustomContainerStyle* S) {
    // Each call adds one word, so the string records both the order of the calls and any repeated
    // one.
    heard += S == controller->Style() ? "own " : S == boxes[0]->Style() ? "first " : "second ";
  };
  controller->Style()->LookAndFeel()->SetKind(lfUltraFlat);
  Pump();
  EXPECT_EQ(heard, "own first second ");
  for (TcxContainer* c : boxes) {
    EXPECT_EQ(c->LookAndFeel()->Kind(), lfUltraFlat);
    EXPECT_EQ(c->ViewInfo()->BorderStyle, cbsSingle);
    // The ultra-flat frame is highlighted on a focused container, and either box may hold the
    // focus once the form is shown, so the expected colour is chosen per box.
    EXPECT_EQ(ScreenPixel(c, 1, 1), ColorToRGB(c->Focused() ? clHighlight : clBtnShadow)) << "the ultra-flat border";
  }
  KeepCheckedWindow(form->Handle());

  // A value set on the container's own style stays its own.
  boxes[1]->Style()->LookAndFeel()->SetKind(lfFlat);
  // The first box has no kind of its own and follows to lfStandard; the second keeps the lfFlat it
  // was just given.
  controller->Style()->LookAndFeel()->SetKind(lfStandard);
  Pump();
  EXPECT_EQ(boxes[0]->LookAndFeel()->Kind(), lfStandard);
  EXPECT_EQ(boxes[1]->LookAndFeel()->Kind(), lfFlat);

  // Freed, the controller leaves its styles on their own, following the program's root look again.
  const TcxLookAndFeelKind rootKind = TcxCustomContainerStyle(form, true).LookAndFeel()->Kind();
  // Picks a kind that differs from the root's, so that falling back to the root can be seen: a
  // root of lfFlat gives lfStandard, and any other root gives lfFlat.
  const TcxLookAndFeelKind other = rootKind == lfFlat ? lfStandard : lfFlat;
  controller->Style()->LookAndFeel()->SetKind(other);
  ASSERT_EQ(boxes[0]->LookAndFeel()->Kind(), other);
  controller.reset();
  // A style that never had a controller serves as the model for what the freed controller's styles
  // should follow now.
  TcxCustomContainerStyle fresh(form, true);
  for (TcxContainer* c : boxes) {
    EXPECT_EQ(c->Style()->StyleController(), nullptr);
    EXPECT_EQ(c->Style()->LookAndFeel()->MasterLookAndFeel(), fresh.LookAndFeel()->MasterLookAndFeel());
  }
  // Checked on the first box alone, because the second still has its own lfFlat, which hides the
  // root's kind.
  EXPECT_EQ(boxes[0]->LookAndFeel()->Kind(), rootKind);
  boxes[0]->Style()->SetBorderColor(clRed);  // still works
}

TEST_F(CxContainerStyleByHand, AssignCopiesTheFrameInOneChangeButNotColourOrFont) {
  TForm* form = MakeForm();
  auto* from = Add<TcxContainer>(form, 10, 10, 100, 30);
  auto* to = Add<TcxContainer>(form, 10, 60, 100, 30);
  auto controller = std::make_unique<TcxStyleController>(nullptr);
  from->Style()->SetStyleController(controller.get());
  from->Style()->SetBorderColor(clRed);
  from->Style()->SetBorderStyle(cbsThick);
  from->Style()->SetEdges({bLeft, bTop});
  from->Style()->SetHotTrack(false);
  from->Style()->SetShadow(true);
  from->Style()->LookAndFeel()->SetKind(lfUltraFlat);
  from->SetColor(clAqua);
  // The two containers get different colours, so a colour carried over by Assign would show up as
  // aqua.
  to->SetColor(clLime);

  int changes = 0;
  to->Style()->OnChanged = [&](TObject*) { ++changes; };
  to->Style()->Assign(from->Style());
  // One report covers the controller, the five frame values and the look together.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(to->Style()->StyleController(), controller.get());
  EXPECT_EQ(to->Style()->BorderColor(), clRed);
  EXPECT_EQ(to->Style()->BorderStyle(), cbsThick);
  EXPECT_EQ(to->Style()->Edges(), (TcxBorders{bLeft, bTop}));
  EXPECT_FALSE(to->Style()->HotTrack());
  EXPECT_TRUE(to->Style()->Shadow());
  EXPECT_EQ(to->Style()->LookAndFeel()->Kind(), lfUltraFlat);
  EXPECT_EQ(to->Color(), clLime) << "colour stays the control's own";
  // The handler refers to the local count, so it is taken off before the detaching below reports a
  // change and before the count goes out of scope.
  to->Style()->OnChanged = nullptr;
  from->Style()->SetStyleController(nullptr);
  to->Style()->SetStyleController(nullptr);
}

TEST_F(CxContainerStyleByHand, RefusalsAndSilence) {
  auto controller = std::make_unique<TcxStyleController>(nullptr);
  controller->Style()->SetStyleController(controller.get());
  EXPECT_EQ(controller->Style()->StyleController(), nullptr) << "a controller's own style cannot listen to it";

  TForm* form = MakeForm();
  int heard = 0;
  TcxCustomContainerStyle silent(form, /*ASilent=*/true);
  // A handler is set on purpose: the count staying at 0 then comes from the silence and not from a
  // lack of anyone to tell.
  silent.OnChanged = [&](TObject*) { ++heard; };
  silent.SetBorderColor(clRed);
  silent.SetStyleController(controller.get());
  // The silent style has now met a change of its own, an attachment and a change passed on by its
  // controller, and none of them may be heard.
  controller->Style()->LookAndFeel()->SetKind(lfFlat);
  EXPECT_EQ(heard, 0);
  silent.SetStyleController(nullptr);

  TcxCustomContainerStyle loud(form, /*ASilent=*/false);
  // Both styles share one count, so the loud style starts from the 0 just checked.
  loud.OnChanged = [&](TObject*) { ++heard; };
  // Writes back the value already held; the next line does the same, since a new style has no
  // shadow.
  loud.SetBorderColor(loud.BorderColor());
  loud.SetShadow(false);
  EXPECT_EQ(heard, 0) << "values that stay the same report nothing";
  loud.BeginUpdate();
  loud.BeginUpdate();
  loud.SetShadow(true);
  loud.SetHotTrack(false);
  loud.EndUpdate();
  EXPECT_EQ(heard, 0) << "only the outermost bracket reports";
  loud.EndUpdate();
  EXPECT_EQ(heard, 1);
  loud.EndUpdate();  // one too many does no harm
  // Reported at once, taking the count from 1 to 2, so the surplus EndUpdate left no bracket half
  // open.
  loud.SetEdges({bLeft});
  EXPECT_EQ(heard, 2);
}

}  // namespace

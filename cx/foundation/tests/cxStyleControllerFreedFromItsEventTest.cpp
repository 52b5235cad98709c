// A style controller telling its listening styles of a change while a handler frees it, or frees a
// style it has not reached yet: the round ends or skips that style, and what is left stays usable.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/cxLookAndFeels.h"

namespace stylecontrollerfreedfromevent {

TEST(cxStyleControllerFreedFromItsEvent, TheListenersLeftAreDetachedAndStillUsable) {
  auto* controller = new TcxStyleController(nullptr);
  controller->Style()->LookAndFeel()->SetKind(lfFlat);
  TcxCustomContainerStyle first(nullptr, false), second(nullptr, false);
  first.SetStyleController(controller);
  second.SetStyleController(controller);
  int calls = 0;
  controller->OnStyleChanged = [&](TObject*, TcxCustomContainerStyle*) {
    if (++calls == 2) delete controller;
  };
  controller->Style()->SetShadow(true);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(first.StyleController(), nullptr);
  EXPECT_EQ(second.StyleController(), nullptr);
  EXPECT_EQ(second.LookAndFeel()->Kind(), lfUltraFlat);
  second.SetBorderColor(clRed);
}

TEST(cxStyleControllerFreedFromItsEvent, AStyleFreedByAnEarlierOnesOwnerIsSkipped) {
  TcxStyleController controller(nullptr);
  TcxCustomContainerStyle first(nullptr, false);
  auto* second = new TcxCustomContainerStyle(nullptr, false);
  TcxCustomContainerStyle third(nullptr, false);
  for (TcxCustomContainerStyle* s : {&first, second, &third}) s->SetStyleController(&controller);
  first.OnChanged = [&](TObject*) {
    delete second;
    second = nullptr;
  };
  std::vector<TcxCustomContainerStyle*> told;
  controller.OnStyleChanged = [&](TObject*, TcxCustomContainerStyle* AStyle) { told.push_back(AStyle); };
  controller.Style()->SetEdges({bTop});
  EXPECT_EQ(told, (std::vector<TcxCustomContainerStyle*>{controller.Style(), &first, &third}));
  EXPECT_EQ(controller.ListenerCount(), 2);
}

}  // namespace stylecontrollerfreedfromevent

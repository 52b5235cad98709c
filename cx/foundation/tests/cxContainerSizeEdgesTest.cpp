// A container at the sizes a user reaches: squeezed below its frame and its shadow, and stretched
// to 32,000 pixels, with the shadow switched on and off there.
#include <gtest/gtest.h>

#include <string>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace cx_container_size_edges_test {

class ContainerSizeEdges : public CxControlsTest {};

TEST_F(ContainerSizeEdges, TheShadowSwitchedAtAnySizeKeepsTheSizeNonNegativeAndComesBack) {
  TForm* form = MakeForm(100, 100, 300, 200);
  auto* c = Add<TcxContainer>(form, 10, 10, 120, 30);
  auto* inner = Add<TEdit>(c, 0, 0, 10, 10);
  c->SetInnerControl(inner);
  c->Style()->SetBorderStyle(cbsSingle);
  form->Show();
  Pump();
  struct Size {
    int width, height;
  } sizes[] = {{0, 0}, {2, 1}, {5, 5}, {32000, 40}, {40, 32000}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    c->SetBounds(10, 10, s.width, s.height);
    Pump();
    c->Style()->SetShadow(true);
    Pump();
    EXPECT_EQ(c->Width(), s.width + 3);
    EXPECT_EQ(c->Height(), s.height + 3);
    EXPECT_GE(inner->Width(), 0) << "the inner control is never of a negative size";
    EXPECT_GE(inner->Height(), 0);
    c->Style()->SetShadow(false);
    Pump();
    EXPECT_EQ(c->Width(), s.width);
    EXPECT_EQ(c->Height(), s.height);
  }
  // Squeezed while shadowed: switching the shadow off takes back no more than the control has.
  c->Style()->SetShadow(true);
  Pump();
  c->SetBounds(10, 10, 1, 2);
  Pump();
  c->Style()->SetShadow(false);
  Pump();
  EXPECT_GE(c->Width(), 0);
  EXPECT_GE(c->Height(), 0);
}

}  // namespace cx_container_size_edges_test

// A shown control's look reached by each road after Show (its own look and feel, its master, the
// root, a master given late): the border on the screen and the bars placed inside it follow.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace control_look_shown {

// Shows a vertical bar, as a list taller than its window would.
class TBarredControl : public TcxControl {
 public:
  explicit TBarredControl(TComponent* AOwner) : TcxControl(AOwner) {}

 protected:
  void InitScrollBarsParameters() override {
    SetScrollBarInfo(sbVertical, 0, 99, 1, 10, 0, true, true);
    SetScrollBarInfo(sbHorizontal, 0, 0, 1, 10, 0, true, true);
  }
};

struct RootGuard {
  ~RootGuard() { RootLookAndFeel()->Reset(); }
};

}  // namespace control_look_shown

using namespace control_look_shown;

class CxControlLookChangedWhileShown : public CxControlsTest {};

TEST_F(CxControlLookChangedWhileShown, BorderAndBarsFollowTheLookByEachRoad) {
  RootGuard guard;
  struct Road {
    const char* name;
    std::function<void(TcxControl*, TcxLookAndFeel* AMaster)> before, after;
  };
  const Road roads[] = {
      {"own look", nullptr, [](TcxControl* c, TcxLookAndFeel*) { c->LookAndFeel()->SetKind(lfStandard); }},
      {"master's look", [](TcxControl* c, TcxLookAndFeel* m) { c->LookAndFeel()->SetMasterLookAndFeel(m); },
       [](TcxControl*, TcxLookAndFeel* m) { m->SetKind(lfStandard); }},
      {"master given late", [](TcxControl*, TcxLookAndFeel* m) { m->SetKind(lfStandard); },
       [](TcxControl* c, TcxLookAndFeel* m) { c->LookAndFeel()->SetMasterLookAndFeel(m); }},
      {"root", nullptr, [](TcxControl*, TcxLookAndFeel*) { RootLookAndFeel()->SetKind(lfStandard); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    auto master = std::make_unique<TcxLookAndFeel>(nullptr);
    TForm* f = MakeForm();
    auto* c = Add<TBarredControl>(f, 10, 10, 200, 150);
    c->SetBorderStyle(cxcbsDefault);
    if (road.before) road.before(c, master.get());
    f->Show();
    Pump();
    // Ultra-flat: a one-pixel frame, the bar right inside it.
    ASSERT_EQ(ScreenPixel(c, 199, 149), ColorToRGB(clBtnShadow));
    ASSERT_TRUE(c->VScrollBarVisible());
    ASSERT_EQ(c->VScrollBar()->Left() + c->VScrollBar()->Width(), 199);

    road.after(c, master.get());
    Pump();

    EXPECT_EQ(c->GetBorderSize(), 2);
    EXPECT_EQ(ScreenPixel(c, 199, 149), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(ScreenPixel(c, 1, 1), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(ScreenPixel(c, 198, 148), ColorToRGB(cl3DLight));
    EXPECT_EQ(c->VScrollBar()->Left() + c->VScrollBar()->Width(), 198);
    EXPECT_EQ(c->VScrollBar()->Top(), 2);

    delete f;
    Forget(f);
    RootLookAndFeel()->Reset();
    Pump();
  }
}

// The master freed while the control is shown: the control goes back to the root's look on screen.
TEST_F(CxControlLookChangedWhileShown, MasterFreedWhileShownRedrawsInTheRootsLook) {
  auto master = std::make_unique<TcxLookAndFeel>(nullptr);
  master->SetKind(lfStandard);
  TForm* f = MakeForm();
  auto* c = Add<TBarredControl>(f, 10, 10, 200, 150);
  c->SetBorderStyle(cxcbsDefault);
  c->LookAndFeel()->SetMasterLookAndFeel(master.get());
  f->Show();
  Pump();
  ASSERT_EQ(ScreenPixel(c, 199, 149), ColorToRGB(clBtnHighlight));

  master.reset();
  Pump();

  EXPECT_EQ(c->GetBorderSize(), 1);
  EXPECT_EQ(ScreenPixel(c, 199, 149), ColorToRGB(clBtnShadow));
  EXPECT_EQ(c->VScrollBar()->Left() + c->VScrollBar()->Width(), 199);
}

// The border style set after Show: the border is drawn and the bar moves inside it; taken away, the
// bar goes back to the edge.
TEST_F(CxControlLookChangedWhileShown, BorderStyleSetAfterShowMovesTheBars) {
  TForm* f = MakeForm();
  auto* c = Add<TBarredControl>(f, 10, 10, 200, 150);
  c->LookAndFeel()->SetKind(lfFlat);
  f->Show();
  Pump();
  ASSERT_EQ(c->VScrollBar()->Left() + c->VScrollBar()->Width(), 200);

  c->SetBorderStyle(cxcbsDefault);
  Pump();
  EXPECT_EQ(ScreenPixel(c, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenPixel(c, 199, 149), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(c->VScrollBar()->Left() + c->VScrollBar()->Width(), 199);

  c->SetBorderStyle(cxcbsNone);
  Pump();
  EXPECT_EQ(c->VScrollBar()->Left() + c->VScrollBar()->Width(), 200);
}

// The base control as a user meets it on a shown form: a border set after showing, mouse entering
// and leaving, font listeners, the wheel's direction, and clicks on its embedded bars.
#include <gtest/gtest.h>

#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

// Paints its client bounds white and keeps a vertical range of 100 lines, 10 to a page.
class CxControlByHandProbe : public TcxControl {
 public:
  explicit CxControlByHandProbe(TComponent* AOwner) : TcxControl(AOwner) {}
  struct ScrollCall {
    TScrollBarKind kind;
    TScrollCode code;
  };
  std::vector<ScrollCall> scrolls;
  bool mayFocus = true;
  bool wantsRange = false;

  // Only records the call and leaves the position argument alone, so a test sees which requests
  // arrive and nothing scrolls.
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, int&) override { scrolls.push_back({AKind, ACode}); }
  bool MayFocus() override { return mayFocus; }
  void InitScrollBarsParameters() override {
    SetScrollBarInfo(sbVertical, 0, wantsRange ? 99 : 0, 1, 10, 0, true, true);
    SetScrollBarInfo(sbHorizontal, 0, 0, 1, 10, 0, true, true);
  }

 protected:
  // The white fill stops at the client bounds, so a pixel of another colour at the control's edge
  // comes from the border.
  void Paint() override {
    TcxControl::Paint();
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(GetClientBounds());
  }
};

class CxFontListenerByHand : public IcxFontListener {
 public:
  void FontChanged(TObject* Sender, TFont* AFont) override {
    // Sender and size are stored during the call, so later font changes do not alter what was
    // recorded.
    senders.push_back(Sender);
    sizes.push_back(AFont->Size());
  }
  std::vector<TObject*> senders;
  std::vector<int> sizes;
};

class CxControlByHand : public CxControlsTest {
 protected:
  // The range is chosen before the control gets a parent and is shown, so the bar is there from
  // the start. The focus ends on the edit beside the probe, which lets a test tell whether a click
  // moved it.
  CxControlByHandProbe* ShowProbe(bool AWithRange = false) {
    form_ = MakeForm(100, 100, 400, 300);
    edit_ = Add<TEdit>(form_, 250, 10, 100, 24);
    auto* c = new CxControlByHandProbe(form_);
    c->wantsRange = AWithRange;
    c->SetParent(form_);
    c->SetBounds(10, 10, 200, 150);
    c->LookAndFeel()->SetKind(lfStandard);
    form_->Show();
    edit_->SetFocus();
    Pump();
    return c;
  }
  TForm* form_ = nullptr;
  TEdit* edit_ = nullptr;
};

TEST_F(CxControlByHand, ABorderSetAfterShowingIsPaintedAndNarrowsTheClientBounds) {
  CxControlByHandProbe* c = ShowProbe();
  // Without a border the client bounds are the whole 200 by 150 control, and white reaches the
  // corner.
  EXPECT_EQ(c->GetClientBounds(), (RECT{0, 0, 200, 150}));
  EXPECT_EQ(ScreenPixel(c, 0, 0), ColorToRGB(clWhite));

  c->SetBorderStyle(cxcbsDefault);
  c->Invalidate();
  Pump();
  const int border = c->GetLookAndFeelPainter()->GetBorderSize();
  // With a border of 0 the checks below would contradict each other, asking pixel (0, 0) to be
  // both white and not white.
  ASSERT_GT(border, 0);
  EXPECT_EQ(c->GetClientBounds(), (RECT{border, border, 200 - border, 150 - border}));
  // The sunken edge's outer bottom-right line is the highlight, white too: look one pixel in there.
  for (POINT p : {POINT{0, 0}, POINT{198, 148}, POINT{100, 0}, POINT{0, 75}})
    EXPECT_NE(ScreenPixel(c, p.x, p.y), ColorToRGB(clWhite)) << p.x << ", " << p.y;
  EXPECT_EQ(ScreenPixel(c, border, border), ColorToRGB(clWhite));
  KeepCheckedWindow(form_->Handle());
}

TEST_F(CxControlByHand, TheMouseEnteringAndLeavingFiresOnceEachWithTheControl) {
  CxControlByHandProbe* c = ShowProbe();
  std::vector<std::pair<char, TObject*>> events;
  c->OnMouseEnter = [&](TObject* S) { events.push_back({'E', S}); };
  c->OnMouseLeave = [&](TObject* S) { events.push_back({'L', S}); };
  // The application's idle step, which the message loop runs when the queue is empty, tells
  // controls about the mouse.
  const auto moveAndIdle = [](TControl* AOn, int X, int Y) {
    MoveTo(AOn, X, Y);
    Application->DoMouseIdle();
  };
  // The first two points are inside the control, so the second move must not report another entry.
  // The third is on the form, beyond the control's right edge at 210 and bottom edge at 160, and
  // causes the one leave.
  moveAndIdle(c, 50, 50);
  moveAndIdle(c, 60, 60);
  moveAndIdle(form_, 300, 250);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (std::pair<char, TObject*>{'E', c}));
  EXPECT_EQ(events[1], (std::pair<char, TObject*>{'L', c}));
}

TEST_F(CxControlByHand, FontListenersHearEveryFontChangeUntilRemoved) {
  CxControlByHandProbe* c = ShowProbe();
  CxFontListenerByHand first, second;
  c->AddFontListener(&first);
  c->AddFontListener(&second);
  c->Font()->SetSize(14);
  Pump();
  ASSERT_EQ(first.sizes, (std::vector<int>{14}));
  EXPECT_EQ(first.senders, (std::vector<TObject*>{c}));
  EXPECT_EQ(second.sizes, (std::vector<int>{14}));

  // Only the second listener hears size 9. The first keeps its single entry.
  c->RemoveFontListener(&first);
  c->Font()->SetSize(9);
  Pump();
  EXPECT_EQ(first.sizes.size(), 1u);
  EXPECT_EQ(second.sizes, (std::vector<int>{14, 9}));
  // Both listeners are locals while the control lives on after the test body, so the second has to
  // be removed too, or the control would keep a pointer to a dead object.
  c->RemoveFontListener(&second);
}

TEST_F(CxControlByHand, TheWheelScrollsUpOrDownByItsSignAlone) {
  CxControlByHandProbe* c = ShowProbe(/*AWithRange=*/true);
  ASSERT_TRUE(c->VScrollBarVisible());
  c->SetFocus();  // the wheel goes to the focused window
  Pump();
  // Read from the system setting, since the number of lines per wheel step differs between
  // machines.
  const int lines = Mouse->WheelScrollLines();
  struct Case {
    int delta;
    TScrollCode code;
  };
  // A full notch is 120. The deltas 30 and -1 are smaller, yet each must give as many line scrolls
  // as a full notch, in the direction of its sign.
  for (const Case& k : {Case{120, scLineUp}, Case{-120, scLineDown}, Case{30, scLineUp}, Case{-1, scLineDown}}) {
    SCOPED_TRACE(k.delta);
    c->scrolls.clear();
    SimulateWheel(k.delta, At(c, 50, 50));
    Pump();
    ASSERT_EQ(static_cast<int>(c->scrolls.size()), lines);
    for (const auto& s : c->scrolls) {
      EXPECT_EQ(s.kind, sbVertical);
      EXPECT_EQ(s.code, k.code);
    }
  }
}

TEST_F(CxControlByHand, AClickOnTheEmbeddedBarFocusesTheControlOnlyWhenItMayFocus) {
  for (bool may : {true, false}) {
    SCOPED_TRACE(may);
    // Each round builds a new form and deletes it at the end, so the focus starts on the edit
    // again both times.
    CxControlByHandProbe* c = ShowProbe(/*AWithRange=*/true);
    c->mayFocus = may;
    ASSERT_TRUE(c->VScrollBarVisible());
    const RECT bar = c->GetVScrollBarBounds();
    Click(c, (bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    // Exactly one of the two has the focus afterwards: the control if it may take it, otherwise
    // the edit, which keeps it.
    EXPECT_EQ(c->Focused(), may);
    EXPECT_EQ(edit_->Focused(), !may);
    EXPECT_FALSE(c->scrolls.empty()) << "the bar's own handling still runs";
    Forget(form_);
    delete form_;
  }
}

}  // namespace

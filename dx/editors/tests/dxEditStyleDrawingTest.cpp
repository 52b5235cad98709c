// An editor's style drawn on a host's shown editor: each style value set while the editor is shown
// draws as if set before it was, and hot tracking raises the border while the mouse is over it and
// drops it when the mouse leaves.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

class DxEditStyleDrawingTest : public DxEditorsTest {
 protected:
  TdxInplaceDateEdit* MakeShownDate(void (*Style)(TdxEditStyle*) = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>(
        [&](TdxInplaceDateEdit* e) {
          if (Style) Style(e->Style());
          e->SetEditValue(VarFromDateTime(46000.0));
        },
        RECT{20, 20, 170, 40});
    ::SetFocus(shownHost_->Handle());  // the cell is shown, the host keeps the focus
    Pump();
    return edit;
  }
  // The editor's window and the shadow beside it, as the screen shows them.
  static std::vector<COLORREF> Pixels(TControl* C) {
    Pump();
    RECT r;
    GetWindowRect(static_cast<TWinControl*>(C)->Handle(), &r);
    InflateRect(&r, 3, 3);
    return ReadScreenPixels(r);
  }
};

TEST_F(DxEditStyleDrawingTest, StyleSetWhileShownDrawsAsSetBefore) {
  struct Case {
    const char* name;
    void (*apply)(TdxEditStyle*);
  };
  const Case cases[] = {
      {"single border", [](TdxEditStyle* s) { s->SetBorderStyle(xbsSingle); }},
      {"thick red border",
       [](TdxEditStyle* s) {
         s->SetBorderStyle(xbsThick);
         s->SetBorderColor(clRed);
       }},
      {"flat border", [](TdxEditStyle* s) { s->SetBorderStyle(xbsFlat); }},
      {"shadow", [](TdxEditStyle* s) { s->SetShadow(true); }},
      {"two edges", [](TdxEditStyle* s) { s->SetEdges(TdxEditEdges{edgLeft, edgBottom}); }},
      {"flat buttons", [](TdxEditStyle* s) { s->SetButtonStyle(btsFlat); }},
      {"buttons hidden while inactive", [](TdxEditStyle* s) { s->SetButtonTransparence(ebtHideInactive); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* before = MakeShownDate(c.apply);
    const auto expected = Pixels(before);
    FreeForm(GetParentForm(shownHost_));
    auto* after = MakeShownDate();
    const auto plain = Pixels(after);
    c.apply(after->Style());
    const auto now = Pixels(after);
    EXPECT_NE(now, plain);
    EXPECT_EQ(now, expected);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxEditStyleDrawingTest, HotTrackRaisesTheBorderOnlyUnderTheMouse) {
  auto* thick = MakeShownDate([](TdxEditStyle* s) { s->SetBorderStyle(xbsThick); });
  const auto raised = Pixels(thick);
  FreeForm(GetParentForm(shownHost_));

  auto* edit = MakeShownDate([](TdxEditStyle* s) {
    s->SetBorderStyle(xbsSingle);
    s->SetHotTrack(true);
  });
  auto moveTo = [](POINT P) {
    SimulateMouseMove(P);
    Pump();
    Application->DoMouseIdle();  // the mouse enters and leaves controls at the idle check
  };
  const auto resting = Pixels(edit);
  moveTo(At(edit, 20, 5));
  EXPECT_EQ(Pixels(edit), raised);
  moveTo(POINT{1000, 700});
  EXPECT_EQ(Pixels(edit), resting);
  // Hidden under the mouse and shown again elsewhere: not hot until the mouse comes back.
  moveTo(At(edit, 20, 5));
  edit->HideEdit();
  Pump();
  moveTo(POINT{1000, 700});
  edit->ShowAt(RECT{20, 20, 170, 40});
  ::SetFocus(shownHost_->Handle());
  EXPECT_EQ(Pixels(edit), resting);
}

}  // namespace

// A control's embedded scroll bar hidden while its thumb is dragged (the bar itself, the panel it
// sits on, its form): the drag ends there, the bar lets the mouse go, and the release moves nothing.
// A bar placed straight on a form takes the press too (a form is no control to focus).
#include <functional>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"

namespace {

class ControlScrollBarHiddenMidDrag : public CxControlsTest {
 protected:
  void Show(bool AOnPanel) {
    form = MakeForm(100, 100, 400, 200);
    panel = Add<TPanel>(form, 0, 0, 380, 60);
    bar = Add<TcxControlScrollBar>(AOnPanel ? static_cast<TWinControl*>(panel) : form, 10, 10, 300, 17);
    bar->SetVisible(true);
    bar->SetScrollInfo(0, 100, 0, 10);
    bar->OnScroll = [this](TObject*, TScrollCode ACode, int&) {
      if (ACode == scEndScroll) ++endScrolls;
    };
    form->Show();
    Pump();
  }
  void StartThumbDrag() {
    const RECT thumb = bar->ThumbRect();
    dragX = (thumb.left + thumb.right) / 2;
    dragY = (thumb.top + thumb.bottom) / 2;
    Down(bar, dragX, dragY);
    MoveTo(bar, dragX + 60, dragY);
    ASSERT_EQ(bar->PressedPart(), sbpThumbnail);
    ASSERT_EQ(GetCapture(), bar->Handle());
  }
  TForm* form = nullptr;
  TPanel* panel = nullptr;
  TcxControlScrollBar* bar = nullptr;
  int endScrolls = 0;
  int dragX = 0, dragY = 0;
};

TEST_F(ControlScrollBarHiddenMidDrag, LetsTheMouseGoAndTheReleaseMovesNothing) {
  const struct {
    const char* name;
    bool onPanel;
    std::function<void()> hide;
  } hides[] = {
      {"the bar on a panel", true, [this] { bar->SetVisible(false); }},
      {"the bar on the form", false, [this] { bar->SetVisible(false); }},
      {"its panel", true, [this] { panel->SetVisible(false); }},
      {"its form", false, [this] { form->Hide(); }},
  };
  for (const auto& [name, onPanel, hide] : hides) {
    SCOPED_TRACE(name);
    Show(onPanel);
    endScrolls = 0;
    StartThumbDrag();
    const POINT screenRelease = At(bar, dragX + 150, dragY);
    hide();
    Pump();
    EXPECT_EQ(GetCapture(), HWND{});
    EXPECT_EQ(bar->PressedPart(), sbpNone);
    EXPECT_EQ(endScrolls, 1);
    const int position = bar->Position();
    SimulateMouseMove(screenRelease);
    SimulateMouseUp(TSimButton::Left, screenRelease);
    Pump();
    EXPECT_EQ(bar->Position(), position);
    EXPECT_EQ(endScrolls, 1);
    delete form;
    Forget(form);
  }
}

}  // namespace

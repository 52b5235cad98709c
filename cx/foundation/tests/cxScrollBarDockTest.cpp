// A look-and-feel scroll bar read from a form file with a docking drag kind: dragged by the mouse,
// it answers through the dock handlers the file binds, and its own scrolling stays out of it.
#include <memory>
#include <string>
#include <vector>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/classes/Published.h"

namespace {

// The form class named in the form text below. Its handlers only record what they were called for,
// so the test can compare the exact sequence.
class TScrollBarDockForm : public TForm {
  TRENVIK_CLASS(TScrollBarDockForm, TForm);

 public:
  explicit TScrollBarDockForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxScrollBar* ScrollBar1 = nullptr;
  std::vector<std::string> Heard;
  void ScrollBar1StartDock(TObject* Sender, TDragObject*&) {
    Heard.push_back(Sender == ScrollBar1 ? "start dock" : "start dock from another");
  }
  void ScrollBar1EndDock(TObject* Sender, TObject* Target, int, int) {
    // The suffix tells a drop on a target from one without; the test expects the plain text, so
    // Target has to be null.
    Heard.push_back(std::string(Sender == ScrollBar1 ? "end dock" : "end dock from another") +
                    (Target ? " on a target" : ""));
  }
  // The drag handlers are bound only to show that they stay silent for a docking bar.
  void ScrollBar1StartDrag(TObject*, TDragObject*&) { Heard.push_back("start drag"); }
  void ScrollBar1EndDrag(TObject*, TObject*, int, int) { Heard.push_back("end drag"); }
};

}  // namespace

// The form reader finds the field and handlers by these strings, so they must match the names used
// in the form text.
TRENVIK_PUBLISHED(TScrollBarDockForm) {
  P.Field("ScrollBar1", &TScrollBarDockForm::ScrollBar1);
  P.Method("ScrollBar1StartDock", &TScrollBarDockForm::ScrollBar1StartDock);
  P.Method("ScrollBar1EndDock", &TScrollBarDockForm::ScrollBar1EndDock);
  P.Method("ScrollBar1StartDrag", &TScrollBarDockForm::ScrollBar1StartDrag);
  P.Method("ScrollBar1EndDrag", &TScrollBarDockForm::ScrollBar1EndDrag);
}

namespace {

// With dmAutomatic the mouse press itself starts the drag, and dkDock makes it a docking one. No
// Position is given, so the test can compare with 0 afterwards.
const char16_t* const kDockingScrollBarForm =
    u"object Form1: TScrollBarDockForm\n"
    u"  Left = 100\n  Top = 100\n  Width = 400\n  Height = 200\n"
    u"  object ScrollBar1: TcxScrollBar\n"
    u"    Left = 20\n    Top = 20\n    Width = 200\n    Height = 17\n"
    u"    DragKind = dkDock\n"
    u"    DragMode = dmAutomatic\n"
    u"    PageSize = 10\n"
    u"    OnEndDock = ScrollBar1EndDock\n"
    u"    OnEndDrag = ScrollBar1EndDrag\n"
    u"    OnStartDock = ScrollBar1StartDock\n"
    u"    OnStartDrag = ScrollBar1StartDrag\n"
    u"  end\n"
    u"end\n";

class CxScrollBarDockTest : public CxControlsTest {
 protected:
  void TearDown() override {
    // The form belongs to this fixture and is destroyed before the base class tears down.
    form_.reset();
    CxControlsTest::TearDown();
  }
  // Handlers and properties are in place before the form is shown, and the pump lets the window
  // settle before the mouse is used. The fixture keeps ownership of the returned form.
  TScrollBarDockForm* ReadForm() {
    form_ = std::make_unique<TScrollBarDockForm>(nullptr);
    ReadFormText(kDockingScrollBarForm, form_.get());
    form_->Show();
    Pump();
    return form_.get();
  }

 private:
  std::unique_ptr<TScrollBarDockForm> form_;
};

TEST_F(CxScrollBarDockTest, AMouseDragOfTheDockingBarRaisesTheDockHandlersNotTheDragOnes) {
  TScrollBarDockForm* form = ReadForm();
  TcxScrollBar* bar = form->ScrollBar1;
  ASSERT_NE(bar, nullptr);
  // Pressed on the page area after the thumb: a plain bar would page on.
  const int x = (bar->PageDownRect().left + bar->PageDownRect().right) / 2;
  Down(bar, x, 8);
  // Moves in four steps to 120 across and 80 down, ending where the button is released. The first
  // step already leaves the bar, which is 17 high.
  for (int step = 1; step <= 4; ++step) MoveTo(bar, x + 30 * step, 8 + 20 * step);
  Up(bar, x + 120, 88);
  // The exact comparison also rules out any drag entry and a repeated dock entry.
  EXPECT_EQ(form->Heard, (std::vector<std::string>{"start dock", "end dock"}));
  EXPECT_EQ(bar->Position(), 0) << "the press started the drag instead of paging";
  // Nothing of the drag may remain after the release: neither a dragged control nor the mouse
  // capture.
  EXPECT_EQ(DragControl(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace

// A press, a move and a release on the text of a framed editor (its inner control) are the editor's:
// OnMouseDown, OnMouseMove and OnMouseUp fire once each, at the point in the editor's own client
// coordinates, and the press leaves the caret in the text (the focus stays on the inner control).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace edit_mouse_on_text {

struct TMouseEvent {
  char Kind;  // 'd'own, 'm'ove, 'u'p
  POINT At;
  bool operator==(const TMouseEvent& o) const { return Kind == o.Kind && At.x == o.At.x && At.y == o.At.y; }
};

void PrintTo(const TMouseEvent& e, std::ostream* os) {
  *os << e.Kind << "(" << e.At.x << "," << e.At.y << ")";
}

class EditMouseOnTheText : public CxControlsTest {
 protected:
  template <class T>
  T* ShownRecorded() {
    form_ = MakeForm();
    T* edit = PlacedEdit<T>(form_, 40);
    edit->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
      events_.push_back({'d', {X, Y}});
    };
    edit->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { events_.push_back({'m', {X, Y}}); };
    edit->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
      events_.push_back({'u', {X, Y}});
    };
    form_->Show();
    Pump();
    return edit;
  }

  TForm* form_ = nullptr;
  std::vector<TMouseEvent> events_;
};

TEST_F(EditMouseOnTheText, PressMoveAndReleaseReachTheEditorAtItsOwnPoint) {
  const std::function<TcxCustomEdit*()> editors[] = {
      [this] { return ShownRecorded<TcxTextEdit>(); },
      [this] { return ShownRecorded<TcxSpinEdit>(); },
      [this] { return ShownRecorded<TcxMemo>(); },
  };
  for (const auto& make : editors) {
    TcxCustomEdit* edit = make();
    SCOPED_TRACE(StringToUtf8(edit->ClassName()));
    TWinControl* inner = edit->InnerControl();
    ASSERT_NE(inner, nullptr);
    // Points on the text, away from the frame's corner the inner control starts at.
    const POINT press{inner->Left() + 14, inner->Top() + 5};
    const POINT release{press.x + 6, press.y + 1};
    ASSERT_GT(inner->Left() + inner->Top(), 0);  // the frame shifts the text: the points differ
    MoveTo(edit, press.x, press.y);
    events_.clear();
    clock_->Advance(1000);
    Down(edit, press.x, press.y);
    MoveTo(edit, release.x, release.y);
    Up(edit, release.x, release.y);
    // The screen's input may report a move where the button changed: the presses and releases are
    // one each, and every move is at a point the mouse was at.
    std::vector<TMouseEvent> pressesAndReleases, moves;
    for (const TMouseEvent& e : events_) (e.Kind == 'm' ? moves : pressesAndReleases).push_back(e);
    const std::vector<TMouseEvent> expected = {{'d', press}, {'u', release}};
    EXPECT_EQ(pressesAndReleases, expected);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), (TMouseEvent{'m', release}));
    for (const TMouseEvent& e : moves)
      EXPECT_TRUE((e == TMouseEvent{'m', press} || e == TMouseEvent{'m', release}));
    EXPECT_EQ(GetFocus(), inner->Handle());
    delete form_;
    Forget(form_);
    events_.clear();
  }
}

}  // namespace edit_mouse_on_text

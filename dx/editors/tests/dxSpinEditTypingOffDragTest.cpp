// A spin editor whose typing is off changes its value only by spinning: a drag of its own selected
// text with the mouse moves nothing, while the same drag in an editor that takes typing does.
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxSpinEditTypingOffDragTest : public DxEditorsTest {
 protected:
  // The client point of the left edge of character Index, half a line down.
  static POINT CharPoint(TWinControl* Edit, int Index) {
    const auto pos = static_cast<std::uintptr_t>(SendMessage(Edit->Handle(), EM_POSFROMCHAR, Index, 0));
    return POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos)) + 4};
  }
  // Selects the first character with the keys and drags it with the mouse behind the last one.
  void DragFirstCharacterToTheEnd(TdxInplaceSpinEdit* Edit) {
    Key(VK_HOME);
    Key(VK_RIGHT, 1);
    const int length = static_cast<int>(Edit->Text().size());
    const POINT first = CharPoint(Edit, 0);
    const POINT last = CharPoint(Edit, length - 1);
    const POINT second = CharPoint(Edit, 1);
    const POINT from = Edit->ClientToScreen(POINT{first.x + 1, first.y});
    const POINT to = Edit->ClientToScreen(POINT{last.x + (second.x - first.x) + 1, last.y});
    clock_->Advance(1000);
    SimulateMouseMove(from);
    SimulateMouseDown(TSimButton::Left, from);
    Pump();
    for (int step = 1; step <= 4; ++step) {
      SimulateMouseMove(POINT{from.x + (to.x - from.x) * step / 4, from.y});
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
  }
};

TEST_F(DxSpinEditTypingOffDragTest, DraggedTextMovesOnlyWhileTypingIsOn) {
  struct TCase {
    bool editorEnabled;
    const char* shown;
  };
  for (const TCase& c : {TCase{true, "231"}, TCase{false, "123"}}) {
    SCOPED_TRACE(c.editorEnabled ? "typing on" : "typing off");
    auto* edit = ShowOnNewHost<TdxInplaceSpinEdit>([&](TdxInplaceSpinEdit* e) {
      e->EditorEnabled = c.editorEnabled;
      e->SetValue(123);
    });
    ASSERT_EQ(StringToUtf8(edit->Text()), "123");
    DragFirstCharacterToTheEnd(edit);
    EXPECT_EQ(StringToUtf8(edit->Text()), c.shown);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

}  // namespace

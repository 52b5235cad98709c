// Shift+Left and Shift+Right in a masked editor as the user presses them: each grows or shrinks the
// selection by one character from the caret's side, and Delete then blanks what is selected.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxMaskEditShiftArrowsTest : public DxEditorsTest {};

TEST_F(DxMaskEditShiftArrowsTest, ShiftArrowsMoveOneEndOfTheSelectionByOneCharacter) {
  auto* edit = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* e) { e->SetEditMask(u"00000;1;_"); });
  Type("12345");
  Key(VK_HOME);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  struct Step {
    UINT Vk;
    int Start, End;  // the selection after the key
  };
  constexpr UINT kShift = 1;
  // From the caret on "3" (its one-character selection 2..3).
  for (const Step& s : {Step{VK_RIGHT, 2, 4}, Step{VK_RIGHT, 2, 5}, Step{VK_RIGHT, 2, 5}, Step{VK_LEFT, 2, 4},
                        Step{VK_LEFT, 2, 3}, Step{VK_LEFT, 1, 3}, Step{VK_LEFT, 0, 3}, Step{VK_LEFT, 0, 3},
                        Step{VK_RIGHT, 1, 3}}) {
    SCOPED_TRACE(std::to_string(s.Start) + ".." + std::to_string(s.End));
    Key(s.Vk, kShift);
    int start = -1, end = -1;
    edit->GetSelectionRange(start, end);
    EXPECT_EQ(start, s.Start);
    EXPECT_EQ(end, s.End);
  }
  Key(VK_DELETE);
  EXPECT_EQ(edit->GetEditText(), u"1__45");
}

}  // namespace

// Ctrl+Left and Ctrl+Right in a masked editor as the user presses them: the window moves the caret
// by words, and once the arrow is released the caret is shown again as the one-character selection
// that the next typed character replaces.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxMaskEditCtrlArrowsTest : public DxEditorsTest {};

TEST_F(DxMaskEditCtrlArrowsTest, CtrlArrowsLeaveTheCaretOnOneSelectedCharacter) {
  auto* edit = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* e) { e->SetEditMask(u"00 00 00;1;_"); });
  Key(VK_HOME);
  constexpr UINT kCtrl = 2;
  for (const UINT vk : {VK_RIGHT, VK_RIGHT, VK_LEFT}) {
    SCOPED_TRACE(vk == VK_RIGHT ? "Ctrl+Right" : "Ctrl+Left");
    Key(vk, kCtrl);
    int start = -1, end = -1;
    edit->GetSelectionRange(start, end);
    EXPECT_EQ(end - start, 1);
  }
  Type("7");
  EXPECT_EQ(edit->GetEditText(), u"__ 7_ __");
}

}  // namespace

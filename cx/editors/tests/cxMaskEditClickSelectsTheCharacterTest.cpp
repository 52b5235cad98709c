// A click in a standard-masked edit leaves the character under the caret selected, as the keys do:
// the edit types over it. A drag still selects what the mouse went over.
#include "cx/editors/tests/cxShownMaskEdit.h"

namespace shown_mask_edit {
namespace {

class MaskEditClickTest : public ShownMaskEdit {
 protected:
  void SetUp() override {
    ShownMaskEdit::SetUp();
    Props()->SetEditMask(u"(999)000");
    ShowAndFocus();
    edit_->SetEditValue(u"(123)456");
    Settle();
  }
  POINT AtText(int x) { return edit_->ClientToScreen(POINT{x, edit_->Height() / 2}); }
};

TEST_F(MaskEditClickTest, ClickSelectsTheCharacterUnderTheCaret) {
  for (int x : {6, 14, 22, 30}) {
    SimulateClick(TSimButton::Left, AtText(x));
    clock_->Advance(1000);  // no double click
    Settle();
    EXPECT_EQ(edit_->SelLength(), 1) << "click at " << x << ", caret " << edit_->SelStart();
  }
}

TEST_F(MaskEditClickTest, TypingAfterAClickOverwritesTheClickedPosition) {
  SimulateClick(TSimButton::Left, AtText(14));
  Settle();
  const int at = edit_->SelStart();
  ASSERT_GE(at, 1);
  ASSERT_LE(at, 3);
  Type("9");
  EXPECT_EQ(Text().size(), 8u);
  EXPECT_EQ(Text()[at], '9') << Text();
}

TEST_F(MaskEditClickTest, DragSelectsWhatTheMouseWentOver) {
  SimulateMouseDown(TSimButton::Left, AtText(4));
  SimulateMouseMove(AtText(30));
  SimulateMouseMove(AtText(50));
  SimulateMouseUp(TSimButton::Left, AtText(50));
  Settle();
  EXPECT_GE(edit_->SelLength(), 3) << edit_->SelStart();
}

}  // namespace
}  // namespace shown_mask_edit

// The popup editor lending a whole form as its pop-up control, and a popup editor without an edit
// field that opens on a click on its text.
#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace {

class DxPopupEditLentFormAndClickTest : public DxPopupEditTestBase {};

}  // namespace

// A form lent to the pop-up loses its own frame there and gets it back, with its place and its
// hidden state, when the pop-up closes.
TEST_F(DxPopupEditLentFormAndClickTest, ALentFormComesBackWithItsFrameBoundsAndVisibility) {
  TForm* lent = MakeForm(500, 300, 180, 120);
  lent->SetBorderStyle(bsDialog);
  ASSERT_FALSE(lent->Visible());
  edit_->SetPopupControl(lent);
  bool sawInside = false;
  WhileOpen([&](TdxPopupEditForm* Form) {
    sawInside = lent->Parent() == Form && lent->BorderStyle() == bsNone && lent->Visible() &&
                lent->Align() == alClient;
    return true;
  });
  Pump();
  EXPECT_TRUE(sawInside);
  EXPECT_EQ(lent->Parent(), nullptr);
  EXPECT_EQ(lent->BorderStyle(), bsDialog);
  EXPECT_FALSE(lent->Visible());
  EXPECT_EQ(lent->Align(), alNone);
  EXPECT_EQ(lent->Left(), 500);
  EXPECT_EQ(lent->Top(), 300);
  EXPECT_EQ(lent->Width(), 180);
  EXPECT_EQ(lent->Height(), 120);
}

// Without an edit cursor, switched on while the editor is shown, a click on the text opens the
// pop-up; a second click on the text while it is open does not open it again.
TEST_F(DxPopupEditLentFormAndClickTest, WithoutAnEditCursorAClickOnTheTextOpensThePopupOnce) {
  edit_->SetHideEditCursor(true);
  Pump();
  EXPECT_FALSE(edit_->IsEditClass());
  int opened = 0;
  edit_->OnPopup = [&](TObject*, const String&) { ++opened; };
  bool seen = false, clickedAgain = false;
  int looks = 0;
  SetMessagePumpHook([&] {
    static bool inHook = false;
    if (inHook || ++looks > 500) return;
    TValueScope<bool> guard(inHook, true);
    if (!Shown()) return;
    seen = true;
    if (!clickedAgain) {
      clickedAgain = true;
      SimulateClick(TSimButton::Left, At(edit_, 20, 5));
      return;
    }
    if (looks > 40) Cancel(edit_->PopupForm());
  });
  Click(edit_, 20, 5);
  SetMessagePumpHook(nullptr);
  Pump();
  EXPECT_TRUE(seen);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(edit_->PopupOpen());
}

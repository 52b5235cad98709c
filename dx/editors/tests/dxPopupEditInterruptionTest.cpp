// The popup editor's pop-up form ended without the user choosing, by the host hiding its editor
// while the form is open: nothing is accepted, the borrowed control goes back where it was, and
// the editor opens again afterwards.
#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace {

class DxPopupEditInterruptionTest : public DxPopupEditTestBase {};

TEST_F(DxPopupEditInterruptionTest, PopupEndedWithoutChoosingAcceptsNothing) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    edit_->SetEditValue(Variant(Utf8ToString("kept")));
    std::vector<bool> accepts;
    edit_->OnPopupCloseUp = [&](TObject*, String& Text, bool& Accept) {
      accepts.push_back(Accept);
      Text = u"changed";
    };
    bool cutDone = false;
    WhileOpen([&](TdxPopupEditForm*) {
      if (cutDone) return false;  // still open: looked at again until the form has gone
      cutDone = true;
      edit_->HideEdit();
      return false;
    });
    EXPECT_TRUE(cutDone);
    EXPECT_EQ(accepts, std::vector<bool>{false});
    EXPECT_EQ(edit_->Text(), u"kept");
    EXPECT_EQ(panel_->Parent(), form_);
    EXPECT_FALSE(edit_->PopupOpen());
    edit_->ShowAt(RECT{10, 10, 160, 30});
    edit_->SetFocus();
    Pump();
  }
}

}  // namespace

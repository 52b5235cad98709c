// HideSelection turned off on a shown text edit that has lost the focus: the selection it kept shows
// at once, as on an edit that had the setting before the focus left it; turned on again, it hides.
#include <gtest/gtest.h>

#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"

namespace {

class TextEditHideSelectionOffWhileUnfocused : public ShownEditForm {
 protected:
  // An edit holding a text whose first word the user selected with the keys before moving on to
  // the edit at the bottom.
  template <class T>
  T* SelectedThenLeft(int ATop, bool AHideSelection) {
    auto* edit = Place<T>(10, ATop, 200);
    edit->SetHeight(40);
    edit->SetText(u"Hello World");
    edit->ActiveProperties()->SetHideSelection(AHideSelection);
    Settle();
    edit->SetFocus();
    Settle();
    Press(VK_HOME);
    for (int i = 0; i < 5; ++i) Press(VK_RIGHT, kShift);
    other_->SetFocus();
    Settle();
    return edit;
  }
  template <class T>
  void CheckShowsTheKeptSelectionAtOnce() {
    other_ = Place<TcxTextEdit>(10, 120, 100);
    T* shown = SelectedThenLeft<T>(10, false);
    T* changed = SelectedThenLeft<T>(60, true);
    const std::vector<COLORREF> shownLook = Pixels(shown);
    const std::vector<COLORREF> hiddenLook = Pixels(changed);
    ASSERT_NE(shownLook, hiddenLook) << "the kept selection draws nothing";

    changed->ActiveProperties()->SetHideSelection(false);
    Settle();
    EXPECT_FALSE(changed->Focused());
    EXPECT_EQ(Pixels(changed), shownLook);
    EXPECT_EQ(changed->SelStart(), 0);
    EXPECT_EQ(changed->SelLength(), 5);

    changed->ActiveProperties()->SetHideSelection(true);
    Settle();
    EXPECT_EQ(Pixels(changed), hiddenLook);
  }

  static constexpr UINT kShift = 1;
  TcxTextEdit* other_ = nullptr;
};

TEST_F(TextEditHideSelectionOffWhileUnfocused, ATextEditShowsTheKeptSelectionAtOnce) {
  CheckShowsTheKeptSelectionAtOnce<TcxTextEdit>();
}

TEST_F(TextEditHideSelectionOffWhileUnfocused, AMemoShowsTheKeptSelectionAtOnce) {
  CheckShowsTheKeptSelectionAtOnce<TcxMemo>();
}

}  // namespace

// A button setting given while the edit is shown draws what the same setting given before Show
// draws, and changes what was on the screen.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

struct TButtonChange {
  const char* Name;
  std::function<void(TcxEditButtons*)> Apply;
  // How many drop-down buttons both edits get before the change. It must cover the index that
  // Apply uses: the change to Items(1) needs 2.
  int ButtonsBefore = 1;
};

using EditButtonsShown = CxControlsTest;

// Two equal edits get the same change, early before Show and late after it, and must end up with
// the same pixels.
TEST_F(EditButtonsShown, AButtonSettingGivenAfterShowDrawsAsIfGivenBefore) {
  const TButtonChange changes[] = {
      {"kind", [](TcxEditButtons* b) { b->Items(0)->SetKind(bkEllipsis); }},
      {"left alignment", [](TcxEditButtons* b) { b->Items(0)->SetLeftAlignment(true); }},
      {"width", [](TcxEditButtons* b) { b->Items(0)->SetWidth(40); }},
      {"hidden", [](TcxEditButtons* b) { b->Items(0)->SetVisible(false); }},
      {"second button", [](TcxEditButtons* b) { b->Add()->SetKind(bkEllipsis); }},
      {"second button's kind", [](TcxEditButtons* b) { b->Items(1)->SetKind(bkEllipsis); }, 2},
  };
  for (const TButtonChange& change : changes) {
    SCOPED_TRACE(change.Name);
    auto* form = MakeForm(100, 100, 400, 200);
    auto* early = Add<TcxTextEdit>(form, 10, 10, 180, 24);
    auto* late = Add<TcxTextEdit>(form, 10, 60, 180, 24);
    // A third edit takes the focus, so that neither compared edit differs by a caret or a focused
    // look.
    auto* focus = Add<TcxTextEdit>(form, 10, 110, 180, 24);
    for (TcxTextEdit* e : {early, late}) {
      for (int i = 0; i < change.ButtonsBefore; ++i) e->ActiveProperties()->Buttons()->Add()->SetKind(bkDown);
      e->SetText(u"кнопка");
    }
    change.Apply(early->ActiveProperties()->Buttons());
    form->Show();
    Pump();
    focus->SetFocus();
    Pump();
    const RECT r{0, 0, 180, 24};
    // Kept to prove that the change is visible at all. Without it, a setting that drew nothing in
    // either edit would still pass the comparison with early.
    const std::vector<TColor> unchanged = ScreenPixels(late, r);

    change.Apply(late->ActiveProperties()->Buttons());
    Pump();
    EXPECT_NE(ScreenPixels(late, r), unchanged);
    EXPECT_EQ(ScreenPixels(late, r), ScreenPixels(early, r));
    Forget(form);
    delete form;
  }
}

}  // namespace

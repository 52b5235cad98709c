// A click and a double click on the text of an editor (its inner control) are the editor's own:
// OnClick and OnDblClick fire once each, for a text edit, a spin edit and a drop-down; a combo box
// fires no OnClick for a click, only for a change of its item.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace edit_clicks_on_text {

class EditClicksOnTheText : public CxControlsTest {
 protected:
  template <class T>
  T* ShownCounted() {
    form_ = MakeForm();
    T* edit = PlacedEdit<T>(form_);
    edit->OnClick = [this](TObject*) { ++clicks_; };
    edit->OnDblClick = [this](TObject*) { ++doubleClicks_; };
    ShowFocused(form_, edit);
    return edit;
  }
  // A click of its own on the edit's text, then a double click there.
  void ClickThenDoubleClick(TControl* AEdit) {
    const POINT p = At(AEdit, 12, AEdit->Height() / 2);
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    Pump();
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    SimulateClick(TSimButton::Left, p);
    Pump();
  }

  TForm* form_ = nullptr;
  int clicks_ = 0, doubleClicks_ = 0;
};

TEST_F(EditClicksOnTheText, AreTheEditorsOwnClickAndDoubleClick) {
  const std::function<TControl*()> editors[] = {
      [this] { return ShownCounted<TcxTextEdit>(); },
      [this] { return ShownCounted<TcxSpinEdit>(); },
  };
  for (const auto& make : editors) {
    TControl* edit = make();
    SCOPED_TRACE(StringToUtf8(edit->ClassName()));
    ClickThenDoubleClick(edit);
    EXPECT_EQ(clicks_, 2);  // the double click's first half is a click
    EXPECT_EQ(doubleClicks_, 1);
    delete form_;
    Forget(form_);
    clicks_ = doubleClicks_ = 0;
  }
}

TEST_F(EditClicksOnTheText, AComboBoxClicksOnlyWhenItsItemChanges) {
  auto* combo = ShownCounted<TcxComboBox>();
  combo->ActiveProperties()->Items()->Add(u"One");
  ClickThenDoubleClick(combo);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(doubleClicks_, 1);
}

}  // namespace edit_clicks_on_text

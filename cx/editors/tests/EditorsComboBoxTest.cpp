// A combo box's completion cut back by the user to a free text, announced when it is validated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace editors_outside_combo_box_test {

// Types a prefix into a shown combo box, deletes the completed tail and presses Enter, then checks
// that the text left over, which matches no item, is announced once and becomes the edit value.
// The fixture builds the form, items and focus, and the test drives the keys.
class EditorsComboBox : public CxControlsTest {
 protected:
  TcxComboBox* ShownCombo(int ACount) {
    form_ = MakeForm();
    auto* combo = Add<TcxComboBox>(form_, 10, 10, 150, 24);
    for (int i = 0; i < ACount; ++i) combo->ActiveProperties()->Items()->Add(u"item " + IntToStr(i));
    form_->Show();
    combo->SetFocus();
    Pump();
    return combo;
  }
  static bool IsPopupShownNow(TcxComboBox* c) {
    return c->PopupWindow() && c->PopupWindow()->HandleAllocated() && IsWindowVisible(c->PopupWindow()->Handle());
  }
  TForm* form_ = nullptr;
};

TEST_F(EditorsComboBox, CompletionCutBackToAFreeTextIsAnnouncedOnEnter) {
  auto* combo = ShownCombo(3);
  std::vector<String> announced;
  combo->ActiveProperties()->OnNewLookupDisplayText = [&](TObject*, const String& AText) {
    announced.push_back(AText);
  };
  combo->ActiveProperties()->SetValidateOnEnter(true);
  combo->SelectAll();
  SimulateText(u"ite");
  Pump();
  // Esc is sent only while the list is visible, because in a closed edit the same key can revert
  // what was typed.
  if (combo->PopupWindow() && IsWindowVisible(combo->PopupWindow()->Handle())) Key(VK_ESCAPE);
  EXPECT_EQ(combo->Text(), String(u"item 0"));
  // The three typed letters stay before the selection and the completed "m 0" follows, so Delete
  // leaves "ite".
  EXPECT_EQ(combo->SelStart(), 3);
  Key(VK_DELETE);
  EXPECT_EQ(combo->Text(), String(u"ite"));
  EXPECT_TRUE(announced.empty());
  Key(VK_RETURN);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], String(u"ite"));
  EXPECT_EQ(VarToStr(combo->EditValue()), String(u"ite"));
}

}  // namespace editors_outside_combo_box_test

// Tab and Shift+Tab typed into stand-alone editors of every kind on one form: the focus goes to the
// next and the previous editor in tab order, and no editor keeps a tab character.
#include <gtest/gtest.h>

#include <vector>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_edit_tab_order_test {

constexpr UINT kShift = 1;

class EditTabOrder : public CxControlsTest {};

TEST_F(EditTabOrder, TabAndShiftTabWalkEveryKindOfEditorBothWays) {
  auto* form = MakeForm(100, 100, 400, 400);
  std::vector<TcxCustomEdit*> edits;
  auto place = [&](TcxCustomEdit* AEdit) {
    AEdit->SetParent(form);
    AEdit->SetBounds(10, 10 + 40 * static_cast<int>(edits.size()), 180, 24);
    edits.push_back(AEdit);
  };
  place(new TcxTextEdit(form));
  auto* masked = new TcxMaskEdit(form);
  masked->ActiveProperties()->SetEditMask(u"!(999)000;1;_");
  place(masked);
  place(new TcxComboBox(form));
  place(new TcxSpinEdit(form));
  place(new TcxMemo(form));
  place(new TcxCheckBox(form));
  form->Show();
  Pump();
  edits.front()->SetFocus();
  Pump();
  std::vector<String> texts;
  for (TcxCustomEdit* e : edits) texts.push_back(VarToStr(e->EditValue()));

  for (size_t i = 1; i < edits.size(); ++i) {
    Key(VK_TAB);
    EXPECT_TRUE(edits[i]->Focused()) << "forward to " << i;
  }
  for (size_t i = edits.size() - 1; i > 0; --i) {
    Key(VK_TAB, kShift);
    EXPECT_TRUE(edits[i - 1]->Focused()) << "back to " << i - 1;
  }
  for (size_t i = 0; i < edits.size(); ++i) EXPECT_EQ(VarToStr(edits[i]->EditValue()), texts[i]) << i;
}

// The last editor's Tab wraps round to the first, the first one's Shift+Tab to the last; an editor
// that is its form's only control keeps the focus in its inner edit, where typing arrives.
TEST_F(EditTabOrder, TabWrapsRoundAndTheOnlyEditorKeepsTheFocusInItsInnerEdit) {
  auto* form = MakeForm(100, 100, 400, 200);
  auto* first = new TcxTextEdit(form);
  first->SetParent(form);
  first->SetBounds(10, 10, 180, 24);
  auto* last = new TcxSpinEdit(form);
  last->SetParent(form);
  last->SetBounds(10, 50, 180, 24);
  form->Show();
  Pump();
  last->SetFocus();
  Pump();
  Key(VK_TAB);
  EXPECT_TRUE(first->Focused());
  Key(VK_TAB, kShift);
  EXPECT_TRUE(last->Focused());

  auto* alone = MakeForm(100, 320, 400, 100);
  auto* only = new TcxTextEdit(alone);
  only->SetParent(alone);
  only->SetBounds(10, 10, 180, 24);
  alone->Show();
  Pump();
  only->SetFocus();
  Pump();
  for (UINT shift : {0u, kShift, 0u}) {
    SCOPED_TRACE(shift);
    Key(VK_TAB, shift);
    EXPECT_TRUE(only->Focused());
    EXPECT_EQ(GetFocus(), only->InnerControl()->Handle()) << "the caret stays in the inner edit";
  }
  SimulateText(u"ok");
  Pump();
  EXPECT_EQ(only->Text(), u"ok");
}

}  // namespace cx_edit_tab_order_test

// OnFocusChanged of text edits on a shown form as the user moves the focus: once per change of
// the edit's focused state, never for the focus moving between the edit and its own text box.
#include <gtest/gtest.h>

#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_text_edit_focus_changed_test {

class TextEditFocusChanged : public CxControlsTest {};

TEST_F(TextEditFocusChanged, FiresOncePerFocusChangeOfTheEditAsAWhole) {
  auto* form = MakeForm();
  auto* first = Add<TcxTextEdit>(form, 10, 10, 200, 24);
  auto* second = Add<TcxTextEdit>(form, 10, 50, 200, 24);
  std::vector<bool> seen;  // the first edit's Focused() at each event
  first->OnFocusChanged = [&](TObject*) { seen.push_back(first->Focused()); };
  ShowFocused(form, second);
  // Shown, the form focused the first edit before the second took the focus.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  seen.clear();

  Click(first, 20, 12);
  EXPECT_EQ(seen, std::vector<bool>{true}) << "a click into the text";
  Click(first, 60, 12);
  Click(first, 3, 3);
  EXPECT_EQ(seen, std::vector<bool>{true}) << "clicks inside the focused edit change nothing";
  Key(VK_TAB);
  ASSERT_TRUE(second->Focused());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  first->SetFocus();
  Pump();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true})) << "focused by the program";
  EXPECT_TRUE(first->Focused());
}

}  // namespace cx_text_edit_focus_changed_test

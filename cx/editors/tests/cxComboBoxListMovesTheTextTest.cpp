// Arrow keys in an open combo box list: with immediate text update the edit follows each move at
// once (and on screen), otherwise only the list selection moves until the item is accepted.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace combo_list_moves_text {

class ComboBoxListMovesTheText : public CxControlsTest {
 protected:
  TcxComboBox* MakeCombo(bool AImmediate) {
    TForm* form = MakeForm();
    auto* combo = PlacedEdit<TcxComboBox>(form);
    auto* props = combo->ActiveProperties();
    props->Items()->Add(u"alpha");
    props->Items()->Add(u"beta");
    props->Items()->Add(u"gamma");
    props->SetImmediateUpdateText(AImmediate);
    combo->SetText(u"alpha");
    ShowFocused(form, combo);
    return combo;
  }
  std::vector<TColor> TextPixels(TcxComboBox* c) { return ScreenPixels(c, RECT{2, 2, c->Width() - 24, c->Height() - 2}); }
};

TEST_F(ComboBoxListMovesTheText, DownInTheOpenListChangesTheTextOnlyWithImmediateUpdate) {
  struct Case {
    bool immediate;
    const char16_t* whileOpen;
  };
  for (const Case& c : {Case{true, u"gamma"}, Case{false, u"alpha"}}) {
    SCOPED_TRACE(c.immediate ? "immediate" : "deferred");
    TcxComboBox* combo = MakeCombo(c.immediate);
    const std::vector<TColor> before = TextPixels(combo);
    Key(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), String(c.whileOpen));
    EXPECT_EQ(TextPixels(combo) != before, c.immediate) << "the shown text follows the edit's text";
    Key(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), u"gamma") << "Enter accepts the highlighted item in both modes";
  }
}

}  // namespace combo_list_moves_text

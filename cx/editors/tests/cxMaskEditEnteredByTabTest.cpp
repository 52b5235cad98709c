// A masked edit entered with Tab selects its whole text (AutoSelect); the first character typed
// then goes where the mask lets it, the forced start of a completing mask staying in place.
#include <gtest/gtest.h>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace mask_entered_by_tab {

struct EntryCase {
  TcxEditMaskKind Kind;
  const char16_t* Mask;
  const char16_t* Value;
  const char16_t* AfterTyped;  // "4" typed over the selection
};

class MaskEditEnteredByTab : public CxControlsTest {};

TEST_F(MaskEditEnteredByTab, FirstTypedCharacterReplacesTheSelectionThroughTheMask) {
  const EntryCase cases[] = {
      {emkStandard, u"(999)000", u"123456", u"(423)456"},
      {emkRegExpr, u"\\d+", u"123", u"4"},
      {emkRegExprEx, u"\\(\\d\\d\\d\\)", u"(123)", u"(4"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Mask));
    TForm* form = MakeForm();
    auto* before = PlacedEdit<TcxMaskEdit>(form);
    auto* edit = PlacedEdit<TcxMaskEdit>(form);
    edit->SetTop(60);
    edit->ActiveProperties()->SetMaskKind(c.Kind);
    edit->ActiveProperties()->SetEditMask(c.Mask);
    edit->SetEditValue(Variant(String(c.Value)));
    ShowFocused(form, before);
    Key(VK_TAB);
    ASSERT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size()));
    SimulateText(u"4");
    Pump();
    EXPECT_EQ(edit->Text(), String(c.AfterTyped));
    Forget(form);
    delete form;
  }
}

}  // namespace mask_entered_by_tab

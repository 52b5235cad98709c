// A kind and a mask given together (inside one update bracket, in either order) to an edit that is
// shown with a value: the new mask applies at once, to the value and to the typing that follows.
#include <gtest/gtest.h>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace mask_kind_and_mask_together {

struct Switch {
  TcxEditMaskKind FromKind;
  const char16_t* FromMask;
  TcxEditMaskKind ToKind;
  const char16_t* ToMask;
  const char16_t* Value;
  const char16_t* Shown;
  const char16_t* AfterTyped;  // End, then "45" typed
};

class MaskEditKindAndMaskChangedTogether : public CxControlsTest {};

TEST_F(MaskEditKindAndMaskChangedTogether, NewMaskAppliesToTheShownValue) {
  const Switch switches[] = {
      {emkStandard, u"(999)000", emkRegExpr, u"\\d+", u"123", u"123", u"12345"},
      {emkStandard, u"(999)000", emkRegExprEx, u"\\d\\d-\\d+", u"12-3", u"12-3", u"12-345"},
      {emkRegExpr, u"\\d+", emkStandard, u"(999)000", u"123", u"(123)___", u"(123)___"},
      {emkRegExpr, u"\\d+", emkRegExprEx, u"\\d-\\d+", u"1-2", u"1-2", u"1-245"},
  };
  for (const Switch& s : switches) {
    for (const bool maskFirst : {false, true}) {
      SCOPED_TRACE(StringToUtf8(String(s.FromMask) + u" -> " + s.ToMask) + (maskFirst ? " mask first" : ""));
      TForm* form = MakeForm();
      auto* edit = PlacedEdit<TcxMaskEdit>(form);
      TcxCustomMaskEditProperties* p = edit->ActiveProperties();
      p->SetMaskKind(s.FromKind);
      p->SetEditMask(s.FromMask);
      edit->SetEditValue(Variant(String(s.Value)));
      ShowFocused(form, edit);
      p->BeginUpdate();
      if (maskFirst) p->SetEditMask(s.ToMask);
      p->SetMaskKind(s.ToKind);
      if (!maskFirst) p->SetEditMask(s.ToMask);
      p->EndUpdate();
      Pump();
      EXPECT_EQ(p->EditMask(), String(s.ToMask));
      EXPECT_EQ(edit->Text(), String(s.Shown));
      Key(VK_END);
      SimulateText(u"45");
      Pump();
      EXPECT_EQ(edit->Text(), String(s.AfterTyped));
      Forget(form);
      delete form;
    }
  }
}

}  // namespace mask_kind_and_mask_together

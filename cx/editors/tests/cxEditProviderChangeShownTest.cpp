// A shown edit whose data source changes its defaults and says so: the edit redraws with the new
// alignment and follows the new read-only state, until the edit's own settings are assigned.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "platform/forms/StdCtrls.h"

namespace cx_edit_provider_change_shown_test {

// Modifiability is derived from readOnly, so the two answers cannot contradict each other.
// Changing a field does not tell the edit; Changed() does.
class SwitchableProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  SwitchableProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  TAlignment alignment = taLeftJustify;
  bool readOnly = false;
  TAlignment DefaultAlignment() override { return alignment; }
  bool DefaultReadOnly() override { return readOnly; }
  bool DefaultCanModify() override { return !readOnly; }
};

class EditProviderChangeShown : public CxControlsTest {};

TEST_F(EditProviderChangeShown, ASourcesNewDefaultsReachTheShownEditWhenItSaysSo) {
  TForm* form = MakeForm(100, 100, 400, 200);
  auto* bound = Add<TcxTextEdit>(form, 10, 10, 180, 24);
  auto* right = Add<TcxTextEdit>(form, 10, 50, 180, 24);
  auto* other = Add<TEdit>(form, 10, 120, 80, 21);
  for (TcxTextEdit* e : {bound, right}) {
    e->Style()->SetBorderStyle(ebsSingle);
    e->SetText(u"abc");
  }
  // This edit is the reference picture: same text, size and border as bound, but with the
  // alignment assigned on its own settings.
  right->ActiveProperties()->SetHorzAlignment(taRightJustify);
  auto provider = std::make_shared<SwitchableProvider>();
  bound->ActiveProperties()->SetDefaultValuesProvider(provider);
  // The focus goes to a third control, so neither of the compared edits shows a caret or a focused
  // look that would make the pictures differ.
  ShowFocused(form, other);
  const RECT r{0, 0, 180, 24};
  // Left and right must look different to begin with, or the equality checked after the change
  // would prove nothing.
  ASSERT_NE(ScreenPixels(bound, r), ScreenPixels(right, r));

  provider->alignment = taRightJustify;
  provider->readOnly = true;
  provider->Changed();
  Pump();
  EXPECT_EQ(ScreenPixels(bound, r), ScreenPixels(right, r)) << "drawn right-aligned as the source says";
  bound->SetFocus();
  Pump();
  SimulateText(u"x");
  Pump();
  EXPECT_EQ(bound->Text(), u"abc") << "read-only as the source says";

  bound->ActiveProperties()->SetReadOnly(false);
  bound->ActiveProperties()->SetHorzAlignment(taLeftJustify);
  // The source now says centred and is still read-only, so both values assigned just above have to
  // win against it.
  provider->alignment = taCenter;
  provider->Changed();
  other->SetFocus();
  Pump();
  EXPECT_EQ(bound->ActiveProperties()->Alignment()->Horz(), taLeftJustify);
  bound->SetFocus();
  Pump();
  // Puts the caret behind the text and clears any selection, so the typed letter gives "abcx" and
  // does not replace "abc".
  Key(VK_END);
  SimulateText(u"x");
  Pump();
  EXPECT_EQ(bound->Text(), u"abcx") << "its own setting holds";
}

}  // namespace cx_edit_provider_change_shown_test

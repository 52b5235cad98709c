// A check box as a user and a form file give it its state: the form's values in another order,
// read-only given before and after it is shown, a caption set on the shown control, and a Space
// press cut short by the form being hidden.
#include <gtest/gtest.h>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace cx_check_box_user_input_test {

class CheckBoxUserInput : public CxControlsTest {};

// The state values read in any order, also True and False swapped (each value, read while the other
// still holds its default, equals it).
TEST_F(CheckBoxUserInput, StateReadFromAFormFileWithTheEditValueBeforeTheValuesItMaps) {
  // In the swapped case each value equals the default of the other state, so a plain setter call
  // in the wrong order would be refused.
  const struct {
    const char* name;
    Variant checked, unchecked;
  } cases[] = {{"texts", u"Y", u"N"}, {"True and False swapped", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* form = MakeForm();
    form->SetName(u"CheckForm");
    auto* box = Add<TcxCheckBox>(form, 10, 10, 150, 24);
    box->SetName(u"Box");
    // The placeholder frees true from the checked state. In the swapped case unchecked can then
    // become true, which in turn frees false for checked; without this step both calls would be
    // refused and the defaults would stay.
    box->ActiveProperties()->SetValueChecked(u"placeholder");
    box->ActiveProperties()->SetValueUnchecked(c.unchecked);
    box->ActiveProperties()->SetValueChecked(c.checked);
    box->ActiveProperties()->SetDisplayUnchecked(u"no");
    box->SetEditValue(c.checked);
    ASSERT_EQ(box->State(), cbsChecked);
    const String written = FormText(form);
    // Each pass reads the same text with one of the box's values moved to the front, or in the
    // written order when there is none to move. With EditValue first, "Y" arrives while the
    // checked value is still true, and the box must nevertheless end up checked.
    for (const char16_t* first :
         {u"", u"EditValue", u"State", u"Properties.ValueChecked", u"Properties.ValueUnchecked"}) {
      SCOPED_TRACE(StringToUtf8(first));
      const String text = *first ? MoveValueFirst(written, u"Box", first) : written;
      auto* read = MakeForm();
      ReadFormText(text, read);
      auto* readBox = dynamic_cast<TcxCheckBox*>(read->FindComponent(u"Box"));
      ASSERT_NE(readBox, nullptr);
      EXPECT_EQ(readBox->State(), cbsChecked);
      EXPECT_EQ(readBox->EditValue(), c.checked);
      EXPECT_EQ(readBox->ActiveProperties()->ValueChecked(), c.checked);
      EXPECT_EQ(readBox->ActiveProperties()->ValueUnchecked(), c.unchecked);
      EXPECT_EQ(readBox->ActiveProperties()->DisplayUnchecked(), u"no");
      // Writing the form that was read gives the original text again, so the changed order neither
      // lost a value nor added one.
      EXPECT_EQ(FormText(read), written);
    }
  }
}

TEST_F(CheckBoxUserInput, ReadOnlyRefusesSpaceAndClicksGivenBeforeOrAfterShow) {
  for (bool afterShow : {false, true}) {
    SCOPED_TRACE(afterShow);
    auto* form = MakeForm();
    auto* box = Add<TcxCheckBox>(form, 10, 10, 150, 24);
    if (!afterShow) box->ActiveProperties()->SetReadOnly(true);
    form->Show();
    Pump();
    if (afterShow) box->ActiveProperties()->SetReadOnly(true);
    box->SetFocus();
    Pump();
    Key(VK_SPACE);
    Click(box, 8, 12);
    // This click falls to the right of the check, so the area beside it is covered as well as the
    // check itself.
    Click(box, 60, 12);
    EXPECT_EQ(box->State(), cbsUnchecked);
    delete form;
    // The form is deleted in each pass, so the fixture has to be told to drop its pointer to it.
    Forget(form);
    Pump();
  }
}

TEST_F(CheckBoxUserInput, CaptionAndColourSetAfterShowDrawAsWhenSetBefore) {
  auto* form = MakeForm();
  auto* before = Add<TcxCheckBox>(form, 10, 10, 150, 24);
  auto* after = Add<TcxCheckBox>(form, 10, 50, 150, 24);
  before->ActiveProperties()->SetCaption(u"Shown text");
  before->Style()->SetColor(clYellow);
  after->ActiveProperties()->SetCaption(u"x");
  // A third box holds the focus, so neither of the compared boxes draws a focus rectangle that the
  // other lacks.
  auto* focusHolder = Add<TcxCheckBox>(form, 10, 100, 150, 24);
  ShowFocused(form, focusHolder);
  const RECT r{0, 0, 150, 24};
  // The two boxes must differ first; otherwise the equality at the end would prove nothing about
  // the settings given after Show.
  ASSERT_NE(ScreenPixels(before, r), ScreenPixels(after, r));
  after->ActiveProperties()->SetCaption(u"Shown text");
  after->Style()->SetColor(clYellow);
  Pump();
  EXPECT_EQ(ScreenPixels(before, r), ScreenPixels(after, r));
}

// Hiding the form ends the press, so the key release that follows finds nothing to complete. The
// form is then shown again and one whole Space press must give checked: a leftover of the cut
// press could swallow that toggle or add a second one.
TEST_F(CheckBoxUserInput, SpacePressCutByHidingTheFormDoesNotToggleLater) {
  auto* form = MakeForm();
  auto* box = Add<TcxCheckBox>(form, 10, 10, 150, 24);
  ShowFocused(form, box);
  SimulateKeyDown(VK_SPACE);
  Pump();
  ASSERT_TRUE(box->IsSpacePressed());
  form->Hide();
  Pump();
  SimulateKeyUp(VK_SPACE);
  Pump();
  EXPECT_FALSE(box->IsSpacePressed());
  EXPECT_EQ(box->State(), cbsUnchecked);
  ShowFocused(form, box);
  Key(VK_SPACE);
  EXPECT_EQ(box->State(), cbsChecked);
}

}  // namespace cx_check_box_user_input_test

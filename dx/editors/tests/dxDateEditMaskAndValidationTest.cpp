// The date mask and date validation on one editor: an emptied mask is a null date and no error, an
// impossible date typed through the mask is refused with validation and emptied without it, and
// the mask switched off or on while a date is shown keeps that date.
#include <gtest/gtest.h>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Focus.h"

namespace date_edit_mask_validation {

// Types through the date mask with validation on and off, and tells three outcomes apart: an empty
// mask stored as null, an impossible date refused and kept, and the same date dropped to null.
// ShowMasked starts each case from 5 March 2025, so a refusal can be told from a clearing by
// whether that date survives.
class DxDateEditMaskAndValidationTest : public DxEditorsLocaleTest {
 protected:
  TdxInplaceDateEdit* ShowMasked(bool Validation) {
    return ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) {
      e->SetUseEditMask(true);
      e->DateValidation = Validation;
      e->SetEditValue(Variant(EncodeDate(2025, 3, 5)));
    });
  }
  // Asks for the value the editor would hand over, not for its date.
  static bool IsNull(TdxInplaceDateEdit* E) {
    Variant v;
    E->GetEditingValue(v);
    return VarIsNull(v);
  }
};

TEST_F(DxDateEditMaskAndValidationTest, AnEmptiedMaskIsANullDateEvenUnderValidation) {
  for (bool validation : {true, false}) {
    SCOPED_TRACE(validation);
    auto* edit = ShowMasked(validation);
    ASSERT_EQ(edit->GetEditText(), u"05.03.2025");
    Key('A', 2);
    // Removes the digits of the whole selection, leaving a mask with nothing filled in.
    Key(VK_DELETE);
    Key(VK_RETURN);
    EXPECT_TRUE(exceptions_.empty());
    EXPECT_TRUE(IsNull(edit));
    FreeForm(GetParentForm(edit));
  }
}

TEST_F(DxDateEditMaskAndValidationTest, AnImpossibleDateThroughTheMaskIsRefusedOrEmptied) {
  for (bool validation : {true, false}) {
    SCOPED_TRACE(validation);
    auto* edit = ShowMasked(validation);
    Key(VK_HOME);
    // Only digits are typed: the mask supplies the dots, so eight keys fill 31.02.2025 from the
    // caret at its start.
    Type("31022025");
    ASSERT_EQ(edit->GetEditText(), u"31.02.2025");
    Key(VK_RETURN);
    if (validation) {
      ASSERT_EQ(exceptions_.size(), 1u);
      EXPECT_EQ(exceptions_[0], "Invalid Date");
      EXPECT_EQ(edit->GetEditText(), u"31.02.2025") << "kept for correction";
      EXPECT_EQ(GetFocus(), edit->Handle());
      // The refused text is on show, but the date loaded at the start is still the stored one.
      EXPECT_EQ(edit->GetDate(), EncodeDate(2025, 3, 5));
    } else {
      EXPECT_TRUE(exceptions_.empty());
      EXPECT_TRUE(IsNull(edit));
      // Starts non-empty, so a call that left it alone would fail.
      String text = u"x";
      edit->GetEditingText(text);
      EXPECT_EQ(text, u"");
    }
    // The refusal of the first pass would otherwise fail the check for no exceptions in the
    // second.
    exceptions_.clear();
    FreeForm(GetParentForm(edit));
  }
}

TEST_F(DxDateEditMaskAndValidationTest, TheMaskSwitchedOnTheShownEditorKeepsTheDate) {
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>(
      [](TdxInplaceDateEdit* e) { e->SetEditValue(Variant(EncodeDate(2025, 3, 5))); });
  edit->SetUseEditMask(true);
  EXPECT_TRUE(edit->IsMasked());
  EXPECT_EQ(edit->GetEditText(), u"05.03.2025");
  Key(VK_HOME);
  // Overwrites just the day field, turning 05.03.2025 into 07.03.2025.
  Type("07");
  Key(VK_RETURN);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2025, 3, 7));
  edit->SetUseEditMask(false);
  EXPECT_FALSE(edit->IsMasked());
  EXPECT_EQ(edit->EditMask(), u"");
  EXPECT_EQ(edit->GetEditText(), DateToEditText(false, EncodeDate(2025, 3, 7)));
  EXPECT_EQ(edit->GetDate(), EncodeDate(2025, 3, 7));
  EXPECT_TRUE(exceptions_.empty());
}

}  // namespace date_edit_mask_validation

// A number the user typed and the bounds then changed under it (by code while the edit has the
// focus): the fitted number is still the user's change, fitted again by the next bounds and kept
// when the focus leaves.
#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/editors/cxSpinEdit.h"

namespace {

class SpinEditFittedValue : public CxShownEditTest<TcxSpinEdit> {};

TEST_F(SpinEditFittedValue, StaysTheUsersValueForTheNextBoundsAndForPosting) {
  TcxSpinEdit* edit = ShowEdit(5);
  TypeOver(u"50");
  edit->ActiveProperties()->SetMinValue(0);
  edit->ActiveProperties()->SetMaxValue(20);
  Pump();
  EXPECT_EQ(edit->Text(), String(u"20"));
  EXPECT_TRUE(edit->ModifiedAfterEnter());
  edit->ActiveProperties()->SetMaxValue(40);
  edit->ActiveProperties()->SetMinValue(30);
  Pump();
  EXPECT_EQ(edit->Text(), String(u"30"));
  Leave();
  EXPECT_EQ(edit->EditValue(), Variant(30)) << "the fitted value is the one kept";
}

}  // namespace

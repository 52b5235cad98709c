// A date typed in another form than the editor writes it (a keyword, a short year) comes back in
// the editor's own form once validated, also when the date itself did not change.
#include <gtest/gtest.h>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace date_edit_canonical_text {

class DxDateEditCanonicalTextTest : public DxEditorsLocaleTest {};

TEST_F(DxDateEditCanonicalTextTest, TheSameDateTypedDifferentlyIsShownInTheEditorsForm) {
  for (const char* typed : {"today", "TODAY+0", "tomorrow-1"}) {
    SCOPED_TRACE(typed);
    int changes = 0;
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) {
      e->SetEditValue(Variant(Date()));
      e->OnEditDateChange = [&](TObject*) { ++changes; };
    });
    const String shown = edit->GetEditText();
    ASSERT_EQ(shown, DateToEditText(false, Date()));
    Key('A', 2);
    Type(typed);
    EXPECT_TRUE(edit->TextEdited());
    Key(VK_RETURN);
    EXPECT_TRUE(exceptions_.empty());
    EXPECT_EQ(edit->GetEditText(), shown);
    EXPECT_FALSE(edit->TextEdited());
    EXPECT_EQ(changes, 0) << "the date did not change";
    FreeForm(GetParentForm(edit));
  }
}

}  // namespace date_edit_canonical_text

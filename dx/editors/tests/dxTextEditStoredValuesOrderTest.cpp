// A text editor read from a form whose stored values come in another order than they are written:
// the maximum length, alignment and read-only state read before or after the stored-values mask
// (or without it) stay the editor's own and survive a refresh of the defaults.
#include <gtest/gtest.h>

#include <string>

#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/testing/FormText.h"

namespace {

String FormWith(const char* Lines) {
  return Utf8ToString(std::string("object teName: TdxInplaceTextEdit\n") + Lines + "end\n");
}

TEST(DxTextEditStoredValuesOrderTest, ValuesReadBeforeOrAfterTheMaskStayStored) {
  struct Case {
    const char* what;
    const char* lines;
  };
  const Case cases[] = {
      {"as written",
       "  Alignment = taRightJustify\n  MaxLength = 5\n  ReadOnly = True\n  StoredValues = 67\n"},
      {"mask first",
       "  StoredValues = 67\n  Alignment = taRightJustify\n  MaxLength = 5\n  ReadOnly = True\n"},
      {"mask between",
       "  MaxLength = 5\n  StoredValues = 67\n  ReadOnly = True\n  Alignment = taRightJustify\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TdxInplaceTextEdit edit(nullptr);
    ReadFormText(FormWith(c.lines), &edit);
    EXPECT_EQ(edit.MaxLength(), 5);
    EXPECT_EQ(edit.Alignment(), taRightJustify);
    EXPECT_TRUE(edit.ReadOnly());
    EXPECT_EQ(edit.StoredValues(), dxsvAlignment | dxsvMaxLength | dxsvReadOnly);
    edit.UpdateDataDefaults();
    EXPECT_EQ(edit.MaxLength(), 5);
    EXPECT_EQ(edit.Alignment(), taRightJustify);
    EXPECT_TRUE(edit.ReadOnly());
    // Written again, it reads back the same.
    TdxInplaceTextEdit again(nullptr);
    ReadFormText(FormText(&edit), &again);
    EXPECT_EQ(again.MaxLength(), 5);
    EXPECT_EQ(again.Alignment(), taRightJustify);
    EXPECT_TRUE(again.ReadOnly());
    EXPECT_EQ(again.StoredValues(), edit.StoredValues());
  }
}

}  // namespace

// A column's ReadOnly in its form text: written only when it differs from the column's default, and
// read back as it was set.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"

namespace {

class TreeListColumnReadOnlyInFormText : public TreeListOnScreen {};

TEST_F(TreeListColumnReadOnlyInFormText, WrittenOnlyWhenItDiffersFromTheDefault) {
  MakeList(2, 1);
  Col("Col0")->SetReadOnly(false);
  Col("Col1")->SetReadOnly(true);
  ASSERT_TRUE(Col("Col0")->IsReadOnlyStored());
  const String text = FormText(Form());
  const std::string written = StringToUtf8(text);
  const size_t col0 = written.find("object Col0"), col1 = written.find("object Col1");
  ASSERT_NE(std::string::npos, col1);
  EXPECT_EQ(std::string::npos, written.substr(col0, col1 - col0).find("ReadOnly")) << written;
  EXPECT_NE(std::string::npos, written.substr(col1).find("ReadOnly = True")) << written;

  FreeForm();
  ReadShown(text);
  EXPECT_FALSE(Col("Col0")->ReadOnly());
  EXPECT_FALSE(Col("Col0")->IsReadOnlyStored());
  EXPECT_TRUE(Col("Col1")->ReadOnly());
}

}  // namespace

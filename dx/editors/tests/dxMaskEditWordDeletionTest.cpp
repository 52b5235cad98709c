// The word-deleting keys of the text field (Ctrl+Delete, Ctrl+Backspace) in a masked editor: they
// blank input positions and leave the masked text its length and its literals.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace dxMaskEditWordDeletion {

struct TWordCase {
  const char* Name;
  UINT Place;  // the caret's key before the deletion: Home or End
  UINT Vk;
};

class DxMaskEditWordDeletionTest : public DxEditorsTest, public ::testing::WithParamInterface<TWordCase> {};

TEST_P(DxMaskEditWordDeletionTest, KeepsTheMasksShape) {
  const TWordCase& c = GetParam();
  auto* edit = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* e) { e->SetEditMask(u"00-00;1;_"); });
  Type("1234");
  ASSERT_EQ(StringToUtf8(edit->GetEditText()), "12-34");
  Key(c.Place);
  Key(c.Vk, 2);
  const std::string shown = StringToUtf8(edit->GetEditText());
  ASSERT_EQ(shown.size(), 5u) << shown;
  EXPECT_EQ(shown[2], '-') << shown;
  EXPECT_NE(shown, "12-34") << "nothing deleted";
  // Whatever was blanked is typed again where it was.
  Key(VK_HOME);
  Type("5678");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "56-78");
}

INSTANTIATE_TEST_SUITE_P(Keys, DxMaskEditWordDeletionTest,
                         ::testing::Values(TWordCase{"CtrlDeleteAtStart", VK_HOME, VK_DELETE},
                                           TWordCase{"CtrlBackspaceAtEnd", VK_END, VK_BACK}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace dxMaskEditWordDeletion

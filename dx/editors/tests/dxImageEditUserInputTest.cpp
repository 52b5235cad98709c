// The image editor on a host as the person card's sex row uses it: a typed first letter, also one
// outside the basic plane or carrying a combining mark, picks the value.
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxImageEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceImageEdit* MakeShownImage() {
    return ShowOnNewHost<TdxInplaceImageEdit>([&](TdxInplaceImageEdit* edit) {
      const std::string emoji = kUserEmoji;
      const std::string descriptions[] = {"мужской", "женский", "\xD0\xB5\xCC\x88лка", emoji + " улыбка",
                                          "жёлтый"};
      for (int i = 0; i < 5; ++i) {
        edit->Values()->Add(Utf8ToString(std::to_string(i + 1)));
        edit->Descriptions()->Add(Utf8ToString(descriptions[i]));
      }
    });
  }
};

TEST_F(DxImageEditUserInputTest, TypedFirstCharacterPicksTheValue) {
  auto* edit = MakeShownImage();
  edit->SetEditValue(Variant(Utf8ToString("1")));
  Type("Ж");  // any case, and again for the next description with that letter
  EXPECT_EQ(edit->Text(), u"2");
  Type("ж");
  EXPECT_EQ(edit->Text(), u"5");
  Type("ж");
  EXPECT_EQ(edit->Text(), u"2");
  const int beeps = Beeps();
  Type(kUserEmoji);
  EXPECT_EQ(edit->Text(), u"4");
  Type(kUserCombined);
  EXPECT_EQ(edit->Text(), u"3");
  EXPECT_EQ(Beeps(), beeps);
  EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
}

}  // namespace

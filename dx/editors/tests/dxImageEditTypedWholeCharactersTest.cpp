// The image editor's typed search in a host: an emoji or a letter with a combining mark chooses by
// the whole character, not by its first UTF-16 unit or its unmarked letter.
#include <string>
#include <vector>

#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace image_typed_search {

class ImageTypedSearch : public DxEditorsTest {
 protected:
  // An in-place image editor over a cell of a shown host, with values "1" .. and these descriptions.
  TdxInplaceImageEdit* Open(const std::vector<const char*>& Descriptions, const char* Value = "1") {
    return ShowOnNewHost<TdxInplaceImageEdit>([&](TdxInplaceImageEdit* e) {
      for (size_t i = 0; i < Descriptions.size(); ++i) {
        e->Values()->Add(Utf8ToString(std::to_string(i + 1)));
        e->Descriptions()->Add(Utf8ToString(Descriptions[i]));
      }
      e->SetText(Utf8ToString(Value));
    });
  }
  static std::string Value(TdxInplaceImageEdit* e) { return StringToUtf8(e->Text()); }
};

TEST_F(ImageTypedSearch, AnEmojiOrALetterWithACombiningMarkIsSearchedAsTheOneCharacterTyped) {
  // The two emoji share their first UTF-16 unit; the plain letter is the marked one's base.
  const std::string smile = std::string(kUserEmoji) + " smile";
  const std::string cool = "\xF0\x9F\x98\x8E cool";  // U+1F60E
  const std::string plain = "\xD0\xB5 plain";        // е
  const std::string marked = std::string(kUserCombined) + " marked";
  TdxInplaceImageEdit* e = Open({"Zero", smile.c_str(), cool.c_str(), plain.c_str(), marked.c_str()}, "1");
  Type("\xF0\x9F\x98\x8E");
  EXPECT_EQ(Value(e), "3");
  Type(kUserEmoji);
  EXPECT_EQ(Value(e), "2");
  Type(kUserCombined);
  EXPECT_EQ(Value(e), "5");
  EXPECT_FALSE(HasLoneSurrogate(e->Text()));
}

TEST_F(ImageTypedSearch, AMarkedLetterThatNoDescriptionStartsWithLeavesTheValueAsItWas) {
  TdxInplaceImageEdit* e = Open({"Zero", "\xD0\xB5 plain"}, "1");  // е
  int changes = 0;
  e->OnChange = [&](TObject*) { ++changes; };
  Type(kUserCombined);
  EXPECT_EQ(Value(e), "1");
  Type("\xD0\xB5");
  EXPECT_EQ(Value(e), "2") << "the unmarked letter alone is found";
  EXPECT_GE(changes, 1);
}

}  // namespace image_typed_search

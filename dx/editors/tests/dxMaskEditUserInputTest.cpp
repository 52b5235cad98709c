// The mask editor on a host as a user meets it: characters outside the basic plane typed and
// pasted into masked positions, the mask set while the editor is shown, and the navigation keys of
// the host with an incomplete text, while editing and while the host closes the editor.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace {


class DxMaskEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceMaskEdit* MakeShownEdit(const char* Mask) {
    return ShowOnNewHost<TdxInplaceMaskEdit>([&](TdxInplaceMaskEdit* edit) {
      edit->SetEditMask(Utf8ToString(Mask));
    });
  }
};

// Each masked position holds one character: a character outside the basic plane is taken whole
// where any character fits, refused whole where only letters fit, and never split by a paste.
TEST_F(DxMaskEditUserInputTest, EmojiIsOneMaskedCharacterOrNone) {
  {
    SCOPED_TRACE("any character");
    auto* edit = MakeShownEdit("cccc;1;_");
    Type("a");
    Type(kUserEmoji);
    Type("b");
    EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText())) << StringToUtf8(edit->GetEditText());
    EXPECT_EQ(edit->Text(), Utf8ToString(std::string("a") + kUserEmoji + "b"));
    Key(VK_BACK);
    Key(VK_BACK);
    EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText())) << StringToUtf8(edit->GetEditText());
    EXPECT_EQ(edit->GetEditText(), Utf8ToString("a___"));
  }
  {
    SCOPED_TRACE("letters only");
    auto* edit = MakeShownEdit("LLL;1;_");
    const int beeps = Beeps();
    Type("a");
    Type(kUserEmoji);
    EXPECT_EQ(edit->GetEditText(), Utf8ToString("a__"));
    EXPECT_EQ(Beeps(), beeps + 1);
  }
  {
    SCOPED_TRACE("pasted");
    auto* edit = MakeShownEdit("cccc;1;_");
    Clipboard()->SetAsText(Utf8ToString(std::string("xyz") + kUserEmoji));
    Key(VK_HOME);
    Key('V', 2);
    EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText())) << StringToUtf8(edit->GetEditText());
    EXPECT_EQ(edit->GetEditText(), u"xyz_");  // no room left for both of its halves
  }
}

TEST_F(DxMaskEditUserInputTest, MaskSetWhileShownFormatsTheShownText) {
  auto* edit = MakeShownEdit("");
  Type("12");
  edit->SetEditMask(u"000-00;1;_");
  Pump();
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
  EXPECT_EQ(edit->GetEditText(), u"12_-__");
  edit->SetFocus();
  Pump();
  Key(VK_HOME);
  Type("98765");
  EXPECT_EQ(edit->GetEditText(), u"987-65");
  edit->SetEditMask(u"");  // the text without the mask's literals stays
  EXPECT_EQ(edit->GetEditText(), u"98765");
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
}

// The host's navigation keys with an incomplete text: refused while editing (the key stays away
// from the host), the previous text put back without an error while the host closes the editor.
TEST_F(DxMaskEditUserInputTest, IncompleteTextStopsHostKeysUnlessTheHostCloses) {
  for (UINT vk : {UINT(VK_DOWN), UINT(VK_TAB), UINT(VK_RETURN), UINT(VK_NEXT)}) {
    SCOPED_TRACE(vk);
    auto* edit = MakeShownEdit("000;0;_");
    edit->SetEditValue(Variant(Utf8ToString("123")));
    edit->SetActive(true);
    Key(VK_HOME);
    Key(VK_DELETE);
    ASSERT_EQ(edit->GetEditText(), u"_23");
    exceptions_.clear();
    Key(vk);
    EXPECT_EQ(exceptions_.size(), 1u);
    EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
    EXPECT_TRUE(edit->Focused());
    edit->SetHiding(true);
    exceptions_.clear();
    Key(vk);
    EXPECT_TRUE(exceptions_.empty());
    EXPECT_EQ(edit->GetEditText(), u"123");
    EXPECT_EQ(shownHost_->KeysHandedOver.size(), 1u);
    FreeForm(GetParentForm(shownHost_));
  }
}

}  // namespace

// A mask column edited through the screen: typed and pasted characters outside the ASCII range,
// and the column in a form.
#include "dx/treelist/dxTLEditStyle.h"
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Clipboard.h"

namespace {

// Types, pastes and reloads text in a shown list whose two columns are both mask columns.
// MakeMaskList builds it with one row of empty cells, and the tests open the editor with F2,
// compare its text through EditingText and the stored text after Enter. The last test writes the
// form to text, frees it and reads it back.
class TreeListMaskColumnTyping : public TreeListOnScreen {
 protected:
  // A shown list of two mask columns with the given masks and one row of empty cells.
  void MakeMaskList(const char16_t* Mask0, const char16_t* Mask1) {
    MakeList(0, 0, 80, [&](TOnScreenTreeList* L) {
      for (const char16_t* mask : {Mask0, Mask1}) {
        auto* column = L->CreateColumnOf<TdxTreeListMaskColumn>(L->Owner());
        column->SetEditMask(mask);
        column->SetWidth(120);
      }
      TdxTreeListNode* node = L->Add();
      node->SetString(0, u"");
      node->SetString(1, u"");
    });
  }
  TdxTreeListMaskColumn* MaskColumn(int Index) { return static_cast<TdxTreeListMaskColumn*>(list_->GetColumn(Index)); }
};

TEST_F(TreeListMaskColumnTyping, WithoutAMaskEmojiAndCyrillicAreTypedBackspacedAndSaved) {
  MakeMaskList(u"", u"");
  TdxTreeListNode* node = list_->FocusedNode();
  Key(VK_F2);
  ASSERT_TRUE(EditorShown());
  EXPECT_TRUE(list_->InplaceEditor()->InheritsFrom(TdxInplaceTreeListMaskEdit::StaticClass()));
  Type(u"Щука😀");
  // The emoji takes two UTF-16 units, and a single Backspace must remove both.
  Key(VK_BACK);
  EXPECT_EQ(u"Щука", EditingText());
  // Adds two units for e with its accent and four for the thumb with its skin tone. Two Backspaces
  // remove the tone and then the thumb, so 4 + 2 + 4 = 10 units shrink to 6.
  Type(u"e\u0301👍🏽");
  Key(VK_BACK);
  Key(VK_BACK);
  Key(VK_RETURN);
  EXPECT_EQ(u"Щукаe\u0301", node->GetString(0).substr(0, 6));
  EXPECT_LE(node->GetString(0).size(), 7u);
}

TEST_F(TreeListMaskColumnTyping, ClipboardKeysCarryNonAsciiTextThroughTheMaskEditor) {
  MakeMaskList(u"", u"");
  TdxTreeListNode* node = list_->FocusedNode();
  Clipboard()->SetAsText(u"Ёж🦔");
  Key(VK_F2);
  Key('V', 2);
  EXPECT_EQ(u"Ёж🦔", EditingText());
  // Home and Shift+End select the whole text for Ctrl+C; after Delete, Shift+Insert brings it back
  // from the clipboard.
  Key(VK_HOME);
  Key(VK_END, 1);
  Key('C', 2);
  Key(VK_DELETE);
  EXPECT_EQ(u"", EditingText());
  Key(VK_INSERT, 1);
  Key(VK_RETURN);
  EXPECT_EQ(u"Ёж🦔", node->GetString(0));
  EXPECT_EQ(u"Ёж🦔", Clipboard()->AsText());
}

TEST_F(TreeListMaskColumnTyping, MaskSettingsAreWrittenAndReadWithTheForm) {
  MakeMaskList(u"!999;1;_", u"");
  // Set on the first column alone, so a value read into the wrong column would show.
  MaskColumn(0)->SetIgnoreMaskBlank(true);
  const String text = FormText(Form());
  FreeForm();
  ReadShown(text);
  ASSERT_EQ(2, list_->GetColumnCount());
  // MaskColumn casts without a check, so the class has to be confirmed before it is used on the
  // reloaded list.
  ASSERT_TRUE(list_->GetColumn(0)->InheritsFrom(TdxTreeListMaskColumn::StaticClass()));
  EXPECT_EQ(u"!999;1;_", MaskColumn(0)->EditMask());
  EXPECT_TRUE(MaskColumn(0)->IgnoreMaskBlank());
  EXPECT_EQ(u"", MaskColumn(1)->EditMask());
  EXPECT_FALSE(MaskColumn(1)->IgnoreMaskBlank());
}

}  // namespace

// Edit items typed into as a user does: a click on the field, keys through the input queue, Enter,
// Tab and Escape ending the editing, the clipboard keys and characters beyond one UTF-16 unit.
#include <gtest/gtest.h>

#include <utility>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/String.h"

namespace edit_typing {

class EditTyping : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    edit_ = AddItem<TdxBarEdit>(u"Find");
    edit_->SetText(u"old");
    edit_->OnChange = [this](TObject*) { ++changes_; };
    edit_->OnCurChange = [this](TObject*) { ++curChanges_; };
    ShowForm();
  }
  TdxBarItemLink* Link() const { return edit_->Links(0); }
  TdxBarEditControl* Control() const { return static_cast<TdxBarEditControl*>(Link()->Control()); }
  // A click on the field selects all its text.
  void ClickField() {
    RECT e = Link()->ItemRect();
    ClickAt(At(Link(), (e.right - e.left) - 10, (e.bottom - e.top) / 2));
  }

  TdxBarEdit* edit_ = nullptr;
  int changes_ = 0;
  int curChanges_ = 0;
};

TEST_F(EditTyping, EnterStoresTheTypedTextOnceAndEndsTheEditing) {
  ClickField();
  ASSERT_NE(Control(), nullptr);
  ASSERT_TRUE(Control()->Focused());
  Type(u"new");
  EXPECT_EQ(edit_->Text(), u"old") << "the text is stored only when the editing ends";
  EXPECT_EQ(edit_->CurText(), u"new");
  EXPECT_GE(curChanges_, 3) << "every typed character is reported as the current text changes";
  Key(VK_RETURN);
  EXPECT_EQ(edit_->Text(), u"new");
  EXPECT_EQ(changes_, 1);
  EXPECT_FALSE(Control()->Focused());
  EXPECT_EQ(Toolbar()->Active(), false) << "Enter ends the toolbar's keyboard tracking";
}

TEST_F(EditTyping, EscapeKeepsThePreviousTextAndLeavesTheControlSelected) {
  ClickField();
  Type(u"typed");
  Key(VK_ESCAPE);
  EXPECT_EQ(edit_->Text(), u"old");
  EXPECT_EQ(changes_, 0);
  ASSERT_NE(Control(), nullptr);
  EXPECT_FALSE(Control()->Focused());
  EXPECT_EQ(Toolbar()->SelectedControl(), Control());
}

TEST_F(EditTyping, TabStoresTheTextAndMovesToTheNextControl) {
  auto* next = AddItem<TdxBarButton>(u"Next");
  Pump();
  ClickField();
  Type(u"x");
  Key(VK_TAB);
  EXPECT_EQ(edit_->Text(), u"x");
  EXPECT_EQ(changes_, 1);
  ASSERT_NE(next->Links(0)->Control(), nullptr);
  EXPECT_EQ(Toolbar()->SelectedControl(), next->Links(0)->Control());
}

TEST_F(EditTyping, MaxLengthLimitsWhatCanBeTyped) {
  edit_->SetMaxLength(5);
  ClickField();
  Type(u"abcdefgh");
  Key(VK_RETURN);
  EXPECT_EQ(edit_->Text(), u"abcde");
}

TEST_F(EditTyping, ReadOnlyEditTakesNoTypedText) {
  edit_->SetReadOnly(true);
  ClickField();
  Type(u"zz");
  Key(VK_BACK);
  Key(VK_RETURN);
  EXPECT_EQ(edit_->Text(), u"old");
  EXPECT_EQ(changes_, 0);
}

TEST_F(EditTyping, AnEmojiAndACombiningMarkAreOneCharacterForBackspace) {
  ClickField();
  const String emoji = S("a\xF0\x9F\x98\x80");      // a + U+1F600 (a surrogate pair)
  const String combined = S("e\xCC\x81");           // e + combining acute accent
  Type(emoji);
  Key(VK_BACK);
  EXPECT_EQ(edit_->CurText(), u"a") << "Backspace removes the whole pair, not half of it";
  Type(combined);
  Key(VK_RETURN);
  EXPECT_EQ(edit_->Text(), u"a" + combined);
}

// The clipboard keys go to the inner edit, not to a toolbar command with the same short cut.
TEST_F(EditTyping, ClipboardKeysReachTheFieldBeforeToolbarShortCuts) {
  int pasteClicks = 0;
  auto* paste = AddItem<TdxBarButton>(u"Paste");
  paste->SetShortCut(ShortCut('V', TShiftState{ssCtrl}));
  paste->OnClick = [&](TObject*) { ++pasteClicks; };
  Pump();
  Clipboard()->SetAsText(u"");
  ClickField();  // all of "old" selected
  Key('X', 2);
  EXPECT_EQ(edit_->CurText(), u"");
  Key('V', 2);
  Key('V', 2);
  Key(VK_RETURN);
  EXPECT_EQ(edit_->Text(), u"oldold");
  EXPECT_EQ(pasteClicks, 0);
  // Without an edit field the short cut clicks the command.
  Key('V', 2);
  EXPECT_EQ(pasteClicks, 1);
}

TEST_F(EditTyping, FreedFromItsOwnChangeHandler) {
  // The handler goes with the item: nothing of it is touched after the delete.
  edit_->OnChange = [this](TObject*) { delete std::exchange(edit_, nullptr); };
  ClickField();
  Type(u"gone");
  Key(VK_RETURN);
  EXPECT_EQ(edit_, nullptr);
  EXPECT_EQ(bar_->ItemLinks()->Count(), 0);
  Key(VK_ESCAPE);
}

TEST(EditItemValues, SettersClampOutOfRangeValues) {
  TdxBarEdit edit(nullptr);
  EXPECT_EQ(edit.Width(), 100);
  EXPECT_EQ(edit.MaxLength(), 0);
  EXPECT_FALSE(edit.ShowCaption());
  struct Case {
    int maxLength, width, storedMaxLength, storedWidth;
  } cases[] = {{-3, 10, 0, 20}, {0, 19, 0, 20}, {5, 20, 5, 20}, {32000, 32000, 32000, 32000}};
  for (const Case& c : cases) {
    edit.SetMaxLength(c.maxLength);
    edit.SetWidth(c.width);
    EXPECT_EQ(edit.MaxLength(), c.storedMaxLength) << c.maxLength;
    EXPECT_EQ(edit.Width(), c.storedWidth) << c.width;
  }
}

}  // namespace edit_typing

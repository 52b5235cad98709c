// A memo BLOB edit typed into while its popup is closed: the whole typed character (an emoji, a
// letter followed by a combining mark) opens the memo before the text; a read-only edit takes
// nothing; the memo takes the edit's memo settings; a click elsewhere keeps a change only while
// every change is to be saved.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace cx_blob_edit_typed_while_closed_test {

// Types into a memo edit whose popup is closed, which opens the popup and passes the text on to
// the memo, then compares the memo's text and, after the popup closes, the edit's value. MakeEdit
// builds a new form each time and leaves form_ and other_ pointing at the latest one. The emoji is
// a surrogate pair, two UTF-16 units for one character, so it shows whether both halves go the
// same way when the first of them opens the popup.
const String kEmoji = u"\xD83D\xDE00";

class BlobEditTypedWhileClosed : public CxControlsTest {
 protected:
  TcxBlobEdit* MakeEdit(const Variant& AValue) {
    form_ = MakeForm(100, 100, 420, 360);
    other_ = Add<TEdit>(form_, 300, 10, 100, 22);  // beside the edit, clear of its popup
    auto* edit = PlacedEdit<TcxBlobEdit>(form_);
    edit->Properties()->SetBlobEditKind(bekMemo);
    edit->SetEditValue(AValue);
    ShowFocused(form_, edit);
    return edit;
  }
  // The placeholder lets a comparison fail with readable text when the popup is closed or holds
  // another editor.
  static String MemoText(TcxBlobEdit* AEdit) {
    auto* memo = dynamic_cast<TcxPopupMemo*>(AEdit->PopupEditor());
    return memo ? memo->Lines()->Text() : String(u"<no memo>");
  }
  static String Value(TcxBlobEdit* AEdit) { return VarToStr(AEdit->EditValue()); }

  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
};

TEST_F(BlobEditTypedWhileClosed, AnEmojiOpensTheMemoWholeBeforeTheTextAndBackspacesWhole) {
  TcxBlobEdit* edit = MakeEdit(Variant(u"old"));
  SimulateText(kEmoji);
  Pump();
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(MemoText(edit)), StringToUtf8(kEmoji + u"old"));
  SimulateText(u"!");
  Pump();
  EXPECT_EQ(StringToUtf8(MemoText(edit)), StringToUtf8(kEmoji + u"!old")) << "the caret after the emoji";
  // The first Backspace removes the "!", the second the emoji. Removing a single unit instead
  // would leave half of the pair before "old".
  Key(VK_BACK);
  Key(VK_BACK);
  Pump();
  EXPECT_EQ(StringToUtf8(MemoText(edit)), "old") << "Backspace takes the emoji whole";
  SimulateText(kEmoji);
  Key(VK_F4);
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(Value(edit)), StringToUtf8(kEmoji + u"old"));

  // With MemoAutoReplace the emoji replaces the text, still whole.
  edit->Properties()->SetMemoAutoReplace(true);
  SimulateText(kEmoji);
  Pump();
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(MemoText(edit)), StringToUtf8(kEmoji));
  Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(StringToUtf8(Value(edit)), StringToUtf8(kEmoji + u"old")) << "Esc keeps the value";
}

TEST_F(BlobEditTypedWhileClosed, AWordTypedWhileClosedGoesWholeIntoTheMemoEveryTime) {
  TcxBlobEdit* edit = MakeEdit(Variant(u"old"));
  edit->Properties()->SetMemoAutoReplace(true);
  // Only the first letter finds the popup closed; it replaces the old text, and the rest must
  // follow it in the memo. In the second round "s" replaces "first" and "econd" is added. Each
  // round starts from the value the one before it saved.
  for (const char16_t* word : {u"first", u"second", u"third"}) {
    SCOPED_TRACE(StringToUtf8(word));
    SimulateText(word);
    Pump();
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(StringToUtf8(MemoText(edit)), StringToUtf8(word));
    Key(VK_F4);
    Pump();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(StringToUtf8(Value(edit)), StringToUtf8(word));
  }
}

TEST_F(BlobEditTypedWhileClosed, ALetterAndItsCombiningMarkStayTogetherBeforeTheText) {
  TcxBlobEdit* edit = MakeEdit(Variant(u"old"));
  // Here the character is two code points, a letter and a mark that combines with it. The mark
  // must come right after the "e", since after any other letter it would change that one.
  SimulateText(u"e\u0301");
  Pump();
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(MemoText(edit)), "e\u0301old");
  Key(VK_F4);
  Pump();
  EXPECT_EQ(StringToUtf8(Value(edit)), "e\u0301old");
}

TEST_F(BlobEditTypedWhileClosed, AReadOnlyEditTakesNoTypedCharacter) {
  TcxBlobEdit* edit = MakeEdit(Variant(u"old"));
  edit->Properties()->SetReadOnly(true);
  Pump();
  SimulateText(u"x" + kEmoji);
  Pump();
  // The popup may open or stay closed on typing; either is accepted. If it is open, its text must
  // be unchanged, and F4 closes it so that the checks below hold for both cases.
  if (edit->DroppedDown()) {
    EXPECT_EQ(StringToUtf8(MemoText(edit)), "old");
    Key(VK_F4);
    Pump();
  }
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(Value(edit)), "old");
}

TEST_F(BlobEditTypedWhileClosed, TheMemoTakesTheEditsMemoSettings) {
  TcxBlobEdit* edit = MakeEdit(Null());
  // The settings are made while the popup is closed and reach the memo when F4 opens it.
  edit->Properties()->SetMemoCharCase(ecUpperCase);
  edit->Properties()->SetMemoMaxLength(5);
  edit->Properties()->SetMemoWantReturns(false);
  Key(VK_F4);
  Pump();
  ASSERT_TRUE(edit->DroppedDown());
  // Seven letters are typed against a limit of five: "abcde" is taken and shown in upper case,
  // "fg" is dropped.
  SimulateText(u"abcdefg");
  Pump();
  EXPECT_EQ(StringToUtf8(MemoText(edit)), "ABCDE");
  Key(VK_RETURN);  // a memo that wants no returns closes on Enter, keeping the text
  Pump();
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(StringToUtf8(Value(edit)), "ABCDE");
}

TEST_F(BlobEditTypedWhileClosed, AClickElsewhereKeepsTheChangeOnlyWhileAlwaysSavingData) {
  for (bool alwaysSave : {true, false}) {
    SCOPED_TRACE(alwaysSave ? "always save" : "save on OK only");
    TcxBlobEdit* edit = MakeEdit(Variant(u"old"));
    edit->Properties()->SetAlwaysSaveData(alwaysSave);
    SimulateText(u"x");
    Pump();
    ASSERT_TRUE(edit->DroppedDown());
    // The click both closes the popup and lands on another control. With saving on, "x" before
    // "old" is kept as "xold"; otherwise the value stays "old".
    Click(other_, 5, 5);
    Pump();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(StringToUtf8(Value(edit)), alwaysSave ? "xold" : "old");
    // A popup that took the mouse capture must have given it back, or later clicks would go to the
    // wrong window.
    EXPECT_EQ(GetCapture(), nullptr);
    delete form_;
    Forget(form_);
    Pump();
  }
}

}  // namespace cx_blob_edit_typed_while_closed_test

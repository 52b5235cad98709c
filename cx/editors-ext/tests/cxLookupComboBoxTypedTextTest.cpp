// A dataset lookup combo box typed into as a user types: characters of several units found,
// completed and erased whole in the list's texts; the list ended by a click elsewhere or Esc
// without taking the highlighted record; read-only refusing the keys that move the record.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace cx_lookup_combo_box_typed_text_test {

// Drives a focused lookup combo box over the category table with typed text, keys, clicks and the
// wheel, then checks its text, selection, edit value and popup. SetUp inserts the special names
// before the editor is bound and leaves the combo focused, so a test can type at once. The plain
// edit other_ is there to be clicked when the list has to end by losing the focus.
class LookupComboBoxTypedText : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    auto* add = tables_.Query(
        "INSERT INTO M_KAT VALUES (13, '\xF0\x9F\x98\x80 Smile'), (14, '\xF0\x9F\x98\x81 Grin'), "
        "(15, '\xD0\xB5\xCC\x88\xD0\xB6')");
    add->ExecSQL();
    // The rows were inserted by a separate SQL statement, so the dataset is closed and opened to
    // read them.
    tables_.categories->Close();
    tables_.categories->Open();
    form_ = MakeForm();
    other_ = Add<TEdit>(form_, 10, 250, 100, 22);
    combo_ = Add<TcxLookupComboBox>(form_, 10, 10, 200, 24);
    combo_->ActiveProperties()->SetListSource(tables_.categorySource);
    combo_->ActiveProperties()->SetKeyFieldNames(u"KATID");
    combo_->ActiveProperties()->SetListFieldNames(u"NAME");
    ShowFocused(form_, combo_);
  }
  // The order of the tests matters: the popup object may be null, and it may have no window yet,
  // so its handle is used last.
  bool PopupShown() const {
    return combo_->PopupWindow() && combo_->PopupWindow()->HandleAllocated() &&
           IsWindowVisible(combo_->PopupWindow()->Handle());
  }
  TLookupGridTables tables_;
  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
  TcxLookupComboBox* combo_ = nullptr;
};

TEST_F(LookupComboBoxTypedText, EmojiTypedFindsCompletesAndBackspacesWhole) {
  SimulateText(u"\U0001F601");
  Pump();
  EXPECT_EQ(combo_->Text(), u"\U0001F601 Grin");
  // The emoji is a surrogate pair, so the caret stands after 2 UTF-16 units; the completed tail, a
  // space and Grin, is the 5 selected units.
  EXPECT_EQ(combo_->SelStart(), 2);
  EXPECT_EQ(combo_->SelLength(), 5);
  Key(VK_BACK);
  EXPECT_FALSE(HasStrayHalf(combo_->Text()));
  Key(VK_BACK);
  EXPECT_FALSE(HasStrayHalf(combo_->Text()));
  combo_->SetEditValue(Null());
  Pump();
  // U+1F600 and U+1F601 share the high surrogate D83D and differ in the low one, DE00 against
  // DE01, so the first unit alone cannot tell record 13 from 14.
  SimulateText(u"\U0001F600 S");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(combo_->EditValue(), Variant(13));
}

TEST_F(LookupComboBoxTypedText, CombiningMarkTypedFindsTheRecordSpelledWithIt) {
  SimulateText(u"\u0435\u0308\u0436");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(combo_->EditValue(), Variant(15));
  EXPECT_EQ(combo_->Text(), u"\u0435\u0308\u0436");
}

// The precomposed letter finds the record that spells it with a mark, and the completion keeps the
// record's spelling whole while the typing goes on.
TEST_F(LookupComboBoxTypedText, PrecomposedLetterTypedFindsTheRecordSpelledWithAMark) {
  // Two typed units have to match a text of three, since U+0451 is spelled U+0435 U+0308 in the
  // record; offsets in the typed and the shown text therefore differ.
  SimulateText(u"\u0451\u0436");
  Pump();
  EXPECT_EQ(combo_->Text(), u"\u0435\u0308\u0436");
  EXPECT_FALSE(HasStrayHalf(combo_->Text()));
  Key(VK_RETURN);
  EXPECT_EQ(combo_->EditValue(), Variant(15));
}

TEST_F(LookupComboBoxTypedText, ListEndedByClickElsewhereOrEscKeepsTheRecord) {
  for (bool byClick : {true, false}) {
    SCOPED_TRACE(byClick);
    combo_->SetEditValue(2);
    combo_->SetFocus();
    Pump();
    Key(VK_F4);
    ASSERT_TRUE(PopupShown());
    // The highlight leaves record 2 without Enter being pressed, so the key must still be 2 after
    // either way of closing.
    Key(VK_DOWN);
    Key(VK_DOWN);
    if (byClick)
      Click(other_, 5, 5);
    else
      Key(VK_ESCAPE);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(combo_->EditValue(), Variant(2));
    // A capture left behind by the closed list would keep drawing mouse input to it.
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(LookupComboBoxTypedText, ReadOnlyRefusesTypingKeysAndWheel) {
  combo_->SetEditValue(2);
  combo_->ActiveProperties()->SetReadOnly(true);
  Pump();
  SimulateText(u"\u0410");
  Pump();
  Key(VK_DOWN);
  Key(VK_UP);
  Key(VK_END);
  SimulateWheel(-120, At(combo_, 20, 12));
  Pump();
  // The test does not demand that F4 opens or refuses the list here; it demands that Down and
  // Enter leave the key at 2, and closes the list at the end if it is still shown.
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(combo_->EditValue(), Variant(2));
  if (PopupShown()) Key(VK_ESCAPE);
}

TEST_F(LookupComboBoxTypedText, OwnerFreedWithTheListOpenLeavesNothingBehind) {
  Key(VK_F4);
  ASSERT_TRUE(PopupShown());
  // The handle is read while the combo lives, as combo_ dangles once the form is deleted.
  HWND popup = combo_->PopupWindow()->Handle();
  delete form_;
  Forget(form_);
  form_ = nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(popup) && IsWindowVisible(popup));
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_DOWN);
  Key(VK_RETURN);
}

}  // namespace cx_lookup_combo_box_typed_text_test

namespace cx_lookup_combo_box_typed_text_test {

TEST_F(LookupComboBoxTypedText, ListFilteredByATypedEmojiShowsEveryRecordAgainAfterAClickElsewhere) {
  combo_->ActiveProperties()->SetIncrementalFiltering(true);
  auto* list = combo_->ActiveProperties()->Grid()->DataController();
  // Counted before anything is typed: the number that must be back when the list is opened the
  // second time.
  const int all = list->GetRowCount();
  Key(VK_F4);
  ASSERT_TRUE(PopupShown());
  SimulateText(u"\U0001F600");
  Pump();
  EXPECT_EQ(list->GetRowCount(), 1);
  Click(other_, 5, 5);
  EXPECT_FALSE(PopupShown());
  combo_->SetFocus();
  Pump();
  Key(VK_F4);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(list->GetRowCount(), all);
  Key(VK_ESCAPE);
}

}  // namespace cx_lookup_combo_box_typed_text_test

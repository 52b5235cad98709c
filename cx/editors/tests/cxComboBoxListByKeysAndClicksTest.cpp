// A shown combo box's list opened, moved and closed through the screen's input: the drop-down
// keys, Enter and Esc, a click elsewhere or on the button, typing that opens the list or picks
// an item, read-only, and typed characters made of several code units in completion.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/String.h"

namespace combo_list_keys_clicks {

// Opens, moves and closes a combo box's list through simulated input, then checks the text, the
// item index and whether the list is open. ShownCombo must come first in a test: it sets form_ and
// combo_, which the other helpers read without checking. It also hooks two events to the counters
// initPopups_ and closeUps_, which tell a list that was merely asked for from one that opened and
// closed.
constexpr UINT kAlt = 4;

class ComboBoxListByKeysAndClicks : public CxControlsTest {
 protected:
  // ABeforeShow runs once the items and handlers are in place but before the form is shown, so a
  // test can set a style or property the combo box will have from the start. A null function is
  // skipped.
  TcxComboBox* ShownCombo(const std::function<void(TcxComboBox*)>& ABeforeShow = nullptr,
                          std::initializer_list<const char16_t*> AItems = {u"Alpha", u"Beta", u"Gamma",
                                                                           u"Delta"}) {
    form_ = MakeForm();
    combo_ = PlacedEdit<TcxComboBox>(form_);
    for (const char16_t* item : AItems) combo_->ActiveProperties()->Items()->Add(item);
    combo_->ActiveProperties()->OnInitPopup = [this](TObject*) { ++initPopups_; };
    combo_->ActiveProperties()->OnCloseUp = [this](TObject*) { ++closeUps_; };
    if (ABeforeShow) ABeforeShow(combo_);
    ShowFocused(form_, combo_);
    return combo_;
  }
  bool Open() { return combo_->DroppedDown(); }
  TcxComboBoxListBox* List() { return combo_->ComboListBox(); }
  // Taken from the button's calculated bounds, so the combo box must have been shown. The point is
  // in the combo box's own coordinates, as Click expects.
  POINT DropDownButtonMiddle() {
    const RECT b = combo_->EditViewInfo()->Button(0)->Bounds;
    return POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  // Dark pixels of a list row as the screen shows it.
  int RowInk(int ARow) {
    int n = 0;
    // The three channels add up to 765 for white and 0 for black; a sum below 200 leaves out even
    // pure red at 255, so mainly dark text is counted.
    for (TColor c : ScreenPixels(List(), List()->ItemRect(ARow)))
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++n;
    return n;
  }
  String Text() { return combo_->Text(); }

  TForm* form_ = nullptr;
  TcxComboBox* combo_ = nullptr;
  int initPopups_ = 0, closeUps_ = 0;
};

// F4 closes without taking anything, so the text stays empty. With no current item, the first Down
// highlights row 0 and the second row 1, which Alt+Up accepts as "Beta". Both closings count,
// hence two OnCloseUp calls.
TEST_F(ComboBoxListByKeysAndClicks, F4TogglesAndAltArrowsOpenAndAccept) {
  ShownCombo();
  Key(VK_F4);
  ASSERT_TRUE(Open());
  for (int row = 0; row < 4; ++row) EXPECT_GT(RowInk(row), 10) << row;
  Key(VK_F4);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"");
  Key(VK_DOWN, kAlt);
  ASSERT_TRUE(Open());
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_UP, kAlt);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"Beta");
  EXPECT_EQ(combo_->ItemIndex(), 1);
  EXPECT_EQ(closeUps_, 2);
}

TEST_F(ComboBoxListByKeysAndClicks, EnterTakesTheHighlightedItemAndEscLeavesTheText) {
  ShownCombo();
  combo_->SetItemIndex(0);
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"Alpha");
  EXPECT_TRUE(combo_->Focused());
  // The list starts again from item 0, and two Downs reach "Gamma" at 2. Had Esc kept the
  // highlight on row 1, they would end on "Delta".
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"Gamma");
  EXPECT_TRUE(combo_->ModifiedAfterEnter());
}

TEST_F(ComboBoxListByKeysAndClicks, AClickElsewhereClosesWithoutTakingTheHighlightedItem) {
  ShownCombo();
  combo_->SetItemIndex(0);
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_DOWN);
  // The highlight is the list's own index; the combo box keeps index 0 until a choice is accepted.
  ASSERT_EQ(List()->ItemIndex(), 2);
  Click(form_, 300, 250);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"Alpha");
  EXPECT_EQ(combo_->ItemIndex(), 0);
  EXPECT_FALSE(combo_->ModifiedAfterEnter());
}

TEST_F(ComboBoxListByKeysAndClicks, AClickOnTheButtonOfAnOpenListClosesItForGood) {
  ShownCombo();
  const POINT b = DropDownButtonMiddle();
  Click(combo_, b.x, b.y);
  ASSERT_TRUE(Open());
  Click(combo_, b.x, b.y);
  // Lets time pass, so that a delayed reopening would show before the check.
  Advance(100);
  EXPECT_FALSE(Open());
  Click(combo_, b.x, b.y);
  EXPECT_TRUE(Open());
}

TEST_F(ComboBoxListByKeysAndClicks, TypingOpensTheListAndTypesTheCharacter) {
  ShownCombo();
  SimulateText(u"G");
  Pump();
  EXPECT_TRUE(Open());
  // Only the first character is compared, since completion may add the rest of an item after the
  // caret.
  EXPECT_EQ(Text().substr(0, 1), u"G");
  EXPECT_EQ(combo_->SelStart(), 1);
}

// OnInitPopup fires at each attempt, even with nothing to show, while OnCloseUp stays at 0 because
// no list ever opened.
TEST_F(ComboBoxListByKeysAndClicks, AnEmptyComboAsksOnInitPopupAndStaysClosed) {
  ShownCombo(nullptr, {});
  Key(VK_F4);
  EXPECT_EQ(initPopups_, 1);
  EXPECT_FALSE(Open());
  Key(VK_DOWN, kAlt);
  EXPECT_EQ(initPopups_, 2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(closeUps_, 0);
}

TEST_F(ComboBoxListByKeysAndClicks, AFixedListPicksByTypedLetterAndOpensOnAClickInTheText) {
  ShownCombo([](TcxComboBox* c) { c->ActiveProperties()->SetDropDownListStyle(lsFixedList); });
  SimulateText(u"d");
  Pump();
  EXPECT_EQ(Text(), u"Delta");
  EXPECT_EQ(combo_->ItemIndex(), 3);
  // Typing may have opened the list; the click in the text has to start from a closed one.
  if (Open()) Key(VK_ESCAPE);
  ASSERT_FALSE(Open());
  Click(combo_, 20, combo_->Height() / 2);
  EXPECT_TRUE(Open());
}

// Opening the list is allowed but not required, so the steps inside it run only if it opens. Enter
// on a moved highlight and a click on row 3 must both leave "Beta" current and the combo box
// unmodified.
TEST_F(ComboBoxListByKeysAndClicks, ReadOnlySetAfterShowKeepsTheItemAgainstEveryPath) {
  ShownCombo();
  combo_->SetItemIndex(1);
  combo_->ActiveProperties()->SetReadOnly(true);
  Key(VK_DOWN);
  Key(VK_UP);
  SimulateWheel(-120, At(combo_, 20, 10));
  Pump();
  EXPECT_EQ(combo_->ItemIndex(), 1);
  Key(VK_F4);
  if (Open()) {
    Key(VK_DOWN);
    Key(VK_RETURN);
  }
  EXPECT_FALSE(Open());
  Key(VK_F4);
  if (Open()) {
    const RECT r = List()->ItemRect(3);
    Click(List(), r.left + 5, (r.top + r.bottom) / 2);
  }
  EXPECT_EQ(Text(), u"Beta");
  EXPECT_EQ(combo_->ItemIndex(), 1);
  EXPECT_FALSE(combo_->ModifiedAfterEnter());
}

TEST_F(ComboBoxListByKeysAndClicks, RevertableDoubleClickWrapsFromTheLastItemToTheFirst) {
  ShownCombo([](TcxComboBox* c) { c->ActiveProperties()->SetRevertable(true); });
  combo_->SetItemIndex(3);
  const POINT p = At(combo_, 20, combo_->Height() / 2);
  // Sets the pair of clicks apart from any earlier input, so that the two together make one double
  // click.
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, p);
  SimulateClick(TSimButton::Left, p);
  Pump();
  EXPECT_EQ(combo_->ItemIndex(), 0);
  EXPECT_EQ(Text(), u"Alpha");
}

// Setting the same index is no change and leaves Modified alone, while a new index clears it. Row
// counts of 0 and -3 are refused, so the earlier 5 stays.
TEST_F(ComboBoxListByKeysAndClicks, SettingTheCurrentIndexAgainKeepsModified) {
  ShownCombo();
  combo_->SetItemIndex(1);
  combo_->SetModified(true);
  combo_->SetItemIndex(1);
  EXPECT_TRUE(combo_->Modified());
  combo_->SetItemIndex(2);
  EXPECT_FALSE(combo_->Modified());
  combo_->ActiveProperties()->SetDropDownRows(5);
  combo_->ActiveProperties()->SetDropDownRows(0);
  combo_->ActiveProperties()->SetDropDownRows(-3);
  EXPECT_EQ(combo_->ActiveProperties()->DropDownRows(), 5);
}

// Items that start with a character of two code units, and with a letter and a combining mark.
TEST_F(ComboBoxListByKeysAndClicks, CompletionTakesEmojiAndCombiningMarksWhole) {
  ShownCombo([](TcxComboBox* c) { c->ActiveProperties()->SetDropDownListStyle(lsEditFixedList); },
             {u"ecole", u"e\u0301cole", u"\U0001F600 smile", u"\U0001F600 frown"});
  // Both emoji items match, and the first in order completes the text; " f" then extends the
  // prefix and leaves only "frown".
  SimulateText(u"\U0001F600");
  Pump();
  EXPECT_EQ(Text(), u"\U0001F600 smile");
  EXPECT_FALSE(HasStrayHalf(Text()));
  SimulateText(u" f");
  Pump();
  EXPECT_EQ(Text(), u"\U0001F600 frown");
  Key(VK_ESCAPE);
  // With everything selected, the next typed letter replaces the old text and starts a new prefix.
  combo_->SelectAll();
  // The bare letter fits "ecole" at 0 first; the mark then moves the match to item 1.
  SimulateText(u"e\u0301");
  Pump();
  EXPECT_EQ(Text(), u"e\u0301cole");
  EXPECT_EQ(combo_->ItemIndex(), 1);
  Key(VK_BACK);  // the letter and its mark go as one
  EXPECT_FALSE(HasStrayHalf(Text()));
  // The text before the caret is what counts as typed, and it must be empty; a completed remainder
  // may still follow.
  EXPECT_EQ(Text().substr(0, combo_->SelStart()), u"");
}

}  // namespace combo_list_keys_clicks

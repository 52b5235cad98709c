// Combo items as a user works them: stepping through the strings with the arrows, the list opened by
// F4 and by the button, incremental matching while it is open, read-only and editor-less combos, and
// a click elsewhere closing the list without taking its highlighted string.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace combo_typing {

class ComboTyping : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    combo_ = AddItem<TdxBarCombo>(u"Town");
    for (const char16_t* s : {u"Abbey", u"Abbot", u"Cairn", u"Dover"}) combo_->Items()->Add(s);
    combo_->OnChange = [this](TObject*) { ++changes_; };
    combo_->OnCurChange = [this](TObject*) { ++curChanges_; };
    // The form is shown last, when the item, its strings and its handlers are in place.
    ShowForm();
  }
  TdxBarItemLink* Link() const { return combo_->Links(0); }
  TdxBarComboControl* Control() const { return static_cast<TdxBarComboControl*>(Link()->Control()); }
  // The point is measured back from the button, so it falls in the edit part however wide the
  // caption is.
  void ClickField() {
    RECT b = Control()->ButtonRect();
    ClickAt(Toolbar()->ClientToScreen(POINT{b.left - 8, (b.top + b.bottom) / 2}));
  }
  void ClickButton() {
    RECT b = Control()->ButtonRect();
    ClickAt(Toolbar()->ClientToScreen(POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
  }
  // The list box may be missing or have no window yet, so both are checked before its handle is
  // read.
  bool ListShown() const { return combo_->ListBox() && combo_->ListBox()->HandleAllocated() &&
                                  IsWindowVisible(combo_->ListBox()->Handle()); }

  TdxBarCombo* combo_ = nullptr;
  int changes_ = 0;
  int curChanges_ = 0;
};

TEST_F(ComboTyping, ArrowsStepThroughTheStringsAndEnterTakesTheShownOne) {
  ClickField();
  ASSERT_TRUE(Control()->Focused());
  // No string is current at first, so Down starts at the first one. The presses that follow go to
  // 1, 2 and back to 1.
  Key(VK_DOWN);
  EXPECT_EQ(Control()->CurItemIndex(), 0);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(Control()->CurItemIndex(), 1);
  EXPECT_EQ(combo_->CurText(), u"Abbot");
  // The item's CurText already follows the control here, while its index and text are still the
  // committed ones.
  EXPECT_EQ(combo_->ItemIndex(), -1) << "the item's index waits for Enter";
  Key(VK_RETURN);
  EXPECT_EQ(combo_->ItemIndex(), 1);
  EXPECT_EQ(combo_->Text(), u"Abbot");
  EXPECT_EQ(changes_, 1);
}

TEST_F(ComboTyping, ArrowsStopAtTheEndsOfTheList) {
  combo_->SetItemIndex(3);
  ClickField();
  Key(VK_DOWN);
  EXPECT_EQ(Control()->CurItemIndex(), 3);
  // Three presses are enough to get from 3 to 0. The other two must leave it there.
  for (int i = 0; i < 5; ++i) Key(VK_UP);
  EXPECT_EQ(Control()->CurItemIndex(), 0);
}

TEST_F(ComboTyping, TypingFiresCurChangeAndOnlyEnterFiresChange) {
  ClickField();
  Type(u"Ca");
  // Only a lower bound is asked of the reports while typing. The count of OnChange, in contrast,
  // has to be exact.
  EXPECT_GE(curChanges_, 2);
  EXPECT_EQ(changes_, 0);
  Key(VK_RETURN);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(combo_->Text(), u"Ca");
  // Cairn begins with "Ca", but the prefix match does not complete the text, and no string equals
  // it.
  EXPECT_EQ(combo_->ItemIndex(), -1);
}

TEST_F(ComboTyping, F4AndAltArrowsOpenAndCloseTheList) {
  ClickField();
  Key(VK_F4);
  EXPECT_TRUE(Control()->DroppedDown());
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(combo_->ListBox()->Count(), 4);
  Key(VK_F4);
  EXPECT_FALSE(Control()->DroppedDown());
  EXPECT_FALSE(ListShown());
  Key(VK_DOWN, 4);
  // Unlike the plain arrows, which step through the strings, the Alt arrows only open and close
  // the list.
  EXPECT_TRUE(Control()->DroppedDown());
  Key(VK_UP, 4);
  EXPECT_FALSE(Control()->DroppedDown());
  EXPECT_EQ(combo_->Text(), u"") << "toggling the list takes no string";
}

TEST_F(ComboTyping, TypedPrefixMatchesInTheOpenList) {
  ClickField();
  Key(VK_F4);
  ASSERT_TRUE(ListShown());
  Type(u"ab");
  // Abbey and Abbot share "ab" equally, so the earlier one is taken. With "abbo" Abbot shares four
  // characters against three and takes over.
  EXPECT_EQ(Control()->CurItemIndex(), 0);
  Type(u"bo");
  EXPECT_EQ(Control()->CurItemIndex(), 1) << "\"abbo\" begins only the second string";
  Type(u"x");
  // "abbox" still shares "abbo" with Abbot, so the control's current string stays. The list's
  // selection is stricter and needs a string equal to the text, so it is empty.
  EXPECT_EQ(Control()->CurItemIndex(), 1) << "the longest shared beginning is kept";
  EXPECT_EQ(combo_->ListBox()->ItemIndex(), -1) << "no string equals the text";
  // Exactly the five characters of "abbox" are removed, which leaves an empty field for the next
  // word.
  for (int i = 0; i < 5; ++i) Key(VK_BACK);
  Type(u"dover");
  EXPECT_EQ(combo_->ListBox()->ItemIndex(), 3) << "a string equal to the text ignoring case is selected";
}

TEST_F(ComboTyping, ClickElsewhereClosesTheListWithoutTakingItsString) {
  ClickField();
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_DOWN);
  // Checked before the click, because a list that never opened would also pass the checks after
  // it.
  ASSERT_TRUE(ListShown());
  ClickAt(form_->ClientToScreen(POINT{250, 200}));
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(combo_->ItemIndex(), -1);
  EXPECT_EQ(changes_, 0);
}

TEST_F(ComboTyping, ReadOnlyComboNeverDropsDown) {
  combo_->SetReadOnly(true);
  ClickButton();
  EXPECT_FALSE(ListShown());
  // A click puts the user into the field first, so that F4 is sent to the combo itself.
  ClickField();
  Key(VK_F4);
  EXPECT_FALSE(ListShown());
}

TEST_F(ComboTyping, WithoutEditorAClickAnywhereOnTheFieldOpensTheList) {
  combo_->SetShowEditor(false);
  Pump();
  RECT r = Link()->ItemRect();
  // Six pixels in from the left end is far from the button, so it cannot be the button that opens
  // the list.
  ClickAt(At(Link(), 6, (r.bottom - r.top) / 2));
  EXPECT_TRUE(ListShown());
  RECT field{};
  GetWindowRect(Control()->EditHandle(), &field);
  EXPECT_EQ(field.right - field.left, 0) << "no editable field is shown";
}

TEST_F(ComboTyping, AClickOnTheButtonOpensTheListAndAClickOnAStringTakesIt) {
  ClickButton();
  ASSERT_TRUE(ListShown());
  TdxBarDropDownListBox* list = combo_->ListBox();
  // The row's rectangle is in the list's own client coordinates and has to be converted through
  // the list, not through the toolbar.
  RECT third = list->ItemRect(2);
  ClickAt(list->ClientToScreen(POINT{third.left + 5, (third.top + third.bottom) / 2}));
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(combo_->ItemIndex(), 2);
  EXPECT_EQ(combo_->Text(), u"Cairn");
}

TEST(ComboItemValues, ItemIndexOutsideTheStringsClearsTheText) {
  // The combo has no owner and lives on the stack, so these rules are shown to need neither a form
  // nor a bar.
  TdxBarCombo combo(nullptr);
  combo.Items()->Add(u"one");
  combo.Items()->Add(u"two");
  struct Case {
    int set, index;
    const char16_t* text;
  } cases[] = {{1, 1, u"two"}, {2, -1, u""}, {0, 0, u"one"}, {-5, -1, u""}};
  // Valid and outside indexes alternate, so an outside one meets a text that it really has to
  // clear. 2 is the number of strings and thus the first index beyond them.
  for (const Case& c : cases) {
    combo.SetItemIndex(c.set);
    EXPECT_EQ(combo.ItemIndex(), c.index) << c.set;
    EXPECT_EQ(combo.Text(), c.text) << c.set;
  }
  combo.SetText(u"TWO");
  EXPECT_EQ(combo.ItemIndex(), 1) << "a text naming a string (ignoring case) moves the index to it";
  combo.Items()->Delete(1);
  EXPECT_EQ(combo.ItemIndex(), -1) << "an index left beyond the strings becomes -1";
}

TEST(ComboItemValues, FindPrefix) {
  TdxBarCombo combo(nullptr);
  for (const char16_t* s : {u"Abbey", u"Abbot", u"Cairn"}) combo.Items()->Add(s);
  // "abbz" shares "abb" with both Abbey and Abbot and gets the first. "abbox" and "cairns" run
  // past the end of the strings they find.
  struct Case {
    const char16_t* text;
    int found;
  } cases[] = {{u"", -1}, {u"a", 0}, {u"ABBO", 1}, {u"abbz", 0}, {u"abbox", 1}, {u"z", -1}, {u"cairns", 2}};
  for (const Case& c : cases) EXPECT_EQ(combo.FindPrefix(c.text), c.found) << StringToUtf8(c.text);
}

}  // namespace combo_typing

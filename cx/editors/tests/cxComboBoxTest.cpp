/*
 * Drives a focused combo box with simulated keys, text, clicks and wheel turns, then checks its
 * text, current item, selection and whether its list is open. The fixture builds a shown form with
 * a four-item combo box and a text edit below it that serves as somewhere else to click. Input is
 * followed by pumping messages before results are read, since the control reacts while they are
 * handled. Several tests walk a table of steps in which each row starts from the state the
 * previous one left, so rows can't be reordered or dropped on their own.
 */
#include "cx/editors/cxComboBox.h"

#include <string>
#include <vector>

#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/win/Metrics.h"

namespace {

class CxComboBoxTest : public CxControlsTest {
 protected:
  // Each test starts with the combo box focused, its list closed, its text empty and no current
  // item. The items are sorted so that "о" matches two of them, "б" and "п" one each.
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 300);
    combo = Add<TcxComboBox>(form, 10, 10, 200, 21);
    other = Add<TcxTextEdit>(form, 10, 250, 200, 21);
    for (const char16_t* item : {u"Бухгалтерия", u"Отдел кадров", u"Отдел снабжения", u"Приёмная"})
      Items()->Add(item);
    form->Show();
    Pump();
    combo->SetFocus();
    Pump();
  }

  // The properties are asked for on each call, so the helper follows whichever ones are active.
  TStringList* Items() { return combo->ActiveProperties()->Items(); }
  TcxComboBoxListBox* List() { return combo->ComboLookupData()->ListBox(); }
  bool Open() { return combo->DroppedDown(); }
  // Pumps after the text so that completion and any opening of the list are done before the caller
  // checks.
  static void Type(const String& AText) {
    SimulateText(AText);
    Pump();
  }

  TForm* form = nullptr;
  TcxComboBox* combo = nullptr;
  TcxTextEdit* other = nullptr;
};

TEST_F(CxComboBoxTest, KeysOpenMoveAcceptAndCancel) {
  struct Step {
    const char* what;
    UINT key, modifiers;
    bool open;
    const char16_t* text;
  };
  // Modifier 4 is Alt and 2 is Ctrl, as the labels show. While the list is open, Down moves the
  // highlight and the text waits for Enter, Alt+Up or F4 to accept it. Esc drops the highlight, so
  // after "Down again" and Esc the text is still the first item. With the list closed, the same
  // Down changes the text at once.
  const Step steps[] = {
      {"F4 opens", VK_F4, 0, true, u""},
      {"Down moves the list only", VK_DOWN, 0, true, u""},
      {"Enter accepts the list's row", VK_RETURN, 0, false, u"Бухгалтерия"},
      {"Alt+Down opens", VK_DOWN, 4, true, u"Бухгалтерия"},
      {"Down again", VK_DOWN, 0, true, u"Бухгалтерия"},
      {"Esc closes without accepting", VK_ESCAPE, 0, false, u"Бухгалтерия"},
      {"F4 opens again", VK_F4, 0, true, u"Бухгалтерия"},
      {"Down", VK_DOWN, 0, true, u"Бухгалтерия"},
      {"Alt+Up accepts and closes", VK_UP, 4, false, u"Отдел кадров"},
      {"F4 opens", VK_F4, 0, true, u"Отдел кадров"},
      {"F4 closes accepting", VK_F4, 0, false, u"Отдел кадров"},
      {"Down on a closed list moves the item", VK_DOWN, 0, false, u"Отдел снабжения"},
      {"Ctrl+PgDn goes to the last", VK_NEXT, 2, false, u"Приёмная"},
  };
  for (const Step& s : steps) {
    Key(s.key, s.modifiers);
    EXPECT_EQ(Open(), s.open) << s.what;
    EXPECT_EQ(combo->Text(), s.text) << s.what;
  }
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(VarToStr(combo->EditValue()), u"Приёмная");
}

// A read-only combo box refuses the item its navigation keys move to: the current item stays the one
// its text shows, nothing counts as modified, and Esc has nothing to revert (here to the value it
// held when it was entered, before the program set the one it shows).
TEST_F(CxComboBoxTest, ARefusedMoveOfAReadOnlyListKeepsItsItemAndLeavesNothingToRevert) {
  // The value is set before the combo becomes read-only. Index 1 of four leaves room on both
  // sides, so each of the four keys has another item to go to and staying put shows a refusal, not
  // the end of the list.
  combo->SetEditValue(Variant(u"Отдел кадров"));
  combo->ActiveProperties()->SetReadOnly(true);
  Pump();
  const struct {
    const char* name;
    UINT key, modifiers;
  } moves[] = {
      {"Down", VK_DOWN, 0}, {"Up", VK_UP, 0}, {"Page Down", VK_NEXT, 0}, {"Ctrl+Page Up", VK_PRIOR, 2}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    Key(move.key, move.modifiers);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_FALSE(combo->ModifiedAfterEnter());
    Key(VK_ESCAPE);
    EXPECT_EQ(StringToUtf8(combo->Text()), "Отдел кадров");
    EXPECT_EQ(StringToUtf8(VarToStr(combo->EditValue())), "Отдел кадров");
  }
}

TEST_F(CxComboBoxTest, TypingIntoAClosedListOpensItAndTheCharacterIsTyped) {
  int initPopups = 0, popups = 0;
  combo->ActiveProperties()->OnInitPopup = [&](TObject*) { ++initPopups; };
  combo->ActiveProperties()->OnPopup = [&](TObject*) { ++popups; };
  // The small letter matches the capital one, and the first of the two items beginning with it
  // completes the text.
  Type(u"о");
  EXPECT_TRUE(Open());
  EXPECT_EQ(initPopups, 1);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(combo->Text(), u"Отдел кадров");
  // The selection starts after the one typed letter, so the next letter replaces the completed
  // tail.
  EXPECT_EQ(combo->SelStart(), 1);
  // Switched off while the list is still open, so Esc has to close it before the next letter can
  // show that typing no longer opens it.
  combo->ActiveProperties()->SetImmediateDropDown(false);
  Key(VK_ESCAPE);
  ASSERT_FALSE(Open());
  Type(u"т");
  EXPECT_FALSE(Open());
}

TEST_F(CxComboBoxTest, AFixedListIsChosenByLettersAndOpensOnAClickInItsText) {
  combo->ActiveProperties()->SetDropDownListStyle(lsFixedList);
  // Without immediate drop-down the letters choose items with the list closed. Otherwise typing
  // would open it and the later check that it is closed would fail.
  combo->ActiveProperties()->SetImmediateDropDown(false);
  Type(u"п");
  EXPECT_EQ(combo->Text(), u"Приёмная");
  EXPECT_EQ(combo->ItemIndex(), 3);
  Type(u"ю");  // no item: nothing changes, nothing is typed
  EXPECT_EQ(combo->Text(), u"Приёмная");
  Key(VK_HOME);
  EXPECT_EQ(combo->Text(), u"Бухгалтерия");
  Key(VK_DELETE);
  EXPECT_EQ(combo->Text(), u"Бухгалтерия");
  EXPECT_FALSE(Open());
  Click(combo, 50, 10);
  EXPECT_TRUE(Open());
  // The click on the text that closes the list does not open it again.
  Click(combo, 50, 10);
  EXPECT_FALSE(Open());
}

// An emoji comes as two units: in every style it completes once, as one character, the completed
// tail selected after it, and Backspace takes it whole.
TEST_F(CxComboBoxTest, CompletionInEveryStyleTakesAnEmojiAsOneCharacter) {
  const String emoji = u"\xD83D\xDE00";
  Items()->Clear();
  for (const String& item : {emoji + u" smile", emoji + u" grin", String(u"жук")}) Items()->Add(item);
  combo->ActiveProperties()->SetImmediateDropDown(false);
  // Once Backspace has removed the emoji, the prefix is empty. Free text then stays empty, while
  // the two styles that need an item complete the empty prefix to the first one, wholly selected:
  // 2 units of emoji plus 6 of " smile" give 0 to 8.
  struct Case {
    TcxEditDropDownListStyle style;
    String afterBackspace;
    std::pair<int, int> selectedThen;
  } cases[] = {
      {lsEditList, String(), {0, 0}},
      {lsEditFixedList, emoji + u" smile", {0, 8}},
      {lsFixedList, emoji + u" smile", {0, 8}},
  };
  // Gives the start and the end of the selection, not its length.
  const auto selection = [this] { return std::pair<int, int>{combo->SelStart(), combo->SelStart() + combo->SelLength()}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    combo->ActiveProperties()->SetDropDownListStyle(c.style);
    // Empties the edit so that no prefix from the previous style or step joins the next typed
    // text.
    combo->SetEditValue(Variant(String()));
    Type(emoji);
    EXPECT_EQ(combo->Text(), emoji + u" smile");
    EXPECT_EQ(selection(), (std::pair<int, int>{2, 8}));
    // The typed prefix is now 4 units long, the emoji's 2 plus " g". The whole item has 7, so
    // "rin" is selected from 4 to 7.
    Type(u" g");
    EXPECT_EQ(combo->Text(), emoji + u" grin");
    EXPECT_EQ(selection(), (std::pair<int, int>{4, 7}));
    combo->SetEditValue(Variant(String()));
    Type(emoji);
    Key(VK_BACK);
    EXPECT_EQ(combo->Text(), c.afterBackspace);
    EXPECT_EQ(selection(), c.selectedThen);
    combo->SetEditValue(Variant(String()));
    Type(u"ж");
    EXPECT_EQ(combo->Text(), u"жук");
    EXPECT_EQ(selection(), (std::pair<int, int>{1, 3}));
  }
}

TEST_F(CxComboBoxTest, TheDropDownButtonOpensTheListAndAClickOnItWhileOpenOnlyClosesIt) {
  const int buttonX = combo->Width() - 8;
  Click(combo, buttonX, 10);
  EXPECT_TRUE(Open());
  KeepCheckedScreen("opened by its button");
  // The press that closes the list must not count as a new request to open it. The third click
  // shows that the button opens it again afterwards.
  Click(combo, buttonX, 10);
  EXPECT_FALSE(Open());
  Click(combo, buttonX, 10);
  EXPECT_TRUE(Open());
}

TEST_F(CxComboBoxTest, AComboBoxWithoutItemsDoesNotOpenButAsksFirst) {
  int initPopups = 0;
  combo->ActiveProperties()->OnInitPopup = [&](TObject*) { ++initPopups; };
  Items()->Clear();
  EXPECT_EQ(combo->ItemIndex(), -1);
  // OnInitPopup fires once although no list follows.
  Key(VK_F4);
  EXPECT_EQ(initPopups, 1);
  EXPECT_FALSE(Open());
}

TEST_F(CxComboBoxTest, TheListShowsDropDownRowsAndAScrollBarWidensIt) {
  TcxCustomComboBoxProperties* properties = combo->ActiveProperties();
  // Zero and negative row counts are ignored, so the count stays at 8.
  properties->SetDropDownRows(0);
  properties->SetDropDownRows(-3);
  EXPECT_EQ(properties->DropDownRows(), 8);
  Items()->Clear();
  // Forty wide letters make the rows wider than the 200 pixel combo box, so the popup takes its
  // width from the items. The added digit keeps the texts distinct.
  const String wide(40, u'Ш');
  for (int i = 0; i < 8; ++i) Items()->Add(wide + String(1, char16_t(u'0' + i)));
  Key(VK_F4);
  ASSERT_TRUE(Open());
  TcxCustomEditPopupWindow* popup = combo->PopupWindow();
  const int rowHeight = List()->GetItemHeight(-1);
  const int heightOf8 = popup->Height();
  const int widthOf8 = popup->Width();
  // The popup is taller than its list by exactly its borders, so the list's height can be compared
  // with whole rows.
  EXPECT_EQ(heightOf8 - List()->Height(), popup->EditViewInfo()->GetBorders().Height());
  EXPECT_EQ(List()->Height(), 8 * rowHeight);
  EXPECT_GT(widthOf8, combo->Width());
  KeepCheckedScreen("combo box list of eight rows");
  Key(VK_ESCAPE);
  // Twelve more items make 20 against 8 visible rows, so a scroll bar is needed. Their texts are
  // short and leave the widest row as it was, which means any growth in width comes from the
  // scroll bar alone.
  for (int i = 8; i < 20; ++i) Items()->Add(u"Ш" + String(1, char16_t(u'0' + i % 10)));
  Key(VK_F4);
  ASSERT_TRUE(Open());
  // The popup pointer was taken before the list was closed, so this relies on the same window
  // being used when it opens again.
  EXPECT_EQ(popup->Height(), heightOf8);
  EXPECT_EQ(popup->Width(), widthOf8 + GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(CxComboBoxTest, AClickOnARowChoosesItAndAClickElsewhereClosesWithoutChoosing) {
  Key(VK_F4);
  ASSERT_TRUE(Open());
  Pump();
  const int row = List()->GetItemHeight(-1);
  // Pixels: the list under the edit shows its rows' text in the window text colour.
  int ink = 0;
  // Each pixel that has exactly the text colour adds one. The area covers the four rows but just
  // the first 60 pixels across, enough to meet the start of each text.
  for (int y = 1; y < 4 * row; ++y)
    for (int x = 2; x < 60; ++x) ink += ScreenPixel(List(), x, y) == ColorToRGB(clWindowText);
  EXPECT_GT(ink, 40);
  KeepCheckedScreen("combo box list open");
  // Half a row past two full rows is the middle of the third row, index 2.
  Click(List(), 20, 2 * row + row / 2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(combo->Text(), u"Отдел снабжения");
  EXPECT_EQ(combo->ItemIndex(), 2);
  Key(VK_F4);
  ASSERT_TRUE(Open());
  // Moves the highlight to the fourth row first, so a click elsewhere that wrongly accepted it
  // would change the text.
  Key(VK_DOWN);
  Click(other, 5, 5);
  EXPECT_FALSE(Open());
  EXPECT_EQ(combo->Text(), u"Отдел снабжения");
}

TEST_F(CxComboBoxTest, RevertableDoubleClickWrapsAndItemIndexClearsModifiedOnlyOnAChange) {
  combo->ActiveProperties()->SetRevertable(true);
  combo->ActiveProperties()->SetImmediateDropDown(false);
  combo->SetItemIndex(3);
  EXPECT_EQ(combo->Text(), u"Приёмная");
  // The two clicks come with no pumping between them and make the double click. From the last
  // item, index 3, it wraps to index 0.
  SimulateClick(TSimButton::Left, At(combo, 100, 10));
  SimulateClick(TSimButton::Left, At(combo, 100, 10));
  Pump();
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), u"Бухгалтерия");
  // Modified is set by hand so that its loss can be seen. Setting index 0 again is no change and
  // keeps it, while going to index 1 clears it.
  combo->SetModified(true);
  combo->SetItemIndex(0);
  EXPECT_TRUE(combo->Modified());
  combo->SetItemIndex(1);
  EXPECT_FALSE(combo->Modified());
  combo->SetItemIndex(7);  // outside the list: nothing changes
  EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(CxComboBoxTest, FreeTextThatIsNoItemStaysWithNoCurrentItemAndIsAnnouncedAfterValidation) {
  std::vector<String> announced;
  combo->ActiveProperties()->OnNewLookupDisplayText = [&](TObject* Sender, const String& AText) {
    // The sender is the properties object, not the combo box.
    EXPECT_EQ(Sender, combo->ActiveProperties());
    announced.push_back(AText);
  };
  combo->ActiveProperties()->SetImmediateDropDown(false);
  // No item begins with this letter, so nothing is completed and the text stays as typed.
  Type(u"Склад");
  EXPECT_EQ(combo->Text(), u"Склад");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_TRUE(announced.empty()) << "typing alone announces nothing";
  // Tab leaves the control, which posts the text and brings the announcement that typing did not.
  Key(VK_TAB);
  EXPECT_EQ(VarToStr(combo->EditValue()), u"Склад");
  EXPECT_EQ(announced, std::vector<String>{u"Склад"});

  // An item's text is no new text.
  announced.clear();
  combo->SetFocus();
  Pump();
  // Clears the earlier free text so that the typed item name stands alone.
  combo->SetText(u"");
  Type(u"Приёмная");
  Key(VK_TAB);
  EXPECT_EQ(VarToStr(combo->EditValue()), u"Приёмная");
  EXPECT_TRUE(announced.empty());
}

TEST_F(CxComboBoxTest, TheWheelMovesTheItemOfAClosedListAndAMatchedListRefusesOtherText) {
  combo->ActiveProperties()->SetImmediateDropDown(false);
  // A turn of -120 is one notch down. From no current item it reaches index 0, two more reach
  // index 2, and one notch up returns to index 1.
  SimulateWheel(-120, At(combo, 50, 10));
  Pump();
  EXPECT_EQ(combo->Text(), u"Бухгалтерия");
  SimulateWheel(-120, At(combo, 50, 10));
  SimulateWheel(-120, At(combo, 50, 10));
  Pump();
  EXPECT_EQ(combo->Text(), u"Отдел снабжения");
  SimulateWheel(120, At(combo, 50, 10));
  Pump();
  EXPECT_EQ(combo->Text(), u"Отдел кадров");
  combo->ActiveProperties()->SetDropDownListStyle(lsEditFixedList);
  combo->SetEditValue(String());
  // Two typed letters complete to the last item. The refused third letter must leave both the text
  // and index 3 as they are.
  Type(u"пр");
  EXPECT_EQ(combo->Text(), u"Приёмная");
  Type(u"ю");  // no item continues so: refused
  EXPECT_EQ(combo->Text(), u"Приёмная");
  EXPECT_EQ(combo->ItemIndex(), 3);
}

TEST_F(CxComboBoxTest, AButtonGlyphMakesTheDropDownButtonAGlyphButtonUntilItIsCleared) {
  TcxCustomComboBoxProperties* properties = combo->ActiveProperties();
  TBitmap glyph;
  glyph.SetWidth(8);
  glyph.SetHeight(8);
  properties->SetButtonGlyph(&glyph);
  EXPECT_EQ(properties->Buttons()->Items(0)->Kind, bkGlyph);
  properties->SetButtonGlyph(nullptr);
  EXPECT_EQ(properties->Buttons()->Items(0)->Kind, bkDown);
  // A bitmap without a size counts as no glyph, just as null does.
  TBitmap empty;
  properties->SetButtonGlyph(&empty);
  EXPECT_EQ(properties->Buttons()->Items(0)->Kind, bkDown);
  Click(combo, combo->Width() - 8, 10);
  EXPECT_TRUE(Open());
}

TEST_F(CxComboBoxTest, EnterThatClosesTheListOnAKnownItemDoesNotAlsoValidate) {
  combo->ActiveProperties()->SetValidateOnEnter(true);
  int validations = 0;
  combo->ActiveProperties()->OnValidate = [&](TObject*, Variant&, String&, bool&) { ++validations; };
  Key(VK_F4);
  Key(VK_DOWN);
  // This Enter is used up by accepting the row, so the validation count has to stay at 0 until the
  // next one.
  Key(VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(combo->Text(), u"Бухгалтерия");
  EXPECT_EQ(validations, 0);
  Key(VK_RETURN);  // with the list closed, Enter validates
  EXPECT_EQ(validations, 1);
}

TEST_F(CxComboBoxTest, AComboBoxFreedWithItsListOpenLeavesNoPopupBehind) {
  Key(VK_F4);
  ASSERT_TRUE(Open());
  delete combo;
  // The member is cleared because the combo box it pointed to is gone, while the form and the
  // other edit live on.
  combo = nullptr;
  Pump();
  EXPECT_TRUE(cxShownPopups().empty());
  // After the popup has gone, the form must still take a mouse click without reaching for the
  // freed combo box.
  Click(other, 5, 5);
}

}  // namespace

namespace {

TEST_F(CxComboBoxTest, AShorterListThanTheCurrentItemLeavesTheTextAndNoCurrentItem) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "list open" : "list closed");
    // The previous round left two items, so the four are put back before index 3 can be set.
    Items()->Clear();
    for (const char16_t* item : {u"Бухгалтерия", u"Отдел кадров", u"Отдел снабжения", u"Приёмная"})
      Items()->Add(item);
    combo->SetItemIndex(3);
    ASSERT_EQ(combo->Text(), u"Приёмная");
    if (open) Key(VK_F4);
    TStringList shorter;
    shorter.Add(u"Бухгалтерия");
    shorter.Add(u"Отдел кадров");
    // Index 3 does not exist in a list of two, so the current item becomes -1 while the text of
    // the removed item stays.
    EXPECT_NO_THROW(combo->ActiveProperties()->SetItems(&shorter));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), u"Приёмная");
    // The list must be closed before Down. In an open list the key would move the highlight and
    // leave the text unchanged.
    if (open) Key(VK_ESCAPE);
    EXPECT_NO_THROW(Key(VK_DOWN));
    EXPECT_EQ(combo->Text(), u"Бухгалтерия") << "the keys walk the new list";
  }
}

}  // namespace

// In a text that must be an item, Backspace takes the completed tail with the last typed letter and
// completes what is left, so the text stays an item and the open list follows it; Delete leaves the
// text alone; Enter then takes the item shown.
TEST_F(CxComboBoxTest, BackspaceInAMatchedListCompletesTheShorterPrefixAndDeleteKeepsTheItem) {
  Items()->Clear();
  for (const char16_t* item : {u"Руководители", u"Рабочие", u"Ремонтники"}) Items()->Add(item);
  combo->ActiveProperties()->SetDropDownListStyle(lsEditFixedList);
  struct Step {
    const char16_t* keys;  // '\b' is Backspace, '\x7f' Delete
    const char16_t* text;
    int selStart, itemIndex;
  };
  // The rows continue one another. "Ре" completes to the third item; Backspace leaves "Р", whose
  // first match is index 0; "а" makes "Ра", index 1, and Delete changes nothing. Two Backspaces
  // then empty the prefix, and "рем" with one Backspace leaves "ре", index 2 again.
  const Step steps[] = {
      {u"Ре", u"Ремонтники", 2, 2},
      {u"\b", u"Руководители", 1, 0},
      {u"а", u"Рабочие", 2, 1},
      {u"\x7f", u"Рабочие", 2, 1},
      // Nothing typed left: the first item, wholly selected.
      {u"\b\b", u"Руководители", 0, 0},
      {u"рем\b", u"Ремонтники", 2, 2},
  };
  for (const Step& s : steps) {
    const std::string what = StringToUtf8(s.keys);
    for (const char16_t* c = s.keys; *c; ++c) {
      if (*c == u'\b')
        Key(VK_BACK);
      else if (*c == u'\x7f')
        Key(VK_DELETE);
      else
        SimulateText(String(1, *c));
      Pump();
    }
    // Immediate drop-down is left on here, so the first typed letter opens the list and it has to
    // stay open through every row.
    ASSERT_TRUE(Open()) << what;
    EXPECT_EQ(combo->Text(), s.text) << what;
    EXPECT_EQ(combo->SelStart(), s.selStart) << what;
    // Everything after the typed prefix is selected: "Ремонтники" has 10 letters, so a prefix of 2
    // leaves 8.
    EXPECT_EQ(combo->SelLength(), static_cast<int>(String(s.text).size()) - s.selStart) << what;
    EXPECT_EQ(combo->ItemIndex(), s.itemIndex) << what;
    EXPECT_EQ(List()->ItemIndex(), s.itemIndex) << what;
  }
  Key(VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(combo->Text(), u"Ремонтники");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(VarToStr(combo->EditValue()), u"Ремонтники");
}

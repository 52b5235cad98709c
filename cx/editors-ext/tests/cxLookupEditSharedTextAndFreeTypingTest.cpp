// The lookup combo box's key when two records share a text, and typing in the free-text style
// (lsEditList): the user's text stays, and the open list follows it as in the other styles.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/Field.h"

namespace {

// Puts a lookup combo box over the category table, with KATID as the key and NAME as the text,
// beside a plain text edit that takes the focus whenever a test has to leave the combo. Each
// helper that changes something pumps messages before it returns, so checks can follow it
// directly.
class CxLookupComboBoxFreeTyping : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 500, 400);
    combo = Add<TcxLookupComboBox>(form, 10, 10, 200, 24);
    TcxLookupComboBoxProperties* p = combo->Properties();
    p->SetListSource(tables.categorySource);
    p->SetKeyFieldNames(u"KATID");
    p->SetListFieldNames(u"NAME");
    other = Add<TcxTextEdit>(form, 10, 200, 200, 24);
    form->Show();
    Pump();
  }
  // Edits through the dataset, as a user of the table would, and leaves the dataset on the renamed
  // record. A failed assertion returns from this helper only; the calling test goes on.
  void Rename(int AKey, const char16_t* AName) {
    TDataSet* categories = tables.categories;
    ASSERT_TRUE(categories->Locate(u"KATID", Variant(AKey), {}));
    categories->Edit();
    categories->FieldByName(u"NAME")->SetAsString(AName);
    categories->Post();
    Pump();
  }
  void FocusCombo() {
    combo->SetFocus();
    Pump();
  }
  // The keys go to whichever control has the focus, so FocusCombo has to come first.
  void Type(const char16_t* AText) {
    SimulateText(AText);
    Pump();
  }
  int ListRows() { return combo->Properties()->Grid()->DataController()->GetRowCount(); }
  String FocusedListText() {
    TcxCustomDataController* list = combo->Properties()->Grid()->DataController();
    return list->DisplayTexts(list->GetFocusedRecordIndex(), 0);
  }

  // Constructed with the fixture, before SetUp runs, which is why SetUp can already hand its
  // source to the combo.
  TLookupGridTables tables;
  TForm* form = nullptr;
  TcxLookupComboBox* combo = nullptr;
  TcxTextEdit* other = nullptr;
};

TEST_F(CxLookupComboBoxFreeTyping, AKeyWhoseTextAnotherRecordSharesReadsBack) {
  Rename(4, u"Dup");
  Rename(5, u"Dup");
  // Both records read "Dup", so finding the key again from the text would give the same record for
  // 4 and 5 and fail for one of them. Going back to 5 also covers a switch in each direction.
  for (int key : {5, 4, 5}) {
    combo->SetEditValue(Variant(key));
    EXPECT_EQ(combo->Text(), u"Dup");
    EXPECT_EQ(combo->EditValue(), Variant(key));
  }
  // Entered and left again without typing, the value stays.
  FocusCombo();
  // Leaving takes the edit's text, and "Dup" alone does not tell 5 from 4; the key must survive.
  other->SetFocus();
  Pump();
  EXPECT_EQ(combo->EditValue(), Variant(5));
}

TEST_F(CxLookupComboBoxFreeTyping, FreeTypingKeepsTheUsersText) {
  combo->Properties()->SetDropDownListStyle(lsEditList);
  combo->Properties()->SetImmediateDropDown(false);
  combo->SetEditValue(Variant(3));
  FocusCombo();
  combo->SelectAll();
  Type(u"Ин");
  // Only the first two characters are compared, because completion may have added the rest of a
  // matching name.
  EXPECT_EQ(combo->Text().substr(0, 2), S("Ин")) << "typing over a selection";
  // End puts the caret behind any completed tail, so the next keys are appended instead of
  // replacing it.
  Key(VK_END);
  Type(u"xq");
  const String typed = combo->Text();
  // The size is unsigned: with fewer than two characters the subtraction below would wrap round
  // and substr would throw.
  ASSERT_GE(typed.size(), 2u);
  EXPECT_EQ(typed.substr(typed.size() - 2), u"xq") << "keys that match nothing";
  // The new name begins with the typed "Ин", so an edit that completed or reread its text after a
  // list change would show it here.
  Rename(7, u"Инженер");
  EXPECT_EQ(combo->Text(), typed) << "a list change keeps what the user typed";
}

// However the list's data changes under a focused edit, the text typed into it and the caret stay.
TEST_F(CxLookupComboBoxFreeTyping, EveryListChangeKeepsWhatTheUserTyped) {
  TDataSet* categories = tables.categories;
  auto* otherSource = new TDataSource(tables.Owner());
  otherSource->SetDataSet(categories);
  // The entries run in this order on one dataset and build on each other: the deletion needs the
  // record added before it, and the filter is switched off again before the dataset is reopened.
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"a record added",
       [&] {
         categories->Append();
         categories->FieldByName(u"NAME")->SetAsString(u"Новые");
         categories->Post();
       }},
      {"a record deleted",
       [&] {
         ASSERT_TRUE(categories->Locate(u"NAME", Variant(String(u"Новые")), {}));
         categories->Delete();
       }},
      {"refreshed", [&] { categories->Refresh(); }},
      {"filtered",
       [&] {
         // Key 3, the value each round starts from, passes this filter.
         categories->SetFilter(u"KATID < 8");
         categories->SetFiltered(true);
       }},
      {"filtered no more", [&] { categories->SetFiltered(false); }},
      {"closed and opened again",
       [&] {
         categories->Close();
         categories->Open();
       }},
      {"another list source", [&] { combo->Properties()->SetListSource(otherSource); }},
  };
  combo->Properties()->SetDropDownListStyle(lsEditList);
  combo->Properties()->SetImmediateDropDown(false);
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Name);
    // Writing the value again discards the text typed in the previous round, so every change meets
    // the same starting state.
    combo->SetEditValue(Variant(3));
    FocusCombo();
    Key(VK_END);
    Type(u"xq");
    const String typed = combo->Text();
    ASSERT_EQ(typed.substr(typed.size() - 2), u"xq");
    // One step left of the end, so a caret thrown to either end of the text would be noticed.
    Key(VK_LEFT);
    const int caret = combo->SelStart();
    ASSERT_EQ(caret, static_cast<int>(typed.size()) - 1);
    c.Change();
    Pump();
    EXPECT_EQ(combo->Text(), typed);
    EXPECT_EQ(combo->SelStart(), caret) << "the caret stays";
    EXPECT_EQ(combo->SelLength(), 0);
    other->SetFocus();
    Pump();
  }
}

TEST_F(CxLookupComboBoxFreeTyping, TheOpenListFollowsTypingInEveryStyle) {
  for (TcxEditDropDownListStyle style : {lsEditFixedList, lsEditList}) {
    SCOPED_TRACE(style);
    combo->Properties()->SetDropDownListStyle(style);
    combo->SetEditValue(Variant(3));
    FocusCombo();
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(combo->DroppedDown());
    combo->SelectAll();
    Type(u"А");
    EXPECT_EQ(ListRows(), 2) << "Архивисты and Абитуриенты";
    EXPECT_EQ(FocusedListText(), S("Архивисты"));
    // The row count and the focused record are checked in both styles, the exact text only in the
    // free one.
    if (style == lsEditList) {
      EXPECT_EQ(combo->Text(), S("А")) << "the free text stays as typed";
    }
    Key(VK_ESCAPE);
    other->SetFocus();
    Pump();
  }
}

}  // namespace

// A free text typed over the selected text, with the list opening on typing or not, is the text the
// edit keeps when the user leaves it.
TEST_F(CxLookupComboBoxFreeTyping, FreeTextTypedOverASelectionStaysOnLeaving) {
  combo->Properties()->SetDropDownListStyle(lsEditList);
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "list opened by typing" : "list closed");
    combo->Properties()->SetImmediateDropDown(immediate);
    combo->SetEditValue(Variant(3));
    FocusCombo();
    combo->SelectAll();
    // Two calls, so messages are pumped between the letters and the second one meets an edit, and
    // perhaps a list, that has already reacted to the first.
    Type(u"C");
    Type(u"e");
    // Checked before the focus moves, so that a failure after it can only come from leaving the
    // edit.
    ASSERT_EQ(combo->Text(), u"Ce");
    other->SetFocus();
    Pump();
    EXPECT_EQ(combo->Text(), u"Ce");
  }
}

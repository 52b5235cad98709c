// The lookup editor's rules over its list: the list column index kept within the columns, circular
// and paged navigation, the drop-down sized to the records, a list record's new text reaching an
// edit that is not being typed in, the key a taken text gives, and which keys navigate the list.

#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOverNamesFixture.h"

namespace {

class LookupComboListRules : public LookupComboOverNamesTest {
 protected:
  TcxLookupComboBoxProperties* P() { return combo_->Properties(); }
  TcxCustomLookupEditLookupData* Data() { return combo_->EditLookupData(); }
  // Posting the edit is what tells the list's users of the new text. A failed Locate leaves only
  // this helper, not the calling test.
  void Rename(int AId, const char16_t* AName) {
    ASSERT_TRUE(list_->Locate(u"ID", AId, {}));
    list_->Edit();
    list_->FieldByName(u"NAME")->SetValue(Variant(String(AName)));
    list_->Post();
    Settle();
  }
};

TEST_F(LookupComboListRules, ListFieldIndexStaysWithinTheColumns) {
  ShowOver({u"Belov", u"Kim"});
  P()->SetListFieldNames(u"ID;NAME");
  // With two columns the valid indexes are 0 and 1, so 5 is stored as 1 and -3 as 0.
  struct {
    int set, stored;
  } const cases[] = {{1, 1}, {5, 1}, {-3, 0}, {0, 0}};
  for (auto c : cases) {
    P()->SetListFieldIndex(c.set);
    EXPECT_EQ(P()->ListFieldIndex(), c.stored) << c.set;
  }
  P()->SetListFieldIndex(1);
  P()->SetListFieldNames(u"NAME");  // one column left: the index follows it
  EXPECT_EQ(P()->ListFieldIndex(), 0);
  // Without columns the stored index is 0, the same as for a first column; only the effective
  // index, -1, tells that there is no column to show.
  P()->SetListFieldNames(u"");
  P()->SetListFieldIndex(4);
  EXPECT_EQ(P()->ListFieldIndex(), 0);
  EXPECT_EQ(P()->GetEffectiveListIndex(), -1);
  EXPECT_TRUE(Data()->IsEmpty());
}

TEST_F(LookupComboListRules, NavigationWrapsOnlyWhenCircularAndPagesByTheDropDownRows) {
  ShowOver({u"A1", u"A2", u"A3", u"A4", u"A5", u"A6", u"A7"});
  // A page is as long as the drop-down rows: from key 1 page down gives 1 + 3 = 4, and from key 6
  // page up gives 6 - 3 = 3.
  P()->SetDropDownRows(3);
  struct {
    const char* what;
    int from;
    TcxLookupNavigation direction;
    bool circular;
    int key;
  } const cases[] = {
      {"next from the last, circular", 7, lnNext, true, 1},
      {"next from the last", 7, lnNext, false, 7},
      {"prior from the first, circular", 1, lnPrior, true, 7},
      {"page down", 1, lnPageDown, false, 4},
      {"page up", 6, lnPageUp, false, 3},
      {"first", 5, lnFirst, false, 1},
      {"last", 2, lnLast, true, 7},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    combo_->SetEditValue(c.from);
    // Navigation starts from the current key, so each case sets its own start and does not depend
    // on where the case before it ended.
    Data()->SetCurrentKey(c.from);
    Data()->Navigate(c.direction, c.circular);
    EXPECT_EQ(Data()->Key(), Variant(c.key));
  }
}

TEST_F(LookupComboListRules, DropDownIsAsHighAsTheRecordsUpToTheRows) {
  ShowOver({u"Belov", u"Kim", u"Orlova"});
  Key(VK_DOWN, 4);  // the list laid out once, as the drop-down shows it
  Key(VK_ESCAPE);
  const int perRow = P()->GetPopupHeightForRows(2) - P()->GetPopupHeightForRows(1);
  ASSERT_GT(perRow, 0);
  SIZE size{};
  // The limits of 1000 are generous, so the number of records decides the height: three records
  // give three rows.
  Data()->GetListSize(1000, 1000, size);
  EXPECT_EQ(size.cy, P()->GetPopupHeightForRows(3));
  // An empty list still keeps the height of one row instead of shrinking to nothing.
  list_->ClearRows();
  list_->Close();
  list_->Open();
  Settle();
  Data()->GetListSize(1000, 1000, size);
  EXPECT_EQ(size.cy, P()->GetPopupHeightForRows(1));
  EXPECT_TRUE(Data()->IsEmpty());
}

TEST_F(LookupComboListRules, NewRecordTextReachesAnEditNotBeingTypedIn) {
  ShowOver({u"Belov", u"Kim", u"Orlova"});
  P()->SetDropDownListStyle(lsEditList);
  // With the immediate drop-down off and a style that accepts text outside the list, "Kimx" stays
  // in the edit as typed.
  P()->SetImmediateDropDown(false);
  auto* second = Add<TcxLookupComboBox>(form_, 10, 60, 200, 24);
  second->SetProperties(P());
  second->SetEditValue(3);
  combo_->SetEditValue(2);
  Settle();
  Key(VK_END);
  Perform(u"x");
  ASSERT_EQ(StringToUtf8(combo_->Text()), "Kimx");

  // Both edits show a record that gets renamed, but the first holds unfinished typing. Overwriting
  // it would lose the user's input, so only the second edit takes the new text.
  Rename(2, u"Kimura");
  Rename(3, u"Орлова");

  EXPECT_EQ(StringToUtf8(second->Text()), "Орлова");
  EXPECT_EQ(StringToUtf8(combo_->Text()), "Kimx");
}

TEST_F(LookupComboListRules, TakenTextGivesTheKey) {
  ShowOver({u"Belov", u"Kim", u"Orlova", u"Kim"});
  // Keys 2 and 4 share the text "Kim". The exact text of the current record keeps its key 4, while
  // "kim" differs in case and gives the first match, 2. Text that matches no record, and empty
  // text, give Null.
  combo_->SetEditValue(4);
  Settle();
  ASSERT_EQ(StringToUtf8(combo_->Text()), "Kim");
  struct {
    const char16_t* text;
    Variant key;
  } const cases[] = {{u"Kim", 4}, {u"kim", 2}, {u"ORLOVA", 3}, {u"Nobody", Null()}, {u"", Null()}};
  for (auto c : cases) {
    Variant key;
    combo_->DisplayToEditValue(Variant(String(c.text)), key, true);
    EXPECT_EQ(key, c.key) << StringToUtf8(c.text);
  }
}

TEST_F(LookupComboListRules, OnlyListKeysNavigate) {
  ShowOver({u"Belov"});
  // Home and End navigate the list only with Ctrl, and the arrows stop navigating once Alt is
  // held, as Alt+Down opens the list. Shift does not keep Page Down from navigating.
  struct {
    WORD key;
    TShiftState shift;
    bool navigates;
  } const cases[] = {
      {VK_DOWN, {}, true},          {VK_UP, {}, true},           {VK_PRIOR, {}, true},
      {VK_NEXT, {ssShift}, true},   {VK_DOWN, {ssAlt}, false},   {VK_UP, {ssAlt}, false},
      {VK_HOME, {}, false},         {VK_END, {}, false},         {VK_HOME, {ssCtrl}, true},
      {VK_END, {ssCtrl}, true},     {VK_LEFT, {}, false},        {VK_RETURN, {}, false},
  };
  for (auto c : cases) EXPECT_EQ(P()->IsPopupNavigationKey(c.key, c.shift), c.navigates) << c.key;
}

}  // namespace

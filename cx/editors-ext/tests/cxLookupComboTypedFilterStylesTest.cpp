// A lookup combo box on a shown form, typed into as a user types: the incremental filter of the open
// list in each list style, the list after closing, navigation keys, the key a text gives, and the
// text a key shows after the list's data change.
#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "cx/editors/cxTextEdit.h"

namespace {

class LookupComboTypedFilterTest : public CxLookupComboOnFormTest {
 protected:
  // Pumps repeatedly so that the list has caught up with the typing before a test looks at it.
  static void Type(const String& AText) {
    SimulateText(AText);
    for (int i = 0; i < 3; ++i) Pump();
  }
  // False both when no row has the focus (a negative index, which is never passed on to
  // IsRowSelected) and when the focused row is merely not selected.
  bool FocusedRowSelected() {
    TcxCustomDataController* dc = combo->Properties()->Grid()->DataController();
    const int row = dc->GetFocusedRowIndex();
    return row >= 0 && dc->IsRowSelected(row);
  }
  // Somewhere to click so that the focus leaves the combo box, which makes it take its text. Needs
  // the form, so call it after ShowCombo.
  TcxTextEdit* AddOtherEdit() {
    auto* other = Add<TcxTextEdit>(form, 10, 200, 180, 24);
    Pump();
    return other;
  }
};

}  // namespace

TEST_F(LookupComboTypedFilterTest, TypedTextFiltersTheOpenListAndAMissKeepsOrEmptiesItByStyle) {
  struct Case {
    TcxEditDropDownListStyle style;
    int rowsAfterMiss;
  };
  // After a miss the two fixed styles keep the two rows last matched, while lsEditList filters
  // down to none.
  for (const Case& c : {Case{lsEditFixedList, 2}, Case{lsFixedList, 2}, Case{lsEditList, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    MakeList({u"ABC", u"Abd", u"Xyz"});
    ShowCombo();
    combo->Properties()->SetDropDownListStyle(c.style);
    Key(VK_DOWN, 4);
    ASSERT_TRUE(combo->DroppedDown());
    ASSERT_EQ(ListRowCount(), 3);

    // Letter case is ignored: "ab" leaves "ABC" and "Abd", with the focus on the first.
    Type(u"ab");
    EXPECT_EQ(ListRowCount(), 2);
    EXPECT_EQ(combo->Properties()->Grid()->FocusedRowIndex(), 0);
    if (c.style != lsEditList) {  // the free-text style keeps the text as typed
      EXPECT_EQ(combo->Text(), u"ABC");  // the typed part in the record's own letter case
      EXPECT_EQ(combo->SelStart(), 2);
      EXPECT_TRUE(FocusedRowSelected());
    }

    // In the fixed styles this key replaces the selected "C", so the text searched for is "abx",
    // which no record begins with.
    Type(u"x");
    EXPECT_EQ(ListRowCount(), c.rowsAfterMiss);
    EXPECT_FALSE(FocusedRowSelected());

    Key(VK_ESCAPE);
    ASSERT_FALSE(combo->DroppedDown());
    Key(VK_DOWN, 4);
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(ListRowCount(), 3);  // closing removed the filter
    Key(VK_ESCAPE);

    // The form goes before the next round's MakeList replaces the list and the source, so no combo
    // box is left over freed ones. Forget still needs the pointer's value, so it is cleared last.
    delete form;
    Forget(form);
    form = nullptr;
  }
}

TEST_F(LookupComboTypedFilterTest, DropDownHasOneRowPerRecordUpToDropDownRowsAndOneForAnEmptyList) {
  MakeList({u"Один", u"Два", u"Три"});
  ShowCombo();
  TcxLookupDBGrid* grid = combo->Properties()->Grid();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  // Three records are fewer than the default eight DropDownRows, so the height is that of three
  // rows.
  EXPECT_EQ(grid->ClientHeight(), grid->GetPopupHeightForRows(3));
  Key(VK_ESCAPE);

  // Delete removes the current record, so the loop starts from the first and runs until none is
  // left.
  list->First();
  while (!list->IsEmpty()) list->Delete();
  Pump();
  SIZE size{};
  // The size is asked for directly, with the list closed; an empty list still gets the height of
  // one row.
  combo->EditLookupData()->GetListSize(0, 0, size);
  EXPECT_EQ(size.cy, grid->GetPopupHeightForRows(1));
  EXPECT_TRUE(combo->EditLookupData()->IsEmpty());
}

// IDs follow the list order, so the edit value also tells the position among the seven records.
TEST_F(LookupComboTypedFilterTest, NavigationWrapsOnlyWhenCircularAndPagesByDropDownRows) {
  MakeList({u"a1", u"a2", u"a3", u"a4", u"a5", u"a6", u"a7"});
  ShowCombo();
  combo->Properties()->SetDropDownRows(3);
  TcxCustomLookupEditLookupData* data = combo->EditLookupData();
  combo->SetEditValue(7);
  // Already on the last record: without wrapping the value stays 7, with it the next step gives 1.
  data->Navigate(lnNext, false);
  EXPECT_EQ(combo->EditValue(), Variant(7));
  data->Navigate(lnNext, true);
  EXPECT_EQ(combo->EditValue(), Variant(1));
  EXPECT_EQ(combo->Text(), u"a1");
  data->Navigate(lnPrior, true);
  EXPECT_EQ(combo->EditValue(), Variant(7));
  data->Navigate(lnFirst, false);
  // A page is DropDownRows records: from 1 down by 3 is 4, and a page up returns to 1.
  data->Navigate(lnPageDown, false);
  EXPECT_EQ(combo->EditValue(), Variant(4));
  data->Navigate(lnPageUp, false);
  EXPECT_EQ(combo->EditValue(), Variant(1));
}

TEST_F(LookupComboTypedFilterTest, CtrlHomeAndCtrlEndChooseEndsWhileHomeAndAltDownDoNotNavigate) {
  MakeList({u"Первый", u"Второй", u"Третий"});
  ShowCombo();
  combo->SetEditValue(2);
  Pump();
  // Home without Ctrl leaves the record alone; with Ctrl, Home and End choose the first and the
  // last.
  Key(VK_HOME);
  EXPECT_EQ(combo->Text(), u"Второй");
  Key(VK_END, 2);
  EXPECT_EQ(combo->Text(), u"Третий");
  Key(VK_HOME, 2);
  EXPECT_EQ(combo->Text(), u"Первый");
  // Alt+Down opens the list and, pressed again, closes it; neither press moves to another record,
  // though a plain Down counts as navigation.
  Key(VK_DOWN, 4);
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), u"Первый");
  Key(VK_DOWN, 4);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), u"Первый");
  EXPECT_TRUE(combo->Properties()->IsPopupNavigationKey(VK_DOWN, {}));
  EXPECT_FALSE(combo->Properties()->IsPopupNavigationKey(VK_DOWN, TShiftState{ssAlt}));
  EXPECT_FALSE(combo->Properties()->IsPopupNavigationKey(VK_END, {}));
}

TEST_F(LookupComboTypedFilterTest, TakenTextKeepsItsKeyAmongDuplicatesElseFirstMatchElseNull) {
  MakeList({u"Анна", u"Борис", u"Анна"});
  ShowCombo();
  combo->Properties()->SetDropDownListStyle(lsEditList);
  TcxTextEdit* other = AddOtherEdit();
  // Key 3 is the second "Анна"; a plain search by text would find key 1 instead.
  combo->SetEditValue(3);
  Pump();
  ASSERT_EQ(combo->Text(), u"Анна");
  Click(other, 10, 10);
  EXPECT_EQ(combo->EditValue(), Variant(3));  // the unchanged text keeps the second "Анна"

  Click(combo, 10, 10);
  combo->SelectAll();
  // Typed over the whole selected text. The match ignores letter case, and the edit then shows the
  // record's own spelling.
  Type(u"БОРИС");
  Click(other, 10, 10);
  EXPECT_EQ(combo->EditValue(), Variant(2));
  EXPECT_EQ(combo->Text(), u"Борис");

  Click(combo, 10, 10);
  combo->SelectAll();
  // lsEditList accepts text that names no record, but there is no key for it, so the value becomes
  // Null.
  Type(u"Никто");
  Click(other, 10, 10);
  EXPECT_TRUE(VarIsNull(combo->EditValue()));
}

TEST_F(LookupComboTypedFilterTest, ListDataChangeShowsInAnIdleEditButNotOverUnsavedTyping) {
  MakeList({u"Москва", u"Казань"});
  ShowCombo();
  combo->Properties()->SetDropDownListStyle(lsEditList);
  auto* idle = PlacedEdit<TcxLookupComboBox>(form);
  idle->SetTop(60);
  idle->SetProperties(combo->Properties());
  TcxTextEdit* other = AddOtherEdit();
  (void)other;
  combo->SetEditValue(2);
  idle->SetEditValue(2);
  Pump();
  ASSERT_EQ(idle->Text(), u"Казань");
  combo->SelectAll();
  Type(u"Каз");
  // Remembered as shown, so the last check compares with whatever the typing left there.
  const String typed = combo->Text();

  // Renames the record both edits have as their value, so each has a reason to refresh; only the
  // one without pending typing may do so.
  ASSERT_TRUE(list->Locate(u"ID", 2, {}));
  list->Edit();
  list->FieldByName(u"NAME")->SetAsString(u"Самара");
  list->Post();
  for (int i = 0; i < 3; ++i) Pump();

  EXPECT_EQ(idle->Text(), u"Самара");
  EXPECT_EQ(combo->Text(), typed);
}

TEST(LookupListFieldIndexTest, ListFieldIndexIsClampedToTheColumns) {
  TcxLookupComboBoxProperties p(nullptr);
  // With no columns at all the stored index falls to 0, while the effective index is -1.
  p.SetListFieldIndex(5);
  EXPECT_EQ(p.ListFieldIndex(), 0);
  EXPECT_EQ(p.GetEffectiveListIndex(), -1);
  p.ListColumns()->Add()->SetFieldName(u"A");
  p.ListColumns()->Add()->SetFieldName(u"B");
  // Two columns allow 0 and 1, so 5 becomes 1 and -3 becomes 0.
  p.SetListFieldIndex(5);
  EXPECT_EQ(p.ListFieldIndex(), 1);
  p.SetListFieldIndex(-3);
  EXPECT_EQ(p.ListFieldIndex(), 0);
  p.SetListFieldIndex(1);
  delete p.ListColumns()->Items(1);
  // Clamps again after the column is deleted: with one column left, 1 becomes 0.
  p.CheckListFieldIndex();
  EXPECT_EQ(p.ListFieldIndex(), 0);
}

// The unbound provider's editing states: inserting and appending, posting an untouched record,
// cancelling an edit or an insert, values written by text, group values given to a new record, and
// deleting selections that hold group rows.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Exceptions.h"

namespace providerEditStates {

// A controller with columns A (integer) and B (string) over the rows given as (A, B) pairs.
struct TProviderData {
  explicit TProviderData(const std::vector<std::pair<int, const char*>>& ARows) {
    dc = cxCreateDataController<TTestController>(nullptr);
    a = dc->AddColumn("A", TcxIntegerValueType::Class());
    b = dc->AddColumn("B", TcxStringValueType::Class());
    std::vector<std::vector<Variant>> rows;
    for (auto [av, bv] : ARows) rows.push_back({Variant(av), bv ? Ansi(bv) : Null()});
    Fill(dc.get(), rows);
  }
  TcxCustomDataProvider* Provider() const { return dc->Provider(); }
  // "A:B" of each record in record order ("-" for Null).
  std::vector<std::string> Records() {
    std::vector<std::string> result;
    for (int r = 0; r < dc->GetRecordCount(); ++r) {
      Variant av = dc->Values(r, a), bv = dc->Values(r, b);
      result.push_back((VarIsNull(av) ? std::string("-") : StringToUtf8(VarToStr(av))) + ":" +
                       (VarIsNull(bv) ? std::string("-") : StringToUtf8(VarToStr(bv))));
    }
    return result;
  }
  void GroupByA() { dc->Groups()->ChangeGroupIndex(a, 0); }

  std::unique_ptr<TTestController> dc;
  int a, b;
};

using TRecords = std::vector<std::string>;

TEST(cxProviderInserting, AnUntouchedNewRecordStaysTheOnlyOne) {
  for (bool append : {false, true}) {
    TProviderData d({{1, "x"}, {2, "y"}});
    d.dc->ChangeFocusedRowIndex(1);
    append ? d.dc->Append() : d.dc->Insert();
    append ? d.dc->Append() : d.dc->Insert();
    EXPECT_EQ(d.dc->GetRecordCount(), 3) << append;
    EXPECT_TRUE(d.Provider()->IsInserting()) << append;
    // Posting it untouched takes it away again.
    d.dc->Post();
    EXPECT_FALSE(d.Provider()->IsEditing()) << append;
    EXPECT_EQ(d.Records(), (TRecords{"1:x", "2:y"})) << append;
  }
}

TEST(cxProviderInserting, InsertGoesBeforeTheFocusedRecordAppendAfterTheLast) {
  TProviderData d({{1, "x"}, {2, "y"}, {3, "z"}});
  d.dc->ChangeFocusedRowIndex(1);
  d.dc->Insert();
  d.dc->SetEditValue(d.a, Variant(9), evsValue);
  d.dc->Post();
  EXPECT_EQ(d.Records(), (TRecords{"1:x", "9:-", "2:y", "3:z"}));
  d.dc->Append();
  EXPECT_EQ(d.dc->GetFocusedRecordIndex(), 4);
  d.dc->SetEditValue(d.b, Ansi("w"), evsValue);
  d.dc->Post();
  EXPECT_EQ(d.Records(), (TRecords{"1:x", "9:-", "2:y", "3:z", "-:w"}));
}

TEST(cxProviderInserting, InsertingWhileAnotherEditIsChangedPostsItFirst) {
  TProviderData d({{1, "x"}, {2, "y"}});
  d.dc->ChangeFocusedRowIndex(0);
  d.dc->Edit();
  d.dc->SetEditValue(d.b, Ansi("edited"), evsValue);
  d.dc->Append();
  EXPECT_EQ(d.dc->Values(0, d.b), Ansi("edited"));
  EXPECT_TRUE(d.Provider()->IsInserting());
  d.dc->Cancel();
  EXPECT_EQ(d.Records(), (TRecords{"1:edited", "2:y"}));
}

TEST(cxProviderCancelling, AnEditGetsBackEveryValue) {
  TProviderData d({{1, "x"}, {2, nullptr}});
  d.dc->ChangeFocusedRowIndex(1);
  d.dc->Edit();
  d.dc->SetEditValue(d.a, Variant(20), evsValue);
  d.dc->SetEditValue(d.b, Ansi("set"), evsValue);
  EXPECT_TRUE(d.Provider()->IsModified());
  d.dc->Cancel();
  EXPECT_EQ(d.Records(), (TRecords{"1:x", "2:-"}));
  EXPECT_FALSE(d.Provider()->IsEditing());
  EXPECT_FALSE(d.Provider()->IsModified());
  EXPECT_EQ(d.Provider()->EditBufferRecord(), 0);
  // A second edit of the same record starts from its values, not from the first edit's copy.
  d.dc->Edit();
  d.dc->SetEditValue(d.a, Variant(5), evsValue);
  d.dc->Post();
  d.dc->Edit();
  d.dc->SetEditValue(d.a, Variant(6), evsValue);
  d.dc->Cancel();
  EXPECT_EQ(d.Records(), (TRecords{"1:x", "5:-"}));
}

TEST(cxProviderCancelling, AnInsertAtTheEndFocusesTheNewLastRecord) {
  TProviderData d({{1, "x"}, {2, "y"}, {3, "z"}});
  d.dc->ChangeFocusedRowIndex(0);
  d.dc->Append();
  d.dc->SetEditValue(d.a, Variant(4), evsValue);
  d.dc->Cancel();
  EXPECT_EQ(d.dc->GetRecordCount(), 3);
  EXPECT_EQ(d.dc->GetFocusedRecordIndex(), 2);
  EXPECT_EQ(d.dc->GetFocusedRowIndex(), 2);

  d.dc->ChangeFocusedRowIndex(1);
  d.dc->Insert();
  d.dc->SetEditValue(d.a, Variant(4), evsValue);
  d.dc->Cancel();
  EXPECT_EQ(d.Records(), (TRecords{"1:x", "2:y", "3:z"}));
  EXPECT_GE(d.dc->GetFocusedRowIndex(), 0);
}

TEST(cxProviderValues, TextSourceWritesNullForAnEmptyText) {
  struct TEditCase {
    TcxEditValueSource source;
    Variant value;
    bool null;
  };
  const TEditCase cases[] = {
      {evsText, Wide(""), true}, {evsText, Ansi(""), true}, {evsValue, Ansi(""), false}, {evsText, Wide("t"), false},
  };
  for (const TEditCase& c : cases) {
    TProviderData d({{1, "x"}});
    d.dc->ChangeFocusedRowIndex(0);
    d.dc->Edit();
    d.dc->SetEditValue(d.b, c.value, c.source);
    EXPECT_EQ(VarIsNull(d.dc->Values(0, d.b)), c.null) << int(c.source);
    EXPECT_TRUE(d.Provider()->IsModified());
    d.dc->Post();
    EXPECT_EQ(VarIsNull(d.dc->Values(0, d.b)), c.null) << int(c.source);
  }
}

TEST(cxProviderValues, EditValueWithoutAnEditedRecordIsAnError) {
  TProviderData d({{1, "x"}});
  Variant value;
  EXPECT_THROW(d.Provider()->GetEditValue(NoRecordIndex, d.dc->GetItemField(d.a), value, evsValue),
               EcxInvalidDataControllerOperation);
  EXPECT_THROW(d.Provider()->EditRecord(5), EcxInvalidDataControllerOperation);
  EXPECT_FALSE(d.Provider()->IsEditing());
}

TEST(cxProviderValues, ANewRecordTakesItsGroupValuesWhenAsked) {
  for (bool assign : {true, false}) {
    TProviderData d({{1, "x"}, {2, "y"}, {2, "z"}});
    TcxDataControllerOptions options = d.dc->GetOptions();
    if (!assign) options.Exclude(dcoAssignGroupingValues);
    d.dc->SetOptions(options);
    d.GroupByA();
    d.dc->Groups()->ChangeExpanding(1, true, false);  // the group A = 2
    ASSERT_EQ(d.dc->GetRowCount(), 4);
    d.dc->ChangeFocusedRowIndex(2);
    int source = d.dc->GetFocusedRecordIndex();
    ASSERT_EQ(d.dc->Values(source, d.a), Variant(2));
    d.dc->Insert();
    int inserted = d.Provider()->EditingRecordIndex();
    d.dc->SetEditValue(d.b, Ansi("new"), evsValue);
    d.dc->Post();
    EXPECT_EQ(VarIsNull(d.dc->Values(inserted, d.a)), !assign) << assign;
    if (assign) {
      EXPECT_EQ(d.dc->Values(inserted, d.a), Variant(2));
    }
  }
}

TEST(cxProviderDeleting, AGroupRowWithItsOwnRecordSelectedDeletesEachOnce) {
  TProviderData d({{1, "a"}, {2, "b"}, {2, "c"}, {3, "d"}});
  d.dc->SetMultiSelect(true);
  d.GroupByA();
  d.dc->Groups()->ChangeExpanding(1, true, false);  // rows: [1], [2], b, c, [3]
  ASSERT_EQ(d.dc->GetRowCount(), 5);
  d.dc->ChangeRowSelection(1, true);
  d.dc->ChangeRowSelection(3, true);
  d.dc->ChangeRowSelection(4, true);
  d.dc->DeleteSelection();
  EXPECT_EQ(d.Records(), (TRecords{"1:a"}));
  EXPECT_EQ(d.dc->GetSelectedCount(), 0);
  EXPECT_GE(d.dc->GetFocusedRecordIndex(), 0);
}

// A record selected and then hidden by collapsing its group is not deleted with the rows the user
// sees selected, whether the controller keeps it selected (no saved expanding) or drops it.
TEST(cxProviderDeleting, SelectedRecordsHiddenByACollapsedGroupStay) {
  for (bool save : {true, false}) {
    TProviderData d({{1, "a"}, {2, "b"}, {2, "c"}, {3, "d"}});
    TcxDataControllerOptions options = d.dc->GetOptions();
    if (!save) options.Exclude(dcoSaveExpanding);
    d.dc->SetOptions(options);
    d.dc->SetMultiSelect(true);
    d.GroupByA();
    d.dc->Groups()->ChangeExpanding(0, true, false);
    d.dc->Groups()->ChangeExpanding(2, true, false);  // rows: [1], a, [2], b, c, [3]
    ASSERT_EQ(d.dc->GetRowCount(), 6);
    d.dc->ChangeRowSelection(1, true);                // a
    d.dc->ChangeRowSelection(4, true);                // c
    d.dc->Groups()->ChangeExpanding(2, false, false);  // rows: [1], a, [2], [3]
    EXPECT_NO_THROW(d.dc->DeleteSelection()) << save;
    EXPECT_EQ(d.Records(), (TRecords{"2:b", "2:c", "3:d"})) << save;
    EXPECT_EQ(d.dc->GetSelectedCount(), 0) << save;
  }
}

TEST(cxProviderDeleting, OnAFocusedGroupRowTheProviderDeletesItsFirstRecordTheControllerAll) {
  TProviderData d({{2, "b"}, {1, "a"}, {2, "c"}, {3, "d"}});
  d.GroupByA();
  d.dc->ChangeFocusedRowIndex(1);  // the group A = 2
  d.Provider()->Delete();
  EXPECT_EQ(d.Records(), (TRecords{"1:a", "2:c", "3:d"}));
  EXPECT_NE(d.dc->GetFocusedRowIndex(), -1);
  d.dc->ChangeFocusedRowIndex(1);
  d.dc->DeleteFocused();
  EXPECT_EQ(d.Records(), (TRecords{"1:a", "3:d"}));
}

TEST(cxProviderDeleting, DeletingTheLastRecordFocusesTheNewLast) {
  TProviderData d({{1, "a"}, {2, "b"}, {3, "c"}});
  d.dc->ChangeFocusedRowIndex(2);
  d.dc->DeleteFocused();
  EXPECT_EQ(d.dc->GetFocusedRecordIndex(), 1);
  d.dc->ChangeFocusedRowIndex(0);
  d.dc->DeleteFocused();
  d.dc->DeleteFocused();
  EXPECT_EQ(d.dc->GetRecordCount(), 0);
  EXPECT_EQ(d.dc->GetFocusedRowIndex(), -1);
  d.dc->DeleteFocused();  // nothing left: nothing happens
  EXPECT_EQ(d.dc->GetRecordCount(), 0);
}

TEST(cxProviderNewItemRow, PostingItAppendsACopyAndCancellingLeavesNoRecord) {
  TProviderData d({{1, "a"}});
  d.dc->SetNewItemRowEnabled(true);
  d.dc->SetNewItemRowFocused(true);
  d.dc->Edit();
  EXPECT_TRUE(d.Provider()->IsInserting());
  d.dc->SetEditValue(d.a, Variant(7), evsValue);
  d.dc->SetEditValue(d.b, Ansi("n"), evsValue);
  d.dc->Post();
  EXPECT_EQ(d.Records(), (TRecords{"1:a", "7:n"}));
  EXPECT_EQ(d.Provider()->AppendedRecordIndex, -1);  // the controller's Post resets it

  d.dc->SetNewItemRowFocused(true);
  d.dc->Edit();
  d.dc->SetEditValue(d.a, Variant(8), evsValue);
  d.dc->Cancel();
  EXPECT_EQ(d.Records(), (TRecords{"1:a", "7:n"}));
  EXPECT_FALSE(d.Provider()->IsEditing());
}

TEST(cxProviderLifetime, AControllerFreedWhileEditingOrInsertingLeavesNothingBehind) {
  for (int step = 0; step < 4; ++step) {
    TProviderData d({{1, "a"}, {2, "b"}});
    d.dc->ChangeFocusedRowIndex(0);
    if (step == 3) d.dc->SetNewItemRowEnabled(true);
    switch (step) {
      case 0:
        d.dc->Edit();
        break;
      case 1:
        d.dc->Insert();
        break;
      case 2:
        d.dc->Append();
        break;
      case 3:
        d.dc->SetNewItemRowFocused(true);
        d.dc->Edit();
        break;
    }
    d.dc->SetEditValue(d.b, Ansi("pending"), evsValue);
    EXPECT_TRUE(d.Provider()->IsEditing()) << step;
    d.dc.reset();  // the sanitizers tell what is left or touched after
  }
}

TEST(cxProviderNotifications, DataChangesWaitForNoLockAndClearTheChangingFlag) {
  TProviderData d({{1, "a"}});
  int changed = 0;
  d.dc->OnDataChanged = [&](TObject*) { ++changed; };
  d.Provider()->Lock();
  d.Provider()->SetChanging();
  d.Provider()->DataChanged(4);
  EXPECT_EQ(changed, 0);
  EXPECT_FALSE(d.Provider()->IsChanging());
  d.Provider()->Unlock();
  d.Provider()->DataChanged(4);
  EXPECT_EQ(changed, 1);
}

}  // namespace providerEditStates

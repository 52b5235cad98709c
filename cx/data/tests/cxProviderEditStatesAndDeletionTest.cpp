// The unbound provider's editing states: where inserts and appends go, cancelling an edit twice,
// values written by text or by value, deleting selections that hold group rows or hidden records,
// the new-item row cancelled, the lock on data changes, and a controller freed while editing.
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

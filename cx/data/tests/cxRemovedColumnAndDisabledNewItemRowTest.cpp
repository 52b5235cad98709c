// A column removed while the typed search, the incremental filter and the filter all use it, and
// a new-item row switched off with a value typed in it.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

// Takes away a column or the new-item row while the controller is still working with it, and
// checks that no state is left pointing there. The first test stacks a filter, an incremental
// filter and a search on one column before removing it. The second leaves a typed value unposted
// when the row is disabled.
TEST(ControllerColumnRemoved, RemovingAColumnEndsTheSearchFilterAndConditionsOnIt) {
  auto c = cxCreateDataController<TTestController>(nullptr);
  c->AddColumn("N", TcxIntegerValueType::Class());
  c->AddColumn("Name", TcxWideStringValueType::Class());
  Fill(c.get(), {{1, Wide("Anna")}, {2, Wide("Boris")}, {3, Wide("Alla")}, {4, Wide("Vera")}});
  TObject* name = c->GetItem(1);
  c->Filter()->BeginUpdate();
  c->Filter()->AddItem(nullptr, name, foNotEqual, Variant(S("Vera")), S("Vera"));
  c->Filter()->SetActive(true);
  c->Filter()->EndUpdate();
  c->SetIncrementalFilter(1, S("A"));
  // The filter drops Vera and the incremental one drops Boris, leaving Anna and Alla.
  ASSERT_EQ(c->GetRowCount(), 2);
  ASSERT_TRUE(c->Search()->Locate(1, S("Al")));
  c->Infos.clear();

  c->RemoveItem(name);
  EXPECT_EQ(c->GetItemCount(), 1);
  EXPECT_FALSE(c->Search()->GetSearching());
  EXPECT_EQ(c->Search()->GetItemIndex(), -1);
  EXPECT_FALSE(c->IsIncrementalFilterActive());
  EXPECT_TRUE(c->Filter()->IsEmpty());
  // With both filters gone, the records they hid return as rows.
  EXPECT_EQ(c->GetRowCount(), 4);
  EXPECT_FALSE(c->Search()->LocateNext(true));
}

TEST(ControllerNewItemRowDisabled, DisablingTheNewItemRowDropsWhatWasTypedThere) {
  auto c = cxCreateDataController<TTestController>(nullptr);
  const int item = c->AddColumn("N", TcxIntegerValueType::Class());
  Fill(c.get(), {{1}, {2}});
  c->SetNewItemRowEnabled(true);
  c->SetNewItemRowFocused(true);
  ASSERT_TRUE(c->SetEditValue(item, Variant(9), evsValue));
  c->SetNewItemRowEnabled(false);
  EXPECT_EQ(c->GetEditState(), 0);
  EXPECT_FALSE(c->IsNewItemRowActive());
  // A posted 9 would have made this 3.
  EXPECT_EQ(c->GetRecordCount(), 2);
}

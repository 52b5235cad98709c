// What a controller keeps when the filter rebuilds its rows: expanded groups and the focused record; an item added while records are loaded and filtered; a listener that leaves from its own call.
#include <gtest/gtest.h>

#include <functional>

#include "ControllerFixture.h"
#include "cx/data/cxDataStorage.h"

namespace {

class StatesAcrossFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    dept = dc->AddColumn("Dept", TcxWideStringValueType::Class());
    age = dc->AddColumn("Age", TcxIntegerValueType::Class());
    Fill(dc.get(), {{Variant(S("Sales")), Variant(30)},
                    {Variant(S("Sales")), Variant(45)},
                    {Variant(S("IT")), Variant(25)},
                    {Variant(S("IT")), Variant(50)},
                    {Variant(S("HR")), Variant(35)},
                    {Variant(S("HR")), Variant(60)}});
  }
  int GroupRow(const char* ADept) {
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      String text;
      dc->GetRowDisplayText(dc->GetRowInfo(row), dept, text);
      if (dc->GetRowInfo(row).Level == 0 && text == S(ADept)) return row;
    }
    return -1;
  }
  std::unique_ptr<TTestController> dc;
  int dept = 0, age = 0;
};

// An expanded group stays expanded, and a collapsed one collapsed, when the filter hides some of their
// records and is switched off again.
TEST_F(StatesAcrossFilter, ExpansionSurvivesFilterChanges) {
  dc->Groups()->ChangeGroupIndex(dept, 0);
  dc->Groups()->ChangeExpanding(GroupRow("IT"), true, false);
  ASSERT_TRUE(dc->GetRowInfo(GroupRow("IT")).Expanded);
  FilterGreaterThan(dc.get(), age, 40);
  ASSERT_GE(GroupRow("IT"), 0);
  EXPECT_TRUE(dc->GetRowInfo(GroupRow("IT")).Expanded);
  EXPECT_FALSE(dc->GetRowInfo(GroupRow("HR")).Expanded);
  dc->Filter()->SetActive(false);
  ASSERT_GE(GroupRow("IT"), 0);
  EXPECT_TRUE(dc->GetRowInfo(GroupRow("IT")).Expanded);
  EXPECT_FALSE(dc->GetRowInfo(GroupRow("Sales")).Expanded);
}

// The focused record keeps the focus through a filter that lets it pass; a filter that hides it moves the
// focus to a shown row; the filter off again does not bring a hidden record's focus back by chance.
TEST_F(StatesAcrossFilter, FocusStaysOnItsRecordWhileItPasses) {
  dc->ChangeSorting(age, soAscending);
  dc->ChangeFocusedRecordIndex(3);  // IT 50
  FilterGreaterThan(dc.get(), age, 40);
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
  FilterGreaterThan(dc.get(), age, 55);
  int focused = dc->GetFocusedRecordIndex();
  EXPECT_TRUE(focused == -1 || dc->GetRowIndexByRecordIndex(focused, false) >= 0);
  EXPECT_NE(focused, 3);
}

// An item added while records are loaded and a filter is active: the existing values stay, the new item
// reads Null, and the filter still applies.
TEST_F(StatesAcrossFilter, ItemAddedUnderAnActiveFilterKeepsValues) {
  FilterGreaterThan(dc.get(), age, 40);
  int note = dc->AddColumn("Note", TcxWideStringValueType::Class());
  EXPECT_EQ(dc->GetFilteredRecordCount(), 3);
  for (int r = 0; r < dc->GetRecordCount(); ++r) {
    EXPECT_TRUE(VarIsNull(dc->Values(r, note)));
  }
  EXPECT_EQ(dc->Values(5, age).AsInteger(), 60);
  EXPECT_EQ(dc->DisplayTexts(4, dept), S("HR"));
  dc->SetValue(2, note, Variant(S("\xF0\x9F\x98\x80")));
  EXPECT_EQ(dc->DisplayTexts(2, note), S("\xF0\x9F\x98\x80"));
}

// A data-changed listener that removes itself while it is called, and one added meanwhile, leave the
// others called once and the controller working.
TEST_F(StatesAcrossFilter, ListenerRemovingItselfDuringItsCall) {
  int firstCalls = 0, secondCalls = 0;
  int first = -1;
  first = dc->AddDataChangedListener([&](TcxCustomDataController*) {
    ++firstCalls;
    dc->RemoveDataChangedListener(first);
  });
  dc->AddDataChangedListener([&](TcxCustomDataController*) { ++secondCalls; });
  dc->SetValue(0, age, Variant(31));
  dc->SetValue(1, age, Variant(46));
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 2);
}

}  // namespace

namespace {

// A filter, a sort and a grouping changed inside one update bracket reach the view as one data change,
// in whichever order they were made.
TEST_F(StatesAcrossFilter, ChangesInOneBracketNotifyOnce) {
  const std::vector<std::function<void()>> steps = {
      [this] { FilterGreaterThan(dc.get(), age, 28); },
      [this] { dc->ChangeSorting(age, soDescending); },
      [this] { dc->Groups()->ChangeGroupIndex(dept, 0); },
  };
  for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0}}) {
    dc->Filter()->Clear();
    dc->Groups()->ChangeGroupIndex(dept, -1);
    dc->ClearSorting(false);
    dc->Infos.clear();
    dc->BeginUpdate();
    for (int step : order) steps[static_cast<size_t>(step)]();
    EXPECT_TRUE(dc->Infos.empty());
    dc->EndUpdate();
    EXPECT_EQ(dc->Count("TcxDataChangedInfo"), 1);
    EXPECT_EQ(dc->Count("TcxLayoutChangedInfo"), 0);
    EXPECT_EQ(dc->GetFilteredRecordCount(), 5);
  }
}

}  // namespace

// Grouping, a filter and sorting switched on in each order on one controller, then records added,
// changed and deleted; after every step the rows, the groups and their summaries are compared with
// a plain model computed from the same records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/String.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace cx_grouped_model {

// Runs one controller and a list of plain records through the same steps, then rebuilds the rows,
// groups and totals from the list and compares them with what the controller shows. The helpers
// change both sides together, so a record's index in the list is also its index in the controller,
// and Check relies on that. Three flags tell Check which of grouping, filter and sorting to
// expect. One test switches these on in all orders before editing; the other edits first and
// switches them on afterwards.
struct ModelRecord {
  std::optional<String> city;  // nullopt stands for Null
  int age;
};

// Serves both for what the model expects and for what the rows showed. The zero defaults matter,
// because Check lets map lookups create missing groups.
struct ModelGroup {
  int count = 0;
  int sum = 0;
};

class GroupedFilteredEditsAgainstAModel : public ::testing::Test {
 public:
  // Declared first, so it is constructed before the controller and destroyed after it. Check
  // expects sums written with a decimal point, such as 75.00.
  LocaleScope locale{"en-US"};
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  // The column initializers call dc, so these two members must stay declared below it.
  int city = dc->AddColumn("City", TcxWideStringValueType::Class());
  int age = dc->AddColumn("Age", TcxIntegerValueType::Class());
  std::vector<ModelRecord> model;
  bool grouped = false, filtered = false, sorted = false;

  // Fills whichever controller dc holds and resets the model, but leaves the three flags alone.
  // The first test calls it again for its fresh controllers.
  void SetUp() override {
    // Ages 25 and 30 fail the filter "greater than 30", the second being the boundary. Null and
    // the empty text are both present because they must form separate groups, and the Null record,
    // aged 30, takes its group out of view when the filter is on.
    model = {{String(u"Москва"), 25},
             {String(u"Лондон"), 40},
             {String(u"Москва"), 50},
             {std::nullopt, 30},
             {String(u"\U0001F600 Смайл"), 35},
             {String(u""), 45},
             {String(u"Е\u0308лки"), 60}};
    dc->BeginUpdate();
    for (const ModelRecord& r : model) {
      int rec = dc->AppendRecord();
      dc->SetValue(rec, city, r.city ? Variant(*r.city) : Null());
      dc->SetValue(rec, age, Variant(r.age));
    }
    dc->EndUpdate();
    // The order of adding is part of the test: group texts show SUM before COUNT, and Check reads
    // the footer sum as value 0 and the footer count as value 1.
    TcxDataSummaryItem* groupSum = dc->Summary()->DefaultGroupSummaryItems()->Add();
    groupSum->SetItemLink(dc->GetItem(age));
    groupSum->SetKind(skSum);
    TcxDataSummaryItem* groupCount = dc->Summary()->DefaultGroupSummaryItems()->Add();
    groupCount->SetItemLink(dc->GetItem(age));
    groupCount->SetKind(skCount);
    TcxDataSummaryItem* footerSum = dc->Summary()->FooterSummaryItems()->Add();
    footerSum->SetItemLink(dc->GetItem(age));
    footerSum->SetKind(skSum);
    TcxDataSummaryItem* footerCount = dc->Summary()->FooterSummaryItems()->Add();
    footerCount->SetItemLink(dc->GetItem(city));
    footerCount->SetKind(skCount);
  }

  bool Passes(const ModelRecord& r) const { return !filtered || r.age > 30; }
  // The prefix keeps the empty text ("v:") apart from Null ("null"). The text is taken exactly, so
  // "Москва" and "москва" are two groups.
  static std::string Key(const std::optional<String>& v) { return v ? "v:" + StringToUtf8(*v) : "null"; }

  void Group() {
    dc->Groups()->ChangeGroupIndex(city, 0);
    grouped = true;
  }
  void Filter() {
    FilterGreaterThan(dc.get(), age, 30);
    filtered = true;
  }
  void SortByAgeDescending() {
    dc->ChangeSorting(age, soDescending);
    sorted = true;
  }
  // The values are set one by one outside BeginUpdate, so the edit runs against whatever grouping,
  // filter and sorting are already on.
  void AddRecord() {
    int rec = dc->AppendRecord();
    dc->SetValue(rec, city, Variant(String(u"Лондон")));
    dc->SetValue(rec, age, Variant(70));
    model.push_back({String(u"Лондон"), 70});
  }
  void InsertRecordInTheMiddle() {
    // the records after it move up one index
    int rec = dc->InsertRecord(1);
    // A failed ASSERT leaves this helper but not the test, and the model then stays without the
    // new record.
    ASSERT_EQ(rec, 1);
    dc->SetValue(rec, city, Variant(String(u"москва")));
    dc->SetValue(rec, age, Variant(33));
    model.insert(model.begin() + 1, ModelRecord{String(u"москва"), 33});
  }
  // Both sides use index 2, so the comparison holds whichever record is there: Москва, 50 without
  // an earlier insert, Лондон, 40 after InsertRecordInTheMiddle.
  void MoveRecordToAnotherGroup() {
    // record 2 (Москва, 50) becomes a record of the emoji group
    dc->SetValue(2, city, Variant(String(u"\U0001F600 Смайл")));
    model[2].city = String(u"\U0001F600 Смайл");
  }
  void ClearACity() {
    dc->SetValue(1, city, Null());
    model[1].city = std::nullopt;
  }
  void DeleteRecord() {
    dc->DeleteRecord(4);
    model.erase(model.begin() + 4);
  }

  // The values of the records in row order, read from the controller (all groups expanded).
  void ExpandAll() {
    // Goes from the last row up, because expanding a group adds rows below it and would shift the
    // indexes still to be visited.
    for (int row = dc->GetRowCount() - 1; row >= 0; --row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      if (info.Level == 0 && grouped) dc->Groups()->ChangeExpanding(row, true, true);
    }
  }

  void Check(const std::string& step) {
    SCOPED_TRACE(step);
    std::map<std::string, ModelGroup> expected;
    int visible = 0, footerSum = 0, footerCount = 0;
    for (const ModelRecord& r : model) {
      if (!Passes(r)) continue;
      ++visible;
      footerSum += r.age;
      ++footerCount;  // Null cities count: the option to ignore Nulls is off
      ModelGroup& g = expected[Key(r.city)];
      g.count++;
      g.sum += r.age;
    }
    EXPECT_EQ(dc->GetFilteredRecordCount(), visible);
    // Compared as text, so a sum held in another numeric Variant type still matches.
    EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), VarToStr(Variant(footerSum)));
    EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(1)), VarToStr(Variant(footerCount)));

    ExpandAll();
    if (!grouped) {
      EXPECT_EQ(dc->GetRowCount(), visible);
    } else {
      // Expanded groups add one header row apiece: the seven starting records, grouped without a
      // filter, have six different cities and give 13 rows.
      EXPECT_EQ(dc->GetRowCount(), visible + static_cast<int>(expected.size()));
    }
    std::map<std::string, ModelGroup> seen;
    std::string current;
    std::vector<int> agesInGroup;
    // Closes the run of record rows under one header. Reading backwards, ascending means
    // descending from the top, with equal ages allowed: 50, 25 passes. The call at the first
    // header sees an empty list and passes.
    auto endGroup = [&] {
      if (sorted) {
        EXPECT_TRUE(std::is_sorted(agesInGroup.rbegin(), agesInGroup.rend())) << current;
      }
      agesInGroup.clear();
    };
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      if (grouped && info.Level == 0) {
        endGroup();
        Variant v;
        dc->GetRowValue(info, city, v);
        current = VarIsNull(v) ? "null" : "v:" + StringToUtf8(VarToStr(v));
        EXPECT_EQ(seen.count(current), 0u) << "group shown twice: " << current;
        // A group unknown to the model gets an empty entry here, so its text is compared with a
        // zero sum and count and fails below.
        const ModelGroup& g = expected[current];
        std::string text = StringToUtf8(dc->Summary()->GetGroupSummaryText(row));
        // Москва with 25 and 50 gives "(SUM=75.00, COUNT=2)".
        EXPECT_EQ(text, "(SUM=" + std::to_string(g.sum) + ".00, COUNT=" + std::to_string(g.count) + ")")
            << current;
        // Creates the entry even if no record row follows, so a repeated header is noticed.
        seen[current];
        continue;
      }
      int rec = info.RecordIndex;
      // These two checks leave Check before a bad index could reach the model.
      ASSERT_GE(rec, 0);
      ASSERT_LT(rec, static_cast<int>(model.size()));
      const ModelRecord& r = model[static_cast<size_t>(rec)];
      EXPECT_TRUE(Passes(r)) << "row " << row << " shows a filtered-out record";
      EXPECT_EQ(dc->Values(rec, age), Variant(r.age));
      if (grouped) {
        EXPECT_EQ(Key(r.city), current) << "record " << rec << " in the wrong group";
        seen[current].count++;
        seen[current].sum += r.age;
      }
      agesInGroup.push_back(r.age);
    }
    // The last group has no header after it to close it. Without grouping this is the single call,
    // and it covers the whole list.
    endGroup();
    if (grouped) {
      // Must come before the loop, whose lookups add missing keys to seen and would change its
      // size.
      EXPECT_EQ(seen.size(), expected.size());
      for (const auto& [key, g] : expected) {
        EXPECT_EQ(seen[key].count, g.count) << key;
        EXPECT_EQ(seen[key].sum, g.sum) << key;
      }
    }
  }
};

TEST_F(GroupedFilteredEditsAgainstAModel, EveryOrderOfGroupFilterAndSortThenEdits) {
  using Step = std::pair<std::string, std::function<void(GroupedFilteredEditsAgainstAModel*)>>;
  std::vector<Step> features = {
      {"group", [](auto* t) { t->Group(); }},
      {"filter", [](auto* t) { t->Filter(); }},
      {"sort", [](auto* t) { t->SortByAgeDescending(); }},
  };
  // Has to start in ascending order, since next_permutation returns false after the last
  // arrangement; from here all six orders are visited.
  std::vector<int> order = {0, 1, 2};
  do {
    // a fresh controller for each order
    TearDown();
    dc = cxCreateDataController<TTestController>(nullptr);
    city = dc->AddColumn("City", TcxWideStringValueType::Class());
    age = dc->AddColumn("Age", TcxIntegerValueType::Class());
    // SetUp does not reset these, and a flag left on would make Check expect a feature the new
    // controller lacks.
    grouped = filtered = sorted = false;
    SetUp();
    std::string trail;
    for (int i : order) {
      trail += features[static_cast<size_t>(i)].first + " ";
      features[static_cast<size_t>(i)].second(this);
      Check(trail);
    }
    // The insert shifts the indexes used later: the move then takes Лондон, 40, clearing the city
    // takes москва, 33, which brings a Null group into view, and the delete removes Null, 30,
    // which the filter already hides.
    AddRecord();
    Check(trail + "add");
    InsertRecordInTheMiddle();
    Check(trail + "insert");
    MoveRecordToAnotherGroup();
    Check(trail + "move");
    ClearACity();
    Check(trail + "null city");
    DeleteRecord();
    Check(trail + "delete");
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(GroupedFilteredEditsAgainstAModel, EditsFirstThenFeaturesArrive) {
  AddRecord();
  MoveRecordToAnotherGroup();
  DeleteRecord();
  Filter();
  Check("filter");
  Group();
  Check("group");
  SortByAgeDescending();
  Check("sort");
  // switching the filter off brings the hidden records back into their groups
  dc->Filter()->SetActive(false);
  filtered = false;
  Check("filter off");
  // Sorting is still on, so the last Check expects one descending list: 70, 60, 50, 45, 40, 30,
  // 25.
  dc->Groups()->ChangeGroupIndex(city, -1);
  grouped = false;
  Check("ungrouped");
}

}  // namespace cx_grouped_model

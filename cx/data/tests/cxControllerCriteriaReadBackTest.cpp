// A controller's filter written as a stream and read back into another controller whose items stand in
// another order, or from a stream that is empty, truncated or names an item that is gone.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "TestHelpers.h"
#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/Exceptions.h"

namespace {

struct Person {
  const char* dept;
  const char* name;
  int age;
};
const Person kPeople[] = {{"Sales", "Anna", 30}, {"Sales", "Boris", 40}, {"IT", "Alla", 25},
                          {"IT", "Dmitri", 35},  {"HR", "Arkady", 38}};

// Columns in the order given; each column keeps the id a form would give it by its name.
std::unique_ptr<TTestController> MakeController(const std::vector<const char*>& AOrder) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  for (const char* column : AOrder) {
    std::string c = column;
    int index = dc->AddColumn(column, c == "Age" ? TcxIntegerValueType::Class() : TcxWideStringValueType::Class());
    dc->items[static_cast<size_t>(index)]->ID = c == "Dept" ? 101 : c == "Name" ? 102 : 103;
  }
  std::vector<std::vector<Variant>> rows;
  for (const Person& p : kPeople) {
    std::vector<Variant> row;
    for (const char* column : AOrder) {
      std::string c = column;
      row.push_back(c == "Age" ? Variant(p.age) : Variant(S(c == "Dept" ? p.dept : p.name)));
    }
    rows.push_back(row);
  }
  Fill(dc.get(), rows);
  return dc;
}

TObject* ItemNamed(TTestController* ADc, const char* AName) {
  for (auto& item : ADc->items)
    if (item->Caption == S(AName)) return item.get();
  return nullptr;
}

std::vector<int> Passed(TTestController* ADc) {
  std::vector<int> r;
  for (int i = 0; i < ADc->GetFilteredRecordCount(); ++i) r.push_back(ADc->GetRecordListItem(i));
  return r;
}

String FilterText(TcxFilterCriteria* ACriteria) {
  String text;
  ACriteria->GetFilterText(text);
  return text;
}

class CriteriaReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    source = MakeController({"Dept", "Name", "Age"});
    TcxDataFilterCriteria* f = source->Filter();
    f->BeginUpdate();
    f->Root()->SetBoolOperatorKind(fgkOr);
    Variant range;
    cxVarBetweenArrayCreate(Variant(36), Variant(45), range);
    f->AddItem(nullptr, ItemNamed(source.get(), "Age"), foBetween, range, S("36 and 45"));
    TcxFilterCriteriaItemList* group = f->Root()->AddItemList(fgkAnd);
    group->AddItem(ItemNamed(source.get(), "Name"), foLike, Variant(S("A%")), S("A%"));
    Variant list;
    cxVarListArrayCreate(Variant(S("IT")), list);
    cxVarListArrayAddValue(list, Variant(S("HR")));
    group->AddItem(ItemNamed(source.get(), "Dept"), foInList, list, S("(IT, HR)"));
    f->SetActive(true);
    f->EndUpdate();
  }
  void WriteSource(TMemoryStream& AStream) {
    source->Filter()->WriteData(&AStream);
    AStream.SetPosition(0);
  }
  std::unique_ptr<TTestController> source;
};

TEST_F(CriteriaReadBack, SourceFiltersAsBuilt) {
  // Boris 40 and Arkady 38 by age; Alla (IT) and Arkady (HR) by the name-and-department group.
  EXPECT_EQ(Passed(source.get()), (std::vector<int>{1, 2, 4}));
}

// Read into a controller whose columns stand in another order: the ids lead to the same columns.
TEST_F(CriteriaReadBack, ReadIntoItemsInAnotherOrderFiltersTheSame) {
  for (auto order : {std::vector<const char*>{"Age", "Dept", "Name"}, std::vector<const char*>{"Name", "Age", "Dept"}}) {
    auto target = MakeController(order);
    target->Filter()->SetActive(true);
    TMemoryStream stream;
    WriteSource(stream);
    target->Filter()->ReadData(&stream);
    EXPECT_EQ(FilterText(target->Filter()), FilterText(source->Filter()));
    EXPECT_EQ(Passed(target.get()), Passed(source.get()));
  }
}

// The stream read while the filter is off, and Active set afterwards, filters the same as the other order.
TEST_F(CriteriaReadBack, ActiveSetAfterTheCriteriaFiltersTheSame) {
  auto target = MakeController({"Age", "Name", "Dept"});
  TMemoryStream stream;
  WriteSource(stream);
  target->Filter()->ReadData(&stream);
  EXPECT_EQ(target->GetFilteredRecordCount(), 5);
  target->Filter()->SetActive(true);
  EXPECT_EQ(Passed(target.get()), Passed(source.get()));
}

// An empty criteria written and read back clears the target's filter and shows every record.
TEST_F(CriteriaReadBack, EmptyCriteriaReadBackShowsEveryRecord) {
  auto empty = MakeController({"Dept", "Name", "Age"});
  TMemoryStream stream;
  empty->Filter()->WriteData(&stream);
  EXPECT_EQ(Hex(StreamBytes(stream)), "FF FF FF FF 00 00 00 00 00");
  stream.SetPosition(0);
  int changes = 0;
  source->Filter()->OnChanged = [&](TObject*) { ++changes; };
  source->Filter()->ReadData(&stream);
  EXPECT_TRUE(source->Filter()->IsEmpty());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(source->GetFilteredRecordCount(), 5);
}

// A truncated stream fails with a read error; what was read stays and the records are filtered by it.
TEST_F(CriteriaReadBack, TruncatedStreamKeepsWhatWasReadAndFiltersByIt) {
  TMemoryStream full;
  WriteSource(full);
  std::vector<Byte> bytes = StreamBytes(full);
  bytes.resize(bytes.size() - 3);  // the IN list's last string is cut short
  TMemoryStream cut;
  LoadBytes(cut, bytes);
  auto target = MakeController({"Dept", "Name", "Age"});
  target->Filter()->SetActive(true);
  EXPECT_THROW(target->Filter()->ReadData(&cut), Exception);
  ASSERT_GE(target->Filter()->Root()->Count(), 1);
  std::vector<int> passed = Passed(target.get());
  std::vector<int> expected;
  for (int r = 0; r < target->GetRecordCount(); ++r)
    if (target->Filter()->IsRecordSatisfied(r)) expected.push_back(r);
  EXPECT_EQ(passed, expected);
}

// A condition whose item is gone reads with no item; the controller filters without touching it.
TEST_F(CriteriaReadBack, ConditionOfAMissingItemReadsWithoutALink) {
  auto target = MakeController({"Dept", "Name"});
  target->Filter()->SetActive(true);
  TMemoryStream stream;
  WriteSource(stream);
  target->Filter()->ReadData(&stream);
  ASSERT_EQ(target->Filter()->Root()->Count(), 2);
  auto* between = dynamic_cast<TcxFilterCriteriaItem*>(target->Filter()->Root()->Items(0));
  ASSERT_NE(between, nullptr);
  EXPECT_EQ(between->ItemLink(), nullptr);
  // The age condition cannot hold without its column; the name-and-department group still filters.
  EXPECT_EQ(Passed(target.get()), (std::vector<int>{2, 4}));
}

}  // namespace

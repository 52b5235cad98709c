// The names a dataset controller gives fields in the expressions it hands to the dataset's own
// filter, and the lists of key field names it splits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/cxDB.h"
#include "cx/data/cxDBData.h"
#include "cx/data/cxDBFilter.h"
#include "cx/data/cxData.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/String.h"

namespace {

// A list of names as written, with the count, the multiple flag and the split names expected from
// it.
struct NameListCase {
  const char16_t* names;
  int count;
  bool multiple;
  std::vector<String> list;
};

TEST(cxDBFieldNameListsAndOrigin, NameListsSplitTrimmedAndCounted) {
  // Spaces around a name are dropped and a separator at the end adds no name, so "A;" counts as
  // one and is not multiple. An empty name between two separators does count, so "A;;B" gives
  // three.
  const NameListCase cases[] = {
      {u"A;B", 2, true, {u"A", u"B"}},     {u"A", 1, false, {u"A"}},  {u"", 0, false, {}},
      {u" A ; B ", 2, true, {u"A", u"B"}}, {u"A;", 1, false, {u"A"}}, {u"A;;B", 3, true, {u"A", u"", u"B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.names));
    EXPECT_EQ(GetFieldNameCount(c.names), c.count);
    EXPECT_EQ(HasMultipleFieldNames(c.names), c.multiple);
    TStringList list;
    // The list starts with an entry to show that GetFieldNames replaces the contents and does not
    // append to them.
    list.Add(u"left over");
    GetFieldNames(c.names, &list);
    ASSERT_EQ(list.Count(), static_cast<int>(c.list.size()));
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Strings(i), c.list[static_cast<size_t>(i)]);
  }
}

// A dataset with awkward field names, filtered by the dataset itself through the controller.
struct AwkwardNames {
  AwkwardNames() {
    dataSet->AddFieldDef(u"ID", ftInteger);
    // A space, letters outside ASCII and a leading digit are each something a filter expression
    // may not accept as a bare name.
    dataSet->AddFieldDef(u"LAST NAME", ftWideString, 30);
    dataSet->AddFieldDef(u"ФАМИЛИЯ", ftWideString, 30);
    dataSet->AddFieldDef(u"1ST", ftInteger);
    dataSet->AddRow({1, String(u"Smith"), String(u"Иванов"), 10});
    dataSet->AddRow({2, String(u"Jones"), String(u"Петров"), 20});
    dataSet->AddRow({3, String(u"Smith"), String(u"Петров"), 30});
    dataSet->Open();
    source->SetDataSet(dataSet.get());
    // Items are added in field order, so item 2 is the third field. The controller knows them by
    // their TObject pointers, which is why the items vector keeps them alive.
    for (const char16_t* name : {u"ID", u"LAST NAME", u"ФАМИЛИЯ", u"1ST"}) {
      items.push_back(std::make_unique<TObject>());
      controller->AddItem(items.back().get());
      controller->ChangeFieldName(controller->GetItemCount() - 1, name);
    }
    controller->SetDataSource(source.get());
    // With this on, the criteria hand their expression to the dataset, which then does the
    // filtering itself.
    Filter()->SetAutoDataSetFilter(true);
  }
  // Members are destroyed in reverse order, so items would go before the controller that refers to
  // them. Resetting the controller first avoids that.
  ~AwkwardNames() { controller.reset(); }
  TcxDBDataFilterCriteria* Filter() const {
    return static_cast<TcxDBDataFilterCriteria*>(controller->Filter());
  }

  std::unique_ptr<TMemoryDataSet> dataSet = std::make_unique<TMemoryDataSet>(nullptr);
  std::unique_ptr<TDataSource> source = std::make_unique<TDataSource>(nullptr);
  std::unique_ptr<TcxDBDataController> controller = cxCreateDataController<TcxDBDataController>(nullptr);
  std::vector<std::unique_ptr<TObject>> items;
};

TEST(cxDBFieldNameListsAndOrigin, AwkwardFieldNamesUnderstoodByTheDataSetFilter) {
  struct Case {
    int item;
    Variant value;
    int rows;
  };
  // Smith is in rows 1 and 3, Петров in rows 2 and 3, and 20 in row 2 alone.
  const Case cases[] = {{1, String(u"Smith"), 2}, {2, String(u"Петров"), 2}, {3, 20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // A new set for each case, so that one case's condition is not added to the next one's.
    AwkwardNames t;
    t.Filter()->AddItem(nullptr, t.items[static_cast<size_t>(c.item)].get(), foEqual, c.value, String());
    t.Filter()->SetActive(true);
    ASSERT_TRUE(t.dataSet->Filtered()) << StringToUtf8(t.dataSet->Filter());
    // The count comes from the dataset and not from the controller, so it is right only if the
    // dataset could read the field name in the expression.
    EXPECT_EQ(t.dataSet->RecordCount(), c.rows) << StringToUtf8(t.dataSet->Filter());
  }
}

TEST(cxDBFieldNameListsAndOrigin, OriginNamesTheFieldInFiltersUnbracketed) {
  AwkwardNames t;
  TField* field = t.dataSet->FieldByName(u"LAST NAME");
  EXPECT_EQ(GetFilterFieldName(field), u"[LAST NAME]");
  // An origin replaces the field name and is passed on as it stands, without brackets. A null
  // field gives an empty name.
  field->SetOrigin(u"PEOPLE.FAMILY");
  EXPECT_EQ(GetFilterFieldName(field), u"PEOPLE.FAMILY");
  EXPECT_EQ(GetFilterFieldName(nullptr), u"");
}

}  // namespace

// A stored layout carrying a filter, restored into a view whose own filter is active and whose
// columns stand in another order, with the view's values and its columns' values given in either
// order, as an outside storage may give them.
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/classes/StringList.h"

namespace {

struct TStoredObject {
  String name;
  String className;
  std::vector<std::pair<String, Variant>> values;
};

struct TStoredLayout {
  TStoredObject view;
  std::vector<TStoredObject> children;
};

void StoreValues(IcxStoredPropertiesObject* AObject, TStoredObject& ATo) {
  AObject->GetStoredObjectName(ATo.name);
  TStringList names;
  AObject->GetStoredPropertyNames(&names);
  for (int i = 0; i < names.Count(); ++i) {
    Variant value;
    AObject->GetStoredPropertyValue(names.Strings(i), value);
    ATo.values.emplace_back(names.Strings(i), value);
  }
}

void RestoreValues(IcxStoredPropertiesObject* AObject, const TStoredObject& AFrom) {
  for (const auto& [name, value] : AFrom.values) AObject->SetStoredPropertyValue(name, value);
}

TStoredLayout StoreLayout(TcxCustomGridTableView* AView) {
  TStoredLayout layout;
  StoreValues(AView, layout.view);
  TStringList children;
  AView->GetStoredChildren(&children);
  for (int i = 0; i < children.Count(); ++i) {
    TStoredObject child;
    child.className = children.Objects(i)->ClassName();
    StoreValues(dynamic_cast<IcxStoredPropertiesObject*>(children.Objects(i)), child);
    child.name = children.Strings(i);
    layout.children.push_back(std::move(child));
  }
  return layout;
}

void RestoreLayout(TcxCustomGridTableView* AView, const TStoredLayout& ALayout, bool AViewFirst) {
  AView->BeginUpdate();
  if (AViewFirst) RestoreValues(AView, ALayout.view);
  // A child the view has takes its values; one it lacks is made.
  TStringList existing;
  AView->GetStoredChildren(&existing);
  for (const TStoredObject& child : ALayout.children) {
    const int at = existing.IndexOf(child.name);
    TObject* object = at >= 0 ? existing.Objects(at) : AView->CreateStoredChild(child.name, child.className);
    if (auto* stored = dynamic_cast<IcxStoredPropertiesObject*>(object)) RestoreValues(stored, child);
  }
  if (!AViewFirst) RestoreValues(AView, ALayout.view);
  AView->EndUpdate();
}

class CxGridStoredLayoutWithFilterTest : public CxGridDBTableViewTest {
 protected:
  void AddEqual(const char16_t* AFieldName, const String& AValue) {
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->AddItem(filter->Root(), Column(AFieldName), foEqual, Variant(AValue), AValue);
    filter->SetActive(true);
  }
  std::vector<std::string> ColumnOrder() {
    std::vector<std::string> order;
    for (int i = 0; i < view_->ColumnCount(); ++i)
      order.push_back(StringToUtf8(view_->Columns(i)->Caption()));
    return order;
  }
};

TEST_F(CxGridStoredLayoutWithFilterTest, TheStoredFilterFollowsItsColumnWhateverOrderTheLayoutComesIn) {
  AppendPeopleWithMarkedNames();
  // A storage finds the columns by their names, and keeps the filter when asked to.
  for (const char16_t* field : {u"ID", u"SURNAME", u"CITY", u"NOSUCH"}) Column(field)->SetName(String(u"col") + field);
  view_->SetStorageOptions({gsoFilter});
  ShowLaidOut(300, 200);
  const String marked = String(kTypedEmoji) + u"Smile";

  // Stored: City first, then ID, Surname; the filter keeps the person whose surname has the emoji.
  Column(u"CITY")->SetIndex(0);
  AddEqual(u"SURNAME", marked);
  Pump();
  ASSERT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{StringToUtf8(marked)});
  const TStoredLayout layout = StoreLayout(view_);
  const std::vector<std::string> storedOrder = ColumnOrder();

  for (bool viewFirst : {true, false}) {
    SCOPED_TRACE(viewFirst ? "the view's values first" : "the columns' values first");
    // Back to the designed order, with another filter active.
    view_->DataController()->Filter()->Clear();
    Column(u"ID")->SetIndex(0);
    Column(u"SURNAME")->SetIndex(1);
    AddEqual(u"CITY", u"Tver");
    Pump();
    ASSERT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Tver", "Tver"}));

    RestoreLayout(view_, layout, viewFirst);
    Pump();
    EXPECT_EQ(ColumnOrder(), storedOrder);
    EXPECT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{StringToUtf8(marked)});
    EXPECT_TRUE(view_->DataController()->Filter()->Active());
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    ASSERT_EQ(filter->Root()->Count(), 1);
    auto* item = static_cast<TcxFilterCriteriaItem*>(filter->Root()->Items(0));
    EXPECT_EQ(item->ItemLink(), Column(u"SURNAME"));
    EXPECT_EQ(StringToUtf8(VarToStr(item->Value())), StringToUtf8(marked));
  }
}

}  // namespace

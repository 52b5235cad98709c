// The stored properties of record-based views: the filter settings and summary options as texts,
// the items and summary objects as stored children.
#include <memory>

#include "cx/data/cxDBFilter.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridStoredValues.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Streams.h"

namespace {

// Names pair with option bits by position, so their order has to follow the option enum. Bits 0101
// stand for the first and third names, fcoCaseInsensitive and fcoSoftNull. Reordering the list
// would change the meaning of stored texts.
const std::vector<String>& FilterOptionNames() {
  static const std::vector<String> names{u"fcoCaseInsensitive", u"fcoShowOperatorDescription", u"fcoSoftNull",
                                         u"fcoSoftCompare"};
  return names;
}

// Ordered by bit in the same way as the filter option names.
const std::vector<String>& SummaryOptionNames() {
  static const std::vector<String> names{u"soNullIgnore", u"soSelectedRecords"};
  return names;
}

// The character of code 0 gives a text of length one, not an empty one.
String WildcardText(Char AWildcard) { return String(1, AWildcard); }

// An empty value stores the character of code 0.
Char WildcardOf(const Variant& AValue) {
  // Only the first character counts: "%x" gives "%".
  const String text = VarToStr(AValue);
  return text.empty() ? Char(0) : text.front();
}

// Turns the binary form of the criteria into text that fits a string property: the bytes 01 10
// become "Hex:0110". The length is passed explicitly, so zero bytes inside the data do not cut it
// short.
String FilterToHexText(TcxDataFilterCriteria* AFilter) {
  TMemoryStream stream;
  AFilter->WriteData(&stream);
  const auto* bytes = static_cast<const char*>(stream.Memory());
  return u"Hex:" + StringToHexString(AnsiString(bytes, static_cast<size_t>(stream.Size())));
}

// The "Hex:" prefix is dropped unchecked. The value is read into separate criteria first: a bad value
// raises and the view keeps its filter.
void ReadFilterFromHexText(TcxCustomDataController* ADataController, const String& AText) {
  // A text of four characters or fewer holds no digits and gives no bytes; the size test also
  // keeps substr from starting past the end of a shorter text. "Hex:0110" leaves "0110", two
  // bytes.
  const AnsiString bytes = HexStringToString(AText.size() > 4 ? AText.substr(4) : String());
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<Int64>(bytes.size()));
  // Writing left the position at the end, where ReadData would find nothing.
  stream.SetPosition(0);
  TcxDataFilterCriteria* filter = ADataController->Filter();
  std::unique_ptr<TcxDataFilterCriteria> parsed(ADataController->CreateFilterCriteria());
  // Held in its update bracket for its whole life, so it never refreshes the data controller.
  parsed->BeginUpdate();
  // Starts from the live filter, so settings that the stream does not carry survive the final
  // Assign.
  parsed->Assign(filter);
  parsed->ReadData(&stream);
  filter->Assign(parsed.get());
}

// The items a view may hold for a stored layout to make one more: views show tens of columns, and a
// layout anyone can edit could otherwise claim any number, each a column of the data and the header.
constexpr int kMostItemsForAStoredLayout = 1000;

// GetStoredChildren builds names from these prefixes and CreateStoredChild recognises them.
// Changing one makes summary objects in layouts already saved unrecognisable.
const String kFooterSummaryItem = u"FooterSummaryItem";
const String kDefaultGroupSummaryItem = u"DefaultGroupSummaryItem";
const String kSummaryGroup = u"SummaryGroup";

// The group number of a "SummaryGroup<n>[_...]" name; -1 when the digits are no number.
int SummaryGroupNumber(const String& AObjectName) {
  // The caller has checked the prefix, so the name is long enough for substr.
  // "SummaryGroup2_Item0" leaves "2_Item0", and the part before the underscore gives 2. Without an
  // underscore the whole rest is taken, and an empty rest gives -1.
  const String rest = AObjectName.substr(kSummaryGroup.size());
  const size_t underscore = rest.find(u'_');
  return StrToIntDef(rest.substr(0, underscore), -1);
}

}  // namespace

// Each name listed here needs a matching branch in both GetStoredPropertyValue and
// SetStoredPropertyValue. The result is true even when the storage options leave the list without
// additions.
bool TcxCustomGridTableView::GetStoredPropertyNames(TStrings* AProperties) {
  if (StorageOptions().Contains(gsoFilter))
    for (const char16_t* name :
         {u"FilterActive", u"FilterAutoDataSetFilter", u"FilterDateTimeFormat", u"FilterMaxValueListCount",
          u"FilterOptions", u"FilterPercentWildcard", u"FilterUnderscoreWildcard", u"Filter"})
      AProperties->Add(name);
  if (StorageOptions().Contains(gsoSummary)) AProperties->Add(u"SummaryOptions");
  return true;
}

// A name that matches no branch leaves AValue as the caller passed it.
void TcxCustomGridTableView::GetStoredPropertyValue(const String& AName, Variant& AValue) {
  TcxDataFilterCriteria* filter = DataController()->Filter();
  if (AName == u"FilterActive") {
    AValue = filter->Active();
  } else if (AName == u"FilterAutoDataSetFilter") {
    auto* dbFilter = dynamic_cast<TcxDBDataFilterCriteria*>(filter);
    // Only criteria of the database kind have this setting; Null stands for its absence.
    AValue = dbFilter ? Variant(dbFilter->AutoDataSetFilter()) : Null();
  } else if (AName == u"FilterDateTimeFormat") {
    AValue = filter->DateTimeFormat();
  } else if (AName == u"FilterMaxValueListCount") {
    AValue = filter->MaxValueListCount();
  } else if (AName == u"FilterOptions") {
    // Options are stored by name instead of as a number, so a saved text does not depend on the
    // bit values.
    AValue = SetToString(static_cast<unsigned>(filter->Options().Bits()), FilterOptionNames());
  } else if (AName == u"FilterPercentWildcard") {
    AValue = WildcardText(filter->PercentWildcard());
  } else if (AName == u"FilterUnderscoreWildcard") {
    AValue = WildcardText(filter->UnderscoreWildcard());
  } else if (AName == u"Filter") {
    AValue = FilterToHexText(filter);
  } else if (AName == u"SummaryOptions") {
    AValue = SetToString(static_cast<unsigned>(DataController()->Summary()->Options().Bits()),
                         SummaryOptionNames());
  }
}

// StorageOptions is consulted when the names are listed, not here: a known name is applied
// whatever the options say, and an unknown one is ignored.
void TcxCustomGridTableView::SetStoredPropertyValue(const String& AName, const Variant& AValue) {
  TcxDataFilterCriteria* filter = DataController()->Filter();
  if (AName == u"FilterActive") {
    filter->SetActive(StringToBoolean(VarToStr(AValue)));
  } else if (AName == u"FilterAutoDataSetFilter") {
    const bool value = StringToBoolean(VarToStr(AValue));
    // Other criteria have no such setting, so the value is dropped.
    if (auto* dbFilter = dynamic_cast<TcxDBDataFilterCriteria*>(filter))
      dbFilter->SetAutoDataSetFilter(value);
  } else if (AName == u"FilterDateTimeFormat") {
    filter->SetDateTimeFormat(VarToStr(AValue));
  } else if (AName == u"FilterMaxValueListCount") {
    filter->SetMaxValueListCount(AValue.AsInteger());
  } else if (AName == u"FilterOptions") {
    filter->SetOptions(
        TcxFilterCriteriaOptions::FromBits(StringToSet(VarToStr(AValue), FilterOptionNames())));
  } else if (AName == u"FilterPercentWildcard") {
    filter->SetPercentWildcard(WildcardOf(AValue));
  } else if (AName == u"FilterUnderscoreWildcard") {
    filter->SetUnderscoreWildcard(WildcardOf(AValue));
  } else if (AName == u"Filter") {
    ReadFilterFromHexText(DataController(), VarToStr(AValue));
  } else if (AName == u"SummaryOptions") {
    DataController()->Summary()->SetOptions(
        TcxSummaryOptions::FromBits(StringToSet(VarToStr(AValue), SummaryOptionNames())));
  }
}

// Makes the object that a stored layout names but the view lacks, or returns null to decline. The
// class name decides for items; summary objects are told apart by the prefix of their name alone.
TObject* TcxCustomGridTableView::CreateStoredChild(const String& AObjectName, const String& AClassName) {
  if (AClassName == GetItemClass()->ClassName()) {
    // Counts the items already in the view as well: with 999 one more is made, with 1000 none.
    if (ItemCount() >= kMostItemsForAStoredLayout) return nullptr;
    TcxCustomGridTableItem* item = CreateItem();
    // The stored object name becomes the item's name only when the view has no storage name of its
    // own.
    if (StorageName().empty() && !AObjectName.empty()) item->SetName(AObjectName);
    return item;
  }
  // Items were handled above, so this option holds back summary objects only.
  if (!StorageOptions().Contains(gsoSummary)) return nullptr;
  TcxDataSummary* summary = DataController()->Summary();
  // The number in the name is not read: Add appends, so "FooterSummaryItem7" in an empty
  // collection becomes item 0. The order in which children are created therefore sets their order.
  if (AObjectName.starts_with(kFooterSummaryItem)) return summary->FooterSummaryItems()->Add();
  if (AObjectName.starts_with(kDefaultGroupSummaryItem)) return summary->DefaultGroupSummaryItems()->Add();
  if (!AObjectName.starts_with(kSummaryGroup)) return nullptr;
  const int group = SummaryGroupNumber(AObjectName);
  // Covers names without a readable number and negative ones, so GetItem below is not reached with
  // a negative index.
  if (group < 0) return nullptr;
  TcxDataSummaryGroups* groups = summary->SummaryGroups();
  // A group has to be created before its items and links. With two groups, "SummaryGroup2_Item0"
  // finds none, since 2 is not below 2, and gets null.
  const bool groupExists = group < groups->Count();
  // The search runs over the whole name, which works because "SummaryGroup" itself contains
  // neither "Item" nor "Link".
  if (AObjectName.find(u"Item") != String::npos)
    return groupExists ? groups->GetItem(group)->SummaryItems()->Add() : nullptr;
  // A plain group name adds a group at the next free index, whatever its number: "SummaryGroup5"
  // beside one group becomes group 1.
  if (AObjectName.find(u"Link") == String::npos) return groups->Add();
  return groupExists ? groups->GetItem(group)->Links()->Add() : nullptr;
}

// Items are listed whatever the storage options say; summary objects only with gsoSummary.
void TcxCustomGridTableView::GetStoredChildren(TStringList* AChildren) {
  for (TcxCustomGridTableItem* item : items_) {
    String name;
    item->GetStoredObjectName(name);
    AChildren->AddObject(name, item);
  }
  if (!StorageOptions().Contains(gsoSummary)) return;
  TcxDataSummary* summary = DataController()->Summary();
  // Numbers the members by position, so two footer items become "FooterSummaryItem0" and
  // "FooterSummaryItem1".
  auto addAll = [AChildren](TCollection* ACollection, const String& APrefix) {
    for (int i = 0; i < ACollection->Count(); ++i)
      AChildren->AddObject(APrefix + IntToStr(i), ACollection->Items(i));
  };
  addAll(summary->FooterSummaryItems(), kFooterSummaryItem);
  addAll(summary->DefaultGroupSummaryItems(), kDefaultGroupSummaryItem);
  TcxDataSummaryGroups* groups = summary->SummaryGroups();
  // Each group goes in ahead of its members, the order CreateStoredChild needs to find it. Group 0
  // with two items and one link gives SummaryGroup0, SummaryGroup0_Item0, SummaryGroup0_Item1 and
  // SummaryGroup0_Link0.
  for (int i = 0; i < groups->Count(); ++i) {
    const String groupName = kSummaryGroup + IntToStr(i);
    AChildren->AddObject(groupName, groups->Items(i));
    // The underscore ends the group number for SummaryGroupNumber, and the words "Item" and "Link"
    // are what CreateStoredChild looks for.
    addAll(groups->GetItem(i)->SummaryItems(), groupName + u"_Item");
    addAll(groups->GetItem(i)->Links(), groupName + u"_Link");
  }
}

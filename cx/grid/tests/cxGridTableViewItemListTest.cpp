// The record-based view's list of items (moving, finding, leaving, copying, renaming) and its part
// of the stored properties: filter settings, summary options and the stored children.
#include <algorithm>

#include "cx/data/cxDBFilter.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridStoredValues.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// The tests start from four columns in the order ID, SURNAME, CITY, NOSUCH, with item IDs 0 to 3,
// and change that list or the stored properties through view_. The helpers turn the view's answers
// into plain UTF-8 strings, so that a whole order of items, names or children is compared in one
// check.
class CxGridTableViewItemListTest : public CxGridDBTableViewTest {
 protected:
  // Besides collecting the names it checks that each item's Index equals its place in the list, so
  // a move or a deletion that leaves stale indexes fails here even when the names are in order.
  std::vector<std::string> ItemListNames() {
    std::vector<std::string> names;
    for (int i = 0; i < view_->ItemCount(); ++i) {
      EXPECT_EQ(view_->Items(i)->Index(), i);
      names.push_back(StringToUtf8(view_->Columns(i)->DataBinding()->FieldName()));
    }
    return names;
  }
  // The value comes back through the second argument. A name the view does not fill in gives a
  // default-constructed Variant.
  Variant ItemListStored(const char16_t* AName) {
    Variant value;
    view_->GetStoredPropertyValue(AName, value);
    return value;
  }
  static std::vector<std::string> ItemListTexts(TStrings* AList) {
    std::vector<std::string> texts;
    for (int i = 0; i < AList->Count(); ++i) texts.push_back(StringToUtf8(AList->Strings(i)));
    return texts;
  }
};

TEST_F(CxGridTableViewItemListTest, MovingAnItemClampsItsNewIndexAndFieldsMoveWithTheirColumns) {
  // Hiding NOSUCH first makes the two kinds of index differ: at the end ID stands at index 3 but
  // has visible index 2, because the hidden column before it is not counted.
  Column(u"NOSUCH")->SetVisible(false);
  // An index out of range is clamped and not refused: -5 becomes 0, and 99 below becomes 3, the
  // last place among four items.
  view_->ChangeItemIndex(Column(u"CITY"), -5);
  EXPECT_EQ(ItemListNames(), (std::vector<std::string>{"CITY", "ID", "SURNAME", "NOSUCH"}));
  view_->ChangeItemIndex(Column(u"ID"), 99);
  EXPECT_EQ(ItemListNames(), (std::vector<std::string>{"CITY", "SURNAME", "NOSUCH", "ID"}));
  // Visible indexes follow; the hidden column has none.
  EXPECT_EQ(Column(u"CITY")->VisibleIndex(), 0);
  EXPECT_EQ(Column(u"SURNAME")->VisibleIndex(), 1);
  EXPECT_EQ(Column(u"NOSUCH")->VisibleIndex(), -1);
  EXPECT_EQ(Column(u"ID")->VisibleIndex(), 2);
  EXPECT_EQ(view_->VisibleItems(2), Column(u"ID"));
  // Each column still shows its own field's values.
  EXPECT_EQ(RowTexts(u"CITY").front(), "Oslo");
  EXPECT_EQ(RowTexts(u"ID").back(), "5");
  // The binding goes by field and not by position, so moving a column must not make it read its
  // neighbour's values.
  EXPECT_EQ(Column(u"ID")->DataBinding()->Field(), people_->FieldByName(u"ID"));
}

TEST_F(CxGridTableViewItemListTest, ItemsAreFoundByTheirExactNameAndALeavingItemIsForgotten) {
  Column(u"SURNAME")->SetName(u"ColSurname");
  EXPECT_EQ(view_->FindItemByName(u"ColSurname"), Column(u"SURNAME"));
  // The lookup minds the case of letters, and the next check shows that the beginning of a name is
  // not enough either.
  EXPECT_EQ(view_->FindItemByName(u"colsurname"), nullptr);
  EXPECT_EQ(view_->FindItemByName(u"Col"), nullptr);

  TcxGridDBColumn* surname = Column(u"SURNAME");
  // The option now points at the column. Deleting the column has to reset the option to null, or
  // the view would keep a pointer to a freed object.
  view_->OptionsBehavior()->SetIncSearchItem(surname);
  // An ID is not a position: when SURNAME goes, CITY moves from index 2 to 1 but keeps the ID
  // noted here.
  const int idOfCity = Column(u"CITY")->ID();
  delete surname;
  EXPECT_EQ(view_->OptionsBehavior()->IncSearchItem(), nullptr);
  EXPECT_EQ(view_->FindItemByName(u"ColSurname"), nullptr);
  EXPECT_EQ(ItemListNames(), (std::vector<std::string>{"ID", "CITY", "NOSUCH"}));
  EXPECT_EQ(Column(u"CITY")->ID(), idOfCity);
  // A new item never takes the ID of one that left.
  TcxGridDBColumn* added = view_->CreateColumn();
  // The first four columns took IDs 0 to 3, so the next is 4 although three columns remain. The
  // index, in contrast, is simply the next free place, 3.
  EXPECT_EQ(added->ID(), 4);
  EXPECT_EQ(added->Index(), 3);
  EXPECT_TRUE(added->Visible());
}

TEST_F(CxGridTableViewItemListTest, AnAssignedViewHasItemsWithTheSameIDsAndGoesOnCountingFromTheSource) {
  delete Column(u"SURNAME");  // IDs 0, 2, 3 remain; the next is 4
  Column(u"CITY")->SetCaption(u"Town");
  view_->OptionsData()->SetEditing(false);
  view_->OptionsCustomize()->SetItemSorting(false);
  int focusEvents = 0;
  view_->OnFocusedRecordChanged = [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridRecord*, bool) {
    ++focusEvents;
  };
  auto* copy = new TcxGridDBTableView(form_);
  // This column exists before Assign to show that the copy's own items are replaced and not added
  // to: three items are expected afterwards, not four.
  copy->CreateColumn();
  copy->Assign(view_);
  ASSERT_EQ(copy->ItemCount(), 3);
  // The IDs are copied with their gap, 0, 2, 3, and not numbered anew from 0.
  EXPECT_EQ(copy->Items(0)->ID(), 0);
  EXPECT_EQ(copy->Items(1)->ID(), 2);
  EXPECT_EQ(copy->Items(2)->ID(), 3);
  EXPECT_EQ(StringToUtf8(copy->Items(1)->Caption()), "Town");
  EXPECT_EQ(StringToUtf8(copy->Columns(1)->DataBinding()->FieldName()), "CITY");
  // The source's counter is copied too. Counting on from the number of items would give 3, an ID
  // that the third item already holds.
  EXPECT_EQ(copy->CreateColumn()->ID(), 4);
  EXPECT_FALSE(copy->OptionsData()->Editing());
  EXPECT_FALSE(copy->OptionsCustomize()->ItemSorting());
  EXPECT_TRUE(copy->OnFocusedRecordChanged);
  delete copy;
}

TEST_F(CxGridTableViewItemListTest, GroupedItemsFollowTheGroupingOrderAndTheEndsOfTheVisibleItems) {
  EXPECT_EQ(view_->GroupedItemCount(), 0);
  EXPECT_EQ(view_->GroupedItems(0), nullptr);
  Column(u"CITY")->SetGroupIndex(0);
  // Taking group index 0 while CITY holds it pushes CITY to 1, so the grouping order is SURNAME,
  // CITY although CITY was grouped first.
  Column(u"SURNAME")->SetGroupIndex(0);
  ASSERT_EQ(view_->GroupedItemCount(), 2);
  EXPECT_EQ(view_->GroupedItems(0), Column(u"SURNAME"));
  EXPECT_EQ(view_->GroupedItems(1), Column(u"CITY"));
  // An index outside the grouped items gives null and no failure. The same holds for -1 and for
  // index 0 while nothing is grouped.
  EXPECT_EQ(view_->GroupedItems(2), nullptr);
  EXPECT_EQ(view_->GroupedItems(-1), nullptr);

  Column(u"NOSUCH")->SetVisible(false);
  EXPECT_TRUE(Column(u"ID")->IsFirst());
  EXPECT_FALSE(Column(u"ID")->IsLast());
  // Grouping by CITY did not hide it, so it is the last visible item once NOSUCH is hidden. A
  // hidden item is neither first nor last, whatever its index.
  EXPECT_TRUE(Column(u"CITY")->IsLast());
  EXPECT_FALSE(Column(u"NOSUCH")->IsFirst());
  EXPECT_FALSE(Column(u"NOSUCH")->IsLast());
}

TEST_F(CxGridTableViewItemListTest, ADetailFindsItsMastersRecordAndOtherViewsFindNone) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  TcxGridDBDataController* master = view_->DataController();
  master->ChangeDetailExpanding(3, true);
  // The result is not needed. What matters is that the pattern has one clone afterwards, the
  // detail view that belongs to master record 3.
  master->GetDetailLinkObject(3, 0);
  ASSERT_EQ(pattern->CloneCount(), 1);
  auto* detail = static_cast<TcxGridDBTableView*>(pattern->Clones(0));
  TcxCustomGridRecord* masterRecord = detail->GetFocusedRecordOfMaster();
  ASSERT_NE(masterRecord, nullptr);
  EXPECT_EQ(masterRecord->Index(), 3);
  EXPECT_EQ(StringToUtf8(masterRecord->DisplayTexts(Column(u"SURNAME")->Index())), "Zotov");
  EXPECT_EQ(view_->GetFocusedRecordOfMaster(), nullptr);
  // The pattern is only the model for its clones and stands under no master record, so it finds
  // none, just like the top-level view.
  EXPECT_EQ(pattern->GetFocusedRecordOfMaster(), nullptr);
}

TEST_F(CxGridTableViewItemListTest, StoredFilterSettingsReadAndWriteTheirTextsAndRefuseBadOnes) {
  // The names expected below belong to these two options, filter and summary, so both have to be
  // set before the names are asked for.
  view_->SetStorageOptions(TcxGridStorageOptions{gsoFilter, gsoSummary});
  TStringList names;
  view_->GetStoredPropertyNames(&names);
  const std::vector<std::string> all = ItemListTexts(&names);
  const std::vector<std::string> leading{"FilterActive", "FilterAutoDataSetFilter", "FilterDateTimeFormat",
                                         "FilterMaxValueListCount", "FilterOptions", "FilterPercentWildcard",
                                         "FilterUnderscoreWildcard", "Filter", "SummaryOptions"};
  // The table view's own names come first.
  const auto first = std::find(all.begin(), all.end(), "FilterActive");
  ASSERT_NE(first, all.end());
  // At least nine names must follow the first one found, or the range built on the next line would
  // run past the end of the vector.
  ASSERT_GE(static_cast<size_t>(all.end() - first), leading.size());
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(leading.size())), leading);

  // Values are written through the view as text and read from this object, so the checks cover the
  // conversion and its target, not merely a text that was stored and handed back.
  TcxDataFilterCriteria* filter = view_->DataController()->Filter();
  // The wildcards of a fresh filter; an empty text stores the character of code 0.
  EXPECT_EQ(StringToUtf8(ItemListStored(u"FilterPercentWildcard").AsString()), "%");
  EXPECT_EQ(StringToUtf8(ItemListStored(u"FilterUnderscoreWildcard").AsString()), "_");
  view_->SetStoredPropertyValue(u"FilterPercentWildcard", Variant(String()));
  EXPECT_EQ(filter->PercentWildcard(), Char(0));
  // A longer text is accepted, and its first character becomes the wildcard: "?x" stores '?'.
  view_->SetStoredPropertyValue(u"FilterUnderscoreWildcard", Variant(String(u"?x")));
  EXPECT_EQ(filter->UnderscoreWildcard(), Char(u'?'));

  // Sets: a blank after the comma makes the second name unknown, and it is skipped.
  view_->SetStoredPropertyValue(u"FilterOptions", Variant(String(u"[fcoSoftNull, fcoSoftCompare]")));
  EXPECT_EQ(filter->Options(), TcxFilterCriteriaOptions{fcoSoftNull});
  // Names in a set are matched without regard to case, and the new set replaces the old one, so
  // fcoSoftNull is gone. Reading it back gives the declared spelling, with a comma and no blank
  // between the names.
  view_->SetStoredPropertyValue(u"FilterOptions", Variant(String(u"[fcoCaseInsensitive,FCOSOFTCOMPARE]")));
  EXPECT_EQ(filter->Options(), (TcxFilterCriteriaOptions{fcoCaseInsensitive, fcoSoftCompare}));
  EXPECT_EQ(StringToUtf8(ItemListStored(u"FilterOptions").AsString()), "[fcoCaseInsensitive,fcoSoftCompare]");
  view_->SetStoredPropertyValue(u"SummaryOptions", Variant(String(u"[soSelectedRecords]")));
  EXPECT_EQ(view_->DataController()->Summary()->Options(), TcxSummaryOptions{soSelectedRecords});

  view_->SetStoredPropertyValue(u"FilterActive", Variant(String(u"true")));
  EXPECT_TRUE(filter->Active());
  EXPECT_FALSE(ItemListStored(u"FilterAutoDataSetFilter").AsBoolean());
  view_->SetStoredPropertyValue(u"FilterAutoDataSetFilter", Variant(String(u"TRUE")));
  // The cast relies on the DB data controller's filter being a TcxDBDataFilterCriteria, the class
  // with the AutoDataSetFilter switch.
  EXPECT_TRUE(static_cast<TcxDBDataFilterCriteria*>(filter)->AutoDataSetFilter());
  view_->SetStoredPropertyValue(u"FilterMaxValueListCount", Variant(String(u"7")));
  EXPECT_EQ(filter->MaxValueListCount(), 7);
  view_->SetStoredPropertyValue(u"FilterDateTimeFormat", Variant(String(u"dd.mm.yyyy")));
  EXPECT_EQ(StringToUtf8(filter->DateTimeFormat()), "dd.mm.yyyy");

  struct TBad {
    const char16_t* name;
    const char16_t* value;
  };
  // A boolean must be the word true or false, so "yes" and an empty text throw. A set needs both
  // brackets: without them, with an empty text or without the closing one it throws, whereas an
  // unknown name inside the brackets was merely skipped above.
  const TBad bad[] = {{u"FilterActive", u"yes"},
                      {u"FilterAutoDataSetFilter", u""},
                      {u"FilterOptions", u"fcoSoftNull"},
                      {u"FilterOptions", u""},
                      {u"SummaryOptions", u"[soNullIgnore"}};
  for (const TBad& b : bad)
    EXPECT_THROW(view_->SetStoredPropertyValue(b.name, Variant(String(b.value))), EPropertyConvertError)
        << StringToUtf8(b.name) << " = " << StringToUtf8(b.value);
  // 'G' is no hexadecimal digit. The filter's text has a decoder of its own, hence the different
  // exception class.
  EXPECT_THROW(view_->SetStoredPropertyValue(u"Filter", Variant(String(u"Hex:4G"))), EcxHexStringConvertError);
}

TEST_F(CxGridTableViewItemListTest, TheStoredFilterOfAnEmptyFilterWritesBackEmptyAndAConditionRoundTrips) {
  view_->SetStorageOptions(TcxGridStorageOptions{gsoFilter});
  const std::string empty = StringToUtf8(ItemListStored(u"Filter").AsString());
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix. Even an empty filter is stored with it.
  ASSERT_EQ(empty.rfind("Hex:", 0), 0u);
  view_->SetStoredPropertyValue(u"Filter", Variant(Utf8ToString(empty)));
  EXPECT_TRUE(view_->DataController()->Filter()->IsEmpty());

  Column(u"CITY")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Oslo")), String(), false);
  const String stored = ItemListStored(u"Filter").AsString();
  EXPECT_NE(StringToUtf8(stored), empty);
  // Clearing the filter first makes sure that the condition found below comes from the stored text
  // and is not the one added above.
  view_->DataController()->Filter()->Clear();
  view_->SetStoredPropertyValue(u"Filter", Variant(stored));
  TcxFilterCriteriaItem* condition = Column(u"CITY")->DataBinding()->FilterCriteriaItem();
  ASSERT_NE(condition, nullptr);
  EXPECT_EQ(StringToUtf8(VarToStr(condition->Value())), "Oslo");
  // One condition and no more: writing the text back must not leave a second copy beside the
  // first.
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 1);
}

TEST_F(CxGridTableViewItemListTest, StoredChildrenAreTheItemsThenTheSummaryObjectsAndOnlyThoseCanBeMade) {
  // Stored children are listed by component name, so the columns need names before the view is
  // asked.
  for (const char16_t* field : {u"ID", u"SURNAME", u"CITY", u"NOSUCH"}) {
    String name = u"Col";
    name += field;
    Column(field)->SetName(name);
  }
  // The objects made here give the names expected below: one footer item, two default group items,
  // a group 0 with one item and one link, and a group 1 with nothing in it.
  TcxDataSummary* summary = view_->DataController()->Summary();
  summary->FooterSummaryItems()->Add();
  summary->DefaultGroupSummaryItems()->Add();
  summary->DefaultGroupSummaryItems()->Add();
  TcxDataSummaryGroup* group0 = summary->SummaryGroups()->Add();
  group0->SummaryItems()->Add();
  group0->Links()->Add();
  summary->SummaryGroups()->Add();

  TStringList children;
  view_->GetStoredChildren(&children);
  EXPECT_EQ(ItemListTexts(&children), (std::vector<std::string>{"ColID", "ColSURNAME", "ColCITY", "ColNOSUCH"}));

  view_->SetStorageOptions(TcxGridStorageOptions{gsoSummary});
  children.Clear();
  view_->GetStoredChildren(&children);
  // Summary names carry the object's index in its collection, and a group is followed by its own
  // items and links before the next group begins. The empty group 1 is listed by itself.
  EXPECT_EQ(ItemListTexts(&children),
            (std::vector<std::string>{"ColID", "ColSURNAME", "ColCITY", "ColNOSUCH", "FooterSummaryItem0",
                                      "DefaultGroupSummaryItem0", "DefaultGroupSummaryItem1", "SummaryGroup0",
                                      "SummaryGroup0_Item0", "SummaryGroup0_Link0", "SummaryGroup1"}));

  // Made by name: the view's item class makes an item named so.
  TObject* item = view_->CreateStoredChild(u"ColNew", TcxGridDBColumn::StaticClass()->ClassName());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(view_->FindItemByName(u"ColNew"), item);

  struct TCase {
    const char16_t* name;
    bool makes;
  };
  // The cases share one summary, so their order counts. Group 2 does not exist when its item is
  // asked for in the first case; it comes into being with the last one, because "SummaryGroup7"
  // adds a group at the next free index, whatever number its name holds.
  const TCase cases[] = {
      {u"SummaryGroup2_Item0", false}, {u"SummaryGroupX_Item0", false}, {u"SummaryGroup9_Link0", false},
      {u"Unknown", false},             {u"FooterSummaryItem5", true},   {u"DefaultGroupSummaryItem3", true},
      {u"SummaryGroup1_Item0", true},  {u"SummaryGroup1_Link0", true},  {u"SummaryGroup7", true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(view_->CreateStoredChild(c.name, u"TSomething") != nullptr, c.makes) << StringToUtf8(c.name);
  // One object was added to each collection by the cases above: the footer items went from 1 to 2,
  // the default group items from 2 to 3 and the groups from 2 to 3. The refused names added
  // nothing.
  EXPECT_EQ(summary->FooterSummaryItems()->Count(), 2);
  EXPECT_EQ(summary->DefaultGroupSummaryItems()->Count(), 3);
  EXPECT_EQ(summary->SummaryGroups()->Count(), 3);
  EXPECT_EQ(summary->SummaryGroups()->GetItem(1)->SummaryItems()->Count(), 1);
  EXPECT_EQ(summary->SummaryGroups()->GetItem(1)->Links()->Count(), 1);

  // Without the summary flag no summary object is made.
  view_->SetStorageOptions(TcxGridStorageOptions{});
  EXPECT_EQ(view_->CreateStoredChild(u"FooterSummaryItem9", u"TSomething"), nullptr);
  EXPECT_EQ(summary->FooterSummaryItems()->Count(), 2);
}

}  // namespace

// Summary groups decide which items a grouping level shows; a grouping column serves one summary
// group at most, and the texts of group rows and group footers follow record edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace sumgroups {

// Groups four records by region and then by city, and checks which summary items each level shows.
// The region level falls back to the default count, while the city level takes a sum for its group
// rows and a maximum for its footers from the summary group linked to the city column. The tests
// read the texts by row index, then edit records or relink the column and read them again.
struct TFixture {
  // Declared first, so it is in force before the constructor body runs and is destroyed after the
  // controller.
  LocaleScope locale{"en-US"};
  TFixture() {
    dc = cxCreateDataController<TTestController>(nullptr);
    region = dc->AddColumn("Region", TcxWideStringValueType::Class());
    city = dc->AddColumn("City", TcxWideStringValueType::Class());
    amount = dc->AddColumn("Amount", TcxIntegerValueType::Class());
    Fill(dc.get(), {{S("North"), S("Omsk"), 10}, {S("North"), S("Omsk"), 30}, {S("North"), S("Tver"), 5},
                    {S("South"), S("Sochi"), 7}});
    TcxDataSummary* summary = dc->Summary();
    Add(summary->DefaultGroupSummaryItems(), skCount, spGroup);
    cityGroup = summary->SummaryGroups()->Add();
    cityGroup->Links()->Add()->SetItemLink(dc->GetItem(city));
    Add(cityGroup->SummaryItems(), skSum, spGroup);
    Add(cityGroup->SummaryItems(), skMax, spFooter);
    dc->Groups()->ChangeGroupIndex(region, 0);
    dc->Groups()->ChangeGroupIndex(city, 1);
    // Opens North with its cities and leaves South closed. The rows are then North, Omsk, 10, 30,
    // Tver, 5, South.
    dc->Groups()->ChangeExpanding(0, true, true);
  }
  TcxDataSummaryItem* Add(TcxDataSummaryItems* AItems, TcxSummaryKind AKind, TcxSummaryPosition APosition) {
    TcxDataSummaryItem* item = AItems->Add();
    item->SetItemLink(dc->GetItem(amount));
    item->SetKind(AKind);
    item->SetPosition(APosition);
    return item;
  }
  std::vector<std::string> GroupTexts() {
    std::vector<std::string> result;
    for (int row = 0; row < dc->GetRowCount(); ++row)
      if (dc->GetRowInfo(row).Level < 2) result.push_back(StringToUtf8(dc->Summary()->GetGroupSummaryText(row)));
    return result;
  }
  // The max footer of the city group that holds the row.
  std::string CityFooter(int ARow) {
    String text;
    // The footer text is fetched by item index, so the index of the amount item at the city level
    // is looked up first.
    int index = dc->Summary()->GetGroupFooterItemIndex(1, dc->GetItem(amount));
    dc->Summary()->GetGroupFooterSummaryText(ARow, 1, text, index);
    return StringToUtf8(text);
  }

  std::unique_ptr<TTestController> dc;
  int region, city, amount;
  TcxDataSummaryGroup* cityGroup;
};

TEST(SummaryGroupsPerLevel, EachLevelShowsItsOwnGroupsItems) {
  TFixture f;
  EXPECT_EQ(f.dc->Summary()->GetGroupSummaryItems(0), f.dc->Summary()->DefaultGroupSummaryItems());
  EXPECT_EQ(f.dc->Summary()->GetGroupSummaryItems(1), f.cityGroup->SummaryItems());
  EXPECT_EQ(f.dc->Summary()->GetGroupSummaryItems(2), nullptr);
  // North (3 records), Omsk, Tver, and South collapsed.
  EXPECT_EQ(f.GroupTexts(), (std::vector<std::string>{"(COUNT=3)", "(SUM=40.00)", "(SUM=5.00)", "(COUNT=1)"}));
  // Row 2 is the record with 10, inside Omsk, whose larger amount is 30.
  EXPECT_EQ(f.CityFooter(2), "MAX=30.00");
}

TEST(SummaryGroupsPerLevel, GroupTextsFollowAnEditThatMovesARecord) {
  TFixture f;
  f.dc->SetValue(2, f.city, S("Omsk"));
  // This was South's only record, so North now holds all four.
  f.dc->SetValue(3, f.region, S("North"));
  f.dc->SetValue(3, f.amount, 70);
  // North: Omsk (10, 30, 5), Sochi (70).
  EXPECT_EQ(f.GroupTexts()[0], "(COUNT=4)");
  EXPECT_EQ(f.dc->Summary()->GetGroupSummaryText(1), u"(SUM=45.00)");
  // Row 2 is still in Omsk; the 70 belongs to Sochi and must not reach this footer.
  EXPECT_EQ(f.CityFooter(2), "MAX=30.00");
}

TEST(SummaryGroupsPerLevel, AColumnLinkedInASecondGroupLeavesTheFirst) {
  TFixture f;
  TcxDataSummaryGroup* other = f.dc->Summary()->SummaryGroups()->Add();
  other->Links()->Add()->SetItemLink(f.dc->GetItem(f.city));
  EXPECT_EQ(f.cityGroup->Links()->IndexOfItemLink(f.dc->GetItem(f.city)), -1);
  EXPECT_EQ(f.dc->Summary()->SummaryGroups()->FindByItemLink(f.dc->GetItem(f.city)), other);
  // The new group has no items, so the city rows show none.
  EXPECT_EQ(f.dc->Summary()->GetGroupSummaryText(1), u"");
  // The region column is linked to no summary group, so its level keeps the default count.
  EXPECT_EQ(f.GroupTexts()[0], "(COUNT=3)");
}

}  // namespace sumgroups

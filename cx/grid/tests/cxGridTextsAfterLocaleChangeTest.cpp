// The texts a shown grid keeps for display (group rows with their summaries, footer summaries,
// group footers, the filter bar, the cells) after the regional settings change under it: the grid shows what a grid
// built after the change shows.
#include <gtest/gtest.h>

#include <string>

#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridSideBySideTestUtil.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class CxGridTextsAfterLocaleChangeTest : public CxGridSideBySideTest {
 protected:
  void SetUp() override {
    CxGridSideBySideTest::SetUp();
    people_->Close();
    connection_->DbConnection().ExecuteScript(Utf8ToString(
        "ALTER TABLE PEOPLE ADD COLUMN PAY REAL;"
        "UPDATE PEOPLE SET PAY = CASE ID WHEN 1 THEN 1234.5 WHEN 2 THEN 20.25 WHEN 3 THEN 3000.75 "
        "WHEN 4 THEN 15 ELSE 7.5 END;"));
    people_->SQL()->SetText(u"SELECT ID, SURNAME, CITY, PAY FROM PEOPLE ORDER BY ID");
    TcxGridDBColumn* pay = view_->CreateColumn();
    pay->DataBinding()->SetFieldName(u"PAY");
    people_->Open();
    Column(u"CITY")->SetCaption(u"City");
    Column(u"PAY")->SetCaption(u"Pay");
    // A face whose glyphs differ: the test font draws "." and "," as the same box.
    grid_->Font()->SetName(u"Tahoma");
    for (int i = 0; i < view_->ColumnCount(); ++i) {
      view_->Columns(i)->SetPropertiesClassName(u"TcxTextEditProperties");
      view_->Columns(i)->SetWidth(i == 0 ? 40 : 90);
    }
  }
  // Grouped by city with a sum of pay in the group rows (or, asked, in group footers) and the
  // footer, filtered to two cities.
  static void Arrange(TcxGridDBTableView* AView, bool AGroupFooters = false) {
    AddFooterAndGroupSummary(AView, u"PAY", skSum);
    TcxDataSummary* summary = AView->DataController()->Summary();
    if (AGroupFooters) {
      summary->DefaultGroupSummaryItems()->GetItem(0)->SetPosition(spFooter);
      AView->OptionsView()->SetGroupFooters(gfAlwaysVisible);
    }
    TcxDataFilterCriteria* filter = AView->DataController()->Filter();
    TcxFilterCriteriaItemList* either = filter->Root()->AddItemList(fgkOr);
    for (const char16_t* city : {u"Oslo", u"Tver"})
      filter->AddItem(either, AView->GetColumnByFieldName(u"CITY"), foEqual, Variant(String(city)), city);
    filter->SetActive(true);
    AView->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
    AView->DataController()->Groups()->ChangeExpanding(0, true, false);
  }
  static std::string FirstGroupRowText(TcxGridDBTableView* AView) {
    auto* row = dynamic_cast<TcxGridGroupRow*>(AView->ViewData()->Records(0));
    return row ? StringToUtf8(row->DisplayText()) : std::string("<no group row>");
  }
};

TEST_F(CxGridTextsAfterLocaleChangeTest, ShownGridShowsTheNewSettingsLikeAGridBuiltAfterTheChange) {
  LocaleScope english("en-US");
  Arrange(view_);
  ShowUnfocused();
  const std::vector<TColor> english_pixels = SitePixels(view_);

  SetLocale("ru-RU");
  Pump();
  TcxGridDBTableView* twin = AddTwin();
  Arrange(twin);
  Pump();
  EXPECT_EQ(FirstGroupRowText(view_), FirstGroupRowText(twin));
  EXPECT_NE(SitePixels(twin), english_pixels) << "the new settings draw other texts";
  EXPECT_EQ(PixelDifference(SitePixels(view_), SitePixels(twin), view_->Site()->ClientWidth()), "none");
}

TEST_F(CxGridTextsAfterLocaleChangeTest, ShownGroupFootersShowTheNewSettingsLikeAGridBuiltAfterTheChange) {
  LocaleScope english("en-US");
  Arrange(view_, true);
  ShowUnfocused();
  const std::vector<TColor> english_pixels = SitePixels(view_);

  SetLocale("ru-RU");
  Pump();
  TcxGridDBTableView* twin = AddTwin();
  Arrange(twin, true);
  Pump();
  EXPECT_NE(SitePixels(twin), english_pixels) << "the new settings draw other texts";
  EXPECT_EQ(PixelDifference(SitePixels(view_), SitePixels(twin), view_->Site()->ClientWidth()), "none");
}

}  // namespace

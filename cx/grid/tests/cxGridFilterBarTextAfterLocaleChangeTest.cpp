// The filter bar of a shown grid filtered on a date, after the regional settings change under it: a
// condition whose text the grid made from the date (set by code without a text, picked from the
// column's filter list, typed into the custom filter dialog, applied from the filter builder) reads
// as a grid filtered after the change writes it; a text the caller gave, and one a stored filter brings back, stay as they are.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cx/editors/cxComboBox.h"
#include "cx/grid/cxFilterControl.h"
#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/tests/cxGridSideBySideTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

const Variant kNinthOfDecember = VarFromDateTime(EncodeDate(2026, 12, 9));

TcxGridDBColumn* Born(TcxGridDBTableView* AView) { return AView->GetColumnByFieldName(u"BORN"); }

String FilterText(TcxGridDBTableView* AView) { return AView->DataController()->Filter()->FilterCaption(); }

// The date column's filter list, filled as its header button opens it.
std::unique_ptr<TcxGridFilterPopup> FilledFilterList(TcxGridDBTableView* AView) {
  auto popup = std::make_unique<TcxGridFilterPopup>(AView);
  popup->SetFilterButton(Born(AView), RECT{80, 0, 96, 18}, RECT{0, 0, 100, 18});
  popup->FillValues();
  return popup;
}

class CxGridFilterBarTextAfterLocaleChangeTest : public CxGridSideBySideTest {
 protected:
  void SetUp() override {
    CxGridSideBySideTest::SetUp();
    people_->Close();
    connection_->DbConnection().ExecuteScript(Utf8ToString(
        "ALTER TABLE PEOPLE ADD COLUMN BORN DATETIME;"
        "UPDATE PEOPLE SET BORN = CASE WHEN ID IN (1, 3) THEN '2026-12-09' ELSE '1990-01-15' END;"));
    people_->SQL()->SetText(u"SELECT ID, SURNAME, BORN FROM PEOPLE ORDER BY ID");
    view_->GetColumnByFieldName(u"CITY")->DataBinding()->SetFieldName(u"BORN");
    people_->Open();
    // A face whose glyphs differ: the test font draws "." and "/" alike.
    grid_->Font()->SetName(u"Tahoma");
    // The dialogs read their form resources from the resource folder's "forms".
    SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
  }
  void TearDown() override {
    SetResourceDirectory(String());
    CxGridSideBySideTest::TearDown();
  }

 public:
  // As the user types the date, written as the settings write it, into the custom filter dialog
  // ("equals") of the column edited as dates, reached through the filter list's "(Custom...)".
  void TypeIntoTheCustomDialog(TcxGridDBTableView* AView) {
    // A date editor: a text editor's value would be the typed text itself, which no change remakes.
    Born(AView)->SetPropertiesClassName(u"TcxDateEditProperties");
    TcxFilterDialog* dialog = nullptr;
    ScriptModalLoop({{20,
                      [&] {
                        dialog = dynamic_cast<TcxFilterDialog*>(Screen->ActiveForm());
                        ASSERT_NE(dialog, nullptr);
                        auto* operators = static_cast<TcxComboBoxProperties*>(dialog->cbOperator1->Properties());
                        dialog->cbOperator1->SetItemIndex(operators->Items()->IndexOf(u"equals"));
                        dialog->ValueEdit1()->SetFocus();
                        SimulateText(DateToStr(kNinthOfDecember.AsDateTime()));
                      }},
                     {200, [&] {
                        if (dialog) SimulateClick(TSimButton::Left, At(dialog->btnOK, 5, 5));
                      }}});
    std::unique_ptr<TcxGridFilterPopup> list = FilledFilterList(AView);
    list->ApplyChoice(list->Texts()->IndexOf(u"(Custom...)"));
    EndScript();
    ASSERT_NE(dialog, nullptr);
  }
  // As the user picks the date from the column's filter list.
  void PickFromTheFilterList(TcxGridDBTableView* AView) {
    std::unique_ptr<TcxGridFilterPopup> popup = FilledFilterList(AView);
    TcxDataFilterValueList* list = popup->ValueList();
    for (int i = 0; i < list->Count(); ++i)
      if (list->Items(i).Kind == fviValue && list->Items(i).Value.AsDateTime() == kNinthOfDecember.AsDateTime()) {
        popup->ApplyChoice(i);
        return;
      }
    ADD_FAILURE() << "the date is not in the column's filter list";
  }
  void SetByCodeWithoutAText(TcxGridDBTableView* AView) {
    Born(AView)->DataBinding()->AddToFilter(nullptr, foEqual, kNinthOfDecember, String(), true);
    AView->DataController()->Filter()->SetActive(true);
  }
  // The filter builder linked to the view applies the condition it shows, the date picked from the
  // list of the column edited as dates: the view's conditions are made anew from the builder's rows.
  void ApplyFromTheFilterBuilder(TcxGridDBTableView* AView) {
    Born(AView)->SetPropertiesClassName(u"TcxDateEditProperties");
    PickFromTheFilterList(AView);
    auto builder = std::make_unique<TcxFilterControl>(form_);
    builder->SetParent(form_);
    builder->SetLinkComponent(AView);
    builder->ApplyFilter();
  }
};

// The ways the grid makes a condition's text from the date.
struct CxFilterBarMadeText {
  const char* Way;
  void (CxGridFilterBarTextAfterLocaleChangeTest::*Filter)(TcxGridDBTableView* AView);
};

void PrintTo(const CxFilterBarMadeText& AText, std::ostream* AStream) { *AStream << AText.Way; }

class CxGridFilterBarMadeTextAfterLocaleChangeTest : public CxGridFilterBarTextAfterLocaleChangeTest,
                                                     public testing::WithParamInterface<CxFilterBarMadeText> {};

TEST_P(CxGridFilterBarMadeTextAfterLocaleChangeTest, ReadsAsAGridFilteredAfterTheChangeWritesIt) {
  LocaleScope russian("ru-RU");
  (this->*GetParam().Filter)(view_);
  ShowUnfocused();
  const String russianText = FilterText(view_);

  SetLocale("en-US");
  Pump();
  TcxGridDBTableView* twin = AddTwin();
  (this->*GetParam().Filter)(twin);
  Pump();
  EXPECT_NE(FilterText(twin), russianText) << "en-US writes the date otherwise";
  EXPECT_EQ(StringToUtf8(FilterText(view_)), StringToUtf8(FilterText(twin)));
  EXPECT_EQ(PixelDifference(SitePixels(view_), SitePixels(twin), view_->Site()->ClientWidth()), "none");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CxGridFilterBarMadeTextAfterLocaleChangeTest,
    testing::Values(
        CxFilterBarMadeText{"SetByCodeWithoutAText", &CxGridFilterBarTextAfterLocaleChangeTest::SetByCodeWithoutAText},
        CxFilterBarMadeText{"PickedFromTheFilterList", &CxGridFilterBarTextAfterLocaleChangeTest::PickFromTheFilterList},
        CxFilterBarMadeText{"TypedInTheCustomDialog", &CxGridFilterBarTextAfterLocaleChangeTest::TypeIntoTheCustomDialog},
        CxFilterBarMadeText{"AppliedFromTheFilterBuilder", &CxGridFilterBarTextAfterLocaleChangeTest::ApplyFromTheFilterBuilder}),
    [](const testing::TestParamInfo<CxFilterBarMadeText>& AInfo) { return std::string(AInfo.param.Way); });

TEST_F(CxGridFilterBarTextAfterLocaleChangeTest, AGivenTextAndAStoredFilterReadBackKeepTheirText) {
  LocaleScope russian("ru-RU");
  Born(view_)->DataBinding()->AddToFilter(nullptr, foEqual, kNinthOfDecember, u"09.12.2026", true);
  TcxDataFilterCriteria* filter = view_->DataController()->Filter();
  filter->SetActive(true);
  ShowUnfocused();
  const String given = FilterText(view_);
  // What a stored filter carries: a condition whose text was made, written under ru-RU.
  TMemoryStream stored;
  {
    TcxGridDBTableView* maker = AddTwin();
    SetByCodeWithoutAText(maker);
    maker->DataController()->Filter()->WriteData(&stored);
  }

  SetLocale("en-US");
  Pump();
  EXPECT_EQ(StringToUtf8(FilterText(view_)), StringToUtf8(given));
  stored.SetPosition(0);
  filter->ReadData(&stored);
  Pump();
  EXPECT_EQ(StringToUtf8(FilterText(view_)), StringToUtf8(given)) << "read back as stored, under en-US";
}

// The list's texts of a column whose handler writes its cells are the handler's: a pick of one
// keeps it.
TEST_F(CxGridFilterBarTextAfterLocaleChangeTest, APickedTextAHandlerWroteStays) {
  LocaleScope russian("ru-RU");
  Born(view_)->OnGetDisplayText = [](TcxCustomGridTableItem*, int, String& AText) { AText = u"born " + AText; };
  PickFromTheFilterList(view_);
  ShowUnfocused();
  const String picked = FilterText(view_);
  ASSERT_NE(StringToUtf8(picked).find("born 09.12.2026"), std::string::npos) << StringToUtf8(picked);

  SetLocale("en-US");
  Pump();
  EXPECT_EQ(StringToUtf8(FilterText(view_)), StringToUtf8(picked));
}

// A blank value set by code without a text is shown by the filter's word, not by its own (empty)
// text, and keeps the word.
TEST_F(CxGridFilterBarTextAfterLocaleChangeTest, ABlankConditionKeepsTheBlankWord) {
  LocaleScope russian("ru-RU");
  TcxFilterCriteriaItem* blank = Born(view_)->DataBinding()->AddToFilter(nullptr, foEqual, Null(), String(), true);
  ShowUnfocused();
  SetLocale("en-US");
  Pump();
  EXPECT_EQ(StringToUtf8(blank->DisplayValue()), "blank");
}

}  // namespace

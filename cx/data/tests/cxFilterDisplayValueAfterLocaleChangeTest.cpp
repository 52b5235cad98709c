// A condition's display value after the regional settings change: made from the value by the
// system, it is made anew as the new settings write the value; given by a caller or read from a
// stream, it stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "cx/data/cxFilter.h"
#include "cx/data/tests/FilterFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

const Variant kNinthOfDecember = VarFromDateTime(EncodeDate(2026, 12, 9));

// Writes the value as the platform does: what the system shows for a value set without a text.
TcxFilterCriteriaItem::TDisplayValueMaker ValueText() {
  return [](TcxFilterCriteriaItem& AItem) -> std::optional<String> { return VarToStr(AItem.Value()); };
}

TcxFilterCriteriaItem* AddMade(TTestCriteria& ACriteria) {
  TcxFilterCriteriaItem* item =
      ACriteria.AddItem(nullptr, ACriteria.BirthDate(), foEqual, kNinthOfDecember, VarToStr(kNinthOfDecember));
  item->SetDisplayValueMaker(ValueText());
  return item;
}

std::string Shown(TcxFilterCriteriaItem* AItem) { return StringToUtf8(AItem->DisplayValue()); }

TEST(cxFilterDisplayValueAfterLocaleChange, AMadeTextIsMadeAnewWithoutNotifyingAGivenOneStays) {
  LocaleScope russian("ru-RU");
  TTestCriteria criteria;
  TcxFilterCriteriaItem* made = AddMade(criteria);
  TcxFilterCriteriaItem* given =
      criteria.AddItem(nullptr, criteria.BirthDate(), foEqual, kNinthOfDecember, u"09.12.2026");
  // Given again by the caller, the text stops following the settings.
  TcxFilterCriteriaItem* regiven = AddMade(criteria);
  regiven->SetDisplayValue(u"09.12.2026 (fixed)");
  ASSERT_EQ(Shown(made), "09.12.2026");
  criteria.Notifications = 0;

  SetLocale("en-US");
  EXPECT_EQ(Shown(made), "12/9/2026");
  EXPECT_NE(StringToUtf8(criteria.FilterCaption()).find("BirthDate = 12/9/2026"), std::string::npos)
      << StringToUtf8(criteria.FilterCaption());
  EXPECT_EQ(Shown(given), "09.12.2026");
  EXPECT_EQ(Shown(regiven), "09.12.2026 (fixed)");
  EXPECT_EQ(criteria.Notifications, 0) << "only the text changed, not what the filter lets through";
}

TEST(cxFilterDisplayValueAfterLocaleChange, CopiesFollowTheSettingsButAStreamReadBackKeepsItsText) {
  LocaleScope russian("ru-RU");
  TTestCriteria source;
  AddMade(source);
  TTestCriteria copy;
  copy.AssignItems(&source);
  TMemoryStream stream;
  source.WriteData(&stream);
  stream.SetPosition(0);
  TTestCriteria stored;
  stored.ReadData(&stream);

  SetLocale("en-US");
  auto first = [](TTestCriteria& c) { return static_cast<TcxFilterCriteriaItem*>(c.Root()->Items(0)); };
  EXPECT_EQ(Shown(first(copy)), "12/9/2026");
  EXPECT_EQ(Shown(first(stored)), "09.12.2026");
  // What is written after the change is the text shown now.
  TMemoryStream rewritten;
  source.WriteData(&rewritten);
  rewritten.SetPosition(0);
  stored.ReadData(&rewritten);
  EXPECT_EQ(Shown(first(stored)), "12/9/2026");
}

}  // namespace

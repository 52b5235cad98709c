// The smart date words with every library's texts in the string table: each word gives its own date
// and the date edit's regular-expression mask admits the words themselves.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxDateUtils.h"
#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxFormats.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringTable.h"

namespace {

TEST(CxSmartDateWords, EachWordGivesItsOwnDate) {
  VirtualClockScope clock;
  clock->SetNow(EncodeDate(2024, 3, 13) + 0.5);  // a Wednesday; the week began on Sunday the 10th
  const struct {
    const char16_t* text;
    Word day;
  } cases[] = {
      {u"today", 13},   {u"sunday", 17},  {u"monday", 18},  {u"tuesday", 19}, {u"Wednesday", 13},
      {u"saturday", 16}, {u"first", 10},  {u"second", 11},  {u"third", 12},    {u"seventh", 16},
      {u"monday+2", 20}, {u"eom", 31},    {u"bom", 1},
  };
  for (const auto& c : cases) {
    TDateTime date = cxNullDate;
    ASSERT_TRUE(SmartTextToDate(c.text, date)) << StringToUtf8(c.text);
    EXPECT_EQ(date, EncodeDate(2024, 3, c.day)) << StringToUtf8(c.text);
  }
}

TEST(CxSmartDateWords, TheDateMaskHoldsTheWordsAndNoOtherTexts) {
  const String mask = GetFormatController()->RegExprDateEditMask();
  String words;
  for (int i = 0; i < cxSmartDateWordCount; ++i) words += (i > 0 ? u"|" : u"") + cxGetSmartDateWord(i);
  EXPECT_NE(mask.find(u"((" + words + u")"), String::npos) << StringToUtf8(words);
  for (int id : {cxSMenuItemCaptionLoad, cxSMenuItemCaptionSave, cxSEditImageComboBoxDescription})
    EXPECT_EQ(mask.find(LoadResString(id)), String::npos) << StringToUtf8(LoadResString(id));
}

}  // namespace

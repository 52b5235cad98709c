// The order of a column's filter drop-down values follows where the column's values come from, and
// the list lets a handler remove entries as well as add them.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// A controller whose items are edited as a view's columns would edit them: from stored values or
// from display texts.
class TValueSourceController : public TTestController {
 public:
  explicit TValueSourceController(TComponent* AOwner) : TTestController(AOwner) {}
  TcxEditValueSource GetItemValueSource(int) override { return ValueSource; }
  TcxEditValueSource ValueSource = evsValue;
};

class CxFilterValueListOrderTest : public testing::Test {
 protected:
  // Puts back the settings the test found, so that later tests run under their own.
  LocaleScope locale_{"en-US"};
  void SetUp() override {
    dc = cxCreateDataController<TValueSourceController>(nullptr);
    amount = dc->AddColumn("Amount", TcxFloatValueType::Class());
    Fill(dc.get(), {{10.75}, {1.5}, {2.25}, {10.75}});
    list.reset(dc->Filter()->CreateDataValueList());
  }
  std::vector<String> ValueTexts() const {
    std::vector<String> texts;
    for (int i = list->GetValuesStartIndex(); i < list->Count(); ++i)
      texts.push_back(list->Items(i).DisplayText);
    return texts;
  }

  std::unique_ptr<TValueSourceController> dc;
  std::unique_ptr<TcxDataFilterValueList> list;
  int amount = 0;
};

TEST_F(CxFilterValueListOrderTest, StoredValuesSortByValueAndTextValuesByText) {
  const struct {
    TcxEditValueSource source;
    std::vector<String> texts;
  } cases[] = {
      {evsValue, {u"1.5", u"2.25", u"10.75"}},
      {evsText, {u"1.5", u"10.75", u"2.25"}},
  };
  for (const auto& c : cases) {
    dc->ValueSource = c.source;
    list->Load(amount);
    EXPECT_EQ(ValueTexts(), c.texts) << "value source " << static_cast<int>(c.source);
  }
}

TEST_F(CxFilterValueListOrderTest, AHandlerOfTheLoadedListRemovesEntries) {
  dc->Filter()->OnGetValueList = [](TcxFilterCriteria*, int, TcxDataFilterValueList* AList) {
    AList->Delete(1);   // "(Custom...)"
    AList->Delete(99);  // ignored
    AList->Delete(-1);  // ignored
    AList->Delete(AList->Count() - 1);
  };
  list->Load(amount);
  std::vector<String> texts;
  for (int i = 0; i < list->Count(); ++i) texts.push_back(list->Items(i).DisplayText);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"1.5", u"2.25"}));
}

}  // namespace

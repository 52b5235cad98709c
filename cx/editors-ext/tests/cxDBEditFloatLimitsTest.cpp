#include <gtest/gtest.h>

#include <limits>

#include "cx/editors-ext/cxDBEdit.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// The regional settings in force before the test come back after it.
class cxDBEditFloatLimits : public ::testing::Test {
 protected:
  void TearDown() override { SetFormatSettings(saved_); }

 private:
  TFormatSettings saved_ = FormatSettings();
};

}  // namespace

// Limits are rounded to the field's significant digits in either decimal separator; the largest
// doubles, which round up past the range, are answered as stored instead of raising.
TEST_F(cxDBEditFloatLimits, AreRoundedToThePrecisionWithoutRaisingAtTheEdgeOfTheRange) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  struct TCase {
    double Limit;
    int Precision;
    double Expected;
  };
  const TCase cases[] = {
      {1.23456, 3, 1.23},
      {1234567.0, 3, 1230000.0},
      {-2.5e-10, 2, -2.5e-10},
      {99999.95, 5, 100000.0},
      {kLargest, 15, kLargest},
      {-kLargest, 15, -kLargest},
  };
  for (const char* locale : {"en-US", "ru-RU"}) {
    SetLocale(locale);
    TComponent owner{nullptr};
    auto* data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"PRICE", ftFloat);
    auto* price = static_cast<TFloatField*>(data->FieldDefs()->Find(u"PRICE")->CreateField(&owner, data));
    data->Open();
    TcxCustomDBEditDefaultValuesProvider provider(nullptr);
    provider.SetField(price);
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << locale << ", limit " << c.Limit << ", precision " << c.Precision);
      price->SetPrecision(c.Precision);
      price->SetMaxValue(c.Limit);
      price->SetMinValue(c.Limit);
      double maxValue = 0, minValue = 0;
      ASSERT_NO_THROW(maxValue = provider.DefaultMaxValue());
      ASSERT_NO_THROW(minValue = provider.DefaultMinValue());
      EXPECT_DOUBLE_EQ(maxValue, c.Expected);
      EXPECT_DOUBLE_EQ(minValue, c.Expected);
    }
  }
}

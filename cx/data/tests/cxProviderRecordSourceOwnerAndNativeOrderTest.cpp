// The provider's record source: who owns the back reference when two controllers share a source and
// they are freed in either order, and the native comparison of the source's raw values, Nulls first.
#include <gtest/gtest.h>

#include "cx/data/tests/RecordSourceFixture.h"

namespace providerRecordSource {

// Name (wide string) and Age (integer) over the rows 3: a 1, 5: b 2, 7: c 3.
std::unique_ptr<TTestController> sourceController(TRowSource& ASource) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  dc->AddColumn("Name", TcxWideStringValueType::Class());
  dc->AddColumn("Age", TcxIntegerValueType::Class());
  dc->Provider()->SetRecordSource(&ASource);
  return dc;
}

void sourceRows(TRowSource& ASource) {
  ASource.Rows = {{7, {Wide("c"), 3}}, {3, {Wide("a"), 1}}, {5, {Wide("b"), 2}}};
}

TEST(cxProviderRecordSource, TheFirstProviderOwnsTheSourceUntilItLetsGo) {
  for (bool firstFreedFirst : {true, false}) {
    TRowSource source;
    sourceRows(source);
    auto first = sourceController(source);
    auto second = sourceController(source);
    EXPECT_EQ(source.OwnerProvider, first->Provider());
    // Attaching the attached source again changes nothing.
    int loads = source.Loads;
    first->Provider()->SetRecordSource(&source);
    EXPECT_EQ(source.Loads, loads);
    if (firstFreedFirst) {
      first.reset();
      EXPECT_EQ(source.OwnerProvider, nullptr);
      second.reset();
    } else {
      second.reset();
      EXPECT_EQ(source.OwnerProvider, first->Provider());
      first->Provider()->SetRecordSource(nullptr);
      EXPECT_EQ(source.OwnerProvider, nullptr);
      first.reset();
    }
    EXPECT_EQ(source.OwnerProvider, nullptr) << firstFreedFirst;
  }
}

// Raw values for the provider's own comparison: ages as 32-bit integers, Null where the row has none.
class TNativeRowSource : public TRowSource {
 public:
  bool IsNativeCompareSupported() override { return true; }
  bool GetValueBuffer(int ARecordHandle, int AItemHandle, const void*& ABuffer) override {
    const Variant& value = Rows[ARecordHandle][static_cast<size_t>(AItemHandle)];
    if (VarIsNull(value) || AItemHandle != 1) return false;
    ages_[ARecordHandle] = value.AsInteger();
    ABuffer = &ages_[ARecordHandle];
    return true;
  }

 private:
  std::map<int, int> ages_;
};

TEST(cxProviderRecordSource, NativeComparisonPutsNullsFirstAndKeepsTiesInOrder) {
  TNativeRowSource source;
  source.Rows = {{1, {Wide("a"), 30}}, {2, {Wide("b"), Null()}}, {3, {Wide("c"), -5}},
                 {4, {Wide("d"), 30}}, {5, {Wide("e"), Null()}}, {6, {Wide("f"), 7}}};
  auto dc = cxCreateDataController<TTestController>(nullptr);
  dc->AddColumn("Name", TcxWideStringValueType::Class());
  int age = dc->AddColumn("Age", TcxIntegerValueType::Class());
  dc->Provider()->SetRecordSource(&source);
  dc->ChangeSorting(age, soAscending);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{1, 4, 2, 5, 0, 3}));
  dc->ChangeSorting(age, soDescending);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0, 3, 5, 2, 1, 4}));
  dc.reset();
}

}  // namespace providerRecordSource

// The records a controller builds for itself (the record being inserted, search probes) keep their
// values while fields are added and removed around them, as the ordinary records do.
#include <gtest/gtest.h>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/TestHelpers.h"

namespace {

TEST(cxInternalRecords, KeepTheirValuesWhileFieldsComeAndGo) {
  TcxDataStorage storage;
  TObject linkA, linkB, linkC;
  TcxValueDef* a = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, &linkA, false);
  TcxValueDef* b = storage.ValueDefs()->Add(TcxWideStringValueType::Class(), true, &linkB, true);
  const int probe = storage.AddInternalRecord();
  ASSERT_EQ(probe, -1);
  storage.SetValue(probe, a, Variant(7));
  storage.SetValue(probe, b, Wide("Ёлка"));
  storage.SetDisplayText(probe, b, S("ёлка!"));
  storage.SetRecordCount(1);
  storage.SetValue(0, b, Wide("ordinary"));

  TcxValueDef* c = storage.ValueDefs()->Add(TcxFloatValueType::Class(), true, &linkC, false);
  EXPECT_EQ(storage.InternalValueDefs()->Count(), 3);
  EXPECT_EQ(storage.GetValue(probe, a).AsInteger(), 7);
  EXPECT_EQ(storage.GetValue(probe, b).AsString(), S("Ёлка"));
  EXPECT_EQ(storage.GetDisplayText(probe, b), S("ёлка!"));
  EXPECT_TRUE(VarIsNull(storage.GetValue(probe, c)));
  storage.SetValue(probe, c, Variant(1.25));

  delete b;  // its mirror goes with it
  EXPECT_EQ(storage.InternalValueDefs()->Count(), 2);
  EXPECT_EQ(storage.GetValue(probe, a).AsInteger(), 7);
  EXPECT_EQ(storage.GetValue(probe, c).AsDouble(), 1.25);
  EXPECT_TRUE(VarIsNull(storage.GetValue(0, a)));

  EXPECT_EQ(storage.AddInternalRecord(), -2);
  storage.DeleteRecord(probe);
  EXPECT_EQ(storage.AddInternalRecord(), -1) << "the freed entry is taken again";
  EXPECT_TRUE(VarIsNull(storage.GetValue(-1, a)));
}

}  // namespace

// The criteria stream with values at their edges (doubles through the 80-bit payload, texts with an
// emoji and combining marks) and a group moved up by the tidying, which must still work as a group.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "dx/dbgrid/dxFilter.h"
#include "dx/dbgrid/tests/RowCriteriaTestSupport.h"

namespace criteria_edges {

Variant RoundTrip(const Variant& AValue) {
  TMemoryStream stream;
  WriteFilterVariant(&stream, AValue);
  stream.SetPosition(0);
  return ReadFilterVariant(&stream);
}

std::uint64_t Bits(double AValue) {
  std::uint64_t bits;
  std::memcpy(&bits, &AValue, sizeof bits);
  return bits;
}

// Every double, the smallest subnormals, the largest finite values, the infinities, a signed zero
// and a NaN among them, comes back bit for bit.
TEST(DxCriteriaEdges, DoublesComeBackBitForBit) {
  const double values[] = {0.1,
                           -2.5,
                           -0.0,
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::min() - std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           1e-310,
                           123456789.123456789};
  for (double value : values) {
    SCOPED_TRACE(value);
    const Variant back = RoundTrip(Variant(value));
    ASSERT_EQ(back.Type(), varDouble);
    EXPECT_EQ(Bits(back.AsDouble()), Bits(value));
  }
  const Variant nan = RoundTrip(Variant(std::numeric_limits<double>::quiet_NaN()));
  ASSERT_EQ(nan.Type(), varDouble);
  EXPECT_TRUE(std::isnan(nan.AsDouble()));
}

// Wide texts keep an emoji (two UTF-16 units) and combining marks exactly, as values and as the
// condition a user typed, and an equality on them still holds after the stream.
TEST(DxCriteriaEdges, WideTextsWithAnEmojiAndCombiningMarksComeBackExactly) {
  const String text = u"\U0001F600 e\u0301\u0323 \u0439";
  const Variant back = RoundTrip(Variant(text));
  ASSERT_EQ(back.Type(), varOleStr);
  EXPECT_EQ(back.AsString(), text);

  TRowCriteria criteria;
  criteria.Root()->AddItem(u"NAME", fokEqual, Variant(text), text);
  TMemoryStream stream;
  criteria.SaveToStream(&stream);
  stream.SetPosition(0);
  TRowCriteria loaded;
  loaded.LoadFromStream(&stream);
  loaded.Row[u"NAME"] = Variant(text);
  EXPECT_TRUE(loaded.Evaluate(nullptr));
  loaded.Row[u"NAME"] = Variant(String(u"\U0001F600 e\u0301 \u0439"));
  EXPECT_FALSE(loaded.Evaluate(nullptr));
}

// A group that survives as the only child of a dissolved group moves to the end of the parent with
// its own children, operator and negation, and evaluates, prints, is found and streams as before.
TEST(DxCriteriaEdges, AGroupMovedUpByTheTidyingStaysAWorkingGroup) {
  TRowCriteria criteria;
  TdxCriteriaItemList* root = criteria.Root();
  TdxCriteriaItemList* outer = root->AddList(fboAnd);
  outer->AddItem(u"A", fokEqual, Variant(1), u"1");
  TdxCriteriaItemList* inner = outer->AddList(fboOr);
  inner->SetIsNot(true);
  inner->AddItem(u"B", fokEqual, Variant(1), u"1");
  inner->AddItem(u"C", fokGreater, Variant(5), u"5");
  root->AddItem(u"D", fokEqual, Variant(3), u"3");

  criteria.RemoveColumnConditions(u"A");
  ASSERT_EQ(root->Count(), 2);
  EXPECT_EQ(root->Items(1), inner);
  EXPECT_EQ(inner->Parent(), root);
  EXPECT_EQ(inner->Criteria(), &criteria);
  EXPECT_EQ(criteria.GetDisplayText(), u"(D = 3) AND (NOT ((B = 1) OR (C > 5)))");
  EXPECT_EQ(criteria.FindItem(u"C")->Parent(), inner);

  struct TRow {
    int B, C, D;
    bool passes;
  };
  for (const TRow& r : {TRow{0, 0, 3, true}, TRow{1, 0, 3, false}, TRow{0, 6, 3, false}, TRow{0, 0, 4, false}}) {
    criteria.Row = {{u"B", Variant(r.B)}, {u"C", Variant(r.C)}, {u"D", Variant(r.D)}};
    EXPECT_EQ(criteria.Evaluate(nullptr), r.passes) << r.B << " " << r.C << " " << r.D;
  }

  TMemoryStream stream;
  criteria.SaveToStream(&stream);
  stream.SetPosition(0);
  TRowCriteria loaded;
  loaded.LoadFromStream(&stream);
  EXPECT_EQ(loaded.GetDisplayText(), criteria.GetDisplayText());
  // Removing the moved group's conditions one by one dissolves it too.
  criteria.RemoveColumnConditions(u"B");
  EXPECT_EQ(criteria.GetDisplayText(), u"(D = 3) AND (C > 5)");
  criteria.RemoveColumnConditions(u"C");
  criteria.RemoveColumnConditions(u"D");
  EXPECT_TRUE(criteria.IsEmpty());
  EXPECT_TRUE(criteria.Evaluate(nullptr));
}

}  // namespace criteria_edges

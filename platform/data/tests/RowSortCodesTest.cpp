// The client sort by packed integer codes gives the order the cells' own comparison gives (null
// first, texts by collation, -0 equal to +0), ties by row id, for every column kind, both
// directions and keys spread over several 64-bit words; keys it cannot code fall back to comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <span>

#include "platform/data/MemoryDataSet.h"
#include "platform/data/RowSortCodes.h"
#include "platform/data/testing/DataTesting.h"

namespace {

class TSortProbe : public TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;
  using TDataSet::CompareRows;
  using TDataSet::Order;
  using TDataSet::SetSortKeys;
  using TDataSet::Store;
};

// Columns by index: 0 SMALL (0..9), 1 WIDE (up to ±2^62), 2 REAL (fractions, -0 and +0), 3 BORN
// (dates), 4 FLAG, 5 MONEY (scaled integers), 6 NAME (case and letter variants), 7 MARK (one text).
enum { kSmall, kWide, kReal, kBorn, kFlag, kMoney, kName, kMark };

const char* const kSortNames[] = {"Иванов", "иванов", "ИВАНОВ", "Ёлкин", "Елкин", "Petrov", "petrov",
                                  "",       "Ivanov", "Яковлев", "а",      "Z",     "Иванова"};

TSortProbe* MakeMixedRows(TComponent* owner, int rows) {
  auto* ds = new TSortProbe(owner);
  ds->AddFieldDef(u"SMALL", ftInteger);
  ds->AddFieldDef(u"WIDE", ftLargeint);
  ds->AddFieldDef(u"REAL", ftFloat);
  ds->AddFieldDef(u"BORN", ftDate);
  ds->AddFieldDef(u"FLAG", ftBoolean);
  ds->AddFieldDef(u"MONEY", ftBCD);
  ds->AddFieldDef(u"NAME", ftWideString, 20);
  ds->AddFieldDef(u"MARK", ftWideString, 20);
  std::mt19937 random(20261211);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto orNull = [&](Variant value) { return pick(10) == 0 ? Null() : value; };
  const double reals[] = {-0.0, 0.0, 1.5, -1.5, 1e300, -1e-300, 2.25, 7.0};
  for (int i = 0; i < rows; ++i) {
    const Int64 wide = (static_cast<Int64>(pick(2000)) - 1000) * (Int64{1} << 52);
    ds->AddRow({orNull(pick(10)), orNull(Variant(wide)), orNull(reals[pick(8)]), orNull(30000.0 + pick(400)),
                orNull(pick(2) == 1), orNull(Variant(Currency::FromScaled(pick(50) * 2500 - 60000))),
                orNull(S(kSortNames[pick(13)])), S("same")});
  }
  ds->Open();
  // Deleted records leave gaps in the row ids.
  for (int i = 0; i < rows / 20; ++i) {
    ds->SetRecNo(1 + pick(ds->RecordCount()));
    ds->Delete();
  }
  return ds;
}

TSortKey Key(int column, bool descending = false, bool caseInsensitive = false) {
  return {column, descending, caseInsensitive};
}

// Each row follows the one before it by the cells' comparison, equal ones by row id.
void ExpectOrdered(TSortProbe* ds, const std::vector<TRecordId>& rows, const std::vector<TSortKey>& keys) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const int r = ds->CompareRows(rows[i - 1], rows[i], keys);
    ASSERT_TRUE(r < 0 || (r == 0 && rows[i - 1] < rows[i]))
        << "rows " << rows[i - 1] << " and " << rows[i] << " at " << i << " compare " << r;
  }
}

void ExpectSameRows(std::vector<TRecordId> a, std::vector<TRecordId> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
}

struct TCodedSortCase {
  const char* name;
  std::vector<TSortKey> keys;
};

// Each case's keys put the rows (shuffled first) in the order the cells' comparison gives.
void ExpectCodedSortsAsCompared(TSortProbe* ds, std::span<const TCodedSortCase> cases, std::mt19937& random) {
  for (const TCodedSortCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TRecordId> rows = ds->Order();
    std::shuffle(rows.begin(), rows.end(), random);
    ASSERT_TRUE(SortRowsByCodes(ds->Store(), c.keys, rows));
    ExpectSameRows(rows, ds->Order());
    ExpectOrdered(ds, rows, c.keys);
  }
}

}  // namespace

TEST(RowSortCodes, OrderEqualsTheCellComparison) {
  TComponent owner(nullptr);
  TSortProbe* ds = MakeMixedRows(&owner, 3000);
  const TCodedSortCase cases[] = {
      {"small integers", {Key(kSmall)}},
      {"wide integers descending", {Key(kWide, true)}},
      {"reals with -0 and +0", {Key(kReal)}},
      {"dates descending", {Key(kBorn, true)}},
      {"booleans then money", {Key(kFlag), Key(kMoney, true)}},
      {"texts by case", {Key(kName)}},
      {"texts ignoring case, descending", {Key(kName, true, true)}},
      {"a constant text first", {Key(kMark), Key(kSmall, true)}},
      {"two narrow keys in one word", {Key(kName, true, true), Key(kSmall)}},
      {"keys over three words", {Key(kSmall), Key(kWide), Key(kReal, true), Key(kName, false, true)}},
      {"every column", {Key(kFlag, true), Key(kSmall), Key(kBorn), Key(kMoney), Key(kName), Key(kReal), Key(kWide)}},
  };
  std::mt19937 random(7);
  ExpectCodedSortsAsCompared(ds, cases, random);
}

TEST(RowSortCodes, KeysWithoutCodesAreCompared) {
  TComponent owner(nullptr);
  auto* ds = new TSortProbe(&owner);
  ds->AddFieldDef(u"ID", ftInteger);
  ds->AddFieldDef(u"REAL", ftFloat);
  ds->AddFieldDef(u"WIDE", ftLargeint);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Int64 least = std::numeric_limits<Int64>::min(), most = std::numeric_limits<Int64>::max();
  ds->AddRow({1, 2.0, most});
  ds->AddRow({2, nan, Null()});
  ds->AddRow({3, 1.0, least});
  ds->AddRow({4, Null(), 0});
  ds->Open();
  // A NaN has no place in an order; a column spanning all of Int64 leaves no code for its nulls.
  for (const std::vector<TSortKey>& keys : {std::vector{Key(1)}, std::vector{Key(2)}}) {
    std::vector<TRecordId> rows = ds->Order();
    EXPECT_FALSE(SortRowsByCodes(ds->Store(), keys, rows));
    EXPECT_EQ(rows, ds->Order());
  }
  ds->SetSortKeys({Key(2, true)});
  ExpectOrdered(ds, ds->Order(), {Key(2, true)});
  EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 1) << "the current record stays";
  EXPECT_EQ(ds->Order(), (std::vector<TRecordId>{0, 3, 2, 1}));
}

// A key whose codes take all 64 bits of a word stands alone in it (nothing shifted past its top),
// and a key after it starts the next word; narrow keys share one.
TEST(RowSortCodes, AKeyAsWideAsAWordSortsAsCompared) {
  TComponent owner(nullptr);
  auto* ds = new TSortProbe(&owner);
  ds->AddFieldDef(u"WIDE", ftLargeint);
  ds->AddFieldDef(u"LOW", ftInteger);
  ds->AddFieldDef(u"HIGH", ftInteger);
  // WIDE spans more than 2^63 with room for the null below it: 64 bits; LOW and HIGH 16 and 17.
  const Int64 wideEnds[] = {-(Int64{1} << 62) - 5, (Int64{1} << 62) + 5, 0, 1, -1};
  std::mt19937 random(15);
  for (int i = 0; i < 400; ++i) {
    const Variant wide = i % 7 == 0 ? Null() : Variant(wideEnds[random() % 5]);
    const Variant low = i == 0   ? Variant(0)
                        : i == 1 ? Variant(65534)
                                 : Variant(static_cast<int>(random() % 65535));
    const Variant high = i == 0   ? Variant(0)
                         : i == 1 ? Variant(65536)
                                  : Variant(static_cast<int>(random() % 65537));
    ds->AddRow({wide, i % 11 == 0 ? Null() : low, high});
  }
  ds->Open();
  const TCodedSortCase cases[] = {
      {"a 64-bit key alone", {Key(0)}},
      {"a 64-bit key descending, then another word", {Key(0, true), Key(1)}},
      {"two narrow keys in one word, then the wide one", {Key(1, true), Key(2), Key(0)}},
  };
  ExpectCodedSortsAsCompared(ds, cases, random);
}

TEST(RowSortCodes, NoKeysIsTheFetchOrder) {
  TComponent owner(nullptr);
  TSortProbe* ds = MakeMixedRows(&owner, 500);
  ds->SetSortKeys({Key(kName, true)});
  ds->SetSortKeys({});
  const std::vector<TRecordId>& rows = ds->Order();
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(ds->RecordCount()));
}

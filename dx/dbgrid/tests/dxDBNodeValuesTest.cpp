// A node keeps its column values in compact form (8 bytes and a kind each, texts and other values
// held by reference kept whole): every kind must read back as the very Variant that was stored, the
// same kind and the same value, Null and Empty apart, through the list and through a loaded grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBNodeValues.h"
#include "platform/data/Field.h"
#include "platform/rtl/DateTime.h"

namespace {

struct TStoredCase {
  const char* Name;
  Variant Value;
};

std::vector<TStoredCase> EveryKind() {
  return {
      {"Null", Null()},
      {"Empty", Variant()},
      {"integer 0", Variant(0)},
      {"negative integer", Variant(-2147483647 - 1)},
      {"largest int64", Variant(std::numeric_limits<int64_t>::max())},
      {"least int64", Variant(std::numeric_limits<int64_t>::min())},
      {"smallint", Variant(static_cast<int16_t>(-32768))},
      {"shortint", Variant(static_cast<int8_t>(-5))},
      {"byte", Variant(static_cast<uint8_t>(255))},
      {"word", Variant(static_cast<uint16_t>(65535))},
      {"longword", Variant(static_cast<uint32_t>(4294967295u))},
      {"fraction", Variant(-1234.0625)},
      {"double 0.1", Variant(0.1)},
      {"negative zero", Variant(-0.0)},
      {"single", Variant(3.14159f)},
      {"date", VarFromDateTime(EncodeDate(1983, 4, 9))},
      {"date and time", VarFromDateTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 7, 250))},
      {"date before 1899", VarFromDateTime(EncodeDate(1812, 9, 7) + EncodeTime(6, 0, 0, 0))},
      {"true", Variant(true)},
      {"false", Variant(false)},
      {"currency", Variant(Currency::FromScaled(-1234567891234))},
      {"empty text", Variant(String())},
      {"long text", Variant(String(5000, u'ж'))},
      {"non-ASCII text", Variant(String(u"Žluťoučký кінь 🐎"))},
      {"ansi text", VarFromAnsiString(AnsiString("plain bytes"))},
  };
}

// Same kind, and the same bits for floating values (0.1 and -0.0 must not drift).
void ExpectSameVariant(const Variant& Got, const Variant& Stored) {
  ASSERT_EQ(VarType(Got), VarType(Stored));
  switch (VarType(Stored)) {
    case varNull:
    case varEmpty: break;
    case varSingle:
    case varDouble:
    case varDate: {
      const double got = Got.AsDouble(), stored = Stored.AsDouble();
      EXPECT_EQ(std::signbit(got), std::signbit(stored));
      EXPECT_EQ(got, stored);
      break;
    }
    default: EXPECT_TRUE(Got == Stored);
  }
}

TEST(DxNodeValueListTest, EveryKindReadsBackAsStored) {
  for (const TStoredCase& c : EveryKind()) {
    SCOPED_TRACE(c.Name);
    TdxNodeValueList list;
    list.Add(3, false, true, c.Value);
    ASSERT_EQ(list.Size(), 1u);
    const TdxNodeColumnValue& entry = list.Entries()[0];
    ExpectSameVariant(entry.Value(), c.Value);
    EXPECT_EQ(entry.Column, 3);
    EXPECT_FALSE(entry.LookupKey);
    EXPECT_TRUE(entry.TextFromValue);
  }
}

TEST(DxNodeValueListTest, EntriesSurviveGrowthAndRemovalOfOtherColumns) {
  const std::vector<TStoredCase> cases = EveryKind();
  TdxNodeValueList list;
  // Grown entry by entry past its first room: texts held by reference must move with their entries.
  for (size_t i = 0; i < cases.size(); ++i) list.Add(static_cast<int>(i % 5), i % 2 == 0, false, cases[i].Value);
  ASSERT_EQ(list.Size(), cases.size());
  list.RemoveColumn(2);
  list.RemoveColumn(4);
  // The entries stand in column order, a column's in the order they came.
  size_t at = 0;
  for (int column : {0, 1, 3}) {
    EXPECT_EQ(list.ColumnEntries(column).data(), list.Entries().data() + at) << column;
    for (size_t i = static_cast<size_t>(column); i < cases.size(); i += 5) {
      SCOPED_TRACE(cases[i].Name);
      ASSERT_LT(at, list.Size());
      const TdxNodeColumnValue& entry = list.Entries()[at++];
      EXPECT_EQ(entry.Column, column);
      EXPECT_EQ(entry.LookupKey, i % 2 == 0);
      ExpectSameVariant(entry.Value(), cases[i].Value);
    }
  }
  EXPECT_EQ(at, list.Size());
  EXPECT_TRUE(list.ColumnEntries(2).empty());
  EXPECT_TRUE(list.ColumnEntries(7).empty());
}

// The list counts its entries in 16 bits: one past the most is refused, not wrapped around.
TEST(DxNodeValueListTest, OnePastTheMostEntriesIsRefused) {
  TdxNodeValueList list;
  for (int i = 0; i < 65535; ++i) list.Add(i, false, false, Variant(i));
  EXPECT_THROW(list.Add(65535, false, false, Variant(65535)), std::length_error);
  ASSERT_EQ(list.Size(), 65535u);
  EXPECT_EQ(list.Entries()[65534].Value().AsInteger(), 65534);
}

// An entry numbers its column in 16 bits: a column beyond them is refused, not stored as another.
TEST(DxNodeValueListTest, AColumnBeyondSixteenBitsIsRefused) {
  TdxNodeValueList list;
  list.Add(65535, false, false, Variant(1));
  EXPECT_THROW(list.Add(65536, false, false, Variant(2)), std::out_of_range);
  EXPECT_THROW(list.Add(-1, false, false, Variant(3)), std::out_of_range);
  ASSERT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.Entries()[0].Column, 65535);
  EXPECT_EQ(list.Entries()[0].Value().AsInteger(), 1);
}

// The values a load-all grid stores are the fields' values of each record: kinds, Nulls and texts.
class DxDBNodeValuesGridTest : public DbGridTest {};

TEST_F(DxDBNodeValuesGridTest, LoadedNodesHoldTheFieldsValues) {
  OpenDatabase(
      "CREATE TABLE T (ID INTEGER PRIMARY KEY, AGE INTEGER, AMOUNT REAL, FLAG BOOLEAN, BORN DATE,"
      " SEEN DATETIME, NAME NVARCHAR(40));"
      "INSERT INTO T VALUES"
      " (1, 2147483647, -0.1, 1, '1983-04-09', '2024-02-29 13:05:07', 'Žluťoučký кінь'),"
      " (2, NULL, NULL, NULL, NULL, NULL, NULL),"
      " (3, -2147483648, 0, 0, '1812-09-07', '2000-01-01 00:00:00', ''),"
      " (4, 0, 123456789.125, 1, '2001-12-31', '1899-12-30 23:59:59', 'x');");
  TADOQuery* table = Query("SELECT * FROM T ORDER BY ID");
  table->Open();
  const std::vector<const char16_t*> names{u"ID", u"AGE", u"AMOUNT", u"FLAG", u"BORN", u"SEEN", u"NAME"};
  TdxDBGrid* grid = NewBoundGrid(table, {u"ID", u"AGE", u"AMOUNT", u"FLAG", u"BORN", u"SEEN", u"NAME"},
                                 [](TdxDBGrid* g) {
                                   g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
                                   g->SetKeyField(u"ID");
                                 });
  ASSERT_EQ(grid->GetCount(), 4);
  std::vector<std::vector<Variant>> stored(4);
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < grid->GetColumnCount(); ++c) {
      Variant value;
      grid->GetNodeColumnValue(grid->GetItem(row), grid->Columns(c), value);
      stored[static_cast<size_t>(row)].push_back(value);
    }
  table->First();
  for (int row = 0; row < 4; ++row, table->Next()) {
    for (int c = 0; c < grid->GetColumnCount(); ++c) {
      TField* field = table->FieldByName(names[static_cast<size_t>(c)]);
      SCOPED_TRACE("row " + std::to_string(row) + ", " + StringToUtf8(field->FieldName()));
      // An empty text reads as Null, as a cell with no text does.
      const Variant expected = field->IsNull() || field->AsString().empty() ? Null() : field->AsVariant();
      ExpectSameVariant(stored[static_cast<size_t>(row)][static_cast<size_t>(c)], expected);
    }
  }
}

}  // namespace

// Records whose slots hold their values in place, next to slots of every other kind: values survive
// fields coming and going, and sorting and filtering read them where they lie.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/DateTime.h"

namespace {

// One column type with a value to store. The kind is the variant type expected on reading back,
// which follows the column's type, or the value's own type in a Variant column.
struct KindCase {
  const char* name;
  TcxValueTypeClass type;
  Variant value;
  TVarType kind;
};

// The list is built once and shared. Tests pick entries by position (0, 2, 5 and 7), so a new
// entry belongs at the end unless those indexes are changed as well.
const std::vector<KindCase>& Kinds() {
  static const std::vector<KindCase> kinds = {
      {"WideString", TcxWideStringValueType::Class(), Wide("Ёжик"), varOleStr},
      {"Boolean", TcxBooleanValueType::Class(), Variant(true), varBoolean},
      {"Variant", TcxVariantValueType::Class(), Wide("в варианте"), varOleStr},
      {"String", TcxStringValueType::Class(), Ansi("ansi"), varString},
      {"Smallint", TcxSmallintValueType::Class(), Variant(-300), varSmallint},
      {"WideString", TcxWideStringValueType::Class(), Wide(""), varOleStr},
      {"Integer", TcxIntegerValueType::Class(), Variant(-2147483647 - 1), varInteger},
      {"Word", TcxWordValueType::Class(), Variant(65535), varWord},
      {"Variant", TcxVariantValueType::Class(), Variant(2.5), varDouble},
      {"Float", TcxFloatValueType::Class(), Variant(0.1), varDouble},
      {"Currency", TcxCurrencyValueType::Class(), Variant(Currency(1.0001)), varCurrency},
      {"DateTime", TcxDateTimeValueType::Class(), VarFromDateTime(EncodeDate(1970, 5, 17) + 0.25), varDate},
      {"FMTBcd", TcxFMTBcdValueType::Class(), Variant(-12.5), varDouble},
      {"LargeInt", TcxLargeIntValueType::Class(), Variant(static_cast<Int64>(-5000000000)), varInt64},
      {"SQLTimeStamp", TcxSQLTimeStampValueType::Class(), VarFromDateTime(EncodeDate(2020, 1, 1) + 0.5), varDate},
      {"Variant", TcxVariantValueType::Class(), Unassigned(), varEmpty},
  };
  return kinds;
}

// Works on a bare storage without a controller. Entry i of the definitions, the links and Kinds()
// belong together, and a null definition marks a field that a test has removed.
class InPlaceStorageTest : public testing::Test {
 protected:
  // One definition per kind, every other one keeping its display text as well.
  void SetUp() override {
    for (size_t i = 0; i < Kinds().size(); ++i)
      defs.push_back(storage.ValueDefs()->Add(Kinds()[i].type, true, &links[i], i % 2 == 1));
  }
  // Record 0 holds the case values, record 1 Nulls, record 2 the values again with their texts.
  void Fill() {
    storage.SetRecordCount(3);
    for (size_t i = 0; i < Kinds().size(); ++i) {
      storage.SetValue(0, defs[i], Kinds()[i].value);
      storage.SetValue(1, defs[i], Null());
      storage.SetValue(2, defs[i], Kinds()[i].value);
      storage.SetDisplayText(2, defs[i], u"text " + IntToStr(static_cast<int>(i)));
    }
  }
  // Checks each remaining field after a change of layout: kind and value in record 0, Null in
  // record 1, and the stored text in record 2 where the definition keeps one. AStep only labels
  // failures.
  void ExpectValues(const char* AStep) {
    for (size_t i = 0; i < defs.size(); ++i) {
      if (!defs[i]) continue;
      const KindCase& c = Kinds()[i];
      const Variant read = storage.GetValue(0, defs[i]);
      EXPECT_EQ(read.Type(), c.kind) << AStep << ": " << c.name << " " << i;
      EXPECT_EQ(cxVariantCompareOrdered(read, c.value), 0) << AStep << ": " << c.name << " " << i;
      EXPECT_TRUE(VarIsNull(storage.GetValue(1, defs[i]))) << AStep << ": " << c.name << " " << i;
      // Records 0 and 2 hold equal values and must compare as equal. Null has to order below each
      // stored value, including the empty string and the unassigned variant at the end of the
      // list.
      EXPECT_EQ(storage.CompareRecords(0, 2, defs[i]), 0) << AStep << ": " << c.name << " " << i;
      EXPECT_LT(storage.CompareRecords(1, 0, defs[i]), 0) << AStep << ": " << c.name << " " << i;
      if (defs[i]->TextStored()) {
        EXPECT_EQ(storage.GetDisplayText(2, defs[i]), u"text " + IntToStr(static_cast<int>(i))) << AStep << " " << i;
      }
    }
  }
  TcxDataStorage storage;
  std::unique_ptr<TObject[]> links{new TObject[Kinds().size()]};
  std::vector<TcxValueDef*> defs;
};

TEST_F(InPlaceStorageTest, EveryKindKeepsItsValueWhileFieldsComeAndGo) {
  Fill();
  ExpectValues("filled");
  TObject extra;
  TcxValueDef* added = storage.ValueDefs()->Add(TcxWideStringValueType::Class(), true, &extra, false);
  ExpectValues("a wide field added");
  // A field added to existing records starts out as Null in them.
  EXPECT_TRUE(VarIsNull(storage.GetValue(0, added)));
  storage.SetValue(0, added, Wide("added"));
  // Removing fields from the front and the middle moves the others' slots, in-place variants among them.
  for (size_t i : {0u, 2u, 7u}) {
    // Deleting a definition removes its field from the storage. The pointer is then cleared so
    // that ExpectValues skips the entry instead of reading a freed definition.
    delete defs[i];
    defs[i] = nullptr;
    ExpectValues("a field removed");
  }
  EXPECT_EQ(storage.GetValue(0, added).AsString(), u"added");
  // The column's type decides the kind: the integer 12 is converted and reads back as wide text.
  // This field keeps no display text of its own, so its text comes from the value.
  storage.SetValue(0, added, Variant(12));
  EXPECT_EQ(storage.GetValue(0, added).Type(), varOleStr);
  EXPECT_EQ(storage.GetDisplayText(0, added), u"12");
}

// The value lies in the record itself, on its type's boundary, for records and internal records.
TEST_F(InPlaceStorageTest, VariantsLieAlignedInsideTheRecord) {
  Fill();
  const int internal = storage.AddInternalRecord();
  // The same checks run on an ordinary record and an internal one, because both have to meet the
  // alignment rule.
  for (int record : {0, internal}) {
    storage.SetValue(record, defs[0], Wide("x"));
    storage.SetValue(record, defs[2], Variant(1));
    storage.SetValue(record, defs[5], Wide(""));
    // These three are the WideString and Variant columns written just above, whose slots hold a
    // whole Variant.
    for (size_t i : {0u, 2u, 5u}) {
      const void* data = nullptr;
      // The call must return false and hand back the slot's address through data, for the empty
      // string as well.
      ASSERT_FALSE(storage.GetValuePointer(record, defs[i], data)) << i;
      const Byte* buffer = storage.Buffer(record);
      TcxValueDef* def = storage.ResolveValueDef(record, defs[i]);
      EXPECT_GE(static_cast<const Byte*>(data), buffer) << i;
      // The whole Variant has to fit, not just its first byte, so its size is added before
      // comparing with the end of the record.
      EXPECT_LE(static_cast<const Byte*>(data) + sizeof(Variant),
                buffer + def->Owner()->RecordSize()) << i;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % alignof(Variant), 0u) << i;
    }
  }
  EXPECT_EQ(storage.GetValue(internal, defs[0]).AsString(), u"x");
}

TEST_F(InPlaceStorageTest, TextsOfEveryLengthAndScriptRoundTripAndStream) {
  const String longText(10000, u'ж');
  // The samples run from empty text to 10000 characters and include a character that takes two
  // UTF-16 code units. Entry 2 is a prefix of entry 3, which the comparison at the end relies on.
  const std::vector<String> texts = {u"", u"a", u"1234567", u"12345678", S("Ёлка-ёлка"), S("𝄞 ключ"), longText};
  storage.SetRecordCount(static_cast<int>(texts.size()));
  for (size_t r = 0; r < texts.size(); ++r) storage.SetValue(static_cast<int>(r), defs[0], Variant(texts[r]));
  for (size_t r = 0; r < texts.size(); ++r) {
    const int record = static_cast<int>(r);
    EXPECT_EQ(storage.GetValue(record, defs[0]).AsString(), texts[r]) << r;
    EXPECT_EQ(storage.GetDisplayText(record, defs[0]), texts[r]) << r;
    // The value type streams what the slot holds and reads it back into a fresh slot.
    TMemoryStream stream;
    defs[0]->TypeClass()->WriteValue(defs[0]->Data(storage.Buffer(record)), &stream);
    // Writing leaves the position at the end of the stream, so it must go back to the start before
    // reading.
    stream.SetPosition(0);
    // The slot is raw memory that will hold a Variant in place, so it has to be aligned for one
    // and zeroed before the value type reads into it. No destructor runs for it, which is why
    // FreeValue is called at the end.
    alignas(Variant) Byte slot[sizeof(Variant)] = {};
    defs[0]->TypeClass()->ReadValue(slot, &stream);
    EXPECT_EQ(defs[0]->TypeClass()->GetValueText(slot), texts[r]) << r;
    defs[0]->TypeClass()->FreeValue(slot);
  }
  EXPECT_LT(storage.CompareRecords(0, 1, defs[0]), 0);  // empty before any text
  EXPECT_LT(storage.CompareRecords(2, 3, defs[0]), 0);  // a prefix before its extension
  // The first characters decide: ж is 0x0436 and Ё is 0x0401, so the long text comes later.
  EXPECT_GT(storage.CompareRecords(6, 4, defs[0]), 0);  // 'ж' after 'Ё' by code unit
}

// The same slots seen through a controller. Record 2 is Null in all columns but Born, and the Any
// column mixes integer, 64-bit, floating-point and currency values so that comparisons have to
// cross kinds.
class InPlaceControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    flag = dc->AddColumn("Flag", TcxBooleanValueType::Class());
    name = dc->AddColumn("Name", TcxWideStringValueType::Class());
    any = dc->AddColumn("Any", TcxVariantValueType::Class());
    born = dc->AddColumn("Born", TcxDateTimeValueType::Class());
    Fill(dc.get(), {{true, Wide("Ёлка"), Variant(3), VarFromDateTime(EncodeDate(1990, 1, 1))},
                    {false, Wide(""), Variant(static_cast<Int64>(7)), Null()},
                    {Null(), Null(), Null(), VarFromDateTime(EncodeDate(1960, 1, 1))},
                    {true, Variant(String(300, u'a')), Variant(1.5), VarFromDateTime(EncodeDate(1980, 1, 1))},
                    {false, Wide("Ab"), Variant(Currency(0.5)), VarFromDateTime(EncodeDate(1970, 1, 1))},
                    {true, Wide("ёж"), Variant(-2), Null()}});
  }
  std::unique_ptr<TTestController> dc;
  int flag = 0, name = 0, any = 0, born = 0;
};

TEST_F(InPlaceControllerTest, SortingReadsEachKindInPlace) {
  const struct {
    int* item;
    TcxDataSortOrder order;
    std::vector<int> rows;
  } cases[] = {
      {&name, soAscending, {2, 1, 4, 3, 0, 5}},   // Null, empty, then by code unit (Ё before а..я before ё)
      {&name, soDescending, {5, 0, 3, 4, 1, 2}},
      {&any, soAscending, {2, 5, 4, 3, 0, 1}},    // by value across the numeric kinds
      {&born, soAscending, {1, 5, 2, 4, 3, 0}},
      {&flag, soDescending, {0, 3, 5, 1, 4, 2}},  // stable among equals
  };
  for (const auto& c : cases) {
    // Each case must start unsorted, or the previous case's order could decide between equal
    // values. Records 1 and 5 have no Born date, for example, and are expected in record order.
    dc->ClearSorting(false);
    // For Any ascending the values run Null, -2, 0.5, 1.5, 3, 7, which gives records 2, 5, 4, 3,
    // 0, 1.
    dc->ChangeSorting(*c.item, c.order);
    EXPECT_EQ(RowRecords(dc.get()), c.rows) << *c.item << " " << c.order;
  }
}

// Text matching respects case here: Ё% finds Ёлка but not ёж, and a% does not find Ab. Empty text
// and Null are distinct, so each finds one record of its own. A greater-than test leaves Null out,
// so Any above 1 keeps 3, 7 and 1.5.
TEST_F(InPlaceControllerTest, FilteringReadsEachKindInPlace) {
  const struct {
    int* item;
    TcxFilterOperatorKind op;
    Variant value;
    std::vector<int> rows;
  } cases[] = {
      {&name, foLike, Wide("Ё%"), {0}},
      {&name, foLike, Wide("a%"), {3}},
      {&name, foEqual, Wide(""), {1}},
      {&name, foEqual, Null(), {2}},
      {&name, foNotEqual, Null(), {0, 1, 3, 4, 5}},
      {&any, foEqual, Null(), {2}},
      {&any, foGreater, Variant(1), {0, 1, 3}},
      {&born, foGreater, VarFromDateTime(EncodeDate(1975, 1, 1)), {0, 3}},
      {&flag, foEqual, Variant(true), {0, 3, 5}},
  };
  for (const auto& c : cases) {
    // Conditions from the previous case would otherwise stay and narrow the next result.
    dc->Filter()->Clear();
    dc->Filter()->AddItem(nullptr, dc->items[static_cast<size_t>(*c.item)].get(), c.op, c.value, VarToStr(c.value));
    dc->Filter()->SetActive(true);
    EXPECT_EQ(RowRecords(dc.get()), c.rows) << StringToUtf8(dc->Filter()->FilterText());
  }
}

}  // namespace

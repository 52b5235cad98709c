// How each value type orders, converts, shows and owns the values of its slots, seen through the
// storage that holds them.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, so that a type may return any magnitude: 5 gives 1
// and -2 gives -1.
int VtrSign(int v) { return (v > 0) - (v < 0); }

// A storage with one field of the given type.
struct VtrStorage {
  // The field is added in the constructor body, once `storage` is built. `def` is then the handle
  // that the tests pass to each value call on that storage.
  explicit VtrStorage(TcxValueTypeClass AType) { def = storage.ValueDefs()->Add(AType, true, nullptr, false); }
  TcxDataStorage storage;
  TcxValueDef* def;
};

// `a` goes into record 0 and `b` into record 1. `sign` is the expected result of comparing record
// 0 with record 1.
struct VtrOrderCase {
  const char* name;
  TcxValueTypeClass type;
  Variant a, b;
  int sign;
};

}  // namespace

TEST(cxValueTypeRules, TwoKeptValuesCompareByTheirTypesRule) {
  // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would be a
  // literal of a wider type and the variant would get another kind.
  const Variant minInt = static_cast<Integer>(-2147483647 - 1);
  // The pairs separate the right rule from a plausible wrong one. "a" (0x61) comes after "B"
  // (0x42) by bytes, though an alphabetical order would reverse them. As variants, 2 comes before
  // 10, while as texts "10" would come first. Midnight on January 2 comes after 23:59:59 on
  // January 1, so the day must be compared before the hour.
  const VtrOrderCase cases[] = {
      {"largest integer after smallest", TcxIntegerValueType::Class(), 2147483647, minInt, 1},
      {"smallint extremes", TcxSmallintValueType::Class(), static_cast<SmallInt>(-32768),
       static_cast<SmallInt>(32767), -1},
      {"float 0.1 equals 0.1", TcxFloatValueType::Class(), 0.1, 0.1, 0},
      {"float larger first", TcxFloatValueType::Class(), 2.5, -2.5, 1},
      {"large int sign across halves", TcxLargeIntValueType::Class(), static_cast<Int64>(-1),
       static_cast<Int64>(1), -1},
      {"large int low half unsigned", TcxLargeIntValueType::Class(), static_cast<Int64>(0x100000000LL),
       static_cast<Int64>(0xFFFFFFFFLL), 1},
      {"date-time later after", TcxDateTimeValueType::Class(), 45000.5, 45000.25, 1},
      {"string ordinal bytes", TcxStringValueType::Class(), Ansi("a"), Ansi("B"), 1},
      {"string prefix first", TcxStringValueType::Class(), Ansi("ab"), Ansi("abc"), -1},
      {"wide string code units", TcxWideStringValueType::Class(), Wide("b"), Wide("a"), 1},
      {"variant through variant compare", TcxVariantValueType::Class(), 2, 10, -1},
      {"bcd by value", TcxFMTBcdValueType::Class(), 1.5, 12.25, -1},
      {"bcd negative first", TcxFMTBcdValueType::Class(), -3.0, 2.0, -1},
      {"time stamp day before hour", TcxSQLTimeStampValueType::Class(),
       VarSQLTimeStampCreate(TSQLTimeStamp{2020, 1, 2, 0, 0, 0, 0}),
       VarSQLTimeStampCreate(TSQLTimeStamp{2020, 1, 1, 23, 59, 59, 0}), 1},
      {"time stamp by fractions", TcxSQLTimeStampValueType::Class(),
       VarSQLTimeStampCreate(TSQLTimeStamp{2020, 1, 1, 0, 0, 0, 1}),
       VarSQLTimeStampCreate(TSQLTimeStamp{2020, 1, 1, 0, 0, 0, 2}), -1},
  };
  for (const VtrOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    VtrStorage s(c.type);
    // The records have to exist before values can be set. Both are then filled, so no Null takes
    // part in these comparisons.
    s.storage.SetRecordCount(2);
    s.storage.SetValue(0, s.def, c.a);
    s.storage.SetValue(1, s.def, c.b);
    EXPECT_EQ(VtrSign(s.storage.CompareRecords(0, 1, s.def)), c.sign);
    // Swapped records must give the opposite sign, and a record compared with itself must give
    // exactly 0. A sort relies on both.
    EXPECT_EQ(VtrSign(s.storage.CompareRecords(1, 0, s.def)), -c.sign);
    EXPECT_EQ(s.storage.CompareRecords(0, 0, s.def), 0);
  }
}

TEST(cxValueTypeRules, LoadedKindsFollowTheType) {
  // `stored` is what goes in and `kind` is the variant type that must come out. The type decides
  // the kind and not the value given: the text "42" in an Integer field comes back as varInteger.
  struct Case {
    const char* name;
    TcxValueTypeClass type;
    Variant stored;
    TVarType kind;
  } cases[] = {
      {"word loads unsigned", TcxWordValueType::Class(), 65535, varWord},
      {"integer from a text", TcxIntegerValueType::Class(), Wide("42"), varInteger},
      {"bcd loads as double", TcxFMTBcdValueType::Class(), 3.25, varDouble},
      {"time stamp loads as date", TcxSQLTimeStampValueType::Class(), VarFromDateTime(45000.5), varDate},
      {"string keeps 8-bit text", TcxStringValueType::Class(), Wide("abc"), varString},
      {"wide string", TcxWideStringValueType::Class(), Ansi("abc"), varOleStr},
      {"large int", TcxLargeIntValueType::Class(), 7, varInt64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VtrStorage s(c.type);
    s.storage.SetRecordCount(1);
    s.storage.SetValue(0, s.def, c.stored);
    Variant v = s.storage.GetValue(0, s.def);
    // The kind is checked apart from the value because the equality below converts between kinds
    // and would not notice a wrong one. 65535 in a Word field must load as varWord and not as a
    // signed -1.
    EXPECT_EQ(VarType(v), c.kind);
    // Values are compared across kinds here, so the integer 42 equals the text "42" it was stored
    // from.
    EXPECT_TRUE(v == c.stored) << StringToUtf8(v.AsString());
  }
}

TEST(cxValueTypeRules, EmptyStringIsAValueAndTheAbsentOneOrdersFirst) {
  VtrStorage s(TcxStringValueType::Class());
  // Both records start without a value and just record 1 gets one, so record 0 stands for the
  // absent string.
  s.storage.SetRecordCount(2);
  s.storage.SetValue(1, s.def, Ansi(""));
  EXPECT_TRUE(VarIsNull(s.storage.GetValue(0, s.def)));
  Variant empty = s.storage.GetValue(1, s.def);
  // The kind shows that the empty text is a real string value. Checking its characters alone would
  // not, since a Null might also be shown as an empty text.
  EXPECT_EQ(VarType(empty), varString);
  EXPECT_EQ(empty.AsString(), u"");
  EXPECT_LT(s.storage.CompareRecords(0, 1, s.def), 0);

  // At the type itself: a data area that never held a string against one holding the empty text.
  alignas(16) Byte absent[32] = {};
  alignas(16) Byte stored[32] = {};
  TcxValueTypeClass type = TcxStringValueType::Class();
  // `absent` is left zeroed while `stored` receives an empty string. The two areas must differ
  // after this, or the ordering below could not tell them apart.
  type->StoreValue(stored, Ansi(""));
  EXPECT_TRUE(VarIsNull(type->LoadValue(absent)));
  EXPECT_LT(type->Compare(absent, stored), 0);
  EXPECT_GT(type->Compare(stored, absent), 0);
  EXPECT_EQ(type->Compare(absent, absent), 0);
  // Only `stored` is freed, because `absent` never received a value.
  type->FreeValue(stored);
}

TEST(cxValueTypeRules, ConvertibilityTextsAndFailedStores) {
  // `convertible` says whether the type would accept the value. A number type refuses a text that
  // is no number, a String field takes the number 12 as text, and a Variant field takes the text
  // as it is.
  struct Case {
    TcxValueTypeClass type;
    Variant value;
    bool convertible;
  } cases[] = {
      {TcxIntegerValueType::Class(), Wide("abc"), false},
      {TcxFloatValueType::Class(), Wide("x1"), false},
      {TcxDateTimeValueType::Class(), Wide("not a date"), false},
      {TcxVariantValueType::Class(), Wide("abc"), true},
      {TcxStringValueType::Class(), 12, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.type->IsValueConvertible(c.value), c.convertible) << StringToUtf8(c.type->Caption());
  // Null has to be accepted by all the listed types, including those that refused a text above,
  // because it means no value rather than a value to convert.
  for (TcxValueTypeClass type :
       {TcxStringValueType::Class(), TcxWideStringValueType::Class(), TcxSmallintValueType::Class(),
        TcxIntegerValueType::Class(), TcxWordValueType::Class(), TcxBooleanValueType::Class(),
        TcxFloatValueType::Class(), TcxCurrencyValueType::Class(), TcxDateTimeValueType::Class(),
        TcxFMTBcdValueType::Class(), TcxLargeIntValueType::Class(), TcxSQLTimeStampValueType::Class(),
        TcxVariantValueType::Class(), TcxObjectValueType::Class()})
    EXPECT_TRUE(type->IsValueConvertible(Null())) << StringToUtf8(type->Caption());

  // A value that cannot become text shows as the empty text.
  VtrStorage any(TcxVariantValueType::Class());
  any.storage.SetRecordCount(1);
  // An array fits a Variant field but has no text form. Asking for its display text must not
  // raise, and the array itself must still be there afterwards.
  any.storage.SetValue(0, any.def, VarArrayOf({1, 2}));
  EXPECT_EQ(any.storage.GetDisplayText(0, any.def), u"");
  EXPECT_TRUE(VarIsArray(any.storage.GetValue(0, any.def)));

  // A text that is not a number leaves the slot as it was: a kept value, and a Null.
  VtrStorage numbers(TcxIntegerValueType::Class());
  numbers.storage.SetRecordCount(2);
  numbers.storage.SetValue(0, numbers.def, 5);
  // The conversion has to succeed before the slot is touched. If the old value were cleared first,
  // the failed store would lose the 5.
  EXPECT_THROW(numbers.storage.SetValue(0, numbers.def, Wide("abc")), EVariantError);
  EXPECT_EQ(numbers.storage.GetValue(0, numbers.def).AsInteger(), 5);
  // The same rule for a record without a value: if the slot were marked as filled before the
  // conversion, the record would show a number here instead of Null.
  EXPECT_THROW(numbers.storage.SetValue(1, numbers.def, Wide("abc")), EVariantError);
  EXPECT_TRUE(VarIsNull(numbers.storage.GetValue(1, numbers.def)));
}

namespace {
// Counts its own destruction through a pointer, which lets the test see exactly when an object is
// freed. The counter must outlive the objects.
struct VtrOwned : TObject {
  explicit VtrOwned(int* ACounter) : counter(ACounter) {}
  ~VtrOwned() override { ++*counter; }
  int* counter;
};
}  // namespace

TEST(cxValueTypeRules, AnObjectSlotOwnsItsObjectAndStreamsNothing) {
  // Declared outside the inner block, so it still exists when the storage is destroyed and the
  // last object counts itself.
  int freed = 0;
  {
    VtrStorage s(TcxObjectValueType::Class());
    s.storage.SetRecordCount(3);
    // Ownership passes to the slot. The temporary variant does not free the object when it goes
    // away, otherwise `freed` would already be above 1 at the first check.
    s.storage.SetValue(0, s.def, Variant(new VtrOwned(&freed)));
    s.storage.SetValue(1, s.def, Variant(new VtrOwned(&freed)));
    s.storage.SetValue(2, s.def, Variant(new VtrOwned(&freed)));
    // Replacing the object with Null frees it at once, so the count goes from 0 to 1.
    s.storage.SetValue(0, s.def, Null());
    EXPECT_EQ(freed, 1);
    // Deleting a record frees what its slots own, so the second object goes and the count becomes
    // 2. The third stays alive with its record.
    s.storage.DeleteRecord(1);
    EXPECT_EQ(freed, 2);

    TMemoryStream stream;
    // A zeroed area stands for a slot without an object. Writing it adds no bytes, and reading it
    // back takes none, so an empty stream is no error here.
    alignas(16) Byte data[16] = {};
    TcxObjectValueType::Class()->WriteValue(data, &stream);
    EXPECT_EQ(stream.Size(), 0);
    stream.SetPosition(0);
    TcxObjectValueType::Class()->ReadValue(data, &stream);
    EXPECT_EQ(stream.Position(), 0);
  }
  // Destroying the storage released the one object still held. A count above 3 would mean that an
  // object was freed twice.
  EXPECT_EQ(freed, 3);
}

TEST(cxValueTypeRules, FixedTypesStreamTheirBytesAndReadThemBack) {
  // `bytes` is the expected stream content in hex, or nullptr where the test checks just the round
  // trip and not the exact bytes.
  struct Case {
    TcxValueTypeClass type;
    Variant value;
    const char* bytes;
  } cases[] = {
      {TcxIntegerValueType::Class(), -2, "FE FF FF FF"},
      {TcxSmallintValueType::Class(), static_cast<SmallInt>(-2), "FE FF"},
      {TcxWordValueType::Class(), static_cast<Word>(0x1234), "34 12"},
      {TcxBooleanValueType::Class(), true, "01"},
      {TcxFloatValueType::Class(), 1.0, "00 00 00 00 00 00 F0 3F"},
      {TcxDateTimeValueType::Class(), VarFromDateTime(2.0), "00 00 00 00 00 00 00 40"},
      {TcxCurrencyValueType::Class(), Currency::FromScaled(10000), "10 27 00 00 00 00 00 00"},
      {TcxLargeIntValueType::Class(), static_cast<Int64>(0x0102030405060708LL), "08 07 06 05 04 03 02 01"},
      {TcxStringValueType::Class(), Ansi("ab"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.type->Caption()));
    // Plain arrays are used here in place of a storage, so the test must zero them first and free
    // their values itself.
    alignas(16) Byte data[64] = {};
    c.type->StoreValue(data, c.value);
    TMemoryStream stream;
    c.type->WriteValue(data, &stream);
    if (c.bytes) {
      EXPECT_EQ(Hex(StreamBytes(stream)), c.bytes);
    }
    alignas(16) Byte back[64] = {};
    stream.SetPosition(0);
    c.type->ReadValue(back, &stream);
    // Reading must consume exactly what was written. A byte too few or too many would shift
    // whatever follows in the same stream.
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(c.type->Compare(data, back), 0);
    EXPECT_TRUE(c.type->LoadValue(back) == c.value);
    // After the read both areas hold a value of their own, and in the String case each has its own
    // text to release.
    c.type->FreeValue(data);
    c.type->FreeValue(back);
  }
  // A string slot that never held a string writes the empty string.
  alignas(16) Byte absent[16] = {};
  // The absent string must give the same bytes as cxWriteString gives for an empty one. These
  // bytes alone therefore cannot bring back the difference between no text and an empty text.
  TMemoryStream empty, written;
  TcxStringValueType::Class()->WriteValue(absent, &empty);
  cxWriteString(&written, AnsiString());
  EXPECT_EQ(StreamBytes(empty), StreamBytes(written));
  // A short stream is a read error.
  TMemoryStream shortStream;
  // Two bytes are half of the four that an Integer takes, so the read begins with data present and
  // runs out midway.
  LoadBytes(shortStream, FromHex("01 02"));
  alignas(16) Byte into[16] = {};
  EXPECT_THROW(TcxIntegerValueType::Class()->ReadValue(into, &shortStream), EReadError);
}

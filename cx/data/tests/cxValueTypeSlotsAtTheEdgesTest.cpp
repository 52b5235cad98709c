// Value types over a slot's data area as the storage hands it: values at their edges kept, streamed
// out and read back into a fresh slot, ordered, and their texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/Streams.h"

namespace {

// One slot's data area, zeroed as a fresh record buffer is; its value is freed with it.
class TSlot {
 public:
  // Zeroing makes the slot count as never stored. It also keeps the destructor from freeing
  // garbage in tests that leave a slot untouched.
  explicit TSlot(TcxValueTypeClass AType) : type_(AType) { std::memset(data_, 0, sizeof(data_)); }
  ~TSlot() { type_->FreeValue(data_); }
  // Two slots with the same bytes would both free the same value, so a slot cannot be copied.
  TSlot(const TSlot&) = delete;
  TSlot& operator=(const TSlot&) = delete;
  Byte* Data() { return data_; }

 private:
  TcxValueTypeClass type_;
  alignas(16) Byte data_[64];
};

}  // namespace

TEST(CxValueTypeSlots, EdgeValuesSurviveTheStreamIntoAFreshSlot) {
  // Each value sits at a limit of its type or is easily damaged on the way. The emoji text mixes a
  // surrogate pair with a letter and its separate combining mark: six UTF-16 units in all, which
  // must come back unchanged.
  struct Case {
    const char* name;
    TcxValueTypeClass type;
    Variant value;
  } cases[] = {
      {"smallint min", TcxSmallintValueType::Class(), Variant(static_cast<int16_t>(-32768))},
      {"smallint max", TcxSmallintValueType::Class(), Variant(static_cast<int16_t>(32767))},
      {"integer min", TcxIntegerValueType::Class(), Variant(INT_MIN)},
      {"integer max", TcxIntegerValueType::Class(), Variant(INT_MAX)},
      {"word max", TcxWordValueType::Class(), Variant(static_cast<uint16_t>(65535))},
      {"boolean", TcxBooleanValueType::Class(), Variant(true)},
      {"float", TcxFloatValueType::Class(), Variant(-1.5e300)},
      {"currency", TcxCurrencyValueType::Class(), Variant(Currency::FromScaled(-922337203685477580LL))},
      {"date", TcxDateTimeValueType::Class(), VarFromDateTime(TDateTime(-693593.75))},
      {"largeint min", TcxLargeIntValueType::Class(), Variant(std::numeric_limits<Int64>::min())},
      {"largeint max", TcxLargeIntValueType::Class(), Variant(std::numeric_limits<Int64>::max())},
      {"wide emoji", TcxWideStringValueType::Class(), Variant(String(u"a\U0001F600\u0435\u0308z"))},
      {"wide empty", TcxWideStringValueType::Class(), Variant(String(u""))},
      {"string", TcxStringValueType::Class(), VarFromAnsiString("O'Brien")},
      {"variant text", TcxVariantValueType::Class(), Variant(String(u"\U0001F600"))},
      {"variant integer", TcxVariantValueType::Class(), Variant(-7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New slots for each case, since the type changes with the case and a slot must be freed by
    // the type that filled it.
    TSlot written(c.type);
    c.type->StoreValue(written.Data(), c.value);
    // Checked before any streaming, so a value damaged by storing is told apart from one damaged
    // by writing or reading. The comparison is by value, so the loaded variant need not have the
    // same kind as the one given.
    EXPECT_EQ(cxVariantCompare(c.type->LoadValue(written.Data()), c.value), 0) << "kept";
    TMemoryStream stream;
    c.type->WriteValue(written.Data(), &stream);
    // Writing leaves the position at the end, so the stream must be rewound before it is read.
    stream.SetPosition(0);
    // The value is read into a separate zeroed slot. Reading into the written one could hide a
    // read that does nothing.
    TSlot read(c.type);
    c.type->ReadValue(read.Data(), &stream);
    // A shortfall here would mean that ReadValue and WriteValue disagree about the length of the
    // value.
    EXPECT_EQ(stream.Position(), stream.Size()) << "the whole value is read back";
    const Variant back = c.type->LoadValue(read.Data());
    EXPECT_EQ(cxVariantCompare(back, c.value), 0) << StringToUtf8(VarToStr(back));
    // The last check compares the two slots in their kept form, without turning them into variants
    // first.
    EXPECT_EQ(c.type->Compare(written.Data(), read.Data()), 0);
  }
}

TEST(CxValueTypeSlots, OrdersAtTheEdgesOfEachType) {
  // Each pair is given in ascending order. 65535 would sort before 0 if a Word were read as
  // signed. The emoji is code point 0x1F600, above 0xFFFD, so ordering by code points would
  // reverse the last pair.
  struct Case {
    const char* name;
    TcxValueTypeClass type;
    Variant first, second;  // first orders before second
  } cases[] = {
      {"word 0 before max", TcxWordValueType::Class(), Variant(static_cast<uint16_t>(0)),
       Variant(static_cast<uint16_t>(65535))},
      {"largeint min before max", TcxLargeIntValueType::Class(), Variant(std::numeric_limits<Int64>::min()),
       Variant(std::numeric_limits<Int64>::max())},
      {"currency by its scaled value", TcxCurrencyValueType::Class(), Variant(Currency::FromScaled(1)),
       Variant(Currency::FromScaled(2))},
      // By UTF-16 code units a surrogate pair (0xD83D ...) orders before U+FFFD.
      {"wide by code units", TcxWideStringValueType::Class(), Variant(String(u"\U0001F600")),
       Variant(String(u"\uFFFD"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSlot a(c.type), b(c.type);
    c.type->StoreValue(a.Data(), c.first);
    c.type->StoreValue(b.Data(), c.second);
    EXPECT_LT(c.type->Compare(a.Data(), b.Data()), 0);
    // The comparison is also run the other way round and with a slot against itself, so a type
    // that returned a negative result for any input would not pass.
    EXPECT_GT(c.type->Compare(b.Data(), a.Data()), 0);
    EXPECT_EQ(c.type->Compare(a.Data(), a.Data()), 0);
  }
}

TEST(CxValueTypeSlots, AStringNeverStoredIsNullAndOrdersBeforeTheEmptyText) {
  for (TcxValueTypeClass type :
       {TcxStringValueType::Class(), TcxWideStringValueType::Class(), TcxVariantValueType::Class()}) {
    SCOPED_TRACE(StringToUtf8(type->Caption()));
    // `never` stays zeroed and `empty` gets an empty text. The value alone sets the two slots
    // apart.
    TSlot never(type), empty(type);
    type->StoreValue(empty.Data(), Variant(String(u"")));
    // An untouched area may load as Null or as Empty depending on the type, and both count as no
    // value. An empty text is neither.
    EXPECT_TRUE(VarIsNull(type->LoadValue(never.Data())) || VarIsEmpty(type->LoadValue(never.Data())));
    EXPECT_FALSE(VarIsNull(type->LoadValue(empty.Data())));
    EXPECT_LT(type->Compare(never.Data(), empty.Data()), 0);
    EXPECT_GT(type->Compare(empty.Data(), never.Data()), 0);
    // Two slots without a value must compare as equal. Otherwise records without a text would not
    // end up in one group.
    TSlot never2(type);
    EXPECT_EQ(type->Compare(never.Data(), never2.Data()), 0);
  }
}

TEST(CxValueTypeSlots, TextsOfValuesAndTheBooleanWords) {
  // One slot serves both words, so the second store must replace the first value completely.
  TSlot b(TcxBooleanValueType::Class());
  TcxBooleanValueType::Class()->StoreValue(b.Data(), Variant(false));
  // The words are matched exactly, capital letter included.
  EXPECT_EQ(TcxBooleanValueType::Class()->GetValueText(b.Data()), u"False");
  TcxBooleanValueType::Class()->StoreValue(b.Data(), Variant(true));
  EXPECT_EQ(TcxBooleanValueType::Class()->GetValueText(b.Data()), u"True");

  TSlot w(TcxWideStringValueType::Class());
  // The letter U+0435 with its combining mark U+0308 must stay two units and not be joined into
  // one character. The emoji adds a surrogate pair, so the text has four units.
  TcxWideStringValueType::Class()->StoreValue(w.Data(), Variant(String(u"\u0435\u0308\U0001F600")));
  EXPECT_EQ(TcxWideStringValueType::Class()->GetValueText(w.Data()), u"\u0435\u0308\U0001F600");
}

// Value types on their own slots: the order two kept values compare in (both ways round), values read
// from a slot outliving it, the bytes of a never-stored string and of a float, cut streams, and the
// display text kept beside a value.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace valueTypeSlots {

// A zeroed data area freed by its type at the end, as a fresh record buffer holds it.
class TSlot {
 public:
  // The area is zeroed before anything else because the destructor calls FreeValue even on a slot
  // that was never stored, and leftover stack bytes would then be taken for a value.
  explicit TSlot(TcxValueTypeClass AType) : type_(AType) { std::memset(data_, 0, sizeof(data_)); }
  // Delegating to the other constructor means the first store already finds a zeroed area.
  TSlot(TcxValueTypeClass AType, const Variant& AValue) : TSlot(AType) { Store(AValue); }
  ~TSlot() { type_->FreeValue(data_); }
  // Copying is disabled because a byte copy would leave two destructors calling FreeValue on the
  // same contents.
  TSlot(const TSlot&) = delete;
  TSlot& operator=(const TSlot&) = delete;
  void Store(const Variant& AValue) { type_->StoreValue(data_, AValue); }
  Variant Load() const { return type_->LoadValue(data_); }
  Byte* Data() { return data_; }
  // CompareData works on resolved pointers, while Compare takes the raw data area. This gives the
  // tests the first form and Data() the second.
  const void* Resolved() const { return type_->ResolveDataPointer(data_); }

 private:
  TcxValueTypeClass type_;
  alignas(16) Byte data_[64];
};

// Comparisons promise a sign and not a magnitude, so results are reduced to -1, 0 or 1 before they
// are checked: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int AValue) { return (AValue > 0) - (AValue < 0); }

// `order` is the expected sign of first against second. The same case also runs with the operands
// swapped, where the sign must be negated, so 0 stays 0.
struct TOrderCase {
  const char* what;
  TcxValueTypeClass type;
  Variant first;   // Empty: the slot is never stored
  Variant second;
  int order;
};

TEST(cxValueTypeOrder, KeptValuesCompareAsTheirKindOrdersThemBothWaysRound) {
  // Many pairs are chosen so that a shortcut gives the wrong sign. Subtracting 1 from the smallest
  // int would overflow, and 65535 read as a signed 16-bit number would be -1 and sort before 1.
  // For 0x100000000 against 0xFFFFFFFF the high halves are 1 and 0 while the low halves are 0 and
  // 0xFFFFFFFF, so the high half has to decide. The byte 0xE9 sorts after "z" (0x7A) only if bytes
  // are compared unsigned.
  const TOrderCase cases[] = {
      {"int min vs 1", TcxIntegerValueType::Class(), Variant(std::numeric_limits<int>::min()), Variant(1), -1},
      {"int max vs min", TcxIntegerValueType::Class(), Variant(std::numeric_limits<int>::max()),
       Variant(std::numeric_limits<int>::min()), 1},
      {"smallint ends", TcxSmallintValueType::Class(), Variant(-32768), Variant(32767), -1},
      {"word ends", TcxWordValueType::Class(), Variant(0), Variant(65535), -1},
      {"word high first", TcxWordValueType::Class(), Variant(65535), Variant(1), 1},
      {"boolean", TcxBooleanValueType::Class(), Variant(false), Variant(true), -1},
      {"float equal", TcxFloatValueType::Class(), Variant(0.1), Variant(0.1), 0},
      {"float order", TcxFloatValueType::Class(), Variant(-1e300), Variant(1e-300), -1},
      {"currency scaled", TcxCurrencyValueType::Class(), Variant(Currency::FromScaled(1)),
       Variant(Currency::FromScaled(2)), -1},
      {"currency negative", TcxCurrencyValueType::Class(), Variant(Currency::FromScaled(-5)),
       Variant(Currency::FromScaled(3)), -1},
      {"date-time", TcxDateTimeValueType::Class(), VarFromDateTime(45000.5), VarFromDateTime(45000.25), 1},
      {"largeint sign", TcxLargeIntValueType::Class(), Variant(Int64(-1)), Variant(Int64(1)), -1},
      {"largeint low half", TcxLargeIntValueType::Class(), Variant(Int64(0x100000000LL)),
       Variant(Int64(0xFFFFFFFFLL)), 1},
      {"largeint extremes", TcxLargeIntValueType::Class(), Variant(std::numeric_limits<Int64>::min()),
       Variant(std::numeric_limits<Int64>::max()), -1},
      {"string absent vs empty", TcxStringValueType::Class(), Variant(), Ansi(""), -1},
      {"string empty vs absent", TcxStringValueType::Class(), Ansi(""), Variant(), 1},
      {"string both absent", TcxStringValueType::Class(), Variant(), Variant(), 0},
      {"string bytes", TcxStringValueType::Class(), Ansi("ab"), Ansi("b"), -1},
      {"string high byte after z", TcxStringValueType::Class(), VarFromAnsiString(std::string("\xE9")),
       Ansi("z"), 1},
      {"string prefix first", TcxStringValueType::Class(), Ansi("ab"), Ansi("abc"), -1},
      {"wide high unit after z", TcxWideStringValueType::Class(), Wide("я"), Wide("z"), 1},
      {"wide absent first", TcxWideStringValueType::Class(), Variant(), Wide(""), -1},
      {"variant absent first", TcxVariantValueType::Class(), Variant(), Variant(1), -1},
      {"bcd negatives", TcxFMTBcdValueType::Class(), Variant(-10.0), Variant(-9.5), -1},
      {"bcd scale", TcxFMTBcdValueType::Class(), Variant(10.0), Variant(9.99), 1},
      {"bcd sign", TcxFMTBcdValueType::Class(), Variant(-1.5), Variant(0.25), -1},
      {"bcd equal", TcxFMTBcdValueType::Class(), Variant(2.5), Variant(2.50), 0},
      {"stamp year", TcxSQLTimeStampValueType::Class(), VarFromDateTime(EncodeDate(2024, 1, 2)),
       VarFromDateTime(EncodeDate(2023, 12, 31)), 1},
      {"stamp time", TcxSQLTimeStampValueType::Class(), VarFromDateTime(EncodeDateTime(2024, 1, 2, 10, 0, 0, 1)),
       VarFromDateTime(EncodeDateTime(2024, 1, 2, 10, 0, 0, 2)), -1},
      {"stamp before 1900", TcxSQLTimeStampValueType::Class(), VarFromDateTime(EncodeDate(1850, 6, 1)),
       VarFromDateTime(EncodeDate(1950, 1, 1)), -1},
      {"variant values", TcxVariantValueType::Class(), Variant(2), Variant(10), -1},
  };
  for (const TOrderCase& c : cases) {
    TSlot a(c.type), b(c.type);
    // An Empty variant means the slot stays zeroed, which is how the absent cases are made.
    // Ansi("") is not Empty, so it is stored and gives a slot that holds an empty text.
    if (!VarIsEmpty(c.first)) a.Store(c.first);
    if (!VarIsEmpty(c.second)) b.Store(c.second);
    // Each pair goes through both entry points, which must agree: CompareData on resolved pointers
    // here, and Compare on the data areas next.
    EXPECT_EQ(Sign(c.type->CompareData(a.Resolved(), b.Resolved())), c.order) << c.what;
    EXPECT_EQ(Sign(c.type->Compare(a.Data(), b.Data())), c.order) << c.what << " (Compare)";
    // Sorting needs an antisymmetric comparison, so swapping the operands must flip the sign
    // exactly.
    EXPECT_EQ(Sign(c.type->CompareData(b.Resolved(), a.Resolved())), -c.order) << c.what << " (swapped)";
  }
}

TEST(cxValueTypeOrder, ValuesReadFromASlotOutliveItsNextStoreAndItsFreeing) {
  // These types can hold text of any length, so a loaded variant that merely pointed into the slot
  // would break once the slot changes.
  for (TcxValueTypeClass type : {TcxStringValueType::Class(), TcxWideStringValueType::Class(),
                                 TcxVariantValueType::Class()}) {
    Variant first, second;
    {
      // A long text is used because a short one might be kept inside the string object itself,
      // where a dangling reference could go unnoticed.
      TSlot slot(type, Wide("first value, long enough to live on the heap"));
      first = slot.Load();
      // Storing again replaces the value that `first` was loaded from, so `first` must already be
      // independent of the slot.
      slot.Store(Wide("second"));
      second = slot.Load();
      Variant given = Wide("given away");
      // TakeValue receives the variant as an rvalue, so `given` is not read afterwards. The slot
      // must then hold the text just as it would after a store.
      type->TakeValue(slot.Data(), std::move(given));
      EXPECT_EQ(VarToStr(slot.Load()), S("given away")) << StringToUtf8(type->Caption());
    }
    // The slot has been destroyed by now and its value freed, so both variants must own what they
    // show.
    EXPECT_EQ(VarToStr(first), S("first value, long enough to live on the heap")) << StringToUtf8(type->Caption());
    EXPECT_EQ(VarToStr(second), S("second")) << StringToUtf8(type->Caption());
  }
}

TEST(cxValueTypeStream, AStringSlotNeverStoredWritesTheEmptyText) {
  TSlot never(TcxStringValueType::Class());
  TMemoryStream stream;
  TcxStringValueType::Class()->WriteValue(never.Data(), &stream);
  // Four zero bytes stand for a string without characters. The stream therefore does not show that
  // the slot was never stored.
  EXPECT_EQ(Hex(StreamBytes(stream)), "00 00 00 00");
}

TEST(cxValueTypeStream, AFloatSlotIsItsEightBytes) {
  TSlot slot(TcxFloatValueType::Class(), Variant(1.0));
  TMemoryStream stream;
  TcxFloatValueType::Class()->WriteValue(slot.Data(), &stream);
  // 1.0 is 0x3FF0000000000000 as a 64-bit double. The bytes go out lowest first, so F0 3F comes
  // last, with no tag or length in front.
  EXPECT_EQ(Hex(StreamBytes(stream)), "00 00 00 00 00 00 F0 3F");
}

TEST(cxValueTypeStream, ACutStreamRaisesReadError) {
  for (TcxValueTypeClass type : {TcxIntegerValueType::Class(), TcxFloatValueType::Class(),
                                 TcxStringValueType::Class(), TcxWideStringValueType::Class(),
                                 TcxVariantValueType::Class(), TcxLargeIntValueType::Class()}) {
    TMemoryStream stream;
    Byte one = 5;
    // One byte is too short for any type in the list: an Integer needs four bytes, and a Float or
    // LargeInt needs eight.
    stream.WriteBuffer(&one, 1);
    // Without this rewind the read would start at the end of the stream and meet no data at all,
    // instead of a value that is cut off.
    stream.SetPosition(0);
    // The slot's destructor still runs after the failed read, so ReadValue must leave the area in
    // a state that FreeValue accepts.
    TSlot slot(type);
    EXPECT_THROW(type->ReadValue(slot.Data(), &stream), EReadError) << StringToUtf8(type->Caption());
  }
}

TEST(cxValueTypeTexts, StoredTextSitsBesideTheValue) {
  // The eight zeroed bytes are the place where the type keeps its reference to a text. All zeros
  // means no text is stored, and that reads as the empty string.
  alignas(8) Byte ref[8] = {};
  EXPECT_EQ(TcxValueType::GetStoredText(ref), String());
  TcxValueType::StoreText(ref, S("Ten"));
  EXPECT_EQ(TcxValueType::GetStoredText(ref), S("Ten"));
  TMemoryStream stream;
  TcxValueType::WriteStoredText(ref, &stream);
  stream.SetPosition(0);
  // Reading back goes into a second zeroed area, so the text can come only from the stream and not
  // from `ref`.
  alignas(8) Byte back[8] = {};
  TcxValueType::ReadStoredText(back, &stream);
  EXPECT_EQ(TcxValueType::GetStoredText(back), S("Ten"));
  // No slot object wraps these areas, so each text has to be freed by hand.
  TcxValueType::FreeText(ref);
  TcxValueType::FreeText(back);
}

}  // namespace valueTypeSlots

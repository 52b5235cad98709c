// The value types: how each kind of value sits in a record slot, compares, streams and shows.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"

namespace {

// The copy through memcpy lets a slot start at any byte of a record, aligned for T or not, and
// keeps clear of the aliasing rules that a pointer cast would break. T has to be trivially
// copyable.
template <class T>
T Get(const Byte* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// Overwrites the slot's bytes without looking at what they held. Where a slot holds an owning
// pointer, the old one must be reused or deleted first.
template <class T>
void Put(Byte* p, T v) {
  std::memcpy(p, &v, sizeof v);
}
// Compares rather than subtracts, because a difference may not fit the type: -2000000000 minus
// 2000000000 is outside int32_t.
template <class T>
int Sign3(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Here the slot's bytes are themselves a pointer. The result is null for a zeroed slot, and it is
// not const even though the slot is, which is what lets FreeValue delete through it.
template <class T>
T* Ref(const Byte* p) {
  return Get<T*>(p);
}

}  // namespace

// Class() hands out the address of one function-local static, built on the first call. The
// instance is const and shared by all slots of its type, so whatever belongs to a single value has
// to live in the slot.
#define CX_IMPLEMENT_VALUE_TYPE_CLASS(Name) \
  TcxValueTypeClass Name::Class() {         \
    static const Name instance;             \
    return &instance;                       \
  }

CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxStringValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxWideStringValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxSmallintValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxIntegerValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxWordValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxBooleanValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxFloatValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxCurrencyValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxDateTimeValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxFMTBcdValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxLargeIntValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxSQLTimeStampValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxVariantValueType)
CX_IMPLEMENT_VALUE_TYPE_CLASS(TcxObjectValueType)

// ---------------------------------------------------------------------------------------------
// Base

int TcxValueType::Compare(const Byte* AData1, const Byte* AData2) const {
  // Passes the slot addresses on as data pointers, which is right while the value's bytes lie in
  // the slot itself. Types that keep their value behind the slot override this and resolve the
  // pointers first.
  return CompareData(AData1, AData2);
}

// Nothing to release when the slot's bytes are the whole value. Types whose slot owns a string, a
// variant or an object override it.
void TcxValueType::FreeValue(Byte*) const {}

Variant TcxValueType::LoadValue(const Byte*) const { return Null(); }

// Text for display comes from the variant form. A value that raises EVariantError on conversion
// shows as empty text; other exceptions pass through to the caller.
String TcxValueType::GetValueText(const Byte* AData) const {
  try {
    return VarToStr(LoadValue(AData));
  } catch (const EVariantError&) {
    return String();
  }
}

// A text slot holds a pointer to a String of its own, apart from the value's slot. A null pointer
// means no text has been stored and reads as an empty string.
String TcxValueType::GetStoredText(const Byte* ATextRef) {
  String* text = Get<String*>(ATextRef);
  return text ? *text : String();
}

// Generic streaming by way of a variant: a type that implements LoadValue and StoreValue gets it
// without more code. It must stay the mirror of WriteValue, or the reader loses its place in the
// stream.
void TcxValueType::ReadValue(Byte* AData, TStream* AStream) const {
  StoreValue(AData, cxReadVariant(AStream));
}

// The text travels as an AnsiString and is widened on the way in, the reverse of WriteStoredText.
// Change the two together.
void TcxValueType::ReadStoredText(Byte* ATextRef, TStream* AStream) {
  StoreText(ATextRef, AnsiToString(cxReadString(AStream)));
}

void TcxValueType::StoreValue(Byte*, const Variant&) const {}

// Reuses the String already referred to and allocates one just for a null slot. The slot must
// therefore be zeroed before first use, since leftover bytes would be taken for a pointer and
// written through.
void TcxValueType::StoreText(Byte* ATextRef, const String& AText) {
  if (String* text = Get<String*>(ATextRef))
    *text = AText;
  else
    Put(ATextRef, new String(AText));
}

// Resetting the pointer after the delete makes a second FreeText harmless and lets a later
// StoreText allocate afresh.
void TcxValueType::FreeText(Byte* ATextRef) {
  delete Get<String*>(ATextRef);
  Put<String*>(ATextRef, nullptr);
}

void TcxValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  cxWriteVariant(AStream, LoadValue(AData));
}

void TcxValueType::WriteStoredText(const Byte* ATextRef, TStream* AStream) {
  cxWriteString(AStream, StringToAnsi(GetStoredText(ATextRef)));
}

// Fallback for types without a comparison of their own: both values are loaded as variants and
// compared as such. The overrides below avoid building those variants.
int TcxValueType::CompareData(const void* AData1, const void* AData2) const {
  return cxVariantCompare(LoadValueFromData(AData1), LoadValueFromData(AData2));
}

// Treats the data pointer as a slot address. A type whose ResolveDataPointer leads somewhere else
// has to override this, or the pointed-to object would be read as slot bytes.
Variant TcxValueType::LoadValueFromData(const void* AData) const {
  return LoadValue(static_cast<const Byte*>(AData));
}

// Null fits every type, and a variant type takes whatever it is given. Objects are tested by kind,
// without a conversion. For the rest the conversion is tried and its result dropped, so an answer
// of false costs a thrown and caught exception.
bool TcxValueType::IsValueConvertible(const Variant& AValue) const {
  if (VarIsNull(AValue) || GetValueVarType() == varVariant) return true;
  try {
    TVarType type = GetValueVarType();
    if (type == varObject) return VarIsObject(AValue);
    VarAsType(AValue, type);
    return true;
  } catch (const EVariantError&) {
    return false;
  } catch (const EConvertError&) {
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Strings: the slot refers to a separately held string.

int TcxStringValueType::Compare(const Byte* AData1, const Byte* AData2) const {
  // CompareData expects AnsiString pointers, not slot addresses, so both slots are resolved first.
  return CompareData(ResolveDataPointer(AData1), ResolveDataPointer(AData2));
}

// Deleting a null pointer does nothing, so an empty slot may be freed too. The null written back
// marks the slot as empty for the next store.
void TcxStringValueType::FreeValue(Byte* AData) const {
  delete Ref<AnsiString>(AData);
  Put<AnsiString*>(AData, nullptr);
}

Variant TcxStringValueType::LoadValue(const Byte* AData) const {
  return LoadValueFromData(ResolveDataPointer(AData));
}

// The string is read in full before the slot is touched; if the stream throws, the slot keeps its
// old value.
void TcxStringValueType::ReadValue(Byte* AData, TStream* AStream) const {
  AnsiString s = cxReadString(AStream);
  if (AnsiString* ref = Ref<AnsiString>(AData))
    *ref = std::move(s);
  else
    Put(AData, new AnsiString(std::move(s)));
}

// Conversion comes first here as well, so a variant that cannot become text leaves the slot as it
// was. An existing string object is reused instead of being replaced.
void TcxStringValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  AnsiString s = AValue.AsAnsiString();
  if (AnsiString* ref = Ref<AnsiString>(AData))
    *ref = std::move(s);
  else
    Put(AData, new AnsiString(std::move(s)));
}

// A slot without a string is written as an empty string. Reading that back gives an allocated
// empty string, so the streamed bytes do not tell the two apart.
void TcxStringValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  AnsiString* ref = Ref<AnsiString>(AData);
  cxWriteString(AStream, ref ? *ref : AnsiString());
}

// A missing string sorts before any present one, and two missing ones are equal. The result of
// compare may be any int, so it is reduced to -1, 0 or 1.
int TcxStringValueType::CompareData(const void* AData1, const void* AData2) const {
  auto* a = static_cast<const AnsiString*>(AData1);
  auto* b = static_cast<const AnsiString*>(AData2);
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  int c = a->compare(*b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Variant TcxStringValueType::LoadValueFromData(const void* AData) const {
  auto* s = static_cast<const AnsiString*>(AData);
  return s ? VarFromAnsiString(*s) : Null();
}

const void* TcxStringValueType::ResolveDataPointer(const Byte* AData) const { return Get<void*>(AData); }

// A variant held in place in a slot: zero bytes are a slot holding none (a live variant of a
// string kind never is all zeros; an Empty one may be, and is taken as none).
namespace {

// Looks at raw bytes because a vacant slot has no live Variant whose methods could be called. New
// slots must be zeroed for this test to hold.
bool IsVacant(const Byte* AData) {
  static constexpr Byte kNone[sizeof(Variant)] = {};
  return std::memcmp(AData, kNone, sizeof(Variant)) == 0;
}

// The variant is used where it lies, unlike the values copied by Get, so the slot must be aligned
// for Variant. std::launder gives a valid pointer to an object built by placement new in plain
// bytes.
const Variant* Held(const Byte* AData) {
  return IsVacant(AData) ? nullptr : std::launder(reinterpret_cast<const Variant*>(AData));
}

// A vacant slot needs a construction, because assigning to an object that was never built is
// undefined. An occupied one needs an assignment, because constructing over it would skip the old
// variant's cleanup.
void Hold(Byte* AData, Variant&& AValue) {
  if (IsVacant(AData))
    new (AData) Variant(std::move(AValue));
  else
    *std::launder(reinterpret_cast<Variant*>(AData)) = std::move(AValue);
}

// The destructor runs before the bytes are cleared, since it needs them to find what the variant
// holds. The zeros then mark the slot vacant: a second Release returns at once and the next Hold
// constructs anew.
void Release(Byte* AData) {
  if (IsVacant(AData)) return;
  std::launder(reinterpret_cast<Variant*>(AData))->~Variant();
  std::memset(AData, 0, sizeof(Variant));
}

}  // namespace

// Wide strings: the slot holds the variant the text came in. A value read from a dataset is kept as
// the dataset gave it, without an allocation of its own, and every read shares those characters
// instead of copying them (a filter or a load of a million records did two copies and two
// allocations a value).
namespace {

const Variant* WideRef(const void* AData) { return static_cast<const Variant*>(AData); }

}  // namespace

void TcxWideStringValueType::FreeValue(Byte* AData) const { Release(AData); }

Variant TcxWideStringValueType::LoadValue(const Byte* AData) const {
  return LoadValueFromData(ResolveDataPointer(AData));
}

void TcxWideStringValueType::ReadValue(Byte* AData, TStream* AStream) const {
  Hold(AData, Variant(cxReadWideString(AStream)));
}

// A variant that is not varOleStr is turned into text before it is held, because the readers of
// this slot look at it through VarOleStrView without checking its kind.
void TcxWideStringValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Hold(AData, AValue.Type() == varOleStr ? Variant(AValue) : Variant(AValue.AsString()));
}

// As StoreValue, but a varOleStr variant is moved into the slot, so the caller must not count on
// its contents afterwards. Other kinds are converted, which leaves the caller's variant as it was.
void TcxWideStringValueType::TakeValue(Byte* AData, Variant&& AValue) const {
  Hold(AData, AValue.Type() == varOleStr ? std::move(AValue) : Variant(AValue.AsString()));
}

// Gives null for a vacant slot; CompareData, LoadValueFromData and GetValueText each test for it.
const void* TcxWideStringValueType::ResolveDataPointer(const Byte* AData) const { return Held(AData); }

void TcxWideStringValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  const Variant* ref = Held(AData);
  cxWriteWideString(AStream, ref ? String(VarOleStrView(*ref)) : String());
}

// Same order as for the narrow strings: missing first, then by the characters. The views avoid
// copying text during a sort.
int TcxWideStringValueType::CompareData(const void* AData1, const void* AData2) const {
  const Variant* a = WideRef(AData1);
  const Variant* b = WideRef(AData2);
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  int c = VarOleStrView(*a).compare(VarOleStrView(*b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Variant TcxWideStringValueType::LoadValueFromData(const void* AData) const {
  const Variant* s = WideRef(AData);
  return s ? *s : Null();
}

// The stored text is the display text: no round trip through a variant's conversion (the
// incremental filter asks this of every record a keystroke).
String TcxWideStringValueType::GetValueText(const Byte* AData) const {
  const Variant* s = WideRef(ResolveDataPointer(AData));
  return s ? String(VarOleStrView(*s)) : String();
}

// ---------------------------------------------------------------------------------------------
// Fixed-size types

#define CX_FIXED_COMMON(Name, CType, VarKind)                \
  int Name::GetValueSize() const { return sizeof(CType); }   \
  TVarType Name::GetValueVarType() const { return VarKind; } \
  String Name::GetValueText(const Byte* AData) const { return TcxValueType::GetValueText(AData); }

// The C type named here sets the slot's width, and the Get and Put calls of the class must use the
// same one. With int16_t here, an int32_t access would run two bytes past the slot.
CX_FIXED_COMMON(TcxSmallintValueType, int16_t, varSmallint)
Variant TcxSmallintValueType::LoadValue(const Byte* AData) const { return Variant(Get<int16_t>(AData)); }
void TcxSmallintValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<int16_t>(AData, static_cast<int16_t>(AValue.AsInteger()));
}
void TcxSmallintValueType::ReadValue(Byte* AData, TStream* AStream) const {
  Put<int16_t>(AData, cxReadSmallInt(AStream));
}
void TcxSmallintValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  cxWriteSmallInt(AStream, Get<int16_t>(AData));
}
int TcxSmallintValueType::CompareData(const void* AData1, const void* AData2) const {
  // Both operands are promoted to int before the subtraction, so even -32768 minus 32767 gives
  // -65535 without overflow. Callers may rely on the sign, not on a result of -1, 0 or 1.
  return Get<int16_t>(static_cast<const Byte*>(AData1)) - Get<int16_t>(static_cast<const Byte*>(AData2));
}

CX_FIXED_COMMON(TcxIntegerValueType, int32_t, varInteger)
Variant TcxIntegerValueType::LoadValue(const Byte* AData) const { return Variant(Get<int32_t>(AData)); }
void TcxIntegerValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<int32_t>(AData, AValue.AsInteger());
}
void TcxIntegerValueType::ReadValue(Byte* AData, TStream* AStream) const {
  Put<int32_t>(AData, cxReadInteger(AStream));
}
void TcxIntegerValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  cxWriteInteger(AStream, Get<int32_t>(AData));
}
int TcxIntegerValueType::CompareData(const void* AData1, const void* AData2) const {
  // Subtraction as in the 16-bit types would not do here: 2147483647 minus -1 does not fit an int.
  return Sign3(Get<int32_t>(static_cast<const Byte*>(AData1)),
               Get<int32_t>(static_cast<const Byte*>(AData2)));
}

CX_FIXED_COMMON(TcxWordValueType, uint16_t, varWord)
Variant TcxWordValueType::LoadValue(const Byte* AData) const { return Variant(Get<uint16_t>(AData)); }
void TcxWordValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<uint16_t>(AData, static_cast<uint16_t>(AValue.AsInteger()));
}
void TcxWordValueType::ReadValue(Byte* AData, TStream* AStream) const {
  Put<uint16_t>(AData, cxReadWord(AStream));
}
void TcxWordValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  cxWriteWord(AStream, Get<uint16_t>(AData));
}
int TcxWordValueType::CompareData(const void* AData1, const void* AData2) const {
  // Promotion to signed int matters here: 1 minus 2 gives -1, not the 65535 that 16-bit unsigned
  // arithmetic would produce.
  return Get<uint16_t>(static_cast<const Byte*>(AData1)) - Get<uint16_t>(static_cast<const Byte*>(AData2));
}

int TcxBooleanValueType::GetValueSize() const { return 1; }
TVarType TcxBooleanValueType::GetValueVarType() const { return varBoolean; }
String TcxBooleanValueType::GetValueText(const Byte* AData) const {
  try {
    return LoadValue(AData).AsString();
  } catch (const EVariantError&) {
    return String();
  }
}
// Any nonzero byte loads as true, while StoreValue and ReadValue write just 1 or 0. CompareData
// subtracts the bytes and needs that: with 1 and 2 both standing for true, two true values would
// compare as different.
Variant TcxBooleanValueType::LoadValue(const Byte* AData) const { return Variant(AData[0] != 0); }
void TcxBooleanValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  AData[0] = AValue.AsBoolean() ? 1 : 0;
}
void TcxBooleanValueType::ReadValue(Byte* AData, TStream* AStream) const {
  AData[0] = cxReadBoolean(AStream) ? 1 : 0;
}
void TcxBooleanValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  cxWriteBoolean(AStream, AData[0] != 0);
}
int TcxBooleanValueType::CompareData(const void* AData1, const void* AData2) const {
  return *static_cast<const Byte*>(AData1) - *static_cast<const Byte*>(AData2);
}

namespace {
int CompareFloat(double a, double b) { return a == b ? 0 : (a >= b ? 1 : -1); }
}  // namespace

CX_FIXED_COMMON(TcxFloatValueType, double, varDouble)
Variant TcxFloatValueType::LoadValue(const Byte* AData) const { return Variant(Get<double>(AData)); }
void TcxFloatValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<double>(AData, AValue.AsDouble());
}
// The eight bytes go from the stream straight into the slot, with no conversion between;
// WriteValue does the reverse. The stream thus carries the double in the machine's own byte order.
void TcxFloatValueType::ReadValue(Byte* AData, TStream* AStream) const { AStream->ReadBuffer(AData, 8); }
void TcxFloatValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  AStream->WriteBuffer(AData, 8);
}
int TcxFloatValueType::CompareData(const void* AData1, const void* AData2) const {
  return CompareFloat(Get<double>(static_cast<const Byte*>(AData1)),
                      Get<double>(static_cast<const Byte*>(AData2)));
}

// The slot keeps the scaled integer, not a floating value, so storing and streaming add no
// rounding. As all slots share one scale, comparing the integers orders the amounts.
CX_FIXED_COMMON(TcxCurrencyValueType, int64_t, varCurrency)
Variant TcxCurrencyValueType::LoadValue(const Byte* AData) const {
  return Variant(Currency::FromScaled(Get<int64_t>(AData)));
}
void TcxCurrencyValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<int64_t>(AData, AValue.AsCurrency().Scaled());
}
void TcxCurrencyValueType::ReadValue(Byte* AData, TStream* AStream) const {
  Put<int64_t>(AData, cxReadCurrency(AStream).Scaled());
}
void TcxCurrencyValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  cxWriteCurrency(AStream, Currency::FromScaled(Get<int64_t>(AData)));
}
int TcxCurrencyValueType::CompareData(const void* AData1, const void* AData2) const {
  return Sign3(Get<int64_t>(static_cast<const Byte*>(AData1)),
               Get<int64_t>(static_cast<const Byte*>(AData2)));
}

CX_FIXED_COMMON(TcxDateTimeValueType, double, varDate)
Variant TcxDateTimeValueType::LoadValue(const Byte* AData) const {
  // The slot holds a bare double. VarFromDateTime marks it as a date, where Variant(double) would
  // make it an ordinary number and change how it is shown.
  return VarFromDateTime(Get<double>(AData));
}
void TcxDateTimeValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<double>(AData, AValue.AsDateTime());
}
void TcxDateTimeValueType::ReadValue(Byte* AData, TStream* AStream) const {
  Put<double>(AData, cxReadFloat(AStream));
}
void TcxDateTimeValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  cxWriteFloat(AStream, Get<double>(AData));
}
int TcxDateTimeValueType::CompareData(const void* AData1, const void* AData2) const {
  return CompareFloat(Get<double>(static_cast<const Byte*>(AData1)),
                      Get<double>(static_cast<const Byte*>(AData2)));
}

CX_FIXED_COMMON(TcxLargeIntValueType, int64_t, varInt64)
Variant TcxLargeIntValueType::LoadValue(const Byte* AData) const { return Variant(Get<int64_t>(AData)); }
void TcxLargeIntValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<int64_t>(AData, AValue.AsInt64());
}
void TcxLargeIntValueType::ReadValue(Byte* AData, TStream* AStream) const {
  Put<int64_t>(AData, cxReadLargeInt(AStream));
}
void TcxLargeIntValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  cxWriteLargeInt(AStream, Get<int64_t>(AData));
}
int TcxLargeIntValueType::CompareData(const void* AData1, const void* AData2) const {
  // A 64-bit difference cannot be returned as an int: 4294967296 minus 0 cut to 32 bits is 0,
  // which would report the two as equal.
  return Sign3(Get<int64_t>(static_cast<const Byte*>(AData1)),
               Get<int64_t>(static_cast<const Byte*>(AData2)));
}

// FMTBcd: kept packed, shown and loaded as a double; streamed by the variant encoding.
CX_FIXED_COMMON(TcxFMTBcdValueType, TBcd, varDouble)
Variant TcxFMTBcdValueType::LoadValue(const Byte* AData) const {
  // Loading goes through a double, so digits beyond a double's precision are not seen by callers,
  // although they stay in the slot and still count in CompareData.
  return Variant(BcdToDouble(Get<TBcd>(AData)));
}
void TcxFMTBcdValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<TBcd>(AData, DoubleToBcd(AValue.AsDouble()));
}
void TcxFMTBcdValueType::ReadValue(Byte* AData, TStream* AStream) const {
  // The base version is called by name: the stream carries the variant made from the double, not
  // the packed bytes, and StoreValue packs it again. WriteValue has to follow the same path.
  TcxValueType::ReadValue(AData, AStream);
}
void TcxFMTBcdValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  TcxValueType::WriteValue(AData, AStream);
}
int TcxFMTBcdValueType::CompareData(const void* AData1, const void* AData2) const {
  // Compared by numeric value, as packed bytes can differ for equal numbers: 1.5 and 1.50 have
  // different precision and places.
  return BcdCompare(Get<TBcd>(static_cast<const Byte*>(AData1)), Get<TBcd>(static_cast<const Byte*>(AData2)));
}

// SQL time stamp: year, month, day, hour, minute, second, fractions.
CX_FIXED_COMMON(TcxSQLTimeStampValueType, TSQLTimeStamp, varDate)
static_assert(sizeof(TSQLTimeStamp) == 16);
Variant TcxSQLTimeStampValueType::LoadValue(const Byte* AData) const {
  return VarFromDateTime(SQLTimeStampToDateTime(Get<TSQLTimeStamp>(AData)));
}
void TcxSQLTimeStampValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  Put<TSQLTimeStamp>(AData, DateTimeToSQLTimeStamp(AValue.AsDateTime()));
}
void TcxSQLTimeStampValueType::ReadValue(Byte* AData, TStream* AStream) const {
  // Streamed as a date variant, not as the 16 bytes of the slot, so what comes back is what
  // survives the conversion to a date-time and back.
  TcxValueType::ReadValue(AData, AStream);
}
void TcxSQLTimeStampValueType::WriteValue(const Byte* AData, TStream* AStream) const {
  TcxValueType::WriteValue(AData, AStream);
}
int TcxSQLTimeStampValueType::CompareData(const void* AData1, const void* AData2) const {
  auto a = Get<TSQLTimeStamp>(static_cast<const Byte*>(AData1));
  auto b = Get<TSQLTimeStamp>(static_cast<const Byte*>(AData2));
  // Fields are compared from the largest unit down and the first difference decides: for 31
  // January against 1 February of one year, the months give -1 and the days are not looked at. The
  // fractions go through Sign3, which needs no difference to fit an int.
  if (a.Year != b.Year) return a.Year - b.Year;
  if (a.Month != b.Month) return a.Month - b.Month;
  if (a.Day != b.Day) return a.Day - b.Day;
  if (a.Hour != b.Hour) return a.Hour - b.Hour;
  if (a.Minute != b.Minute) return a.Minute - b.Minute;
  if (a.Second != b.Second) return a.Second - b.Second;
  return Sign3(a.Fractions, b.Fractions);
}

// ---------------------------------------------------------------------------------------------
// Variant: the slot holds the variant in place; a vacant slot holds Empty.

int TcxVariantValueType::Compare(const Byte* AData1, const Byte* AData2) const {
  // ResolveDataPointer gives a valid variant even for a vacant slot, so the null tests in
  // CompareData matter only to callers who pass data pointers of their own.
  return CompareData(ResolveDataPointer(AData1), ResolveDataPointer(AData2));
}
void TcxVariantValueType::FreeValue(Byte* AData) const { Release(AData); }
Variant TcxVariantValueType::LoadValue(const Byte* AData) const {
  return LoadValueFromData(ResolveDataPointer(AData));
}
// The argument is copied first and the copy moved into the slot, which leaves the caller's variant
// untouched. TakeValue saves that copy.
void TcxVariantValueType::StoreValue(Byte* AData, const Variant& AValue) const { Hold(AData, Variant(AValue)); }
void TcxVariantValueType::TakeValue(Byte* AData, Variant&& AValue) const { Hold(AData, std::move(AValue)); }
int TcxVariantValueType::CompareData(const void* AData1, const void* AData2) const {
  auto* a = static_cast<const Variant*>(AData1);
  auto* b = static_cast<const Variant*>(AData2);
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  // A variant slot may mix kinds: the order used is consistent for any mix, so sorting is safe.
  return cxVariantCompareOrdered(*a, *b);
}
Variant TcxVariantValueType::LoadValueFromData(const void* AData) const {
  auto* v = static_cast<const Variant*>(AData);
  return v ? *v : Null();
}
const void* TcxVariantValueType::ResolveDataPointer(const Byte* AData) const {
  // One shared Empty variant stands in for vacant slots, so they load as Empty rather than Null.
  // It belongs to no slot: callers may read through the pointer but must not change or free it.
  static const Variant kEmpty;
  const Variant* held = Held(AData);
  return held ? held : &kEmpty;
}

// ---------------------------------------------------------------------------------------------
// Object references

void TcxObjectValueType::FreeValue(Byte* AData) const {
  // The slot owns its object. Pointers handed out earlier by LoadValue are dangling after this
  // call.
  delete Get<TObject*>(AData);
  Put<TObject*>(AData, nullptr);
}
Variant TcxObjectValueType::LoadValue(const Byte* AData) const { return Variant(Get<TObject*>(AData)); }
void TcxObjectValueType::StoreValue(Byte* AData, const Variant& AValue) const {
  // Keeps the pointer itself, not a copy of the object. From here on FreeValue on this slot will
  // delete it, so the same object must not be held by two slots that are both freed.
  Put<TObject*>(AData, AValue.AsObject());
}
int TcxObjectValueType::CompareData(const void* AData1, const void* AData2) const {
  auto* a = Get<TObject*>(static_cast<const Byte*>(AData1));
  auto* b = Get<TObject*>(static_cast<const Byte*>(AData2));
  // std::less orders unrelated pointers consistently, which the built-in < does not promise. The
  // order follows addresses: good for finding equal references, without meaning for the user.
  return std::less<TObject*>()(a, b) ? -1 : (std::less<TObject*>()(b, a) ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Packed decimals

namespace {

// A number in normal form: equal values have equal strings whatever precision they were packed
// with. Unpack sets up this form and CompareMagnitude depends on it.
struct Decimal {
  bool negative = false;
  std::string integer;   // no leading zeros
  std::string fraction;  // no trailing zeros
};

// Digits are packed two to a byte, high nibble first. With Precision 4, two places and the bytes
// 0x12 0x50, the digits are "1250", split into "12" and "50", and the fraction is then trimmed to
// "5".
Decimal Unpack(const TBcd& bcd) {
  Decimal d;
  int precision = bcd.Precision;
  // The low six bits hold the number of decimal places and the top bit the sign, matching what
  // DoubleToBcd writes.
  int places = bcd.SignSpecialPlaces & 0x3F;
  d.negative = (bcd.SignSpecialPlaces & 0x80) != 0;
  std::string digits;
  for (int i = 0; i < precision && i < 64; ++i) {
    Byte b = bcd.Fraction[i / 2];
    digits += static_cast<char>('0' + ((i % 2 == 0) ? (b >> 4) : (b & 0x0F)));
  }
  // The subtraction below is unsigned; without this limit it would wrap around and substr would
  // throw.
  if (places > static_cast<int>(digits.size())) places = static_cast<int>(digits.size());
  d.integer = digits.substr(0, digits.size() - static_cast<size_t>(places));
  d.fraction = digits.substr(digits.size() - static_cast<size_t>(places));
  // A part made of zeros alone is erased completely, so 0.5 has an empty integer part, not "0".
  d.integer.erase(0, d.integer.find_first_not_of('0') == std::string::npos
                         ? d.integer.size()
                         : d.integer.find_first_not_of('0'));
  while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
  // Zero loses its sign, or BcdCompare would put -0 below 0.
  if (d.integer.empty() && d.fraction.empty()) d.negative = false;
  return d;
}

// Without leading zeros the longer integer part is the larger, as 100 over 99, and at equal length
// text order is numeric order. Fractions line up at the point, so text order works at any length:
// "25" is below "3", just as .25 is below .3.
int CompareMagnitude(const Decimal& a, const Decimal& b) {
  if (a.integer.size() != b.integer.size()) return a.integer.size() < b.integer.size() ? -1 : 1;
  int c = a.integer.compare(b.integer);
  if (c != 0) return c < 0 ? -1 : 1;
  c = a.fraction.compare(b.fraction);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// Goes through decimal text, then packs the digits. For -12.5 the parts are "12" and "5", giving
// the digits "125", Precision 3, SignSpecialPlaces 0x81 and the bytes 0x12 0x50.
TBcd DoubleToBcd(double AValue) {
  TBcd bcd;
  char text[64];
  // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 comes out as "0.3",
  // not 0.30000000000000004.
  std::snprintf(text, sizeof text, "%.15g", AValue);
  std::string s = text;
  // %g changes to an exponent below 0.0001 and from 1e15 up, and the packing loop can take digits
  // only. 0.00001 is printed as "1e-05" and then rewritten as 0.00001 followed by zeros, which are
  // trimmed below.
  if (s.find_first_of("eEn") != std::string::npos) {
    // Exponent forms: write out with enough places.
    std::snprintf(text, sizeof text, "%.20f", AValue);
    s = text;
  }
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t dot = s.find('.');
  std::string integer = dot == std::string::npos ? s : s.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // The point itself is dropped; its position survives as the fraction's length in
  // SignSpecialPlaces. Zeros right after the point stay, so 0.05 packs as "005" with two places.
  std::string digits = integer + fraction;
  if (digits.size() > 64) digits.resize(64);
  bcd.Precision = static_cast<Byte>(digits.size());
  bcd.SignSpecialPlaces = static_cast<Byte>((negative ? 0x80 : 0) | (fraction.size() & 0x3F));
  for (size_t i = 0; i < digits.size(); ++i) {
    Byte nibble = static_cast<Byte>(digits[i] - '0');
    // Even positions fill the high nibble and odd ones are added to the low nibble by OR, which
    // needs Fraction to start out as zeros.
    bcd.Fraction[i / 2] |= (i % 2 == 0) ? static_cast<Byte>(nibble << 4) : nibble;
  }
  return bcd;
}

// Rebuilds the decimal text and leaves the rounding to strtod. Empty parts are written as "0", so
// zero becomes "0.0".
double BcdToDouble(const TBcd& ABcd) {
  Decimal d = Unpack(ABcd);
  std::string text = (d.negative ? "-" : "") + (d.integer.empty() ? std::string("0") : d.integer) + "." +
                     (d.fraction.empty() ? std::string("0") : d.fraction);
  return std::strtod(text.c_str(), nullptr);
}

// Different signs settle the order at once. For two negatives the magnitude result is reversed: -2
// against -1 has the larger magnitude, 1, and so returns -1.
int BcdCompare(const TBcd& A, const TBcd& B) {
  Decimal a = Unpack(A), b = Unpack(B);
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  int c = CompareMagnitude(a, b);
  return a.negative ? -c : c;
}

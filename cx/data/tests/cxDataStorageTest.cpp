/*
 * Exercises the value types and the record storage built on them. The value type tests work on
 * bare byte slots, storing, comparing, streaming and freeing values with no storage involved. The
 * fixture tests add field definitions to a new storage, set a record count, then write and read by
 * record index and definition, with negative indexes reaching the internal records. Order matters
 * there, because changes to the definitions decide whether values already loaded stay or go. The
 * last test uses the sorted lookup list on its own.
 */
#include <gtest/gtest.h>

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/DateTime.h"

namespace {

// Adds one to the caller's counter when destroyed, so a test can see when a slot gives up its
// object. The counter must outlive the object.
struct Tracked : public TObject {
  explicit Tracked(int* AFreed) : freed(AFreed) {}
  ~Tracked() override { ++*freed; }
  int* freed;
};

// One row per value type. The kind is what loading a must give, which can differ from the kind
// passed in: the Smallint row stores a plain integer and loads varSmallint. The kind of b is not
// checked, so the Variant row can pair an integer with a string.
struct ValueTypeCase {
  const char* name;
  TcxValueTypeClass type;
  Variant a, b;  // a < b
  TVarType kind;
};

TEST(cxValueTypes, StoreLoadCompareAndStreamEachKind) {
  // Several pairs sit where a careless comparison would fail. B is 66 and a is 97, so the text
  // rows need order by character code, not dictionary order. The lowest integer minus 1 overflows,
  // so comparing by subtraction would give the wrong sign. 65535 read as a signed 16-bit number
  // would be -1, and -5000000000 does not fit in 32 bits.
  const ValueTypeCase cases[] = {
      {"String", TcxStringValueType::Class(), Ansi("B"), Ansi("a"), varString},
      {"WideString", TcxWideStringValueType::Class(), Wide("B"), Wide("a"), varOleStr},
      {"Smallint", TcxSmallintValueType::Class(), Variant(-300), Variant(2), varSmallint},
      {"Integer", TcxIntegerValueType::Class(), Variant(-2147483647 - 1), Variant(1), varInteger},
      {"Word", TcxWordValueType::Class(), Variant(1), Variant(65535), varWord},
      {"Boolean", TcxBooleanValueType::Class(), Variant(false), Variant(true), varBoolean},
      {"Float", TcxFloatValueType::Class(), Variant(0.1), Variant(0.2), varDouble},
      {"Currency", TcxCurrencyValueType::Class(), Variant(Currency(1.0001)), Variant(Currency(1.0002)),
       varCurrency},
      {"DateTime", TcxDateTimeValueType::Class(), VarFromDateTime(1.5), VarFromDateTime(2.25), varDate},
      {"FMTBcd", TcxFMTBcdValueType::Class(), Variant(-12.5), Variant(3.25), varDouble},
      {"LargeInt", TcxLargeIntValueType::Class(), Variant(static_cast<Int64>(-5000000000)),
       Variant(static_cast<Int64>(1)), varInt64},
      {"SQLTimeStamp", TcxSQLTimeStampValueType::Class(), VarFromDateTime(EncodeDate(2020, 1, 1)),
       VarFromDateTime(EncodeDate(2020, 1, 1) + 0.5), varDate},
      {"Variant", TcxVariantValueType::Class(), Variant(1), Ansi("x"), varInteger},
  };
  for (const auto& c : cases) {
    // The vectors start zeroed, so each slot is all zero bytes before its first store or read.
    std::vector<Byte> a(static_cast<size_t>(c.type->GetValueSize())), b(a.size());
    c.type->StoreValue(a.data(), c.a);
    c.type->StoreValue(b.data(), c.b);
    EXPECT_EQ(c.type->LoadValue(a.data()).Type(), c.kind) << c.name;
    EXPECT_EQ(cxVariantCompare(c.type->LoadValue(a.data()), c.a), 0) << c.name;
    EXPECT_LT(c.type->Compare(a.data(), b.data()), 0) << c.name;
    EXPECT_GT(c.type->Compare(b.data(), a.data()), 0) << c.name;
    EXPECT_EQ(c.type->Compare(a.data(), a.data()), 0) << c.name;
    TMemoryStream stream;
    c.type->WriteValue(b.data(), &stream);
    // Writing leaves the position at the end; without going back to the start, ReadValue would
    // find no bytes.
    stream.SetPosition(0);
    std::vector<Byte> back(a.size());
    c.type->ReadValue(back.data(), &stream);
    EXPECT_EQ(c.type->Compare(back.data(), b.data()), 0) << c.name;
    // Reading must consume exactly what was written, or the next value in a longer stream would
    // start at the wrong byte.
    EXPECT_EQ(stream.Position(), stream.Size()) << c.name;
    // The vectors release only their own bytes, so whatever a slot refers to must be freed through
    // its type. The slot filled by ReadValue holds a value of its own and needs the same.
    c.type->FreeValue(a.data());
    c.type->FreeValue(b.data());
    c.type->FreeValue(back.data());
  }
}

TEST(cxValueTypes, TextsConvertibilityAndObjects) {
  std::vector<Byte> data(8);
  TcxBooleanValueType::Class()->StoreValue(data.data(), Variant(true));
  EXPECT_EQ(TcxBooleanValueType::Class()->GetValueText(data.data()), u"True");
  EXPECT_FALSE(TcxIntegerValueType::Class()->IsValueConvertible(Ansi("abc")));
  EXPECT_TRUE(TcxIntegerValueType::Class()->IsValueConvertible(Ansi("12")));
  for (TcxValueTypeClass type : {TcxIntegerValueType::Class(), TcxStringValueType::Class(),
                                 TcxDateTimeValueType::Class(), TcxObjectValueType::Class()})
    EXPECT_TRUE(type->IsValueConvertible(Null()));
  // The same text that IsValueConvertible refused above raises an error when stored, so callers
  // can ask first.
  EXPECT_THROW(TcxIntegerValueType::Class()->StoreValue(data.data(), Ansi("abc")), EVariantError);

  int freed = 0;
  std::vector<Byte> slot(sizeof(void*));
  TcxObjectValueType::Class()->StoreValue(slot.data(), Variant(static_cast<TObject*>(new Tracked(&freed))));
  TMemoryStream stream;
  TcxObjectValueType::Class()->WriteValue(slot.data(), &stream);
  // An object slot writes nothing to a stream, so objects do not survive a round trip through one.
  EXPECT_EQ(stream.Size(), 0);
  // The slot owns its object: freeing the value destroys it, and the counter goes from 0 to
  // exactly 1.
  TcxObjectValueType::Class()->FreeValue(slot.data());
  EXPECT_EQ(freed, 1);
}

// Each test gets its own storage. The three plain objects only supply distinct links for the
// definitions.
class StorageTest : public testing::Test {
 protected:
  TcxDataStorage storage;
  TObject link1, link2, link3;
};

TEST_F(StorageTest, NeverWrittenRecordsAreNullWithoutBuffers) {
  TcxValueDef* s = storage.ValueDefs()->Add(TcxStringValueType::Class(), true, &link1, false);
  TcxValueDef* i = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, &link2, false);
  storage.SetRecordCount(3);
  EXPECT_TRUE(VarIsNull(storage.GetValue(1, s)));
  EXPECT_TRUE(VarIsNull(storage.GetValue(1, i)));
  // The two reads above gave Null without allocating a buffer for the record.
  EXPECT_EQ(storage.Buffer(1), nullptr);
  // An empty text is a value, not Null: it loads as varString and orders after a record that was
  // never written.
  storage.SetValue(1, s, Ansi(""));
  EXPECT_EQ(storage.GetValue(1, s).Type(), varString);
  EXPECT_LT(storage.CompareRecords(0, 1, s), 0);  // absent before present
  storage.SetValue(2, s, Null());
  EXPECT_EQ(storage.CompareRecords(0, 2, s), -1);  // no buffer before a buffer holding Null
  storage.SetValue(1, s, Null());
  EXPECT_TRUE(VarIsNull(storage.GetValue(1, s)));
  storage.SetValue(1, s, Ansi("again"));
  EXPECT_EQ(storage.GetValue(1, s).AsString(), u"again");
  storage.SetRecordCount(-5);
  EXPECT_EQ(storage.RecordCount(), 0);
}

// A wide text is kept as given and read back without a copy; the record keeps its value when the
// variant it came from is changed, and other kinds are stored as their text.
TEST_F(StorageTest, WideTextsAreSharedWithTheirVariantsNotCopied) {
  TcxValueDef* name = storage.ValueDefs()->Add(TcxWideStringValueType::Class(), true, &link1, false);
  storage.SetRecordCount(2);
  Variant given = Wide("Иванова");
  storage.SetValue(0, name, given);
  const Variant read = storage.GetValue(0, name);
  // Equal data addresses show that the given variant, the record and the variant read back share
  // one text.
  EXPECT_EQ(VarOleStrView(read).data(), VarOleStrView(given).data());
  const void* data = nullptr;
  ASSERT_FALSE(storage.GetValuePointer(0, name, data));
  // The slot of this type holds a Variant, which is why the pointer can be read as one.
  // GetValuePointer returns false when there is a value.
  EXPECT_EQ(VarOleStrView(*static_cast<const Variant*>(data)).data(), VarOleStrView(given).data());
  given = Wide("Петров");
  EXPECT_EQ(storage.GetValue(0, name).AsString(), S("Иванова"));
  EXPECT_EQ(storage.GetDisplayText(0, name), S("Иванова"));

  storage.SetValue(1, name, Variant(12));
  EXPECT_EQ(storage.GetValue(1, name).Type(), varOleStr);
  EXPECT_EQ(storage.GetValue(1, name).AsString(), u"12");
  // The digit 1 has a lower character code than any Cyrillic letter, so the text 12 orders first.
  EXPECT_LT(storage.CompareRecords(1, 0, name), 0);
  storage.SetValue(1, name, Null());
  EXPECT_TRUE(VarIsNull(storage.GetValue(1, name)));
  EXPECT_EQ(storage.GetDisplayText(1, name), u"");
}

TEST_F(StorageTest, AddingAndRemovingFieldsKeepsTheOthersValues) {
  TcxValueDef* a = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, &link1, false);
  TcxValueDef* b = storage.ValueDefs()->Add(TcxWideStringValueType::Class(), true, &link2, false);
  storage.SetRecordCount(1000);
  for (int r = 0; r < 1000; ++r) {
    storage.SetValue(r, a, Variant(r));
    // The text ends in the last digit of the record number, so record 7 holds v7 and each sampled
    // record can be told apart.
    storage.SetValue(r, b, Variant(String(u"v") + static_cast<Char>(u'0' + r % 10)));
  }
  // This field arrives after 1000 records are loaded: the older fields must keep their values, and
  // the new one must read as Null.
  TcxValueDef* c = storage.ValueDefs()->Add(TcxFloatValueType::Class(), true, &link3, false);
  // Steps of 111 visit 0, 111, 222 and so on to 999, ten records whose last digits run from 0 to
  // 9.
  for (int r = 0; r < 1000; r += 111) {
    EXPECT_EQ(storage.GetValue(r, a).AsInteger(), r);
    EXPECT_EQ(storage.GetValue(r, b).AsString()[1], static_cast<Char>(u'0' + r % 10));
    EXPECT_TRUE(VarIsNull(storage.GetValue(r, c)));
  }
  storage.SetValue(5, c, Variant(2.5));
  delete a;  // two stored definitions remain: values stay
  EXPECT_EQ(storage.GetValue(5, c).AsDouble(), 2.5);
  EXPECT_EQ(storage.GetValue(7, b).AsString(), u"v7");
  delete b;  // the last but one: the remaining field keeps its values too
  EXPECT_EQ(storage.GetValue(5, c).AsDouble(), 2.5);
  delete c;  // nothing stored is left: the buffers go
  EXPECT_EQ(storage.Buffer(5), nullptr);
}

TEST_F(StorageTest, TextStoredChangeDiscardsValues) {
  TcxValueDef* a = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, &link1, false);
  storage.SetRecordCount(2);
  storage.SetValue(0, a, Variant(7));
  storage.SetDisplayText(0, a, u"seven");
  EXPECT_EQ(storage.GetDisplayText(0, a), u"7");
  // Turning text storage on drops the 7 loaded above, so the value and its text must both be
  // written again.
  a->SetTextStored(true);
  EXPECT_TRUE(VarIsNull(storage.GetValue(0, a)));
  storage.SetValue(0, a, Variant(7));
  storage.SetDisplayText(0, a, u"seven");
  EXPECT_EQ(storage.GetDisplayText(0, a), u"seven");
  EXPECT_EQ(storage.GetValue(0, a).AsInteger(), 7);
}

TEST_F(StorageTest, InternalRecordsAreReusedAndMirrorTheFields) {
  TcxValueDef* a = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, &link1, false);
  EXPECT_EQ(storage.AddInternalRecord(), -1);
  EXPECT_EQ(storage.AddInternalRecord(), -2);
  storage.SetValue(-2, a, Variant(42));
  EXPECT_EQ(storage.GetValue(-2, a).AsInteger(), 42);
  // Deleting -1 frees that entry without renumbering -2. The next request gets -1 back, with a
  // Null value, rather than -3.
  storage.DeleteRecord(-1);
  EXPECT_EQ(storage.AddInternalRecord(), -1);
  EXPECT_TRUE(VarIsNull(storage.GetValue(-1, a)));
  int cleared = 0;
  storage.OnClearInternalRecords = [&](TObject*) { ++cleared; };
  storage.ClearInternalRecords();
  // The event comes once for the whole clearing, not once for each of the two records in use.
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(storage.AddInternalRecord(), -1);
}

TEST_F(StorageTest, StoredValuesOnlyDropsFieldsOutsideTheRecord) {
  TcxValueDef* kept = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, &link1, false);
  TcxValueDef* outside = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), false, &link2, false);
  storage.SetRecordCount(1);
  storage.SetValue(0, outside, Variant(1));
  EXPECT_EQ(storage.GetValue(0, outside).AsInteger(), 1);
  // From here a definition added with false as its second argument has no slot, and writing to it
  // must not disturb the value of its neighbour.
  storage.SetStoredValuesOnly(true);
  storage.SetValue(0, kept, Variant(2));
  storage.SetValue(0, outside, Variant(3));
  EXPECT_EQ(storage.GetValue(0, kept).AsInteger(), 2);
  EXPECT_EQ(outside->SlotSize(), 0);
}

TEST(cxLookupList, FindGivesTheInsertionPoint) {
  TcxLookupList list;
  int index = -1;
  EXPECT_FALSE(list.Find(Variant(1), index));
  EXPECT_EQ(index, 0);
  for (int key : {1, 3, 5}) {
    list.Find(Variant(key), index);
    list.Insert(index, Variant(key), u"");
  }
  // 4 belongs between 3 at place 1 and 5 at place 2, so the index is 2. Finding 5 gives 2 as well,
  // so only the returned flag tells a match from an insertion point.
  EXPECT_FALSE(list.Find(Variant(4), index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(list.Find(Variant(5), index));
  EXPECT_EQ(index, 2);
}

}  // namespace

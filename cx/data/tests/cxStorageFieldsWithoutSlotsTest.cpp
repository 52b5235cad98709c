// Fields that get no slot in the ordinary records (stored values only, not in the record): writes
// and reads pass them by, while internal records still hold their values.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "cx/data/tests/TestHelpers.h"

namespace storage_fields_without_slots_test {

// Runs a storage that keeps stored values only, with an integer field that has room in the
// ordinary records and a string field that has none. Each test builds its own three records,
// writes through the setters and reads back. Ordinary writes to the string field must vanish
// without disturbing the integer, internal records must hold both, and a layout change that gives
// the string field room drops old values before storing new ones.
struct TwoFields {
  TwoFields() {
    // A field goes without a slot only while this mode is on and the field is not in the record,
    // so the last test can lift either condition.
    storage.SetStoredValuesOnly(true);
    stored = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, nullptr, false);
    unstored = storage.ValueDefs()->Add(TcxStringValueType::Class(), false, nullptr, true);
    storage.SetRecordCount(3);
  }
  TcxDataStorage storage;
  TcxValueDef* stored;
  TcxValueDef* unstored;
};

class TSlotlessReader : public TcxValueDefReader {
 public:
  // The string field is offered a real value too, so the Null read back after ReadRecord shows
  // that the storage passed it by.
  Variant GetValue(TcxValueDef* ADef) override { return ADef->TypeClass()->IsStringType() ? Ansi("text") : Variant(7); }
  String GetDisplayText(TcxValueDef*) override { return S("shown"); }
};

}  // namespace storage_fields_without_slots_test

using namespace storage_fields_without_slots_test;

TEST(cxStorageFieldsWithoutSlots, WritesToAFieldWithoutASlotAreIgnoredAndReadAsNull) {
  TwoFields s;
  ASSERT_EQ(s.unstored->SlotSize(), 0);
  EXPECT_FALSE(s.unstored->KeepsText());
  s.storage.SetValue(0, s.unstored, Ansi("lost"));
  s.storage.SetDisplayText(0, s.unstored, S("lost"));
  s.storage.SetValue(0, s.stored, Variant(5));
  EXPECT_TRUE(VarIsNull(s.storage.GetValue(0, s.unstored)));
  EXPECT_EQ(s.storage.GetDisplayText(0, s.unstored), String());
  EXPECT_EQ(s.storage.GetValue(0, s.stored).AsInteger(), 5);
  const void* p = nullptr;
  EXPECT_TRUE(s.storage.GetValuePointer(0, s.unstored, p));
  // With 5 in both records the integer field compares equal by value; the string field compares
  // equal because neither record holds anything for it.
  s.storage.SetValue(1, s.stored, Variant(5));
  EXPECT_EQ(s.storage.CompareRecords(0, 1, s.unstored), 0);
  EXPECT_EQ(s.storage.CompareRecords(0, 1, s.stored), 0);

  TSlotlessReader reader;
  s.storage.ReadRecord(2, &reader, false);
  EXPECT_EQ(s.storage.GetValue(2, s.stored).AsInteger(), 7);
  EXPECT_TRUE(VarIsNull(s.storage.GetValue(2, s.unstored)));
}

TEST(cxStorageFieldsWithoutSlots, InternalRecordsHoldEveryField) {
  TwoFields s;
  int internal = s.storage.AddInternalRecord();
  s.storage.SetValue(internal, s.unstored, Ansi("probe"));
  s.storage.SetValue(internal, s.stored, Variant(9));
  EXPECT_EQ(StringToUtf8(VarToStr(s.storage.GetValue(internal, s.unstored))), "probe");
  EXPECT_EQ(s.storage.GetValue(internal, s.stored).AsInteger(), 9);
}

TEST(cxStorageFieldsWithoutSlots, GivingTheFieldASlotDiscardsValuesThenStoresIt) {
  struct Change {
    const char* Name;
    void (*Apply)(TwoFields&);
  };
  const Change changes[] = {
      {"in record", [](TwoFields& s) { s.unstored->SetInRecord(true); }},
      {"all values stored", [](TwoFields& s) { s.storage.SetStoredValuesOnly(false); }},
  };
  for (const Change& c : changes) {
    TwoFields s;
    s.storage.SetValue(0, s.stored, Variant(5));
    int internal = s.storage.AddInternalRecord();
    s.storage.SetValue(internal, s.unstored, Ansi("probe"));
    c.Apply(s);
    s.storage.CheckStructure();
    EXPECT_TRUE(VarIsNull(s.storage.GetValue(0, s.stored))) << c.Name;
    ASSERT_GT(s.unstored->SlotSize(), 0) << c.Name;
    s.storage.SetValue(0, s.unstored, Ansi("kept"));
    s.storage.SetDisplayText(0, s.unstored, S("Kept"));
    // Writing the neighbouring integer after the string and its text would expose overlapping
    // slots when all three are read back.
    s.storage.SetValue(0, s.stored, Variant(6));
    EXPECT_EQ(StringToUtf8(VarToStr(s.storage.GetValue(0, s.unstored))), "kept") << c.Name;
    EXPECT_EQ(StringToUtf8(s.storage.GetDisplayText(0, s.unstored)), "Kept") << c.Name;
    EXPECT_EQ(s.storage.GetValue(0, s.stored).AsInteger(), 6) << c.Name;
    // The probe is written to a newly added internal record, since the earlier index dates from
    // before the layout change.
    int again = s.storage.AddInternalRecord();
    s.storage.SetValue(again, s.unstored, Ansi("again"));
    EXPECT_EQ(StringToUtf8(VarToStr(s.storage.GetValue(again, s.unstored))), "again") << c.Name;
  }
}

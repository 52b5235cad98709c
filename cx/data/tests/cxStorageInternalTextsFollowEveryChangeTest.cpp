// Internal records (the record being inserted, locate and search probes) keep a field's display
// text whenever ordinary records do, however many field changes came before the next layout.
#include <gtest/gtest.h>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/TestHelpers.h"

TEST(cxStorageInternalTexts, FollowAKeptTextSetAfterAnotherFieldChanged) {
  const struct {
    const char* what;
    bool firstChangesInRecord;
  } cases[] = {
      {"after another field left the record", true},
      {"after another field began keeping its text", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TcxDataStorage storage;
    TcxValueDef* other = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, nullptr, false);
    TcxValueDef* name = storage.ValueDefs()->Add(TcxStringValueType::Class(), true, nullptr, false);
    storage.SetValue(storage.AppendRecord(), other, 1);

    if (c.firstChangesInRecord)
      other->SetInRecord(false);
    else
      other->SetTextStored(true);
    name->SetTextStored(true);
    storage.CheckStructure();

    EXPECT_TRUE(storage.InternalValueDefs()->FindByLink(name)->TextStored());
    const int internal = storage.AddInternalRecord();
    for (int record : {0, internal}) {
      SCOPED_TRACE(record);
      storage.SetValue(record, name, Ansi("ivanov"));
      storage.SetDisplayText(record, name, u"Ivanov I.");
      EXPECT_TRUE(storage.GetDisplayText(record, name) == u"Ivanov I.");
      EXPECT_EQ(storage.GetValue(record, name).AsAnsiString(), "ivanov");
    }
  }
}

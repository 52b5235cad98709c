// Record buffers holding texts beyond Latin (Cyrillic, emoji, combining marks) through changes of the
// record layout, internal records, readers and the slot streams.
#include <gtest/gtest.h>

#include <vector>

#include "TestHelpers.h"
#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Stores texts in TcxDataStorage through value definitions of several types and reads them back
// after steps that could disturb them. One test adds and removes fields around stored data, one
// fills an internal and an ordinary record from a reader and compares them, and one keeps Cyrillic
// in an 8-bit field under ru-RU. Regional settings are shared state, so the guard saves them
// before changing them and restores them on leaving scope, also when a failed assertion ends the
// test.
struct DobsLocale {
  TFormatSettings saved = FormatSettings();
  explicit DobsLocale(const char* name) { SetLocale(name); }
  ~DobsLocale() { SetFormatSettings(saved); }
};

struct DobsField : public TObject {};

// Picks the value by the definition's type: 7 for an integer field, otherwise a text. That text
// differs from the display text, so a mix-up of the two shows.
class DobsReader : public TcxValueDefReader {
 public:
  String GetDisplayText(TcxValueDef*) override { return S("\U0001F600 текст"); }
  Variant GetValue(TcxValueDef* ADef) override {
    if (ADef->TypeClass() == TcxIntegerValueType::Class()) return 7;
    return Wide("Ё\U0001F603");
  }
};

// A Cyrillic word, an emoji that takes two UTF-16 units, a letter with two combining marks, an
// empty text, and an emoji pair held by a zero-width joiner. The empty one must come back as a
// string, not as Null.
const char* const kDobsTexts[] = {"Иван", "\U0001F600", "e\u0301\u0302", "", "Ærø \U0001F469\u200D\U0001F467"};

}  // namespace

TEST(DataStorage, TextsBeyondLatinSurviveFieldsAddedAndRemovedAround) {
  DobsField f1, f2, f3, f4, f5;
  TcxDataStorage storage;
  TcxValueDef* wide = storage.ValueDefs()->Add(TcxWideStringValueType::Class(), true, &f1, true);
  TcxValueDef* number = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, &f2, false);
  TcxValueDef* variant = storage.ValueDefs()->Add(TcxVariantValueType::Class(), true, &f3, false);
  TcxValueDef* ansi = storage.ValueDefs()->Add(TcxStringValueType::Class(), true, &f4, true);
  const int count = static_cast<int>(std::size(kDobsTexts));
  storage.SetRecordCount(count);
  for (int i = 0; i < count; ++i) {
    storage.SetValue(i, wide, Wide(kDobsTexts[i]));
    // Texts run in reverse, so a value and its text differ: record 0 holds entry 0 and shows entry
    // 4. Record 2 is the exception, as 5 - 1 - 2 is 2 again.
    storage.SetDisplayText(i, wide, S(kDobsTexts[count - 1 - i]));
    storage.SetValue(i, number, i);
    storage.SetValue(i, variant, Wide(kDobsTexts[i]));
    storage.SetValue(i, ansi, Wide("Иван"));
    storage.SetDisplayText(i, ansi, S(kDobsTexts[i]));
  }
  const int internal = storage.AddInternalRecord();
  storage.SetValue(internal, wide, Wide("\U0001F600 internal"));

  // Reads each field anew on every call. Pass false for numberThere once number is deleted,
  // because the pointer then dangles.
  auto check = [&](const char* when, bool numberThere) {
    SCOPED_TRACE(when);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(storage.GetValue(i, wide).AsString(), S(kDobsTexts[i]));
      EXPECT_EQ(VarType(storage.GetValue(i, wide)), varOleStr);
      EXPECT_EQ(storage.GetDisplayText(i, wide), S(kDobsTexts[count - 1 - i]));
      if (numberThere) {
        EXPECT_EQ(storage.GetValue(i, number).AsInteger(), i);
      }
      EXPECT_EQ(storage.GetValue(i, variant).AsString(), S(kDobsTexts[i]));
      EXPECT_EQ(storage.GetValue(i, ansi).AsString(), S("Иван"));
      EXPECT_EQ(storage.GetDisplayText(i, ansi), S(kDobsTexts[i]));
    }
    EXPECT_EQ(storage.GetValue(internal, wide).AsString(), S("\U0001F600 internal"));
  };
  check("as stored", true);

  TcxValueDef* added = storage.ValueDefs()->Add(TcxWideStringValueType::Class(), true, &f5, true);
  check("after a field was added", true);
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(VarIsNull(storage.GetValue(i, added)));
    EXPECT_EQ(storage.GetDisplayText(i, added), String());
  }
  EXPECT_TRUE(VarIsNull(storage.GetValue(internal, added)));

  // Two fields were added after this one, variant and ansi, and their contents have to stay
  // readable once it is gone.
  delete number;
  check("after the field in the middle was removed", false);
  storage.SetValue(0, added, Wide("\U0001F469\u200D\U0001F467"));
  EXPECT_EQ(storage.GetValue(0, added).AsString(), S("\U0001F469\u200D\U0001F467"));
  check("after the added field was written", false);
}

TEST(DataStorage, InternalRecordReadFromAReaderKeepsValueAndTextBeyondLatin) {
  DobsField f1, f2;
  TcxDataStorage storage;
  TcxValueDef* wide = storage.ValueDefs()->Add(TcxWideStringValueType::Class(), true, &f1, true);
  TcxValueDef* number = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, &f2, false);
  DobsReader reader;
  const int internal = storage.AddInternalRecord();
  ASSERT_EQ(internal, -1);
  storage.ReadRecord(internal, &reader, false);
  EXPECT_EQ(storage.GetValue(internal, wide).AsString(), S("Ё\U0001F603"));
  EXPECT_EQ(storage.GetDisplayText(internal, wide), S("\U0001F600 текст"));
  EXPECT_EQ(storage.GetValue(internal, number).AsInteger(), 7);
  storage.SetRecordCount(1);
  storage.ReadRecord(0, &reader, false);
  EXPECT_EQ(storage.GetValue(0, wide).AsString(), S("Ё\U0001F603"));
  EXPECT_EQ(storage.GetDisplayText(0, wide), S("\U0001F600 текст"));

  // The records of the two spaces compare by the same rule: equal texts, and a Null first.
  EXPECT_EQ(storage.CompareRecords(0, internal, wide), 0);
  storage.SetValue(internal, wide, Null());
  EXPECT_EQ(storage.CompareRecords(internal, 0, wide), -1);
  EXPECT_EQ(storage.CompareRecords(0, internal, wide), 1);
  // Frees the index of the one internal record, so the next one added is -1 again.
  storage.DeleteRecord(internal);
  EXPECT_EQ(storage.AddInternalRecord(), -1);
  EXPECT_TRUE(VarIsNull(storage.GetValue(-1, wide)));
}

TEST(DataStorage, EightBitSlotKeepsCyrillicUnderRussianSettings) {
  // Must come before the values are stored, because the 8-bit slot holds bytes of the code page in
  // force.
  DobsLocale ru("ru-RU");
  DobsField f1;
  TcxDataStorage storage;
  TcxValueDef* ansi = storage.ValueDefs()->Add(TcxStringValueType::Class(), true, &f1, false);
  storage.SetRecordCount(3);
  storage.SetValue(0, ansi, Wide("Яков"));
  // This value arrives as 8-bit bytes already, while the other two arrive wide and are converted
  // on the way in.
  storage.SetValue(1, ansi, VarFromAnsiString(StringToAnsi(S("Анна"))));
  storage.SetValue(2, ansi, Wide("Ёлка"));
  EXPECT_EQ(storage.GetValue(0, ansi).AsString(), S("Яков"));
  EXPECT_EQ(storage.GetValue(1, ansi).AsString(), S("Анна"));
  EXPECT_EQ(storage.GetDisplayText(0, ansi), S("Яков"));
  // Ordinal order of the code-page bytes: Анна (C0) before Яков (DF); Ё (A8) before both.
  EXPECT_LT(storage.CompareRecords(1, 0, ansi), 0);
  EXPECT_GT(storage.CompareRecords(0, 1, ansi), 0);
  // The alphabet puts Ё between А and Я, so this pair is the one that tells byte order from
  // alphabetical order.
  EXPECT_LT(storage.CompareRecords(2, 1, ansi), 0);
}

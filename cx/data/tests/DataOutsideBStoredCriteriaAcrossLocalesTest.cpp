// Filters written under one set of regional settings and read under another, with values beyond
// Latin (Cyrillic, emoji): what a stored "Filter" value or a filter file gives back on another machine.
#include <gtest/gtest.h>

#include <vector>

#include "FilterFixture.h"
#include "TestHelpers.h"
#include "cx/data/cxDataStorage.h"
#include "cx/data/cxFilter.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Keeps the settings found at construction and restores them at the end of the scope, so a block
// of its own limits a locale to the writing half of a test.
struct DobLocale {
  TFormatSettings saved = FormatSettings();
  explicit DobLocale(const char* name) { SetLocale(name); }
  ~DobLocale() { SetFormatSettings(saved); }
};

// Each call writes to a fresh stream, so two results can be compared byte for byte.
std::vector<Byte> DobWritten(TcxFilterCriteria& criteria) {
  TMemoryStream stream;
  criteria.WriteData(&stream);
  return StreamBytes(stream);
}

void DobRead(TcxFilterCriteria& criteria, const std::vector<Byte>& bytes) {
  TMemoryStream stream;
  LoadBytes(stream, bytes);
  criteria.ReadData(&stream);
}

// Satisfied rows of a list of names (column Name) and ages (column Age).
std::vector<bool> DobEvaluate(TTestCriteria& criteria, const std::vector<std::pair<Variant, Variant>>& rows) {
  // The criteria look at one current record, so both columns are set before each evaluation;
  // answers come in the order of the rows.
  std::vector<bool> result;
  for (const auto& [name, age] : rows) {
    criteria.SetRecord(criteria.Name(), name);
    criteria.SetRecord(criteria.Age(), age);
    result.push_back(criteria.Satisfies());
  }
  return result;
}

// The cast is unchecked: the index must name a condition, not a nested group.
TcxFilterCriteriaItem* DobCondition(TcxFilterCriteriaItemList* AList, int AIndex) {
  return static_cast<TcxFilterCriteriaItem*>(AList->Items(AIndex));
}

}  // namespace

TEST(DataOutsideBStoredCriteria, DistinctTextsStayDistinctUnderEitherLocale) {
  struct Pair {
    const char* a;
    const char* b;
  };
  // The pairs are ones that a loose comparison could merge: emoji that share their first code
  // unit, letters with and without a diacritic or stroke, and the same base letter under two
  // different combining marks.
  const Pair pairs[] = {{"Иван", "Пётр"}, {"\U0001F600", "\U0001F603"}, {"a\U0001F600b", "a\U0001F603b"},
                        {"ёж", "еж"},      {"Ærø", "Æro"},             {"x\u0301", "x\u0300"}};
  for (const char* locale : {"ru-RU", "en-US"}) {
    DobLocale guard(locale);
    for (const Pair& p : pairs) {
      SCOPED_TRACE(std::string(locale) + " " + p.a + " / " + p.b);
      const Variant a = Wide(p.a), b = Wide(p.b);
      const int ab = cxVariantCompare(a, b);
      EXPECT_NE(ab, 0);
      // Swapping the operands must give the exact opposite number, not merely another sign, which
      // sorting and searching by this comparison rely on for a consistent order.
      EXPECT_EQ(cxVariantCompare(b, a), -ab);
      EXPECT_FALSE(cxVariantsEqual(a, b));
      // The right side is built anew from the same text, so equality has to come from the content.
      EXPECT_EQ(cxVariantCompare(a, Wide(p.a)), 0);
      EXPECT_TRUE(cxVariantsEqual(a, Wide(p.a)));
    }
  }
}

TEST(DataOutsideBStoredCriteria, WideTextsBeyondLatinEncodeAsUtf16AndComeBackUnderAnotherLocale) {
  std::vector<Byte> bytes;
  {
    DobLocale ru("ru-RU");
    TMemoryStream stream;
    cxWriteVariant(&stream, Wide("Я\U0001F600"));
    // Units are stored low byte first: 2F 04 is Я (U+042F), and 3D D8 00 DE is the pair D83D DE00.
    bytes = StreamBytes(stream);
  }
  // Tag 18, three UTF-16 code units (the emoji is a surrogate pair).
  EXPECT_EQ(Hex(bytes), "12 03 00 00 00 2F 04 3D D8 00 DE");
  DobLocale en("en-US");
  TMemoryStream stream;
  LoadBytes(stream, bytes);
  const Variant back = cxReadVariant(&stream);
  ASSERT_EQ(VarType(back), varOleStr);
  EXPECT_EQ(back.AsString(), S("Я\U0001F600"));
  // The whole value was consumed: one tag byte, four bytes of count and six of text, eleven in
  // all. A reader stopping short would misplace whatever follows in a stream.
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(DataOutsideBStoredCriteria, FilterWrittenUnderRussianSettingsEvaluatesTheSameUnderEnglish) {
  TTestCriteria written;
  Variant names;
  cxVarListArrayCreate(Wide("Анна"), names);
  cxVarListArrayAddValue(names, Wide("\U0001F600 Смайл"));
  Variant ages;
  // The fractional bounds matter: their decimal separator is what differs between the two locales
  // in the filter text.
  cxVarBetweenArrayCreate(1.5, 2.5, ages);
  std::vector<Byte> bytes;
  String russianText;
  {
    DobLocale ru("ru-RU");
    // The three name conditions go into a nested Or group, while the age range joins that group
    // under the root's And.
    TcxFilterCriteriaItemList* anyOf = written.Root()->AddItemList(fgkOr);
    anyOf->AddItem(written.Name(), foEqual, Wide("Иван"), S("Иван"));
    anyOf->AddItem(written.Name(), foLike, Wide("Пё%"), S("Пё%"));
    anyOf->AddItem(written.Name(), foInList, names, cxFilterInListDisplayText(names));
    written.Root()->AddItem(written.Age(), foBetween, ages, cxFilterBetweenDisplayText(ages));
    bytes = DobWritten(written);
    // Taken while the Russian settings are in force, hence 1,5 with a comma; the criteria read
    // later under English settings give 1.5.
    russianText = written.FilterText();
    EXPECT_EQ(russianText,
              S("((Name = 'Иван') OR (Name LIKE 'Пё%') OR (Name IN ('Анна', '\U0001F600 Смайл'))) AND "
                "(Age BETWEEN 1,5 AND 2,5)"));
  }
  const std::vector<std::pair<Variant, Variant>> rows = {
      {Wide("Иван"), 2.0},      {Wide("Пётр"), 2.0},  {Wide("Павел"), 2.0},
      {Wide("Анна"), 1.5},      {Wide("Анна"), 3.0},  {Wide("\U0001F600 Смайл"), 2.5},
      {Wide("\U0001F603 Смайл"), 2.5}, {Wide("Игорь"), 2.0}, {Null(), 2.0}};
  // Both bounds are inclusive, so ages 1.5 and 2.5 pass. Анна at 3.0 fails on age alone, Павел
  // does not match Пё%, the other emoji is not in the list, and a null name meets none of the name
  // conditions.
  const std::vector<bool> expected = {true, true, false, true, false, true, false, false, false};

  DobLocale en("en-US");
  // The criteria that were never stored are evaluated first, which separates an effect of the
  // locale change from a loss in the stream.
  EXPECT_EQ(DobEvaluate(written, rows), expected);
  TTestCriteria read;
  DobRead(read, bytes);
  EXPECT_EQ(DobEvaluate(read, rows), expected);
  EXPECT_EQ(read.FilterText(),
            S("((Name = 'Иван') OR (Name LIKE 'Пё%') OR (Name IN ('Анна', '\U0001F600 Смайл'))) AND "
              "(Age BETWEEN 1.5 AND 2.5)"));
  // Written again, the same bytes: nothing was lost on the way.
  EXPECT_EQ(Hex(DobWritten(read)), Hex(bytes));
}

TEST(DataOutsideBStoredCriteria, DisplayValuesBeyondLatinComeBackFromTheStream) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    DobLocale guard(locale);
    TTestCriteria written;
    written.Root()->AddItem(written.Name(), foEqual, Wide("Иван"), S("Иван"));
    written.Root()->AddItem(written.Name(), foNotEqual, Wide("\U0001F600"), S("\U0001F600"));
    // A base letter plus a combining mark must come back as the same two code units, not composed
    // into one letter.
    written.Root()->AddItem(written.Name(), foNotEqual, Wide("e\u0301"), S("e\u0301"));
    TTestCriteria read;
    DobRead(read, DobWritten(written));
    ASSERT_EQ(read.Root()->Count(), 3);
    EXPECT_EQ(DobCondition(read.Root(), 0)->DisplayValue(), S("Иван"));
    EXPECT_EQ(DobCondition(read.Root(), 1)->DisplayValue(), S("\U0001F600"));
    EXPECT_EQ(DobCondition(read.Root(), 2)->DisplayValue(), S("e\u0301"));
    EXPECT_EQ(read.FilterCaption(), written.FilterCaption());
  }
}

TEST(DataOutsideBStoredCriteria, CaseInsensitiveConditionsFoldCyrillicEightBitTexts) {
  DobLocale ru("ru-RU");
  TTestCriteria criteria;
  criteria.SetOptions(TcxFilterCriteriaOptions{fcoCaseInsensitive});
  // Both the condition and the records hold eight-bit strings, converted while the Russian
  // settings are active.
  criteria.Root()->AddItem(criteria.Name(), foEqual, VarFromAnsiString(StringToAnsi(S("иван"))), S("иван"));
  criteria.SetRecord(criteria.Name(), VarFromAnsiString(StringToAnsi(S("ИВАН"))));
  EXPECT_TRUE(criteria.Satisfies());
  // One extra letter is enough to fail: folding case does not turn equality into a prefix match.
  criteria.SetRecord(criteria.Name(), VarFromAnsiString(StringToAnsi(S("ИВАНЫ"))));
  EXPECT_FALSE(criteria.Satisfies());
  // Options change on criteria that already hold a condition; the record that matched before now
  // fails because its case differs.
  criteria.SetOptions({});
  criteria.SetRecord(criteria.Name(), VarFromAnsiString(StringToAnsi(S("ИВАН"))));
  EXPECT_FALSE(criteria.Satisfies());
}

TEST(DataOutsideBStoredCriteria, LikePatternsBeyondLatinMatchOnlyTheirOwnCharacters) {
  struct Case {
    const char* locale;
    const char* pattern;
    const char* value;
    bool satisfied;
  };
  // In the emoji cases the pattern and the failing value share the letter and the first code unit
  // D83D, so the match must also compare the second. Семен fails %ё% because ё and е are different
  // letters to LIKE.
  const Case cases[] = {
      {"en-US", "Ив%", "Иван", true},
      {"en-US", "Ив%", "Пётр", false},
      {"ru-RU", "Ив%", "Пётр", false},
      {"ru-RU", "a\U0001F600%", "a\U0001F600b", true},
      {"ru-RU", "a\U0001F600%", "a\U0001F603b", false},
      {"en-US", "%ё%", "Семён", true},
      {"en-US", "%ё%", "Семен", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.value + " LIKE " + c.pattern);
    DobLocale guard(c.locale);
    TTestCriteria criteria;
    criteria.Root()->AddItem(criteria.Name(), foLike, Wide(c.pattern), S(c.pattern));
    criteria.SetRecord(criteria.Name(), Wide(c.value));
    EXPECT_EQ(criteria.Satisfies(), c.satisfied);
  }
}

TEST(DataOutsideBStoredCriteria, OlderLayoutWithoutMarkerReadsItsConditions) {
  TTestCriteria criteria;
  // Count 2, then Age > 30 and Name = 'Я' (a wide string), root kind And.
  DobRead(criteria, FromHex("02 00 00 00"
                            " 00 04 02 00 00 00 33 30 01 00 00 00 02 1E"
                            " 00 00 01 00 00 00 DF 02 00 00 00 12 01 00 00 00 2F 04"));
  // Reading two conditions notifies once for the whole load, not once per condition.
  EXPECT_EQ(criteria.Notifications, 1);
  ASSERT_EQ(criteria.Root()->Count(), 2);
  EXPECT_EQ(criteria.Root()->BoolOperatorKind(), fgkAnd);
  EXPECT_EQ(criteria.FilterText(), S("(Age > 30) AND (Name = 'Я')"));
  criteria.SetRecord(criteria.Age(), 31);
  criteria.SetRecord(criteria.Name(), Wide("Я"));
  EXPECT_TRUE(criteria.Satisfies());
  // The comparison is strict, so 30 itself fails although the name still matches.
  criteria.SetRecord(criteria.Age(), 30);
  EXPECT_FALSE(criteria.Satisfies());
  // Written again it takes the current layout, with the marker.
  EXPECT_EQ(Hex(DobWritten(criteria)).substr(0, 26), "FF FF FF FF 00 02 00 00 00");
}

TEST(DataOutsideBStoredCriteria, LookupListFindsCyrillicKeysUnderEitherLocale) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    DobLocale guard(locale);
    TcxLookupList list;
    int index = -1;
    for (const char* key : {"Борис", "Анна", "Вера", "\U0001F600", "Глеб"}) {
      // A failed search still sets the index to the place where the key belongs, and inserting
      // there keeps the list sorted. Анна, coming after Борис, gets index 0.
      ASSERT_FALSE(list.Find(Wide(key), index)) << key;
      list.Insert(index, Wide(key), S(key));
    }
    ASSERT_EQ(list.Count(), 5);
    // Strictly rising neighbours show both the order and the absence of duplicates.
    for (int i = 1; i < list.Count(); ++i)
      EXPECT_LT(cxVariantCompare(list.Items(i - 1).Value, list.Items(i).Value), 0);
    for (int i = 0; i < list.Count(); ++i) {
      ASSERT_TRUE(list.Find(list.Items(i).Value, index));
      EXPECT_EQ(index, i);
    }
    // A key that was not inserted must still be reported as missing once the list is full of
    // neighbours.
    EXPECT_FALSE(list.Find(Wide("Дина"), index));
  }
}

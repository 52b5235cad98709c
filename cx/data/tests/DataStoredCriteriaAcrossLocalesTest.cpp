// Filters written under one set of regional settings and read under another, with values beyond
// Latin (Cyrillic, emoji): what a stored "Filter" value or a filter file gives back on another machine.
#include <gtest/gtest.h>

#include <vector>

#include "FilterFixture.h"
#include "TestHelpers.h"
#include "cx/data/cxDataStorage.h"
#include "cx/data/cxFilter.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Checks that conditions and sorted lookup keys do not depend on the regional settings in force.
// The first test builds a criteria under ru-RU, takes its bytes and text, then under en-US
// evaluates both the original and a copy read from those bytes against the same rows. The second
// fills a lookup list and searches it under each locale in turn. The guard restores the earlier
// settings at the end of its scope, so each block or loop pass starts from them.
struct DobLocale {
  TFormatSettings saved = FormatSettings();
  explicit DobLocale(const char* name) { SetLocale(name); }
  ~DobLocale() { SetFormatSettings(saved); }
};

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
  std::vector<bool> result;
  for (const auto& [name, age] : rows) {
    // Both columns of the one test record are overwritten for each row, so nothing carries over
    // from the row before.
    criteria.SetRecord(criteria.Name(), name);
    criteria.SetRecord(criteria.Age(), age);
    result.push_back(criteria.Satisfies());
  }
  return result;
}


}  // namespace

TEST(DataStoredCriteria, FilterWrittenUnderRussianSettingsEvaluatesTheSameUnderEnglish) {
  TTestCriteria written;
  Variant names;
  cxVarListArrayCreate(Wide("Анна"), names);
  cxVarListArrayAddValue(names, Wide("\U0001F600 Смайл"));
  Variant ages;
  // Bounds with a fraction make the decimal separator visible: 1,5 in the Russian text and 1.5 in
  // the English one.
  cxVarBetweenArrayCreate(1.5, 2.5, ages);
  std::vector<Byte> bytes;
  String russianText;
  {
    DobLocale ru("ru-RU");
    TcxFilterCriteriaItemList* anyOf = written.Root()->AddItemList(fgkOr);
    anyOf->AddItem(written.Name(), foEqual, Wide("Иван"), S("Иван"));
    anyOf->AddItem(written.Name(), foLike, Wide("Пё%"), S("Пё%"));
    anyOf->AddItem(written.Name(), foInList, names, cxFilterInListDisplayText(names));
    written.Root()->AddItem(written.Age(), foBetween, ages, cxFilterBetweenDisplayText(ages));
    bytes = DobWritten(written);
    russianText = written.FilterText();
    EXPECT_EQ(russianText,
              S("((Name = 'Иван') OR (Name LIKE 'Пё%') OR (Name IN ('Анна', '\U0001F600 Смайл'))) AND "
                "(Age BETWEEN 1,5 AND 2,5)"));
  }
  const std::vector<std::pair<Variant, Variant>> rows = {
      {Wide("Иван"), 2.0},      {Wide("Пётр"), 2.0},  {Wide("Павел"), 2.0},
      {Wide("Анна"), 1.5},      {Wide("Анна"), 3.0},  {Wide("\U0001F600 Смайл"), 2.5},
      {Wide("\U0001F603 Смайл"), 2.5}, {Wide("Игорь"), 2.0}, {Null(), 2.0}};
  // Row 1 passes by LIKE 'Пё%', while Павел fails it. Анна passes at age 1.5, since BETWEEN
  // includes its bounds, and fails at 3.0. The last three fail on the name: another emoji, a name
  // in no condition, and a Null.
  const std::vector<bool> expected = {true, true, false, true, false, true, false, false, false};

  DobLocale en("en-US");
  EXPECT_EQ(DobEvaluate(written, rows), expected);
  TTestCriteria read;
  DobRead(read, bytes);
  EXPECT_EQ(DobEvaluate(read, rows), expected);
  // The text follows the settings in force when it is asked for, so the separators change although
  // the stored values do not.
  EXPECT_EQ(read.FilterText(),
            S("((Name = 'Иван') OR (Name LIKE 'Пё%') OR (Name IN ('Анна', '\U0001F600 Смайл'))) AND "
              "(Age BETWEEN 1.5 AND 2.5)"));
  // Written again, the same bytes: nothing was lost on the way.
  EXPECT_EQ(Hex(DobWritten(read)), Hex(bytes));
}

TEST(DataStoredCriteria, LookupListFindsCyrillicKeysUnderEitherLocale) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    DobLocale guard(locale);
    TcxLookupList list;
    int index = -1;
    for (const char* key : {"Борис", "Анна", "Вера", "\U0001F600", "Глеб"}) {
      // A failed Find leaves in index the place where the key belongs. Inserting there keeps the
      // list sorted, which later searches rely on.
      ASSERT_FALSE(list.Find(Wide(key), index)) << key;
      list.Insert(index, Wide(key), S(key));
    }
    ASSERT_EQ(list.Count(), 5);
    for (int i = 1; i < list.Count(); ++i)
      EXPECT_LT(cxVariantCompare(list.Items(i - 1).Value, list.Items(i).Value), 0);
    for (int i = 0; i < list.Count(); ++i) {
      ASSERT_TRUE(list.Find(list.Items(i).Value, index));
      EXPECT_EQ(index, i);
    }
    EXPECT_FALSE(list.Find(Wide("Дина"), index));
  }
}

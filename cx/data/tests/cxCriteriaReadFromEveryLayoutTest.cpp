// Stored filter criteria read back: the older layout without the marker, groups before and after
// conditions at every depth, values beyond Latin, and the same tree evaluated after the read.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cx/data/tests/FilterFixture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

namespace criteria_read_layouts {

// The bytes of a criteria stream, written by hand so that the layout, not the writer, is tested.
struct StreamBytes {
  std::vector<Byte> bytes;

  StreamBytes& Int32(Integer v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<Byte>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  StreamBytes& Byte1(Byte v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBytes& Group(TcxFilterBoolOperatorKind kind, Integer count) {
    return Byte1(1).Byte1(static_cast<Byte>(kind)).Int32(count);
  }
  // A condition whose value is the one-byte integer v.
  StreamBytes& Condition(TcxFilterOperatorKind kind, const AnsiString& display, Integer id, signed char v) {
    Byte1(0).Byte1(static_cast<Byte>(kind)).Int32(static_cast<Integer>(display.size()));
    bytes.insert(bytes.end(), display.begin(), display.end());
    return Int32(id).Byte1(2).Byte1(static_cast<Byte>(v));
  }
  // A condition whose value is a wide string.
  StreamBytes& Condition(TcxFilterOperatorKind kind, const AnsiString& display, Integer id, const String& v) {
    Byte1(0).Byte1(static_cast<Byte>(kind)).Int32(static_cast<Integer>(display.size()));
    bytes.insert(bytes.end(), display.begin(), display.end());
    Int32(id).Byte1(18).Int32(static_cast<Integer>(v.size()));
    for (char16_t c : v) Byte1(static_cast<Byte>(c & 0xFF)).Byte1(static_cast<Byte>(c >> 8));
    return *this;
  }

  void ReadInto(TcxFilterCriteria& criteria) const {
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<Int64>(bytes.size()));
    stream.SetPosition(0);
    criteria.ReadData(&stream);
  }
};

// Age and Name of the records the criteria are evaluated on.
const std::vector<std::pair<Variant, Variant>> kRows = {
    {Variant(25), Variant(u"Анна")},
    {Variant(40), Variant(u"Борис")},
    {Variant(30), Variant(u"\U0001F600 Смайл")},
    {Variant(55), Null()},
};

// Stream ids of the fixture's columns.
constexpr Integer kAgeId = 1, kNameId = 2;

std::vector<int> SatisfiedRows(TTestCriteria& criteria) {
  std::vector<int> rows;
  for (size_t i = 0; i < kRows.size(); ++i) {
    criteria.SetRecord(criteria.Age(), kRows[i].first);
    criteria.SetRecord(criteria.Name(), kRows[i].second);
    if (criteria.Satisfies()) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

class CriteriaReadFromEveryLayout : public ::testing::Test {
 protected:
  TTestCriteria criteria;
  TTestColumn* age = criteria.Age();
  TTestColumn* name = criteria.Name();

  std::vector<Byte> Written(TcxFilterCriteria& source) {
    TMemoryStream stream;
    source.WriteData(&stream);
    const auto* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
  }
};

TEST_F(CriteriaReadFromEveryLayout, OlderLayoutGivesTheTreeOfTheMarkedLayout) {
  // (Age > 30 OR Age < 26) AND Age <> 55, stored with the group first and with the group last,
  // each in both layouts: the older one has no marker and its root is always AND.
  struct Layout {
    bool marked;
    bool groupFirst;
  };
  const Layout layouts[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Layout& layout : layouts) {
    StreamBytes s;
    if (layout.marked) s.Int32(-1).Byte1(fgkAnd);
    s.Int32(2);
    auto group = [&] {
      s.Group(fgkOr, 2).Condition(foGreater, "30", kAgeId, 30).Condition(foLess, "26", kAgeId, 26);
    };
    if (layout.groupFirst) group();
    s.Condition(foNotEqual, "55", kAgeId, 55);
    if (!layout.groupFirst) group();

    criteria.Notifications = 0;
    s.ReadInto(criteria);
    SCOPED_TRACE(::testing::Message() << "marked " << layout.marked << " group first " << layout.groupFirst);
    EXPECT_EQ(criteria.Notifications, 1);
    EXPECT_EQ(criteria.Root()->BoolOperatorKind(), fgkAnd);
    EXPECT_EQ(SatisfiedRows(criteria), (std::vector<int>{0, 1}));
    EXPECT_EQ(criteria.FilterText(), layout.groupFirst ? u"((Age > 30) OR (Age < 26)) AND (Age <> 55)"
                                                       : u"(Age <> 55) AND ((Age > 30) OR (Age < 26))");
  }
}

TEST_F(CriteriaReadFromEveryLayout, OlderLayoutReadOverAnOrRootResetsItToAnd) {
  criteria.Root()->SetBoolOperatorKind(fgkNotOr);
  criteria.AddItem(nullptr, age, foEqual, 25, u"25");
  StreamBytes().Int32(2).Condition(foEqual, "25", kAgeId, 25).Condition(foEqual, "40", kAgeId, 40).ReadInto(criteria);
  EXPECT_EQ(criteria.Root()->BoolOperatorKind(), fgkAnd);
  EXPECT_EQ(criteria.Root()->Count(), 2);
  EXPECT_TRUE(SatisfiedRows(criteria).empty());
}

TEST_F(CriteriaReadFromEveryLayout, NestedNegatedGroupsReadAtEveryDepth) {
  // NOT (Age = 25 OR NOT (Age >= 40 AND Age < 50)): groups inside groups, each kind present once.
  StreamBytes s;
  s.Int32(-1).Byte1(fgkNotOr).Int32(2).Condition(foEqual, "25", kAgeId, 25).Group(fgkNotAnd, 2);
  s.Condition(foGreaterEqual, "40", kAgeId, 40).Condition(foLess, "50", kAgeId, 50);
  s.ReadInto(criteria);
  EXPECT_EQ(criteria.FilterText(), u"NOT ((Age = 25) OR (NOT ((Age >= 40) AND (Age < 50))))");
  // Only Борис (40) is neither 25 nor outside [40, 50).
  EXPECT_EQ(SatisfiedRows(criteria), (std::vector<int>{1}));
  // Written again, the bytes are those that were read.
  EXPECT_EQ(Written(criteria), s.bytes);
}

TEST_F(CriteriaReadFromEveryLayout, ConditionsBeyondLatinSurviveTheRoundTripUnderRussianSettings) {
  const TFormatSettings saved = FormatSettings();
  SetLocale("ru-RU");
  struct Restore {
    TFormatSettings s;
    ~Restore() { SetFormatSettings(s); }
  } restore{saved};

  TcxFilterCriteriaItemList* anyOf = criteria.Root()->AddItemList(fgkOr);
  anyOf->AddItem(name, foLike, u"Ан%", u"Ан%");
  anyOf->AddItem(name, foEqual, u"\U0001F600 Смайл", u"\U0001F600 Смайл");
  criteria.AddItem(nullptr, age, foLess, 50, u"50");

  TTestCriteria copy;
  TMemoryStream stream;
  criteria.WriteData(&stream);
  stream.SetPosition(0);
  copy.ReadData(&stream);

  EXPECT_EQ(copy.FilterText(), criteria.FilterText());
  EXPECT_EQ(copy.FilterCaption(), criteria.FilterCaption());
  EXPECT_EQ(SatisfiedRows(copy), (std::vector<int>{0, 2}));
  auto* readLike = static_cast<TcxFilterCriteriaItem*>(
      static_cast<TcxFilterCriteriaItemList*>(copy.Root()->Items(0))->Items(0));
  // The Cyrillic display value is 8-bit text in the settings' code page; the value stays wide.
  EXPECT_EQ(readLike->DisplayValue(), u"Ан%");
  EXPECT_EQ(readLike->Value().Type(), varOleStr);
}

TEST_F(CriteriaReadFromEveryLayout, UnknownIdsAndTheirPositionsDoNotShiftTheOtherConditions) {
  // A condition on a column the reader no longer has keeps its place between the others.
  StreamBytes s;
  s.Int32(-1).Byte1(fgkOr).Int32(3).Condition(foEqual, "40", kAgeId, 40).Condition(foEqual, "x", 7, 1);
  s.Condition(foEqual, "Анна", kNameId, String(u"Анна"));
  s.ReadInto(criteria);
  ASSERT_EQ(criteria.Root()->Count(), 3);
  EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(criteria.Root()->Items(1))->ItemLink(), nullptr);
  EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(criteria.Root()->Items(2))->ItemLink(), name);
  EXPECT_EQ(SatisfiedRows(criteria), (std::vector<int>{0, 1}));
}

}  // namespace criteria_read_layouts

// Filter criteria checked against what a filter bar, a dataset expression and a stored filter rely on.
#include <gtest/gtest.h>

#include <string>

#include "cx/data/cxFilter.h"
#include "cx/data/tests/FilterFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Streams.h"

namespace {

// Builds filter criteria and checks the texts they render, the records they accept, the
// notifications they raise and the streams they write. Conditions are added to the root or to
// nested groups with a value and a display text. FilterText renders the expression and
// FilterCaption the readable form, and both are compared as UTF-8. For evaluation a test puts
// field values in with SetRecord and then asks Satisfies, so the values must be set before the
// call.
std::string FcbhText(const String& s) { return StringToUtf8(s); }

}  // namespace

TEST(FilterCriteriaByHand, LikePatternsNameTheirOperatorWithDescriptions) {
  struct Case {
    const char* pattern;
    const char* positive;
    const char* negative;
  };
  const Case cases[] = {
      {"abc%", "Name begins with abc", "Name does not begin with abc"},
      {"%abc", "Name ends with abc", "Name does not end with abc"},
      {"%abc%", "Name contains abc", "Name does not contain abc"},
      {"a%c", "Name like a%c", "Name not like a%c"},
  };
  for (const Case& c : cases) {
    for (bool negated : {false, true}) {
      TTestCriteria criteria;
      criteria.SetOptions({fcoShowOperatorDescription});
      criteria.AddItem(nullptr, criteria.Name(), negated ? foNotLike : foLike, Ansi(c.pattern), S(c.pattern));
      // The caption turns a leading or trailing percent sign into words: abc% becomes "begins with
      // abc". In a%c the sign stands inside, so no such phrase fits and the caption keeps the
      // pattern.
      EXPECT_EQ(FcbhText(criteria.FilterCaption()), std::string("(") + (negated ? c.negative : c.positive) + ")")
          << c.pattern;
      // The expression text keeps the pattern and its wildcards, whatever the caption option says.
      EXPECT_EQ(FcbhText(criteria.FilterText()),
                std::string("(Name ") + (negated ? "NOT LIKE" : "LIKE") + " '" + c.pattern + "')")
          << c.pattern;
    }
  }
  // Without the option the symbol stays and the wildcards are shown.
  TTestCriteria plain;
  plain.AddItem(nullptr, plain.Name(), foLike, Ansi("abc%"), S("abc%"));
  EXPECT_EQ(FcbhText(plain.FilterCaption()), "(Name LIKE abc%)");
}

TEST(FilterCriteriaByHand, BetweenAndInListTextsAndBounds) {
  TTestCriteria criteria;
  // The value is an array of the two bounds, while the display text is one string. The expression
  // is rendered from the array.
  criteria.AddItem(nullptr, criteria.F(), foBetween, VarArrayOf({Variant(1), Variant(5)}), S("1 and 5"));
  EXPECT_EQ(FcbhText(criteria.FilterText()), "(F BETWEEN 1 AND 5)");
  // Between shows its description even without the option.
  EXPECT_EQ(FcbhText(criteria.FilterCaption()), "(F between 1 and 5)");
  // Both bounds belong to the range: 1 and 5 pass, 0 and 6 fail.
  for (int v : {0, 1, 3, 5, 6}) {
    criteria.SetRecord(criteria.F(), Variant(v));
    EXPECT_EQ(criteria.Satisfies(), v >= 1 && v <= 5) << v;
  }

  TTestCriteria list;
  list.AddItem(nullptr, list.F(), foInList, VarArrayOf({Ansi("a"), Ansi("b")}), S("(a, b)"));
  EXPECT_EQ(FcbhText(list.FilterText()), "(F IN ('a', 'b'))");
  list.SetRecord(list.F(), Ansi("b"));
  EXPECT_TRUE(list.Satisfies());
  list.SetRecord(list.F(), Ansi("c"));
  EXPECT_FALSE(list.Satisfies());
}

TEST(FilterCriteriaByHand, NegatedGroupsRenderAndEvaluate) {
  // Age > 30 and Name = 'x' as A and B; each kind's result for every pair of A and B.
  struct Case {
    TcxFilterBoolOperatorKind kind;
    const char* text;
    bool results[4];  // (A, B) = (f, f), (f, t), (t, f), (t, t)
  };
  const Case cases[] = {
      {fgkAnd, "(Age > 30) AND (Name = 'x')", {false, false, false, true}},
      {fgkOr, "(Age > 30) OR (Name = 'x')", {false, true, true, true}},
      {fgkNotAnd, "NOT ((Age > 30) AND (Name = 'x'))", {true, true, true, false}},
      {fgkNotOr, "NOT ((Age > 30) OR (Name = 'x'))", {true, false, false, false}},
  };
  for (const Case& c : cases) {
    TTestCriteria criteria;
    criteria.Root()->SetBoolOperatorKind(c.kind);
    criteria.AddItem(nullptr, criteria.Age(), foGreater, Variant(30), S("30"));
    criteria.AddItem(nullptr, criteria.Name(), foEqual, Ansi("x"), S("x"));
    EXPECT_EQ(FcbhText(criteria.FilterText()), c.text);
    for (int i = 0; i < 4; ++i) {
      // Bit 1 of i sets A and bit 0 sets B. For i = 2 the age is 40 and the name "y", so A is true
      // and B false; fgkNotAnd then gives true, as in results[2].
      criteria.SetRecord(criteria.Age(), Variant((i & 2) ? 40 : 20));
      criteria.SetRecord(criteria.Name(), Ansi((i & 1) ? "x" : "y"));
      EXPECT_EQ(criteria.Satisfies(), c.results[i]) << c.text << " case " << i;
    }
  }
  TTestCriteria display;
  display.Root()->SetBoolOperatorKind(fgkNotOr);
  display.AddItem(nullptr, display.Age(), foGreater, Variant(30), S("30"));
  // A Null value with foEqual is described as "is blank", and the empty display text is not used.
  display.AddItem(nullptr, display.Name(), foEqual, Null(), String());
  display.SetOptions({fcoShowOperatorDescription});
  EXPECT_EQ(FcbhText(display.FilterCaption()), "not ((Age is greater than 30) or (Name is blank))");
}

TEST(FilterCriteriaByHand, ChangesInsideABracketAreSeenByTheNextEvaluation) {
  TTestCriteria criteria;
  TcxFilterCriteriaItem* item = criteria.AddItem(nullptr, criteria.Name(), foEqual, Ansi("abc"), S("abc"));
  criteria.SetRecord(criteria.Name(), Ansi("ABC"));
  EXPECT_FALSE(criteria.Satisfies());
  criteria.BeginUpdate();
  item->SetValue(Ansi("ABC"));
  // Evaluation inside the bracket must already see the new value, so a result cached until
  // EndUpdate would fail here.
  EXPECT_TRUE(criteria.Satisfies());
  criteria.SetOptions({fcoCaseInsensitive});
  item->SetValue(Ansi("abc"));
  EXPECT_TRUE(criteria.Satisfies());
  criteria.EndUpdate();
  criteria.SetOptions({});
  // The value is "abc" and the record still holds "ABC", so they matched through the
  // case-insensitive option alone.
  EXPECT_FALSE(criteria.Satisfies());
}

TEST(FilterCriteriaByHand, NotificationsCountOnePerChange) {
  TTestCriteria criteria;
  criteria.SetOptions({});
  // The options were empty already, and setting the same set again raises nothing.
  EXPECT_EQ(criteria.Notifications, 0);
  criteria.BeginUpdate();
  criteria.EndUpdate();
  // A bracket counts as a change even when nothing was altered inside it.
  EXPECT_EQ(criteria.Notifications, 1);
  criteria.AddItem(nullptr, criteria.Age(), foEqual, Variant(1), S("1"));
  EXPECT_EQ(criteria.Notifications, 2);
  criteria.SetPercentWildcard(u'*');
  criteria.SetPercentWildcard(u'*');
  // The first call changes the wildcard and notifies; the second sets the same character and stays
  // silent.
  EXPECT_EQ(criteria.Notifications, 3);
  // Removing a link no condition uses stays silent.
  criteria.RemoveItemsByItemLink(criteria.Name());
  EXPECT_EQ(criteria.Notifications, 3);
  criteria.RemoveItemsByItemLink(criteria.Age());
  EXPECT_EQ(criteria.Notifications, 4);
  EXPECT_TRUE(criteria.IsEmpty());
}

TEST(FilterCriteriaByHand, RemovingALinkLiftsTheLoneSiblingToTheEndOfTheParent) {
  TTestCriteria criteria;
  TcxFilterCriteriaItemList* group = criteria.Root()->AddItemList(fgkOr);
  group->AddItem(criteria.Name(), foEqual, Ansi("a"), S("a"));
  group->AddItem(criteria.Age(), foEqual, Variant(1), S("1"));
  criteria.AddItem(nullptr, criteria.F(), foEqual, Variant(2), S("2"));
  // The tree is (Name = 'a' OR Age = 1) AND F = 2. Without the name condition the group holds one
  // item, which moves into the root and lands after F, so the text order changes.
  criteria.RemoveItemsByItemLink(criteria.Name());
  ASSERT_EQ(criteria.Root()->Count(), 2);
  EXPECT_EQ(FcbhText(criteria.FilterText()), "(F = 2) AND (Age = 1)");
  // A group whose every condition goes is removed as well.
  TcxFilterCriteriaItemList* second = criteria.Root()->AddItemList(fgkAnd);
  second->AddItem(criteria.Name(), foEqual, Ansi("a"), S("a"));
  second->AddItem(criteria.Name(), foEqual, Ansi("b"), S("b"));
  criteria.RemoveItemsByItemLink(criteria.Name());
  EXPECT_EQ(FcbhText(criteria.FilterText()), "(F = 2) AND (Age = 1)");
}

TEST(FilterCriteriaByHand, RangeOperatorsAtTheYearsEnd) {
  // The fraction 0.75 is 18:00. The last day of the year makes the end of this month, and the
  // whole of next month, fall in 2025.
  VirtualClockScope clock(EncodeDate(2024, 12, 31) + 0.75);
  TTestCriteria criteria;
  criteria.SetDateTimeFormat(S("yyyy-mm-dd"));
  criteria.AddItem(nullptr, criteria.BirthDate(), foThisMonth, Null(), String());
  // The upper bound is exclusive: 31 December plus 0.99 of a day passes and 1 January at midnight
  // does not. A blank date fails as well.
  EXPECT_EQ(FcbhText(criteria.FilterText()), "(('2024-12-01' <= BirthDate) AND (BirthDate < '2025-01-01'))");
  EXPECT_EQ(FcbhText(criteria.FilterCaption()), "(BirthDate is this month)");
  struct Case {
    Variant value;
    bool satisfied;
  };
  const Case cases[] = {
      {VarFromDateTime(EncodeDate(2024, 12, 1)), true},
      {VarFromDateTime(EncodeDate(2024, 12, 31) + 0.99), true},
      {VarFromDateTime(EncodeDate(2025, 1, 1)), false},
      {VarFromDateTime(EncodeDate(2024, 11, 30) + 0.5), false},
      {Null(), false},
  };
  for (const Case& c : cases) {
    criteria.SetRecord(criteria.BirthDate(), c.value);
    EXPECT_EQ(criteria.Satisfies(), c.satisfied);
  }
  TTestCriteria next;
  next.SetDateTimeFormat(S("yyyy-mm-dd"));
  next.AddItem(nullptr, next.BirthDate(), foNextMonth, Null(), String());
  EXPECT_EQ(FcbhText(next.FilterText()), "(('2025-01-01' <= BirthDate) AND (BirthDate < '2025-02-01'))");
}

TEST(FilterCriteriaByHand, ValueListKeepsSpecialsFirstAndStopsAtItsLimit) {
  TTestCriteria criteria;
  criteria.SetMaxValueListCount(3);
  // The caller owns the list. Being declared after the criteria, it is destroyed before them.
  std::unique_ptr<TcxFilterValueList> list(criteria.CreateValueList());
  list->Add(fviValue, Variant(5), S("5"), false);
  list->Add(fviAll, Null(), S("(All)"), false);
  list->Add(fviCustom, Null(), S("(Custom...)"), false);
  list->Add(fviValue, Variant(2), S("2"), false);
  list->Add(fviValue, Variant(2), S("2"), false);
  // The limit of 3 counts the special entries too. 5, (All) and (Custom...) fill the list, so both
  // attempts to add 2 are dropped.
  ASSERT_EQ(list->Count(), 3);
  // The special entries go ahead of values added earlier, so 5 moves from index 0 to 2.
  EXPECT_EQ(list->Items(0).Kind, fviAll);
  EXPECT_EQ(list->Items(1).Kind, fviCustom);
  EXPECT_EQ(list->Items(2).Value.AsInteger(), 5);
  EXPECT_EQ(list->GetValuesStartIndex(), 2);

  TcxFilterCriteriaItem* equal = criteria.AddItem(nullptr, criteria.Age(), foEqual, Variant(5), S("5"));
  EXPECT_EQ(list->GetIndexByCriteriaItem(equal), 2);
  equal->SetValue(Variant(7));
  // No entry holds 7, so the index falls back to 0, where (All) stands.
  EXPECT_EQ(list->GetIndexByCriteriaItem(equal), 0);
  TcxFilterCriteriaItem* greater = criteria.AddItem(nullptr, criteria.Age(), foGreater, Variant(5), S("5"));
  // An operator other than equality selects the custom entry, although the value 5 is in the list.
  EXPECT_EQ(list->GetIndexByCriteriaItem(greater), 1);
  EXPECT_EQ(list->GetIndexByCriteriaItem(nullptr), -1);
}

TEST(FilterCriteriaByHand, StreamsOfBothLayoutsRead) {
  // The older layout: a bare count, then the nodes; the root stays an AND group.
  TTestCriteria criteria;
  TMemoryStream stream;
  LoadBytes(stream, FromHex("01 00 00 00 00 04 02 00 00 00 33 30 02 00 00 00 02 1E"));
  criteria.ReadData(&stream);
  // The whole read raises a single notification.
  EXPECT_EQ(criteria.Notifications, 1);
  EXPECT_EQ(criteria.Root()->BoolOperatorKind(), fgkAnd);
  EXPECT_EQ(FcbhText(criteria.FilterText()), "(Name > 30)");

  // A nested tree survives a round trip into a criteria that already held something.
  TTestCriteria source;
  source.Root()->SetBoolOperatorKind(fgkNotOr);
  source.AddItem(nullptr, source.Age(), foBetween, VarArrayOf({Variant(1), Variant(5)}), S("1 and 5"));
  TcxFilterCriteriaItemList* group = source.Root()->AddItemList(fgkAnd);
  group->AddItem(source.Name(), foLike, Wide("A%"), S("A%"));
  group->AddItem(source.F(), foInList, VarArrayOf({Variant(1), Variant(2)}), S("(1, 2)"));
  TMemoryStream written;
  source.WriteData(&written);
  // Writing leaves the position at the end, so the stream must be rewound before it is read.
  written.SetPosition(0);
  TTestCriteria target;
  target.AddItem(nullptr, target.Age(), foEqual, Variant(9), S("9"));
  // Reading replaces the tree: the Age = 9 condition added above must not appear in the text.
  target.ReadData(&written);
  EXPECT_EQ(FcbhText(target.FilterText()), FcbhText(source.FilterText()));
  EXPECT_EQ(target.Root()->BoolOperatorKind(), fgkNotOr);
  TMemoryStream again;
  target.WriteData(&again);
  // Comparing the bytes of a second write also covers what the text does not show, such as the
  // display strings.
  EXPECT_EQ(Hex(StreamBytes(again)), Hex(StreamBytes(written)));
}

TEST(FilterCriteriaByHand, AssignCopiesSettingsAndTreeAndRestoreDefaultsKeepsLimits) {
  TTestCriteria source;
  source.SetOptions({fcoCaseInsensitive, fcoSoftNull});
  source.SetPercentWildcard(u'*');
  source.SetMaxValueListCount(7);
  source.SetDateTimeFormat(S("yyyy"));
  source.Root()->SetBoolOperatorKind(fgkOr);
  source.AddItem(nullptr, source.Name(), foEqual, Ansi("abc"), S("abc"));
  source.AddItem(nullptr, source.Age(), foLess, Variant(3), S("3"));

  TTestCriteria target;
  target.AddItem(nullptr, target.F(), foEqual, Variant(1), S("1"));
  // The change handler is copied too, so the one notification reaches the source's handler.
  int before = target.Notifications, sourceBefore = source.Notifications;
  target.Assign(&source);
  EXPECT_EQ(target.Notifications, before);
  // The target's own counter stays as it was because its handler has been replaced by the time the
  // notification is sent.
  EXPECT_EQ(source.Notifications, sourceBefore + 1);
  EXPECT_EQ(FcbhText(target.FilterText()), "(Name = 'abc') OR (Age < 3)");
  EXPECT_TRUE(target.Options() == (TcxFilterCriteriaOptions{fcoCaseInsensitive, fcoSoftNull}));
  EXPECT_EQ(target.PercentWildcard(), u'*');
  EXPECT_EQ(target.MaxValueListCount(), 7);
  target.SetRecord(target.Name(), Ansi("ABC"));
  target.SetRecord(target.Age(), Variant(9));
  // Age 9 fails the second condition, so the result rests on "ABC" matching 'abc'. That needs both
  // the copied case option and the copied OR root.
  EXPECT_TRUE(target.Satisfies());
  // The copy holds its own conditions.
  source.Clear();
  EXPECT_EQ(target.Root()->Count(), 2);

  // Resets the options and wildcards but leaves the list limit, the date format and the
  // conditions.
  target.RestoreDefaults();
  EXPECT_TRUE(target.Options() == TcxFilterCriteriaOptions{});
  EXPECT_EQ(target.PercentWildcard(), u'%');
  EXPECT_EQ(target.UnderscoreWildcard(), u'_');
  EXPECT_EQ(target.MaxValueListCount(), 7);
  EXPECT_EQ(FcbhText(target.DateTimeFormat()), "yyyy");
  // The conditions are still there, but with case sensitivity back "ABC" no longer equals 'abc',
  // and 9 is not below 3.
  EXPECT_FALSE(target.Satisfies());
}

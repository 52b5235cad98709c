// A criteria tree: groups of each boolean kind over three children, empty groups, a date range that
// moves past midnight, when the criteria notifies, how removing an item's conditions tidies nested
// groups, what Assign copies, and the value-list entry of a nested condition.
#include <gtest/gtest.h>

#include "cx/data/cxDataConsts.h"
#include "cx/data/cxDataUtils.h"
#include "cx/data/tests/FilterFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace filterTreeTexts {

// Builds a TTestCriteria, changes it, and reads the result back through Satisfies, FilterText,
// FilterCaption and the Notifications counter. Conditions are added either through the criteria
// with a null parent, which puts them on the root, or through a group returned by AddItemList.
// SetRecord supplies the values that Satisfies then tests the tree against, so it has to run
// before the evaluation it is meant for. Criteria objects are local to a test, or to one pass of
// its loop, so no tree or counter carries over. Word fetches operator words from the resources,
// which keeps the caption check free of a fixed wording.
String Word(int AId) { return cxGetFilterResourceString(AId); }

TEST(cxFilterTreeKinds, EachBoolKindCombinesThreeChildren) {
  struct TKindCase {
    TcxFilterBoolOperatorKind kind;
    bool (*expected)(bool, bool, bool);
  };
  const TKindCase kinds[] = {
      {fgkAnd, [](bool a, bool b, bool c) { return a && b && c; }},
      {fgkOr, [](bool a, bool b, bool c) { return a || b || c; }},
      {fgkNotAnd, [](bool a, bool b, bool c) { return !(a && b && c); }},
      {fgkNotOr, [](bool a, bool b, bool c) { return !(a || b || c); }},
  };
  for (const TKindCase& k : kinds) {
    // A fresh criteria for each kind keeps the root at exactly three children; reusing one would
    // add three more on every pass.
    TTestCriteria criteria;
    criteria.Root()->SetBoolOperatorKind(k.kind);
    criteria.AddItem(nullptr, criteria.Age(), foGreater, Variant(30), u"30");
    criteria.AddItem(nullptr, criteria.Name(), foEqual, Wide("x"), u"x");
    criteria.AddItem(nullptr, criteria.F(), foLess, Variant(0), u"0");
    // The three low bits of the counter are the wanted results of the three children, so 0 to 7
    // covers every combination. For bits 5, a and c are true and b is false: Age is 40, Name is
    // "y", F is -1. And gives false, Or true, NotAnd true and NotOr false.
    for (int bits = 0; bits < 8; ++bits) {
      bool a = bits & 1, b = bits & 2, c = bits & 4;
      // Each value is picked to fall clearly on one side of its condition: 40 passes Age > 30 and
      // 20 does not, "x" equals the condition's text and "y" does not, -1 is below 0 and 1 is not.
      criteria.SetRecord(criteria.Age(), Variant(a ? 40 : 20));
      criteria.SetRecord(criteria.Name(), Wide(b ? "x" : "y"));
      criteria.SetRecord(criteria.F(), Variant(c ? -1 : 1));
      EXPECT_EQ(criteria.Satisfies(), k.expected(a, b, c)) << int(k.kind) << " bits " << bits;
    }
  }
}

TEST(cxFilterTreeKinds, EmptyCriteriaAndEmptyGroupsPass) {
  TTestCriteria criteria;
  EXPECT_TRUE(criteria.IsEmpty());
  EXPECT_EQ(criteria.FilterText(), String());
  EXPECT_EQ(criteria.FilterCaption(), String());
  EXPECT_TRUE(criteria.Satisfies());
  // An And over nothing is true, so plainly negating it would reject the record. The check that
  // follows holds only if the negation is not applied to an empty root.
  criteria.Root()->SetBoolOperatorKind(fgkNotAnd);
  // An empty root stays true whatever its kind; an empty child group counts as true.
  EXPECT_TRUE(criteria.Satisfies());
  criteria.Root()->SetBoolOperatorKind(fgkAnd);
  // An Or worked out from false over no children would be false, and the And root would pass that
  // on. The result stays true only because the empty group does not count against the record.
  criteria.Root()->AddItemList(fgkOr);
  EXPECT_TRUE(criteria.Satisfies());
  // The root has one child, at index 0, so 1 is just past the end and -1 just before the start.
  // Both give null instead of raising.
  EXPECT_EQ(criteria.Root()->Items(1), nullptr);
  EXPECT_EQ(criteria.Root()->Items(-1), nullptr);
}

TEST(cxFilterTreeTexts, TodayReadsAsARangeAndAsWordsWithoutAValue) {
  // The virtual clock starts an hour before midnight, so the two hours added later end at 01:00 on
  // 16 March and cross exactly one date boundary.
  VirtualClockScope clock(EncodeDateTime(2024, 3, 15, 23, 0, 0, 0));
  TTestCriteria criteria;
  criteria.SetDateTimeFormat(u"yyyy-mm-dd");
  // Today needs no operand: neither the null value nor the text "ignored" may show up in the
  // filter text or the caption.
  criteria.AddItem(nullptr, criteria.BirthDate(), foToday, Null(), u"ignored");
  // The range is half open, from the start of today up to but not including the start of tomorrow,
  // so a BirthDate with a time of day, such as 23:59, still belongs to today.
  EXPECT_EQ(criteria.FilterText(), S("(('2024-03-15' <= BirthDate) AND (BirthDate < '2024-03-16'))"));
  EXPECT_EQ(criteria.FilterCaption(), S("(BirthDate ") + Word(cxSFilterOperatorToday) + S(")"));
  // Past midnight the range moves at the next change of the criteria.
  clock->Advance(2 * 3600 * 1000);
  // The format has to differ from the one in force, because setting an equal one is no change.
  // This single call therefore shows both effects: the new separators and the range moved on by
  // one day.
  criteria.SetDateTimeFormat(u"yyyy.mm.dd");
  EXPECT_EQ(criteria.FilterText(), S("(('2024.03.16' <= BirthDate) AND (BirthDate < '2024.03.17'))"));
}

TEST(cxFilterTreeNotifications, OnceForEachOutermostChangeAndNeverForNothing) {
  struct TNotifyCase {
    const char* what;
    void (*act)(TTestCriteria&);
    int notifications;
  };
  // A setter given the value already held reports nothing, which is why the "same wildcard" row
  // needs the percent sign to be the default. Closing a bracket reports once even if nothing
  // happened inside it, and Clear and RestoreDefaults report on a criteria that is still empty.
  const TNotifyCase cases[] = {
      {"same options", [](TTestCriteria& c) { c.SetOptions({}); }, 0},
      {"new options", [](TTestCriteria& c) { c.SetOptions(TcxFilterCriteriaOptions{fcoSoftNull}); }, 1},
      {"same wildcard", [](TTestCriteria& c) { c.SetPercentWildcard(u'%'); }, 0},
      {"new wildcard", [](TTestCriteria& c) { c.SetUnderscoreWildcard(u'?'); }, 1},
      {"same date format", [](TTestCriteria& c) { c.SetDateTimeFormat(String()); }, 0},
      {"empty bracket", [](TTestCriteria& c) { c.BeginUpdate(), c.EndUpdate(); }, 1},
      {"nested brackets",
       [](TTestCriteria& c) {
         c.BeginUpdate();
         c.BeginUpdate();
         c.AddItem(nullptr, c.Age(), foEqual, Variant(1), u"1");
         c.EndUpdate();
         // This second change falls between the inner and the outer EndUpdate. The inner one only
         // lowers the count from 2 to 1, so the new item and the new options share the single
         // notification of the outer one.
         c.SetOptions(TcxFilterCriteriaOptions{fcoSoftCompare});
         c.EndUpdate();
       },
       1},
      {"cancelled bracket",
       [](TTestCriteria& c) {
         c.BeginUpdate();
         c.AddItem(nullptr, c.Age(), foEqual, Variant(1), u"1");
         // CancelUpdate closes the bracket like EndUpdate, bringing the count back to 0, but
         // without the notification, although an item was added inside.
         c.CancelUpdate();
       },
       0},
      {"add item", [](TTestCriteria& c) { c.AddItem(nullptr, c.Age(), foEqual, Variant(1), u"1"); }, 1},
      {"add group", [](TTestCriteria& c) { c.Root()->AddItemList(fgkOr); }, 1},
      {"clear", [](TTestCriteria& c) { c.Clear(); }, 1},
      {"restore defaults", [](TTestCriteria& c) { c.RestoreDefaults(); }, 1},
      {"remove unknown link", [](TTestCriteria& c) { c.RemoveItemsByItemLink(c.F()); }, 0},
  };
  for (const TNotifyCase& n : cases) {
    TTestCriteria criteria;
    // Clears whatever was counted while the criteria was being built, so that only the action is
    // measured.
    criteria.Notifications = 0;
    n.act(criteria);
    EXPECT_EQ(criteria.Notifications, n.notifications) << n.what;
    // A count other than 0 would mean that the action left a bracket open, which would hold back
    // later notifications.
    EXPECT_EQ(criteria.UpdateCount(), 0) << n.what;
  }
}

TEST(cxFilterTreeRemoval, GroupsLeftWithOneChildGiveItToTheirParent) {
  TTestCriteria criteria;
  criteria.AddItem(nullptr, criteria.Age(), foGreater, Variant(1), u"1");
  TcxFilterCriteriaItemList* orGroup = criteria.Root()->AddItemList(fgkOr);
  TcxFilterCriteriaItemList* andGroup = orGroup->AddItemList(fgkAnd);
  andGroup->AddItem(criteria.Age(), foLess, Variant(5), u"5");
  andGroup->AddItem(criteria.Name(), foEqual, Wide("a"), u"a");
  orGroup->AddItem(criteria.Name(), foEqual, Wide("b"), u"b");
  criteria.AddItem(nullptr, criteria.F(), foEqual, Variant(1), u"1");
  criteria.Notifications = 0;

  // Removes the first root condition and Age < 5 inside the And group. That group is left with
  // Name = 'a' alone, so the condition moves up to the end of the Or group; this is why 'b' comes
  // before 'a' in the text. The group pointers taken above are not used after this point.
  criteria.RemoveItemsByItemLink(criteria.Age());
  EXPECT_EQ(criteria.Notifications, 1);
  EXPECT_EQ(criteria.FilterText(), S("((Name = 'b') OR (Name = 'a')) AND (F = 1)"));

  // Both children of the Or group go at once, so the group goes too and the root keeps only the
  // condition on F.
  criteria.RemoveItemsByItemLink(criteria.Name());
  EXPECT_EQ(criteria.FilterText(), S("(F = 1)"));
  EXPECT_EQ(criteria.Root()->Count(), 1);
  criteria.RemoveItemsByItemLink(criteria.F());
  EXPECT_TRUE(criteria.IsEmpty());
  // One notification for each of the three removals, however many conditions or groups each of
  // them took away.
  EXPECT_EQ(criteria.Notifications, 3);
}

TEST(cxFilterTreeRemoval, AGroupEmptiedIsFreedAndTheRootStays) {
  TTestCriteria criteria;
  // The root joins with And unless told otherwise, so Or is set here to show that emptying the
  // tree does not reset the root's own kind.
  criteria.Root()->SetBoolOperatorKind(fgkOr);
  TcxFilterCriteriaItemList* group = criteria.Root()->AddItemList(fgkAnd);
  group->AddItem(criteria.Age(), foGreater, Variant(1), u"1");
  group->AddItem(criteria.Age(), foLess, Variant(9), u"9");
  criteria.RemoveItemsByItemLink(criteria.Age());
  EXPECT_TRUE(criteria.IsEmpty());
  EXPECT_EQ(criteria.Root()->BoolOperatorKind(), fgkOr);
  EXPECT_EQ(criteria.FilterText(), String());
}

TEST(cxFilterTreeCopies, AssignCopiesSettingsTreeAndHandler) {
  TTestCriteria source;
  source.SetOptions(TcxFilterCriteriaOptions{fcoCaseInsensitive, fcoSoftNull});
  source.SetPercentWildcard(u'*');
  source.SetUnderscoreWildcard(u'?');
  source.SetMaxValueListCount(7);
  source.SetDateTimeFormat(u"dd/mm/yyyy");
  source.Root()->SetBoolOperatorKind(fgkNotOr);
  // A between condition takes its two bounds as one variant array, so copying it has to bring over
  // both elements.
  source.AddItem(nullptr, source.Age(), foBetween, VarArrayOf({Variant(1), Variant(5)}), u"1 and 5");
  TcxFilterCriteriaItemList* group = source.Root()->AddItemList(fgkNotAnd);
  group->AddItem(source.Name(), foLike, Wide("a*"), u"a*");
  group->AddItem(source.BirthDate(), foNotEqual, Null(), u"");

  TTestCriteria target;
  // A condition of the target's own, which Assign must replace: if it stayed, the two filter texts
  // would differ.
  target.AddItem(nullptr, target.F(), foEqual, Variant(1), u"1");
  source.Notifications = target.Notifications = 0;
  target.Assign(&source);
  EXPECT_EQ(target.Options(), source.Options());
  EXPECT_EQ(target.PercentWildcard(), u'*');
  EXPECT_EQ(target.UnderscoreWildcard(), u'?');
  EXPECT_EQ(target.MaxValueListCount(), 7);
  EXPECT_EQ(target.DateTimeFormat(), S("dd/mm/yyyy"));
  EXPECT_EQ(target.FilterText(), source.FilterText());
  EXPECT_EQ(target.FilterCaption(), source.FilterCaption());
  // The copy's notification went to the handler it took over, once.
  EXPECT_EQ(source.Notifications + target.Notifications, 1);
  // 3 lies within the bounds 1 and 5, while 0 and 9 lie outside, one on each side. For 3 the
  // between condition holds, so the NotOr root is false whatever its group says. Each criteria
  // reads its own record, so both are given the same values.
  for (int age : {0, 3, 9}) {
    source.SetRecord(source.Age(), Variant(age));
    target.SetRecord(target.Age(), Variant(age));
    source.SetRecord(source.Name(), Wide("abc"));
    target.SetRecord(target.Name(), Wide("abc"));
    EXPECT_EQ(target.Satisfies(), source.Satisfies()) << age;
  }
}

TEST(cxFilterTreeValueList, EntryOfAConditionByItsKindPlaceAndValue) {
  TTestCriteria criteria;
  std::unique_ptr<TcxFilterValueList> list(criteria.CreateValueList());
  // The order of these calls fixes the indexes expected below: 0 (All), 1 (Custom...), 2 (Blanks),
  // 3 (NonBlanks), 4 for the value 10 and 5 for the value 20.
  list->Add(fviAll, Null(), u"(All)", false);
  list->Add(fviCustom, Null(), u"(Custom...)", false);
  list->Add(fviBlanks, Null(), u"(Blanks)", false);
  list->Add(fviNonBlanks, Null(), u"(NonBlanks)", false);
  list->Add(fviValue, Variant(10), u"10", false);
  list->Add(fviValue, Variant(20), u"20", false);

  TcxFilterCriteriaItem* blank = criteria.AddItem(nullptr, criteria.Age(), foEqual, Null(), u"");
  TcxFilterCriteriaItem* nonBlank = criteria.AddItem(nullptr, criteria.Age(), foNotEqual, Null(), u"");
  TcxFilterCriteriaItem* twenty = criteria.AddItem(nullptr, criteria.Age(), foEqual, Variant(20), u"20");
  TcxFilterCriteriaItem* missing = criteria.AddItem(nullptr, criteria.Age(), foEqual, Variant(30), u"30");
  TcxFilterCriteriaItem* greater = criteria.AddItem(nullptr, criteria.Age(), foGreater, Variant(20), u"20");
  // The same condition as twenty, but one level down, so any difference in the result comes from
  // its place alone.
  TcxFilterCriteriaItem* nested =
      criteria.Root()->AddItemList(fgkOr)->AddItem(criteria.Age(), foEqual, Variant(20), u"20");
  EXPECT_EQ(list->GetIndexByCriteriaItem(nullptr), -1);
  // Equal to null stands for the blanks entry, and not equal to null for the non-blanks one.
  EXPECT_EQ(list->GetIndexByCriteriaItem(blank), 2);
  EXPECT_EQ(list->GetIndexByCriteriaItem(nonBlank), 3);
  EXPECT_EQ(list->GetIndexByCriteriaItem(twenty), 5);
  // An equal-to condition whose value is not in the list falls back to entry 0. One with another
  // operator, or one inside a nested group, gives the custom entry 1, even though 20 itself is
  // listed.
  EXPECT_EQ(list->GetIndexByCriteriaItem(missing), 0);
  EXPECT_EQ(list->GetIndexByCriteriaItem(greater), 1);
  EXPECT_EQ(list->GetIndexByCriteriaItem(nested), 1);
}

}  // namespace filterTreeTexts

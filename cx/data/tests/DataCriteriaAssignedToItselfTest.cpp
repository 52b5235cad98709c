// Criteria given themselves to copy (a view's filter assigned from the same view, a dialog applying
// the criteria it was opened on): the tree, the settings and the answers stay.
#include <gtest/gtest.h>

#include "FilterFixture.h"
#include "TestHelpers.h"
#include "cx/data/cxFilter.h"
#include "cx/data/cxVariants.h"

TEST(DataCriteriaAssignedToItself, AssigningOrCopyingItemsFromItselfKeepsTheTree) {
  TTestCriteria criteria;
  criteria.SetOptions(TcxFilterCriteriaOptions{fcoCaseInsensitive});
  criteria.SetPercentWildcard(u'*');
  TcxFilterCriteriaItemList* anyOf = criteria.Root()->AddItemList(fgkOr);
  anyOf->AddItem(criteria.Name(), foLike, Wide("Ив*"), S("Ив*"));
  anyOf->AddItem(criteria.Name(), foEqual, Wide("\U0001F600"), S("\U0001F600"));
  criteria.Root()->AddItem(criteria.Age(), foGreater, 30, u"30");
  const String text = criteria.FilterText();
  const String caption = criteria.FilterCaption();
  ASSERT_EQ(text, S("((Name LIKE 'Ив*') OR (Name = '\U0001F600')) AND (Age > 30)"));

  for (int copyOnlyItems = 0; copyOnlyItems < 2; ++copyOnlyItems) {
    SCOPED_TRACE(copyOnlyItems ? "AssignItems" : "Assign");
    if (copyOnlyItems)
      criteria.AssignItems(&criteria);
    else
      criteria.Assign(&criteria);
    EXPECT_EQ(criteria.FilterText(), text);
    EXPECT_EQ(criteria.FilterCaption(), caption);
    EXPECT_EQ(criteria.Options(), TcxFilterCriteriaOptions{fcoCaseInsensitive});
    EXPECT_EQ(criteria.PercentWildcard(), u'*');
    criteria.SetRecord(criteria.Name(), Wide("иван"));
    criteria.SetRecord(criteria.Age(), 31);
    EXPECT_TRUE(criteria.Satisfies());
    criteria.SetRecord(criteria.Age(), 30);
    EXPECT_FALSE(criteria.Satisfies());
  }
}

// Text editor settings as a program sets and copies them: value bounds set in each order, the
// assigned marks that a copy carries, and the cell text a password or letter-case setting gives.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace editors_outside_text_properties_test {

// Works on text edit properties built on their own, with no form or edit around them. Each test
// calls setters or Assign, then reads back the values, the cell text or the error text. The stored
// queries tell whether a setting counts as assigned, which is kept apart from its value and
// decides which bounds a copy takes over.
class OutsideTextProperties : public CxControlsTest {};

TEST_F(OutsideTextProperties, BoundsSetAcrossEachOtherStopAtTheOther) {
  TcxTextEditProperties p(nullptr);
  p.SetMinValue(10);
  // A bound cannot pass the other assigned one: the maximum of 5 stops at 10, and the later
  // minimum of 20 stops at 10 too.
  p.SetMaxValue(5);
  EXPECT_EQ(p.MaxValue(), 10);
  p.SetMinValue(20);
  EXPECT_EQ(p.MinValue(), 10);
  EXPECT_TRUE(p.IsMaxValueStored());
  EXPECT_TRUE(p.IsMinValueStored());

  TcxTextEditProperties q(nullptr);
  // No minimum is assigned yet, so -3 is taken as it is, although an unassigned minimum reads as
  // 0.
  q.SetMaxValue(-3);
  q.SetMinValue(4);
  EXPECT_EQ(q.MinValue(), -3);
  EXPECT_EQ(q.MaxValue(), -3);
}

TEST_F(OutsideTextProperties, NegativeMaxLengthIsNoLimitAndMarkedAssigned) {
  TcxTextEditProperties p(nullptr);
  EXPECT_FALSE(p.IsMaxLengthStored());
  // Any assignment sets the mark, even one whose value ends up as 0, the same as before.
  p.SetMaxLength(-7);
  EXPECT_EQ(p.MaxLength(), 0);
  EXPECT_TRUE(p.IsMaxLengthStored());
}

TEST_F(OutsideTextProperties, CopyCarriesOnlyTheBoundsTheSourceAssigned) {
  TcxTextEditProperties source(nullptr), target(nullptr);
  source.SetMaxValue(50);
  // The target gets a minimum of its own so that the copy has something to clear: the source never
  // assigned one, and the target goes back to unassigned and 0.
  target.SetMinValue(7);
  target.SetMaxValue(9);
  int newTexts = 0;
  source.OnNewLookupDisplayText = [&](TObject*, const String&) { ++newTexts; };
  source.LookupItems()->Add(u"b");
  source.LookupItems()->Add(u"a");
  source.SetLookupItemsSorted(true);
  source.SetEchoMode(eemPassword);
  target.Assign(&source);
  EXPECT_TRUE(target.IsMaxValueStored());
  EXPECT_FALSE(target.IsMinValueStored());
  EXPECT_EQ(target.MaxValue(), 50);
  EXPECT_EQ(target.MinValue(), 0);
  // The effective maximum length is copied and counts as assigned.
  EXPECT_TRUE(target.IsMaxLengthStored());
  EXPECT_EQ(target.MaxLength(), 0);
  EXPECT_TRUE(target.LookupItemsSorted());
  ASSERT_EQ(target.LookupItems()->Count(), 2);
  EXPECT_EQ(target.LookupItems()->Strings(0), String(u"a"));
  EXPECT_EQ(target.EchoMode(), eemPassword);
  ASSERT_TRUE(target.OnNewLookupDisplayText);
  // The handler is copied too: calling it through the target raises the counter that the source's
  // handler captured.
  target.OnNewLookupDisplayText(&target, u"x");
  EXPECT_EQ(newTexts, 1);
}

TEST_F(OutsideTextProperties, CellTextOfPasswordAndLetterCase) {
  struct {
    const char* name;
    TcxEditEchoMode echo;
    TEditCharCase charCase;
    const char16_t* value;
    // A password shows one star for each character. Letter case changes the Latin letters, while
    // the Cyrillic one keeps its case.
    const char16_t* shown;
  } cases[] = {
      {"password", eemPassword, ecNormal, u"abc", u"***"},
      {"upper case leaves Cyrillic", eemNormal, ecUpperCase, u"ab\u0431", u"AB\u0431"},
      {"lower case leaves Cyrillic", eemNormal, ecLowerCase, u"AB\u0411", u"ab\u0411"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TcxTextEditProperties p(nullptr);
    p.SetEchoMode(c.echo);
    p.SetCharCase(c.charCase);
    EXPECT_EQ(p.GetDisplayText(Variant(String(c.value))), String(c.shown));
  }
}

TEST_F(OutsideTextProperties, BoundsCheckOnlyWhenTheyDiffer) {
  TcxTextEditProperties p(nullptr);
  String text = u"general";
  // The text goes in by reference and is replaced: code 1 gives the bounds message, code 0 the
  // general one.
  p.GetValidateErrorText(1, text);
  EXPECT_EQ(text, String(u"Value out of bounds"));
  p.GetValidateErrorText(0, text);
  EXPECT_EQ(text, String(u"Invalid input value. Use escape key to abandon changes"));
}

}  // namespace editors_outside_text_properties_test

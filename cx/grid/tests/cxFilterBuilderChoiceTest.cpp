// Which dialog a view's filter opens in (the one-column custom dialog only for filters it can show
// whole), and the filter builder reopening where the user left it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/grid/cxFilterControlDialog.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/FileUtils.h"

// Tests two sides of the filter builder: the decision whether a filter needs it, and the bounds it
// remembers between openings. The first test rebuilds the view's own filter for each entry of a
// table and compares NeedsFilterBuilder with the expected answer. The second runs the modal dialog
// twice through a script, moving it the first time and only reading its bounds the second. Both
// the filter and the remembered bounds outlive a single step, so the tests reset or restore them
// between uses.
class CxFilterBuilderChoiceTest : public CxGridDBTableViewTest {
 protected:
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  TcxFilterCriteriaItem* Add(TcxFilterCriteriaItemList* AList, const char16_t* AField, TcxFilterOperatorKind AKind,
                             const char* AValue) {
    // The same text serves as the value compared and as the value's display text.
    return AList->AddItem(Column(AField), AKind, Variant(Utf8ToString(AValue)), Utf8ToString(AValue));
  }
  TcxFilterCriteriaItemList* Root() { return Filter()->Root(); }
};

TEST_F(CxFilterBuilderChoiceTest, OnlyAnAndRootOfSimpleConditionsAndOneColumnPairsSkipsTheBuilder) {
  struct Case {
    const char* what;
    std::function<void()> build;
    bool builder;
  };
  const std::vector<Case> cases = {
      {"an empty filter", [] {}, false},
      {"one condition per column",
       [&] {
         Add(Root(), u"CITY", foEqual, "Oslo");
         Add(Root(), u"SURNAME", foNotLike, "K%");
       },
       false},
      {"an OR pair on one column",
       [&] {
         // A nested group is accepted here because it holds exactly two conditions, both on CITY.
         TcxFilterCriteriaItemList* pair = Root()->AddItemList(fgkOr);
         Add(pair, u"CITY", foEqual, "Oslo");
         Add(pair, u"CITY", foGreater, "P");
       },
       false},
      {"the same column in two root entries",
       [&] {
         // CITY is used by a plain condition and again by the pair, so two root entries compete
         // for one column.
         Add(Root(), u"CITY", foEqual, "Oslo");
         TcxFilterCriteriaItemList* pair = Root()->AddItemList(fgkAnd);
         Add(pair, u"CITY", foLess, "Z");
         Add(pair, u"CITY", foGreater, "A");
       },
       true},
      {"two conditions of the same column at the root",
       [&] {
         // Two bare conditions count as two entries for CITY, even though the root joins them with
         // AND.
         Add(Root(), u"CITY", foGreater, "A");
         Add(Root(), u"CITY", foLess, "Z");
       },
       true},
      {"an OR root",
       [&] {
         Root()->SetBoolOperatorKind(fgkOr);
         // One condition is enough: the OR root itself calls for the builder, whatever stands
         // below it.
         Add(Root(), u"CITY", foEqual, "Oslo");
       },
       true},
      {"a pair over two columns",
       [&] {
         TcxFilterCriteriaItemList* pair = Root()->AddItemList(fgkOr);
         Add(pair, u"CITY", foEqual, "Oslo");
         Add(pair, u"SURNAME", foEqual, "Kim");
       },
       true},
      {"a group of three",
       [&] {
         TcxFilterCriteriaItemList* group = Root()->AddItemList(fgkOr);
         for (const char* city : {"Oslo", "Omsk", "Tver"}) Add(group, u"CITY", foEqual, city);
       },
       true},
      {"a NOT pair",
       [&] {
         // The pair has the accepted shape, two conditions on one column; only its negated
         // operator makes the difference.
         TcxFilterCriteriaItemList* pair = Root()->AddItemList(fgkNotOr);
         Add(pair, u"CITY", foEqual, "Oslo");
         Add(pair, u"CITY", foEqual, "Omsk");
       },
       true},
      {"an operator beyond not like", [&] { Add(Root(), u"CITY", foInList, "Oslo"); }, true},
  };
  for (const Case& c : cases) {
    Filter()->Clear();
    // The OR root case changes the root's operator. Without this reset, the cases after it could
    // get their expected true from a leftover OR root and not from their own shape.
    Root()->SetBoolOperatorKind(fgkAnd);
    c.build();
    EXPECT_EQ(NeedsFilterBuilder(Filter()), c.builder) << c.what;
  }
}

TEST_F(CxFilterBuilderChoiceTest, TheBuilderReopensWhereItWasLastClosedInTheSameSize) {
  // The bounds are kept for the whole process: other tests must not find ours.
  struct RestoreBounds {
    // Copied before any dialog opens and written back by the destructor, which also runs when an
    // ASSERT leaves the test early.
    TcxFilterBuilderBounds saved = cxFilterBuilderBounds();
    ~RestoreBounds() { cxFilterBuilderBounds() = saved; }
  } restore;
  SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
  struct ForgetResourceDirectory {
    ~ForgetResourceDirectory() { SetResourceDirectory(String()); }
  } forget;
  form_->Show();
  Pump();
  std::vector<RECT> shown;
  auto closeAfterMoving = [&](const RECT* AMoveTo) {
    // The script is set up before the dialog is shown, because the modal call below does not
    // return until the scripted step sets a modal result.
    ScriptModalLoop({{30, [&, AMoveTo] {
                        auto* dialog = dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm());
                        ASSERT_TRUE(dialog);
                        // Bounds are recorded before any move, so the second entry shows where the
                        // dialog opened by itself.
                        shown.push_back(dialog->BoundsRect());
                        if (AMoveTo)
                          dialog->SetBounds(AMoveTo->left, AMoveTo->top, AMoveTo->right - AMoveTo->left,
                                            AMoveTo->bottom - AMoveTo->top);
                        // Closing with Cancel makes the call return false, yet the bounds are
                        // still expected to be remembered.
                        dialog->SetModalResult(mrCancel);
                      }}});
    EXPECT_FALSE(ShowFilterBuilderDialog(view_, nullptr, clDefault, nullptr, nullptr));
    EndScript();
  };
  // Left 40 and top 30 with a size of 600 by 420 give right 640 and bottom 450.
  const RECT moved{40, 30, 40 + 600, 30 + 420};
  closeAfterMoving(&moved);
  closeAfterMoving(nullptr);
  // Each opening adds one entry; stopping here on another count keeps the reads of shown[1] within
  // range.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].left, moved.left);
  EXPECT_EQ(shown[1].top, moved.top);
  EXPECT_EQ(shown[1].right - shown[1].left, 600);
  EXPECT_EQ(shown[1].bottom - shown[1].top, 420);
}

// Filters at the edge of what the one-column custom dialog can show (a lone AND pair, groups of one
// or holding a group, a NOT-AND root, an operator beyond "not like"), and the custom dialog proposing
// "equals" for a date column.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/tests/cxGridScriptedFilterDialogsTestUtil.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Checks two decisions about how a column's filter is edited. The first test builds small criteria
// trees straight in the view's filter and asks NeedsFilterBuilder about each, without showing a
// dialog. The second runs the custom dialog itself: ScriptModalLoop is given its steps first,
// RunColumnFilterDialog then blocks in the modal loop while they run, and what the steps saw is
// checked after EndScript.
class CxFilterBuilderNeedTest : public CxShownTableTest {};

TEST_F(CxFilterBuilderNeedTest, GroupsOfOtherShapesAndOperatorsBeyondNotLikeNeedTheBuilder) {
  ShowTable(3, {{u"a", u"b", u"c"}});
  TcxFilterCriteria* criteria = view_->DataController()->Filter();
  TObject* a = view_->Columns(0);
  const Variant v(String(u"x"));
  using TBuild = std::function<void(TcxFilterCriteriaItemList*)>;
  const struct {
    const char* Name;
    TBuild Build;
    bool Needs;
  } cases[] = {
      {"two on a column joined by and",
       [&](TcxFilterCriteriaItemList* r) {
         // Two conditions in one AND group map onto the custom dialog's two rows joined by its AND
         // button, so this shape does not need the builder.
         auto* g = r->AddItemList(fgkAnd);
         g->AddItem(a, foGreaterEqual, v, u"x");
         g->AddItem(a, foLessEqual, v, u"x");
       },
       false},
      {"not-and at the root",
       [&](TcxFilterCriteriaItemList* r) {
         r->SetBoolOperatorKind(fgkNotAnd);
         r->AddItem(a, foEqual, v, u"x");
       },
       true},
      {"a group of one",
       [&](TcxFilterCriteriaItemList* r) { r->AddItemList(fgkOr)->AddItem(a, foLike, v, u"x"); }, true},
      {"a group holding a group",
       [&](TcxFilterCriteriaItemList* r) {
         auto* g = r->AddItemList(fgkOr);
         g->AddItem(a, foEqual, v, u"x");
         g->AddItemList(fgkAnd)->AddItem(a, foEqual, v, u"x");
       },
       true},
      {"between at the root", [&](TcxFilterCriteriaItemList* r) { r->AddItem(a, foBetween, v, u"x"); }, true},
      {"in-list in a group",
       [&](TcxFilterCriteriaItemList* r) {
         auto* g = r->AddItemList(fgkAnd);
         g->AddItem(a, foEqual, v, u"x");
         g->AddItem(a, foInList, v, u"x");
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    criteria->BeginUpdate();
    criteria->Clear();
    // One criteria object serves all the cases and the not-and case changes the root's kind, so
    // AND is set again for the next one.
    criteria->Root()->SetBoolOperatorKind(fgkAnd);
    c.Build(criteria->Root());
    criteria->EndUpdate();
    EXPECT_EQ(NeedsFilterBuilder(criteria), c.Needs);
  }
}

class CxCustomFilterDialogDateTest : public CxGridScriptedFilterDialogsTest {
 protected:
  template <class T>
  static T* Active() {
    return dynamic_cast<T*>(Screen->ActiveForm());
  }
  static std::string ChosenOperator(TcxComboBox* ABox) { return StringToUtf8(ABox->Text()); }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
};

TEST_F(CxCustomFilterDialogDateTest, DateColumnProposesEquals) {
  // A calling program's own date column: its editor properties and value type.
  TcxDateEditProperties properties(nullptr);
  bool seen = false;
  ScriptModalLoop({{20,
                    [&] {
                      auto* d = Active<TcxFilterDialog>();
                      ASSERT_NE(d, nullptr);
                      // The assertion above can leave only this lambda, and a step that never runs
                      // asserts nothing, so seen is what proves to the test body that the dialog
                      // was inspected.
                      seen = true;
                      EXPECT_EQ(ChosenOperator(d->cbOperator1), "equals");
                      EXPECT_FALSE(d->lblSingle->Visible());
                      d->SetModalResult(mrCancel);
                    }},
                   CancelLeftDialogAt(400)});
  // The column is CITY, but the date editor properties and value type are passed beside it, so the
  // proposal has to follow these arguments; a text column opens with like and shows the wildcard
  // hints instead.
  RunColumnFilterDialog(view_, Filter(), Column(u"CITY"), &properties, nullptr, TcxDateTimeValueType::Class(), u"Born");
  EndScript();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(Filter()->IsEmpty());
}

}  // namespace

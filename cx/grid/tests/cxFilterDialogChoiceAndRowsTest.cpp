// Which filters the one-column custom dialog can show and which need the filter builder; what the
// custom dialog proposes for a column of each kind, and that OK on a column's two-condition group
// gives it back as it was while the other columns' conditions stay.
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

class CxFilterBuilderNeedTest : public CxShownTableTest {};

// A filter fits the custom dialog when its root is a plain "and", no column has more than one
// entry there, and each entry is either a simple condition or a group of exactly two simple
// conditions on one column, joined by "and" or "or". Each row that expects true breaks one of
// these rules, so a failing row names the rule that no longer holds.
TEST_F(CxFilterBuilderNeedTest, OnlyAndOfSimpleConditionsAndTwoConditionGroupsPerColumnFitTheCustomDialog) {
  ShowTable(3, {{u"a", u"b", u"c"}});
  TcxFilterCriteria* criteria = view_->DataController()->Filter();
  TObject* a = view_->Columns(0);
  TObject* b = view_->Columns(1);
  // One value serves for all the conditions: the cases differ only in structure and operators.
  const Variant v(String(u"x"));
  using TBuild = std::function<void(TcxFilterCriteriaItemList*)>;
  const struct {
    const char* Name;
    TBuild Build;
    bool Needs;
  } cases[] = {
      {"empty", [](TcxFilterCriteriaItemList*) {}, false},
      {"one condition per column",
       [&](TcxFilterCriteriaItemList* r) {
         r->AddItem(a, foEqual, v, u"x");
         r->AddItem(b, foNotLike, v, u"x");
       },
       false},
      {"two on a column joined by or",
       [&](TcxFilterCriteriaItemList* r) {
         auto* g = r->AddItemList(fgkOr);
         g->AddItem(a, foLike, v, u"x");
         g->AddItem(a, foGreater, v, u"x");
         r->AddItem(b, foLess, v, u"x");
       },
       false},
      {"two on a column joined by and",
       [&](TcxFilterCriteriaItemList* r) {
         auto* g = r->AddItemList(fgkAnd);
         g->AddItem(a, foGreaterEqual, v, u"x");
         g->AddItem(a, foLessEqual, v, u"x");
       },
       false},
      {"or at the root",
       [&](TcxFilterCriteriaItemList* r) {
         // With a single condition "or" selects the same rows as "and" would, so the answer here
         // rests on the root's operator alone and not on what the filter selects.
         r->SetBoolOperatorKind(fgkOr);
         r->AddItem(a, foEqual, v, u"x");
       },
       true},
      {"not-and at the root",
       [&](TcxFilterCriteriaItemList* r) {
         r->SetBoolOperatorKind(fgkNotAnd);
         r->AddItem(a, foEqual, v, u"x");
       },
       true},
      {"a column in two root entries",
       [&](TcxFilterCriteriaItemList* r) {
         r->AddItem(a, foEqual, v, u"x");
         r->AddItem(a, foNotEqual, v, u"x");
       },
       true},
      {"a column in a group and again at the root",
       [&](TcxFilterCriteriaItemList* r) {
         // The group would fit by itself; the further entry for the same column is what the dialog
         // has no place for.
         auto* g = r->AddItemList(fgkOr);
         g->AddItem(a, foLike, v, u"x");
         g->AddItem(a, foLike, v, u"x");
         r->AddItem(a, foEqual, v, u"x");
       },
       true},
      {"a group over two columns",
       [&](TcxFilterCriteriaItemList* r) {
         auto* g = r->AddItemList(fgkOr);
         g->AddItem(a, foLike, v, u"x");
         g->AddItem(b, foLike, v, u"x");
       },
       true},
      {"a group of one",
       [&](TcxFilterCriteriaItemList* r) { r->AddItemList(fgkOr)->AddItem(a, foLike, v, u"x"); }, true},
      {"a group of three",
       [&](TcxFilterCriteriaItemList* r) {
         auto* g = r->AddItemList(fgkOr);
         for (int i = 0; i < 3; ++i) g->AddItem(a, foEqual, v, u"x");
       },
       true},
      {"a not-or group",
       [&](TcxFilterCriteriaItemList* r) {
         // Two conditions on one column would fit under "and" or "or"; the negated operator alone
         // makes the group unfit.
         auto* g = r->AddItemList(fgkNotOr);
         g->AddItem(a, foEqual, v, u"x");
         g->AddItem(a, foEqual, v, u"x");
       },
       true},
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
         // The count and the column are right for a group; foInList is what makes it unfit.
         auto* g = r->AddItemList(fgkAnd);
         g->AddItem(a, foEqual, v, u"x");
         g->AddItem(a, foInList, v, u"x");
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // All the cases use the view's one filter, so each empties it first and builds its own
    // conditions as a single update.
    criteria->BeginUpdate();
    criteria->Clear();
    // Two of the cases change the root's operator; setting it back here keeps them from deciding
    // the result of the cases after them.
    criteria->Root()->SetBoolOperatorKind(fgkAnd);
    c.Build(criteria->Root());
    criteria->EndUpdate();
    EXPECT_EQ(NeedsFilterBuilder(criteria), c.Needs);
  }
}

class CxCustomFilterDialogRowsTest : public CxGridScriptedFilterDialogsTest {
 protected:
  template <class T>
  static T* Active() {
    // Gives nullptr both when no form is active and when the active one is of another type, so
    // callers have to check it.
    return dynamic_cast<T*>(Screen->ActiveForm());
  }
  static std::string ChosenOperator(TcxComboBox* ABox) { return StringToUtf8(ABox->Text()); }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  // Runs the column's filter dialog; AInDialog looks at the dialog while it is up and may close it.
  void RunForColumn(const char16_t* AFieldName, const std::function<void(TcxFilterDialog*)>& AInDialog) {
    // The dialog is modal and RunFilterDialog returns only once it is closed, so the checks are
    // scripted beforehand: the step at 20 hands the dialog to AInDialog, and the one at 400
    // cancels a dialog still up, so that a missed close cannot hang the test. A failed ASSERT
    // inside the step leaves only the step, which is why seen is checked at the end.
    bool seen = false;
    ScriptModalLoop({{20,
                      [&] {
                        auto* dialog = Active<TcxFilterDialog>();
                        ASSERT_NE(dialog, nullptr);
                        seen = true;
                        AInDialog(dialog);
                      }},
                     CancelLeftDialogAt(400)});
    view_->Filtering()->RunFilterDialog(Column(AFieldName));
    EndScript();
    EXPECT_TRUE(seen);
  }
};

// The first operator follows the column's editor, and the two wildcard hints go with it: shown
// when "like" is proposed, hidden when "equals" is.
TEST_F(CxCustomFilterDialogRowsTest, TextColumnProposesLikeWithWildcardHintsAndNumberColumnEquals) {
  // Makes ID a number column for the dialog; SURNAME keeps the editor it has.
  Column(u"ID")->SetPropertiesClassName(u"TcxSpinEditProperties");
  RunForColumn(u"SURNAME", [](TcxFilterDialog* d) {
    EXPECT_EQ(ChosenOperator(d->cbOperator1), "like");
    // 0 means that no operator is chosen, so the second condition starts out unused.
    EXPECT_EQ(d->SelectedOperator(d->cbOperator2), 0);
    EXPECT_TRUE(d->lblSingle->Visible());
    EXPECT_TRUE(d->lblSeries->Visible());
    d->SetModalResult(mrCancel);
  });
  // Expected false as the callback closes the dialog itself, well before the cancelling step.
  EXPECT_FALSE(leftOpen_);
  RunForColumn(u"ID", [](TcxFilterDialog* d) {
    EXPECT_EQ(ChosenOperator(d->cbOperator1), "equals");
    EXPECT_FALSE(d->lblSingle->Visible());
    EXPECT_FALSE(d->lblSeries->Visible());
    d->SetModalResult(mrCancel);
  });
  EXPECT_FALSE(leftOpen_);
  EXPECT_TRUE(Filter()->IsEmpty()) << "Cancel writes nothing";
}

TEST_F(CxCustomFilterDialogRowsTest, DateColumnProposesEquals) {
  // A calling program's own date column: its editor properties and value type.
  TcxDateEditProperties properties(nullptr);
  // The script repeats the one in RunForColumn, which cannot serve here: it opens the dialog
  // through the view, with the column's own properties.
  bool seen = false;
  ScriptModalLoop({{20,
                    [&] {
                      auto* d = Active<TcxFilterDialog>();
                      ASSERT_NE(d, nullptr);
                      seen = true;
                      EXPECT_EQ(ChosenOperator(d->cbOperator1), "equals");
                      EXPECT_FALSE(d->lblSingle->Visible());
                      d->SetModalResult(mrCancel);
                    }},
                   CancelLeftDialogAt(400)});
  // CITY only says which column the conditions belong to; the editor properties and the value type
  // passed beside it decide what the dialog proposes.
  RunColumnFilterDialog(view_, Filter(), Column(u"CITY"), &properties, nullptr, TcxDateTimeValueType::Class(), u"Born");
  EndScript();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(Filter()->IsEmpty());
}

// The dialog has to read both conditions and the "or" between them from the filter and, on OK,
// write an equal group back without touching the condition on the other column.
TEST_F(CxCustomFilterDialogRowsTest, OkOnAnOrGroupGivesItBackAndKeepsOtherColumnsConditions) {
  TObject* surname = Column(u"SURNAME");
  TObject* city = Column(u"CITY");
  Filter()->BeginUpdate();
  // The city goes in first, so the group stands at index 1; the checks after OK expect this order
  // again.
  Filter()->AddItem(Filter()->Root(), city, foEqual, Variant(String(u"Oslo")), u"Oslo");
  TcxFilterCriteriaItemList* group = Filter()->Root()->AddItemList(fgkOr);
  Filter()->AddItem(group, surname, foLike, Variant(String(u"K%")), u"K%");
  Filter()->AddItem(group, surname, foGreater, Variant(String(u"N")), u"N");
  Filter()->SetActive(true);
  Filter()->EndUpdate();
  String before;
  // The text of the whole filter is the yardstick: it must be the same after OK, while the checks
  // on the structure show which part went wrong if it is not.
  Filter()->GetFilterText(before);
  RunForColumn(u"SURNAME", [](TcxFilterDialog* d) {
    EXPECT_EQ(ChosenOperator(d->cbOperator1), "like");
    EXPECT_EQ(ChosenOperator(d->cbOperator2), "is greater than");
    EXPECT_TRUE(d->rbOr->Checked());
    EXPECT_FALSE(d->rbAnd->Checked());
    // Nothing is changed before OK, so any difference in the filter afterwards comes from the
    // dialog's own reading or writing.
    Press(d->btnOK);
  });
  EXPECT_FALSE(leftOpen_);
  ASSERT_EQ(Filter()->Root()->Count(), 2);
  EXPECT_EQ(Filter()->Root()->BoolOperatorKind(), fgkAnd);
  // Both entries are fetched anew, since OK may have replaced the objects; the group pointer from
  // before the dialog must not be used any more.
  auto* kept = dynamic_cast<TcxFilterCriteriaItem*>(Filter()->Root()->Items(0));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->ItemLink(), city);
  auto* again = dynamic_cast<TcxFilterCriteriaItemList*>(Filter()->Root()->Items(1));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->BoolOperatorKind(), fgkOr);
  ASSERT_EQ(again->Count(), 2);
  String after;
  Filter()->GetFilterText(after);
  EXPECT_EQ(after, before);
}

}  // namespace

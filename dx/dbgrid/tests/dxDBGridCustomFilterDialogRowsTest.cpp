// The custom filter dialog: how a column's conditions show in its two rows, what the rows become on
// OK beside another column's condition, and the value that cannot be read as the column's type.
#include <gtest/gtest.h>

#include "ShownFilterGrid.h"
#include "dx/dbgrid/dxFilterEdit.h"
#include "dx/dbgrid/dxGrFDlg.h"

namespace {

// The tests drive the dialog without a modal loop, in both directions: conditions already in the
// filter are read back as rows, and rows typed in are turned into conditions. TDialogRows is the
// snapshot both directions share, read from the controls by RowsShown and written to them by
// ConfirmRows. Operators are held as the text of their edits, where "-1" in the second row means
// that row is not used. Every case builds its own grid and dialog, so no condition carries over to
// the next.
struct TDialogRows {
  String Operator1, Value1, Operator2, Value2;
  bool Or;
  // Compares all five members, so Or has to match even where the second row is unused.
  bool operator==(const TDialogRows&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TDialogRows.
void PrintTo(const TDialogRows& Rows, std::ostream* Os) {
  *Os << StringToUtf8(Rows.Operator1) << " '" << StringToUtf8(Rows.Value1) << "' " << (Rows.Or ? "or " : "and ")
      << StringToUtf8(Rows.Operator2) << " '" << StringToUtf8(Rows.Value2) << "'";
}

TDialogRows RowsShown(TfmCustomDialog& Dialog) {
  // The values are positional and must follow the order of the struct's members.
  return {Dialog.OperatorEdit1->Text(), Dialog.ValueEdit1->Text(), Dialog.OperatorEdit2->Text(),
          Dialog.ValueEdit2->Text(), Dialog.rbOr->Checked()};
}

// The rows entered and OK pressed: the close the dialog's OK button asks for, then its conditions.
void ConfirmRows(TfmCustomDialog& Dialog, const TDialogRows& Rows) {
  Dialog.OperatorEdit1->SetText(Rows.Operator1);
  Dialog.ValueEdit1->SetText(Rows.Value1);
  Dialog.OperatorEdit2->SetText(Rows.Operator2);
  Dialog.ValueEdit2->SetText(Rows.Value2);
  (Rows.Or ? Dialog.rbOr : Dialog.rbAnd)->SetChecked(true);
  // Set before the close query, which is called directly in place of a real click on OK.
  Dialog.SetModalResult(mrOk);
  bool canClose = true;
  Dialog.FormCloseQuery(&Dialog, canClose);
  // A failed assertion leaves only this helper: the conditions are then not applied, but the
  // calling test goes on.
  ASSERT_TRUE(canClose);
  Dialog.ApplyConditions();
}

TEST(CustomFilterDialogRows, ColumnsConditionsShowInTheRows) {
  struct Case {
    const char* Name;
    std::function<void(TShownFilterGrid&)> Conditions;
    TDialogRows Shown;
  };
  const Case cases[] = {
      {"none", [](TShownFilterGrid&) {}, {u"0", u"", u"-1", u"", false}},
      {"one value from the drop-down",
       [](TShownFilterGrid& s) { s.Grid->Filter()->SetColumnValue(s.Column(u"CITY"), Ansi("Oslo"), u"Oslo"); },
       {u"0", u"Oslo", u"-1", u"", false}},
      {"two in an OR group",
       [](TShownFilterGrid& s) {
         // The two conditions go into a list of their own under the root, and it is that list's
         // operator that the Or button reflects.
         auto* criteria = s.Grid->Filter()->Criteria();
         auto* group = criteria->Root()->AddList(fboOr);
         criteria->AddColumnCondition(group, s.Column(u"CITY"), fokGreater, Ansi("B"), u"B", false);
         criteria->AddColumnCondition(group, s.Column(u"CITY"), fokLessEqual, Ansi("N"), u"N", false);
       },
       {u"2", u"B", u"5", u"N", true}},
      {"negated equality and negated blanks",
       [](TShownFilterGrid& s) {
         // Negation is folded into the operator: a negated equality shows as "1" and negated
         // blanks as "7" with an empty value.
         auto* criteria = s.Grid->Filter()->Criteria();
         auto* group = criteria->Root()->AddList(fboAnd);
         criteria->AddColumnCondition(group, s.Column(u"CITY"), fokEqual, Ansi("Oslo"), u"Oslo", true);
         criteria->AddColumnCondition(group, s.Column(u"CITY"), fokIsNull, Null(), u"", true);
       },
       {u"1", u"Oslo", u"7", u"", false}},
      {"a negated ordering shows without its negation",
       [](TShownFilterGrid& s) {
         // Here the negation has no row to show it: NOT (CITY < K) appears as "4", the same as a
         // plain CITY < K.
         s.Grid->Filter()->Criteria()->AddColumnCondition(nullptr, s.Column(u"CITY"), fokLess, Ansi("K"), u"K",
                                                          true);
       },
       {u"4", u"K", u"-1", u"", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TShownFilterGrid shown;
    c.Conditions(shown);
    // Built after the conditions are in place, since the rows are read without the dialog ever
    // being shown.
    TfmCustomDialog dialog(nullptr, shown.Column(u"CITY"), shown.Grid->Filter()->Criteria());
    EXPECT_EQ(RowsShown(dialog), c.Shown);
    EXPECT_EQ(dialog.LColumnName->Caption(), u"CITY ");
  }
}

TEST(CustomFilterDialogRows, RowsConfirmedReplaceTheColumnsConditions) {
  struct Case {
    const char* Name;
    TDialogRows Rows;
    const char16_t* Text;
    std::vector<int> Keys;
  };
  // Key 3 is Dora's record. It passes AMOUNT <= 30 but neither AMOUNT > 35 nor AMOUNT < 15, so the
  // Or group leaves nothing. In the last case the 99 is dropped because its operator is "-1".
  const Case cases[] = {
      {"two rows joined by Or make a group", {u"2", u"35", u"4", u"15", true},
       u"(NAME = Dora) AND ((AMOUNT > 35) OR (AMOUNT < 15))", {}},
      {"does not equal with no value means non-blanks", {u"1", u"", u"-1", u"", false},
       u"(NAME = Dora) AND (NOT (AMOUNT Is Null))", {3}},
      {"an ordering with no value means blanks", {u"3", u"", u"-1", u"", false},
       u"(NAME = Dora) AND (AMOUNT Is Null)", {}},
      {"one row with a value", {u"5", u"30", u"-1", u"99", false}, u"(NAME = Dora) AND (AMOUNT <= 30)", {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TShownFilterGrid shown;
    auto* filter = shown.Grid->Filter();
    // This old condition on the dialog's own column must vanish, while the one on NAME must
    // survive. NAME comes first in the expected texts because the new AMOUNT conditions are added
    // behind it.
    filter->SetColumnValue(shown.Column(u"AMOUNT"), 10.5, u"10.5");
    filter->SetColumnValue(shown.Column(u"NAME"), Ansi("Dora"), u"Dora");
    {
      TfmCustomDialog dialog(nullptr, shown.Column(u"AMOUNT"), filter->Criteria());
      ConfirmRows(dialog, c.Rows);
    }
    // The dialog has worked on the criteria directly, so the filter is told of the change before
    // its text and the shown records are checked.
    filter->Changed();
    EXPECT_EQ(shown.FilterText(), c.Text);
    EXPECT_EQ(shown.ShownKeys(), c.Keys);
  }
}

TEST(CustomFilterDialogRows, ValueNotOfTheColumnsTypeKeepsTheDialogOpenWithItsEditorFocused) {
  TShownFilterGrid shown;
  auto* criteria = shown.Grid->Filter()->Criteria();
  TfmCustomDialog dialog(nullptr, shown.Column(u"AMOUNT"), criteria);
  // A control on a hidden form cannot take the focus, which is checked below.
  dialog.Show();
  dialog.OperatorEdit2->SetText(u"2");
  // The bad value stands in the second row, so focusing the first editor by default would not
  // pass.
  dialog.ValueEdit2->SetText(u"ten");
  dialog.SetModalResult(mrOk);
  bool canClose = true;
  try {
    dialog.FormCloseQuery(&dialog, canClose);
    // Records the failure without leaving the test, so the focus and the criteria are still
    // checked.
    ADD_FAILURE() << "no error for a value that is no number";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Invalid value");
  }
  EXPECT_TRUE(dialog.ValueEdit2->Focused());
  // The rejected close has left nothing behind in the criteria, not even a condition from the
  // first row.
  EXPECT_TRUE(criteria->IsEmpty());
}

}  // namespace

// The filter control's rows made from a view's criteria and the criteria made back from the rows:
// each operator, nulls, ordered and listed values, nested groups in either order, the criteria
// stream, and a criteria item the view does not have.
#include <memory>
#include <string>

#include "cx/data/cxVariants.h"
#include "cx/grid/tests/cxFilterControlFixture.h"
#include "platform/rtl/Streams.h"

namespace {

// Fills a view's filter criteria, has the filter control make rows from them, and compares the
// rows, and the criteria made back from them, with expected text. RowsOf writes the rows as
// indented lines and CriteriaOf writes a criteria tree as one bracketed line, both using ValueText
// for the values. The usual path is to fill ViewFilter(), link the control so that it reads the
// criteria, check the rows, call ApplyFilter and check the criteria again. Other tests send the
// rows through a stream, force a read with ReadFromLink, or compare filter texts.
std::string Utf8(const String& s) { return StringToUtf8(s); }

// Null is tested first so that it stays distinct from an empty string. An array is written by
// recursion: its high bound is the last index, not the count, so a pair of 20 and 40 has bound 1
// and gives "[20,40]".
std::string ValueText(const Variant& v) {
  if (VarIsNull(v)) return "null";
  if (VarIsArray(v)) {
    std::string s = "[";
    for (int i = 0; i <= VarArrayHighBound(v, 1); ++i) s += (i ? "," : "") + ValueText(v.Element(i));
    return s + "]";
  }
  return Utf8(VarToStr(v));
}

// One line per row, as the rows stand: a group by its boolean operator, a condition by its item,
// operator and values.
std::string RowsOf(TcxCustomFilterControl* AControl) {
  std::string s;
  for (int i = 0; i < AControl->RowCount(); ++i) {
    TcxCustomRowViewInfo* row = AControl->Rows(i);
    // Two spaces for each level: the root has none, its own conditions two, and those of a nested
    // group four. A row placed under the wrong parent therefore changes the text.
    s += std::string(static_cast<size_t>(row->Level()) * 2, ' ');
    if (auto* group = dynamic_cast<TcxGroupViewInfo*>(row)) {
      s += Utf8(group->BoolOperatorText());
    } else {
      auto* condition = dynamic_cast<TcxConditionViewInfo*>(row);
      s += Utf8(condition->ItemText()) + " " + Utf8(condition->OperatorText());
      // Operators without values, such as "is blank" and "is today", end the line at the operator
      // text, whatever value entry the row holds.
      if (condition->HasValues())
        for (const TcxValueInfo& value : condition->Values()) s += " <" + ValueText(value.Value) + ">";
    }
    s += "\n";
  }
  return s;
}

// A nested list is written by recursion in its own brackets, so depth and order both show. A
// condition is "kind:value'display'", as in 8:[20,40]'20 and 40'.
std::string CriteriaOf(TcxFilterCriteriaItemList* AList) {
  std::string s = "(" + Utf8(FilterBoolOperatorText(AList->BoolOperatorKind()));
  for (int i = 0; i < AList->Count(); ++i) {
    TcxCustomFilterCriteriaItem* item = AList->Items(i);
    if (auto* list = dynamic_cast<TcxFilterCriteriaItemList*>(item)) {
      s += " " + CriteriaOf(list);
    } else {
      auto* condition = static_cast<TcxFilterCriteriaItem*>(item);
      // The operator is written as its enumerator's number, so renumbering TcxFilterOperatorKind
      // changes the expected strings in the operator cases.
      s += " " + std::to_string(static_cast<int>(condition->OperatorKind())) + ":" + ValueText(condition->Value()) +
           "'" + Utf8(condition->DisplayValue()) + "'";
    }
  }
  return s + ")";
}

// Keeps the order it is given. Tests pass the larger value first to show where the control orders
// a pair.
Variant Pair(const Variant& A, const Variant& B) {
  Variant v;
  cxVarBetweenArrayCreate(A, B, v);
  return v;
}

// The first value creates the list array and the later ones are appended to it, so the order of
// the braces is the order in the list.
Variant List(std::initializer_list<Variant> AValues) {
  Variant v;
  bool first = true;
  for (const Variant& a : AValues) {
    if (first) cxVarListArrayCreate(a, v);
    else cxVarListArrayAddValue(v, a);
    first = false;
  }
  return v;
}

// One trip from criteria to row and back. Column is an index into the view's columns, and
// DisplayText is what goes in, which may differ from the display text in Criteria.
struct OperatorCase {
  const char* Name;
  int Column;
  TcxFilterOperatorKind Kind;
  Variant Value;
  const char16_t* DisplayText;
  const char* Row;        // the condition row made from it
  const char* Criteria;   // the criteria made back from the row
};

}  // namespace

class FilterControlCriteriaReadBackTest : public FilterControlTest {
 protected:
  TcxGridColumn* ColumnAt(int AIndex) const { return view_->Columns(AIndex); }
};

TEST_F(FilterControlCriteriaReadBackTest, EachOperatorComesBackAsItWentInExceptOrderedPairs) {
  // The swapped pair shows both halves of the trip: 40 and 20 go in, the row still reads <40>
  // <20>, and applying gives [20,40] with the text '20 and 40'. The list c, a, b is not sorted. A
  // null goes in with an empty display text and comes back with 'blank'.
  const OperatorCase cases[] = {
      {"equal", 0, foEqual, Variant(String(u"Ann")), u"Ann", "Name equals <Ann>", "(AND 0:Ann'Ann')"},
      {"equal null", 0, foEqual, Null(), u"", "Name is blank", "(AND 0:null'blank')"},
      {"not equal null", 1, foNotEqual, Null(), u"", "Age is not blank", "(AND 1:null'blank')"},
      {"less", 1, foLess, Variant(30), u"30", "Age is less than <30>", "(AND 2:30'30')"},
      {"like", 0, foLike, Variant(String(u"A%")), u"A%", "Name like <A%>", "(AND 6:A%'A%')"},
      {"between swapped", 1, foBetween, Pair(Variant(40), Variant(20)), u"40 and 20", "Age between <40> <20>",
       "(AND 8:[20,40]'20 and 40')"},
      {"not between", 1, foNotBetween, Pair(Variant(1), Variant(9)), u"1 and 9", "Age not between <1> <9>",
       "(AND 9:[1,9]'1 and 9')"},
      {"in list keeps order", 0, foInList,
       List({Variant(String(u"c")), Variant(String(u"a")), Variant(String(u"b"))}), u"(c, a, b)",
       "Name in <c> <a> <b>", "(AND 10:[c,a,b]'(c, a, b)')"},
      {"today", 1, foToday, Null(), u"", "Age is today", "(AND 13:null'blank')"},
  };
  Show();
  for (const OperatorCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ViewFilter()->Clear();
    ViewFilter()->AddItem(nullptr, ColumnAt(c.Column), c.Kind, c.Value, c.DisplayText);
    // Linking anew makes the rows checked next come from this case's criteria and not from the
    // previous one's.
    filter_->SetLinkComponent(nullptr);
    Link();
    // Row holds just the condition's line; the root's "AND" line and the indent are added here.
    EXPECT_EQ("AND\n  " + std::string(c.Row) + "\n", RowsOf(filter_));
    filter_->ApplyFilter();
    EXPECT_EQ(c.Criteria, CriteriaOf(ViewFilter()->Root()));
  }
}

// With the group first, the condition after it must return to the root's level; with the group
// last, it must not be drawn into the group. The two orders together check the placing both ways.
TEST_F(FilterControlCriteriaReadBackTest, NestedGroupsKeepTheirPlaceAndOperatorsInEitherOrder) {
  Show();
  for (bool groupFirst : {true, false}) {
    SCOPED_TRACE(groupFirst ? "group first" : "group last");
    ViewFilter()->Clear();
    ViewFilter()->Root()->SetBoolOperatorKind(fgkOr);
    auto addCondition = [&] { ViewFilter()->AddItem(nullptr, name_, foEqual, Variant(String(u"Жанна")), u"Жанна"); };
    auto addGroup = [&] {
      TcxFilterCriteriaItemList* list = ViewFilter()->Root()->AddItemList(fgkNotOr);
      ViewFilter()->AddItem(list, age_, foGreater, Variant(18), u"18");
      ViewFilter()->AddItem(list, rate_, foLessEqual, Variant(2.5), u"2.5");
    };
    if (groupFirst) addGroup(), addCondition();
    else addCondition(), addGroup();
    // Taken before the control reads the criteria, so the comparison after ApplyFilter is with
    // what went in. No pair is used here, since its values could be reordered.
    const std::string expected = CriteriaOf(ViewFilter()->Root());
    filter_->SetLinkComponent(nullptr);
    Link();
    // 2.5 is turned into text by VarToStr, as in ValueText, so the expected row follows the
    // decimal separator in force.
    const std::string group = "  NOT OR\n    Age is greater than <18>\n    Rate is less than or equal to <" +
                              Utf8(VarToStr(Variant(2.5))) + ">\n";
    const std::string condition = "  Name equals <Жанна>\n";
    EXPECT_EQ("OR\n" + (groupFirst ? group + condition : condition + group), RowsOf(filter_));
    filter_->ApplyFilter();
    EXPECT_EQ(expected, CriteriaOf(ViewFilter()->Root()));
  }
}

// The pair goes in as 7 and 3, so the two controls' rows tell which side of the stream they come
// from.
TEST_F(FilterControlCriteriaReadBackTest, StreamReadIntoAnotherControlGivesTheSameRows) {
  ViewFilter()->Root()->SetBoolOperatorKind(fgkNotAnd);
  ViewFilter()->AddItem(nullptr, name_, foInList, List({Variant(String(u"😀")), Variant(String(u"é"))}),
                        u"(😀, é)");
  TcxFilterCriteriaItemList* list = ViewFilter()->Root()->AddItemList(fgkOr);
  ViewFilter()->AddItem(list, age_, foNotBetween, Pair(Variant(7), Variant(3)), u"7 and 3");
  ViewFilter()->AddItem(list, notes_, foNotEqual, Null(), u"");
  Link();
  Show();
  TMemoryStream stream;
  filter_->SaveToStream(&stream);

  auto* other = new TcxFilterControl(form_);
  other->SetParent(form_);
  other->SetLinkComponent(view_);
  // Linking has already given this control the view's filter. Clearing it makes sure the rows
  // compared below come from the stream.
  other->Clear();
  // Writing left the position at the end, so the stream is rewound before it is read.
  stream.SetPosition(0);
  other->LoadFromStream(&stream);
  EXPECT_EQ(
      "NOT AND\n  Name in <😀> <é>\n  OR\n    Age not between <3> <7>\n    Notes is not blank\n",
      RowsOf(other));
  // The saved rows were made from the criteria: the pair was ordered when they were written.
  EXPECT_EQ("NOT AND\n  Name in <😀> <é>\n  OR\n    Age not between <7> <3>\n    Notes is not blank\n",
            RowsOf(filter_));
}

// The criteria accept a column of another view; the error comes when the control looks for that
// column in its linked view.
TEST_F(FilterControlCriteriaReadBackTest, AnItemTheViewLacksRaisesAndTheRowsBeforeItStay) {
  auto* otherView = new TcxGridTableView(form_);
  grid_->RootLevel()->AddLevel()->SetGridView(otherView);
  TcxGridColumn* foreign = otherView->CreateColumn();
  // Linked while the criteria are still empty, so that the error is raised by the explicit
  // ReadFromLink below and not by the linking.
  Link();
  ViewFilter()->AddItem(nullptr, name_, foEqual, Variant(String(u"a")), u"a");
  ViewFilter()->AddItem(nullptr, foreign, foEqual, Variant(String(u"b")), u"b");
  EXPECT_THROW(filter_->ReadFromLink(), EcxFilterControlError);
  // Items are read in order: the row for "a" was made before the foreign column raised, and it is
  // not taken back.
  EXPECT_EQ("AND\n  Name equals <a>\n", RowsOf(filter_));
}

// A plain condition beside an OR group with a comparison and a pair makes the texts cover nesting
// as well as column names.
TEST_F(FilterControlCriteriaReadBackTest, TheControlsTextsNameTheColumnsAsTheViewsOwnTextsDo) {
  ViewFilter()->AddItem(nullptr, name_, foEqual, Variant(String(u"Kim")), u"Kim");
  TcxFilterCriteriaItemList* either = ViewFilter()->Root()->AddItemList(fgkOr);
  either->AddItem(age_, foGreater, Variant(30), u"30");
  either->AddItem(age_, foBetween, Pair(Variant(50), Variant(60)), u"50 and 60");
  Show();
  Link();
  String viewText, viewCaption;
  ViewFilter()->GetFilterText(viewText);
  ViewFilter()->GetFilterCaption(viewCaption);
  // Guards the comparisons below: two empty texts would be equal too.
  ASSERT_NE(viewText.find(u"(Name = 'Kim')"), String::npos) << Utf8(viewText);
  EXPECT_EQ(Utf8(filter_->GetFilterText()), Utf8(viewText));
  EXPECT_EQ(Utf8(filter_->GetFilterCaption()), Utf8(viewCaption));
}

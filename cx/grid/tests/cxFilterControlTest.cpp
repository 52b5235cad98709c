// The filter control over a DB table view on SQLite: rows read from and applied to the view, focus
// moving by keys, rows added and removed, choosers and the value editor, files, and its painting.
#include "cx/grid/cxFilterControl.h"

#include <tuple>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxFilterControlTestUtil.h"
#include "platform/classes/AtomicFile.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

namespace {

// Drives a shown filter control with keys, clicks and typed text, then compares its rows, its
// focus and the rows the view still shows. Most tests link the control to the view first, since
// its rows come from the view's filter; edits are made to those rows, and ApplyFilter carries them
// back into the view's criteria. Row 0 is the root, so the first condition is row 1. Applying also
// reads the rows back from the criteria, so rows are fetched by index again afterwards.
constexpr UINT kShift = 1;
constexpr UINT kCtrl = 2;

// The focus position as one value, so that a single EXPECT_EQ checks row, part and value together.
// Value counts from 0 and matters for fhtValue: {3, fhtValue, 1} is the second value of row 3. For
// other parts the tests expect 0.
struct TFocus {
  int Row;
  TcxFilterControlHitTest Part;
  int Value;
  bool operator==(const TFocus&) const = default;
};

// Lets gtest print a readable position when a comparison fails. The part appears as its enum
// number.
std::ostream& operator<<(std::ostream& os, const TFocus& f) {
  return os << "row " << f.Row << " part " << static_cast<int>(f.Part) << " value " << f.Value;
}

}  // namespace

class CxFilterControlTest : public CxShownFilterControlTest {
 protected:
  // The base SetUp has to run first, because it creates control_.
  void SetUp() override {
    CxShownFilterControlTest::SetUp();
    control_->OnApplyFilter = [this](TObject*) { ++applied_; };
  }

  // The view's filter: surname equals "Belov".
  void FilterBelov() {
    // Touches the view alone. Tests call it before SetLinkComponent, so that linking turns this
    // criterion into row 1.
    Column(u"SURNAME")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Belov")), u"Belov", true);
    view_->DataController()->Filter()->SetActive(true);
  }
  // Null when the row is not a condition, such as a group, so callers that dereference the result
  // at once must know what stands at that index.
  TcxConditionViewInfo* Condition(int ARow) { return dynamic_cast<TcxConditionViewInfo*>(control_->Rows(ARow)); }
  // Turns the focused row's pointer into its index in the row list, so that expectations can be
  // written as plain numbers.
  TFocus Focus() {
    return {control_->RowList()->IndexOf(control_->FocusedRow()), control_->FocusedPart(),
            control_->FocusedValueIndex()};
  }

  // Counts OnApplyFilter calls. An apply that throws must leave it unchanged.
  int applied_ = 0;
};

TEST_F(CxFilterControlTest, TheLinkedViewsFilterBecomesRowsAndAppliedRowsFilterTheView) {
  FilterBelov();
  control_->SetLinkComponent(view_);
  ASSERT_EQ(control_->RowCount(), 2);
  TcxConditionViewInfo* belov = Condition(1);
  ASSERT_NE(belov, nullptr);
  EXPECT_EQ(belov->ItemText(), u"Surname");
  EXPECT_EQ(belov->Operator(), fcopEqual);
  EXPECT_EQ(VarToStr(belov->Values()[0].Value), u"Belov");

  // The row is edited in place: "equals Belov" becomes a list of Belov and Orlova, which the apply
  // hands to the view.
  belov->SetOperator(fcopInList);
  belov->Values().push_back({Variant(String(u"Orlova")), u"Orlova"});
  control_->ApplyFilter();
  EXPECT_EQ(applied_, 1);
  // Belov is first in the list but second here: the result follows the view's row order, not the
  // order of the filter's values.
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Belov"}));
  ASSERT_EQ(control_->RowCount(), 2) << "rows read back from the view's criteria";
  EXPECT_EQ(Condition(1)->Operator(), fcopInList);
  EXPECT_EQ(Condition(1)->Values().size(), 2u);

  // A row without an item refuses the whole apply and leaves the view's filter as it was.
  Condition(1)->SetItem(-1);
  EXPECT_THROW(control_->ApplyFilter(), EcxFilterControlError);
  EXPECT_EQ(applied_, 1);
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Belov"}));

  control_->SetLinkComponent(nullptr);
  EXPECT_EQ(control_->RowCount(), 1) << "no link, no rows";
  EXPECT_EQ(view_->DataController()->Filter()->Root()->Count(), 1) << "the view keeps its filter";
}

TEST_F(CxFilterControlTest, ApplyingKeepsTheViewsOwnCriteriaHandlers) {
  int changes = 0;
  // Assigned before linking, so a link or an apply that replaced the view's handler would show up
  // as a missing change.
  view_->DataController()->Filter()->OnChanged = [&](TObject*) { ++changes; };
  control_->SetLinkComponent(view_);
  control_->AddCondition(nullptr);
  Condition(1)->Values()[0] = {Variant(3), u"3"};
  control_->ApplyFilter();
  // The number of changes one apply causes is left open; only growth is checked, here and after
  // the Clear.
  const int afterApply = changes;
  EXPECT_GT(afterApply, 0);
  // This change is made on the view's filter directly, after the apply has ended, so it proves
  // that the handler is still attached.
  view_->DataController()->Filter()->Clear();
  EXPECT_GT(changes, afterApply) << "the view still hears its filter change";
}

TEST_F(CxFilterControlTest, KeysMoveTheFocusBetweenPartsAndRows) {
  control_->SetLinkComponent(view_);
  // Without WantTabs, Tab would leave the control instead of moving between its parts.
  control_->SetWantTabs(true);
  control_->SetFocus();
  Key(VK_INSERT);  // a condition under the root, its item focused
  ASSERT_EQ(control_->RowCount(), 2);
  EXPECT_EQ(Focus(), (TFocus{1, fhtItem, 0}));
  // Adds two rows: the group is row 2 and its condition row 3.
  control_->AddGroup();  // a group under the root with a condition of its own
  ASSERT_EQ(control_->RowCount(), 4);
  // Between takes two values, which gives row 3 the value indexes 0 and 1 for Tab to step through.
  Condition(3)->SetOperator(fcopBetween);
  // AddGroup leaves the focus on the new condition, so it is put back on row 1 for the first step.
  control_->SetFocusedPart(control_->Rows(1), fhtItem);

  // Each step starts where the one before it ended, so their order matters and one wrong move
  // upsets those after it. Tab from row 1's value goes to row 2's button, while the add-condition
  // line is reached only after the last value of the last row, {3, fhtValue, 1}. Up from that line
  // returns to the item of row 3.
  const std::tuple<UINT, UINT, TFocus> steps[] = {
      {VK_RIGHT, 0, {1, fhtOperator, 0}},
      {VK_RIGHT, 0, {1, fhtValue, 0}},
      {VK_RIGHT, 0, {1, fhtValue, 0}},  // the last value: only Tab wraps
      {VK_TAB, 0, {2, fhtRowButton, 0}},
      {VK_TAB, 0, {2, fhtBoolOperator, 0}},
      {VK_DOWN, 0, {3, fhtItem, 0}},
      {VK_TAB, 0, {3, fhtOperator, 0}},
      {VK_TAB, 0, {3, fhtValue, 0}},
      {VK_TAB, 0, {3, fhtValue, 1}},
      {VK_TAB, 0, {3, fhtAddCondition, 0}},
      {VK_UP, 0, {3, fhtItem, 0}},
      {VK_LEFT, 0, {3, fhtRowButton, 0}},
      {VK_LEFT, 0, {3, fhtRowButton, 0}},  // the row button: only Shift+Tab wraps
      {VK_TAB, kShift, {2, fhtBoolOperator, 0}},
      {VK_TAB, kShift, {2, fhtRowButton, 0}},
      {VK_TAB, kShift, {1, fhtValue, 0}},
      {VK_UP, 0, {0, fhtBoolOperator, 0}},
      {VK_UP, 0, {0, fhtBoolOperator, 0}},
  };
  for (const auto& [key, modifiers, expected] : steps) {
    Key(key, modifiers);
    EXPECT_EQ(Focus(), expected) << "after key " << key;
  }
}

TEST_F(CxFilterControlTest, CtrlDeleteRemovesAListValueARowOrTheGroupItLeavesEmpty) {
  control_->SetLinkComponent(view_);
  control_->SetFocus();
  control_->AddCondition(nullptr);
  TcxConditionViewInfo* list = Condition(1);
  list->SetOperator(fcopInList);
  list->Values() = {{Variant(1), u"1"}, {Variant(2), u"2"}, {Variant(3), u"3"}};
  // Index 1 is the value 2. Deleting it leaves 1 and 3, and the focus steps back to index 0.
  control_->SetFocusedPart(list, fhtValue, 1);
  Key(VK_DELETE, kCtrl);
  ASSERT_EQ(list->Values().size(), 2u);
  EXPECT_EQ(VarToStr(list->Values()[1].Value), u"3") << "only the focused value went";
  EXPECT_EQ(Focus(), (TFocus{1, fhtValue, 0}));

  control_->AddGroup();
  ASSERT_EQ(control_->RowCount(), 4);
  EXPECT_EQ(Focus(), (TFocus{3, fhtItem, 0}));
  // The focus is on an item, so the whole row goes. Row 3 was the group's only child, so row 2
  // goes too and the count drops from 4 to 2.
  Key(VK_DELETE, kCtrl);
  EXPECT_EQ(control_->RowCount(), 2) << "the group went with its only condition";
  EXPECT_EQ(Focus(), (TFocus{1, fhtItem, 0}));
  // The first press removes the last condition; the second finds just the root and changes
  // nothing.
  Key(VK_DELETE, kCtrl);
  Key(VK_DELETE, kCtrl);
  EXPECT_EQ(control_->RowCount(), 1) << "the root stays";
}

TEST_F(CxFilterControlTest, WithoutAUsableLinkClicksAndKeysDoNothing) {
  control_->SetFocus();
  Key(VK_INSERT);
  Click(control_, 10, 10);
  SimulateText(u"A");
  Pump();
  EXPECT_EQ(control_->RowCount(), 1);
  EXPECT_EQ(control_->EditingMode(), femNone);
  // The expected frame is the client area drawn in by 2 pixels on each side.
  RECT frame = control_->GetClientBounds();
  InflateRect(&frame, -2, -2);
  EXPECT_TRUE(EqualRect(&control_->ViewInfo()->FocusRect(), &frame)) << "the focus frames the whole client";
}

TEST_F(CxFilterControlTest, ClickingTheOperatorChoosesFromTheSupportedOperators) {
  control_->SetLinkComponent(view_);
  control_->AddCondition(nullptr);
  // Focus starts on the item, so it is the click that has to reach the operator.
  control_->SetFocusedPart(Condition(1), fhtItem);
  const POINT op = Centre(Condition(1)->OperatorRect);
  Click(control_, op.x, op.y);
  ASSERT_EQ(control_->EditingMode(), femOperator);
  TStrings* items = control_->ChoiceProperties()->Items();
  ASSERT_GT(items->Count(), 2);
  EXPECT_EQ(items->Strings(0), u"equals");
  EXPECT_EQ(items->IndexOf(u"like"), -1) << "the ID column is a number";
  EXPECT_EQ(control_->ChoiceBox()->ItemIndex(), 0) << "the current operator is chosen";
  // Down moves the choice from index 0, "equals", to index 1, and Enter stores that one.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(control_->EditingMode(), femNone);
  EXPECT_EQ(Condition(1)->Operator(), fcopNotEqual);
  EXPECT_EQ(Focus(), (TFocus{1, fhtValue, 0})) << "an operator with values moves on to the first value";
}

TEST_F(CxFilterControlTest, ATypedLetterOpensTheValueEditorAndEnterStoresTheValue) {
  control_->SetLinkComponent(view_);
  control_->AddCondition(nullptr);
  TcxConditionViewInfo* surname = Condition(1);
  // Items are chosen by index: 1 is the surname here, and 0 the numeric ID used further down.
  surname->SetItem(1);
  surname->SetOperator(fcopLike);
  control_->SetFocus();
  control_->SetFocusedPart(surname, fhtValue, 0);
  // The letter that opens the editor must also land in it: "B" followed by "el%" has to give
  // "Bel%".
  SimulateText(u"B");
  Pump();
  ASSERT_NE(control_->ValueEditor(), nullptr);
  EXPECT_EQ(control_->EditingMode(), femValue);
  SimulateText(u"el%");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(control_->ValueEditor(), nullptr);
  EXPECT_EQ(VarToStr(surname->Values()[0].Value), u"Bel%");
  EXPECT_TRUE(control_->Focused());

  // Outside like the wildcards are no part of a typed value.
  view_->DataController()->Filter()->SetActive(true);
  surname->SetOperator(fcopEqual);
  control_->SetFocusedPart(surname, fhtValue, 0);
  // Nothing is typed here: the first Enter opens the editor on the stored "Bel%" and the second
  // closes it, which drops the wildcard because the operator is now equals.
  Key(VK_RETURN);
  ASSERT_NE(control_->ValueEditor(), nullptr);
  Key(VK_RETURN);
  EXPECT_EQ(VarToStr(surname->Values()[0].Value), u"Bel");
  control_->ApplyFilter();
  EXPECT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{}) << "no one is called Bel";

  // A number column refuses what is no number (a word cannot even be typed): the editor stays open.
  Condition(1)->SetItem(0);
  control_->SetFocusedPart(Condition(1), fhtValue, 0);
  // Both characters can be typed into a number, but together they make none, so the check on
  // closing is what refuses them.
  SimulateText(u"1-");
  Pump();
  // Called directly so that the exception reaches the test; one raised by the Enter key would go
  // to Application->OnException.
  EXPECT_THROW(control_->EndValueEdit(true), Exception);
  EXPECT_NE(control_->ValueEditor(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_EQ(control_->ValueEditor(), nullptr);
}

TEST_F(CxFilterControlTest, AnAssignedNullStringOutlivesTheWindowsCreation) {
  auto* assigned = new TcxFilterControl(form_);
  // Set before the control has a parent or a window. Creating the window must not put the default
  // text over it; control_, which was never assigned one, shows that default.
  assigned->SetNullString(u"(nothing)");
  assigned->SetParent(form_);
  assigned->HandleNeeded();
  EXPECT_EQ(assigned->NullString(), u"(nothing)");
  EXPECT_EQ(control_->NullString(), u"<empty>");
  EXPECT_FALSE(control_->IsNullStringStored());
  EXPECT_EQ(control_->Root()->Caption, u"<root>");
}

TEST_F(CxFilterControlTest, AFileRoundTripGivesTheSameRowsAndABadFileKeepsThem) {
  FilterBelov();
  control_->SetLinkComponent(view_);
  control_->AddGroup();
  const String file = folder_.File("people.flt");
  control_->SaveToFile(file);
  // Taken before Clear, as the text that the loaded rows must reproduce.
  const String caption = control_->GetFilterCaption();
  control_->Clear();
  EXPECT_EQ(control_->RowCount(), 1);
  control_->LoadFromFile(file);
  EXPECT_EQ(control_->RowCount(), 4);
  EXPECT_EQ(control_->GetFilterCaption(), caption);

  const String bad = folder_.File("bad.flt");
  // The length is given because the bytes include zeros: a string_view built from the pointer
  // alone would end at the first one, after four bytes.
  WriteFileAtomically(bad, std::string_view("\xff\xff\xff\xff\x00\x05\x00", 7));
  EXPECT_THROW(control_->LoadFromFile(bad), Exception);
  // A failed load must leave the four rows of the good load, not an empty or half-read filter.
  EXPECT_EQ(control_->RowCount(), 4);
  EXPECT_EQ(control_->GetFilterCaption(), caption);
}

TEST_F(CxFilterControlTest, RowsPaintTheirWordsInThePartColoursAndLevelLines) {
  FilterBelov();
  control_->SetLinkComponent(view_);
  control_->AddGroup();
  // A second child for the group, so that its first child (row 3) and last child (row 4) are
  // different rows.
  control_->AddCondition(control_->Rows(2));
  Pump();
  control_->Repaint();
  Pump();
  TcxConditionViewInfo* belov = Condition(1);
  EXPECT_TRUE(RectHasColor(belov->ItemRect, clGreen));
  EXPECT_TRUE(RectHasColor(belov->OperatorRect, clNavy));
  EXPECT_TRUE(RectHasColor(belov->Values()[0].Rect, clBlue));
  auto* group = dynamic_cast<TcxGroupViewInfo*>(control_->Rows(2));
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(RectHasColor(group->BoolOperatorRect, clRed));

  // The group's first child goes on down; its last child's line stops at the middle.
  TcxCustomRowViewInfo* first = control_->Rows(3);
  TcxCustomRowViewInfo* last = control_->Rows(4);
  // The children's line runs below the middle of the group's button. With the button's left edge
  // at 20 and a width of 16, x is 28.
  const int x = group->ButtonRect.left + (first->ButtonRect.right - first->ButtonRect.left) / 2;
  // A strip one pixel wide over the lowest three pixels of the row. The right and bottom edges are
  // exclusive, as RectHasColor reads them.
  const RECT belowFirst{x, first->RowRect.bottom - 3, x + 1, first->RowRect.bottom};
  const RECT belowLast{x, last->RowRect.bottom - 3, x + 1, last->RowRect.bottom};
  EXPECT_TRUE(RectHasColor(belowFirst, cl3DDkShadow));
  EXPECT_FALSE(RectHasColor(belowLast, cl3DDkShadow));
  EXPECT_TRUE(KeepCheckedWindow(form_->Handle()));

  control_->SetEnabled(false);
  Pump();
  control_->Repaint();
  EXPECT_FALSE(RectHasColor(belov->ItemRect, clGreen)) << "a disabled control embosses every text";
  EXPECT_TRUE(RectHasColor(belov->ItemRect, clBtnShadow));
  EXPECT_EQ(Condition(1)->ButtonState, cxbsDisabled);
  EXPECT_TRUE(KeepCheckedWindow(form_->Handle(), "disabled"));
}

TEST_F(CxFilterControlTest, TheRowHeightFollowsTheTallestFont) {
  control_->SetLinkComponent(view_);
  const int plain = control_->ViewInfo()->RowHeight();
  // A negative height is the character height in pixels, so the tallest font is now 32 and the row
  // 32 * 3 / 2 = 48.
  control_->FontItem()->SetHeight(-32);
  const int tall = control_->ViewInfo()->RowHeight();
  EXPECT_EQ(tall, 32 * 3 / 2);
  EXPECT_GT(tall, plain);
  // Overwrites the item font's -32 as well, so a part font with a height of its own has to be set
  // after the control's font.
  control_->Font()->SetHeight(-18);
  EXPECT_EQ(control_->FontItem()->Height(), -18) << "the control's font gives the part fonts its height";
  EXPECT_LT(control_->ViewInfo()->RowHeight(), tall);
}

TEST_F(CxFilterControlTest, TheRowButtonsMenuAddsAGroupAndHoverMarksTheAddConditionButton) {
  control_->SetLinkComponent(view_);
  control_->SetFocus();
  const POINT root = Centre(control_->Root()->ButtonRect);
  // G: the accelerator of "Add &Group".
  ScriptModalLoop({{40, [] { SimulateKeyPress('G'); }}});
  // The points alternate between x and x + 1, so no move repeats the position before it.
  for (int i = 0; i < 30; ++i) SimulateMouseMove(At(control_, root.x + i % 2, root.y));
  // The click opens the menu, whose modal loop is answered by the scripted key, so the script has
  // to be in place first.
  Click(control_, root.x, root.y);
  EndScript();
  EXPECT_EQ(control_->EditingMode(), femNone);
  ASSERT_EQ(control_->RowCount(), 3) << "a group with its first condition";
  EXPECT_NE(dynamic_cast<TcxGroupViewInfo*>(control_->Rows(1)), nullptr);
  EXPECT_EQ(Focus(), (TFocus{2, fhtItem, 0}));

  // Read only now, because the rows just added have moved the line down.
  const POINT add = Centre(control_->ViewInfo()->AddConditionRect());
  MoveTo(control_, add.x, add.y);
  EXPECT_EQ(control_->HotInfo().HitTest, fhtAddCondition);
  EXPECT_EQ(control_->ViewInfo()->AddConditionButtonState(), cxbsHot);
  EXPECT_EQ(control_->GetCursor(add.x, add.y), crHandPoint);
}

// The column's data refuses letters as they are typed into its cells; a filter value is checked
// whole when its editor closes, so a word typed for a number is refused there, with the reason.
TEST_F(CxFilterControlTest, AWordTypedForANumberIsRefusedWhenTheValueEditorCloses) {
  std::vector<std::string> errors;
  // Enter is handled inside message processing, so its exception arrives here and not in the test
  // body.
  Application->OnException = [&](TObject*, Exception& E) { errors.push_back(StringToUtf8(E.Message())); };
  // Runs on every way out, a failed ASSERT included; otherwise the handler would keep a reference
  // to the destroyed errors vector.
  TScopeExit restore([] { Application->OnException = nullptr; });
  control_->SetLinkComponent(view_);
  control_->AddCondition(nullptr);
  TcxConditionViewInfo* id = Condition(1);
  id->SetItem(0);
  id->SetOperator(fcopEqual);
  control_->SetFocus();
  control_->SetFocusedPart(id, fhtValue, 0);
  SimulateText(u"abc");
  Pump();
  auto* edit = dynamic_cast<TcxCustomTextEdit*>(control_->ValueEditor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Text(), u"abc");
  Key(VK_RETURN);
  EXPECT_EQ(errors, std::vector<std::string>{"Invalid value"});
  EXPECT_EQ(control_->ValueEditor(), edit) << "the editor stays open on the refused value";
  // The refused text must not have reached the row: its value is still null or empty.
  EXPECT_TRUE(VarIsNull(id->Values()[0].Value) || VarToStr(id->Values()[0].Value).empty());
  Key(VK_ESCAPE);
  EXPECT_EQ(control_->ValueEditor(), nullptr);
}

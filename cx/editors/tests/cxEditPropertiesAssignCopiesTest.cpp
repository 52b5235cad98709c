// What Assign copies from one editor's properties into another's (the in-place editor list copies a
// column's properties into its cached editor this way at every use): settings, events and the
// glyph, with limits that depend on each other arriving in either order, and what it leaves alone.
#include <gtest/gtest.h>

#include "cx/data/cxVariants.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace edit_properties_assign {

// The type is compared as well as the value, so an integer 1 that arrived as True would not pass.
bool SameTypeAndValue(const Variant& A, const Variant& B) {
  return VarType(A) == VarType(B) && cxVariantsEqual(A, B);
}

// The target starts with defaults and gets everything from a single Assign.
TEST(EditPropertiesAssignCopies, ComboBoxSettingsEventsAndGlyph) {
  TcxComboBoxProperties source(nullptr), target(nullptr);
  // Every handler adds to this one counter. Six handlers called once each through the target must
  // give 6, which shows that the copies run the source's code and are not merely set.
  int fired = 0;
  auto count = [&fired](TObject*) { ++fired; };
  source.OnCloseUp = count;
  source.OnInitPopup = count;
  source.OnPopup = count;
  source.OnCloseQuery = [&fired](TObject*, bool&) { ++fired; };
  source.OnDrawItem = [&fired](TcxCustomComboBox*, TcxCanvas*, int, const RECT&, TOwnerDrawState) {
    ++fired;
  };
  source.OnMeasureItem = [&fired](TWinControl*, int, int&) { ++fired; };
  source.SetDropDownListStyle(lsFixedList);
  source.SetDropDownRows(3);
  source.SetItemHeight(21);
  source.SetRevertable(true);
  source.SetImmediateDropDown(false);
  source.SetImmediatePopup(true);
  source.SetPopupAlignment(taCenter);
  source.SetPopupSizeable(true);
  source.SetPopupSysPanelStyle(true);
  source.SetPopupClientEdge(true);
  source.SetPopupMinWidth(60);
  source.SetPopupWidth(150);
  source.ButtonGlyph()->SetSize(8, 8);

  target.Assign(&source);
  EXPECT_EQ(target.DropDownListStyle(), lsFixedList);
  EXPECT_EQ(target.DropDownRows(), 3);
  EXPECT_EQ(target.ItemHeight(), 21);
  EXPECT_TRUE(target.Revertable());
  EXPECT_FALSE(target.ImmediateDropDown());
  EXPECT_TRUE(target.ImmediatePopup());
  EXPECT_EQ(target.PopupAlignment(), taCenter);
  EXPECT_TRUE(target.PopupSizeable());
  EXPECT_TRUE(target.PopupSysPanelStyle());
  EXPECT_TRUE(target.PopupClientEdge());
  EXPECT_EQ(target.PopupMinWidth(), 60);
  EXPECT_EQ(target.PopupWidth(), 150);
  EXPECT_EQ(target.ButtonGlyph()->Width(), 8);
  // Checked before the calls below, because an unset handler cannot be called.
  ASSERT_TRUE(target.OnCloseUp && target.OnInitPopup && target.OnPopup && target.OnCloseQuery);
  ASSERT_TRUE(target.OnDrawItem && target.OnMeasureItem);
  bool canClose = true;
  int height = 0;
  target.OnCloseUp(nullptr);
  target.OnInitPopup(nullptr);
  target.OnPopup(nullptr);
  target.OnCloseQuery(nullptr, canClose);
  // The handlers ignore their arguments, so null pointers and empty values will do here.
  target.OnDrawItem(nullptr, nullptr, 0, RECT{}, TOwnerDrawState{});
  target.OnMeasureItem(nullptr, 0, height);
  EXPECT_EQ(fired, 6);
}

// A height given with a lower minimum is kept, whatever minimum the target had before.
TEST(EditPropertiesAssignCopies, PopupSizesSurviveTheTargetsEarlierMinimums) {
  // The target's old minimums, 200 and 300, are above the source's sizes, 150 and 90. A height of
  // 150 copied while the minimum of 200 still held could end up as 200, so the new minimum has to
  // count before the size is settled.
  TcxComboBoxProperties source(nullptr), target(nullptr);
  source.SetPopupMinHeight(100);
  source.SetPopupHeight(150);
  source.SetPopupMinWidth(40);
  source.SetPopupWidth(90);
  target.SetPopupMinHeight(200);
  target.SetPopupMinWidth(300);
  target.Assign(&source);
  EXPECT_EQ(target.PopupMinHeight(), 100);
  EXPECT_EQ(target.PopupHeight(), 150);
  EXPECT_EQ(target.PopupMinWidth(), 40);
  EXPECT_EQ(target.PopupWidth(), 90);
}

// Whether a value type was given is a setting of its own, apart from the type that ValueType
// reports.
TEST(EditPropertiesAssignCopies, SpinSettingsAndWhetherTheValueTypeWasGiven) {
  TcxSpinEditProperties source(nullptr), target(nullptr);
  source.CanEdit = false;
  source.Increment = 0.25;
  source.UseCtrlIncrement = true;
  source.SetMinValue(-5);
  source.SetMaxValue(5);
  // Only the target is given a type, so Assign has something to clear: afterwards ValueType is
  // vtFloat although no one set it.
  target.SetValueType(vtInt);
  target.Assign(&source);
  EXPECT_FALSE(target.CanEdit);
  EXPECT_DOUBLE_EQ(target.Increment, 0.25);
  EXPECT_TRUE(target.UseCtrlIncrement);
  EXPECT_DOUBLE_EQ(target.MinValue(), -5);
  EXPECT_DOUBLE_EQ(target.MaxValue(), 5);
  EXPECT_FALSE(target.IsValueTypeAssigned()) << "a value type the source left open is open again";
  EXPECT_EQ(target.ValueType(), vtFloat);

  // The same target is assigned again, now from a source with a given type, to show that the mark
  // is switched on as well as off.
  source.SetValueType(vtInt);
  target.Assign(&source);
  EXPECT_TRUE(target.IsValueTypeAssigned());
  EXPECT_EQ(target.ValueType(), vtInt);
}

// The three values differ in kind, two numbers and a text, so a conversion on the way would be
// noticed by SameTypeAndValue.
TEST(EditPropertiesAssignCopies, CheckBoxValuesButNotItsTextsOrCaption) {
  TcxCheckBoxProperties source(nullptr), target(nullptr);
  source.SetValueChecked(7);
  source.SetValueUnchecked(u"off");
  source.SetValueGrayed(2);
  source.SetAllowGrayed(true);
  source.SetGlyphCount(3);
  source.SetNullStyle(nssInactive);
  source.SetFullFocusRect(true);
  source.SetMultiLine(true);
  source.SetDisplayChecked(u"on");
  source.SetCaption(u"Copied?");
  target.Assign(&source);
  EXPECT_TRUE(SameTypeAndValue(target.ValueChecked(), Variant(7)));
  EXPECT_TRUE(SameTypeAndValue(target.ValueUnchecked(), Variant(u"off")));
  EXPECT_TRUE(SameTypeAndValue(target.ValueGrayed(), Variant(2)));
  EXPECT_TRUE(target.AllowGrayed());
  EXPECT_EQ(target.GlyphCount(), 3);
  EXPECT_EQ(target.NullStyle(), nssInactive);
  EXPECT_TRUE(target.FullFocusRect());
  EXPECT_TRUE(target.MultiLine());
  // The display text and the caption were set on the source, yet the target must not have taken
  // either of them.
  EXPECT_NE(target.DisplayChecked(), u"on");
  EXPECT_NE(target.Caption(), u"Copied?");
}

// Values that swap the defaults' meanings (False checked, True unchecked) clash with the target's
// values one at a time, never once all have arrived.
TEST(EditPropertiesAssignCopies, CheckBoxValuesThatSwapTheDefaults) {
  TcxCheckBoxProperties source(nullptr), target(nullptr);
  // The swap goes by way of 2, so that the two values never coincide: checked and unchecked go
  // from True and False to 2 and False, then 2 and True, and last False and True.
  source.SetValueChecked(2);
  source.SetValueUnchecked(true);
  source.SetValueChecked(false);
  // Confirms that the source really holds the swapped pair; otherwise the checks on the target
  // would say nothing about Assign.
  ASSERT_TRUE(SameTypeAndValue(source.ValueChecked(), Variant(false)));
  ASSERT_TRUE(SameTypeAndValue(source.ValueUnchecked(), Variant(true)));
  // The target still has True and False. Copying one value at a time would pass through a pair of
  // equal values, False and False or True and True, and a clash there must not change the result.
  target.Assign(&source);
  EXPECT_TRUE(SameTypeAndValue(target.ValueChecked(), Variant(false)));
  EXPECT_TRUE(SameTypeAndValue(target.ValueUnchecked(), Variant(true)));
  // Looking up a state must follow the copied values too: False now means checked.
  EXPECT_EQ(target.StateOf(false), cbsChecked);
}

}  // namespace edit_properties_assign

// One in-place edit list serves the value editors of several columns in turn, as the filter control
// does: a combo box edit prepared for a check box, then a radio group, then a combo box column,
// shows each one's own lines and list style, nothing left from the one before, and its second line
// taken from the dropped-down list reads back as that column's value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxFilterControlUtils.h"

namespace shared_value_edit {

std::vector<std::string> Lines(TcxCustomComboBox* ACombo) {
  std::vector<std::string> lines;
  auto* properties = static_cast<TcxCustomComboBoxProperties*>(ACombo->GetActiveProperties());
  for (int i = 0; i < properties->Items()->Count(); ++i) lines.push_back(StringToUtf8(properties->Items()->Strings(i)));
  return lines;
}

}  // namespace shared_value_edit

class CxFilterValueEditSharedByColumnsTest : public CxControlsTest {};

TEST_F(CxFilterValueEditSharedByColumnsTest, EachColumnGetsItsOwnLinesAndListStyle) {
  TForm* form = MakeForm();
  form->Show();
  Pump();
  TcxCheckBoxProperties check(nullptr);
  check.SetDisplayChecked(u"Yes");
  check.SetDisplayUnchecked(u"No");
  TcxRadioGroupProperties radio(nullptr);
  radio.Items()->Add(u"Low", Variant(1));
  radio.Items()->Add(u"Mid", Variant(2));
  radio.Items()->Add(u"High", Variant(3));
  TcxComboBoxProperties combo(nullptr);
  combo.Items()->Add(u"Oslo");
  combo.Items()->Add(u"\U0001F600 Tver");

  struct Step {
    const char* name;
    TcxCustomEditProperties* properties;
    std::vector<std::string> lines;
    TcxEditDropDownListStyle style;
  };
  const std::vector<Step> steps = {
      {"check box", &check, {"Yes", "No"}, lsFixedList},
      {"radio group", &radio, {"Low", "Mid", "High"}, lsFixedList},
      {"combo box", &combo, {"Oslo", "\xF0\x9F\x98\x80 Tver"}, lsEditList},
      {"check box again", &check, {"Yes", "No"}, lsFixedList},
  };
  TcxInplaceEditList edits;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const TcxCustomFilterEditHelper* helper = FilterEditsController()->FindHelper(s.properties->ClassType());
    ASSERT_NE(helper, nullptr);
    auto* edit = dynamic_cast<TcxCustomComboBox*>(CreateFilterValueEdit(helper, s.properties, &edits, form));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(shared_value_edit::Lines(edit), s.lines);
    EXPECT_EQ(static_cast<TcxCustomComboBoxProperties*>(edit->GetActiveProperties())->DropDownListStyle(), s.style);
    // A row without a value puts none, as the filter control does for a new condition.
    helper->SetFilterValue(edit, s.properties, Null());
    // The user drops the list down and takes its second line.
    edit->SetBounds(10, 10, 150, 24);
    edit->SetFocus();
    Pump();
    Key(VK_F4);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    String text;
    Variant value;
    helper->GetFilterValue(edit, s.properties, text, value);
    EXPECT_EQ(StringToUtf8(text), s.lines[1]);
  }
  // The column's own properties were only read.
  EXPECT_EQ(combo.Items()->Count(), 2);
  EXPECT_EQ(radio.Items()->Count(), 3);
}

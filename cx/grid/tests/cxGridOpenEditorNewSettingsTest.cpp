// A column's editor settings changed while its cell editor is open with its list dropped down: the
// open editor follows them.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace cx_grid_open_editor_new_settings_test {

class CxGridOpenEditorNewSettingsTest : public CxGridDBTableViewTest {};

// Row 1 holds Tver, so typing Bergen tells a refused edit from an accepted one by the text alone.
TEST_F(CxGridOpenEditorNewSettingsTest, ReadOnlyGivenWhileTheCellsListIsOpenHoldsForTheOpenEditor) {
  ShowPlainRows(40, 120, 100, 280, 200);
  Column(u"CITY")->SetPropertiesClassName(u"TcxComboBoxProperties");
  auto* cities = static_cast<TcxCustomComboBoxProperties*>(Column(u"CITY")->Properties());
  for (const char16_t* city : {u"Oslo", u"Tver", u"Bergen"}) cities->Items()->Add(city);
  view_->Site()->SetFocus();
  view_->DataController()->ChangeFocusedRowIndex(1);
  Column(u"CITY")->SetFocused(true);
  Pump();
  Key(VK_RETURN);
  auto* combo = dynamic_cast<TcxComboBox*>(view_->Controller()->EditingController()->Edit());
  ASSERT_NE(combo, nullptr);
  Key(VK_DOWN, 4);  // Alt+Down
  ASSERT_TRUE(combo->DroppedDown());

  // The setting is changed on the column's properties, not on the combo, so the open editor must
  // pick it up from there while its list is still down.
  cities->SetReadOnly(true);
  Pump();
  Key(VK_ESCAPE);
  // The pointer must be the same one: an editor opened after the change would not show that the
  // open one followed it.
  ASSERT_EQ(view_->Controller()->EditingController()->Edit(), combo) << "Esc closed the list only";
  ASSERT_FALSE(combo->DroppedDown());
  // With the whole text selected, accepted typing would replace Tver outright, giving exactly
  // Bergen.
  combo->SelectAll();
  SimulateText(u"Bergen");
  Pump();
  EXPECT_EQ(combo->Text(), u"Tver") << "typing refused";
  Key(VK_RETURN);
  // The field is read from the dataset's current record, so the focus must still be on row 1 for
  // the next check to mean anything.
  ASSERT_EQ(view_->DataController()->GetFocusedRowIndex(), 1);
  EXPECT_EQ(StringToUtf8(people_->FieldByName(u"CITY")->AsString()), "Tver") << "nothing reached the record";

  // Writable again, the editor takes typing.
  cities->SetReadOnly(false);
  Pump();
  // Return may have closed the editor, so one is opened only if none is there, and the pointer is
  // fetched again in case the old combo is gone.
  if (!view_->Controller()->EditingController()->Edit()) Key(VK_RETURN);
  combo = dynamic_cast<TcxComboBox*>(view_->Controller()->EditingController()->Edit());
  ASSERT_NE(combo, nullptr);
  combo->SelectAll();
  SimulateText(u"Bergen");
  Pump();
  EXPECT_EQ(combo->Text(), u"Bergen");
}

}  // namespace cx_grid_open_editor_new_settings_test

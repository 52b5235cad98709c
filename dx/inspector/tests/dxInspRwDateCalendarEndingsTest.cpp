// A date row's calendar in the inspector, ended by a user's keys and clicks: Escape ends the
// calendar alone, a click on another row takes no day, Enter takes the highlighted one and keeps
// the row editing.
#include <gtest/gtest.h>

#include "dx/editors/dxDateEdit.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/DateTime.h"

namespace {

const TDateTime kBorn = 30000;

class DxInspectorDateCalendarEndingsTest : public InspectorTest {
 protected:
  TdxDBInspector* MakeInspector() {
    data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"NAME", ftString, 20);
    data->AddFieldDef(u"BORN", ftDate);
    data->AddRow({Variant(u"Анна"), VarFromDateTime(kBorn)});
    source = new TDataSource(&owner);
    source->SetDataSet(data);
    data->Open();
    auto* insp = PlaceOnForm<TdxDBInspector>();
    insp->SetDividerPos(100);
    insp->SetDataSource(source);
    form_->Show();
    Pump();
    return insp;
  }
  // The date row's editor opened by a click on its value, and its calendar by F4, the next day
  // highlighted with Right.
  TdxInplaceDateEdit* OpenCalendarOnNextDay(TdxDBInspector* Insp) {
    Click(Insp, 200, RowMiddleOf(Insp, 1));
    auto* editor = dynamic_cast<TdxInplaceDateEdit*>(Insp->InplaceEditor());
    if (!editor) return nullptr;
    Key(VK_F4);
    EXPECT_TRUE(CalendarShown(editor));
    Key(VK_RIGHT);
    return editor;
  }
  static bool CalendarShown(TdxInplaceDateEdit* Editor) {
    return Editor->Calendar() && Editor->Calendar()->HandleAllocated() &&
           IsWindowVisible(Editor->Calendar()->Handle());
  }
  TDateTime Born() { return data->FieldByName(u"BORN")->AsDateTime(); }

  TComponent owner{nullptr};
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
};

TEST_F(DxInspectorDateCalendarEndingsTest, EscapeEndsTheCalendarAloneAndKeepsTheRowsDate) {
  auto* insp = MakeInspector();
  TdxInplaceDateEdit* editor = OpenCalendarOnNextDay(insp);
  ASSERT_NE(editor, nullptr);
  Key(VK_ESCAPE);
  EXPECT_FALSE(CalendarShown(editor));
  EXPECT_EQ(insp->InplaceEditor(), editor);
  EXPECT_EQ(editor->GetDate(), kBorn);
  EXPECT_EQ(Born(), kBorn);
}

TEST_F(DxInspectorDateCalendarEndingsTest, ClickOnAnotherRowTakesNoDay) {
  auto* insp = MakeInspector();
  TdxInplaceDateEdit* editor = OpenCalendarOnNextDay(insp);
  ASSERT_NE(editor, nullptr);
  Click(insp, 200, RowMiddleOf(insp, 0));
  EXPECT_FALSE(CalendarShown(editor));
  EXPECT_EQ(Born(), kBorn);
}

TEST_F(DxInspectorDateCalendarEndingsTest, EnterTakesTheHighlightedDayAndTheRowKeepsEditing) {
  auto* insp = MakeInspector();
  TdxInplaceDateEdit* editor = OpenCalendarOnNextDay(insp);
  ASSERT_NE(editor, nullptr);
  Key(VK_RETURN);
  EXPECT_FALSE(CalendarShown(editor));
  EXPECT_EQ(insp->InplaceEditor(), editor);
  EXPECT_EQ(editor->GetDate(), kBorn + 1);
  Key(VK_RETURN);  // the row's own Enter writes the field
  EXPECT_EQ(Born(), kBorn + 1);
}

}  // namespace

// A row's drop-down open in the data-aware inspector, a value highlighted in it, and the list closed
// by a click somewhere else: on another row of the inspector, on another control, with Esc. The
// highlighted value is never taken.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dx/editors/dxDropDownEdit.h"
#include "dx/inspector/dxDBInsp.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/dxDBInspRwLookup.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "dx/inspector/tests/PersonCardData.h"
#include "platform/forms/StdCtrls.h"

namespace {

const char16_t* const kClickAwaySchema =
    u"CREATE TABLE KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(50));"
    u"INSERT INTO KAT VALUES (1, 'Руководители'), (2, 'Специалисты'), (3, 'Обеспечивающие');"
    u"CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(50), M_KATID INTEGER, BORN DATE);"
    u"INSERT INTO PEOPLE VALUES (1, 'Иванов', 2, '1970-05-12');";

class DropDownClickAwayTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    data = std::make_unique<TPersonCardData>(folder, kClickAwaySchema);
    people = data->People;
  }
  // Rows NAME, KATNAME (lookup), BORN (date); a TEdit below; the inspector focused on NAME.
  TdxDBInspector* Shown() {
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 420, 320);
    form_->Font()->SetName(kFixedTestFontName);
    form_->Font()->SetHeight(-16);
    auto* insp = new TdxDBInspector(form_);
    insp->SetBorderStyle(bsNone);
    insp->SetParent(form_);
    insp->SetBounds(10, 10, 360, 200);
    insp->SetDividerPos(120);
    insp->SetDefaultFields(false);
    insp->SetDataSource(data->Source);
    static_cast<TdxInspectorDBRow*>(insp->AddRow(TdxInspectorDBRow::StaticClass()))->SetFieldName(u"NAME");
    static_cast<TdxInspectorLookupRow*>(insp->AddRow(TdxInspectorLookupRow::StaticClass()))
        ->SetFieldName(u"KATNAME");
    static_cast<TdxInspectorDBDateRow*>(insp->AddRow(TdxInspectorDBDateRow::StaticClass()))
        ->SetFieldName(u"BORN");
    other = new TEdit(form_);
    other->SetParent(form_);
    other->SetBounds(10, 240, 120, 24);
    form_->Show();
    Pump();
    insp->SetFocus();
    Pump();
    return insp;
  }
  TdxInplaceDropDownEdit* DropDown(TdxDBInspector* insp) {
    return dynamic_cast<TdxInplaceDropDownEdit*>(insp->InplaceEditor());
  }
  std::string Field(const char16_t* name) { return StringToUtf8(people->FieldByName(name)->AsString()); }

  TTempFolder folder;
  std::unique_ptr<TPersonCardData> data;
  TADOQuery* people = nullptr;
  TEdit* other = nullptr;
};

TEST_F(DropDownClickAwayTest, AClickElsewhereClosesTheListWithoutTakingTheHighlightedValue) {
  struct Way {
    const char* name;
    std::function<void(TdxDBInspector*)> close;
    const char* focusedRowAfter;  // empty: the focus left the inspector
  } ways[] = {
      {"Esc", [](TdxDBInspector*) { Key(VK_ESCAPE); }, nullptr},
      {"a click on the name row's value",
       [this](TdxDBInspector* insp) { Click(insp, 200, RowMiddleOf(insp, 0)); }, "NAME"},
      {"a click on the name row's caption",
       [this](TdxDBInspector* insp) { Click(insp, 30, RowMiddleOf(insp, 0)); }, "NAME"},
      {"a click on another control", [this](TdxDBInspector*) { Click(other, 10, 10); }, ""},
  };
  struct Row {
    int index;
    const char16_t* field;
    const char* caption;
  } rows[] = {{1, u"M_KATID", "KATNAME"}, {2, u"BORN", "BORN"}};
  for (const Row& row : rows) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(row.caption) + ", " + way.name);
      auto* insp = Shown();
      const std::string before = Field(row.field);
      for (int i = 0; i < row.index; ++i) Key(VK_DOWN);
      ASSERT_EQ(StringToUtf8(insp->FocusedRow()->Caption()), row.caption);
      ASSERT_NE(DropDown(insp), nullptr);
      Key(VK_DOWN, 4);  // Alt+Down opens the list
      ASSERT_TRUE(DropDown(insp)->IsDroppedDown());
      Key(VK_DOWN);  // another item, another day
      way.close(insp);
      if (insp->InplaceEditor() && DropDown(insp)) {
        EXPECT_FALSE(DropDown(insp)->IsDroppedDown());
      }
      EXPECT_EQ(Field(row.field), before);
      // Moving in the calendar is a change begun (the record is put in edit state), choosing in the
      // lookup list is not.
      if (row.index == 1) {
        EXPECT_NE(people->State(), dsEdit);
      }
      const std::string focused = way.focusedRowAfter ? way.focusedRowAfter : row.caption;
      if (focused.empty()) {
        EXPECT_TRUE(other->Focused());
      } else {
        EXPECT_EQ(StringToUtf8(insp->FocusedRow()->Caption()), focused);
      }
      EXPECT_EQ(GetCapture(), nullptr);
      people->Cancel();
      delete form_;
      form_ = nullptr;
      Pump();
    }
  }
}

}  // namespace

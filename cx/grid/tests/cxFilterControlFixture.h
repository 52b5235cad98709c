// A filter control beside a hidden grid whose table view is its link: a text, a whole-number, a memo
// and a float column, as the application's filter window links its views.
#pragma once

#include <gtest/gtest.h>

#include "cx/data/cxDataStorage.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxFilterControl.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableView.h"

// Builds a form with a hidden grid, a table view of four typed columns and a filter control, but
// neither links nor shows anything. A test calls Link and Show itself, and may fill ViewFilter
// before them, so that the control finds conditions when it is linked. Condition and Group then
// reach the control's rows by flat index, and ClickPart clicks the middle of a part's rectangle.
class FilterControlTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 520, 360);
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(0, 300, 100, 40);
    grid_->SetVisible(false);
    view_ = new TcxGridTableView(form_);
    // The view is reached through a level of the grid, though the filter control is linked to the
    // view itself.
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    name_ = AddColumn(u"Name", TcxTextEditProperties::StaticClass(), TcxStringValueType::Class());
    age_ = AddColumn(u"Age", TcxTextEditProperties::StaticClass(), TcxIntegerValueType::Class());
    notes_ = AddColumn(u"Notes", TcxMemoProperties::StaticClass(), TcxStringValueType::Class());
    rate_ = AddColumn(u"Rate", TcxTextEditProperties::StaticClass(), TcxFloatValueType::Class());
    filter_ = new TcxFilterControl(form_);
    filter_->SetParent(form_);
    filter_->SetBounds(8, 8, 480, 260);
  }

  TcxGridColumn* AddColumn(const char16_t* ACaption, TClass AProperties, TcxValueTypeClass AType) {
    TcxGridColumn* column = view_->CreateColumn();
    column->SetCaption(ACaption);
    column->SetPropertiesClass(AProperties);
    // The value type is set by column index, so the column must already be in the view.
    view_->DataController()->ChangeValueTypeClass(column->Index(), AType);
    return column;
  }

  TcxDataFilterCriteria* ViewFilter() const { return view_->DataController()->Filter(); }
  void Link() { filter_->SetLinkComponent(view_); }
  void Show() {
    form_->Show();
    Pump();
  }
  // Null when the row is of another kind, so check the result before using it if the row kind is
  // in doubt. Group does the same.
  TcxConditionViewInfo* Condition(int ARow) const { return dynamic_cast<TcxConditionViewInfo*>(filter_->Rows(ARow)); }
  TcxGroupViewInfo* Group(int ARow) const { return dynamic_cast<TcxGroupViewInfo*>(filter_->Rows(ARow)); }
  // The centre of a rectangle of the control in screen terms, for the input path.
  static POINT CentreOf(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  // R is in the control's own coordinates, as the rows keep their rectangles: {10, 4, 30, 20} is
  // clicked at 20, 12.
  void ClickPart(const RECT& R) {
    const POINT p = CentreOf(R);
    Click(filter_, p.x, p.y);
  }

  TForm* form_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridTableView* view_ = nullptr;
  TcxGridColumn* name_ = nullptr;
  TcxGridColumn* age_ = nullptr;
  TcxGridColumn* notes_ = nullptr;
  TcxGridColumn* rate_ = nullptr;
  // A test that deletes the control must set this to null, since the helpers above use it
  // unchecked.
  TcxFilterControl* filter_ = nullptr;
};

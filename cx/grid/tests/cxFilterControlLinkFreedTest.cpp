// A filter control and the view it edits freed in each order, also while a value's editor is open:
// the one left behind neither reaches the freed one nor loses its own rows.
#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace {

class CxFilterControlLinkFreedTest : public CxFilterControlOnOneConditionTest {
 protected:
  // Focus on the condition's value, and its editor open with a typed letter when asked.
  void FocusValue(bool AEditing) {
    FocusTheValue();
    ASSERT_EQ(control_->FocusedPart(), fhtValue);
    if (AEditing) {
      Key('Q');
      ASSERT_NE(control_->ValueEditor(), nullptr);
    }
  }
};

TEST_F(CxFilterControlLinkFreedTest, TheViewFreedUnderTheControlLeavesNothingEditable) {
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "value editor open" : "value focused");
    if (!view_) {
      view_ = new TcxGridDBTableView(form_);
      grid_->RootLevel()->Items(0)->SetGridView(view_);
      view_->CreateColumn()->DataBinding()->SetFieldName(u"SURNAME");
      view_->DataController()->SetDataSource(source_);
      view_->DataController()->Filter()->Root()->AddItem(view_->Columns(0), foEqual,
                                                         Variant(String(u"Belov")), u"Belov");
      control_->SetLinkComponent(view_);
      control_->SetFocus();
      Pump();
    }
    FocusValue(editing);
    delete view_;
    view_ = nullptr;
    Pump();
    EXPECT_EQ(control_->LinkComponent(), nullptr);
    EXPECT_FALSE(control_->HasUsableLink());
    EXPECT_EQ(control_->ValueEditor(), nullptr) << "the editor of a freed item's value closes";
    // Keys and a click on the now empty control do nothing (and reach nothing freed).
    Key(VK_INSERT);
    SimulateText(u"x");
    Click(control_, 40, 10);
    Pump();
    EXPECT_EQ(control_->RowCount(), 1) << "only the root";
  }
}

TEST_F(CxFilterControlLinkFreedTest, TheControlFreedWithItsValueEditorOpenLeavesTheViewsFilterAlone) {
  FocusValue(true);
  delete control_;
  control_ = nullptr;
  Pump();
  TcxDataFilterCriteria* filter = view_->DataController()->Filter();
  ASSERT_EQ(filter->Root()->Count(), 1);
  EXPECT_EQ(StringToUtf8(static_cast<TcxFilterCriteriaItem*>(filter->Root()->Items(0))->DisplayValue()),
            "Belov")
      << "an edit never applied does not reach the view";
}

}  // namespace

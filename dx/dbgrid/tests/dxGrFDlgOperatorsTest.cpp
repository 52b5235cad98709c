// The custom filter dialog's operator choosers list what the column allows, in index order, and a
// column's existing conditions show in the dialog as they were set.
#include <gtest/gtest.h>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxGrFDlg.h"
#include "dx/dbgrid/dxFilterEdit.h"

namespace {

// Builds custom filter dialogs directly over a grid's columns and criteria, without showing them,
// and reads their controls. The fixture binds a check column over ACTIVE and a plain one over SAL,
// so the same constructor can be compared on both kinds. One test joins the chooser entries into a
// string, the other puts conditions into the criteria first and looks at how the dialog displays
// them.
const char* const kFDlgOperatorsStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, ACTIVE BIT, SAL INTEGER);
INSERT INTO STAFF VALUES (1, 1, 10), (2, 0, 30);
)";

class DxGrFDlgOperatorsTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kFDlgOperatorsStaff);
    staff = Query("SELECT * FROM STAFF ORDER BY ID");
    staff->Open();
    grid = NewBoundGrid(staff, {}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->CreateColumnEx(TdxDBGridCheckColumn::StaticClass(), g)->SetFieldName(u"ACTIVE");
      g->CreateColumnEx(TdxDBGridColumn::StaticClass(), g)->SetFieldName(u"SAL");
    });
  }
  // Joins the chooser's values with commas, so one comparison checks both content and order.
  static std::string Entries(TdxFilterDialogComboEdit* Edit) {
    TdxInplaceImageEdit* image = Edit;
    std::string s;
    for (int i = 0; i < image->Values()->Count(); ++i)
      s += (i ? "," : "") + StringToUtf8(image->Values()->Strings(i));
    return s;
  }

  TADOQuery* staff = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxGrFDlgOperatorsTest, ACheckColumnOffersOnlyEqualityAndBlanks) {
  TfmCustomDialog check(nullptr, grid->Columns(0), grid->Filter()->Criteria());
  EXPECT_EQ(Entries(check.OperatorEdit1), "0,1,6,7");
  // The second row has one more entry than the first, -1, ahead of the operators.
  EXPECT_EQ(Entries(check.OperatorEdit2), "-1,0,1,6,7");
  TfmCustomDialog plain(nullptr, grid->Columns(1), grid->Filter()->Criteria());
  EXPECT_EQ(Entries(plain.OperatorEdit1), "0,1,2,3,4,5,6,7");
  EXPECT_EQ(StringToUtf8(check.Caption()), "Custom AutoFilter");
}

TEST_F(DxGrFDlgOperatorsTest, TwoConditionsOfAColumnShowInBothRowsWithTheirJoin) {
  TdxDBGridCriteria* criteria = grid->Filter()->Criteria();
  // Both conditions go into one Or list under the root, which is what the dialog has to find to
  // check rbOr.
  TdxCriteriaItemList* group = criteria->Root()->AddList(fboOr);
  criteria->AddColumnCondition(group, grid->Columns(1), fokGreater, 10, u"10", false);
  // The last argument negates the operator: fokEqual with true shows as entry 1, whereas a plain
  // equality is entry 0.
  criteria->AddColumnCondition(group, grid->Columns(1), fokEqual, 2, u"2", true);
  TfmCustomDialog dialog(nullptr, grid->Columns(1), criteria);
  EXPECT_EQ(StringToUtf8(dialog.OperatorEdit1->Text()), "2");
  EXPECT_EQ(StringToUtf8(dialog.OperatorEdit2->Text()), "1");
  EXPECT_TRUE(dialog.rbOr->Checked());
  EXPECT_FALSE(dialog.rbAnd->Checked());
}

}  // namespace

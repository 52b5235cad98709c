// The dataset asking the grid to focus a field where bands and header rows put the columns on
// screen in another order than in the column list: the column bound to the field takes the focus
// and its editor opens.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"
#include "dx/treelist/dxTLBands.h"
#include "platform/data/Field.h"

namespace {

const char* const kBandedStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER, A INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10, 7), (2, 'B', 30, 8);
)";

class DxDBGridFieldFocusAcrossBandsTest : public StaffGridTest {
 protected:
  // List order ID DEPT SAL A. Band 0 holds SAL on its first header row and DEPT on its second,
  // band 1 holds ID and A: on screen (header row by header row across the bands) SAL ID A DEPT.
  void SetUp() override {
    OpenStaff(kBandedStaff);
    NewStaffGrid({u"ID", u"DEPT", u"SAL", u"A"}, [](TdxDBGrid* g) {
      g->SetShowBands(true);
      g->Bands()->Add();
      g->SetHeaderPanelRowCount(2);
      const int bands[] = {1, 0, 0, 1};
      const int rows[] = {0, 1, 0, 0};
      for (int i = 0; i < 4; ++i) {
        g->Columns(i)->SetBandIndex(bands[i]);
        g->Columns(i)->SetRowIndex(rows[i]);
        g->Columns(i)->SetWidth(80);
      }
    });
    grid->SetFocus();
    Pump();
  }
  String ScreenOrder() {
    String order;
    for (int v = 0; v < grid->GetVisibleColumnCount(); ++v)
      order += grid->GetDBColumn(grid->GetAbsoluteColumnIndex(v))->FieldName() + u" ";
    return order;
  }
};

TEST_F(DxDBGridFieldFocusAcrossBandsTest, TheColumnBoundToTheFieldTakesTheFocusAndOpensItsEditor) {
  ASSERT_EQ(ScreenOrder(), u"SAL ID A DEPT ");
  for (const char16_t* name : {u"ID", u"DEPT", u"SAL", u"A", u"ID"}) {
    SCOPED_TRACE(StringToUtf8(name));
    TField* field = staff->FieldByName(name);
    field->FocusControl();
    Pump();
    EXPECT_EQ(grid->GetFocusedField(), field);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->InplaceEditor()->Text(), field->Text());
    SimulateKeyPress(VK_ESCAPE);
    Pump();
  }
}

}  // namespace

// A detail pattern's preview in the clones made for expanded master rows: each clone shows its
// own column at the pattern's index as its preview.
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

class CxGridPreviewInDetailClonesTest : public CxGridHeaderMouseTest {
};

TEST_F(CxGridPreviewInDetailClonesTest, CloneTakesItsOwnColumnAtThePatternsIndex) {
  TcxGridDBTableView* pattern = AddEducationDetail();
  TcxGridColumn* progName = pattern->GetColumnByFieldName(u"PROGNAME");
  pattern->Preview()->SetColumn(progName);
  pattern->Preview()->SetVisible(true);
  Pump();
  // The first person has two courses: expand the row.
  view_->ViewData()->Records(0)->SetExpanded(true);
  Pump();
  ASSERT_GE(pattern->CloneCount(), 1);
  auto* clone = static_cast<TcxGridTableView*>(pattern->Clones(0));
  ASSERT_NE(clone->Preview()->Column(), nullptr);
  EXPECT_EQ(clone->Preview()->Column()->GridView(), clone);
  EXPECT_EQ(clone->Preview()->Column()->Index(), progName->Index());
  EXPECT_TRUE(clone->Preview()->Active());
  EXPECT_TRUE(clone->Preview()->Column()->Hidden());
  EXPECT_FALSE(clone->Preview()->Column()->Visible());
}

// Moving headers into, inside and out of the group-by box with the mouse on a shown people's view:
// the grouping order a drop gives, the column's visibility, the event and what stays on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/cxGridCommon.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/forms/Forms.h"
#include "platform/win/Cursors.h"

namespace {

class CxGridHeaderGroupingDropTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    view_->OnColumnPosChanged = [this](TcxGridTableView*, TcxGridColumn* AColumn) {
      moved_.push_back(StringToUtf8(static_cast<TcxGridDBColumn*>(AColumn)->DataBinding()->FieldName()));
    };
  }
  RECT GroupCell(int AIndex) { return ViewInfo()->GroupByBoxViewInfo()->Items(AIndex)->Bounds; }
  static POINT Middle(const RECT& R) { return POINT{(R.left + R.right) / 2, MiddleY(R)}; }
  // A point of the group-by box right of its cells.
  POINT BoxEnd() {
    const RECT box = GroupByBoxBounds();
    return POINT{box.right - 10, MiddleY(box)};
  }
  std::vector<int> GroupIndexes() {
    return {Column(u"ID")->GroupIndex(), Column(u"SURNAME")->GroupIndex(), Column(u"CITY")->GroupIndex()};
  }

  std::vector<std::string> moved_;
};

TEST_F(CxGridHeaderGroupingDropTest, DropOnTheEmptyBoxGroupsAndDragBackOutUngroups) {
  DragAndDrop(Middle(HeaderBounds(u"CITY")), BoxEnd());
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), 0);
  EXPECT_FALSE(Column(u"CITY")->Visible());
  EXPECT_EQ(moved_, std::vector<std::string>{"CITY"});
  EXPECT_EQ(LimePixels(), 0);

  // Out of the box onto the rows: ungrouped, and shown again.
  const RECT site = view_->Site()->ClientRect();
  DragAndDrop(Middle(GroupCell(0)), POINT{site.right / 2, site.bottom - 10});
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), -1);
  EXPECT_TRUE(Column(u"CITY")->Visible());
  EXPECT_EQ(moved_, (std::vector<std::string>{"CITY", "CITY"}));
  EXPECT_EQ(LimePixels(), 0);
}

TEST_F(CxGridHeaderGroupingDropTest, SecondColumnDroppedBeforeTheFirstGroupingCellComesFirst) {
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  const RECT first = GroupCell(0);
  DragAndDrop(Middle(HeaderBounds(u"SURNAME")), POINT{first.left + 3, MiddleY(first)});
  EXPECT_EQ(GroupIndexes(), (std::vector<int>{-1, 0, 1}));
  EXPECT_EQ(moved_, std::vector<std::string>{"SURNAME"});

  // The first grouping column moved behind the second.
  DragAndDrop(Middle(GroupCell(0)), BoxEnd());
  EXPECT_EQ(GroupIndexes(), (std::vector<int>{-1, 1, 0}));
  EXPECT_EQ(moved_, (std::vector<std::string>{"SURNAME", "SURNAME"}));
  EXPECT_EQ(LimePixels(), 0);
}

TEST_F(CxGridHeaderGroupingDropTest, GroupingCellDroppedAtItsOwnPlaceChangesNothing) {
  Column(u"CITY")->SetGroupIndex(0);
  Column(u"SURNAME")->SetGroupIndex(1);
  Pump();
  const RECT second = GroupCell(1);
  // Just after its own cell: the zone of its own place.
  DragTo(Middle(GroupCell(1)), POINT{second.right - 3, MiddleY(second)});
  EXPECT_EQ(LimePixels(), 0);
  Up(view_->Site(), second.right - 3, MiddleY(second));
  Pump();
  EXPECT_EQ(GroupIndexes(), (std::vector<int>{-1, 1, 0}));
  EXPECT_TRUE(moved_.empty());
}

TEST_F(CxGridHeaderGroupingDropTest, GroupingCellDraggedToTheHeaderUngroupsAndShowsItThere) {
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  const RECT id = HeaderBounds(u"ID");
  DragAndDrop(Middle(GroupCell(0)), POINT{id.left + 3, MiddleY(id)});
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), -1);
  EXPECT_TRUE(Column(u"CITY")->Visible());
  TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
  EXPECT_EQ(header->VisibleIndexOf(Column(u"CITY")), 0);
  EXPECT_EQ(moved_, std::vector<std::string>{"CITY"});
}

TEST_F(CxGridHeaderGroupingDropTest, OnlyVisibleColumnDraggedOffTheHeaderCannotBeDropped) {
  Column(u"ID")->SetVisible(false);
  Column(u"CITY")->SetVisible(false);
  view_->OptionsCustomize()->SetColumnHiding(true);
  Pump();
  const RECT site = view_->Site()->ClientRect();
  DragTo(Middle(HeaderBounds(u"SURNAME")), POINT{site.right / 2, site.bottom - 10});
  EXPECT_EQ(GetCursor(), Screen->Cursors(crGridNoDrop));
  Up(view_->Site(), site.right / 2, site.bottom - 10);
  Pump();
  EXPECT_TRUE(Column(u"SURNAME")->Visible());
  EXPECT_TRUE(moved_.empty());
}

}  // namespace

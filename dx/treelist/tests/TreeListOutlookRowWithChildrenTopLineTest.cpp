// Without grid lines the Outlook style sets every row with children (a group row too) off from the
// row above it by a line along its top in the background colour, from the row separator's start to
// the end of the bands; the row's colour starts below it.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/Colors.h"

namespace {

class TGroupRowsTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  TdxTreeListNode* GroupRow = nullptr;
  bool IsGroupNode(TdxTreeListNode* Node) override { return Node && Node == GroupRow; }
};

class TreeListOutlookRowWithChildrenTopLine : public DxTreeListTest {};

TEST_F(TreeListOutlookRowWithChildrenTopLine, RowsWithChildrenStartBelowABackgroundLine) {
  constexpr TColor kBackground = static_cast<TColor>(RGB(255, 255, 250));
  constexpr TColor kGroup = static_cast<TColor>(RGB(200, 208, 212));
  constexpr TColor kScreen = static_cast<TColor>(RGB(1, 2, 3));
  auto* tl = MakeTreeListOf<TGroupRowsTreeList>(400, 200);
  for (int i = 0; i < 2; ++i) tl->CreateColumnOf<>()->SetWidth(100);
  tl->SetColor(kBackground);
  tl->SetGroupNodeColor(kGroup);
  tl->SetPaintStyle(psOutlook);
  AddText(tl, nullptr, "plain");
  TdxTreeListNode* data = AddText(tl, nullptr, "data row with children");
  AddText(tl, data, "child");
  TdxTreeListNode* group = AddText(tl, nullptr, "group row");
  AddText(tl, group, "member");
  tl->GroupRow = group;
  Pump();
  // Whatever the screen showed before: the rows erase nothing behind them.
  HDC dc = GetDC(tl->Handle());
  HBRUSH screen = CreateSolidBrush(ColorToRGB(kScreen));
  RECT client{0, 0, 400, 200};
  FillRect(dc, &client, screen);
  DeleteObject(screen);
  ReleaseDC(tl->Handle(), dc);
  tl->Invalidate();
  Pump();

  const int contentRight = DrawInfo(tl).ContentRight;
  for (TdxTreeListNode* node : {data, group}) {
    SCOPED_TRACE(Text(node));
    RECT row{};
    tl->GetNodeRect(node, row);
    const RECT top{0, row.top, contentRight, row.top + 1};
    EXPECT_EQ(contentRight, CountColour(tl, top, ColorToRGB(kBackground)));
    const RECT below{20, row.top + 1, contentRight - 2, row.top + 2};
    EXPECT_EQ(contentRight - 22, CountColour(tl, below, ColorToRGB(kGroup)));
  }
}

}  // namespace

// The grid's lines on the screen: with no colour of their own they take the button face, or the
// button shadow when the system's button face is black or white (lines in the background colour
// would vanish) or when the grid is grouped; a colour of their own wins, set while shown.
#include <string>

#include "StaffGridTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/SysColors.h"

namespace {

class DxDBGridLinesTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffTwoDepartments);
    NewStaffGrid({u"ID", u"DEPT", u"SAL"});
  }
  COLORREF Pixel(POINT Client) {
    HDC dc = GetDC(grid->Handle());
    const COLORREF c = GetPixel(dc, Client.x, Client.y);
    ReleaseDC(grid->Handle(), dc);
    return c;
  }
  // A point on the line under the last row's first cell, away from the vertical lines.
  POINT UnderLastRow() {
    RECT cell{};
    grid->GetCellRect(grid->GetAbsoluteNode(grid->GetAbsoluteCount() - 1), 0, cell);
    return POINT{(cell.left + cell.right) / 2, cell.bottom};
  }
  // A point on the line right of the last row's first cell, away from the horizontal lines.
  POINT RightOfFirstCellInLastRow() {
    RECT cell{};
    grid->GetCellRect(grid->GetAbsoluteNode(grid->GetAbsoluteCount() - 1), 0, cell);
    return POINT{cell.right, (cell.top + cell.bottom) / 2};
  }
  static void SetButtonFace(COLORREF Face) {
    const int index = COLOR_BTNFACE;
    SetSysColors(1, &index, &Face);
  }
};

TEST_F(DxDBGridLinesTest, LinesTakeTheButtonFaceUnlessItIsBlackOrWhiteOrTheGridIsGrouped) {
  TScopeExit classic([] { ResetSysColors(); });
  const COLORREF standardFace = GetSysColor(COLOR_BTNFACE);
  const struct {
    const char* Case;
    COLORREF Face;
    bool Grouped;
    TColor Own;
    int Expected;  // a system colour index, or -1 for the line's own colour
  } cases[] = {
      {"standard face", standardFace, false, clNone, COLOR_BTNFACE},
      {"white face", RGB(255, 255, 255), false, clNone, COLOR_BTNSHADOW},
      {"black face", RGB(0, 0, 0), false, clNone, COLOR_BTNSHADOW},
      {"near-white face", RGB(255, 255, 254), false, clNone, COLOR_BTNFACE},
      {"grouped", standardFace, true, clNone, COLOR_BTNSHADOW},
      {"own colour", standardFace, false, clRed, -1},
      {"own colour, grouped, white face", RGB(255, 255, 255), true, clRed, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    grid->Columns(1)->SetGroupIndex(c.Grouped ? 0 : -1);
    Pump();
    for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->Expand(true);
    grid->SetGridLineColor(c.Own);
    SetButtonFace(c.Face);
    Pump();
    const COLORREF expected = c.Expected < 0 ? RGB(255, 0, 0) : GetSysColor(c.Expected);
    const POINT under = UnderLastRow();
    EXPECT_EQ(Pixel(under), expected);
    EXPECT_EQ(Pixel(RightOfFirstCellInLastRow()), expected);
  }
}

}  // namespace

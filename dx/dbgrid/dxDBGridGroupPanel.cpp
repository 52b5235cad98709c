// The group panel: the strip above the headers with one box per grouped column, stepped down by
// half a header row per level and joined by connectors. Its geometry, painting and switches.
#include <algorithm>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/treelist/dxTLConsts.h"
#include "platform/forms/Canvas.h"
#include "platform/gdi/Text.h"
#include "platform/win/Paint.h"
#include "dx/treelist/dxTLRoutines.h"

namespace {

// Pixels from the panel's corner. A step of 104 leaves a gap of 4 between boxes 100 wide, and the
// margin of 16 is the 8 above the first box plus 8 below the last.
constexpr int kBoxLeft = 8, kBoxTop = 8, kBoxWidth = 100, kBoxStep = 104, kPanelMargin = 16;

}  // namespace

int TCustomdxDBGrid::GetGroupPanelHeight() { return showGroupPanel_ ? FullGroupPanelHeight() : 0; }

// Takes no account of whether the panel is shown. With a header row of 20, one group gives 36 and
// three give 2 * 10 + 20 + 16 = 56; with no groups the strip is 26 high.
int TCustomdxDBGrid::FullGroupPanelHeight() {
  const int h = Layout().HeaderRowHeight;
  const int n = GroupCount();
  return n >= 1 ? (n - 1) * (h / 2) + h + kPanelMargin : h - h / 2 + kPanelMargin;
}

int TCustomdxDBGrid::GetGroupIndent() { return GroupCount() * dxTLLevelIndent; }

// The rectangle is relative to the panel, so callers add its corner. Level may equal GroupCount(),
// which gives the place of the next box to be added.
RECT TCustomdxDBGrid::GetGroupBoxRect(int Level) {
  const int h = Layout().HeaderRowHeight;
  const int left = kBoxLeft + kBoxStep * Level, top = kBoxTop + Level * (h / 2);
  return RECT{left, top, left + kBoxWidth, top + h};
}

// X counts from the panel's left edge. The first box spans 8 to 108: an X of 57 returns 0, while
// its exact middle, 58, already falls to the next position. Past the last middle the result is
// GroupCount().
int TCustomdxDBGrid::GetGroupDropPosition(int X) {
  for (int level = 0; level < GroupCount(); ++level) {
    const RECT box = GetGroupBoxRect(level);
    if ((box.left + box.right) / 2 > X) return level;
  }
  return GroupCount();
}

POINT TCustomdxDBGrid::GetGroupDropArrowsPoint(int Position) {
  const RECT box = GetGroupBoxRect(Position);
  return POINT{box.left - 5, box.top - 9};
}

void TCustomdxDBGrid::SetShowGroupPanel(bool Value) {
  if (showGroupPanel_ == Value) return;
  CloseEditor();
  showGroupPanel_ = Value;
  if (!HandleAllocated()) return;
  ValidateRect(Handle(), nullptr);
  // If any of these conditions fails there is no slide, and LayoutChanged alone brings the panel
  // in or out.
  if (LockCount() == 0 && !ComponentState().Contains(csDesigning) && !IsLoading() && State() == tsNormal)
    SlideGroupPanel(Value);
  LayoutChanged();
}

void TCustomdxDBGrid::SetGroupPanelColor(TColor Value) {
  if (groupPanelColor_ == Value) return;
  groupPanelColor_ = Value;
  // A colour moves no rows, so a repaint is enough here, without LayoutChanged.
  if (HandleAllocated()) Invalidate();
}

void TCustomdxDBGrid::SetGroupPanelFontColor(TColor Value) {
  if (groupPanelFontColor_ == Value) return;
  groupPanelFontColor_ = Value;
  if (HandleAllocated()) Invalidate();
}

void TCustomdxDBGrid::DrawGroupPanel(TCanvas* Canvas, const RECT& Rect, HBRUSH Background, HBRUSH Header) {
  HDC dc = Canvas->Handle();
  if (OnBackgroundDrawEvent) {
    // A handler takes over the whole background, which is why the hint below is left out too.
    OnBackgroundDrawEvent(this, Canvas, Rect);
  } else if (LookAndFeel() == lfUltraFlat && groupPanelColor_ == clBtnShadow) {
    FillRect(dc, &Rect, Background);
  } else {
    Canvas->Brush()->SetColor(groupPanelColor_);
    Canvas->FillRect(Rect);
  }
  // The clipping, font and text settings made from here on last until RestoreDC, so no path may
  // return in between.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, Rect.left, Rect.top, Rect.right, Rect.bottom);
  const POINT origin{Rect.left, Rect.top};
  auto place = [&](RECT R) {
    OffsetRect(&R, origin.x, origin.y);
    return R;
  };
  if (GroupCount() == 0 && !OnBackgroundDrawEvent) {
    SelectObject(dc, HeaderFont()->Handle());
    SetTextColor(dc, ColorToColorRef(groupPanelFontColor_));
    SetBkMode(dc, TRANSPARENT);
    RECT text = Rect;
    const String hint = u" Drag a column header here to group by that column";
    DrawText(dc, hint, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
  }
  // Connectors: from below a box's middle down and across to the next box's left edge.
  Canvas->Pen()->SetColor(clBtnText);
  // With a header row of 20 the first line runs (58, 27), (58, 30), (113, 30), ending just inside
  // the second box, which starts at 112. The boxes are painted afterwards, over that end.
  for (int level = 0; level + 1 < GroupCount(); ++level) {
    const RECT box = place(GetGroupBoxRect(level)), next = place(GetGroupBoxRect(level + 1));
    const int x = (box.left + box.right) / 2, b = box.bottom;
    const POINT points[] = {{x, b - 1}, {x, b + 2}, {next.left + 1, b + 2}};
    Canvas->Polyline(points, 3);
  }
  for (int level = 0; level < GroupCount(); ++level) {
    const RECT box = place(GetGroupBoxRect(level));
    if (!RectVisible(dc, &box)) continue;
    TdxDBTreeListColumn* column = groupColumns_[level];
    DrawHeaderCell(dc, box, box, Header, LookAndFeel(), 0, column->Sorted(), taLeftJustify, false, false,
                   column->Caption(), HeaderFont()->Handle(), HeaderFont()->Color(),
                   column->HasHeaderGlyph() ? column->HeaderGlyph() : nullptr);
  }
  RestoreDC(dc, saved);
}

void TCustomdxDBGrid::HideColumn(int Column) {
  TCustomdxDBTreeListControl::HideColumn(Column);
  // The event fires last, so nothing here touches the grid after the handler returns.
  if (OnHideColumn) OnHideColumn(this, GetDBColumn(Column));
}

void TCustomdxDBGrid::ShowColumn(int BandPos, int RowIndex, int Column, int ColIndex) {
  TCustomdxDBTreeListControl::ShowColumn(BandPos, RowIndex, Column, ColIndex);
  if (OnShowColumn) OnShowColumn(this, GetDBColumn(Column));
}

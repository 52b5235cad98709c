// An expanded short menu shows the entries it had hidden as rarely used: on a lighter background,
// and (outside the flat look) as blocks sunk into the menu between 1-pixel lines.
#include <algorithm>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Windows.h"

void TdxBarSubMenuControl::TDeleteGdiObject::operator()(HGDIOBJ Object) const { DeleteObject(Object); }

// Each channel is capped at 255: 192 becomes 212, while 240 becomes 255 instead of wrapping round
// to 4 in the BYTE.
COLORREF TdxBarSubMenuControl::RarelyUsedColor() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto lighter = [](int Channel) { return static_cast<BYTE>(std::min(Channel + 20, 255)); };
  return RGB(lighter(GetRValue(face)), lighter(GetGValue(face)), lighter(GetBValue(face)));
}

void TdxBarSubMenuControl::CreateRarelyUsedBrush() {
  const COLORREF color = RarelyUsedColor();
  rarelyUsedBrush_.reset();
  rarelyUsedPalette_.reset();
  // A screen of few colours would dither the light colour: it gets a palette entry of its own.
  if (BarManager()->ShowsRecentItemsFirst() && ScreenBitsPerPixel() <= 8) {
    LOGPALETTE one;
    one.palNumEntries = 1;
    one.palPalEntry[0] = PALETTEENTRY{static_cast<BYTE>(GetRValue(color)), static_cast<BYTE>(GetGValue(color)),
                                      static_cast<BYTE>(GetBValue(color)), 0};
    rarelyUsedPalette_.reset(CreatePalette(&one));
    rarelyUsedBrush_.reset(CreateSolidBrush(PALETTEINDEX(0)));
    return;
  }
  rarelyUsedBrush_.reset(CreateSolidBrush(color));
}

bool TdxBarSubMenuControl::ShowsRarelyUsed() const {
  return BarManager()->ShowsRecentItemsFirst() && MenusExpanded();
}

// Entries whose recent index reaches the recent count are marked: with a count of 4, indexes 0 to
// 3 stay normal and 4 onwards are rarely used. A count of -1 turns marking off and also clears
// marks set earlier. StartsBlock, and so SpaceAbove, reads these marks, so they must be current
// before the links are laid out.
void TdxBarSubMenuControl::MarkRarelyUsed() {
  const int recent = ShowsRarelyUsed() ? ItemLinks()->CalcRecentItemCount() : -1;
  for (TdxBarItemLink* link : ItemLinks()->VisibleItems())
    if (link->Control()) link->Control()->SetRarelyUsed(recent >= 0 && link->RecentIndex() >= recent);
}

// A block starts wherever the mark differs from the entry before. The first shown entry is
// compared with a normal one: for normal, rare, rare, normal the answer is true at the second and
// fourth, and a rare entry at First always starts a block.
bool TdxBarSubMenuControl::StartsBlock(int Index, int First) const {
  const auto& shown = ItemLinks()->VisibleItems();
  auto rarely = [&](int i) { return shown[i]->Control() && shown[i]->Control()->RarelyUsed(); };
  const bool previous = Index == First ? false : rarely(Index - 1);
  return rarely(Index) != previous;
}

// Outside the flat look, an entry that begins both a group and a block needs 10 + 1 = 11 pixels.
// The first shown entry gets no separator but may still get the block line. DrawSeparator and
// DrawBlockStart paint into this space, so a change here must be matched in both.
int TdxBarSubMenuControl::SpaceAbove(int Index, int First) const {
  const auto& shown = ItemLinks()->VisibleItems();
  int space = Index > First && shown[Index]->BeginGroup() ? GetSeparatorSize() : 0;
  if (!IsFlat() && StartsBlock(Index, First)) ++space;
  return space;
}

namespace {

// Answers -1 for a control whose link is not shown; the index tests in DrawSeparator and
// DrawBlockStart then return without drawing.
int ShownIndexOf(TdxBarItemLinks* Links, const TdxBarItemControl* Control) {
  const auto& shown = Links->VisibleItems();
  auto it = std::find(shown.begin(), shown.end(), Control->ItemLink());
  return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
}

}  // namespace

void TdxBarSubMenuControl::DrawSeparator(HDC DC, TdxBarItemControl* Control) {
  const int index = ShownIndexOf(ItemLinks(), Control);
  if (index <= firstVisible_ || !Control->ItemLink()->BeginGroup()) return;
  const RECT& r = Control->ItemLink()->ItemRect();
  const int size = GetSeparatorSize();
  const int indent = BarManager()->SeparatorIndent();
  // The separator above the first entry of a rarely used block belongs to the block above it.
  const bool rarely = Control->RarelyUsed() && !StartsBlock(index, firstVisible_);
  HBRUSH normal = IsFlat() ? GetSysColorBrush(COLOR_WINDOW) : GetBackgroundBrush();
  HBRUSH brush = rarely ? RarelyUsedBrush() : normal;
  RECT gap{r.left, r.top - size, r.right, r.top};
  if (IsFlat()) {
    // The column on the left keeps the menu background, and the line starts to the right of it.
    // With a size of 5 the line lies 2 pixels below the top of the gap, in its middle row.
    const int glyphColumn = TextSize() + 3;
    RECT column{gap.left, gap.top, gap.left + glyphColumn, gap.bottom};
    RECT rest{column.right, gap.top, gap.right, gap.bottom};
    FillRect(DC, &column, GetBackgroundBrush());
    FillRect(DC, &rest, brush);
    RECT line{column.right + indent, gap.top + size / 2, gap.right, gap.top + size / 2 + 1};
    FillRect(DC, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    return;
  }
  RECT fill = gap;
  // One pixel wider on both sides, to join the strips that FillRarelyUsedMargins paints beside the
  // entries.
  if (rarely) InflateRect(&fill, 1, 0);
  FillRect(DC, &fill, brush);
  // Of the 10-pixel gap, 4 above and 4 below leave the 2 pixels an etched edge takes.
  RECT line{gap.left + indent, gap.top + 4, gap.right - indent, gap.bottom - 4};
  DrawEdge(DC, &line, EDGE_ETCHED, BF_TOP);
}

void TdxBarSubMenuControl::DrawBlockStart(HDC DC, TdxBarItemControl* Control) {
  const int index = ShownIndexOf(ItemLinks(), Control);
  if (IsFlat() || index < firstVisible_ || !StartsBlock(index, firstVisible_)) return;
  const RECT& r = Control->ItemLink()->ItemRect();
  const bool separated = index > firstVisible_ && Control->ItemLink()->BeginGroup();
  // The line lies above the separator, if there is one. For an entry at 50 it is row 49, or row 39
  // when a 10-pixel separator fills 40 to 49.
  const int y = r.top - 1 - (separated ? GetSeparatorSize() : 0);
  RECT line{r.left - 1, y, r.right + 1, y + 1};
  // A dark line opens a rarely used block and a light one opens the normal block after it, which
  // gives the sunken look.
  FillRect(DC, &line, GetSysColorBrush(Control->RarelyUsed() ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
}

void TdxBarSubMenuControl::FillRarelyUsedMargins(HDC DC, TdxBarItemControl* Control) {
  if (IsFlat() || !Control->RarelyUsed()) return;
  const RECT& r = Control->ItemLink()->ItemRect();
  HBRUSH brush = RarelyUsedBrush();
  RECT left{r.left - 1, r.top, r.left, r.bottom};
  RECT right{r.right, r.top, r.right + 1, r.bottom};
  FillRect(DC, &left, brush);
  FillRect(DC, &right, brush);
  const int index = ShownIndexOf(ItemLinks(), Control);
  const auto& shown = ItemLinks()->VisibleItems();
  // The first and the last entry reach the frame.
  if (index == 0) {
    // Starts at 1 to spare the outermost frame row and ends before r.top - 1, the row where
    // DrawBlockStart puts its line.
    RECT above{r.left - 1, 1, r.right + 1, r.top - 1};
    FillRect(DC, &above, brush);
  }
  // With a down arrow present the space below belongs to the arrow, so the fill is left out.
  if (index == static_cast<int>(shown.size()) - 1 && IsRectEmpty(&DownArrowRect())) {
    RECT below{r.left - 1, r.bottom, r.right + 1, Height() - 1};
    FillRect(DC, &below, brush);
  }
}

/*
 * Runs a toolbar window, docked or floating: it lays out links along the bar, paints them with the
 * frame and mark, and turns presses and keys into clicks, drags and menu mode. Lengths are
 * measured along the bar and thickness across it, so one layout serves both directions.
 * CalcItemRects leaves an empty rectangle on links that do not fit, and painting skips those. The
 * borders WMNCCalcSize takes off are the ones the frame painters fill, so they must change
 * together. EnterMenuMode remembers the focus, and LeaveMenuMode gives it back.
 */
#include "dx/bars/dxBarToolbarControl.h"

#include <algorithm>
#include <cstdlib>

#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/FirstFailure.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarControl)

TRENVIK_MESSAGE_MAP(TdxBarControl) {
  M.On(WM_NCCALCSIZE, &TdxBarControl::WMNCCalcSize);
  M.On(WM_NCPAINT, &TdxBarControl::WMNCPaint);
  M.On(WM_NCHITTEST, &TdxBarControl::WMNCHitTest);
  M.On(WM_NCLBUTTONDOWN, &TdxBarControl::WMNCLButtonDown);
  M.On(WM_KEYDOWN, &TdxBarControl::WMKeyDown);
  M.On(WM_GETDLGCODE, &TdxBarControl::WMGetDlgCode);
  M.On(WM_GETMINMAXINFO, &TdxBarControl::WMGetMinMaxInfo);
  M.On(WM_LBUTTONDOWN, &TdxBarControl::WMLButtonDown);
  M.On(WM_LBUTTONDBLCLK, &TdxBarControl::WMLButtonDblClk);
  M.On(WM_MOUSEMOVE, &TdxBarControl::WMMouseMove);
  M.On(WM_MOUSELEAVE, &TdxBarControl::WMMouseLeave);
  M.On(WM_LBUTTONUP, &TdxBarControl::WMLButtonUp);
  M.On(WM_CANCELMODE, &TdxBarControl::WMCancelMode);
  M.On(WM_WINDOWPOSCHANGING, &TdxBarControl::WMWindowPosChanging);
  M.On(WM_SIZING, &TdxBarControl::WMSizing);
  M.On(WM_WINDOWPOSCHANGED, &TdxBarControl::WMWindowPosChanged);
  M.On(WM_CAPTURECHANGED, &TdxBarControl::WMCaptureChanged);
  M.On(WM_SETCURSOR, &TdxBarControl::WMSetCursor);
  M.On(WM_MOUSEACTIVATE, &TdxBarControl::WMMouseActivate);
}

namespace {

// Pixels the mark takes along a docked bar. EndReserve keeps the same length free, so links and
// mark share the bar by this one value.
constexpr int kMarkLength = 11;

}  // namespace

TdxBarControl::TdxBarControl(TdxBarManager* AOwner, TdxBar* ABar) : TCustomdxBarControl(AOwner), bar_(ABar) {
  SetItemLinks(ABar->ItemLinks());
  // The tie runs both ways: the control shows the bar's links, and the links know the control that
  // shows them.
  ABar->ItemLinks()->SetBarControl(this);
  ChangeDockingStyle(ABar->DockingStyle());
}

TdxBarControl::~TdxBarControl() {
  SetMarkState(0);
  // Menu mode is left while the window still exists, since that gives the focus back and changes
  // the selection.
  Close();
  if (dockControl_) dockControl_->RemoveBar(this, !dockControl_->ComponentState().Contains(csDestroying));
  // Destroyed here because virtual calls made during it still reach this class. Once this
  // destructor has ended they would go to the base class.
  if (HandleAllocated()) DestroyHandle();
}

void TdxBarControl::SetDock(TdxBarDockingStyle Style, TdxDockControl* DockControl) {
  if (Style == DockingStyle() && DockControl == dockControl_) return;
  bool recreate = HandleAllocated();
  // Window style and parent are chosen when the window is created, so a move between floating and
  // docked needs a new window. A bar without a window stays without one.
  if (recreate) DestroyHandle();
  // What was hidden in the old place says nothing about the new one. CalcItemRects sets the flag
  // again when links do not fit there.
  hasHiddenLinks_ = false;
  ChangeDockingStyle(Style);
  dockControl_ = Style == dsNone ? nullptr : DockControl;
  SetParent(dockControl_);
  if (recreate) HandleNeeded();
}

void TdxBarControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (Floating()) {
    // A popup's parent window is its owner, so the floating bar stays above the form and is hidden
    // when the form is minimized.
    Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_THICKFRAME | WS_SYSMENU;
    TCustomForm* form = BarManager()->ParentForm();
    Params.WndParent = form ? form->Handle() : nullptr;
  } else {
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  }
  Params.ExStyle = 0;
  Params.Caption = bar_->Caption();
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
}

HFONT TdxBarControl::GetFontHandle() const {
  return bar_->UseOwnFont() ? bar_->OwnFont()->Handle() : inherited::GetFontHandle();
}

void TdxBarControl::UpdateFont() { Font()->Assign(bar_->Font()); }

void TdxBarControl::FontMetricsChanged() {
  // Laid out again around its controls: built anew, the bar would close what is open from it (a
  // menu, the quick-customizing window, a combo's list, a hint), which follows it instead.
  FitToItems();
  Invalidate();
  for (int i = 0; i < ItemLinks()->Count(); ++i)
    if (TdxBarItemControl* control = ItemLinks()->Items(i)->Control()) control->FontChanged();
  if (TdxBarSubItemControl* opener = TdxBarSubItemControl::OpenIn(this)) opener->KeepMenuAtOpener();
  if (TdxBarQuickControl* quick = OpenQuickControl(); quick && quick->BarControl() == this) quick->FollowMark();
}

int TdxBarControl::PaintKind() const {
  return IsVertical() && bar_->RotateWhenVertical() ? kPaintRotated : kPaintHorizontal;
}

bool TdxBarControl::CanAlignControl(const TdxBarItemControl* Control) const {
  // The last link is taken from all links, not the visible ones, so no shown control qualifies
  // while the last link is hidden.
  int count = ItemLinks()->Count();
  return count > 0 && ItemLinks()->Items(count - 1)->Control() == Control;
}

HBRUSH TdxBarControl::GetBackgroundBrush() const {
  if (IsFlat() && (bar_->IsMainMenu() || bar_->IsStatusBar())) return GetSysColorBrush(COLOR_BTNFACE);
  return inherited::GetBackgroundBrush();
}

bool TdxBarControl::HasMark() const {
  if (!bar_->ShowMark()) return false;
  // Hidden links bring up the mark in every style. Without them it appears for customizing, and
  // not in the standard style.
  return hasHiddenLinks_ || (BarManager()->Style() != bmsStandard && bar_->AllowQuickCustomizing());
}

RECT TdxBarControl::GetMarkRect() const {
  if (!HasMark()) return RECT{};
  if (Floating()) {
    // In the caption (client coordinates): at its left end, or in the flat look a square at its
    // right end before the close button.
    RECT r = CaptionMarkRect();
    // The caption's mark is in window coordinates. Taking off the client origin gives client
    // coordinates, with negative heights because the caption lies above the client area.
    const RECT client = const_cast<TdxBarControl*>(this)->ClientInWindow();
    OffsetRect(&r, -client.left, -client.top);
    return r;
  }
  RECT client = const_cast<TdxBarControl*>(this)->ClientRect();
  bool standard = BarManager()->Style() == bmsStandard;
  if (IsVertical()) {
    // The mark is the last 11 pixels along the bar. A vertical client area 28 wide and 200 high
    // has it from 189 to 200, and the standard style narrows it to 19 to 28.
    RECT r{client.left, client.bottom - kMarkLength, client.right, client.bottom};
    if (standard) r.left = r.right - 9;
    return r;
  }
  RECT r{client.right - kMarkLength, client.top, client.right, client.bottom};
  if (standard) r.bottom = r.top + 9;
  return r;
}

int TdxBarControl::LinkLength(TdxBarItemControl* Control) const {
  // Length is what a control takes along the bar. LinkThickness gives the other side, so callers
  // need not ask which way the bar runs.
  return IsVertical() ? Control->Height() : Control->Width();
}

int TdxBarControl::LinkThickness(TdxBarItemControl* Control) const {
  return IsVertical() ? Control->Width() : Control->Height();
}

// Fills lines link by link up to Length, preferring to break where a group starts. With links A,
// B, C and D of 30 each, a group starting at C, separators of 6 and Length 100, D would reach 126.
// The line is cut back to A and B, 60 long, and C starts the next. The links' line break flags are
// set on the way, and DrawSeparators reads them.
std::vector<TdxBarControl::TLine> TdxBarControl::WrapLines(int Length) {
  const auto& links = ItemLinks()->VisibleItems();
  std::vector<TLine> lines;
  TLine line{0, 0, 0, 0, false};
  // Set once a group had to be split because no group start was found to break at. It stays set,
  // so from then on each later group starts a line of its own.
  bool brokenInsideGroup = false;
  auto finish = [&] {
    if (line.count > 0) lines.push_back(line);
  };
  for (int i = 0; i < static_cast<int>(links.size()); ++i) {
    TdxBarItemControl* control = links[i]->Control();
    if (!control) continue;
    control->SetLineBreak(false);
    bool group = links[i]->BeginGroup();
    int sep = group && line.count > 0 ? GetSeparatorSize() : 0;
    int length = LinkLength(control);
    bool forcedByGroup = brokenInsideGroup && group && line.count > 0;
    // A line with nothing in it yet takes its link whatever the length, so a link longer than
    // Length stands alone and the loop always moves on.
    if (line.count > 0 && (forcedByGroup || line.length + sep + length > Length)) {
      // Move the break back to the last group start of the line, so the whole group goes on.
      int restart = i;
      if (!forcedByGroup)
        for (int j = i; j > line.first; --j)
          if (links[j]->BeginGroup()) {
            restart = j;
            break;
          }
      if (restart == i && !group && !forcedByGroup) brokenInsideGroup = true;
      if (restart != i) {
        // Recount the line up to the group start, and start again from there.
        line.count = restart - line.first;
        // Thickness is counted again too, as the thickest control may be among those moved to the
        // next line.
        line.length = line.thickness = 0;
        for (int j = line.first; j < restart; ++j) {
          TdxBarItemControl* c = links[j]->Control();
          if (!c) continue;
          line.length += (j > line.first && links[j]->BeginGroup() ? GetSeparatorSize() : 0) + LinkLength(c);
          line.thickness = std::max(line.thickness, LinkThickness(c));
        }
        // The loop steps back to the group start, and the links after it are measured a second
        // time as part of the new line.
        i = restart;
        control = links[i]->Control();
        group = true;
        length = LinkLength(control);
      }
      finish();
      // The last field records whether the line begins with a group. Lines that do are set apart
      // by a separator, lines that merely continue a group are not.
      line = TLine{i, 0, 0, 0, group};
      sep = 0;
      control->SetLineBreak(true);
    }
    // The count spans indexes and not controls, so links without a control inside the line are
    // included. Loops over a line have to test for them.
    line.count = i - line.first + 1;
    line.length += sep + length;
    line.thickness = std::max(line.thickness, LinkThickness(control));
  }
  finish();
  return lines;
}

int TdxBarControl::GetMinLength() {
  int length = 0;
  for (TdxBarItemLink* link : ItemLinks()->VisibleItems()) {
    TdxBarItemControl* control = link->Control();
    if (!control) continue;
    // A bar that does not wrap can shrink until just its first control is left. A wrapping one
    // must still hold its longest control.
    if (!Wraps()) {
      length = LinkLength(control);
      break;
    }
    length = std::max(length, LinkLength(control));
  }
  // A bar without controls keeps the size of one button, so it stays large enough to be seen and
  // grabbed.
  if (length == 0) length = BarManager()->ButtonWidth();
  return length + EndReserve();
}

int TdxBarControl::GetFullLength() {
  SIZE full = GetFullSize();
  return IsVertical() ? full.cy : full.cx;
}

// The size with all links in a single line, the separators between groups and the end reserve
// included. A group start on the first control adds no separator.
SIZE TdxBarControl::GetFullSize() {
  int length = 0, thickness = 0;
  bool first = true;
  for (TdxBarItemLink* link : ItemLinks()->VisibleItems()) {
    TdxBarItemControl* control = link->Control();
    if (!control) continue;
    length += (!first && link->BeginGroup() ? GetSeparatorSize() : 0) + LinkLength(control);
    thickness = std::max(thickness, LinkThickness(control));
    first = false;
  }
  length += EndReserve();
  if (thickness == 0) thickness = BarManager()->ButtonHeight();
  return IsVertical() ? SIZE{thickness, length} : SIZE{length, thickness};
}

SIZE TdxBarControl::GetSizeForWidth(int Width) {
  if (!Wraps()) return GetFullSize();
  int available = Width - EndReserve();
  // The reserve can be more than the width asked for, so the length is kept at 1 or more. Each
  // link then gets its own line.
  std::vector<TLine> lines = WrapLines(std::max(available, 1));
  int longest = 0, total = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    longest = std::max(longest, lines[i].length);
    // Two lines of 60, each 22 thick, with a group starting the second and separators of 6, give a
    // length of 60 and a thickness of 50.
    total += lines[i].thickness + (i > 0 && lines[i].groupBreak ? GetSeparatorSize() : 0);
  }
  if (lines.empty()) {
    longest = BarManager()->ButtonWidth();
    total = BarManager()->ButtonHeight();
  }
  // The result follows the longest line and not the width asked for, so a bar asked for 100 may
  // come out at 60.
  longest += EndReserve();
  return IsVertical() ? SIZE{total, longest} : SIZE{longest, total};
}

void TdxBarControl::CalcItemRects() {
  // All links are cleared, also those not visible, so that an empty rectangle means the link is
  // not on the bar.
  for (int i = 0; i < ItemLinks()->Count(); ++i) {
    ItemLinks()->Items(i)->SetItemRect(RECT{});
    if (TdxBarItemControl* c = ItemLinks()->Items(i)->Control()) c->SetLastInBar(false);
  }
  RECT client = ClientRect();
  bool vertical = IsVertical();
  int clientLength = vertical ? client.bottom - client.top : client.right - client.left;
  int clientThickness = vertical ? client.right - client.left : client.bottom - client.top;
  int available = clientLength - EndReserve();
  const auto& links = ItemLinks()->VisibleItems();
  std::vector<TLine> lines;
  if (Wraps()) {
    lines = WrapLines(std::max(available, 1));
  } else {
    // A single line is as thick as the whole client area, which centres its controls across the
    // bar.
    TLine line{0, 0, 0, clientThickness, false};
    bool hidden = false;
    for (int i = 0; i < static_cast<int>(links.size()); ++i) {
      TdxBarItemControl* control = links[i]->Control();
      if (!control) continue;
      int sep = links[i]->BeginGroup() && line.count > 0 ? GetSeparatorSize() : 0;
      // The first control stays whatever the room. At the first later one that does not fit the
      // line ends, and the rest keep their empty rectangles.
      if (line.count > 0 && line.length + sep + LinkLength(control) > available) {
        hidden = true;
        break;
      }
      line.length += sep + LinkLength(control);
      line.count = i + 1;
    }
    if (hidden && !hasHiddenLinks_) {
      hasHiddenLinks_ = true;
      available = clientLength - EndReserve();
    }
    lines.push_back(line);
  }
  int offset = 0;
  TdxBarItemControl* lastShown = nullptr;
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLine& line = lines[l];
    if (l > 0 && line.groupBreak) offset += GetSeparatorSize();
    int pos = 0;
    for (int i = line.first; i < line.first + line.count; ++i) {
      TdxBarItemControl* control = links[i]->Control();
      if (!control) continue;
      if (i > line.first && links[i]->BeginGroup()) pos += GetSeparatorSize();
      int length = LinkLength(control);
      int thickness = LinkThickness(control);
      TdxBarItemAlign align = control->Align();
      // With 300 available, a position of 100 and a length of 50, right alignment starts at 250
      // and centring at 175, while client alignment makes the control 200 long. The lower bounds
      // keep a control from sliding over the one before it.
      if (align == iaRight) pos = std::max(pos, available - length);
      if (align == iaCenter) pos += std::max(0, (available - pos - length) / 2);
      if (align == iaClient) length = std::max(length, available - pos);
      // Controls thinner than the line are centred in it: one of 22 in a line of 28 starts 3
      // pixels in.
      int across = offset + (line.thickness - thickness) / 2;
      // Columns of a wrapping vertical bar run from the right edge to the left.
      if (vertical && Wraps()) across = clientThickness - offset - line.thickness + (line.thickness - thickness) / 2;
      RECT r = vertical ? RECT{across, pos, across + thickness, pos + length}
                        : RECT{pos, across, pos + length, across + thickness};
      links[i]->SetItemRect(r);
      pos += length;
      lastShown = control;
    }
    // The last control of each line gets the mark, not just the last of the bar.
    if (lastShown) lastShown->SetLastInBar(true);
    offset += line.thickness;
  }
}

void TdxBarControl::PlaceFloating() {
  if (!Floating()) return;
  // Without a stored width the bar gets the width of all its links in one line. The border sizes
  // are added because SetBounds takes the outer size.
  SIZE size = GetSizeForWidth(bar_->FloatClientWidth() > 0 ? bar_->FloatClientWidth() : GetFullSize().cx);
  SetBounds(bar_->FloatLeft(), bar_->FloatTop(), size.cx + bar_->GetFloatBorderWidth(dsNone),
            size.cy + bar_->GetFloatBorderHeight(dsNone));
}

void TdxBarControl::Rebuild() {
  const bool dropped = MenuDropped();
  RecreateItemControls([this] { FitToItems(); });
  // The entry whose menu was open went with the old controls (hidden, removed or remade), and its
  // menu closed with it: a bar left without an open menu leaves menu mode rather than wait for Esc.
  if (dropped && IsBarControlAlive(this) && MenuDropped() && !TdxBarSubItemControl::OpenIn(this)) {
    SetMenuDropped(false);
    if (Active()) SetActive(false);
  }
}

void TdxBarControl::FitToItems() {
  if (Floating()) {
    // A floating bar keeps its present width as the wrapping width, so changed items alter its
    // height first. A docked bar leaves its size to the dock, which places its bars together.
    RECT client = ClientRect();
    SIZE size = GetSizeForWidth(client.right - client.left);
    SetBounds(Left(), Top(), size.cx + bar_->GetFloatBorderWidth(dsNone),
              size.cy + bar_->GetFloatBorderHeight(dsNone));
  } else if (dockControl_) {
    dockControl_->UpdateDock();
  }
  CalcItemRects();
}

void TdxBarControl::DrawItemControl(TdxBarItemControl* Control) {
  inherited::DrawItemControl(Control);
  RECT r = Control->ItemLink()->ItemRect();
  HDC dc = Canvas()->Handle();
  {
    // Unclipped again even when the control fails: the rest of the bar is painted after it.
    TSavedDCState state(dc);
    // The clip keeps a control that paints past its rectangle off its neighbours.
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    Control->Paint(r, PaintKind());
  }
  DrawCustomizingFrame(Control);
}

void TdxBarControl::DrawSeparators() {
  HDC dc = Canvas()->Handle();
  bool vertical = IsVertical();
  const auto& links = ItemLinks()->VisibleItems();
  RECT client = ClientRect();
  int sep = GetSeparatorSize();
  // Starts at the second link, since a separator stands before a group and nothing precedes the
  // first.
  for (size_t i = 1; i < links.size(); ++i) {
    if (!links[i]->BeginGroup() || !links[i]->Control()) continue;
    const RECT& r = links[i]->ItemRect();
    // A hidden link has no place on the bar, so there is no gap to paint before it.
    if (IsRectEmpty(&r)) continue;
    RECT gap;
    bool alongBar = links[i]->Control()->LineBreak();
    if (alongBar) {
      // Between two wrapped lines: a line along the whole bar.
      gap = vertical ? RECT{r.right, client.top, r.right + sep, client.bottom}
                     : RECT{client.left, r.top - sep, client.right, r.top};
    } else {
      gap = vertical ? RECT{r.left, r.top - sep, r.right, r.top} : RECT{r.left - sep, r.top, r.left, r.bottom};
    }
    FillRect(dc, &gap, GetBackgroundBrush());
    // A horizontal bar has vertical lines between groups and horizontal ones between wrapped
    // lines. In a vertical bar it is the other way round, which comes down to the two flags being
    // equal.
    bool lineAcross = vertical == alongBar;  // a vertical line in the gap
    if (IsFlat()) {
      RECT line = gap;
      if (lineAcross) {
        // Centres a line of one pixel in the gap: a separator of 6 puts it 2 pixels in.
        line.left += (sep - 1) / 2;
        line.right = line.left + 1;
      } else {
        line.top += (sep - 1) / 2;
        line.bottom = line.top + 1;
      }
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      RECT line = gap;
      if (lineAcross) {
        // The etched line is two pixels wide, a dark one beside a light one, so the rest of the
        // gap is split around 2 and not 1.
        line.left += (sep - 2) / 2;
        line.right = line.left + 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
      } else {
        line.top += (sep - 2) / 2;
        line.bottom = line.top + 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
      }
    }
  }
}

namespace {

// The double chevron of a mark whose bar hides links: two chevrons 4 pixels apart pointing along the
// bar, each drawn as two adjacent 3 x 5 angle lines. A horizontal bar's point right in the upper part
// of the mark; a vertical bar's point down on the right, clear of the triangle on the left.
void DrawHiddenLinksChevrons(HDC DC, const RECT& Mark, bool Vertical, int Shift, COLORREF Color) {
  for (int chevron = 0; chevron < 2; ++chevron)
    for (int stroke = 0; stroke < 2; ++stroke) {
      const int along = 4 * chevron + stroke;
      for (int d = 0; d < 3; ++d) {
        if (Vertical) {
          const int x = Mark.right - 7 + Shift, y = Mark.bottom - 9 + along + d + Shift;
          SetPixelV(DC, x + d, y, Color);
          SetPixelV(DC, x + 4 - d, y, Color);
        } else {
          // For d = 0, 1 and 2 the pixels fall on rows 0 and 4, then 1 and 3, then twice on row 2,
          // each a column further right. That is an angle with its point at the right.
          const int x = Mark.left + 2 + along + d + Shift, y = Mark.top + 2 + Shift;
          SetPixelV(DC, x, y + d, Color);
          SetPixelV(DC, x, y + 4 - d, Color);
        }
      }
    }
}

}  // namespace

void TdxBarControl::DrawMark() {
  RECT mark = GetMarkRect();
  // A floating bar's mark lies in the caption, outside the client area, and NCPaintFloating draws
  // it.
  if (Floating() || IsRectEmpty(&mark)) return;
  HDC dc = Canvas()->Handle();
  FillRect(dc, &mark, GetBackgroundBrush());
  if (BarManager()->Style() == bmsStandard) {
    // The standard look has no button here: only the chevrons, embossed.
    if (hasHiddenLinks_) {
      // The light copy goes first, one pixel down and to the right. The dark one painted over it
      // leaves a light rim, which makes the embossed look.
      DrawHiddenLinksChevrons(dc, mark, IsVertical(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawHiddenLinksChevrons(dc, mark, IsVertical(), 0, GetSysColor(COLOR_BTNSHADOW));
    }
    return;
  }
  // State 1 lights the mark or raises its edge. The pressed state 2 gets the bar's flat background
  // or a sunken edge.
  if (markState_ != 0) {
    if (IsFlat()) {
      RECT inside = mark;
      InflateRect(&inside, -1, -1);
      FillRect(dc, &inside, markState_ == 1 ? GetSelectedBrush() : BarManager()->FlatBackgroundBrush());
      FrameHighlight(dc, mark);
    } else {
      RECT edge = mark;
      DrawEdge(dc, &edge, markState_ == 1 ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    }
  }
  HBRUSH text = GetSysColorBrush(COLOR_BTNTEXT);
  HGDIOBJ oldBrush = SelectObject(dc, text);
  // Polygon outlines with the pen and fills with the brush, so both need the text colour for a
  // solid triangle.
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  if (IsVertical()) {
    int x = mark.left + 5, y = mark.top + 3;
    POINT triangle[] = {{x, y}, {x, y + 4}, {x - 2, y + 2}};
    Polygon(dc, triangle, 3);
  } else {
    // In a mark less than 17 pixels high the triangle sits one pixel lower, clear of the chevrons
    // in the upper part.
    int x = mark.left + 3, y = mark.bottom - 7 + (mark.bottom - mark.top < 17 ? 1 : 0);
    POINT triangle[] = {{x, y}, {x + 4, y}, {x + 2, y + 2}};
    Polygon(dc, triangle, 3);
  }
  // Pen and brush are put back before the pen is deleted. The brush is a system one and is not
  // deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  if (hasHiddenLinks_) DrawHiddenLinksChevrons(dc, mark, IsVertical(), 0, GetSysColor(COLOR_BTNTEXT));
}

void TdxBarControl::Paint() {
  TCustomForm* form = BarManager()->ParentForm();
  // Nothing is drawn while the bar is locked or its form is hidden.
  if (Locked() || (form && !form->Visible())) return;
  // Laid out first, so the rectangles used below match the window's present size.
  CalcItemRects();
  HDC dc = Canvas()->Handle();
  RECT client = ClientRect();
  // Starts as the whole client area and loses the rectangle of each link drawn. The background
  // then fills what is left, so no pixel under a link is painted twice and the bar does not
  // flicker.
  HRGN rest = CreateRectRgnIndirect(&client);
  TScopeExit freeRegion([rest] { DeleteObject(rest); });
  // A link failing to paint keeps neither the links after it nor the bar's own parts from being
  // drawn: its place takes the background, and its failure is reported once the bar is complete.
  TFirstFailure failures;
  for (TdxBarItemLink* link : ItemLinks()->VisibleItems()) {
    TdxBarItemControl* control = link->Control();
    const RECT& r = link->ItemRect();
    if (!control || IsRectEmpty(&r)) continue;
    if (!failures.Run([this, control] { DrawItemControl(control); })) continue;
    HRGN item = CreateRectRgnIndirect(&r);
    CombineRgn(rest, rest, item, RGN_DIFF);
    DeleteObject(item);
  }
  {
    TSavedDCState state(dc);
    // RGN_AND narrows the existing clip and does not replace it, so painting stays within the part
    // that needs it.
    ExtSelectClipRgn(dc, rest, RGN_AND);
    FillRect(dc, &client, GetBackgroundBrush());
  }
  // These come after the background fill, which would otherwise cover them.
  DrawSeparators();
  DrawMark();
  DrawMDIButtons();
  failures.Rethrow();
}

// --- Frame ---

void TdxBarControl::WMNCCalcSize(TMessage& Message) {
  // The first rectangle lies at the start of the structure, so the cast holds for both forms of
  // the message. It arrives as the window's bounds and leaves as the client area.
  RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
  Message.Result = 0;
  if (Floating()) {
    int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
    int caption = GetSystemMetrics(SM_CYSMCAPTION);
    if (IsFlat()) {
      InflateRect(&r, -frameX, -frameY);
      r.top += caption;
    } else {
      // The borders outside the flat look are uneven: 4 pixels more at each side, 2 under the
      // caption and 1 at the bottom. The painters do not repeat these numbers but ask
      // ClientInWindow.
      r.left += frameX + 4;
      r.right -= frameX + 4;
      r.top += frameY + caption + 2;
      r.bottom -= frameY + 1;
    }
    return;
  }
  if (bar_->BorderStyle() == bbsSingle) {
    // Two pixels of frame go off each side, then the grip's room off the leading end: the top of a
    // vertical bar, the left of a horizontal one.
    InflateRect(&r, -2, -2);
    if (IsVertical())
      r.top += BarManager()->GripSize();
    else
      r.left += BarManager()->GripSize();
  } else if (bar_->IsStatusBar()) {
    r.top += 2;
  }
  // Kept as the answer of this moment, so the member tells whether the present client area leaves
  // room for the grip.
  sizeGripShown_ = bar_->HasSizeGrip();
  if (sizeGripShown_) r.right -= GetSystemMetrics(SM_CXHSCROLL);
}

void TdxBarControl::NCPaintDocked() {
  if (bar_->IsStatusBar()) NCPaintStatusBar();
  if (bar_->BorderStyle() != bbsSingle) return;
  HDC dc = GetWindowDC(Handle());
  // The window device context has its origin at the window's corner, so the rectangles below start
  // at 0, 0. It is released on every way out.
  TScopeExit release([&] { ReleaseDC(Handle(), dc); });
  RECT window;
  GetWindowRect(Handle(), &window);
  RECT r{0, 0, window.right - window.left, window.bottom - window.top};
  RECT inner = r;
  InflateRect(&inner, -2, -2);
  // The ring between the frame and the client area (the grip side).
  const RECT client = ClientInWindow();
  // Declared after the release above, so it is undone first and the clip is restored before the
  // device context goes back.
  TSavedDCState state(dc);
  // The client area is cut out because Paint draws it. Filling it here as well would make it
  // flicker or wipe the links.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  FillRect(dc, &inner, GetBackgroundBrush());
  if (IsFlat()) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT ring = r;
    InflateRect(&ring, -1, -1);
    FrameRect(dc, &ring, GetBackgroundBrush());
    // Its corners in the outer colour round the frame off.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (POINT corner : {POINT{ring.left, ring.top}, POINT{ring.right - 1, ring.top}, POINT{ring.left, ring.bottom - 1},
                         POINT{ring.right - 1, ring.bottom - 1}})
      SetPixelV(dc, corner.x, corner.y, face);
  } else {
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    RECT ring = r;
    InflateRect(&ring, -1, -1);
    FrameRect(dc, &ring, GetBackgroundBrush());
  }
  // The grip, GripOffset after the frame on the leading side, 3 pixels wide.
  int offset = 2 + BarManager()->GripOffset();
  // With a GripOffset of 2 the grip runs from 4 to 7 along the bar, and it stays one pixel inside
  // the frame across it.
  RECT grip = IsVertical() ? RECT{inner.left + 1, offset, inner.right - 1, offset + 3}
                           : RECT{offset, inner.top + 1, offset + 3, inner.bottom - 1};
  switch (BarManager()->Style()) {
    case bmsStandard:
      // The standard look has two raised bars side by side, the second 3 pixels further along.
      for (int k = 0; k < 2; ++k) {
        RECT bar = grip;
        OffsetRect(&bar, IsVertical() ? 0 : 3 * k, IsVertical() ? 3 * k : 0);
        FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &bar, BDR_RAISEDINNER, BF_RECT);
      }
      break;
    case bmsEnhanced:
      if (IsVertical())
        InflateRect(&grip, -1, 0);
      else
        InflateRect(&grip, 0, -1);
      DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
      break;
    case bmsFlat: {
      if (IsVertical())
        InflateRect(&grip, -3, 0);
      else
        InflateRect(&grip, 0, -3);
      int count = IsVertical() ? grip.right - grip.left : grip.bottom - grip.top;
      // Every second line across the grip is dark, starting with the first, which gives a ribbed
      // strip.
      for (int k = 0; k < count; ++k) {
        RECT line = IsVertical() ? RECT{grip.left + k, grip.top, grip.left + k + 1, grip.bottom}
                                 : RECT{grip.left, grip.top + k, grip.right, grip.top + k + 1};
        FillRect(dc, &line, k % 2 == 0 ? GetSysColorBrush(COLOR_BTNSHADOW) : GetBackgroundBrush());
      }
      break;
    }
  }
}

// Gives the client area relative to the window's corner, as painting the frame needs it. A window
// at 100, 100 whose client area starts at 104, 120 on the screen gives an offset of 4, 20.
RECT TdxBarControl::ClientInWindow() {
  RECT window;
  GetWindowRect(Handle(), &window);
  POINT origin{0, 0};
  ::ClientToScreen(Handle(), &origin);
  RECT client = ClientRect();
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  return client;
}

namespace {

// The floating caption's font: the system small-caption font, or, when the manager keeps its own
// font, that font's face at the small-caption height but never below 11 pixels, so the caption
// stays readable with a tiny system setting.
HFONT CreateFloatingCaptionFont(const LOGFONT& SmallCaption, TdxBarManager* Manager, TFont* BarFont) {
  LOGFONT font = SmallCaption;
  if (!Manager->UseSystemFont()) {
    SetLogFontFaceName(font, BarFont->Name());
    // A negative height asks for the height of the characters without the leading. A setting of -8
    // becomes -11, while -12 stays as it is. The caller deletes the font.
    font.lfHeight = -std::max<LONG>(std::abs(font.lfHeight), 11);
  }
  return CreateFontIndirect(&font);
}

}  // namespace

void TdxBarControl::NCPaintFloating() {
  HDC dc = GetWindowDC(Handle());
  TScopeExit release([&] { ReleaseDC(Handle(), dc); });
  RECT window;
  GetWindowRect(Handle(), &window);
  RECT r{0, 0, window.right - window.left, window.bottom - window.top};
  const RECT client = ClientInWindow();
  // Everything outside the client area: frame, caption, and the ring around the client.
  TSavedDCState state(dc);
  // Paint draws the client area, so the fill below must not reach it.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  FillRect(dc, &r, GetBackgroundBrush());
  if (IsFlat()) {
    FrameRect(dc, &r, BarManager()->FlatBorderBrush());
    RECT ring = r;
    InflateRect(&ring, -1, -1);
    FrameRect(dc, &ring, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
  }
  RECT caption = FloatingCaptionRect();
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  TCustomForm* form = BarManager()->ParentForm();
  bool formActive = form && form->HandleAllocated() && GetActiveWindow() == form->Handle();
  // The caption shows as active together with the form, not with the bar itself. The flat look
  // uses the inactive colour throughout.
  int captionColor = IsFlat() || !formActive ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION;
  FillRect(dc, &caption, GetSysColorBrush(captionColor));
  RECT text = caption;
  const RECT mark = CaptionMarkRect();
  if (!IsRectEmpty(&mark)) {
    // The mark stands on the right in the flat look and on the left otherwise, so it shortens the
    // title from that side.
    if (IsFlat())
      text.right = mark.left;
    else
      text.left = mark.right + 1;  // 3 pixels after the mark with the 2 below
    DrawCaptionMark(dc, mark);
  }
  if (bar_->AllowClose()) {
    RECT close = CloseButtonRect();
    // The title may already end at the mark, which in the flat look comes before the button, so
    // the nearer edge counts.
    text.right = std::min(text.right, close.left);
    if (IsFlat()) {
      if (closeButtonDown_ || closeButtonHot_) {
        FrameHighlight(dc, close);
        RECT inside = close;
        InflateRect(&inside, -1, -1);
        FillRect(dc, &inside, closeButtonDown_ ? GetDownBrush() : GetSelectedBrush());
      }
      RECT cross = close;
      InflateRect(&cross, -3, -4);
      const bool hot = closeButtonHot_ && !closeButtonDown_;
      HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(hot ? COLOR_BTNTEXT : COLOR_CAPTIONTEXT));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      // Clearing the lowest bit makes the size even, 9 becoming 8, so both strokes of the cross
      // have equal extents.
      int size = std::min(cross.right - cross.left, cross.bottom - cross.top) & ~1;
      MoveToEx(dc, cross.left, cross.top, nullptr);
      LineTo(dc, cross.left + size, cross.top + size);
      MoveToEx(dc, cross.left + size - 1, cross.top, nullptr);
      LineTo(dc, cross.left - 1, cross.top + size);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    } else {
      // The button is drawn one pixel smaller than its rectangle, and the rim left around it takes
      // the caption's colour.
      FrameRect(dc, &close, GetSysColorBrush(captionColor));
      InflateRect(&close, -1, -1);
      DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE | (closeButtonDown_ ? DFCS_PUSHED : 0));
    }
  }
  text.left += 2;
  HFONT font = CreateFloatingCaptionFont(metrics.lfSmCaptionFont, BarManager(), bar_->Font());
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  String title = bar_->Caption();
  DrawText(dc, title.c_str(), static_cast<int>(title.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The font must be out of the device context before it can be deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

// The message is not passed on, since the default handling would draw the system's own caption and
// frame over these.
void TdxBarControl::WMNCPaint(TMessage& Message) {
  Message.Result = 0;
  if (Floating())
    NCPaintFloating();
  else
    NCPaintDocked();
}

void TdxBarControl::WMNCHitTest(TMessage& Message) {
  // These macros keep the sign, which matters on a screen left of or above the main one, where
  // coordinates are negative.
  POINT screen{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  RECT window;
  GetWindowRect(Handle(), &window);
  if (!PtInRect(&window, screen)) {
    Message.Result = HTNOWHERE;
    return;
  }
  // Apart from a floating bar's sizing frame, the whole bar answers as client area: a press off the
  // controls drags it.
  if (Floating()) {
    if (OverCloseButton(screen)) {
      // The flat look tracks its close button itself, as client area: it is hot under the mouse.
      Message.Result = IsFlat() ? HTCLIENT : HTCLOSE;
      return;
    }
    // The default answer knows the sizing frame. FloatingSizingHit then decides what of it holds
    // for this bar.
    inherited::Dispatch(Message);
    Message.Result = FloatingSizingHit(Message.Result, screen, window);
    return;
  }
  Message.Result = OverSizeGrip(screen, window) ? HTBOTTOMRIGHT : HTCLIENT;
}

void TdxBarControl::WMGetMinMaxInfo(TMessage& Message) {
  auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  // A framed window is otherwise held to the system's minimum width, which is more than a bar of a
  // few buttons needs.
  info->ptMinTrackSize = POINT{10, 10};
  info->ptMaxTrackSize = POINT{30000, 30000};
  info->ptMaxSize = POINT{30000, 30000};
  info->ptMaxPosition = POINT{30000, 30000};
  Message.Result = 0;
}

// Claims the keys a dialog would use for moving between controls, so that arrows, Tab, Enter and
// Esc reach WMKeyDown.
void TdxBarControl::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS; }

// --- Moving ---

bool TdxBarControl::IsDragPlace(POINT ClientPoint) const {
  TdxBarItemControl* control = FindControlAt(ClientPoint);
  // A disabled control counts as empty bar and can be dragged by. While customizing it does not,
  // since a press there is meant for the control.
  if (control && (control->IsEnabled() || IsCustomizing())) return false;
  RECT mark = GetMarkRect();
  return !PtInRect(&mark, ClientPoint) && MDIButtonAt(ClientPoint) < 0;
}

int TdxBarControl::EndReserve() const {
  // A floating bar's mark is in the caption and takes no length here. A docked bar with a mark and
  // 50 pixels of MDI buttons reserves 61.
  return (!Floating() && HasMark() ? kMarkLength : 0) + MDIButtonsLength();
}

// The bar's own parts are tried before the links: the mark, the MDI buttons, an edit's sizing edge
// and the flat close button. What remains goes to a control or starts a drag.
void TdxBarControl::WMLButtonDown(TMessage& Message) {
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  ActivateOwnerFormForPress();
  RECT mark = GetMarkRect();
  if (PtInRect(&mark, p) && !IsCustomizing() && !SkipsNextClick()) {
    // A second press on an open mark takes it back to hot, so the mark works as a toggle.
    SetMarkState(markState_ == 2 ? 1 : 2);
    return;
  }
  if (StartMDIButtonPress(p)) return;
  if (StartEditSizing()) return;
  // WMNCHitTest answers client area over the flat close button, so its press arrives here. The
  // test wants screen coordinates.
  if (IsFlat() && StartCloseButtonPress(ClientToScreen(p))) return;
  if (!IsDragPlace(p)) {
    inherited::Dispatch(Message);
    return;
  }
  // Menu mode ends before the drag starts, so no menu stays open from a bar that moves away.
  SetActive(false);
  POINT grab = p;
  ::ClientToScreen(Handle(), &grab);
  bar_->Bars()->DragBar(this, grab);
}

void TdxBarControl::WMLButtonDblClk(TMessage& Message) {
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  // Two quick presses arrive as a press and a double click, so the close button has to be tried
  // here as well.
  if (IsFlat() && StartCloseButtonPress(ClientToScreen(p))) return;
  if (IsDragPlace(p) && !BarManager()->IsDesigning()) {
    bar_->Bars()->ToggleDocking(this);
    return;
  }
  TdxBarItemControl* control = FindControlAt(p);
  // Reached for controls with an action of their own, such as the system menu entry, which runs
  // its menu's default command.
  if (control && control->HasDoubleClickAction() && control->IsEnabled()) {
    control->DoubleClick();
    return;
  }
  // A second press on a control is a press again.
  Message.Msg = WM_LBUTTONDOWN;
  inherited::Dispatch(Message);
}

// --- Menu mode ---

void TdxBarControl::SetActive(bool Value) {
  // LeaveMenuMode switches the bar off through the inherited method, so it does not come back
  // here. While customizing, menu mode is left alone.
  if (!Value && Active() && !IsCustomizing()) LeaveMenuMode();
  inherited::SetActive(Value);
}

void TdxBarControl::SelectItem(TdxBarItemControl* Control) {
  TdxBarItemControl* old = SelectedControl();
  inherited::SelectItem(Control);
  // Not selected after all: the old selection's closing made the controls again.
  if (!IsBarControlAlive(this) || Control == old || !Control || SelectedControl() != Control || Control->Active() ||
      IsCustomizing())
    return;
  // Selecting alone just marks the entry; this activates it. A control that was already selected
  // or active is not activated twice.
  Control->ControlActivate(true);
}

void TdxBarControl::Close() {
  // Comes first, because giving the focus back and clearing the selection need the bar as it was.
  LeaveMenuMode();
  inherited::Close();
}

void TdxBarControl::EnterMenuMode(TdxBarItemControl* Control) {
  // Without a control given, the first visible link that has one is selected. If none has, the bar
  // goes active with no selection.
  if (!Control)
    for (TdxBarItemLink* link : ItemLinks()->VisibleItems())
      if ((Control = link->Control())) break;
  // Read before the selection, as activating an entry may move the focus, for instance into an
  // edit.
  focusedWindow_ = GetFocus();
  SelectItem(Control);
  SetActive(true);
  // LeaveMenuMode goes by this to tell whether this bar is the one in menu mode.
  BarManager()->SetKeyboardBarControl(this);
}

void TdxBarControl::LeaveMenuMode() {
  // A bar not in menu mode returns here, so Close and SetActive can call this at any time.
  if (BarManager()->KeyboardBarControl() != this) return;
  // Cleared before the selection changes, so a nested call made on the way returns at the check
  // above and does not restore the focus twice.
  BarManager()->SetKeyboardBarControl(nullptr);
  SelectItem(nullptr);
  inherited::SetActive(false);
  // Copied and cleared before the focus moves, since moving it sends messages that may lead back
  // into this bar.
  HWND focus = focusedWindow_;
  focusedWindow_ = nullptr;
  // Menu mode ends also because another form took the activation: the focus does not take it back
  // from that one (a bar window holding an edit item's focus is active for the form).
  HWND active = GetActiveWindow();
  bool takenAway = active && active != GetAncestor(focus, GA_ROOT) &&
                   !dynamic_cast<TCustomdxBarControl*>(FindControl(active));
  // The remembered window may have been destroyed or hidden in the meantime, and then the focus
  // stays where it is.
  if (focus && IsWindow(focus) && IsWindowVisible(focus) && !takenAway) ::SetFocus(focus);
}

void TdxBarControl::PressControl(TdxBarItemControl* Control) {
  bool interactive = Control && Control->IsEnabled() && (Control->CanSelect() || Control->CanClickItem());
  // A press on empty bar, or on a control that can be neither selected nor clicked, ends menu
  // mode.
  if (!interactive) {
    SetActive(false);
    return;
  }
  // A bar already in menu mode just changes its selection. Entering again would remember the
  // present focus in place of the one to return to.
  if (Active())
    SelectItem(Control);
  else
    EnterMenuMode(Control);
}

void TdxBarControl::WMKeyDown(TMessage& Message) {
  // Kept to tell afterwards whether the key moved to another entry. It is compared but never
  // followed, as the control may be gone by then.
  TdxBarItemControl* selected = SelectedControl();
  inherited::Dispatch(Message);
  // The key may have freed the bar or closed its menus, and nothing more is done with it then.
  if (!IsBarControlAlive(this) || !ActiveBarControl()) return;
  // A menu the keys opened on the next or previous entry starts with its first entry selected.
  if (auto* entry = dynamic_cast<TdxBarSubItemControl*>(SelectedControl());
      entry && entry != selected && entry->IsOpen() && !entry->SubMenu()->SelectedControl())
    if (TdxBarItemLink* first = entry->SubMenu()->ItemLinks()->FirstSelectable())
      entry->SubMenu()->SelectItem(first->Control());
  auto key = static_cast<WORD>(Message.WParam);
  if (key == VK_ESCAPE) {
    Close();
  } else if (key == VK_RETURN && SelectedControl()) {
    // Enter acts on the bar's selected entry after the inherited handling, and does nothing when
    // no entry is selected.
    SelectedControl()->ControlClick(false);
  }
}

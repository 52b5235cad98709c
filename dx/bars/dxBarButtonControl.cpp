/*
 * Shows a button item in a toolbar or a menu: it measures and paints the button, handles presses
 * and keys, and opens the menu of a bsDropDown button. A press on the arrow or a key leads to
 * DropDown, which records the open menu and has its window call CloseUp when it closes; while
 * droppedDown_ is set, neither Click nor a second DropDown does anything. GetLength measures along
 * the text and GetThickness across it, and GetWidth and GetHeight swap them for a rotated caption.
 * Their allowances belong to the insets used in painting, so the two must be changed together.
 */
#include "dx/bars/dxBarButtonControl.h"

#include <algorithm>

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarMenuCheckMark.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarStretchedImage.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/dxBarVerticalText.h"
#include "platform/forms/ImgList.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarButtonControl)

TdxBarButtonControl::TdxBarButtonControl(TdxBarItemLink* ALink) : TdxBarItemControl(ALink) {}

// The open menu's window holds a callback that captures this control. Closing the menu here
// removes that callback before the control is gone.
TdxBarButtonControl::~TdxBarButtonControl() { CloseDropDownMenu(); }

bool TdxBarButtonControl::IsDropDownButton() const {
  TdxBarButton* button = Button();
  return button && button->ButtonStyle() == bsDropDown;
}

void TdxBarButtonControl::CloseDropDownMenu() {
  if (!droppedDown_) return;
  // The menu that was opened, not the button's current one: the button may have let go of it (or
  // be gone) while the menu is still open. A freed menu has told this control through CloseUp.
  TdxBarPopupMenu* menu = droppedMenu_;
  droppedDown_ = false;
  droppedMenu_ = nullptr;
  if (menu && menu->MenuControl()) {
    // The callback is taken off before the menu closes, so CloseUp does not run: it would repaint
    // the control and could close the parent bar, which is not wanted when the control itself ends
    // the menu.
    menu->MenuControl()->OwnerCloseUp = nullptr;
    menu->MenuControl()->CloseMenu();
  }
}

void TdxBarButtonControl::ControlInactivate(bool Immediately) {
  CloseDropDownMenu();
  TdxBarItemControl::ControlInactivate(Immediately);
}

bool TdxBarButtonControl::WantsKey(WORD Key) const {
  if (!IsDropDownButton()) return false;
  return InMenu() ? Key == VK_RIGHT : (Key == VK_UP || Key == VK_DOWN);
}

void TdxBarButtonControl::KeyDown(WORD Key) {
  if (Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) DropDown(false);
}

void TdxBarButtonControl::CloseUp() {
  droppedDown_ = false;
  droppedMenu_ = nullptr;
  Repaint();
  TCustomdxBarControl* parent = Parent();
  if (!parent) return;
  // A press on the button closed the menu: on the arrow that press must not open it again, on the
  // button part it goes on to click the button.
  if (int part = HeldMouseButtonPart()) {
    parent->SetSkipNextClick(part == 2);
    // A menu holding this control stays open; only a toolbar is closed here.
    if (!InMenu()) parent->Close();
    return;
  }
  // A command run from the menu (or a click elsewhere) ends the toolbar's menu mode as well; keys
  // that only step back leave it.
  bool stepsBack = GetKeyState(VK_ESCAPE) < 0 || GetKeyState(VK_LEFT) < 0 || GetKeyState(VK_RIGHT) < 0;
  if (!stepsBack) parent->Close();
}

void TdxBarButtonControl::DropDown(bool ByMouse) {
  TdxBarButton* button = Button();
  if (droppedDown_ || !IsEnabled() || !button || !button->DropDownEnabled() || !button->DropDownMenu()) return;
  // A menu already shown (from another link of the button, or the very menu that holds this
  // control) is not shown again, and this control does not take it over.
  if (button->DropDownMenu()->MenuControl()) return;
  // Set before the repaint, because PressedLook and the arrow's edge read it. It also turns away
  // another DropDown that arrives while this one is still opening the menu.
  droppedDown_ = true;
  ControlActivate(true);
  Repaint();
  TCustomdxBarControl* parent = Parent();
  RECT r = ItemLink()->ItemRect();
  bool beside = InMenu() || parent->IsVertical();
  // Beside the control the menu is raised by its own top offset, so its first entry lines up with the
  // control; a flat toolbar's menu keeps to the control's top, where its frame joins the button.
  int raised = !beside ? 0 : IsFlat() ? (InMenu() ? 2 : 0) : 3;
  POINT at = parent->ClientToScreen(beside ? POINT{r.right, r.top - raised} : POINT{r.left, r.bottom});
  TdxBarPopupMenu* menu = button->DropDownMenu();
  droppedMenu_ = menu;
  // The menu is nonmodal for this call only. The scope exit sets it back on each way out,
  // including the return when no window came up.
  menu->SetNonModal(true);
  TScopeExit modal([menu] { menu->SetNonModal(false); });
  menu->PopupEx(at.x, at.y, beside ? r.right - r.left : 0, beside ? 0 : r.bottom - r.top);
  TdxBarSubMenuControl* window = menu->MenuControl();
  // Without a window no CloseUp will come, so the state is undone here; otherwise droppedDown_
  // would stay set and block later clicks and openings.
  if (!window) {
    droppedDown_ = false;
    droppedMenu_ = nullptr;
    return;
  }
  window->OwnerCloseUp = [this] { CloseUp(); };
  window->SetOpenerBarControl(parent);
  if (IsFlat()) {
    POINT topLeft = parent->ClientToScreen(POINT{r.left, r.top});
    window->SetOwnerRect(RECT{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top});
    window->UpdateShadow();
  }
  if (!ByMouse) {
    TdxBarItemLink* first = menu->ItemLinks()->FirstSelectable();
    if (first) window->SelectItem(first->Control());
  }
}

TdxBarPaintStyle TdxBarButtonControl::PaintStyle() const {
  TdxBarPaintStyle style = ItemLink()->PaintStyle();
  // A toolbar button in the standard style without a glyph would be blank, so it shows its
  // caption. In a menu the link's style is kept, since PaintMenuItem writes the caption in any
  // style.
  if (!InMenu() && style == psStandard && !HasGlyph()) return psCaption;
  return style;
}

bool TdxBarButtonControl::ShowsCaption() const {
  TdxBarPaintStyle style = PaintStyle();
  return style == psCaption || style == psCaptionGlyph;
}

int TdxBarButtonControl::GetArrowWidth() const { return BarManager()->ArrowWidth(); }

// With a text size of 19 and a ButtonHeight of 22, an upright toolbar button gets 22, a menu row
// 19, or 21 in the flat look. Lowered adds 2 for the one-pixel frame that Paint draws on both
// sides.
int TdxBarButtonControl::GetThickness() const {
  TCustomdxBarControl* parent = Parent();
  TdxBarManager* manager = BarManager();
  int thickness = parent->TextSize();
  bool rotated = parent->PaintKind() == kPaintRotated;
  if (InMenu()) {
    if (IsFlat()) thickness += 2;
  } else if (ShowsCaption()) {
    thickness = std::max(thickness, rotated ? manager->ButtonWidth() : manager->ButtonHeight());
  } else {
    thickness = manager->ButtonHeight();
  }
  TdxBarButton* button = Button();
  return thickness + (button && button->Lowered() ? 2 : 0);
}

int TdxBarButtonControl::GetLength() const {
  TCustomdxBarControl* parent = Parent();
  TdxBarManager* manager = BarManager();
  TCanvas* canvas = parent->Canvas();
  String caption = StripAccelerators(GetCaption());
  int length;
  if (InMenu()) {
    // For a caption 60 wide and a text size of 20 this gives 60 + 40 + 6 = 106. A shortcut text 40
    // wide adds 40 + 20 - 6 = 54, making 160, and the flat look's 9 brings it to 169.
    length = canvas->TextWidth(caption) + 2 * parent->TextSize() + 6;
    if (TShortCut shortCut = GetShortCut())
      length += canvas->TextWidth(ShortCutToText(shortCut)) + parent->TextSize() - 6;
    if (IsFlat()) length += 9;
  } else if (ShowsCaption()) {
    bool rotated = parent->PaintKind() == kPaintRotated;
    length = canvas->TextWidth(caption);
    // DrawCaption indents a lone caption by half the font size, so the whole size leaves the same
    // room at the end: a text of 50 at size 8 takes 58 and runs from 4 to 54. With a glyph the
    // indent is the glyph cell, and 4 remain after the text.
    if (PaintStyle() == psCaption)
      length += canvas->Font()->Size();
    else
      length += 4 + (rotated ? manager->ButtonHeight() : manager->ButtonWidth());
  } else {
    length = manager->ButtonWidth();
  }
  TdxBarButton* button = Button();
  return length + (button && button->Lowered() ? 2 : 0);
}

int TdxBarButtonControl::GetHeight() {
  if (Parent()->PaintKind() == kPaintRotated && ShowsCaption()) return GetLength();
  return GetThickness();
}

int TdxBarButtonControl::GetWidth() {
  int width = Parent()->PaintKind() == kPaintRotated && ShowsCaption() ? GetThickness() : GetLength();
  TdxBarButton* button = Button();
  // The arrow is added to the width even on a rotated bar, because Paint cuts it off the right
  // side whichever way the caption runs.
  if (!InMenu() && button && button->ButtonStyle() == bsDropDown) width += GetArrowWidth();
  return width;
}

bool TdxBarButtonControl::ClosesMenusOnClick() const {
  if (!InMenu()) return true;
  TdxBarButton* button = Button();
  return !button || button->CloseSubMenuOnClick();
}

bool TdxBarButtonControl::DrawSelected() const {
  return (IsSelected() && !Parent()->IsCustomizing()) || Pressed();
}

bool TdxBarButtonControl::PressedLook() const {
  TCustomdxBarControl* parent = Parent();
  TdxBarButton* button = Button();
  // While the menu is open the button part does not show the mouse press; the arrow's sunken edge
  // shows the open state instead.
  bool tracking = IsSelected() && parent->PressedControl() == this && parent->PressedInside() && !droppedDown_;
  // A check button shows its lasting state through Down, so Pressed must not shift it a second
  // time.
  return tracking || (Pressed() && !(button && button->ButtonStyle() == bsChecked));
}

int TdxBarButtonControl::HeldMouseButtonPart() const {
  if (!Parent() || !Parent()->HandleAllocated()) return 0;
  POINT cursor;
  // When no such press is reported, the left button's present state and the present cursor
  // position decide.
  if (!dxbars_internal::LeftPressClosingMenus(cursor)) {
    if (GetKeyState(VK_LBUTTON) >= 0) return 0;
    GetCursorPos(&cursor);
  }
  POINT p = Parent()->ScreenToClient(cursor);
  RECT r = ItemLink()->ItemRect();
  if (!PtInRect(&r, p)) return 0;
  // The result is 2 for the arrow, 1 for the rest of the button and 0 for no press on it. With an
  // item from 100 to 140 and an arrow width of 11, the arrow starts at x = 129.
  return IsDropDownButton() && p.x >= r.right - GetArrowWidth() ? 2 : 1;
}

void TdxBarButtonControl::ControlPress(bool) {
  if (HeldMouseButtonPart() == 2) {
    DropDown(true);
    return;
  }
  if (!InMenu() || IsDropDownButton()) Repaint();
}

void TdxBarButtonControl::Click(bool ByMouse) {
  // CloseUp clears droppedDown_, so a press on the button part that has just closed the menu can
  // still go on to click.
  if (droppedDown_) return;
  TdxBarButton* button = Button();
  if (button && button->ButtonStyle() == bsChecked) button->SetDown(!button->Down());
  ControlInactivate(true);
  if (InMenu()) PlayMenuSound(1);
  TdxBarItemControl::Click(ByMouse);
}

// A flat menu keeps its glyph column in the face colour, whatever the entries' background.
HBRUSH TdxBarButtonControl::GlyphColumnBrush() const {
  return IsFlat() && InMenu() ? Parent()->GetBackgroundBrush() : Parent()->ItemBrush();
}

void TdxBarButtonControl::DrawGlyphCell(const RECT& Cell, bool PressedLook, bool Down, bool Selected,
                                        bool NoGlyph, int Kind) {
  TCustomdxBarControl* parent = Parent();
  HDC dc = parent->Canvas()->Handle();
  bool flat = IsFlat();
  HBRUSH brush;
  if (flat) {
    if (Selected && (Down || PressedLook))
      brush = parent->GetDownBrush();
    else if (Selected)
      brush = parent->GetSelectedBrush();
    else if (Down)
      brush = parent->GetDownPatternBrush();
    else
      brush = GlyphColumnBrush();
  } else {
    brush = Down && IsEnabled() ? (Selected ? parent->GetDownBrush() : parent->GetDownPatternBrush())
                                : parent->ItemBrush();
  }
  // A framed cell leaves its outer pixel to the frame drawn below; an unframed one is filled to
  // the edge, so nothing old shows through.
  RECT fill = Cell;
  bool framed = Down || Selected;
  if (framed) InflateRect(&fill, -1, -1);
  FillRect(dc, &fill, brush);
  if (!NoGlyph && HasGlyph())
    DrawGlyph(Cell, Kind, flat ? 0 : (Down ? 1 : 0) + (PressedLook ? 1 : 0), Selected, Down || PressedLook);
  if (!framed) return;
  RECT frame = Cell;
  if (flat)
    FrameHighlight(dc, frame);
  else
    DrawEdge(dc, &frame, Down || PressedLook ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

void TdxBarButtonControl::DrawCaption(RECT R, bool PressedLook, bool Down, bool Selected, int Kind) {
  TCustomdxBarControl* parent = Parent();
  TCanvas* canvas = parent->Canvas();
  HDC dc = canvas->Handle();
  const bool turned = Kind == kPaintRotated;
  const int indent = PaintStyle() == psCaption ? canvas->Font()->Size() / 2
                     : turned                  ? BarManager()->ButtonHeight()
                                               : BarManager()->ButtonWidth();
  (turned ? R.top : R.left) += indent;
  if (!IsFlat()) {
    // The same sum goes to DrawGlyph for the glyph: 1 for down or pressed, 2 for both. The flat
    // look shows these states by colour and does not shift.
    int shift = (Down ? 1 : 0) + (PressedLook ? 1 : 0);
    OffsetRect(&R, shift, shift);
  }
  String caption = GetCaption();
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, canvas->Font()->Handle());
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP;
  auto draw = [&](RECT r, int color) {
    SetTextColor(dc, GetSysColor(color));
    if (turned)
      DrawVerticalText(dc, caption, r, DT_LEFT);
    else
      ::DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &r, format);
  };
  if (!IsEnabled()) {
    if (IsFlat() || Selected) {
      draw(R, COLOR_GRAYTEXT);
    } else {
      // The light copy, one pixel down and right, must be drawn first so that the dark text lies
      // over it and looks engraved.
      RECT shadow = R;
      OffsetRect(&shadow, 1, 1);
      draw(shadow, COLOR_BTNHIGHLIGHT);
      draw(R, COLOR_BTNSHADOW);
    }
    return;
  }
  bool highlight = IsFlat() && (PressedLook || (Down && Selected));
  draw(R, highlight ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
}

void TdxBarButtonControl::DrawText(RECT R, const String& Text, UINT Format, bool Selected) {
  HDC dc = Parent()->Canvas()->Handle();
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, Parent()->Canvas()->Font()->Handle());
  auto draw = [&](RECT r, int color) {
    SetTextColor(dc, GetSysColor(color));
    ::DrawText(dc, Text.c_str(), static_cast<int>(Text.size()), &r, Format | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
  };
  if (IsEnabled()) {
    draw(R, Selected && !IsFlat() ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  } else if (Selected || IsFlat()) {
    draw(R, COLOR_GRAYTEXT);
  } else {
    RECT shadow = R;
    OffsetRect(&shadow, 1, 1);
    draw(shadow, COLOR_BTNHIGHLIGHT);
    draw(R, COLOR_BTNSHADOW);
  }
}

// The flat look's frame of a menu row: the highlight colour round a selected row; otherwise the
// glyph column's face and the background continued to the row's edges. The row inside it is left.
RECT TdxBarButtonControl::FrameFlatMenuRow(const RECT& R, bool Selected) {
  if (!IsFlat()) return R;
  HDC dc = Parent()->Canvas()->Handle();
  if (Selected) {
    FrameHighlight(dc, R);
  } else {
    // This edge must meet the caption area of PaintMenuItem. For a row from 0 to 150, 22 high, it
    // is 23; the inner row starts at 1 with a cell of 20, so the glyph ends at 21 and the flat
    // caption begins 2 further, also at 23.
    int columnRight = R.left + (R.bottom - R.top) + 1;
    auto line = [dc](RECT Line, HBRUSH Brush) { FillRect(dc, &Line, Brush); };
    HBRUSH face = GlyphColumnBrush(), background = Parent()->ItemBrush();
    line(RECT{R.left, R.top, columnRight, R.top + 1}, face);
    line(RECT{R.left, R.bottom - 1, columnRight, R.bottom}, face);
    line(RECT{R.left, R.top, R.left + 1, R.bottom}, face);
    line(RECT{columnRight, R.top, R.right, R.top + 1}, background);
    line(RECT{columnRight, R.bottom - 1, R.right, R.bottom}, background);
    line(RECT{R.right - 1, R.top, R.right, R.bottom}, background);
  }
  RECT inner = R;
  InflateRect(&inner, -1, -1);
  return inner;
}

void TdxBarButtonControl::PaintMenuItem(const RECT& Row) {
  TCustomdxBarControl* parent = Parent();
  HDC dc = parent->Canvas()->Handle();
  TdxBarButton* button = Button();
  bool selected = DrawSelected();
  const RECT R = FrameFlatMenuRow(Row, selected);
  bool down = button && button->Down();
  bool showGlyph = PaintStyle() != psCaption && PaintStyle() != psCaptionInMenu ? true : false;
  showGlyph = showGlyph && HasGlyph();
  int cell = R.bottom - R.top;
  RECT glyph{R.left, R.top, R.left + cell, R.bottom};
  if (showGlyph || down) {
    // In a checked row without a glyph the cell is not drawn as selected, so the check mark keeps
    // the same ground whether or not the row is selected.
    DrawGlyphCell(glyph, false, down, selected && showGlyph, !showGlyph, kPaintMenu);
  } else {
    FillRect(dc, &glyph, selected && !IsFlat() ? parent->GetSelectedBrush() : GlyphColumnBrush());
  }
  if (down && !showGlyph) {
    int u = parent->Canvas()->Font()->Size() >= 16 ? 2 : 1;
    DrawMenuCheckMark(dc, glyph, u, IsEnabled(), IsFlat());
  }
  RECT caption{glyph.right + (IsFlat() ? 2 : 1), R.top, R.right, R.bottom};
  RECT gap{glyph.right, R.top, caption.left, R.bottom};
  // In the standard look a selected row with a glyph keeps this pixel in the column's colour,
  // which parts the framed glyph from the selected caption.
  FillRect(dc, &gap, selected && (IsFlat() || !showGlyph) ? parent->GetSelectedBrush() : GlyphColumnBrush());
  FillRect(dc, &caption, selected ? parent->GetSelectedBrush() : parent->ItemBrush());
  RECT text = caption;
  text.left += IsFlat() ? 8 : 2;
  DrawText(text, GetCaption(), DT_LEFT, selected);
  if (TShortCut shortCut = GetShortCut()) {
    RECT right = caption;
    // The shortcut ends short of the row's edge: with a cell of 20 and a caption area ending at
    // 149, the text is aligned to 124.
    right.right -= cell + 5;
    // DT_NOPREFIX keeps an ampersand in the shortcut text from being taken as an accelerator mark.
    DrawText(right, ShortCutToText(shortCut), DT_RIGHT | DT_NOPREFIX, selected);
  }
}

void TdxBarButtonControl::Paint(const RECT& R, int Kind) {
  if (IsRectEmpty(&R)) return;
  if (Kind == kPaintMenu) {
    PaintMenuItem(R);
    return;
  }
  RECT r = R;
  TdxBarButton* button = Button();
  HDC dc = Parent()->Canvas()->Handle();
  if (button && button->Lowered()) {
    if (IsFlat())
      FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    else
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&r, -1, -1);
  }
  RECT arrow{};
  bool dropDown = button && button->ButtonStyle() == bsDropDown;
  if (dropDown) {
    arrow = r;
    arrow.left = r.right - GetArrowWidth();
    r.right = arrow.left;
  }
  bool pressed = PressedLook();
  bool down = button && button->Down();
  bool selected = DrawSelected();
  // The cell is the whole button without its arrow, so its fill and frame lie under the caption
  // too. It has to come first, or the fill would wipe out the text.
  DrawGlyphCell(r, pressed, down, selected, PaintStyle() == psCaption, Kind);
  if (ShowsCaption()) DrawCaption(r, pressed, down, selected, Kind);
  if (dropDown) {
    FillRect(dc, &arrow, selected ? Parent()->GetSelectedBrush() : Parent()->ItemBrush());
    if (selected && !IsFlat()) DrawEdge(dc, &arrow, droppedDown_ ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    int size = ArrowSizeFor(arrow, true);
    int x = arrow.left + (arrow.right - arrow.left - (2 * size - 1)) / 2;
    int y = arrow.top + (arrow.bottom - arrow.top - size) / 2;
    bool enabled = IsEnabled() && button->DropDownEnabled();
    HBRUSH brush = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    // Each row is one pixel high and two narrower than the last. For size 3 the rows are 5, 3 and
    // 1 wide; in an arrow part 11 wide and 20 high they start 3 from its left and 8 from its top.
    for (int row = 0; row < size; ++row) {
      RECT line{x + row, y + row, x + 2 * size - 1 - row, y + row + 1};
      FillRect(dc, &line, brush);
    }
  }
}

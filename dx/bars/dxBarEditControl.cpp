/*
 * Paints an edit item in a toolbar or menu and carries text between its native edit window and the
 * item. Paint draws the caption and frame first, which narrows the rectangle to the interior, and
 * then has the item draw that interior unless the focused, enabled edit window shows there. Typing
 * reaches the item through CurChange, while Enter and Tab store the text before the base class
 * handles the key. Item handlers can destroy the control, so code that runs after them relies on
 * locals or a life token.
 */
#include "dx/bars/dxBarEditControl.h"

#include <algorithm>

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarServices.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/native/EditControls.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarEditControl)

TdxBarEditControl::TdxBarEditControl(TdxBarItemLink* ALink) : TdxBarWinControl(ALink) {
  // The flat look sets a formatting rectangle, which only a multi-line edit has.
  CreateWindowHandle(IsFlat() ? ES_MULTILINE : 0);
  // A MaxLength of 0 lifts the limit to the edit control's own maximum. The message limits typing
  // and pasting only, not text set by the program.
  if (EditHandle()) SendMessage(EditHandle(), EM_LIMITTEXT, static_cast<WPARAM>(Edit()->MaxLength()), 0);
}

TdxBarEditControl::~TdxBarEditControl() { DestroyWindowHandle(); }

bool TdxBarEditControl::CaptionShown() const { return InMenu() || Edit()->ShowCaption(); }

// Must match what PaintFrame takes off the left: 11 pixels beside the text when flat, otherwise 2
// beside the text plus a gap of 4. A 40-pixel caption thus puts the editable part at 51 or at 46.
int TdxBarEditControl::CaptionWidth() const {
  if (!CaptionShown()) return 0;
  return Parent()->Canvas()->TextWidth(StripAccelerators(GetCaption())) + (IsFlat() ? 11 : 6);
}

int TdxBarEditControl::GetHeight() {
  int height = Parent()->EditHeight();
  return CaptionShown() ? std::max(height, Parent()->TextSize()) : height;
}

// The user's width and the item's width measure the editable part alone, so the caption is added
// on top.
int TdxBarEditControl::GetWidth() {
  TdxBarItemLink* link = ItemLink();
  int width = link->UserDefine().Contains(udWidth) ? link->UserWidth() : Edit()->Width();
  return CaptionWidth() + width;
}

bool TdxBarEditControl::DrawSelected() const { return IsSelected() && !Parent()->IsCustomizing(); }

// R is narrowed in steps: first past the caption, then by 1 pixel on each side when flat or 2
// otherwise. The order matters, since each step draws at the edge the previous one left.
void TdxBarEditControl::PaintFrame(RECT& R) {
  TCustomdxBarControl* parent = Parent();
  HDC dc = parent->Canvas()->Handle();
  bool flat = IsFlat();
  bool selected = DrawSelected();
  bool menu = InMenu();
  if (CaptionShown()) {
    String caption = GetCaption();
    int textWidth = parent->Canvas()->TextWidth(StripAccelerators(caption));
    RECT part{R.left, R.top, R.left + textWidth + (flat ? 11 : 2), R.bottom};
    R.left = part.right + (flat ? 0 : 4);
    if (flat && selected && menu) {
      RECT frame = part;
      ++frame.right;
      FrameHighlight(dc, frame);
      InflateRect(&part, -1, -1);
    }
    FillRect(dc, &part, selected && menu ? parent->GetSelectedBrush() : parent->ItemBrush());
    RECT text = part;
    if (flat) text.right -= 5;
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, parent->GetFontHandle());
    // Disabled wins over selected. The highlight text colour is used only where the non-flat menu
    // selection is filled behind the caption.
    int color = !IsEnabled() ? COLOR_GRAYTEXT : selected && menu && !flat ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
    SetTextColor(dc, GetSysColor(color));
    ::DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
               DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    // The caption fill stops at part.right and the frame starts 4 pixels further on, so this strip
    // would otherwise keep its old pixels.
    if (!flat) {
      RECT gap{part.right, R.top, R.left, R.bottom};
      FillRect(dc, &gap, parent->ItemBrush());
    }
  }
  if (selected) {
    if (flat)
      FrameHighlight(dc, R);
    else
      DrawEdge(dc, &R, BDR_SUNKENOUTER, BF_RECT);
  } else {
    HBRUSH brush = parent->ItemBrush();
    if (flat && menu) brush = BarManager()->FlatBackgroundBrush();
    if (flat && !menu && !IsEnabled()) brush = GetSysColorBrush(COLOR_BTNSHADOW);
    FrameRect(dc, &R, brush);
  }
  InflateRect(&R, -1, -1);
  if (!flat) {
    FrameRect(dc, &R, IsEnabled() ? parent->ItemBrush() : GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    InflateRect(&R, -1, -1);
  }
  if (IsEnabled()) SetEditRect(R);
}

void TdxBarEditControl::PaintInterior(const RECT& R) {
  TCustomdxBarControl* parent = Parent();
  TCanvas* canvas = parent->Canvas();
  HDC dc = canvas->Handle();
  // The disabled non-flat look ends here: the item is not asked to draw, so its text does not
  // appear.
  if (!IsEnabled() && !IsFlat()) {
    FillRect(dc, &R, parent->ItemBrush());
    return;
  }
  TColor oldBrush = canvas->Brush()->Color();
  // Declared before the saved DC state, so on leaving, the DC state is released first and the
  // brush colour is put back last, even if DrawInterior throws.
  TScopeExit restore([canvas, oldBrush] { canvas->Brush()->SetColor(oldBrush); });
  canvas->Brush()->SetColor(IsEnabled() ? clWindow : parent->Color());
  TSavedDCState state(dc);
  IntersectClipRect(dc, R.left, R.top, R.right, R.bottom);
  SelectObject(dc, parent->GetFontHandle());
  SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  Edit()->DrawInterior(canvas, R, ItemLink());
}

void TdxBarEditControl::Paint(const RECT& R, int) {
  if (IsRectEmpty(&R)) return;
  RECT r = R;
  PaintFrame(r);
  if (!Focused() || !IsEnabled()) PaintInterior(r);
}

void TdxBarEditControl::SetText(const String& Text) {
  if (!EditHandle()) return;
  WriteText(Text);
  // Selects all the text, so that the next typed character replaces it.
  SendMessage(EditHandle(), EM_SETSEL, 0, -1);
}

void TdxBarEditControl::SetFocused(bool Value) {
  // Set again at each focus, before the base class acts, so a change of ReadOnly or NoEditor since
  // the last time takes effect.
  if (Value && EditHandle())
    SendMessage(EditHandle(), EM_SETREADONLY, Edit()->ReadOnly() || Edit()->NoEditor() ? TRUE : FALSE, 0);
  TdxBarWinControl::SetFocused(Value);
}

void TdxBarEditControl::ControlPress(bool ByMouse) {
  // The base press may destroy this control. The token is taken beforehand and tested first,
  // because EditHandle() may be called only while the control lives.
  const auto life = Life();
  TdxBarWinControl::ControlPress(ByMouse);
  if (!life.expired() && EditHandle()) SendMessage(EditHandle(), EM_SETSEL, 0, -1);
}

void TdxBarEditControl::ChildNotify(WORD Code) {
  // Changes made while SettingText() holds are the program's own and are not reported as typing.
  if (Code == EN_CHANGE && !SettingText()) Edit()->CurChange();
}

bool TdxBarEditControl::CommitText(WORD Key) {
  // Copied to a local because the member cannot be read once a handler has freed the control;
  // IsWindow then simply fails on the stale handle.
  HWND edit = EditHandle();
  if (Key == VK_RETURN) {
    TdxBarItemLink* link = ItemLink();
    (link->ContainerLink() ? link->ContainerLink() : link)->BringToFront(true);
  }
  Edit()->SetText(GetText());
  // A handler may have closed the bar (and taken this control with it).
  return IsWindow(edit) && IsWindowVisible(edit);
}

bool TdxBarEditControl::EditKeyDown(WORD Key) {
  // Returning at once keeps the base class from running on a control that may be gone.
  if ((Key == VK_RETURN || Key == VK_TAB) && !CommitText(Key)) return true;
  return TdxBarWinControl::EditKeyDown(Key);
}

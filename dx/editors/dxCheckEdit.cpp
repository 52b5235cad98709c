/*
 * Draws and runs a check box that serves both as an in-place cell editor and as a stand-alone
 * control. Painting and measuring work from a view data object alone: the editor copies its
 * caption, glyph, look and pushed flag into it, and the metaclass lays out the box and caption
 * from there. Space, the mouse and the caption's accelerator all end in ToggleState, which, like
 * loading a value, goes through SetState, where repainting and the click notification start.
 * Handlers run inside that notification may free the editor, so input code checks a weak reference
 * before touching its members again.
 */
#include "dx/editors/dxCheckEdit.h"

#include <algorithm>

#include "dx/editors/dxDrawUtils.h"
#include "dx/editors/dxEditorRoutines.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

// The default controller shared by check styles. It is null before the Init function below runs
// and again after the Finalize one.
TdxCheckEditStyleController* g_checkController = nullptr;

// DrawFrameControl state of the system picture for a box.
UINT SystemCheckState(const TdxCheckEditViewData& v, TdxCheckBoxState State) {
  // A disabled box ignores NullLook: checked and grayed both come out as a pushed, checked
  // three-state button, so they look the same.
  UINT state;
  if (!v.Enabled) {
    state = DFCS_BUTTON3STATE | DFCS_PUSHED | (State == cbsUnchecked ? DFCS_INACTIVE : DFCS_CHECKED);
  } else if (State == cbsGrayed) {
    state = DFCS_BUTTON3STATE;
    // A NullLook that is neither of these two leaves the plain three-state picture.
    if (v.NullLook == nsInactive) state |= DFCS_INACTIVE;
    if (v.NullLook == nsGrayedChecked) state |= DFCS_CHECKED;
  } else {
    state = DFCS_BUTTONCHECK | (State == cbsChecked ? DFCS_CHECKED : 0);
  }
  if (v.BoxPushed) state |= DFCS_PUSHED;
  if (v.ButtonStyle != bts3D) state |= DFCS_FLAT;
  return state;
}

void DrawSystemBox(HDC DC, RECT Box, const TdxCheckEditViewData& v, TdxCheckBoxState State) {
  const UINT state = SystemCheckState(v, State);
  // Takes the system picture whole, frame included, for each style other than flat and simple.
  if (v.ButtonStyle != btsFlat && v.ButtonStyle != btsSimple) {
    DrawFrameControl(DC, &Box, DFC_BUTTON, state);
    return;
  }
  // Flat and simple looks replace the picture's own frame.
  const int saved = SaveDC(DC);
  // Clipping one pixel in on each side keeps the picture's frame off the screen: a box from 0 to
  // 13 is painted from 1 to 12. The DC is restored before the new frame is drawn, as the clip
  // would cut that off too.
  IntersectClipRect(DC, Box.left + 1, Box.top + 1, Box.right - 1, Box.bottom - 1);
  DrawFrameControl(DC, &Box, DFC_BUTTON, state);
  RestoreDC(DC, saved);
  if (v.ButtonStyle == btsFlat) {
    // BF_ADJUST shrinks Box past the outer edge, so the second call draws its flat edge inside the
    // first and not over it.
    DrawEdge(DC, &Box, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    DrawEdge(DC, &Box, BDR_SUNKENINNER, BF_RECT | BF_FLAT);
  } else {
    FrameRect(DC, &Box, GetSysColorBrush(COLOR_BTNSHADOW));
  }
}

void DrawGlyphBox(HDC DC, const RECT& Box, const TdxCheckEditViewData& v, TdxCheckBoxState State) {
  // The glyph is a row of pictures: one per state value, then the pushed ones from index 3. State
  // 1 pushed gives 4; in a glyph of six that picture is used, while in a glyph of three 4 % 3
  // falls back to picture 1, the same state not pushed.
  int index = static_cast<int>(State) + (v.BoxPushed ? 3 : 0);
  if (index >= v.CheckGlyphCount && index > 2) index %= 3;
  const int w = Box.right - Box.left, h = Box.bottom - Box.top;
  FillRect(DC, &Box, v.Brush);
  // The width w is that of one picture, since GetGlyphSize divided the bitmap by the count, so
  // index * w is the picture's left edge. Pixels of the transparent colour let the fill above show
  // through.
  TransparentBlt(DC, Box.left, Box.top, w, h, v.CheckGlyph->Canvas()->Handle(), index * w, 0, w, h,
                 ColorToColorRef(v.CheckGlyph->TransparentColor()));
}

// Used for both drawing and measuring, so that the height found by GetMinHeight belongs to the
// same text layout that DrawContent paints.
Word CaptionFlags(const TdxCheckEditViewData& v) {
  Word flags = dxCellPrefix;
  if (v.Alignment == taRightJustify) flags |= dxCellRight;
  flags |= v.VertAlignment == dxVertMultiLine ? dxCellMultiLine : dxCellVCenter;
  if (v.Transparent) flags |= dxCellNoFill;
  return flags;
}

}  // namespace

// --- Styles ---

TRENVIK_PUBLISHED(TdxCheckEditStyleController) {
  using C = TdxCheckEditStyleController;
  // The defaults declared here are the values the constructor sets; change them together.
  P.Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(xbsNone);
  P.Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle).Default(bts3D);
}

TdxCheckEditStyleController::TdxCheckEditStyleController(TComponent* AOwner) : TdxEditStyleController(AOwner) {
  BeginUpdate();
  SetBorderStyle(xbsNone);
  SetButtonStyle(bts3D);
  EndUpdate();
}

TRENVIK_IMPLEMENT_CLASS(TdxCheckEditStyle)

TdxEditStyleController* TdxCheckEditStyle::GetDefaultStyleController() const { return g_checkController; }

TdxCheckEditStyleController* DefaultCheckEditStyleController() { return g_checkController; }
// The controller gets no owner, so each call has to be matched by a call of the Finalize function,
// which deletes it.
void InitDefaultCheckEditStyleController() { g_checkController = new TdxCheckEditStyleController(nullptr); }
void FinalizeDefaultCheckEditStyleController() {
  delete g_checkController;
  // Cleared so that a style asking for the default controller later gets null and not a dangling
  // pointer.
  g_checkController = nullptr;
}

TRENVIK_IMPLEMENT_CLASS(TdxCheckEditViewData)

// --- Class operations ---

bool TdxCheckEditMetaClass::DrawContent(HDC DC, const RECT& Rect, bool, TdxEditViewData* ViewData) const {
  // The cast relies on CreateViewDataObject, which makes view data of this type.
  auto* v = static_cast<TdxCheckEditViewData*>(ViewData);
  int boxW = 0, boxH = 0;
  TdxInplaceCheckEdit::GetGlyphSize(v->CheckGlyph, v->CheckGlyphCount, boxW, boxH);
  // Measuring ends here, before DC or Rect is used, and reports the box alone; the caption's
  // height is counted in GetMinHeight.
  if (v->MeasureOnly) {
    v->MeasuredHeight = boxH;
    return true;
  }
  // Empty and null data are drawn as state 0, the same value SetEditValue gives them.
  const auto state = static_cast<TdxCheckBoxState>(VarIsEmpty(v->Data) || VarIsNull(v->Data) ? 0 : v->Data.AsInteger());
  RECT textRect = Rect;
  // Besides returning the box, this call cuts its space out of textRect, so it has to come before
  // the caption is drawn.
  const RECT box = TdxInplaceCheckEdit::CalcCheckRect(boxW, boxH, textRect, v->Alignment);
  if (v->Alignment != taCenter) {
    Word flags = CaptionFlags(*v);
    if (v->Focused) flags |= dxCellFocusRect | (v->FocusAroundText ? dxCellFocusAroundText : 0);
    const String& caption = v->CaptionText;
    const int count = static_cast<int>(caption.size());
    if (v->Enabled) {
      DrawCellText(DC, caption.c_str(), count, nullptr, v->TextColor, v->BkColor, v->Font, v->Brush, flags,
                   textRect, Rect);
    } else {
      // Disabled text is drawn twice for an engraved look: a highlight copy one pixel right and
      // down, then the shadow copy over it. The second pass must not fill, or it would wipe out
      // the first, and it alone carries the focus rectangle.
      RECT shifted = textRect;
      OffsetRect(&shifted, 1, 1);
      DrawCellText(DC, caption.c_str(), count, nullptr, clBtnHighlight, v->BkColor, v->Font, v->Brush,
                   flags & ~dxCellFocusRect, shifted, Rect);
      DrawCellText(DC, caption.c_str(), count, nullptr, clBtnShadow, v->BkColor, v->Font, v->Brush,
                   flags | dxCellNoFill, textRect, Rect);
    }
  } else if (!v->Transparent) {
    // A centered box has no caption, so the background that goes with the caption's drawing is
    // filled here.
    FillRect(DC, &Rect, v->Brush);
  }
  // The box comes last, on top of the filled background. The condition is the one GetGlyphSize
  // tests, so the picture drawn matches the size the box was given.
  if (v->CheckGlyph && !v->CheckGlyph->Empty() && v->CheckGlyphCount >= 1)
    DrawGlyphBox(DC, box, *v, state);
  else
    DrawSystemBox(DC, box, *v, state);
  return true;
}

// Takes the largest of the inherited height, the default box, the glyph and, unless centered, the
// caption measured at the width it will really have.
int TdxCheckEditMetaClass::GetMinHeight(TdxEditViewData* ViewData) const {
  auto* v = static_cast<TdxCheckEditViewData*>(ViewData);
  int height = TdxInplaceEditMetaClass::GetMinHeight(ViewData);
  int boxW = 0, boxH = 0;
  TdxInplaceCheckEdit::GetGlyphSize(v->CheckGlyph, v->CheckGlyphCount, boxW, boxH);
  height = std::max({height, dxDefaultCheckSize().cy, boxH});
  if (v->Alignment != taCenter) {
    HDC dc = GetDC(nullptr);
    // The 7 pixels are those CalcCheckRect takes: 2 of inset on each side and a gap of 3. Bounds
    // 100 wide with a box of 13 leave 80 for the text. The width stays at least 1 when the bounds
    // are narrower than that.
    RECT r{0, 0, std::max<int>(v->Bounds.right - v->Bounds.left - boxW - 7, 1), 0};
    int measured = DrawCellText(dc, v->CaptionText.c_str(), static_cast<int>(v->CaptionText.size()), nullptr,
                                v->TextColor, v->BkColor, v->Font, v->Brush, CaptionFlags(*v) | dxCellMeasureOnly,
                                r, r);
    ReleaseDC(nullptr, dc);
    // Adds back the inset of 2 pixels above and below the text.
    height = std::max(height, measured + 4);
  }
  return height;
}

std::unique_ptr<TdxEditViewData> TdxCheckEditMetaClass::CreateViewDataObject() const {
  return std::make_unique<TdxCheckEditViewData>();
}

std::unique_ptr<TdxEditStyle> TdxCheckEditMetaClass::CreateStandAloneStyle(TdxInplaceEdit* Editor) const {
  auto style = std::make_unique<TdxCheckEditStyle>(Editor);
  style->LinkDefaultController();
  return style;
}

// --- TdxInplaceCheckEdit ---

TRENVIK_PUBLISHED(TdxInplaceCheckEdit) {
  P.Property("AllowGrayed", &TdxInplaceCheckEdit::AllowGrayed, &TdxInplaceCheckEdit::SetAllowGrayed)
      .Default(false);
  P.Property("FullFocusRect", &TdxInplaceCheckEdit::FullFocusRect, &TdxInplaceCheckEdit::SetFullFocusRect)
      .Default(false);
  // Reading Glyph creates an empty bitmap when there is none, so the decision to store it is left
  // to HasGlyph.
  P.Property("Glyph", &TdxInplaceCheckEdit::Glyph, &TdxInplaceCheckEdit::SetGlyph)
      .Stored(&TdxInplaceCheckEdit::HasGlyph);
  P.Property("GlyphCount", &TdxInplaceCheckEdit::GlyphCount, &TdxInplaceCheckEdit::SetGlyphCount).Default(6);
  P.Property("MultiLine", &TdxInplaceCheckEdit::MultiLine, &TdxInplaceCheckEdit::SetMultiLine).Default(false);
  P.Property("NullStyle", &TdxInplaceCheckEdit::NullStyle, &TdxInplaceCheckEdit::SetNullStyle)
      .Default(nsGrayedChecked);
  P.Property("State", &TdxInplaceCheckEdit::State, &TdxInplaceCheckEdit::SetState).Default(cbsUnchecked);
}

TRENVIK_MESSAGE_MAP(TdxInplaceCheckEdit) {
  M.On(WM_GETDLGCODE, &TdxInplaceCheckEdit::WMGetDlgCode);
  M.On(WM_CANCELMODE, &TdxInplaceCheckEdit::WMCancelMode);
  M.On(CM_CANCELMODE, &TdxInplaceCheckEdit::WMCancelMode);
  M.On(WM_CAPTURECHANGED, &TdxInplaceCheckEdit::WMCaptureChanged);
  M.On(CM_DIALOGCHAR, &TdxInplaceCheckEdit::CMDialogChar);
  M.On(CM_TEXTCHANGED, &TdxInplaceCheckEdit::CMTextChanged);
}

TdxInplaceEditClass TdxInplaceCheckEdit::StaticEditClass() {
  // Built on the first call and kept for the life of the program, so the returned pointer stays
  // valid.
  static const TdxEditClassOf<TdxInplaceCheckEdit, TdxCheckEditMetaClass> c("TdxInplaceCheckEdit");
  return &c;
}

TdxInplaceCheckEdit::TdxInplaceCheckEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceEdit(AOwner, Class) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
}

TdxInplaceCheckEdit::~TdxInplaceCheckEdit() = default;

TClass TdxInplaceCheckEdit::GetEditStyleClass() const { return TdxCheckEditStyle::StaticClass(); }

bool TdxInplaceCheckEdit::GetGlyphSize(TBitmap* Glyph, int Count, int& Width, int& Height) {
  // The pictures lie side by side: a bitmap 78 wide with a count of 6 gives a box 13 wide. A
  // missing or empty bitmap, or a count below 1, gives the default size and false.
  if (Glyph && !Glyph->Empty() && Count >= 1) {
    Width = Glyph->Width() / Count;
    Height = Glyph->Height();
    return true;
  }
  Width = dxDefaultCheckSize().cx;
  Height = dxDefaultCheckSize().cy;
  return false;
}

// TextRect is both input and output. For a rectangle 0,0,100,20 and a box of 13 by 13, left
// alignment insets it to 2,2,98,18, puts the box at 2..15 across and 3..16 down, and starts the
// text at 18. Right alignment puts the box at 85..98 and ends the text at 82. Centering leaves
// TextRect unchanged.
RECT TdxInplaceCheckEdit::CalcCheckRect(int BoxWidth, int BoxHeight, RECT& TextRect, TAlignment Alignment) {
  RECT box;
  if (Alignment == taCenter) {
    box.left = (TextRect.left + TextRect.right - BoxWidth) / 2;
    box.top = (TextRect.top + TextRect.bottom - BoxHeight) / 2;
  } else {
    InflateRect(&TextRect, -2, -2);
    box.top = (TextRect.top + TextRect.bottom - BoxHeight) / 2;
    if (Alignment == taLeftJustify) {
      box.left = TextRect.left;
      TextRect.left += BoxWidth + 3;
    } else {
      box.left = TextRect.right - BoxWidth;
      TextRect.right -= BoxWidth + 3;
    }
  }
  box.right = box.left + BoxWidth;
  box.bottom = box.top + BoxHeight;
  return box;
}

void TdxInplaceCheckEdit::SetState(TdxCheckBoxState Value) {
  // Setting the current state again raises no click.
  if (state_ == Value) return;
  state_ = Value;
  Invalidate();
  // Kept as the last step, because the handlers may free the editor. While loading, the state is
  // set without notifying anyone.
  if (!IsLoading()) Click();
}

// The toggle's handlers (OnClick, then OnChange) may free the editor: nothing of it is read after.
void TdxInplaceCheckEdit::Click() {
  const TWeakComponent<TdxInplaceCheckEdit> self(this);
  inherited::Click();
  // A value set through SetEditValue still clicks but does not report a change. The weak reference
  // is tested first, since the flag is a member.
  if (self && !internalChange_) Change();
}

void TdxInplaceCheckEdit::ToggleState() {
  if (!CanModify()) return;
  const TWeakComponent<TdxInplaceCheckEdit> self(this);
  switch (state_) {
    // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it the grayed
    // state is skipped, yet a box that got it from its value still moves on to checked.
    case cbsUnchecked: SetState(allowGrayed_ ? cbsGrayed : cbsChecked); break;
    case cbsChecked: SetState(cbsUnchecked); break;
    case cbsGrayed: SetState(cbsChecked); break;
  }
  if (self) SetModified(true);
}

void TdxInplaceCheckEdit::SetEditValue(const Variant& Value) {
  // Loading a value is not an edit by the user, so the modified flag is put back as it was,
  // whatever the handlers did to it.
  const bool modified = GetModified();
  internalChange_ = true;
  // Resets the flag on leaving the function, also when a handler throws.
  struct TInternal {
    bool& flag;
    ~TInternal() { flag = false; }
  } internal{internalChange_};
  // Null and empty count as 0 and other numbers are forced into the range of states: 5 becomes 2,
  // and -1 becomes 0.
  SetState(static_cast<TdxCheckBoxState>(std::clamp(VarIsNull(Value) || VarIsEmpty(Value) ? 0 : Value.AsInteger(), 0, 2)));
  SetModified(modified);
}

void TdxInplaceCheckEdit::GetEditValue(Variant& Value, bool) { Value = Variant(static_cast<int>(state_)); }

void TdxInplaceCheckEdit::GetEditingValue(Variant& Value) { Value = Variant(static_cast<int>(state_)); }

std::unique_ptr<TdxEditViewData> TdxInplaceCheckEdit::CreateViewData(bool FromDefinition) {
  auto data = inherited::CreateViewData(FromDefinition);
  auto* v = static_cast<TdxCheckEditViewData*>(data.get());
  v->CaptionText = Caption();
  v->FocusAroundText = !fullFocusRect_;
  // A borrowed pointer: the view data must not be used after the glyph is replaced by null or the
  // editor is gone. The field is read directly because Glyph() would create a bitmap.
  v->CheckGlyph = glyph_.get();
  v->CheckGlyphCount = glyphCount_;
  v->NullLook = nullStyle_;
  v->BoxPushed = pushed_;
  v->VertAlignment = multiLine_ ? dxVertMultiLine : dxVertCenter;
  return data;
}

TBitmap* TdxInplaceCheckEdit::Glyph() {
  // Created on demand; while it is still empty, the system box is drawn as if there were no glyph.
  if (!glyph_) glyph_ = std::make_unique<TBitmap>();
  return glyph_.get();
}

void TdxInplaceCheckEdit::SetGlyph(TBitmap* Value) {
  if (Value)
    Glyph()->Assign(Value);
  else
    glyph_.reset();
  StyleChanged();
}

void TdxInplaceCheckEdit::SetGlyphCount(int Value) {
  if (glyphCount_ == Value) return;
  glyphCount_ = Value;
  // The count affects the box size only when there is a glyph to divide.
  if (glyph_) StyleChanged();
}

void TdxInplaceCheckEdit::SetNullStyle(TdxShowNullFieldStyle Value) {
  if (nullStyle_ == Value) return;
  nullStyle_ = Value;
  Invalidate();
}

void TdxInplaceCheckEdit::SetMultiLine(bool Value) {
  if (multiLine_ == Value) return;
  multiLine_ = Value;
  // Wrapping changes the height the caption needs, which matters only when the control sizes
  // itself; otherwise a repaint is enough.
  if (AutoSize())
    StyleChanged();
  else
    Invalidate();
}

void TdxInplaceCheckEdit::SetFullFocusRect(bool Value) {
  if (fullFocusRect_ == Value) return;
  fullFocusRect_ = Value;
  Invalidate();
}

void TdxInplaceCheckEdit::SetPushed(bool Value) {
  if (pushed_ == Value) return;
  pushed_ = Value;
  Invalidate();
}

// --- Keyboard and mouse ---

void TdxInplaceCheckEdit::EditKeyDown(WORD& Key, TShiftState Shift) {
  inherited::EditKeyDown(Key, Shift);
  switch (Key) {
    // The key going down only pushes the box; the state changes in KeyUp.
    case VK_SPACE: SetPushed(true); break;
    case VK_LEFT:
    case VK_RIGHT:
      if (IsInplace()) {
        MoveToAdjacentColumn(Key == VK_LEFT);
        Key = 0;
      }
      break;
    default: break;
  }
}

void TdxInplaceCheckEdit::KeyUp(WORD& Key, TShiftState Shift) {
  const TWeakComponent<TdxInplaceCheckEdit> self(this);
  // Toggles only if the box is still pushed, so a Space pressed in another control and released
  // here does nothing. The push is undone first, because the editor may not exist after the
  // toggle.
  if (Key == VK_SPACE && pushed_) {
    SetPushed(false);
    if (IsEditable()) ToggleState();
  }
  if (self)
    inherited::KeyUp(Key, Shift);
  else
    Key = 0;  // nothing of the freed editor handles the key any further
}

void TdxInplaceCheckEdit::KeyPress(Char& Key) {
  // A space typed without its key going down here (sent by a host) still toggles.
  if (Key == u' ' && IsInplace() && !pushed_) {
    // The test for a pushed box keeps one keystroke from toggling twice: when Space went down
    // here, KeyUp does the toggle.
    if (IsEditable()) ToggleState();
    Key = 0;
    return;
  }
  inherited::KeyPress(Key);
}

void TdxInplaceCheckEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // With the capture, moves and the release arrive here even when the mouse is outside the
  // control.
  SetMouseCapture(true);
  tracking_ = true;
  SetPushed(true);
}

void TdxInplaceCheckEdit::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (!tracking_) return;
  RECT client = ClientRect();
  POINT p{X, Y};
  // The whole client area counts, caption included. Dragging out releases the box and dragging
  // back in pushes it again.
  SetPushed(PtInRect(&client, p) != FALSE);
}

void TdxInplaceCheckEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Read before EndTracking, which clears both flags. A release outside finds the box not pushed
  // and toggles nothing.
  const bool wasPushed = tracking_ && pushed_;
  if (tracking_) EndTracking();
  const TWeakComponent<TdxInplaceCheckEdit> self(this);
  if (Button == mbLeft && wasPushed && IsEditable()) ToggleState();
  if (self) inherited::MouseUp(Button, Shift, X, Y);
}

void TdxInplaceCheckEdit::EndTracking() {
  // Cleared before the capture is given up: that can send WM_CAPTURECHANGED at once, and its
  // handler must find the press already over.
  tracking_ = false;
  SetMouseCapture(false);
  SetPushed(false);
}

// A box pushed by a Space held down while the focus leaves is released: the key's release goes to
// another control, and the box would stay drawn pushed.
void TdxInplaceCheckEdit::DoKillFocus(HWND FocusedWindow) {
  if (!tracking_) SetPushed(false);
  inherited::DoKillFocus(FocusedWindow);
}

void TdxInplaceCheckEdit::WMCancelMode(TMessage& Message) {
  // Ends the press without toggling.
  if (tracking_) EndTracking();
  inherited::Dispatch(Message);
}

void TdxInplaceCheckEdit::WMCaptureChanged(TMessage& Message) {
  // The mouse was taken away while the box was held: the press is over, and nothing toggles.
  if (tracking_ && reinterpret_cast<HWND>(Message.LParam) != Handle()) {
    // Unlike EndTracking, this does not release the capture, which has already left this window.
    tracking_ = false;
    SetPushed(false);
  }
  inherited::Dispatch(Message);
}

void TdxInplaceCheckEdit::WMGetDlgCode(TMessage& Message) {
  // The inherited answer comes first and is then adjusted. In place, arrows and other keys go to
  // the editor and not to dialog navigation; a stand-alone box leaves them to the dialog.
  inherited::Dispatch(Message);
  if (IsInplace())
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
  else
    Message.Result &= ~(DLGC_WANTCHARS | DLGC_WANTALLKEYS);
}

void TdxInplaceCheckEdit::CMDialogChar(TWMKey& Message) {
  if (!IsAccel(Message.CharCode(), Caption()) || !CanFocus()) {
    inherited::Dispatch(Message);
    return;
  }
  // One press acts as a click: the focus comes first, and the box changes only when it took it.
  if (!Focused()) SetFocus();
  if (Focused() && IsEditable()) ToggleState();
  // The letter is reported as handled even if the focus was refused or the box could not be
  // edited. Message belongs to the caller, so this holds after a handler has freed the editor.
  Message.Result = 1;
}

void TdxInplaceCheckEdit::CMTextChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // GetMinHeight measures the caption, so a new text can change the height needed.
  StyleChanged();
}

// --- Stand-alone classes ---

TRENVIK_IMPLEMENT_CLASS(TCustomdxCheckEdit)

TdxInplaceEditClass TCustomdxCheckEdit::StaticEditClass() {
  static const TdxEditClassOf<TCustomdxCheckEdit, TdxStandAloneCheckEditMetaClass> c("TCustomdxCheckEdit");
  return &c;
}

TRENVIK_PUBLISHED(TdxCheckEdit) {
  P.Property("Alignment", &TdxCheckEdit::Alignment, &TdxCheckEdit::SetAlignment).Default(taLeftJustify);
  P.Property("Caption", &TdxCheckEdit::Caption, &TdxCheckEdit::SetCaption);
  // State is what a form file keeps.
  P.Property("Checked", &TdxCheckEdit::Checked, &TdxCheckEdit::SetChecked).Stored(false);
  P.Property("Enabled", &TdxCheckEdit::Enabled, &TdxCheckEdit::SetEnabled).Default(true);
  P.Property("TabOrder", &TdxCheckEdit::TabOrder, &TdxCheckEdit::SetTabOrder);
  P.Property("TabStop", &TdxCheckEdit::TabStop, &TdxCheckEdit::SetTabStop).Default(true);
  P.Event("OnClick", &TdxCheckEdit::OnClick);
  P.Event("OnEnter", &TdxCheckEdit::OnEnter);
  P.Event("OnExit", &TdxCheckEdit::OnExit);
}

TdxInplaceEditClass TdxCheckEdit::StaticEditClass() {
  // The metaclass type is shared with the base class, but this class has its own instance, with
  // its own name.
  static const TdxEditClassOf<TdxCheckEdit, TdxStandAloneCheckEditMetaClass> c("TdxCheckEdit");
  return &c;
}

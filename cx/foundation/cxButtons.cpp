/*
 * Runs a push button that is painted either by the platform or by the look-and-feel painters, and
 * that can open a drop-down menu. IsSystemPaint decides who paints; the window style must follow
 * it, through CreateParams for a new window and TakePaintingStyle for an existing one. Owner-drawn
 * painting arrives as CN_DRAWITEM, which records the pressed and focused state, and DrawButton
 * combines these with the hot, default and menu flags. Menus open through a posted message, and a
 * second one ends the menu state after Popup returns.
 */
#include "cx/foundation/cxButtons.h"
#include "platform/rtl/ScopeExit.h"

#include "platform/classes/WeakComponent.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/ScreenCanvas.h"
#include "platform/forms/native/ButtonControls.h"
#include "platform/forms/native/Notify.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TcxButtonColors) {
  // Follows from the colours, so a form file never holds it.
  P.Property("AssignedColors", &TcxButtonColors::AssignedColors, &TcxButtonColors::SetAssignedColors).Stored(false);
  P.Property("Default", &TcxButtonColors::Default, &TcxButtonColors::SetDefault)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TcxButtonColors::IsDefaultStored);
  P.Property("Normal", &TcxButtonColors::Normal, &TcxButtonColors::SetNormal)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TcxButtonColors::IsNormalStored);
  P.Property("Hot", &TcxButtonColors::Hot, &TcxButtonColors::SetHot)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TcxButtonColors::IsHotStored);
  P.Property("Pressed", &TcxButtonColors::Pressed, &TcxButtonColors::SetPressed)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TcxButtonColors::IsPressedStored);
  P.Property("Disabled", &TcxButtonColors::Disabled, &TcxButtonColors::SetDisabled)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TcxButtonColors::IsDisabledStored);
}

TRENVIK_IMPLEMENT_CLASS(TcxCustomButton)

TRENVIK_PUBLISHED(TcxButton) {
  P.Property("Colors", &TcxButton::Colors, &TcxButton::SetColors);
  // Setting the glyph also derives the image count and turns system painting off, so NumGlyphs and
  // UseSystemPaint set before it may be overridden.
  P.Property("Glyph", &TcxButton::Glyph, &TcxButton::SetGlyph);
  P.Property("DropDownMenu", &TcxButton::DropDownMenu, &TcxButton::SetDropDownMenu);
  // The Default values say what the stream may leave out, so they must match what a newly made
  // button starts with.
  P.Property("Kind", &TcxButton::Kind, &TcxButton::SetKind).Default(cxbkStandard);
  P.Property("Layout", &TcxButton::Layout, &TcxButton::SetLayout).Default(blGlyphLeft);
  P.Property("LookAndFeel", &TcxButton::LookAndFeel, &TcxButton::SetLookAndFeel);
  P.Property("Margin", &TcxButton::Margin, &TcxButton::SetMargin).Default(-1);
  P.Property("NumGlyphs", &TcxButton::NumGlyphs, &TcxButton::SetNumGlyphs).Default(1);
  P.Property("Spacing", &TcxButton::Spacing, &TcxButton::SetSpacing).Default(4);
  P.Property("UseSystemPaint", &TcxButton::UseSystemPaint, &TcxButton::SetUseSystemPaint).Default(true);
  P.Event("OnGetDrawParams", &TcxButton::OnGetDrawParams);
}

// Works out the height before the menu is shown, so its position can be chosen: two borders plus
// one height per item. Three items of 20 pixels with a border of 1 give 62.
int cxDropDownMenuHeight(TPopupMenu* AMenu) {
  NONCLIENTMETRICS metrics;
  const int border = SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)
                         ? metrics.iBorderWidth
                         : 2;
  int height = 2 * border;
  TDCCanvasScope scope(nullptr, Screen->MenuFont());
  TMenuItem* items = AMenu->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    int itemHeight = GetSystemMetrics(SM_CYMENU);
    // An owner-drawn item may change its height in its own handler, which starts from the system's
    // menu height and gets a canvas with the menu font.
    if (AMenu->OwnerDraw() && item->Visible() && item->OnMeasureItem) {
      int width = 0;
      item->OnMeasureItem(item, scope.Canvas(), width, itemHeight);
    }
    height += itemHeight;
  }
  return height;
}

// Opens under the button unless the menu would pass the bottom of the screen. With the button's
// bottom at 1000, a height of 25, a menu of 100 and a screen of 1080, 1100 is too low, so the menu
// starts at 1000 - 127 = 873 and ends two pixels above the button's top at 975.
POINT cxDropDownMenuPosition(POINT ABottomLeft, int AButtonHeight, int AMenuHeight, int AScreenHeight) {
  POINT p = ABottomLeft;
  if (p.y + AMenuHeight > AScreenHeight) p.y -= AButtonHeight + AMenuHeight + 2;
  if (p.x < 0) p.x = 0;
  return p;
}

// --- TcxButtonColors ---

void TcxButtonColors::Changed() {
  if (button_) button_->Invalidate();
}

void TcxButtonColors::SetColor(TcxButtonState AState, TColor Value) {
  // Both values mean that no colour is assigned, and they are stored alike as clDefault, so the
  // state falls out of the assigned set.
  if (Value == clNone || Value == clDefault) {
    colors_[AState] = clDefault;
    assigned_.Exclude(AState);
    Changed();
  } else if (colors_[AState] != Value) {
    colors_[AState] = Value;
    assigned_.Include(AState);
    Changed();
  }
}

void TcxButtonColors::SetAssignedColors(TcxButtonAssignedColors Value) {
  // Takes effect just for a button in the designer.
  if (!button_ || !button_->ComponentState().Contains(csDesigning) || assigned_ == Value) return;
  for (int s = cxbsDefault; s <= cxbsDisabled; ++s) {
    const auto state = static_cast<TcxButtonState>(s);
    // This can take assigned colours away but not add one: a state left out of Value loses its
    // colour, and a state asked for that has no colour is struck from Value again.
    if (!Value.Contains(state)) colors_[s] = clDefault;
    else if (colors_[s] == clDefault) Value.Exclude(state);
  }
  assigned_ = Value;
  Changed();
}

void TcxButtonColors::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxButtonColors*>(Source);
  if (!source) return TPersistent::Assign(Source);
  // The fields are copied directly, not through SetColor, so the button repaints once. The target
  // keeps its own button.
  for (int s = 0; s < 5; ++s) colors_[s] = source->colors_[s];
  assigned_ = source->assigned_;
  Changed();
}

// --- TcxCustomButton ---

TRENVIK_MESSAGE_MAP(TcxCustomButton) {
  M.On(CN_DRAWITEM, &TcxCustomButton::CNDrawItem);
  M.On(CN_MEASUREITEM, &TcxCustomButton::CNMeasureItem);
  M.On(CM_MOUSEENTER, &TcxCustomButton::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TcxCustomButton::CMMouseLeave);
  M.On(CM_ENABLEDCHANGED, &TcxCustomButton::CMEnabledChanged);
  M.On(CM_FONTCHANGED, &TcxCustomButton::CMFontChanged);
  M.On(WM_MOUSEMOVE, &TcxCustomButton::WMMouseMove);
  M.On(WM_CAPTURECHANGED, &TcxCustomButton::WMCaptureChanged);
  M.On(CM_DROPDOWNPOPUPMENU, &TcxCustomButton::CMDropDownPopupMenu);
  M.On(CM_CLOSEUPPOPUPMENU, &TcxCustomButton::CMCloseupPopupMenu);
}

// The window follows who paints the button now: the platform, or the button's own drawing (a glyph
// given to a shown standard button), by its style alone, as the window is not made again for it.
// The framework's default-button state goes with it: the platform's window holds it in its style,
// an owner-drawn one in IsDefault.
void TcxCustomButton::TakePaintingStyle() {
  // Without a window there is nothing to change; CreateParams chooses the style when one is made.
  if (!HandleAllocated()) return;
  const LONG_PTR style = GetWindowLongPtr(Handle(), GWL_STYLE);
  const LONG_PTR current = style & BS_TYPEMASK;
  // Read before the type is replaced. An owner-drawn window does not carry the default state in
  // its type, so isDefault_ then keeps the value it has.
  if (current == BS_DEFPUSHBUTTON || current == BS_PUSHBUTTON) isDefault_ = current == BS_DEFPUSHBUTTON;
  const LONG_PTR type = !IsSystemPaint() ? BS_OWNERDRAW : isDefault_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if (current == type) return;
  // Replaces the type bits alone; the other style bits stay.
  SetWindowLongPtr(Handle(), GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | type);
}

TcxCustomButton::TcxCustomButton(TComponent* AOwner) : TButton(AOwner) {
  glyph_ = std::make_unique<TcxButtonGlyph>();
  // The strip going from empty to filled, or back, can change who paints, so the style is brought
  // up to date before the repaint.
  glyph_->OnChange = [this](TObject*) {
    TakePaintingStyle();
    Invalidate();
  };
  colors_ = std::make_unique<TcxButtonColors>(this);
  controlCanvas_ = std::make_unique<TControlCanvas>();
  controlCanvas_->SetControl(this);
  // Wraps controlCanvas_ without owning it, so the destructor must free this one first.
  canvas_ = std::make_unique<TcxCanvas>(controlCanvas_.get());
  lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
  // The new look may change who paints and whether the button hot-tracks, so a hot state that no
  // longer applies is dropped and the window is made again with the right style.
  lookAndFeel_->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) {
    DropHotStateWhereTrackingEnded();
    RecreateWnd();
  };
  themeNotificator_ = std::make_unique<TdxThemeChangedNotificator>();
  themeNotificator_->OnThemeChanged = [this] {
    DropHotStateWhereTrackingEnded();
    RecreateWnd();
  };
  SetDoubleBuffered(true);
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReflector});
}

TcxCustomButton::~TcxCustomButton() {
  cxStopMouseTracking(this);
  // The window goes first: losing the capture with it runs WM_CAPTURECHANGED, which asks the look
  // and feel for the painter.
  DestroyHandle();
  themeNotificator_.reset();
  lookAndFeel_.reset();
  colors_.reset();
  glyph_.reset();
  canvas_.reset();
  controlCanvas_.reset();
}

// --- Properties ---

void TcxCustomButton::SetDropDownMenu(TPopupMenu* Value) { dropDownMenu_ = Value; }

void TcxCustomButton::SetGlyph(TBitmap* Value) {
  glyph_->SetGlyph(Value);
  glyphAssigned_ = true;
  if (Value) useSystemPaint_ = false;  // the window is not recreated here
  // The change event above ran while useSystemPaint_ still had its old value. An empty bitmap
  // leaves the strip empty, so the style follows the cleared flag just here.
  TakePaintingStyle();
  Invalidate();
}

void TcxCustomButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  TButton::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  // An action's image fills in only where the button has no glyph, so one given earlier is not
  // overwritten.
  if (!action || !glyph_->Glyph()->Empty() || !action->ActionList()) return;
  TCustomImageList* images = action->ActionList()->Images();
  if (!images || action->ImageIndex() < 0 || action->ImageIndex() >= images->Count()) return;
  // Drawn straight into the strip, so the strip's change event does the updating and
  // useSystemPaint_ stays as it was.
  TBitmap* glyph = glyph_->Glyph();
  glyph->SetSize(images->Width(), images->Height());
  // Pixels the action's image does not cover keep this one colour as their background.
  glyph->Canvas()->Brush()->SetColor(clFuchsia);
  glyph->Canvas()->FillRect({0, 0, glyph->Width(), glyph->Height()});
  images->Draw(glyph->Canvas(), 0, 0, action->ImageIndex());
}

void TcxCustomButton::SetNumGlyphs(int Value) {
  // The strip has at most four kinds of image. Zero and negative counts pass through here and are
  // ignored by the glyph.
  if (Value > 4) Value = 4;
  if (Value == glyph_->NumGlyphs()) return;
  glyph_->SetNumGlyphs(Value);
  Invalidate();
}

void TcxCustomButton::SetKind(TcxButtonKind Value) {
  if (kind_ == Value) return;
  kind_ = Value;
  // A drop-down request still queued went to the window made anew here: none is pending now.
  dropDownPending_ = false;
  RecreateWnd();
}

void TcxCustomButton::SetUseSystemPaint(bool Value) {
  if (useSystemPaint_ == Value) return;
  useSystemPaint_ = Value;
  DropHotStateWhereTrackingEnded();
  RecreateWnd();
}

void TcxCustomButton::SetLayout(TButtonLayout Value) {
  if (layout_ == Value) return;
  layout_ = Value;
  Invalidate();
}

void TcxCustomButton::SetSpacing(int Value) {
  if (spacing_ == Value) return;
  spacing_ = Value;
  Invalidate();
}

void TcxCustomButton::SetMargin(int Value) {
  // -1 asks for a centred or evenly spread layout and is the lowest value taken.
  if (margin_ == Value || Value < -1) return;
  margin_ = Value;
  Invalidate();
}

// --- Painting choices ---

TcxLookAndFeelPainterClass TcxCustomButton::GetPainterClass() {
  // Themes win for a native look, and also for the standard look while system painting is wanted,
  // so a button that draws itself matches the themed ones.
  if (dxThemesAvailable() &&
      (lookAndFeel_->NativeStyle() || (useSystemPaint_ && lookAndFeel_->Kind() == lfStandard)))
    return TcxWinXPLookAndFeelPainter::Class();
  switch (lookAndFeel_->Kind()) {
    case lfFlat: return TcxFlatLookAndFeelPainter::Class();
    case lfUltraFlat: return TcxUltraFlatLookAndFeelPainter::Class();
    default: return lookAndFeel_->Painter();
  }
}

// Each of these conditions can change while the window exists. Code that changes one must follow
// with TakePaintingStyle or RecreateWnd, or the window keeps the wrong style.
bool TcxCustomButton::IsSystemPaint() {
  const bool glyphEmpty = !glyph_->Glyph() || glyph_->Glyph()->Empty();
  return kind_ == cxbkStandard && useSystemPaint_ && glyphEmpty &&
         ((lookAndFeel_->NativeStyle() && dxThemesAvailable()) || lookAndFeel_->Kind() == lfStandard);
}

void TcxCustomButton::CreateParams(TCreateParams& Params) {
  TButton::CreateParams(Params);
  if (!IsSystemPaint()) Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TcxCustomButton::CreateHandle() {
  TButton::CreateHandle();
  // Prepares the first image along with the window, ahead of the first paint. An empty strip just
  // gives -1.
  glyph_->GetGlyphIndex(Enabled() ? cxbsNormal : cxbsDisabled);
}

void TcxCustomButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case BM_SETSTYLE:
      // The default-button notification: an owner-drawn button only notes it.
      if (!IsSystemPaint()) {
        const bool isDefault = (Message.WParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (isDefault != isDefault_) {
          isDefault_ = isDefault;
          Invalidate();
        }
        // Not passed on, because the platform's handling would replace the owner-drawn type with
        // the push button type in WParam.
        return;
      }
      break;
    case WM_LBUTTONDBLCLK:
      // The platform's owner-drawn button only reports a double click: it would neither show the
      // second press nor click for it, as the system-painted button does.
      if (!IsSystemPaint()) Message.Msg = WM_LBUTTONDOWN;
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      // Set before the inherited handling, which may redraw the button at once: CNDrawItem then
      // already knows that the press belongs to the arrow.
      if (kind_ == cxbkDropDownButton && InArrowPart(static_cast<TWMMouse&>(Message).XPos())) dropDownPending_ = true;
      break;
    case WM_LBUTTONUP:
      dropDownPending_ = false;
      break;
    case CM_WANTSPECIALKEY:
      // Without this the form would take Shift+Up/Down as focus moves before KeyDown hears them.
      if (IsDropDownKey(static_cast<WORD>(Message.WParam), KeyDataToShiftState(static_cast<LONG>(Message.LParam)))) {
        Message.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  TButton::WndProc(Message);
}

// --- Hot tracking ---

bool TcxCustomButton::HotTrackApplies() {
  return !IsSystemPaint() && GetPainterClass()->IsButtonHotTrack() && Enabled();
}

// Needed because CMMouseLeave clears the hot state only while hot tracking applies; after a change
// of look the button could otherwise stay hot.
void TcxCustomButton::DropHotStateWhereTrackingEnded() {
  if (!hot_ || HotTrackApplies()) return;
  cxStopMouseTracking(this);
  hot_ = false;
}

// Asks which window lies under the pointer, so a button covered there by another window does not
// count.
bool TcxCustomButton::IsCursorOverButton() {
  return HandleAllocated() && WindowFromPoint(cxGetMouseCursorPos()) == Handle();
}

void TcxCustomButton::TrackMouseLeave() {
  // The tracked rectangle is in screen coordinates, as the pointer may be over any window when it
  // leaves.
  const POINT tl = ClientToScreen({0, 0});
  cxBeginMouseTracking(nullptr, {tl.x, tl.y, tl.x + Width(), tl.y + Height()}, this);
}

void TcxCustomButton::TakeHotStateFromCursor() {
  hot_ = HotTrackApplies() && IsCursorOverButton();
  // Without tracking nothing would end a hot state taken here (the look may have begun to hot-track
  // while the menu or the capture held the mouse).
  if (hot_) TrackMouseLeave();
}

void TcxCustomButton::CMMouseEnter(TMessage& Message) {
  inherited::Dispatch(Message);
  // While a window holds the capture the pointer is busy with a press, so the button does not turn
  // hot.
  if (ComponentState().Contains(csDesigning) || hot_ || !HotTrackApplies() || GetCapture()) return;
  TrackMouseLeave();
  hot_ = true;
  Invalidate();
}

void TcxCustomButton::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  if (ComponentState().Contains(csDesigning)) return;
  cxStopMouseTracking(this);
  if (hot_ && HotTrackApplies()) {
    hot_ = false;
    Invalidate();
  }
}

// Sent as a message, so that leaving noticed by the tracker takes the same path as the framework's
// own notice.
void TcxCustomButton::MouseLeave() {
  if (HandleAllocated()) SendMessage(Handle(), CM_MOUSELEAVE, 0, 0);
}

void TcxCustomButton::WMMouseMove(TMessage& Message) {
  inherited::Dispatch(Message);
  const POINT p = static_cast<TWMMouse&>(Message).Pos();
  const RECT client = ClientRect();
  // Catches a pointer already inside the button when hot tracking begins to apply, for instance
  // after the button is enabled, when no new enter message comes.
  if (!hot_ && PtInRect(&client, p) && HotTrackApplies() && !GetCapture())
    SendMessage(Handle(), CM_MOUSEENTER, 0, 0);
}

void TcxCustomButton::WMCaptureChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (ComponentState().Contains(csDesigning)) return;
  // The pointer may have moved on or off during the press, so the hot state is worked out afresh.
  TakeHotStateFromCursor();
  Invalidate();
}

void TcxCustomButton::CMEnabledChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // Enabling does not set the state; the next mouse move does.
  if (!Enabled()) hot_ = false;
  Invalidate();
}

void TcxCustomButton::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  Invalidate();
}

// --- Drawing ---

TcxButtonState TcxCustomButton::GetDrawState() const {
  // The order is the priority: a disabled button shows nothing else, pressed hides hot, and hot
  // hides the focused or default look.
  if (!Enabled()) return cxbsDisabled;
  if (pressed_) return cxbsPressed;
  if (hot_) return cxbsHot;
  if (focusedLook_ || isDefault_) return cxbsDefault;
  return cxbsNormal;
}

void TcxCustomButton::CNDrawItem(TMessage& Message) {
  const auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
  controlCanvas_->SetHandle(item.hDC);
  // The device context is lent for this message only, so it is let go even if drawing throws.
  TScopeExit done([this] { controlCanvas_->SetHandle(nullptr); });
  // A press on the arrow selects the whole window for the platform, but the main part must not
  // look pressed for it.
  pressed_ = dropDownPending_ ? false : (item.itemState & ODS_SELECTED) != 0;
  focusedLook_ = (item.itemState & ODS_FOCUS) != 0 || (ComponentState().Contains(csDesigning) && Default());
  DrawButton(item);
  Message.Result = 1;
}

void TcxCustomButton::CNMeasureItem(TMessage& Message) {
  auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  item.itemWidth = static_cast<UINT>(Width());
  item.itemHeight = static_cast<UINT>(Height());
  Message.Result = 1;
}

void TcxCustomButton::DrawButton(const DRAWITEMSTRUCT&) {
  if (IsSystemPaint()) return;
  const TcxLookAndFeelPainterClass painter = GetPainterClass();
  RECT r = ClientRect();
  RECT arrow{};
  // A pure drop-down button looks pressed for as long as its menu shows, whatever the mouse button
  // does.
  if (kind_ == cxbkDropDown) pressed_ = menuShowing_;
  if (kind_ == cxbkDropDownButton) {
    // With a client 100 wide and an arrow part of 15, the arrow takes 85 to 100 and the main part
    // 0 to 87.
    arrow = {r.right - cxDropDownButtonWidth, r.top, r.right, r.bottom};
    r.right = arrow.left + 2;  // the two parts overlap by two pixels
    if (dropDownPending_) pressed_ = false;
  }
  const TcxButtonState state = GetDrawState();
  canvas_->SetFont(Font());
  TColor color = colors_->Color(state);
  canvas_->Font()->SetColor(painter->GetButtonTextColor(state));
  // The handler may change the face colour and the font, so the text colour is read back after it.
  if (OnGetDrawParams) OnGetDrawParams(this, state, color, canvas_->Font());
  const TColor textColor = canvas_->Font()->Color();
  // The caption is passed empty because PaintContent draws it together with the glyph.
  painter->PaintButton(canvas_.get(), r, String(), state, true, color, textColor);
  const int d = state == cxbsPressed ? painter->GetButtonPressedTextOffsetY() : 0;
  const POINT offset{d, d};
  canvas_->Font()->SetColor(textColor);
  glyph_->PaintContent(canvas_.get(), r, offset, Caption(), layout_, margin_, spacing_, state,
                       DrawTextBiDiModeFlags(0));
  if (kind_ == cxbkDropDownButton) {
    // The arrow part stays pressed while the menu is open, even though the main part does not.
    const TcxButtonState arrowState = menuShowing_ ? cxbsPressed : state;
    painter->PaintButton(canvas_.get(), arrow, String(), arrowState, true, color, textColor);
    painter->PaintButtonArrow(canvas_.get(), arrow, state, adDown);
  }
  if (Focused() && !menuShowing_) canvas_->DrawFocusRect(painter->GetButtonContentBounds(canvas_.get(), r));
}

// --- Drop-down kinds ---

void TcxCustomButton::RequestDropDown() {
  dropDownPending_ = true;
  // Posted, not sent, so the mouse or key message being handled ends before the menu takes over.
  PostMessage(Handle(), CM_DROPDOWNPOPUPMENU, 0, 0);
}

void TcxCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // OnMouseDown may free the button: nothing is asked of it then.
  const TWeakComponent<TcxCustomButton> self(this);
  TButton::MouseDown(Button, Shift, X, Y);
  if (!self || Button != mbLeft || kind_ == cxbkStandard) return;
  // A press while the menu still counts as shown ends that state and marks the click that follows
  // to be dropped. Otherwise the click of a cxbkDropDown button would open the menu again.
  if (menuShowing_) {
    swallowClick_ = true;
    menuShowing_ = false;
    pressed_ = false;
    Invalidate();
    return;
  }
  if (kind_ == cxbkDropDown || InArrowPart(X)) RequestDropDown();
}

bool TcxCustomButton::IsDropDownKey(WORD AKey, TShiftState AShift) const {
  return kind_ == cxbkDropDownButton && (AKey == VK_UP || AKey == VK_DOWN) &&
         (AShift.Contains(ssAlt) || AShift.Contains(ssShift));
}

void TcxCustomButton::KeyDown(WORD& Key, TShiftState Shift) {
  if (IsDropDownKey(Key, Shift)) {
    if (!menuShowing_) RequestDropDown();
    // Cleared so that the key is not handled further.
    Key = 0;
    return;
  }
  TButton::KeyDown(Key, Shift);
}

void TcxCustomButton::Click() {
  if (kind_ == cxbkStandard) return TButton::Click();
  // A click of this kind opens the menu in place of running the click event, which also serves
  // clicks that come without a mouse press, such as from the keyboard.
  if (kind_ == cxbkDropDown && !menuShowing_) {
    if (!swallowClick_) RequestDropDown();
    swallowClick_ = false;
    return;
  }
  if (swallowClick_) {
    swallowClick_ = false;
    return;
  }
  TButton::Click();
}

void TcxCustomButton::CMDropDownPopupMenu(TMessage&) {
  // A request that opens nothing leaves nothing pending but the press on the arrow still held, so
  // a later press looks pressed.
  if (kind_ == cxbkStandard || !dropDownMenu_) {
    dropDownPending_ = HandleAllocated() && GetCapture() == Handle() && GetKeyState(VK_LBUTTON) < 0;
    return;
  }
  menuShowing_ = true;
  // Painted at once, because Popup does not return until the menu is closed and the button must
  // look pressed meanwhile.
  Repaint();
  const POINT bottomLeft = ClientToScreen(POINT{0, Height()});
  const POINT at = cxDropDownMenuPosition(bottomLeft, Height(), cxDropDownMenuHeight(dropDownMenu_),
                                          GetSystemMetrics(SM_CYSCREEN));
  // An item of the menu may free the button (a Close item on the form's own button).
  const TWeakComponent<TcxCustomButton> self(this);
  dropDownMenu_->Popup(at.x, at.y);
  if (!self) return;
  // Posted, so messages already waiting are handled while menuShowing_ is still set, before
  // CMCloseupPopupMenu clears it.
  PostMessage(Handle(), CM_CLOSEUPPOPUPMENU, 0, 0);
}

void TcxCustomButton::CMCloseupPopupMenu(TMessage&) {
  // The menu held the mouse, so the button may have missed the pointer coming or going.
  TakeHotStateFromCursor();
  menuShowing_ = false;
  Invalidate();
  dropDownPending_ = false;
}

// TToolBar and TToolButton: buttons laid out in rows, drawn raised (or flat until the mouse is over
// them), check buttons that stay down, separators, images from the bar's lists, actions.
#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/forms/ScreenCanvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/Extent.h"
#include "platform/win/Windows.h"

// Lays out and paints a bar of buttons, separators and other controls. Setters that affect
// placement, such as SetWrap and SetShowCaption, go through the bar's Relayout, while
// AlignControls computes the rows, widths and heights. Mouse messages keep pressed_ and hot_,
// clicks and actions change down_, and each of these changes only asks for a repaint. Paint then
// combines that state with the bar's options and image lists to choose edge, picture and caption.
TRENVIK_PUBLISHED(TToolButton) {
  P.Property("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton);
  P.Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Default(-1);
  P.Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
  P.Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false);
  P.Property("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap).Default(false);
  P.Property("ShowCaption", &TToolButton::ShowCaption, &TToolButton::SetShowCaption).Default(true);
  P.Property("Caption", &TToolButton::Caption, &TToolButton::SetCaption);
}

TRENVIK_MESSAGE_MAP(TToolButton) {
  M.On(CM_MOUSEENTER, &TToolButton::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TToolButton::CMMouseLeave);
  M.On(WM_CANCELMODE, &TToolButton::WMCancelMode);
  M.On(CM_TEXTCHANGED, &TToolButton::CMTextChanged);
}

TRENVIK_PUBLISHED(TToolBar) {
  P.Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
  P.Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
  P.Property("Images", &TToolBar::Images, &TToolBar::SetImages);
  P.Property("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages);
  P.Property("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages);
  P.Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false);
  P.Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false);
  P.Property("List", &TToolBar::List, &TToolBar::SetList).Default(false);
  P.Property("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders).Default(TEdgeBorders{ebTop});
  P.Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).Default(true);
  P.Property("AutoSize", &TToolBar::AutoSize, &TToolBar::SetAutoSize).Default(false);
}

namespace {
constexpr int kSeparatorWidth = 8;

}  // namespace

// --- TToolButton ---

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 23, 22);
}

// Null when the button has no parent or sits on some other control, so callers test the result.
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetParent(TWinControl* AParent) {
  // The parent must change first, since ToolBar() looks it up and the new bar is the one to lay
  // out.
  inherited::SetParent(AParent);
  if (TToolBar* bar = ToolBar()) bar->Relayout();
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (Value == style_) return;
  style_ = Value;
  // 23 is the width the constructor gives. A separator still that wide shrinks to 8, while any
  // other width is taken as chosen and kept.
  if (IsSeparator() && Width() == 23) SetWidth(kSeparatorWidth);
  if (TToolBar* bar = ToolBar()) bar->Relayout();
  Invalidate();
}

void TToolButton::SetImageIndex(int Value) {
  if (Value == imageIndex_) return;
  imageIndex_ = Value;
  Invalidate();
}

void TToolButton::SetDown(bool Value) {
  if (Value == down_) return;
  // Set before the others are released. They get SetDown(false), which skips the loop below, so
  // the calls go no deeper than one level.
  down_ = Value;
  // One button of a group is down at a time.
  if (down_ && grouped_ && Parent())
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TToolButton*>(Parent()->Controls(i));
          other && other != this && other->grouped_ && other->style_ == tbsCheck)
        other->SetDown(false);
  Invalidate();
}

void TToolButton::SetWrap(bool Value) {
  wrap_ = Value;
  if (TToolBar* bar = ToolBar()) bar->Relayout();
}

void TToolButton::SetShowCaption(bool Value) {
  if (Value == showCaption_) return;
  showCaption_ = Value;
  if (TToolBar* bar = ToolBar()) bar->Relayout();
  Invalidate();
}

bool TToolButton::CaptionShown() {
  TToolBar* bar = ToolBar();
  // Both ButtonWidthFor and Paint ask this, which keeps the room reserved for a caption in step
  // with what is drawn.
  return bar && bar->ShowCaptions() && showCaption_ && !Caption().empty();
}

void TToolButton::SetHot(bool Value) {
  if (Value == hot_) return;
  hot_ = Value;
  Invalidate();
}

void TToolButton::CMMouseEnter(TMessage& Message) {
  inherited::Dispatch(Message);
  // Only an enabled button that is no separator becomes hot, but leaving clears the state without
  // a test, so a button disabled under the mouse does not stay hot.
  if (Enabled() && !IsSeparator()) SetHot(true);
}

void TToolButton::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  SetHot(false);
}

// A press cut short (cancel mode, the mouse taken by another window) no longer shows pressed: the
// release may never come to the button.
void TToolButton::WMCancelMode(TMessage& Message) {
  if (pressed_) {
    pressed_ = false;
    Invalidate();
  }
  inherited::Dispatch(Message);
}

void TToolButton::CMTextChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // Without captions on the bar the text has no effect on widths, and a repaint is enough.
  if (TToolBar* bar = ToolBar(); bar && bar->ShowCaptions()) bar->Relayout();
  Invalidate();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Enabled() && !IsSeparator()) {
    pressed_ = true;
    Invalidate();
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (pressed_) {
    // Cleared before the inherited call, so whatever that call runs already finds the button
    // released.
    pressed_ = false;
    Invalidate();
  }
  inherited::MouseUp(Button, Shift, X, Y);
}

void TToolButton::Click() {
  if (IsSeparator() || !Enabled()) return;
  // A check button toggles, except one of a group that is already down: clicking it again leaves
  // it down, and it comes up when another of the group goes down. The state changes before the
  // inherited Click, so handlers run from there see the new Down.
  if (style_ == tbsCheck && !(grouped_ && down_)) SetDown(!down_);
  inherited::Click();
}

void TToolButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  inherited::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  // The button follows the action's image as long as its own index is still the one last seen on
  // the action. After 3 was copied and the button then set to 5, an action changing to 4 leaves
  // the button at 5.
  const bool linked = !actionImageIndex_ || imageIndex_ == *actionImageIndex_;
  if (imageIndex_ < 0 || (!CheckDefaults && linked)) SetImageIndex(action->ImageIndex());
  // Remembered even when it was not copied, as the value to compare with at the next change.
  actionImageIndex_ = action->ImageIndex();
  // When only defaults may be filled in, a button already down keeps its state; otherwise Down
  // follows the action's Checked.
  if (!CheckDefaults || !down_) SetDown(action->Checked());
}

void TToolButton::Paint() {
  TCanvas* c = Canvas();
  RECT r = ClientRect();
  TToolBar* bar = ToolBar();
  bool flat = bar && bar->Flat();
  if (IsSeparator()) {
    // A plain separator on a bar that is not flat is just a gap; a divider, or any separator on a
    // flat bar, shows a line.
    if (style_ == tbsDivider || flat) {
      // A strip two pixels wide around the middle: a separator 8 wide gets 3 to 5.
      RECT line{r.right / 2 - 1, r.top, r.right / 2 + 1, r.bottom};
      DrawEdge(c->Handle(), &line, EDGE_ETCHED, BF_LEFT);
    }
    return;
  }
  bool sunken = pressed_ || down_;
  // A button that stays down gets a lighter face, which tells it from one being pressed at the
  // moment.
  if (down_ && !pressed_) {
    c->Brush()->SetColor(cl3DLight);
    c->FillRect(r);
  }
  // An idle button on a flat bar gets no edge at all. Enabled is tested beside hot_ because a
  // button can be disabled while the mouse is over it.
  if (sunken)
    DrawEdge(c->Handle(), &r, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  else if (!flat || (hot_ && Enabled()))
    DrawEdge(c->Handle(), &r, flat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
  // Picture and caption move one pixel right and down with a sunken edge.
  int shift = sunken ? 1 : 0;
  bool captions = CaptionShown();
  bool list = bar && bar->List();
  TCustomImageList* images = bar ? bar->Images() : nullptr;
  if (bar && hot_ && bar->HotImages()) images = bar->HotImages();
  // Tested after the hot list so that it wins for a disabled button that is still hot.
  if (bar && !Enabled() && bar->DisabledImages()) images = bar->DisabledImages();
  // The index is checked against the list chosen above, so a hot or disabled list with fewer
  // pictures leaves the button without one.
  bool hasImage = images && imageIndex_ >= 0 && imageIndex_ < images->Count();
  RECT text{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  if (hasImage) {
    // Centred unless a caption stands to the right of it: a 16-pixel picture on a button 23 wide
    // starts at 3.
    int x = list && captions ? r.left + 4 : (r.right - images->Width()) / 2;
    int y = captions && !list ? r.top + 3 : (r.bottom - images->Height()) / 2;
    // The last argument is false only for a disabled button on a bar without DisabledImages;
    // pictures from that list are drawn as they are.
    images->Draw(c, x + shift, y + shift, imageIndex_, Enabled() || (bar && bar->DisabledImages()));
    if (list)
      text.left = x + images->Width() + 2;
    else
      text.top = y + images->Height();
  }
  if (captions) {
    String caption = StripHotkey(Caption());
    OffsetRect(&text, shift, shift);
    // A clear brush keeps the text from painting a background box over the button's face; it is
    // made solid again afterwards for later fills.
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(Font());
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    DrawText(c->Handle(), caption.c_str(), static_cast<int>(caption.size()), &text,
             (list ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
    c->Brush()->SetStyle(bsSolid);
  }
}

// --- TToolBar ---

TToolBar::TToolBar(TComponent* AOwner)
    : TCustomControl(AOwner), imageChangeLink_(std::make_unique<TChangeLink>()) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clBtnFace);
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
  // One link serves all three image lists, so a change in any of them repaints the bar.
  imageChangeLink_->OnChange = [this](TObject* Sender) { ImagesChanged(Sender); };
}

TToolBar::~TToolBar() {
  Destroying();
  // The lists were given a plain pointer to imageChangeLink_, so the bar must take it back here,
  // before the member itself is destroyed.
  for (TWeakComponent<TCustomImageList>* list : {&images_, &disabledImages_, &hotImages_}) SetImageList(*list, nullptr);
}

void TToolBar::SetImageList(TWeakComponent<TCustomImageList>& Field, TCustomImageList* Value) {
  if (Field == Value) return;
  // The old list has to be released before Field is overwritten, or it would go on notifying this
  // bar.
  if (Field) Field->UnRegisterChanges(imageChangeLink_.get());
  Field = Value;
  if (Field) Field->RegisterChanges(imageChangeLink_.get());
  Invalidate();
}

void TToolBar::SetImages(TCustomImageList* Value) { SetImageList(images_, Value); }
void TToolBar::SetDisabledImages(TCustomImageList* Value) { SetImageList(disabledImages_, Value); }
void TToolBar::SetHotImages(TCustomImageList* Value) { SetImageList(hotImages_, Value); }

void TToolBar::ImagesChanged(TObject*) { Invalidate(); }

void TToolBar::SetButtonWidth(int Value) {
  buttonWidth_ = RangedExtent(Value);
  Relayout();
}

void TToolBar::SetButtonHeight(int Value) {
  buttonHeight_ = RangedExtent(Value);
  Relayout();
}

void TToolBar::SetFlat(bool Value) {
  flat_ = Value;
  // Flatness changes only edges and separator lines; no width or height depends on it.
  Invalidate();
}

void TToolBar::SetShowCaptions(bool Value) {
  showCaptions_ = Value;
  Relayout();
}

void TToolBar::SetList(bool Value) {
  list_ = Value;
  Relayout();
}

void TToolBar::SetEdgeBorders(TEdgeBorders Value) {
  edgeBorders_ = Value;
  Relayout();
}

void TToolBar::SetWrapable(bool Value) {
  wrapable_ = Value;
  Relayout();
}

void TToolBar::SetAutoSize(bool Value) {
  autoSize_ = Value;
  Relayout();
}

int TToolBar::ButtonCount() const {
  int n = 0;
  // Separators and hidden buttons are counted too, while other controls on the bar are not.
  for (int i = 0; i < ControlCount(); ++i)
    if (dynamic_cast<TToolButton*>(Controls(i))) ++n;
  return n;
}

TToolButton* TToolBar::Buttons(int Index) const {
  // Index goes down only at tool buttons, since the test before it fails for other controls. With
  // a button, an edit and a button, Buttons(1) is the third control. A negative or too large Index
  // gives null.
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TToolButton*>(Controls(i)); b && Index-- == 0) return b;
  return nullptr;
}

int TToolBar::ButtonWidthFor(TToolButton* Button) {
  if (!Button->CaptionShown()) return buttonWidth_;
  int text = MeasureScreenText(Font(), StripHotkey(Button->Caption())).cx;
  // With the caption under the picture, ButtonWidth is a minimum: text 40 wide gives max(23, 50) =
  // 50.
  if (!list_) return std::max(buttonWidth_, text + 10);
  bool image = images_ && Button->ImageIndex() >= 0;
  // In list mode ButtonWidth plays no part. A 16-pixel picture and text 40 wide give 16 + 6 + 40 +
  // 6 = 68; the first 6 match the 4 before and 2 after the picture in Paint.
  return (image ? images_->Width() + 6 : 4) + text + 6;
}

int TToolBar::RowHeight() {
  if (!showCaptions_ || list_) return buttonHeight_;
  int image = images_ ? images_->Height() : 0;
  // The row must hold picture and caption one above the other: 16 for the picture, 13 for the text
  // and 8 spare give 37. Measuring fixed letters in the bar's font gives one height for the whole
  // row, whatever the captions say.
  return std::max(buttonHeight_, image + MeasureScreenText(Font(), u"Wg").cy + 8);
}

TRENVIK_MESSAGE_MAP(TToolBar) { M.On(CM_FONTCHANGED, &TToolBar::CMFontChanged); }

// The buttons' widths and the row's height follow the captions' font.
void TToolBar::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  Relayout();
}

void TToolBar::Relayout() {
  // While loading, properties arrive one at a time and a layout after each would work on a
  // half-read bar; while being destroyed there is nothing left to arrange.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  Realign();
  Invalidate();
}

void TToolBar::AdjustClientRect(RECT& Rect) {
  inherited::AdjustClientRect(Rect);
  // Two pixels for each etched edge that Paint draws. AlignControls adds the same amounts back for
  // AutoSize, so the two must change together.
  if (edgeBorders_.Contains(ebTop)) Rect.top += 2;
  if (edgeBorders_.Contains(ebBottom)) Rect.bottom -= 2;
  if (edgeBorders_.Contains(ebLeft)) Rect.left += 2;
  if (edgeBorders_.Contains(ebRight)) Rect.right -= 2;
}

// Buttons and other controls side by side in their order, wrapping where a button says so or
// (Wrapable) where the row is full; a button is ButtonWidth wide (wider for its caption).
void TToolBar::AlignControls(TControl*, RECT& Rect) {
  // SetBounds and SetHeight below can ask for alignment again; such a nested call returns at once
  // instead of starting a second layout inside this one.
  if (relayingOut_) return;
  relayingOut_ = true;
  int rowHeight = RowHeight();
  int x = Rect.left, y = Rect.top, rowBottom = Rect.top + rowHeight;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    auto* button = dynamic_cast<TToolButton*>(c);
    // A control's bounds may reach half the int range: the row adds what a screen shows.
    int w = RangedExtent(c->Width()), h = RangedExtent(c->Height());
    if (button && !button->IsSeparator()) {
      w = ButtonWidthFor(button);
      h = rowHeight;
    } else if (button) {
      h = rowHeight;
    }
    // In a row 100 wide, four buttons of 23 reach 92 and the fifth would end at 115, so it moves
    // down. The x > Rect.left test keeps a control wider than the bar from wrapping away from an
    // empty row, and a separator never starts a new row by itself.
    if (wrapable_ && x > Rect.left && x + w > Rect.right && !(button && button->IsSeparator())) {
      x = Rect.left;
      y = rowBottom;
      rowBottom = y + rowHeight;
    }
    c->SetBounds(x, y, w, h);
    // A control taller than the row pushes the next row down: one 30 high in a row of 22 makes the
    // next start 30 below.
    rowBottom = std::max(rowBottom, y + h);
    x += w;
    // Wrap takes effect after its button, so the control that follows starts the new row, even
    // when Wrapable is off.
    if (button && button->Wrap()) {
      x = Rect.left;
      y = rowBottom;
      rowBottom = y + rowHeight;
    }
  }
  // Bars aligned left or right are left out, as their height comes from the parent.
  if (autoSize_ && Align() != alLeft && Align() != alRight) {
    int extra = (edgeBorders_.Contains(ebTop) ? 2 : 0) + (edgeBorders_.Contains(ebBottom) ? 2 : 0);
    // Rect already lacks the edges, so they are added back: one row of 22 with only the top edge
    // asks for 24.
    int wanted = rowBottom - Rect.top + extra;
    if (wanted != Height()) SetHeight(wanted);
  }
  relayingOut_ = false;
}

void TToolBar::Paint() {
  TCanvas* c = Canvas();
  RECT r = ClientRect();
  // The bar is marked csOpaque, so it has to cover its whole client area itself.
  c->Brush()->SetColor(Color());
  c->FillRect(r);
  UINT sides =
      (edgeBorders_.Contains(ebTop) ? BF_TOP : 0) | (edgeBorders_.Contains(ebBottom) ? BF_BOTTOM : 0) |
      (edgeBorders_.Contains(ebLeft) ? BF_LEFT : 0) | (edgeBorders_.Contains(ebRight) ? BF_RIGHT : 0);
  if (sides) DrawEdge(c->Handle(), &r, EDGE_ETCHED, sides);
}

// TCoolBar: bands in rows, each with a grip, its text and the control it holds.
#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ScreenCanvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/Extent.h"
#include "platform/win/Windows.h"

// Arranges bands in rows, fits each band's control into its band and draws the edges, grips and
// texts. A band's setters report through Changed, and TCoolBands::Update answers by realigning and
// repainting the whole bar. LayoutBands works out the rectangles in bandRects_, which has one
// entry per band in collection order; AlignControls, Paint and BandRect run it again before they
// read them. AlignControls then moves the controls and, with AutoSize on, fits the bar's height to
// the rows.
TRENVIK_PUBLISHED(TCoolBand) {
  P.Property("Control", &TCoolBand::Control, &TCoolBand::SetControl);
  P.Property("Text", &TCoolBand::Text, &TCoolBand::SetText);
  P.Property("Width", &TCoolBand::Width, &TCoolBand::SetWidth).Default(0);
  P.Property("MinHeight", &TCoolBand::MinHeight, &TCoolBand::SetMinHeight).Default(25);
  P.Property("MinWidth", &TCoolBand::MinWidth, &TCoolBand::SetMinWidth).Default(0);
  P.Property("Break", &TCoolBand::Break, &TCoolBand::SetBreak).Default(true);
  P.Property("Visible", &TCoolBand::Visible, &TCoolBand::SetVisible).Default(true);
}

TRENVIK_IMPLEMENT_CLASS(TCoolBands)

TRENVIK_PUBLISHED(TCoolBar) {
  P.Property("Bands", &TCoolBar::Bands, &TCoolBar::SetBands);
  P.Property("AutoSize", &TCoolBar::AutoSize, &TCoolBar::SetAutoSize).Default(true);
  P.Property("ShowText", &TCoolBar::ShowText, &TCoolBar::SetShowText).Default(true);
}

namespace {
// Room kept at the left of a band for its grip; the text, or the control when there is no text,
// starts after it.
constexpr int kGripWidth = 10;
// Space above and below a band's control, and at its right.
constexpr int kBandPadding = 2;
}  // namespace

// --- Bands ---

TCoolBand::TCoolBand(TCollection* Collection) : TCollectionItem(Collection) {}

TCoolBand::~TCoolBand() = default;

// Null when the band is not in a TCoolBands collection, so callers test the result.
TCoolBar* TCoolBand::CoolBar() const {
  auto* bands = dynamic_cast<TCoolBands*>(Collection());
  return bands ? bands->CoolBar() : nullptr;
}

void TCoolBand::SetControl(TWinControl* Value) {
  if (Value == control_) return;
  TCoolBar* bar = CoolBar();
  // A control sits on one band only.
  if (Value && bar)
    if (TCoolBand* other = bar->Bands()->FindBand(Value); other && other != this) other->control_ = nullptr;
  // Set before the parent changes, so that a layout started by SetParent already finds the control
  // on this band.
  control_ = Value;
  if (control_ && bar && control_->Parent() != bar) control_->SetParent(bar);
  // Serves both bands: the one that lost the control had its field cleared without a notification
  // of its own.
  Changed(true);
}

void TCoolBand::SetText(const String& Value) {
  text_ = Value;
  Changed(true);
}

void TCoolBand::SetWidth(int Value) {
  width_ = RangedExtent(Value);
  Changed(true);
}

void TCoolBand::SetMinHeight(int Value) {
  minHeight_ = RangedExtent(Value);
  Changed(true);
}

void TCoolBand::SetMinWidth(int Value) {
  minWidth_ = RangedExtent(Value);
  Changed(true);
}

void TCoolBand::SetBreak(bool Value) {
  break_ = Value;
  Changed(true);
}

void TCoolBand::SetVisible(bool Value) {
  visible_ = Value;
  // The layout skips a hidden band and no longer moves its control, which would otherwise stay on
  // view at its old place.
  if (control_) control_->SetVisible(Value);
  Changed(true);
}

TCoolBands::TCoolBands(TCoolBar* Owner) : TOwnedCollection(Owner, TCoolBand::StaticClass()), bar_(Owner) {}

// Compares pointers, so a null argument finds the first band that holds no control.
TCoolBand* TCoolBands::FindBand(TControl* AControl) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Control() == AControl) return Items(i);
  return nullptr;
}

// Which item changed does not matter: one band's width or break can move all those after it.
void TCoolBands::Update(TCollectionItem*) {
  if (!bar_ || bar_->ComponentState().Contains(csDestroying)) return;
  // An item being added is told about before its own constructor has run: lay out after it.
  for (int i = 0; i < Count(); ++i)
    if (!dynamic_cast<TCoolBand*>(TCollection::Items(i))) return;
  bar_->Realign();
  bar_->Invalidate();
}

// --- The bar ---

TCoolBar::TCoolBar(TComponent* AOwner) : TCustomControl(AOwner), bands_(std::make_unique<TCoolBands>(this)) {
  // The bands were made in the initializer list because the calls below may start a layout, which
  // reads them.
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clBtnFace);
  SetBounds(0, 0, 150, 75);
  SetAlign(alTop);
}

TCoolBar::~TCoolBar() {
  // Marks the bar as being destroyed first, so that Update ignores the changes reported while the
  // bands are freed.
  Destroying();
  bands_.reset();
}

void TCoolBar::SetAutoSize(bool Value) {
  autoSize_ = Value;
  Realign();
}

void TCoolBar::SetShowText(bool Value) {
  showText_ = Value;
  Realign();
  Invalidate();
}

// An index out of range and a hidden band both give an empty rectangle.
RECT TCoolBar::BandRect(int Index) {
  LayoutBands();
  if (Index < 0 || Index >= static_cast<int>(bandRects_.size())) return RECT{};
  return bandRects_[static_cast<size_t>(Index)];
}

int TCoolBar::TextWidth(TCoolBand* Band) {
  if (!showText_ || Band->Text().empty()) return 0;
  // The 4 is a gap after the text: one measured at 30 pixels takes 34.
  return MeasureScreenText(Font(), Band->Text()).cx + 4;
}

void TCoolBar::LayoutBands() {
  bandRects_.assign(static_cast<size_t>(bands_->Count()), RECT{});
  int width = ClientWidth();
  int y = 0;
  std::vector<std::vector<int>> rows;
  for (int i = 0; i < bands_->Count(); ++i) {
    TCoolBand* band = bands_->Items(i);
    if (!band->Visible()) continue;
    // The first visible band starts a row whatever its Break says. A hidden band never gets this
    // far, so its Break starts no row either.
    if (rows.empty() || band->Break()) rows.emplace_back();
    rows.back().push_back(i);
  }
  for (const std::vector<int>& row : rows) {
    int height = 0;
    for (int i : row) {
      TCoolBand* band = bands_->Items(i);
      TWinControl* control = band->Control();
      bool placed = control && !control->ComponentState().Contains(csDestroying);
      // With MinHeight 25 and a control 21 high the row is 25, or 29 with padding. AlignControls
      // then makes the control 29 - 4 = 25 high, so the next layout gives 29 again and the height
      // settles.
      height = std::max({height, band->MinHeight(), placed ? RangedExtent(control->Height()) : 0});
    }
    height += 2 * kBandPadding;
    int x = 0;
    for (size_t k = 0; k < row.size(); ++k) {
      TCoolBand* band = bands_->Items(row[k]);
      bool last = k + 1 == row.size();
      // The last band of a row takes what is left, whatever its Width. In a bar 400 wide, a first
      // band with Width 100 and MinWidth 120 gets 120, and the last gets 280.
      int w = last || band->Width() <= 0 ? width - x : std::max(band->Width(), band->MinWidth());
      bandRects_[static_cast<size_t>(row[k])] = RECT{x, y, x + w, y + height};
      x += w;
    }
    y += height;
  }
}

void TCoolBar::AlignControls(TControl*, RECT& Rect) {
  // Moving the controls and setting the height below can lead back here; the flag makes such a
  // nested call return at once.
  if (layingOut_ || ComponentState().Contains(csLoading)) return;
  layingOut_ = true;
  LayoutBands();
  int bottom = 0;
  for (int i = 0; i < bands_->Count(); ++i) {
    TCoolBand* band = bands_->Items(i);
    RECT r = bandRects_[static_cast<size_t>(i)];
    bottom = std::max<int>(bottom, r.bottom);
    TWinControl* control = band->Control();
    if (!control || !band->Visible() || control->ComponentState().Contains(csDestroying)) continue;
    int left = r.left + kGripWidth + TextWidth(band);
    // A band from 0 to 200 with 34 of text puts its control at 44, with a width of 200 - 44 - 2 =
    // 154. A band too narrow for its grip and text gives the control width 0, not a negative one.
    control->SetBounds(left, r.top + kBandPadding, std::max<int>(0, r.right - left - kBandPadding),
                       r.bottom - r.top - 2 * kBandPadding);
  }
  (void)Rect;
  // With no visible band bottom is 0, and the bar keeps its height instead of vanishing. The rows
  // do not depend on the bar's height, so they stay valid after this.
  if (autoSize_ && bottom > 0 && bottom != Height()) SetHeight(bottom);
  layingOut_ = false;
}

void TCoolBar::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  LayoutBands();
  for (int i = 0; i < bands_->Count(); ++i) {
    TCoolBand* band = bands_->Items(i);
    if (!band->Visible()) continue;
    RECT r = bandRects_[static_cast<size_t>(i)];
    DrawEdge(c->Handle(), &r, EDGE_ETCHED, BF_RECT);
    RECT grip{r.left + 3, r.top + 3, r.left + 6, r.bottom - 3};
    DrawEdge(c->Handle(), &grip, BDR_RAISEDINNER, BF_RECT);
    if (int tw = TextWidth(band)) {
      RECT tr{r.left + kGripWidth, r.top, r.left + kGripWidth + tw, r.bottom};
      c->Brush()->SetStyle(bsClear);
      String text = band->Text();
      DrawText(c->Handle(), text.c_str(), static_cast<int>(text.size()), &tr,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      // Put back to solid, so that the brush is ready to fill the background at the next painting.
      c->Brush()->SetStyle(bsSolid);
    }
  }
}

void RegisterComCtrlsClasses() {
  RegisterClasses({TStatusBar::StaticClass(), TToolBar::StaticClass(), TToolButton::StaticClass(),
                   TCoolBar::StaticClass()});
}

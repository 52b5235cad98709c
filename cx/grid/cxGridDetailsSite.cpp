/*
 * Lays out, paints and hit-tests a detail site: the area holding one active grid view, its frame
 * and an optional strip of tabs for the visible child levels. Width and height are measured first
 * from the view, frame and tabs; Calculate then places them, and painting and hit testing use the
 * stored bounds. Tabs ask the site which level is active and pass clicks back to it. The left and
 * top strips share one layout expressed as length and breadth. The root site takes its view,
 * limits and painter from the grid.
 */
#include "cx/grid/cxGridDetailsSite.h"

#include <algorithm>

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomView.h"
#include "platform/rtl/RectInset.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridDetailsSiteTabHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridDetailsSiteViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridDetailsSiteTabViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridDetailsSiteLeftTabViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridDetailsSiteTopTabViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridTopDetailsSiteViewInfo)

// --- TcxCustomGridDetailsSiteViewInfo ---

TcxCustomGridDetailsSiteViewInfo::TcxCustomGridDetailsSiteViewInfo(TcxGridLevel* ALevel)
    : TComponent(nullptr), level_(ALevel) {}

TcxCustomGridDetailsSiteViewInfo::~TcxCustomGridDetailsSiteViewInfo() {
  // The tabs point back to this site, so they are freed before its other members and its base go.
  tabsViewInfo_.reset();
}

// With dtpNone the pointer stays null, which is why the other methods test it before use.
void TcxCustomGridDetailsSiteViewInfo::CreateTabs() {
  switch (level_->Options()->DetailTabsPosition()) {
    case dtpLeft:
      tabsViewInfo_ = std::make_unique<TcxGridDetailsSiteLeftTabsViewInfo>(this);
      break;
    case dtpTop:
      tabsViewInfo_ = std::make_unique<TcxGridDetailsSiteTopTabsViewInfo>(this);
      break;
    case dtpNone:
      return;
  }
  // A separate step after construction, because CreateItem is virtual and the base constructor of
  // the tabs could not reach the left or top version.
  tabsViewInfo_->CreateItems();
}

TcxCustomGridView* TcxCustomGridDetailsSiteViewInfo::GetActiveGridView() {
  // An empty reference is looked up again on the next call. A view being destroyed is reported as
  // none, so callers need only test for null.
  if (!activeGridView_) activeGridView_ = GetActiveGridViewValue();
  return activeGridView_ && !activeGridView_->IsDestroying() ? activeGridView_.Get() : nullptr;
}

bool TcxCustomGridDetailsSiteViewInfo::HasActiveGridView() { return GetActiveGridView() != nullptr; }

TColor TcxCustomGridDetailsSiteViewInfo::GetEmptyAreaColor() { return level_->Grid()->Color(); }

TColor TcxCustomGridDetailsSiteViewInfo::GetFrameColor() { return level_->Options()->GetDetailFrameColor(); }

int TcxCustomGridDetailsSiteViewInfo::GetFrameWidth() { return level_->Options()->DetailFrameWidth(); }

// A frame of any width stops at the middle of the site.
RECT TcxCustomGridDetailsSiteViewInfo::GetClientBounds() {
  RECT r = FrameBounds();
  ShrinkTowardTheMiddle(r, GetFrameWidth());
  return r;
}

// The tabs take their strip off first, so the frame surrounds the view's area and not the tabs.
RECT TcxCustomGridDetailsSiteViewInfo::FrameBounds() {
  RECT r = Bounds;
  if (tabsViewInfo_) tabsViewInfo_->AdjustClientBounds(r);
  return r;
}

// Frame plus tabs, independent of the bounds laid out last.
int TcxCustomGridDetailsSiteViewInfo::NonClientHeight() {
  // Only horizontal tabs add height: a frame of 1 and tabs 24 high give 2 + 24 = 26, while
  // vertical tabs count in NonClientWidth.
  return 2 * GetFrameWidth() + (tabsViewInfo_ && !tabsViewInfo_->IsVertical() ? tabsViewInfo_->Height() : 0);
}

int TcxCustomGridDetailsSiteViewInfo::NonClientWidth() {
  return 2 * GetFrameWidth() + (tabsViewInfo_ && tabsViewInfo_->IsVertical() ? tabsViewInfo_->Width() : 0);
}

int TcxCustomGridDetailsSiteViewInfo::CalculateHeight() {
  int height;
  bool fullyVisible = true;
  if (TcxCustomGridView* view = GetActiveGridView()) {
    TcxCustomGridViewInfo* viewInfo = view->ViewInfo();
    viewInfo->SetMeasuring(true);
    // The guard ends measuring mode even when the calculation throws, so the view is not left in
    // it.
    TScopeExit done([viewInfo] { viewInfo->SetMeasuring(false); });
    height = 0;
    viewInfo->CalculateHeight(POINT{MaxClientWidth(), MaxClientHeight()}, height, fullyVisible);
  } else {
    height = GetEmptyClientHeight();
  }
  height += NonClientHeight();
  if (tabsViewInfo_) tabsViewInfo_->AdjustHeight(height);
  // The normal height may exceed the returned height but is never below it. With a height of 700,
  // a normal limit of 600 and a limit of 500, the method returns 500 and normalHeight_ is 600.
  normalHeight_ = std::min(height, GetMaxNormalHeight());
  // A view that is not fully visible gets the whole limit, whatever height it measured; otherwise
  // the height is cut to the limit and kept from going below 0.
  const int result = fullyVisible ? std::max(std::min(height, GetMaxHeight()), 0) : GetMaxHeight();
  normalHeight_ = std::max(normalHeight_, result);
  return result;
}

int TcxCustomGridDetailsSiteViewInfo::CalculateWidth() {
  int width;
  if (TcxCustomGridView* view = GetActiveGridView()) {
    TcxCustomGridViewInfo* viewInfo = view->ViewInfo();
    viewInfo->SetMeasuring(true);
    TScopeExit done([viewInfo] { viewInfo->SetMeasuring(false); });
    width = 0;
    viewInfo->CalculateWidth(POINT{MaxClientWidth(), MaxClientHeight()}, width);
  } else {
    width = GetEmptyClientWidth();
  }
  width += NonClientWidth();
  if (tabsViewInfo_) tabsViewInfo_->AdjustWidth(width);
  // The maximum is applied last and so wins over a larger minimum: a minimum of 300 and a maximum
  // of 200 give 200.
  return std::min(std::max(width, GetMinWidth()), GetMaxWidth());
}

void TcxCustomGridDetailsSiteViewInfo::Calculate(int ALeft, int ATop) {
  // Bounds is set first because the tabs are placed in it and the view's client area is cut from
  // it.
  Bounds = RECT{ALeft, ATop, ALeft + GetWidth(), ATop + GetHeight()};
  if (tabsViewInfo_) tabsViewInfo_->Calculate(Bounds);
  if (TcxCustomGridView* view = GetActiveGridView()) view->ViewInfo()->MainCalculate(GetClientBounds());
}

TcxCustomGridHitTest* TcxCustomGridDetailsSiteViewInfo::GetHitTest(POINT P) {
  if (tabsViewInfo_)
    if (TcxCustomGridHitTest* hitTest = tabsViewInfo_->GetHitTest(P)) return hitTest;
  if (TcxCustomGridView* view = GetActiveGridView()) {
    TcxGridSite* site = view->Site();
    // The view's hit test works in its site's coordinates: with the site at 40, 30 the point 100,
    // 80 becomes 60, 50. A parked site is passed over.
    if (!site->IsParked() && PtInRect(&Bounds, P))
      return view->ViewInfo()->GetHitTest(POINT{P.x - site->Left(), P.y - site->Top()});
  }
  return nullptr;
}

void TcxCustomGridDetailsSiteViewInfo::UpdateSite(bool AVisible) {
  if (TcxCustomGridView* view = GetActiveGridView()) view->ViewInfo()->UpdateSite(AVisible);
}

void TcxCustomGridDetailsSiteViewInfo::Paint(TcxCanvas* ACanvas) {
  if (GetFrameWidth() != 0) ACanvas->FrameRect(FrameBounds(), GetFrameColor(), GetFrameWidth());
  if (tabsViewInfo_) {
    // The tabs are painted clipped to their strip, and the guard then puts the old region back.
    // Calling release hands that region over to SetClipRegion, so it is not freed here as well.
    std::unique_ptr<TcxRegion> saved(ACanvas->GetClipRegion());
    ACanvas->IntersectClipRect(tabsViewInfo_->Bounds);
    TScopeExit restore([&] { ACanvas->SetClipRegion(saved.release(), roSet); });
    tabsViewInfo_->Paint(ACanvas);
  }
  ACanvas->SetBrushColor(GetEmptyAreaColor());
  ACanvas->FillRect(GetClientBounds());
  // Everything within Bounds is painted by now; taking it out of the clip region keeps later
  // painting on this canvas from covering it.
  ACanvas->ExcludeClipRect(Bounds);
}

// --- Tabs ---

TcxCustomGridDetailsSiteTabsViewInfo::TcxCustomGridDetailsSiteTabsViewInfo(TcxCustomGridDetailsSiteViewInfo* ASite)
    : site_(ASite) {}

TcxCustomGridDetailsSiteTabsViewInfo::~TcxCustomGridDetailsSiteTabsViewInfo() = default;

void TcxCustomGridDetailsSiteTabsViewInfo::CreateItems() {
  TcxGridLevel* level = site_->Level();
  // Tabs are added in the order of the visible levels, so a tab's place in items_ matches the
  // visible index it stores. IsNeighbourActive depends on that.
  for (int i = 0; i < level->VisibleCount(); ++i) items_.push_back(CreateItem(level->VisibleItems(i)));
}

int TcxCustomGridDetailsSiteTabsViewInfo::CalculateLength() {
  // Calculate starts the tabs 2 pixels in, so the 4 leaves 2 at each end: tabs of 50, 60 and 40
  // give 154.
  int length = 4;
  for (auto& tab : items_) length += GetItemLength(tab.get());
  return length;
}

int TcxCustomGridDetailsSiteTabsViewInfo::CalculateBreadth() {
  int breadth = 0;
  for (auto& tab : items_) breadth = std::max(breadth, GetItemBreadth(tab.get()));
  // Calculate takes these 5 pixels off again. The offset leaves room for the active tab to stand
  // out from the others, which a single tab does not need: a largest tab of 17 with an offset of 2
  // gives 17 + 5 + 2 = 24.
  breadth += 5;
  if (Count() >= 2) breadth += GetActiveTabOffset();
  return breadth;
}

TColor TcxCustomGridDetailsSiteTabsViewInfo::GetBackgroundColor() {
  TcxStyleParams params;
  site_->Level()->Styles()->GetViewParams(lsTabsBackground, nullptr, nullptr, params);
  return params.Color;
}

void TcxCustomGridDetailsSiteTabsViewInfo::Calculate(const RECT& ABounds) {
  Bounds = ABounds;
  POINT position{Bounds.left + 2, Bounds.top + 2};
  const bool vertical = IsVertical();
  // An active first tab has no tab before it that gives up a border, so it starts one border
  // earlier instead and the end of the row stays where it was.
  if (!items_.empty() && items_.front()->IsActive()) {
    if (vertical)
      position.y -= items_.front()->GetBorderWidth(bTop);
    else
      position.x -= items_.front()->GetBorderWidth(bLeft);
  }
  // In a strip of 24 starting at 0 the tabs begin at 2 and are 19 deep, ending at 21. The main
  // line starts at 24 - 4 = 20, so tabs and line overlap by one pixel.
  const int breadth = (vertical ? Width() : Height()) - 5;
  for (auto& tab : items_) {
    if (vertical) {
      // Here -1 stands for a length that is not given; the step to the next tab comes from the
      // tab's own calculated length.
      tab->Calculate(position.x, position.y, breadth, -1);
      position.y += tab->CalculateHeight();
    } else {
      tab->Calculate(position.x, position.y, -1, breadth);
      position.x += tab->CalculateWidth();
    }
  }
}

TcxCustomGridHitTest* TcxCustomGridDetailsSiteTabsViewInfo::GetHitTest(POINT P) {
  for (auto& tab : items_)
    if (TcxCustomGridHitTest* hitTest = tab->GetHitTest(P)) return hitTest;
  return nullptr;
}

void TcxCustomGridDetailsSiteTabsViewInfo::Paint(TcxCanvas* ACanvas) {
  ACanvas->SetBrushColor(GetBackgroundColor());
  ACanvas->FillRect(Bounds);
  // The main line is painted before the tabs, so they can cover the pixel where the two overlap.
  site_->GetLookAndFeelPainter()->PaintTabsBackground(ACanvas, GetMainLineBounds(), GetMainLineBorders(), IsVertical());
  for (auto& tab : items_) tab->Paint(ACanvas);
}

int TcxGridDetailsSiteLeftTabsViewInfo::Height() {
  // Zero marks a size not calculated yet. The calculation starts from 4, so a finished length is
  // not mistaken for a missing one and is kept.
  if (height_ == 0) height_ = CalculateLength();
  return height_;
}

int TcxGridDetailsSiteLeftTabsViewInfo::Width() {
  if (width_ == 0) width_ = CalculateBreadth();
  return width_;
}

int TcxGridDetailsSiteLeftTabsViewInfo::GetItemLength(TcxCustomGridDetailsSiteTabViewInfo* ATab) {
  return ATab->CalculateHeight();
}

int TcxGridDetailsSiteLeftTabsViewInfo::GetItemBreadth(TcxCustomGridDetailsSiteTabViewInfo* ATab) {
  return ATab->CalculateWidth();
}

// A site shorter than its column of tabs grows to their length; CalculateHeight applies its limits
// afterwards.
void TcxGridDetailsSiteLeftTabsViewInfo::AdjustHeight(int& AHeight) { AHeight = std::max(AHeight, Height()); }

RECT TcxGridDetailsSiteLeftTabsViewInfo::GetMainLineBounds() {
  RECT r = Bounds;
  r.left = r.right - 4;
  return r;
}

void TcxGridDetailsSiteLeftTabsViewInfo::Calculate(const RECT& ABounds) {
  TcxCustomGridDetailsSiteTabsViewInfo::Calculate(ABounds);
  // Cut after the base call, which sets Bounds to the whole site and would overwrite an earlier
  // change.
  Bounds.right = Bounds.left + Width();
}

std::unique_ptr<TcxCustomGridDetailsSiteTabViewInfo> TcxGridDetailsSiteLeftTabsViewInfo::CreateItem(
    TcxGridLevel* ALevel) {
  return std::make_unique<TcxGridDetailsSiteLeftTabViewInfo>(this, ALevel);
}

int TcxGridDetailsSiteTopTabsViewInfo::Height() {
  if (height_ == 0) height_ = CalculateBreadth();
  return height_;
}

int TcxGridDetailsSiteTopTabsViewInfo::Width() {
  if (width_ == 0) width_ = CalculateLength();
  return width_;
}

int TcxGridDetailsSiteTopTabsViewInfo::GetItemLength(TcxCustomGridDetailsSiteTabViewInfo* ATab) {
  return ATab->CalculateWidth();
}

int TcxGridDetailsSiteTopTabsViewInfo::GetItemBreadth(TcxCustomGridDetailsSiteTabViewInfo* ATab) {
  return ATab->CalculateHeight();
}

void TcxGridDetailsSiteTopTabsViewInfo::AdjustWidth(int& AWidth) { AWidth = std::max(AWidth, Width()); }

RECT TcxGridDetailsSiteTopTabsViewInfo::GetMainLineBounds() {
  RECT r = Bounds;
  r.top = r.bottom - 4;
  return r;
}

void TcxGridDetailsSiteTopTabsViewInfo::Calculate(const RECT& ABounds) {
  TcxCustomGridDetailsSiteTabsViewInfo::Calculate(ABounds);
  Bounds.bottom = Bounds.top + Height();
}

std::unique_ptr<TcxCustomGridDetailsSiteTabViewInfo> TcxGridDetailsSiteTopTabsViewInfo::CreateItem(
    TcxGridLevel* ALevel) {
  return std::make_unique<TcxGridDetailsSiteTopTabViewInfo>(this, ALevel);
}

// --- One tab ---

TcxCustomGridDetailsSiteTabViewInfo::TcxCustomGridDetailsSiteTabViewInfo(TcxCustomGridDetailsSiteTabsViewInfo* ATabs,
                                                                         TcxGridLevel* ALevel)
    : tabs_(ATabs), level_(ALevel), index_(ALevel->VisibleIndex()) {}

bool TcxCustomGridDetailsSiteTabViewInfo::IsActive() { return tabs_->SiteViewInfo()->GetActiveLevel() == level_; }

bool TcxCustomGridDetailsSiteTabViewInfo::IsNeighbourActive(int AOffset) {
  const int index = index_ + AOffset;
  return index >= 0 && index < tabs_->Count() && tabs_->Items(index)->IsActive();
}

int TcxCustomGridDetailsSiteTabViewInfo::CalculateHeight() {
  TcxCanvas* canvas = GetCanvas();
  if (Params().Font) canvas->SetFont(Params().Font);
  return canvas->TextHeight(Text()) + 4;
}

int TcxCustomGridDetailsSiteTabViewInfo::CalculateWidth() {
  TcxCanvas* canvas = GetCanvas();
  if (Params().Font) canvas->SetFont(Params().Font);
  // The 10 matches the 5 pixels that GetTextAreaBounds takes off at each side, so a text 50 wide
  // gives 50 + 4 + 10 = 64.
  return canvas->TextWidth(Text()) + 4 + 10;
}

int TcxCustomGridDetailsSiteTabViewInfo::GetBorderWidth(TcxBorder) {
  return LookAndFeelPainter()->GetTabBorderSize(IsVertical());
}

bool TcxCustomGridDetailsSiteTabViewInfo::HotTrack() { return LookAndFeelPainter()->IsTabBorderThemed(IsVertical()); }

RECT TcxCustomGridDetailsSiteTabViewInfo::GetTextAreaBounds() {
  RECT r = inherited::GetTextAreaBounds();
  InflateRect(&r, -5, 0);
  return r;
}

void TcxCustomGridDetailsSiteTabViewInfo::GetViewParams(TcxStyleParams& AParams) {
  tabs_->SiteViewInfo()->Level()->Styles()->GetTabParams(level_, AParams);
}

void TcxCustomGridDetailsSiteTabViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) {
  inherited::InitHitTest(AHitTest);
  // The cast is unchecked and relies on this tab's hit tests being of the tab hit test class.
  auto* tabHitTest = static_cast<TcxGridDetailsSiteTabHitTest*>(AHitTest);
  tabHitTest->Level = level_;
  tabs_->SiteViewInfo()->InitTabHitTest(tabHitTest);
}

bool TcxCustomGridDetailsSiteTabViewInfo::MouseDown(TcxCustomGridHitTest* AHitTest, TMouseButton AButton,
                                                    TShiftState AShift) {
  inherited::MouseDown(AHitTest, AButton, AShift);
  // Activating a level can replace the site view info together with its tabs, so no member may be
  // used after this call.
  tabs_->SiteViewInfo()->ActivateLevel(level_);
  return true;
}

namespace {

class TcxGridDetailsSiteTabPainter : public TcxCustomGridCellPainter {
 public:
  TcxGridDetailsSiteTabPainter(TcxCanvas* ACanvas, TcxCustomGridDetailsSiteTabViewInfo* ATab,
                               TcxLookAndFeelPainterClass APainter)
      : TcxCustomGridCellPainter(ACanvas, ATab), tab_(ATab), painter_(APainter) {}

 protected:
  void DrawBorder(TcxBorder ASide) override {
    painter_->PaintTabBorder(Canvas(), tab_->GetBorderBounds(ASide), ASide, tab_->Borders(), tab_->IsVertical());
  }
  void DrawContent() override {
    // A themed tab is drawn whole by the look-and-feel painter, text included; without a theme the
    // ordinary cell drawing does the work.
    if (!painter_->IsTabThemed(tab_->IsVertical())) {
      TcxCustomGridCellPainter::DrawContent();
      return;
    }
    TcxStyleParams& params = tab_->Params();
    painter_->PaintTab(Canvas(), tab_->Bounds, tab_->Borders(), tab_->Text(),
                       CellStateToButtonState(tab_->PaintState()), tab_->IsVertical(), params.Font, params.TextColor,
                       params.Color);
  }

 private:
  TcxCustomGridDetailsSiteTabViewInfo* tab_;
  TcxLookAndFeelPainterClass painter_;
};

}  // namespace

std::unique_ptr<TcxCustomGridCellPainter> TcxCustomGridDetailsSiteTabViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridDetailsSiteTabPainter>(ACanvas, this, LookAndFeelPainter());
}

int TcxGridDetailsSiteLeftTabViewInfo::CalculateHeight() {
  int height = inherited::CalculateHeight();
  // These two borders come on top of the ones added below, so an active tab is longer: a height of
  // 17 with borders of 1 gives 17 + 2 + 2 = 21.
  if (IsActive()) height += GetBorderWidth(bTop) + GetBorderWidth(bBottom);
  const TcxBorders borders = GetBorders();
  if (borders.Contains(bTop)) height += GetBorderWidth(bTop);
  if (borders.Contains(bBottom)) height += GetBorderWidth(bBottom);
  return height;
}

int TcxGridDetailsSiteLeftTabViewInfo::CalculateWidth() {
  return inherited::CalculateWidth() + GetBorderWidth(bLeft) + GetBorderWidth(bRight);
}

TcxBorders TcxGridDetailsSiteLeftTabViewInfo::GetBorders() {
  // The active tab has no border on the side of the view, so it opens into the main line. Between
  // it and an inactive neighbour only the active tab has a border; two inactive neighbours each
  // keep theirs.
  if (IsActive()) return {bLeft, bTop, bBottom};
  TcxBorders borders{bLeft, bRight};
  if (!IsNeighbourActive(-1)) borders.Include(bTop);
  if (!IsNeighbourActive(1)) borders.Include(bBottom);
  return borders;
}

void TcxGridDetailsSiteLeftTabViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  // An inactive tab steps back 3 pixels from the outer edge and loses the same width, so the inner
  // edges stay in line: left 2 and width 50 become 5 and 47, both ending at 52. A width of -1 is
  // not a size and stays as it is.
  if (!IsActive()) {
    ALeft += 3;
    if (AWidth != -1) AWidth -= 3;
  }
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
}

int TcxGridDetailsSiteTopTabViewInfo::CalculateHeight() {
  return inherited::CalculateHeight() + GetBorderWidth(bTop) + GetBorderWidth(bBottom);
}

// An active tab gains two borders while each neighbour drops the one facing it, so the row keeps
// its length. With a content width of 64 and borders of 1, three tabs with the middle one active
// take 65 + 68 + 65 = 198, the same as three inactive tabs of 66.
int TcxGridDetailsSiteTopTabViewInfo::CalculateWidth() {
  int width = inherited::CalculateWidth();
  if (IsActive()) width += GetBorderWidth(bLeft) + GetBorderWidth(bRight);
  const TcxBorders borders = GetBorders();
  if (borders.Contains(bLeft)) width += GetBorderWidth(bLeft);
  if (borders.Contains(bRight)) width += GetBorderWidth(bRight);
  return width;
}

TcxBorders TcxGridDetailsSiteTopTabViewInfo::GetBorders() {
  if (IsActive()) return {bLeft, bTop, bRight};
  TcxBorders borders{bTop, bBottom};
  if (!IsNeighbourActive(-1)) borders.Include(bLeft);
  if (!IsNeighbourActive(1)) borders.Include(bRight);
  return borders;
}

void TcxGridDetailsSiteTopTabViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  if (!IsActive()) {
    // The top tabs step back by 2 pixels and give up the same height, so active and inactive tabs
    // end on the same line.
    ATop += 2;
    if (AHeight != -1) AHeight -= 2;
  }
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
}

// --- The grid's root site ---

TcxGridTopDetailsSiteViewInfo::TcxGridTopDetailsSiteViewInfo(TcxCustomGrid* AGrid)
    : TcxCustomGridDetailsSiteViewInfo(AGrid->RootLevel()), grid_(AGrid) {
  CreateTabs();
}

TcxCanvas* TcxGridTopDetailsSiteViewInfo::GetCanvas() { return grid_->PaintCanvas(); }

TcxLookAndFeelPainterClass TcxGridTopDetailsSiteViewInfo::GetLookAndFeelPainter() {
  return grid_->LookAndFeel()->Painter();
}

int TcxGridTopDetailsSiteViewInfo::GetMaxHeight() {
  const RECT r = grid_->ViewInfo()->ClientBounds();
  return r.bottom - r.top;
}

int TcxGridTopDetailsSiteViewInfo::GetMaxWidth() {
  const RECT r = grid_->ViewInfo()->ClientBounds();
  return r.right - r.left;
}

TcxCustomGridView* TcxGridTopDetailsSiteViewInfo::GetActiveGridViewValue() { return grid_->ActiveView(); }

TcxGridLevel* TcxGridTopDetailsSiteViewInfo::GetActiveLevel() { return grid_->ActiveLevel(); }

void TcxGridTopDetailsSiteViewInfo::InitTabHitTest(TcxGridDetailsSiteTabHitTest* AHitTest) { AHitTest->Owner = grid_; }

void TcxGridTopDetailsSiteViewInfo::ActivateLevel(TcxGridLevel* ALevel) {
  // The new layout replaces this site view info: only locals are used after SetActiveLevel.
  TcxCustomGrid* grid = grid_;
  TcxGridLevel* before = grid->ActiveLevel();
  grid->SetActiveLevel(ALevel);
  // A click on the tab that is already active, or a change that did not take place, raises no
  // event.
  if (grid->ActiveLevel() != before) grid->DoActiveTabChanged(ALevel);
}

// Freeing the grid's site parks or detaches the old active view's site.
TcxGridTopDetailsSiteViewInfo::~TcxGridTopDetailsSiteViewInfo() {
  // Done here because the base destructor could no longer reach this class's
  // GetActiveGridViewValue or UpdateSite. With keepsSite_ set the view's site is left as it is.
  if (!keepsSite_) UpdateSite(false);
}

void TcxGridTopDetailsSiteViewInfo::UpdateSite(bool AVisible) {
  // While the whole grid is being destroyed its views' sites are left alone.
  if (!grid_->IsDestroying()) inherited::UpdateSite(AVisible);
}

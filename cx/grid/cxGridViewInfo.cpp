// A view's layout for one size of its site, and the cells that belong to a view.
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomView.h"
#include "cx/grid/cxGridLevel.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomGridViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridViewCellViewInfo)

TcxCustomGridViewInfo::TcxCustomGridViewInfo(TcxCustomGridView* AGridView) : TcxGridViewHandler(AGridView) {}

TcxCustomGridViewInfo::~TcxCustomGridViewInfo() {
  // Cells go first, while the site still exists: a cell that holds the mouse capture releases it
  // through the site in its own destructor.
  DestroyViewInfos(false);
  delete site_;
}

// Made on first use: the class comes from a virtual operation of the most derived view info.
TcxGridSite* TcxCustomGridViewInfo::Site() {
  if (!site_) {
    auto* site = dynamic_cast<TcxGridSite*>(GetSiteClass()->NewInstance(this));
    if (!site) throw EInvalidCast(S("Invalid class typecast"));
    site_ = site;
    site_->SetDragMode(GridView()->DragMode());
  }
  return site_;
}

TClass TcxCustomGridViewInfo::GetSiteClass() const { return TcxGridSite::StaticClass(); }

TcxCanvas* TcxCustomGridViewInfo::Canvas() const { return GridView()->Painter()->Canvas(); }

int TcxCustomGridViewInfo::FontHeight(TFont* AFont) { return Canvas()->FontHeight(AFont); }

void TcxCustomGridViewInfo::RecreateViewInfos() {
  DestroyViewInfos(true);
  CreateViewInfos();
}

void TcxCustomGridViewInfo::UpdateMousePos() {
  TcxGridSite* site = Site();
  // MousePos keeps its last value while the site is parked.
  if (site->IsParked()) return;
  if (!site->HandleAllocated() || (Control() && Control()->IsDesigning())) {
    // A point this far out lies in no cell, so nothing is hot without a window or at design time.
    MousePos = POINT{cxGridMaxInt, cxGridMaxInt};
    return;
  }
  POINT p;
  GetCursorPos(&p);
  MousePos = site->ScreenToClient(p);
}

void TcxCustomGridViewInfo::MainCalculate(const RECT& ABounds) {
  // Sizing the site below can ask for a layout again; the nested request ends here.
  if (calculating_) return;
  BeforeCalculating();
  calculating_ = true;
  TScopeExit done([this] {
    // Cleared first, so a layout that updating the scroll bars asks for is not turned away by the
    // guard. The block also runs when Calculate throws.
    calculating_ = false;
    AfterCalculating();
    UpdateSite(true);
  });
  Site()->SetBoundsRect(ABounds);
  // Read back from the site after sizing, since its client area can be smaller than ABounds.
  Bounds = Site()->GetClientBounds();
  Calculate();
}

void TcxCustomGridViewInfo::AfterCalculating() {
  // A view inside one in internal use, at any depth, leaves its scroll bars alone.
  for (TcxCustomGridView* view = GridView(); view; view = view->MasterGridView())
    if (view->ViewInfo()->IsInternalUse()) return;
  if (Site()->HandleAllocated()) Site()->UpdateScrollBars();
}

void TcxCustomGridViewInfo::CalculateHeight(POINT, int& AHeight, bool&) {
  if (Site()->HScrollBarVisible()) AHeight += GetSystemMetrics(SM_CYHSCROLL);
}

void TcxCustomGridViewInfo::CalculateWidth(POINT AMaxSize, int& AWidth) {
  if (Site()->VScrollBarVisible()) AWidth += GetSystemMetrics(SM_CXVSCROLL);
  // Clamped after the scroll bar is added: 300 plus 17 with a limit of 310 gives 310.
  if (AWidth > AMaxSize.x) AWidth = AMaxSize.x;
}

TColor TcxCustomGridViewInfo::GetBackgroundColor() {
  TcxStyleParams params;
  GridView()->Styles()->GetViewParams(vsBackground, nullptr, nullptr, params);
  return params.Color;
}

void TcxCustomGridViewInfo::UpdateSite(bool AVisible) {
  if (IsInternalUse() || measuring_) return;
  TValueScope updating(updatingSite_, true);
  UpdateSiteParent(AVisible && GridView()->IsVisibleInGrid());
}

// Shows or hides the site through its parent: a detail's site goes into its master's site, a top
// view's into the grid. Taking the parent away would destroy the window and drop the focus, so a
// hidden site that has the focus is moved out of sight instead, and FocusLost removes it later.
void TcxCustomGridViewInfo::UpdateSiteParent(bool AVisible) {
  UpdateMousePos();
  TcxGridSite* site = Site();
  TcxCustomGridView* view = GridView();
  if (AVisible) {
    TcxCustomGridView* master = view->MasterGridView();
    site->SetParent(master ? static_cast<TWinControl*>(master->Site()) : view->Grid());
    return;
  }
  TcxCustomGrid* grid = view->Grid();
  bool keepsFocus = false;
  if (grid && !view->IsDestroying() && site->HandleAllocated()) {
    // The focus also counts as this site's when the focused view is another one whose site lies
    // inside it.
    TcxCustomGridView* focused = grid->FocusedView();
    // The in-place editor is a child of the site: its focus is the site's too.
    keepsFocus = site->Focused() || IsChild(site->Handle(), GetFocus()) ||
                 (focused && focused->HasSite() && focused != view && site->ContainsControl(focused->Site()));
  }
  if (keepsFocus)
    site->SetLeft(cxGridInvisibleCoordinate);
  else
    site->SetParent(nullptr);
}

TcxCustomGridHitTest* TcxCustomGridViewInfo::GetHitTest(POINT P) { return GetGridHitTest<TcxGridNoneHitTest>(P); }

// --- TcxCustomGridViewCellViewInfo ---

// The cell base's destructor no longer reaches the site: a cell freed while it holds the mouse (a
// layout made again under a pressed button) lets it go here, or the site keeps a freed object.
TcxCustomGridViewCellViewInfo::~TcxCustomGridViewCellViewInfo() {
  TcxGridSite* site = gridViewInfo_->MadeSite();
  if (site && site->MouseCaptureObject() == this) site->SetMouseCaptureObject(nullptr);
}

TcxControl* TcxCustomGridViewCellViewInfo::GetControl() { return GridView()->Site(); }

bool TcxCustomGridViewCellViewInfo::HasHitTestPoint(TcxCustomGridHitTest* AHitTest) {
  auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(AHitTest);
  // Views nest, so a point can lie in cells of two views; a hit test already bound to another view
  // finds nothing here.
  return inherited::HasHitTestPoint(AHitTest) && (!viewHitTest || viewHitTest->GridView == GridView());
}

void TcxCustomGridViewCellViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) {
  inherited::InitHitTest(AHitTest);
  if (auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(AHitTest)) viewHitTest->GridView = GridView();
}

void TcxCustomGridViewCellViewInfo::Invalidate() {
  if (IsDestroying()) return;
  // The look is worked out anew before the repaint is requested, so the cell is drawn in its
  // present state.
  CalculateParams();
  GridView()->ViewChanged(Bounds);
}

void TcxCustomGridViewCellViewInfo::AfterCalculateBounds(RECT& R) {
  inherited::AfterCalculateBounds(R);
  const POINT mouse = gridViewInfo_->MousePos;
  // A layout made under a resting mouse brings no mouse move of its own, so the cell now below the
  // pointer is given one here.
  if (HotTrackOnCalculate() && HotTrack() && PtInRect(&Bounds, mouse)) {
    TcxCustomGridHitTest* hitTest = GetHitTest(mouse);
    MouseMove(hitTest, TShiftState{});
  }
}

/*
 * Carries out the changes and tells the queue which of them another one makes needless. A size
 * change drops cached sizes and then climbs: a detail hands it to its master view, and a view
 * without a master asks the grid for a layout change, which recalculates first and repaints after.
 * IsEqual and IsCompatibleWith are called before Control is set, so they compare only views and
 * flags.
 */
#include "cx/grid/cxGridChanges.h"

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomView.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomGridChange)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridViewChange)
TRENVIK_IMPLEMENT_CLASS(TcxGridLayoutChange)
TRENVIK_IMPLEMENT_CLASS(TcxGridSizeChange)
TRENVIK_IMPLEMENT_CLASS(TcxGridViewChange)
TRENVIK_IMPLEMENT_CLASS(TcxGridDataChange)

bool TcxCustomGridViewChange::IsEqual(TcxCustomGridChange* AChange) {
  // The class check must come first: the cast is valid only for an object of the same class.
  return inherited::IsEqual(AChange) && static_cast<TcxCustomGridViewChange*>(AChange)->GridView == GridView;
}

namespace {

bool HasSiteBounds(TcxCustomGridView* AView, RECT& ABounds) {
  ABounds = AView->Site()->BoundsRect();
  return !IsRectEmpty(&ABounds);
}

}  // namespace

void TcxGridLayoutChange::Execute() {
  if (GridView) {
    CalculateOnSite(GridView);
  } else if (Control && (Control->HasViewInfo() || Control->Showing())) {
    // Made on the first need; a request while it is being made finds none yet.
    if (TcxGridViewInfo* info = Control->ViewInfo()) {
      info->Calculate();
      Control->Painter()->Invalidate(true);
    }
  } else if (Control && Control->ActiveView()) {
    // A grid that is not shown lays nothing out itself; its view may still show on its site
    // elsewhere (a lookup's drop-down), and its rows must follow the data there.
    CalculateOnSite(Control->ActiveView());
  }
  // Raised even when nothing was laid out, as for a view whose site has empty bounds; a nil view
  // stands for the whole grid.
  if (Control) Control->DoLayoutChanged(GridView);
}

void TcxGridLayoutChange::CalculateOnSite(TcxCustomGridView* AView) {
  RECT bounds;
  if (AView->IsVisibleOrPattern() && HasSiteBounds(AView, bounds)) {
    AView->ViewInfo()->MainCalculate(bounds);
    AView->Site()->Invalidate();
  }
}

bool TcxGridLayoutChange::IsCompatibleWith(TcxCustomGridChange* AChange) {
  auto* later = dynamic_cast<TcxCustomGridViewChange*>(AChange);
  if (!later || !(later->InheritsFrom(TcxGridLayoutChange::StaticClass()) ||
                  later->InheritsFrom(TcxGridSizeChange::StaticClass())))
    return false;
  // A detail's layout is dropped when its master's follows in the queue; queued the other way
  // round, both run. Repeats for the same view are left to IsEqual.
  return later->GridView == nullptr || (GridView && GridView->HasAsMaster(later->GridView));
}

void TcxGridSizeChange::Execute() {
  if (!GridView) {
    if (!Control) return;
    if (TcxCustomGridView* view = Control->ActiveView())
      view->SizeChanged(false, KeepMasterCache);
    else
      Control->RequestLayout();
    return;
  }
  // A view that does not show keeps its cached values and passes nothing on.
  if (!GridView->IsVisibleOrPattern()) return;
  GridView->ViewInfoCache()->UnassignValues(KeepMasterCache);
  if (ViewOnly)
    GridView->LayoutChanged(true);
  else if (GridView->IsDetail() && GridView->MasterGridView())
    GridView->MasterGridView()->SizeChanged(false, KeepMasterCache);
  else if (GridView->Grid())
    GridView->Grid()->RequestLayout();
}

bool TcxGridSizeChange::IsCompatibleWith(TcxCustomGridChange* AChange) {
  auto* later = dynamic_cast<TcxGridDataChange*>(AChange);
  return later && later->GridView == GridView;
}

bool TcxGridSizeChange::IsEqual(TcxCustomGridChange* AChange) {
  // A view-only change stops at its view, so it cannot stand in for one that goes on to the master
  // or the grid.
  return inherited::IsEqual(AChange) && static_cast<TcxGridSizeChange*>(AChange)->ViewOnly == ViewOnly;
}

void TcxGridViewChange::Execute() {
  if (!GridView || !GridView->HasSite()) return;
  // Zero width or height counts as empty: a rectangle with left 10 and right 10 repaints the whole
  // site.
  if (IsRectEmpty(&RepaintBounds))
    GridView->Site()->Invalidate();
  else
    GridView->Site()->InvalidateRect(RepaintBounds, false);
}

void TcxGridDataChange::Execute() {
  if (GridView) GridView->DataChanged();
}

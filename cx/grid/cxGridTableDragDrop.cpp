// Records dragged from a record-based view, and objects dragged over it: scrolling at the edges,
// opening what rests under the object, highlighting and focusing the record under it.
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableHitTests.h"
#include "platform/forms/Timers.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridDragOpenInfoExpand)

namespace {

// Milliseconds between two timer ticks. A tick moves the top record by one, so an object held at
// an edge scrolls at most about 50 records a second.
constexpr Cardinal kDragScrollingInterval = 20;

// Null when the hit is not on a record, so callers use it both to test for a record and to fetch
// it.
TcxCustomGridRecord* cxGridDragHitRecord(TcxCustomGridHitTest* AHitTest) {
  auto* recordHit = dynamic_cast<TcxGridRecordHitTest*>(AHitTest);
  return recordHit ? recordHit->GridRecord() : nullptr;
}

}  // namespace

// The inherited comparison stands first because the static casts rely on it to turn down an object
// of another kind. Comparing data record indexes keeps two openings equal even if the rows were
// rebuilt between them.
bool TcxGridDragOpenInfoExpand::Equals(TcxCustomGridDragOpenInfo* AInfo) {
  return inherited::Equals(AInfo) && static_cast<TcxGridDragOpenInfoExpand*>(AInfo)->recordIndex_ == recordIndex_ &&
         static_cast<TcxGridDragOpenInfoExpand*>(AInfo)->view_.Get() == view_.Get();
}

void TcxGridDragOpenInfoExpand::Run() {
  // The opening waits before it runs: by then the view may be freed, or the record may have no row
  // any more, and in both cases nothing happens.
  if (!view_) return;
  TcxCustomGridRecord* record = view_->ViewData()->GetRecordByRecordIndex(recordIndex_);
  if (record && record->Expandable()) record->Expand(false);
}

// --- Dragging records out ---

void TcxCustomGridTableController::BeforeStartDrag() {
  inherited::BeforeStartDrag();
  TcxCustomDataController* dc = DataController();
  // An edit is settled before the drag begins: changed values are posted, while an edit or
  // insertion without changes is cancelled, so an untouched new row is not posted empty.
  if ((dc->GetEditState() & (dceInsert | dceEdit)) == 0) return;
  if (dc->GetEditState() & dceModified)
    dc->Post();
  else
    dc->Cancel();
}

bool TcxCustomGridTableController::CanBeginDrag(int X, int Y) {
  return inherited::CanBeginDrag(X, Y) && cxGridDragHitRecord(ViewInfo()->GetHitTestXY(X, Y)) != nullptr;
}

void TcxCustomGridTableController::StartDrag(TDragObject*& DragObject) {
  inherited::StartDrag(DragObject);
  // The cursor for several records needs at least two selected; none or one shows the
  // single-record cursor.
  Site()->SetDragCursor(SelectedRecordCount() < 2 ? crGridDrag : crGridMultiDrag);
}

void TcxCustomGridTableController::EndDrag(TObject* Target, int X, int Y) {
  // What DragOver may have switched on is switched off here, before the inherited handling; a
  // timer left running would go on scrolling after the drag had ended.
  SetDragHighlightedRecord(nullptr);
  if (TcxCustomGrid* grid = Control()) grid->Controller()->StopDragOpen();
  StopDragScrolling();
  inherited::EndDrag(Target, X, Y);
}

// --- Objects dragged over the view ---

void TcxCustomGridTableController::DragDrop(TObject* Source, int X, int Y) {
  // With dfDragDrop the record under the object is focused only at the drop, and before the
  // inherited handling, which thus runs with the focus already moved.
  if (GridView()->OptionsBehavior()->DragFocusing() == dfDragDrop)
    if (TcxCustomGridRecord* record = cxGridDragHitRecord(ViewInfo()->GetHitTestXY(X, Y))) FocusRecordObject(record);
  inherited::DragDrop(Source, X, Y);
}

void TcxCustomGridTableController::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  inherited::DragOver(Source, X, Y, State, Accept);
  TcxCustomGridTableOptionsBehavior* options = GridView()->OptionsBehavior();
  // Leaving is handled as pointing at nothing: the direction becomes gsdNone and the opening and
  // the record null, so the same steps below stop the scrolling, drop the pending opening and
  // clear the highlight.
  const bool leaving = State == dsDragLeave;
  if (options->DragScrolling()) {
    const TcxGridScrollDirection direction = leaving ? gsdNone : GetDragScrollDirection(X, Y);
    if (direction == gsdNone)
      StopDragScrolling();
    else
      StartDragScrolling(direction);
  }
  // The hit test is taken again after scrolling: its instance is shared.
  TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTestXY(X, Y);
  if (options->DragOpening())
    if (TcxCustomGrid* grid = Control()) {
      std::unique_ptr<TcxCustomGridDragOpenInfo> info = leaving ? nullptr : GetDragOpenInfo(hitTest);
      if (info)
        grid->Controller()->StartDragOpen(std::move(info));
      else
        grid->Controller()->StopDragOpen();
    }
  TcxCustomGridRecord* record = leaving ? nullptr : cxGridDragHitRecord(hitTest);
  if (options->DragHighlighting()) SetDragHighlightedRecord(record);
  if (options->DragFocusing() == dfDragOver && record) FocusRecordObject(record);
}

// The first and last visible records serve as the scrolling zones. With top record 10 and 5
// visible records, index 10 scrolls back, 14 or more scrolls forward, and 11 to 13 do not scroll.
TcxGridScrollDirection TcxCustomGridTableController::GetDragScrollDirection(int X, int Y) {
  TcxCustomGridRecord* record = cxGridDragHitRecord(ViewInfo()->GetHitTestXY(X, Y));
  IcxGridRecordsLayout* layout = Layout();
  if (!record || !layout) return gsdNone;
  const bool horizontal = IsRecordsScrollHorizontal();
  if (record->Index() == topRecordIndex_) return horizontal ? gsdLeft : gsdUp;
  if (record->Index() >= topRecordIndex_ + layout->VisibleRecordCount() - 1) return horizontal ? gsdRight : gsdDown;
  return gsdNone;
}

std::unique_ptr<TcxCustomGridDragOpenInfo> TcxCustomGridTableController::GetDragOpenInfo(TcxCustomGridHitTest* AHitTest) {
  // Only resting on an expand button opens a record. The record is passed on by its data record
  // index, which Run looks up again later.
  if (AHitTest->HitTestCode() != htExpandButton) return nullptr;
  TcxCustomGridRecord* record = cxGridDragHitRecord(AHitTest);
  return record ? std::make_unique<TcxGridDragOpenInfoExpand>(GridView(), record->RecordIndex()) : nullptr;
}

// The highlight is kept as a row index, not a pointer, so after the rows have shrunk below it the
// result is null instead of a freed record.
TcxCustomGridRecord* TcxCustomGridTableController::DragHighlightedRecord() {
  return ViewData()->IsRecordIndexValid(dragHighlightedRow_) ? ViewData()->Records(dragHighlightedRow_) : nullptr;
}

void TcxCustomGridTableController::SetDragHighlightedRecord(TcxCustomGridRecord* ARecord) {
  const int row = ARecord ? ARecord->Index() : -1;
  // DragOver calls this for each mouse move; staying on the same row ends here without a repaint.
  // Row -1 means no highlight.
  if (row == dragHighlightedRow_) return;
  // The old record repaints once it is no longer the highlighted one.
  TcxCustomGridRecord* old = DragHighlightedRecord();
  dragHighlightedRow_ = row;
  if (old) old->Invalidate();
  if (ARecord) ARecord->Invalidate();
}

void TcxCustomGridTableController::StartDragScrolling(TcxGridScrollDirection ADirection) {
  dragScrollDirection_ = ADirection;
  // A running timer is kept and only its direction changes: making it anew at each mouse move
  // would restart the interval and hold the scrolling back.
  if (dragScrollTimer_) return;
  dragScrollTimer_ = std::make_unique<TTimer>(nullptr);
  dragScrollTimer_->SetInterval(kDragScrollingInterval);
  dragScrollTimer_->OnTimer = [this](TObject* Sender) { DragScrollTimer(Sender); };
}

void TcxCustomGridTableController::StopDragScrolling() {
  dragScrollTimer_.reset();
  dragScrollDirection_ = gsdNone;
}

void TcxCustomGridTableController::DragScrollTimer(TObject*) {
  const bool back = dragScrollDirection_ == gsdUp || dragScrollDirection_ == gsdLeft;
  // No limit is applied here: stepping back from top record 0 passes -1 on to SetTopRecordIndex.
  SetTopRecordIndex(topRecordIndex_ + (back ? -1 : 1));
  // Paints at once, so the scrolled rows show even while mouse messages keep the queue busy.
  Site()->Update();
}

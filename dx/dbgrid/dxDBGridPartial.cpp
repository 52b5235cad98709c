// Partial-load mode: record nodes for a stretch of the dataset around the current record, grown at
// either end as the user scrolls towards it. RecordIndex counts from the first load's current
// record, negative before it, so a node's distance from the focused one is a dataset distance.
#include <algorithm>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

// Rows in view, counting one more for a row cut off at the bottom: 410 pixels at a height of 20
// give 21. The height is held at 1 or more to keep the division defined.
int TCustomdxDBGrid::PartialPageRows() {
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  return (areas.Rows.bottom - areas.Rows.top) / std::max(1, DefaultRowHeight()) + 1;
}

// At least five pages, so a small configured count still leaves room to scroll: with 21 rows a
// page the buffer is 105 records or more.
int TCustomdxDBGrid::PartialBufferSize() { return std::max(partialLoadBufferCount_, 5 * PartialPageRows()); }

TdxDBGridNode* TCustomdxDBGrid::AddPartialNode(bool AtFront, int Index) {
  // An empty grid has no first node to insert before, so the node is simply added.
  auto* node = GridNode(AtFront && GetCount() ? Insert(GetItem(0)) : Add());
  FillNodeValues(node);
  node->RecordIndex = Index;
  DoRefreshNodeData(node);
  return node;
}

// Direction 1 extends at the end, 2 at the front, 3 loads everything, and any other value rebuilds
// the nodes around the current record. ScrollMode counts only for a rebuild.
void TCustomdxDBGrid::LoadPartial(int Direction, int ScrollMode) {
  TDataSet* ds = GetDataSet();
  if (!ds || !dataLink_->Active() || !ds->Active()) return;
  TValueScope<bool> internal(internalChange_, true);
  // Keeps SetTopVisibleNode and ExtendPartialForScroll from starting another load while this one
  // changes the nodes.
  TValueScope<bool> loading(inPartialLoad_, true);
  BindKeyField();
  if (!BoundKeyField() && Options().Contains(egoCanNavigation)) return;
  BindPreviewField();
  BindColumnFields();
  const int size = PartialBufferSize();
  TdxTreeListNode* current = nullptr;
  int distance = 0;
  {
    TdxTreeListUpdateScope update(this);
    TDisableControlsScope disabled(ds);
    // A pending edit, insert or key entry is given up here, before the place is remembered and the
    // cursor moves.
    if (ds->State() == dsEdit || ds->State() == dsInsert || ds->State() == dsSetKey) ds->Cancel();
    const TBookmark bookmark = ds->GetBookmark();
    // Returning by bookmark loses these flags, so they are noted now and raised again after the
    // walk.
    const bool wasBof = ds->Bof(), wasEof = ds->Eof();
    auto* focused = GridNode(FocusedNode());
    if (Direction == 1 && focused && GetCount()) {
      const int next = GridNode(GetItem(GetCount() - 1))->RecordIndex + 1;
      // The cursor is taken to stand on the focused record: with focus at 10 and the last node at
      // 59, it must move 50 to reach record 60.
      const int wanted = next - focused->RecordIndex;
      // A shorter move means no record lies beyond the last node; nothing is added and Eof then
      // marks the end as loaded.
      if (ds->MoveBy(wanted) == wanted)
        for (int i = 0, index = next; i < size && !ds->Eof(); ++i, ds->Next()) AddPartialNode(false, index++);
      eofLoaded_ = ds->Eof();
    } else if (Direction == 2 && focused && GetCount()) {
      const int prior = GridNode(GetItem(0))->RecordIndex - 1;
      // Negative, as the walk goes backward: focus at 10 and the first node at -40 give -51. Each
      // record goes in front of the one before it, so the indexes fall.
      const int wanted = prior - focused->RecordIndex;
      if (ds->MoveBy(wanted) == wanted)
        for (int i = 0, index = prior; i < size && !ds->Bof(); ++i, ds->Prior()) AddPartialNode(true, index--);
      bofLoaded_ = ds->Bof();
    } else if (Direction == 3) {
      LoadAllPartial(bookmark);
    } else {
      // Measured before the nodes are freed, so the record can return to the same row of the view.
      if (focused && TopVisibleNode()) distance = focused->GetAbsoluteIndex() - TopVisibleNode()->GetAbsoluteIndex();
      ClearNodes();
      if (ds->Bof() && ds->Eof()) {
        bofLoaded_ = eofLoaded_ = true;
      } else {
        current = AddPartialNode(false, 0);
        int back = 1;
        // With a size of 105 at most 51 records go in front, leaving back at 52.
        for (ds->Prior(); !ds->Bof() && back < size / 2; ds->Prior()) AddPartialNode(true, -back++);
        bofLoaded_ = ds->Bof();
        ds->GotoBookmark(bookmark);
        // Whatever the front did not use goes to the end: 105 - 52 = 53 records, or 101 when only
        // 3 records came before.
        const int ahead = std::max(size - back, size / 2);
        int index = 1;
        for (ds->Next(); !ds->Eof() && index <= ahead; ds->Next()) AddPartialNode(false, index++);
        eofLoaded_ = ds->Eof();
      }
    }
    if (!bookmark.empty() && ds->BookmarkValid(bookmark)) ds->GotoBookmark(bookmark);
    // Prior on the first record moves nowhere and just raises Bof; Next does the same for Eof.
    if (wasBof && !ds->Bof()) ds->Prior();
    if (wasEof && !ds->Eof()) ds->Next();
  }
  if (Direction == 3) {
    TValueScope<bool> loaded(internalChange_, false);  // the nodes are there: the focus may follow
    SyncFocusWithRecord();
  }
  // Set by a rebuild that found a record; the other directions leave focus and top row to what was
  // done above.
  if (!current) return;
  const int row = current->GetAbsoluteIndex();
  if (ScrollMode == 1) SetTopIndex(row);
  else if (ScrollMode == 2) SetTopIndex(std::max(0, row - (FullVisibleRowCount() - 1)));
  else SetTopIndex(std::max(0, row - distance));
  TValueScope<bool> syncing(syncingFocus_, true);
  TCustomdxDBTreeListControl::SetFocusedNode(current, GetFocusedColumn(), true);
}

// Every record a node, RecordIndex still counted from the current record (Current).
void TCustomdxDBGrid::LoadAllPartial(const AnsiString& Current) {
  TDataSet* ds = GetDataSet();
  ClearSelection();
  ClearNodes();
  int currentRow = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    // Compared before the node is added, so GetCount is the row it will get. If none matches,
    // counting starts at the first record.
    if (ds->CompareBookmarks(ds->GetBookmark(), Current) == 0) currentRow = GetCount();
    AddPartialNode(false, GetCount());
  }
  // The indexes given in the walk were provisional: with 100 records and the current one at row 40
  // they become -40 to 59.
  for (int i = 0; i < GetCount(); ++i) GridNode(GetItem(i))->RecordIndex = i - currentRow;
  bofLoaded_ = eofLoaded_ = true;
}

void TCustomdxDBGrid::SetTopVisibleNode(TdxTreeListNode* Node) {
  const TWeakComponent<TCustomdxDBGrid> self(this);
  TCustomdxDBTreeListControl::SetTopVisibleNode(Node);
  if (!self) return;  // freed by the OnChangeTopVisibleNode handler
  if (!IsPartialLoadMode() || inPartialLoad_ || !HandleAllocated() || !TopVisibleNode()) return;
  const int page = PartialPageRows();
  const int top = TopVisibleNode()->GetAbsoluteIndex();
  // Loads ahead of need, within one page of the front or two of the end, and at most one end a
  // call.
  if (!bofLoaded_ && top <= page) LoadPartial(2, 0);
  else if (!eofLoaded_ && top >= GetAbsoluteCount() - 2 * page) LoadPartial(1, 0);
}

// Distance is the link's, negated: positive when the dataset moved backward.
void TCustomdxDBGrid::ExtendPartialForScroll(int Distance) {
  auto* focused = GridNode(FocusedNode());
  if (!IsPartialLoadMode() || inPartialLoad_ || Distance == 0 || !focused || !GetCount()) return;
  const int moved = -Distance;
  const int first = GridNode(GetItem(0))->RecordIndex, last = GridNode(GetItem(GetCount() - 1))->RecordIndex;
  // A move past the loaded stretch rebuilds it around the new record, shown at the bottom going
  // forward and at the top going back. With focus at 10 and the last node at 59, a move of 60 does
  // so, one of 49 does not.
  if (moved > 0 && last - focused->RecordIndex < moved) LoadPartial(0, 2);
  else if (moved < 0 && moved < first - focused->RecordIndex) LoadPartial(0, 1);
}

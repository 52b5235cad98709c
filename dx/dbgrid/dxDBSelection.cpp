// Selected records of the data-aware controls, and incremental search through the dataset.
#include <algorithm>

#include "dx/dbgrid/dxDBCtrl.h"
#include "dx/dbgrid/dxDBTLInternal.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextChars.h"

// Keeps the selected records as a sorted list of bookmark and node pairs, and searches the dataset
// for text by moving through its records. With bookmarks the list is ordered by the dataset's
// bookmark comparison, otherwise by node address; insertions look up their place first, because
// the binary searches depend on that order. Changes to the list are followed by SelectionChanged.
// Range selection and text search move the dataset's current record with its controls disabled.
TdxTreeListNode* TCustomdxDBTreeListControl::GetSelectedNode(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(selection_.size())) return nullptr;
  // Can be null for a valid index: RestoreSelectionRun adds entries that have a bookmark but no
  // node yet.
  return selection_[Index].Node;
}

AnsiString TCustomdxDBTreeListControl::GetSelectedBookmark(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(selection_.size())) return AnsiString();
  return selection_[Index].Bookmark;
}

int TCustomdxDBTreeListControl::CompareBookmarkStrings(const AnsiString& A, const AnsiString& B) const {
  // With the link inactive every entry compares as smaller, so FindBookmark finds nothing and
  // gives the end of the list as the insertion point.
  if (!GetDataLink()->Active()) return -1;
  return GetDataSet()->CompareBookmarks(A, B);
}

bool TCustomdxDBTreeListControl::FindBookmark(const AnsiString& Bookmark, int& Index) {
  // Answers a repeated lookup, hit or miss, without searching. The cached index holds only while
  // selection_ is unchanged.
  if (findCache_.Index >= 0 && findCache_.Bookmark == Bookmark) {
    Index = findCache_.Index;
    return findCache_.Found;
  }
  int lo = 0, hi = static_cast<int>(selection_.size()) - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareBookmarkStrings(selection_[mid].Bookmark, Bookmark);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      // Setting lo to mid after hi went below it ends the loop on the match. Among bookmarks 10,
      // 20, 30, 40, a search for 30 ends with index 2 and found; a search for 25 also ends with
      // index 2, not found, which is where 25 would be inserted.
      if (c == 0) {
        found = true;
        lo = mid;
      }
    }
  }
  Index = lo;
  findCache_ = {Bookmark, found, lo};
  return found;
}

bool TCustomdxDBTreeListControl::IsNodeSelected(TdxTreeListNode* Node) {
  return std::any_of(selection_.begin(), selection_.end(), [&](const auto& e) { return e.Node == Node; });
}

void TCustomdxDBTreeListControl::SetNodeSelected(TdxTreeListNode* Node, bool Value) {
  if (!IsMultiSelect() || !GetDataLink()->Active()) return;
  auto own =
      std::find_if(selection_.begin(), selection_.end(), [&](const auto& e) { return e.Node == Node; });
  // Already in the wanted state: no notification and no second entry for the node.
  if (Value == (own != selection_.end())) return;
  if (Value && !DoCanNodeSelected(Node)) return;
  if (!Value) {
    selection_.erase(own);
  } else if (IsUseBookmarks()) {
    // This is the bookmark of the dataset's current record, not one read from Node, so Node's
    // record must be current when it is selected. SelectRange focuses each row first for this
    // reason.
    const AnsiString bookmark = GetDataSet()->GetBookmark();
    int index = 0;
    FindBookmark(bookmark, index);
    selection_.insert(selection_.begin() + std::max(index, 0), {bookmark, Node});
  } else {
    // std::less gives a total order over unrelated pointers, which the plain operator does not
    // promise.
    auto at = std::lower_bound(
        selection_.begin(), selection_.end(), Node,
        [](const auto& e, TdxTreeListNode* n) { return std::less<TdxTreeListNode*>()(e.Node, n); });
    selection_.insert(at, {AnsiString(), Node});
  }
  SelectionChanged();
  InvalidateNode(Node);
  TCustomdxTreeListControl::SetNodeSelected(Node, Value);
}

void TCustomdxDBTreeListControl::SelectRange(TdxTreeListNode* Node1, TdxTreeListNode* Node2) {
  TDataSet* ds = GetDataSet();
  if (!IsMultiSelect() || (ds && dbtl_internal::IsEditState(ds))) return;
  // Without bookmarks, an active link or both end nodes, the base class selects the range by nodes
  // alone.
  if (IsNodeRangeSelect() || !IsUseBookmarks() || !GetDataLink()->Active() || !Node1 || !Node2) {
    TCustomdxTreeListControl::SelectRange(Node1, Node2);
    return;
  }
  BeginSelection();
  TScopeExit endSelection([this] { EndSelection(); });
  const int a = GetAbsoluteIndex(Node1), b = GetAbsoluteIndex(Node2);
  // The walk always runs downwards: for indexes 7 and 3 it starts at row 3 and ends at row 7.
  TdxTreeListNode* node = b < a ? Node2 : Node1;
  TdxTreeListNode* last = node == Node1 ? Node2 : Node1;
  TdxTreeListNode* focused = FocusedNode();
  // The moves below may remove the node that had the focus; it is focused again at the end only if
  // it is still watched.
  if (focused) WatchNode(focused);
  TScopeExit unwatch([&] { UnwatchNode(focused); });
  TdxTreeListUpdateScope update(this);
  ds->DisableControls();
  // The moves below are the control's own: their notifications are ignored when the controls return.
  TScopeExit enable([&] {
    SetInternalChange(true);
    TScopeExit internalOff([this] { SetInternalChange(false); });
    ds->EnableControls();
  });
  // A bound in case the last node is never met: rows 3 to 7 give 4 steps, so at most five rows are
  // selected.
  const int steps = std::abs(a - b);
  for (int step = 0; node; ++step) {
    // Focusing it makes the row's record the current one, whose bookmark the selection keeps.
    if (!FocusNode(node)) break;
    SetNodeSelected(node, true);
    if (node == last || step >= steps) break;
    node = GetNextVisibleNode(node);
  }
  if (focused && IsNodeWatched(focused)) FocusNode(focused);
}

void TCustomdxDBTreeListControl::SyncSelection() {
  // Follows the focused row only while neither the control nor its in-place editor has the
  // keyboard focus.
  if (!IsMultiSelect() || Focused()) return;
  if (TdxInplaceEdit* editor = InplaceEditor(); editor && editor->Focused()) return;
  TdxTreeListNode* focused = FocusedNode();
  if (!focused || GetAbsoluteCount() == 0) return;
  if (GetSelectedCount() == 1 && GetSelectedNode(0) == focused) return;
  BeginSelection();
  TScopeExit endSelection([this] { EndSelection(); });
  ClearSelection();
  SetNodeSelected(focused, true);
}

Variant TCustomdxDBTreeListControl::FocusedRecordKey() {
  auto* node = dynamic_cast<TdxDBTreeListControlNode*>(FocusedNode());
  return node ? node->KeyValue : Null();
}

void TCustomdxDBTreeListControl::SyncSelectionAfterDataChange(const Variant& Before) {
  if (!IsSyncSelection()) return;
  TDataSet* ds = GetDataSet();
  // A change the controls make is followed as a scroll already; an edit is no move.
  if (!ds || ds->State() != dsBrowse || IsDataSetChangingByControls(ds)) return;
  const Variant now = FocusedRecordKey();
  // The kinds are compared first, so values are compared only within one kind. A key going from 5
  // to 6, or from Null to 6, counts as a move; a Null key now does not.
  if (VarIsNull(now) || (VarType(now) == VarType(Before) && CompareVariantValues(now, Before) == 0)) return;
  SyncSelection();
}

void TCustomdxDBTreeListControl::ClearSelection() {
  if (selection_.empty()) return;
  // Entries' nodes are left alone while the control or its nodes are being torn down.
  if (!IsDestroying() && !IsClearingNodes())
    for (const auto& e : selection_) InvalidateNode(e.Node);
  selection_.clear();
  SelectionChanged();
  TCustomdxTreeListControl::ClearSelection();
}

bool TCustomdxDBTreeListControl::MatchesSearch(TField* Field, const String& Text) const {
  // Whole characters: a letter with a combining mark is not found by the letter alone.
  return StartsWithTextLength(Text, Field->DisplayText()) >= 0;
}

bool TCustomdxDBTreeListControl::FindNodeByText(int ColumnIndex, const String& Text, int Direction,
                                                TdxTreeListNode*& Node) {
  if (IsLoadAllRecords()) return TCustomdxTreeListControl::FindNodeByText(ColumnIndex, Text, Direction, Node);
  // Stays null in the dataset search even on success: the match is reported by leaving the dataset
  // on the found record.
  Node = nullptr;
  TDataSet* ds = GetDataSet();
  if (!ds || !ds->Active() || (ds->Bof() && ds->Eof()) || Text.empty()) return false;
  if (ds->State() == dsEdit || ds->State() == dsInsert || ds->State() == dsSetKey) return false;
  if (ColumnIndex < 0 || ColumnIndex >= GetColumnCount()) return false;
  TField* field = GetDBColumn(ColumnIndex)->GetBoundField();
  if (!field) return false;
  if (Direction == 0 && MatchesSearch(field, Text)) return true;

  const AnsiString start = ds->GetBookmark();
  // Empty until the walk wraps round, so the starting record does not end the search before then.
  AnsiString circleEnd;
  auto step = [&] {
    if (Direction == 1) {
      ds->Prior();
      if (ds->Bof()) {
        ds->Last();
        circleEnd = start;
      }
    } else {
      ds->Next();
      if (ds->Eof()) {
        ds->First();
        circleEnd = start;
      }
    }
  };
  bool found = false;
  {
    TDisableControlsScope disabled(ds);
    try {
      if (Direction != 0) step();
      // The last record reached by Last reads as EOF: the walk still goes round from it, and
      // ends only when the circle is complete.
      for (;;) {
        // Starting on record 3 of 4 and going forward, the walk tests 4, wraps, tests 1 and 2, and
        // stops at 3 before testing it again.
        if (!circleEnd.empty() && CompareBookmarkStrings(ds->GetBookmark(), circleEnd) == 0) break;
        if (MatchesSearch(field, Text)) {
          found = true;
          break;
        }
        step();
      }
    } catch (...) {
      // The return to the starting record happens while the controls are still disabled, as it
      // does after a search without a match.
      if (ds->BookmarkValid(start)) ds->GotoBookmark(start);
      throw;
    }
    if (!found && ds->BookmarkValid(start)) ds->GotoBookmark(start);
  }
  return found;
}

void TCustomdxDBTreeListControl::RestoreSelectionRun(std::vector<AnsiString> Bookmarks) {
  auto ascending = [this](const AnsiString& A, const AnsiString& B) { return CompareBookmarkStrings(A, B) < 0; };
  // The run can be appended whole only if it starts after the last selected bookmark and rises
  // strictly; an equal pair fails the test too, which keeps duplicates out.
  const bool follows = !Bookmarks.empty() && !Bookmarks.front().empty() &&
                       (selection_.empty() || ascending(selection_.back().Bookmark, Bookmarks.front())) &&
                       std::adjacent_find(Bookmarks.begin(), Bookmarks.end(), [&](const AnsiString& A, const AnsiString& B) {
                         return !ascending(A, B);
                       }) == Bookmarks.end();
  if (!follows) {
    // Entry by entry, each bookmark is searched for its place and those already selected are
    // skipped.
    for (const AnsiString& bookmark : Bookmarks) RestoreSelectionEntry(bookmark, nullptr);
    return;
  }
  selection_.reserve(selection_.size() + Bookmarks.size());
  // Appending keeps the order without a search per bookmark, and one notification covers the whole
  // run. The nodes remain null.
  for (AnsiString& bookmark : Bookmarks) selection_.push_back({std::move(bookmark), nullptr});
  SelectionChanged();
}

bool TCustomdxDBTreeListControl::RemoveSelectionBookmark(const AnsiString& Bookmark) {
  int index = 0;
  if (Bookmark.empty() || !FindBookmark(Bookmark, index)) return false;
  selection_.erase(selection_.begin() + index);
  SelectionChanged();
  return true;
}

// Puts an entry back without the multi-select, link and permission checks of SetNodeSelected. It
// is keyed by bookmark if there is one, otherwise by node address, and an entry already present
// leaves the list and its listeners untouched.
void TCustomdxDBTreeListControl::RestoreSelectionEntry(const AnsiString& Bookmark, TdxTreeListNode* Node) {
  if (!Bookmark.empty()) {
    int index = 0;
    if (FindBookmark(Bookmark, index)) return;
    selection_.insert(selection_.begin() + std::max(index, 0), {Bookmark, Node});
  } else {
    auto at = std::lower_bound(
        selection_.begin(), selection_.end(), Node,
        [](const auto& e, TdxTreeListNode* n) { return std::less<TdxTreeListNode*>()(e.Node, n); });
    if (at != selection_.end() && at->Node == Node) return;
    selection_.insert(at, {AnsiString(), Node});
  }
  SelectionChanged();
}

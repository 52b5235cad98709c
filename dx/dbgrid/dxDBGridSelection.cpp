// The grid's selection kept across a reload: by bookmark when bookmarks are in use, otherwise by
// the selected records' key values, and given back to the new nodes as they are loaded.
#include <algorithm>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

// Fills one list and leaves the other empty, which is how RestoreSelection later knows what to
// match by. The bookmarks are stored as GetSelectedBookmark returns them, and the binary search
// there needs them ascending by CompareBookmarkStrings.
void TCustomdxDBGrid::SaveSelection() {
  savedSelectionBookmarks_.clear();
  savedSelectionKeys_.clear();
  if (IsUseBookmarks()) {
    for (int i = 0; i < GetSelectedCount(); ++i) savedSelectionBookmarks_.push_back(GetSelectedBookmark(i));
    return;
  }
  for (int i = 0; i < GetSelectedCount(); ++i) {
    auto* node = static_cast<TdxDBGridNode*>(GetSelectedNode(i));
    // Group rows and records without a key are left out, since RestoreSelection could not match
    // them.
    if (node && !IsGroupNode(node) && !VarIsNull(node->KeyValue)) savedSelectionKeys_.push_back(node->KeyValue);
  }
  // Must order by the same comparison as the lower_bound in RestoreSelection, or saved keys would
  // be missed.
  std::sort(savedSelectionKeys_.begin(), savedSelectionKeys_.end(),
            [](const Variant& A, const Variant& B) { return CompareVariantValues(A, B) < 0; });
}

void TCustomdxDBGrid::RestoreSelection(TdxDBGridNode* Node) {
  if (!savedSelectionBookmarks_.empty()) {
    // The bookmark comes from the dataset, not from Node, so the dataset must stand on Node's
    // record when this is called.
    const AnsiString bookmark = GetDataSet()->GetBookmark();
    auto at = std::lower_bound(
        savedSelectionBookmarks_.begin(), savedSelectionBookmarks_.end(), bookmark,
        [&](const AnsiString& A, const AnsiString& B) { return CompareBookmarkStrings(A, B) < 0; });
    if (at == savedSelectionBookmarks_.end() || CompareBookmarkStrings(*at, bookmark) != 0) return;
    // A used entry is removed, so it is given back once. After the last one goes, later calls fall
    // through to the key list, which is empty in bookmark mode, and return.
    savedSelectionBookmarks_.erase(at);
    RestoreSelectionEntry(bookmark, Node);
    return;
  }
  if (savedSelectionKeys_.empty() || VarIsNull(Node->KeyValue)) return;
  auto at = std::lower_bound(savedSelectionKeys_.begin(), savedSelectionKeys_.end(), Node->KeyValue,
                             [](const Variant& A, const Variant& B) { return CompareVariantValues(A, B) < 0; });
  if (at == savedSelectionKeys_.end() || CompareVariantValues(*at, Node->KeyValue) != 0) return;
  savedSelectionKeys_.erase(at);
  RestoreSelectionEntry(AnsiString(), Node);
}

// A refusal by the event handler is final, but its consent still has to pass the group row rule,
// except in window mode or under the extended selection. With a record selected, a group row is
// refused; with a group row selected, everything is.
bool TCustomdxDBGrid::DoCanNodeSelected(TdxTreeListNode* Node) {
  bool allow = true;
  if (OnCanNodeSelected) OnCanNodeSelected(this, Node, allow);
  if (!allow || IsDataSetWindowMode() || OptionsBehavior().Contains(edgoExtMultiSelect)) return allow;
  // Records of any groups may be selected together, but a group row only alone.
  TdxTreeListNode* first = GetFirstSelectedNode();
  return !first || (!IsGroupNode(first) && !IsGroupNode(Node));
}

AnsiString TCustomdxDBGrid::WindowRowBookmark(TdxTreeListNode* Node) {
  if (!Node || !dataLink_->Active()) return AnsiString();
  const int row = Node->GetAbsoluteIndex();
  if (row < 0 || row >= dataLink_->RecordCount()) return AnsiString();
  BeginNodeRead(Node);
  // The read ends only after the returned bookmark has been taken, and also when GetBookmark
  // raises.
  TScopeExit read([&] { EndNodeRead(Node); });
  return GetDataSet()->GetBookmark();
}

bool TCustomdxDBGrid::IsNodeSelected(TdxTreeListNode* Node) {
  if (!IsDataSetWindowMode()) return TCustomdxDBTreeListControl::IsNodeSelected(Node);
  // With nothing selected, the answer comes without reading the row's bookmark.
  if (GetSelectedCount() == 0) return false;
  const AnsiString bookmark = WindowRowBookmark(Node);
  int index = 0;
  return !bookmark.empty() && FindBookmark(bookmark, index);
}

bool TCustomdxDBGrid::IsCurrentRecordRow(TdxTreeListNode* Node) {
  TField* key = BoundKeyField();
  if (!Node || IsGroupNode(Node) || !key || !dataLink_->Active()) return false;
  const Variant& value = GridNode(Node)->KeyValue;
  // An empty or null key matches nothing, so a row not yet given a key is not taken for the
  // current record.
  return !VarIsEmpty(value) && !VarIsNull(value) && CompareVariantValues(value, key->AsVariant()) == 0;
}

void TCustomdxDBGrid::SetNodeSelected(TdxTreeListNode* Node, bool Value) {
  if (!IsDataSetWindowMode()) {
    // A record is selected by the current record's bookmark, so only the focused row or the current
    // record's own row can join (grouped rows under the extended selection take the current record's
    // bookmark as it is).
    const bool extendedGrouped = OptionsBehavior().Contains(edgoExtMultiSelect) && GroupCount() > 0;
    if (Value && IsUseBookmarks() && !extendedGrouped && Node != FocusedNode() && !IsCurrentRecordRow(Node))
      return;
    TCustomdxDBTreeListControl::SetNodeSelected(Node, Value);
    return;
  }
  if (!IsMultiSelect() || !dataLink_->Active()) return;
  const AnsiString bookmark = WindowRowBookmark(Node);
  // Only selecting asks for permission; a row can be deselected without it.
  if (Value && !DoCanNodeSelected(Node)) return;
  int index = 0;
  // A row already in the wanted state is left alone: selecting one whose bookmark is found, or
  // deselecting one whose bookmark is not, ends here.
  if (bookmark.empty() || FindBookmark(bookmark, index) == Value) return;
  if (Value)
    RestoreSelectionEntry(bookmark, nullptr);
  else
    RemoveSelectionBookmark(bookmark);
  InvalidateNode(Node);
  // The bookmark list has been updated above, so this calls TCustomdxTreeListControl directly
  // instead of the TCustomdxDBTreeListControl version used outside window mode.
  TCustomdxTreeListControl::SetNodeSelected(Node, Value);
}

// In window mode the dataset's current record is compared with the anchor and Node is not
// consulted, so the dataset must already stand on the row in question. The result is reduced to
// -1, 0 or 1.
int TCustomdxDBGrid::CompareWithAnchor(TdxTreeListNode* Node) {
  if (!IsDataSetWindowMode() || !dataLink_->Active() || rangeAnchorBookmark_.empty())
    return TCustomdxDBTreeListControl::CompareWithAnchor(Node);
  const int c = CompareBookmarkStrings(GetDataSet()->GetBookmark(), rangeAnchorBookmark_);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void TCustomdxDBGrid::SetSelectionAnchor(TdxTreeListNode* Node) {
  if (IsDataSetWindowMode()) {
    // The anchor is kept as a bookmark here and the inherited node anchor is cleared, so
    // CompareWithAnchor has the bookmark alone to go by. A row without a bookmark leaves no
    // anchor.
    rangeAnchorBookmark_ = WindowRowBookmark(Node);
    TCustomdxDBTreeListControl::SetSelectionAnchor(nullptr);
    return;
  }
  if (IsPartialLoadMode() && dataLink_->Active()) rangeAnchorBookmark_ = GetDataSet()->GetBookmark();
  TCustomdxDBTreeListControl::SetSelectionAnchor(Node);
}

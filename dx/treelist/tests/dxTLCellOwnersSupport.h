// Test support: every cell holds its column's name and its row number, so a value that moved with
// the wrong column, or an edit saved into another column, shows at a glance.
#pragma once

#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_cell_owners {

inline String OwnText(TCustomdxTreeListControl* tl, int Column, int Row) {
  return tl->GetColumn(Column)->Name() + Utf8ToString("/" + std::to_string(Row));
}

// Root rows only: the fixtures these are used with are flat. Stored texts are not painted by
// themselves, so the control is invalidated for the screen to show them.
inline void FillCells(TCustomdxTreeListControl* tl) {
  for (int r = 0; r < tl->GetCount(); ++r)
    for (int c = 0; c < tl->GetColumnCount(); ++c) tl->GetItem(r)->SetString(c, OwnText(tl, c, r));
  if (tl->HandleAllocated()) tl->Invalidate();
}

// The cells whose text is not their own column's, "" when there is none.
inline std::string MisplacedCells(TCustomdxTreeListControl* tl) {
  std::string bad;
  for (int r = 0; r < tl->GetCount(); ++r)
    for (int c = 0; c < tl->GetColumnCount(); ++c) {
      std::string want = StringToUtf8(OwnText(tl, c, r));
      std::string got = StringToUtf8(tl->GetItem(r)->GetString(c));
      if (got != want) bad += "[" + want + " shows " + got + "]";
    }
  return bad;
}

// The column captions in column-list order.
inline std::string ColumnOrder(TCustomdxTreeListControl* tl) {
  std::string s;
  for (int c = 0; c < tl->GetColumnCount(); ++c) s += (c ? " " : "") + StringToUtf8(tl->GetColumn(c)->Caption());
  return s;
}

}  // namespace dxtl_cell_owners

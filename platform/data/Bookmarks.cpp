// TDataSet: bookmarks. A bookmark is the record's row id as four big-endian bytes, so that
// comparing bookmark strings orders them by the records' places in the fetched result.
#include "platform/data/DBConsts.h"
#include "platform/data/DataSet.h"

namespace {
TBookmark Encode(TRecordId row) {
  TBookmark b(4, '\0');
  // The highest byte goes first: row 258 becomes the bytes 0, 0, 1, 2.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((row >> (24 - 8 * i)) & 0xFF);
  return b;
}

TRecordId Decode(const TBookmark& b) {
  // An empty bookmark, or one of another length, stands for no record.
  if (b.size() != 4) return kNoRecord;
  TRecordId row = 0;
  // Without the cast, a byte from 0x80 up could be sign-extended and spoil the higher bits.
  for (int i = 0; i < 4; ++i) row = (row << 8) | static_cast<unsigned char>(b[i]);
  return row;
}
}  // namespace

TBookmark TDataSet::BookmarkOfRow(TRecordId Row) { return Encode(Row); }

bool TDataSet::BookmarkAvailable() const {
  return Active() && state_ != dsInsert && CurrentRow() != kNoRecord;
}

TBookmark TDataSet::GetBookmark() const {
  if (!BookmarkAvailable()) return TBookmark();
  return BookmarkOfRow(CurrentRow());
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const {
  if (!Active()) return false;
  TRecordId row = Decode(Bookmark);
  // A row may be valid in the store and still have no place in the view.
  return row != kNoRecord && store_.IsValid(row) && PositionOfRow(row) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  // Comes before the lookup, so the position is taken after any change that leaving an edit makes.
  CheckBrowseMode();
  TRecordId row = Decode(Bookmark);
  if (row == kNoRecord || !store_.IsValid(row)) DatabaseError(S(DBConsts::SRecordNotFound), this);
  Int64 pos = PositionOfRow(row);
  if (pos < 0) DatabaseError(S(DBConsts::SRecordNotFound), this);
  GotoPosition(pos);
}

// An empty bookmark sorts before any other. Places in the current view decide when both rows have
// one; if either has none (-1), the row ids decide.
int TDataSet::CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) const {
  if (Bookmark1.empty() || Bookmark2.empty()) {
    if (Bookmark1.empty() && Bookmark2.empty()) return 0;
    return Bookmark1.empty() ? -1 : 1;
  }
  TRecordId a = Decode(Bookmark1), b = Decode(Bookmark2);
  if (a == b) return 0;
  Int64 pa = a != kNoRecord && store_.IsValid(a) ? PositionOfRow(a) : -1;
  Int64 pb = b != kNoRecord && store_.IsValid(b) ? PositionOfRow(b) : -1;
  if (pa >= 0 && pb >= 0) return pa < pb ? -1 : 1;
  return a < b ? -1 : 1;
}

// TDataSet: the buffer window and navigation.
#include <algorithm>

#include "platform/data/DBConsts.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

// Keeps a window of consecutive visible records in buffers_, at most bufferCount_ of them, with
// activeRecord_ as the index of the current one, and moves that window over the order View()
// gives. Jumps clear the window and rebuild it around a target position, while short moves shift
// the index and add one record at an end. The public moves first call CheckBrowseMode, which
// settles a pending edit or insert, and tell the links only once the window and the bof_ and eof_
// flags are final.
TDataSet::TBuffer TDataSet::MakeBuffer(TRecordId Row, Int64 Pos) {
  TBuffer buffer;
  buffer.Row = Row;
  buffer.Pos = Pos;
  if (calcSlots_ > 0) {
    if (Row == kNoRecord)
      buffer.Calc.assign(calcSlots_, Null());
    else
      GetCalcFields(buffer.Calc, Row, nullptr);
  }
  return buffer;
}

void TDataSet::ClearBuffers() {
  buffers_.clear();
  activeRecord_ = 0;
}

Int64 TDataSet::CurrentPos() const {
  if (activeRecord_ < 0 || activeRecord_ >= static_cast<int>(buffers_.size())) return -1;
  return buffers_[activeRecord_].Pos;
}

// A record being inserted also gives kNoRecord, though its buffer has a position.
TRecordId TDataSet::CurrentRow() const {
  if (!Active() || activeRecord_ < 0 || activeRecord_ >= static_cast<int>(buffers_.size())) return kNoRecord;
  return buffers_[activeRecord_].Row;
}

// Leaves activeRecord_ alone. In a full window the first record drops out, so the same index then
// means the following record: 4, 5, 6 becomes 5, 6, 7 and index 2 moves from 6 to 7.
bool TDataSet::GetNextRecord() {
  if (buffers_.empty()) return false;
  const TBuffer& last = buffers_.back();
  // The record being inserted stands before the record at its position.
  Int64 next = last.Row == kNoRecord ? last.Pos : last.Pos + 1;
  if (next >= ViewSize()) return false;
  TBuffer buffer = MakeBuffer(View()[next], next);
  if (static_cast<int>(buffers_.size()) >= bufferCount_) {
    // A window of one record (a load walking them all) takes the next in place.
    if (buffers_.size() == 1) {
      buffers_.front() = std::move(buffer);
      return true;
    }
    buffers_.erase(buffers_.begin());
  }
  buffers_.push_back(std::move(buffer));
  return true;
}

// Every record already buffered moves up one index, so a caller that wants to keep the current
// record must increment activeRecord_ itself.
bool TDataSet::GetPriorRecord() {
  if (buffers_.empty()) return false;
  Int64 prior = buffers_.front().Pos - 1;
  if (prior < 0 || prior >= ViewSize()) return false;
  TBuffer buffer = MakeBuffer(View()[prior], prior);
  if (static_cast<int>(buffers_.size()) >= bufferCount_) buffers_.pop_back();
  buffers_.insert(buffers_.begin(), std::move(buffer));
  return true;
}

void TDataSet::GetNextRecords() {
  while (static_cast<int>(buffers_.size()) < bufferCount_ && GetNextRecord()) {
  }
}

void TDataSet::GetPriorRecords() {
  while (static_cast<int>(buffers_.size()) < bufferCount_ && GetPriorRecord()) ++activeRecord_;
}

// Before is the number of records wanted above the current one, and gives way near the ends. With
// 10 records, a window of 5, Pos 8 and Before 1, it loads 8, 7 and 9, then 6 and 5, leaving
// activeRecord_ at 3.
void TDataSet::FillWindowAt(Int64 Pos, int Before) {
  ClearBuffers();
  Int64 size = ViewSize();
  if (size == 0) {
    bof_ = eof_ = true;
    return;
  }
  // The empty view has returned by now, since the clamp needs an upper bound of at least 0.
  Pos = std::clamp<Int64>(Pos, 0, size - 1);
  buffers_.push_back(MakeBuffer(View()[Pos], Pos));
  while (Before > 0 && static_cast<int>(buffers_.size()) < bufferCount_ && GetPriorRecord()) {
    ++activeRecord_;
    --Before;
  }
  GetNextRecords();
  GetPriorRecords();
  bof_ = eof_ = false;
}

void TDataSet::ResyncAt(Int64 Pos, int Before) {
  FillWindowAt(Pos, Before);
  DataEvent(deDataSetChange, 0);
}

void TDataSet::Resync(TResyncMode Mode) {
  CheckActive();
  Int64 pos = CurrentPos();
  TRecordId row = CurrentRow();
  // The record may have moved in the order, so it is looked up by its id. If it is gone, the old
  // position stands and is clamped later.
  if (row != kNoRecord && store_.IsValid(row)) {
    Int64 p = PositionOfRow(row);
    if (p >= 0) pos = p;
  }
  if (pos < 0) pos = 0;
  // Calculated and lookup values live outside the store and are read again here: a program
  // resyncs to show them changed.
  if (calcSlots_ > 0) ++generation_;
  ResyncAt(pos, Mode.Contains(rmCenter) ? (bufferCount_ - 1) / 2 : activeRecord_);
}

void TDataSet::SetBufferCount(int Value) {
  if (Value < 1) Value = 1;
  if (Value == bufferCount_) return;
  int shift = 0;
  // Shrinking 6 records to 4 with index 5 current drops 2 from the front and leaves index 3; with
  // index 1 current only the tail is cut.
  if (static_cast<int>(buffers_.size()) > Value) {
    // Keep the active record inside the smaller window.
    int drop = std::max(0, activeRecord_ - Value + 1);
    buffers_.erase(buffers_.begin(), buffers_.begin() + drop);
    activeRecord_ -= drop;
    shift = -drop;
    if (static_cast<int>(buffers_.size()) > Value) buffers_.resize(Value);
  }
  bufferCount_ = Value;
  if (Active() && !buffers_.empty()) {
    GetNextRecords();
    int before = activeRecord_;
    GetPriorRecords();
    shift += activeRecord_ - before;
  }
  // firstRecord_ indexes the window, so it shifts with the records.
  if (shift != 0)
    for (TDataSource* src : dataSources_)
      for (TDataLink* link : src->links_) link->firstRecord_ = std::max(0, link->firstRecord_ + shift);
}

int TDataSet::RecordCount() const { return Active() ? static_cast<int>(ViewSize()) : 0; }

int TDataSet::RecNo() const {
  if (!Active() || state_ == dsInsert) return -1;
  Int64 pos = CurrentPos();
  return pos < 0 ? -1 : static_cast<int>(pos + 1);
}

void TDataSet::SetRecNo(int Value) {
  CheckBrowseMode();
  if (Value < 1 || Value > RecordCount() || Value == RecNo()) return;
  GotoPosition(Value - 1);
}

void TDataSet::GotoPosition(Int64 Position) {
  DoBeforeScroll();
  ResyncAt(Position, (bufferCount_ - 1) / 2);
  DoAfterScroll();
}

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  FillWindowAt(0, 0);
  // Set after the fill, which clears both flags when there are records.
  bof_ = true;
  DataEvent(deDataSetChange, 0);
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  FillWindowAt(ViewSize() - 1, bufferCount_ - 1);
  eof_ = true;
  DataEvent(deDataSetChange, 0);
  DoAfterScroll();
}

int TDataSet::MoveBy(int Distance) {
  CheckBrowseMode();
  int result = 0;
  DoBeforeScroll();
  // eof_ and bof_ mark an attempt to pass an end, not arrival at the last or first record.
  if (!((Distance > 0 && !eof_) || (Distance < 0 && !bof_))) return 0;
  bof_ = eof_ = false;
  std::size_t oldCount = buffers_.size();
  int scroll = 0;
  bool full = static_cast<int>(buffers_.size()) == bufferCount_;
  Int64 size = ViewSize();
  Int64 cur = CurrentPos();
  // A long jump of a full window rebuilds it at the target instead of shifting it row by row; the
  // links see the same shift either way.
  if (full && cur >= 0 && (Distance > bufferCount_ || Distance < -bufferCount_)) {
    Int64 target = cur + Distance;
    bool hitEnd = false, hitStart = false;
    if (target >= size) {
      target = size - 1;
      hitEnd = true;
    } else if (target < 0) {
      target = 0;
      hitStart = true;
    }
    Int64 firstPos = buffers_.front().Pos;
    Int64 lastPos = buffers_.back().Pos;
    result = static_cast<int>(target - cur);
    // From window 5 to 9 with 9 current, a move of 20 gives window 25 to 29 and a scroll of -20,
    // as 20 single steps would.
    if (target > lastPos) {
      FillWindowAt(target, bufferCount_ - 1);
      scroll = -static_cast<int>(target - lastPos);
    } else if (target < firstPos) {
      FillWindowAt(target, 0);
      scroll = static_cast<int>(firstPos - target);
    } else {
      // Reached when clamping brings the target back inside the window, so only the index moves.
      activeRecord_ += result;
    }
    eof_ = hitEnd;
    bof_ = hitStart;
  } else {
    while (Distance > 0) {
      if (activeRecord_ < static_cast<int>(buffers_.size()) - 1) {
        ++activeRecord_;
      } else {
        // Read before the call, which may change the size: a full window scrolls under a fixed
        // index, a growing one needs the index advanced.
        bool wasFull = static_cast<int>(buffers_.size()) >= bufferCount_;
        if (!GetNextRecord()) {
          eof_ = true;
          break;
        }
        if (wasFull)
          --scroll;
        else
          ++activeRecord_;
      }
      --Distance;
      ++result;
    }
    while (Distance < 0) {
      if (activeRecord_ > 0) {
        --activeRecord_;
      } else {
        if (!GetPriorRecord()) {
          bof_ = true;
          break;
        }
        ++scroll;
      }
      ++Distance;
      --result;
    }
  }
  // A scroll amount describes only a window of unchanged size; otherwise the links get a full
  // change.
  if (buffers_.size() != oldCount)
    DataEvent(deDataSetChange, 0);
  else
    DataEvent(deDataSetScroll, scroll);
  DoAfterScroll();
  return result;
}

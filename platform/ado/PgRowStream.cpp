/*
 * Hands a prepared statement's rows to a reader while the server is still sending them. Once Send
 * has returned a first row, Begin gives the session Finish to call, and Next serves queued results
 * before it reads the connection through Receive. When Finish runs, it moves the rest of the
 * answer into the queue, so the reader still gets everything in order.
 */
#include "platform/ado/PgRowStream.h"

#include <new>
#include <utility>

PGresult* TPgRowStream::Send(PGconn* conn, const char* name, int count, const char* const* values) {
  if (!PQsendQueryPrepared(conn, name, count, values, nullptr, nullptr, 0)) return nullptr;
  // Has to come straight after the send and before the first PQgetResult, or libpq collects the
  // whole result first.
  PQsetSingleRowMode(conn);
  PGresult* first = PQgetResult(conn);
  if (PQresultStatus(first) != PGRES_SINGLE_TUPLE)
    while (PGresult* more = PQgetResult(conn)) PQclear(more);
  return first;
}

void TPgRowStream::Begin() {
  coming_ = true;
  session_.Hold([this] { Finish(); });
}

TPgResult TPgRowStream::Next() {
  if (!queued_.empty()) {
    TPgResult next = std::move(queued_.front());
    queued_.pop_front();
    return next;
  }
  return coming_ ? Receive() : nullptr;
}

TPgResult TPgRowStream::Receive() {
  TPgResult next(PQgetResult(session_.Conn()));
  if (next && PQresultStatus(next.get()) == PGRES_SINGLE_TUPLE) return next;
  // The end or an error: the statement's answer is complete once libpq has nothing more for it.
  while (PGresult* more = PQgetResult(session_.Conn())) PQclear(more);
  coming_ = false;
  session_.Release();
  return next;
}

void TPgRowStream::Finish() {
  // The rows gathered into results of many rows, as a whole result holds them: a result a row
  // takes kilobytes.
  TPgResult rows;
  while (coming_) {
    TPgResult next = Receive();
    if (!next) break;
    if (PQresultStatus(next.get()) == PGRES_SINGLE_TUPLE) {
      if (!rows) rows.reset(PQcopyResult(next.get(), PG_COPYRES_ATTRS));
      if (!rows) throw std::bad_alloc();
      AppendRow(rows.get(), next.get());
      continue;
    }
    // The gathered rows go in ahead of the end or error that follows them.
    if (rows) queued_.push_back(std::move(rows));
    queued_.push_back(std::move(next));
  }
  if (rows) queued_.push_back(std::move(rows));
}

void TPgRowStream::AppendRow(PGresult* rows, const PGresult* row) {
  // Taken once, before the loop: PQsetvalue at index PQntuples adds a row, so column 0 creates it
  // and later columns fill it.
  const int at = PQntuples(rows);
  for (int c = 0; c < PQnfields(row); ++c) {
    const bool null = PQgetisnull(row, 0, c);
    if (!PQsetvalue(rows, at, c, null ? nullptr : PQgetvalue(row, 0, c), null ? -1 : PQgetlength(row, 0, c)))
      throw std::bad_alloc();
  }
}

void TPgRowStream::Drop() {
  queued_.clear();
  while (coming_) Receive();
}

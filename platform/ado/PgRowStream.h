// A statement's rows as the server sends them, a result a row (libpq's single-row mode): the reader
// works on the first rows while the server still walks to the last, instead of waiting for the
// whole result. While rows are still coming the connection is the stream's; the session finishes
// the stream (the rest read into the stream's queue, which the reader goes on from) before any
// other exchange.
#pragma once

#include <libpq-fe.h>

#include <deque>
#include <memory>

#include "platform/ado/PgSession.h"

struct TPgResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using TPgResult = std::unique_ptr<PGresult, TPgResultFree>;

class TPgRowStream {
 public:
  explicit TPgRowStream(TPgSession& session) : session_(session) {}
  // A stream not read to its end is ended: its rest read and dropped.
  ~TPgRowStream() { Drop(); }
  TPgRowStream(const TPgRowStream&) = delete;
  TPgRowStream& operator=(const TPgRowStream&) = delete;

  // Sends the prepared statement in single-row mode and gives its first result: a row, or the whole
  // answer (no rows, an error). Called inside the session's exchange, which may send it again.
  static PGresult* Send(PGconn* conn, const char* name, int count, const char* const* values);
  // The statement's first result was a row: the rest is still coming.
  void Begin();
  // The next result: rows (one, or those the stream gathered while another exchange waited), the end
  // (no rows) or an error; nullptr once the end or the error was given.
  TPgResult Next();
  // Ends the stream: what is queued and still coming is dropped.
  void Drop();

 private:
  // Reads what is still coming into the queue; the connection is free afterwards.
  void Finish();
  // Reads the next result off the connection; the stream ends with the result that is not a row.
  TPgResult Receive();
  // Adds the row of a single-row result to rows.
  static void AppendRow(PGresult* rows, const PGresult* row);

  TPgSession& session_;
  std::deque<TPgResult> queued_;
  bool coming_ = false;
};

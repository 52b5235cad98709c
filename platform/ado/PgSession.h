// The PostgreSQL driver's session with the server, which outlives the loss of its connection (the
// session ended by an administrator, the server restarted). A session the server ended while idle
// has said so before the next exchange: the driver logs in again, sets the session up as before
// and sends, so the program goes on as if nothing had happened. A loss after a statement was sent
// leaves unknown whether the server carried it out: a read is sent again after a new login, but a
// write never is (it could be stored twice): EADOOutcomeUnknown says its fate is unknown, and so
// does a COMMIT whose answer was lost. Inside a transaction, the work of a statement other than
// its COMMIT went with the session: the failure is reported, and so is every later statement of
// that transaction, until the program rolls it back; the next statement after that logs in again.
//
// The session waits for the server with a limit: the connection is used without blocking and its
// socket watched, so that a server or a network that stops answering (or taking what is sent) is
// given up once nothing has moved for the statement time-out and a margin. The connection is then
// closed and the exchange fails as a lost one does, but is never sent again: a server that did not
// answer in time is not waited for twice.
#pragma once

#include <libpq-fe.h>

#include <functional>
#include <string_view>

// What an exchange may be, for what is done when the connection is lost after it was sent.
enum class TPgExchange {
  Repeatable,  // changes nothing (a read, a setting, a preparation): sent again after a new login
  Write,       // may change data: never sent twice
  Commit,      // ends the transaction: its changes may be stored or not
};

// The kind of a statement by its first word (a script of several is a Write); a SELECT calling a
// function that writes must be named a Write by its caller.
TPgExchange ExchangeKindOf(std::string_view sql);

class TPgSession {
 public:
  // Takes over an open connection; setUp makes the session's settings again after each new login.
  TPgSession(PGconn* conn, std::function<void()> setUp);
  ~TPgSession();
  TPgSession(const TPgSession&) = delete;
  TPgSession& operator=(const TPgSession&) = delete;

  PGconn* Conn() const { return conn_; }
  // How long the session waits for the server to answer (or to take what is sent) while nothing
  // moves; 0 waits for ever.
  void SetAnswerLimit(int milliseconds) { limitMs_ = milliseconds; }
  int AnswerLimit() const { return limitMs_; }

  // The answer to what a PQsend call (which answered Sent) put on the way, as PQexec gives it: the
  // last result, or the first that starts a COPY; null when nothing was sent.
  PGresult* Answer(int Sent);
  // What is left of an answer after a COPY's rows: the COPY's own result.
  PGresult* Rest() { return Answer(1); }
  // What a PQsend call put on the way, sent on without waiting for its answer; false when nothing
  // was sent or the connection failed.
  bool Dispatch(int Sent) { return Sent && Flush(); }
  // The answer to what was sent is taken later, by take: the next exchange runs it first (its
  // failure is then the exchange's, which is not sent).
  void AwaitAnswer(std::function<void()> take) { awaited_ = std::move(take); }
  void TakeAwaitedAnswer();
  // A row of a COPY to the client (PQgetCopyData): its length, -1 after the last, -2 on a failure.
  int CopyRow(char** line);
  // Data of a COPY from the client, and its end (PQputCopyData, PQputCopyEnd): false when the
  // connection failed.
  bool PutCopyData(const char* data, int size);
  bool PutCopyEnd(const char* error);
  // The server stopped answering in the last exchange (or the rows read after it).
  bool Stalled() const { return stalled_; }
  // After a failed exchange or read: raises the failure a server that stopped answering is told
  // by, when it was that.
  void ThrowIfStalled();
  // Counts the logins: what a session prepared (named statements) is gone with it.
  unsigned Login() const { return login_; }
  // Sends through send (which may be called again, after a new login) and gives its result.
  PGresult* Exchange(TPgExchange kind, const std::function<PGresult*()>& send);
  bool InTransaction() const;
  // A rollback of a transaction lost with its session: true, and nothing is left to roll back.
  bool ForgetLostTransaction();

 private:
  // Before an exchange: a lost transaction is reported, a lost session outside one logged into again.
  void Resume();
  void LogInAgain();
  void NoticeIdleLoss();
  // Waits until the socket is ready for events; false when the connection failed or nothing came
  // within the limit (the connection is then closed, stalled_ set).
  bool Wait(short events);
  // Sends what libpq holds back; false as Wait.
  bool Flush();
  // Uses the connection without blocking (again after a new login).
  void SetNonblocking();

  PGconn* conn_;
  int limitMs_ = 0;
  bool stalled_ = false;    // the last exchange was given up: the server stopped answering
  TPgExchange stalledKind_ = TPgExchange::Repeatable;
  std::function<void()> setUp_;
  unsigned login_ = 0;
  bool inTransaction_ = false;  // as the last exchange began
  bool transactionLost_ = false;
  std::function<void()> awaited_;
};

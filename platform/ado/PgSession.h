// The PostgreSQL driver's session with the server, which outlives the loss of its connection (the
// session ended by an administrator, the server restarted). A session the server ended while idle
// has said so before the next exchange: the driver logs in again, sets the session up as before
// and sends, so the program goes on as if nothing had happened. A loss after a statement was sent
// leaves unknown whether the server carried it out: a read is sent again after a new login, but a
// write never is (it could be stored twice): EADOOutcomeUnknown says its fate is unknown, and so
// does a COMMIT whose answer was lost. Inside a transaction, the work of a statement other than
// its COMMIT went with the session: the failure is reported, and so is every later statement of
// that transaction, until the program rolls it back; the next statement after that logs in again.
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

  PGconn* conn_;
  std::function<void()> setUp_;
  unsigned login_ = 0;
  bool inTransaction_ = false;  // as the last exchange began
  bool transactionLost_ = false;
};

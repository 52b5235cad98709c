// The PostgreSQL driver's session with the server, which outlives the loss of its connection (the
// session ended by an administrator, the server restarted). The loss is found by the exchange that
// fails. Outside a transaction the driver logs in again once, sets the session up as before and
// repeats the exchange, so the program goes on as if nothing had happened. Inside one, the
// transaction's work went with the session: the failure is reported, and so is every later
// statement of that transaction, until the program rolls it back; the next statement after that
// logs in again.
#pragma once

#include <libpq-fe.h>

#include <functional>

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
  PGresult* Exchange(const std::function<PGresult*()>& send);
  bool InTransaction() const;
  // A rollback of a transaction lost with its session: true, and nothing is left to roll back.
  bool ForgetLostTransaction();

 private:
  // Before an exchange: a lost transaction is reported, a lost session outside one logged into again.
  void Resume();
  void LogInAgain();

  PGconn* conn_;
  std::function<void()> setUp_;
  unsigned login_ = 0;
  bool inTransaction_ = false;  // as the last exchange began
  bool transactionLost_ = false;
};

#include "platform/ado/PgSession.h"

#include <utility>

#include "platform/ado/DbDriver.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

[[noreturn]] void ThrowTransactionLost() {
  throw EADOError(
      "The connection to the database server was lost inside a transaction: none of its changes were "
      "stored; roll it back and make them again");
}

}  // namespace

TPgSession::TPgSession(PGconn* conn, std::function<void()> setUp) : conn_(conn), setUp_(std::move(setUp)) {}

TPgSession::~TPgSession() { PQfinish(conn_); }

bool TPgSession::InTransaction() const {
  if (transactionLost_) return true;
  switch (PQtransactionStatus(conn_)) {
    case PQTRANS_INTRANS:
    case PQTRANS_INERROR:
      return true;
    case PQTRANS_UNKNOWN:
      return PQstatus(conn_) == CONNECTION_BAD && inTransaction_;  // lost, not yet found by an exchange
    default:
      return false;
  }
}

bool TPgSession::ForgetLostTransaction() {
  if (!transactionLost_ && !(PQstatus(conn_) == CONNECTION_BAD && inTransaction_)) return false;
  transactionLost_ = false;
  inTransaction_ = false;
  return true;
}

void TPgSession::Resume() {
  if (transactionLost_) ThrowTransactionLost();
  if (PQstatus(conn_) != CONNECTION_BAD) return;
  if (inTransaction_) {
    transactionLost_ = true;
    ThrowTransactionLost();
  }
  LogInAgain();
}

void TPgSession::LogInAgain() {
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK)
    throw EADOError(u"Cannot connect to the database server: " + Trim(Utf8ToString(PQerrorMessage(conn_))));
  ++login_;
  inTransaction_ = false;
  setUp_();
}

PGresult* TPgSession::Exchange(const std::function<PGresult*()>& send) {
  Resume();
  inTransaction_ = PQtransactionStatus(conn_) != PQTRANS_IDLE;
  PGresult* result = send();
  if (PQstatus(conn_) != CONNECTION_BAD) return result;
  PQclear(result);
  Resume();  // once: a second loss is the exchange's failure
  inTransaction_ = false;
  return send();
}

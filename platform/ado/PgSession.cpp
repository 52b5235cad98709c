#include "platform/ado/PgSession.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <utility>

#include "platform/ado/DbDriver.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"
#include "platform/rtl/UserLanguage.h"

namespace {

[[noreturn]] void ThrowTransactionLost() {
  throw EADOError(InUserLanguage(
      u"The connection to the database server was lost inside a transaction: none of its changes were "
      u"stored; roll it back and make them again",
      u"Связь с сервером базы данных прервалась внутри транзакции: ни одно из её изменений не сохранено; "
      u"отмените её и внесите их снова"));
}

// A change, or the COMMIT of a transaction's changes, whose answer never came.
[[noreturn]] void ThrowOutcomeUnknown(bool commit) {
  if (commit)
    throw EADOOutcomeUnknown(InUserLanguage(
        u"The connection to the database server was lost while the transaction was being committed: "
        u"whether its changes were stored is not known. Look at the data before making them again",
        u"Связь с сервером базы данных прервалась при завершении транзакции: неизвестно, сохранены ли её "
        u"изменения. Проверьте данные, прежде чем вносить их снова"));
  throw EADOOutcomeUnknown(InUserLanguage(
      u"The connection to the database server was lost after the change was sent: whether the server "
      u"stored it is not known. Look at the data before making the change again",
      u"Связь с сервером базы данных прервалась после отправки изменения: неизвестно, сохранил ли его "
      u"сервер. Проверьте данные, прежде чем вносить изменение снова"));
}

// A read the server did not answer in time: not sent again, since it may not answer again.
[[noreturn]] void ThrowReadStalled(int limitMs) {
  const String seconds = Utf8ToString(std::to_string((limitMs + 999) / 1000));
  throw EADOError(InUserLanguage(u"The database server did not answer for ", u"Сервер базы данных не отвечал ") +
                  seconds +
                  InUserLanguage(u" s: the connection to it was closed. The next action connects again",
                                 u" с: связь с ним закрыта. Следующее действие подключится заново"));
}

bool StartsWithWord(std::string_view sql, std::string_view word) {
  if (sql.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if ((sql[i] | 0x20) != word[i]) return false;
  return sql.size() == word.size() || !((sql[word.size()] | 0x20) >= 'a' && (sql[word.size()] | 0x20) <= 'z');
}

}  // namespace

TPgExchange ExchangeKindOf(std::string_view sql) {
  while (!sql.empty() && (sql.front() == ' ' || sql.front() == '\t' || sql.front() == '\r' ||
                          sql.front() == '\n' || sql.front() == '('))
    sql.remove_prefix(1);
  // A script of several statements may write after a first that does not.
  const size_t semicolon = sql.find(';');
  if (semicolon != std::string_view::npos &&
      sql.find_first_not_of(" \t\r\n;", semicolon) != std::string_view::npos)
    return TPgExchange::Write;
  for (std::string_view word : {"commit", "end"})
    if (StartsWithWord(sql, word)) return TPgExchange::Commit;
  for (std::string_view word : {"select", "show", "set", "begin", "start", "rollback", "abort", "deallocate"})
    if (StartsWithWord(sql, word)) return TPgExchange::Repeatable;
  return TPgExchange::Write;
}

TPgSession::TPgSession(PGconn* conn, std::function<void()> setUp) : conn_(conn), setUp_(std::move(setUp)) {
  SetNonblocking();
}

void TPgSession::SetNonblocking() {
  if (PQsetnonblocking(conn_, 1) != 0)
    throw EADOError(u"Cannot use the connection to the database server: " +
                    Trim(Utf8ToString(PQerrorMessage(conn_))));
}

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
  SetNonblocking();
  ++login_;
  inTransaction_ = false;
  setUp_();
}

// A session the server ended while idle has said so (its last message, then the end of the
// stream): read here, before anything is sent, the loss is known to leave nothing unknown.
void TPgSession::NoticeIdleLoss() {
  for (int read = 0; read < 8 && PQstatus(conn_) == CONNECTION_OK; ++read) {
    pollfd waiting{PQsocket(conn_), POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0 || !PQconsumeInput(conn_)) return;
  }
}

void TPgSession::TakeAwaitedAnswer() {
  if (const std::function<void()> take = std::exchange(awaited_, nullptr)) take();
}

PGresult* TPgSession::Exchange(TPgExchange kind, const std::function<PGresult*()>& send) {
  TakeAwaitedAnswer();
  NoticeIdleLoss();
  Resume();
  stalled_ = false;
  stalledKind_ = kind;
  inTransaction_ = PQtransactionStatus(conn_) != PQTRANS_IDLE;
  PGresult* result = send();
  if (PQstatus(conn_) != CONNECTION_BAD) return result;
  PQclear(result);
  ThrowIfStalled();
  // The statement reached the server or not, and it ran or not: no answer tells.
  if (kind == TPgExchange::Commit && inTransaction_) {
    inTransaction_ = false;  // nothing is left to roll back: the next exchange logs in again
    ThrowOutcomeUnknown(true);
  }
  if (kind != TPgExchange::Repeatable && !inTransaction_) ThrowOutcomeUnknown(false);
  Resume();  // once: a second loss is the exchange's failure
  inTransaction_ = false;
  return send();
}

void TPgSession::ThrowIfStalled() {
  if (!stalled_) return;
  stalled_ = false;
  // The server, when it goes on, finds the connection closed and undoes what was not committed.
  if (stalledKind_ == TPgExchange::Commit && inTransaction_) {
    inTransaction_ = false;
    ThrowOutcomeUnknown(true);
  }
  if (inTransaction_) {
    transactionLost_ = true;
    ThrowTransactionLost();
  }
  if (stalledKind_ != TPgExchange::Repeatable) ThrowOutcomeUnknown(false);
  ThrowReadStalled(limitMs_);
}

bool TPgSession::Wait(short events) {
  if (PQstatus(conn_) == CONNECTION_BAD) return false;
  pollfd waiting{PQsocket(conn_), events, 0};
  for (;;) {
    const int ready = ::poll(&waiting, 1, limitMs_ > 0 ? limitMs_ : -1);
    if (ready > 0) return true;
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    break;
  }
  // Nothing moved within the limit: the connection is closed, and libpq, reading its end, knows
  // it lost, as every later exchange does.
  stalled_ = true;
  ::shutdown(PQsocket(conn_), SHUT_RDWR);
  for (int read = 0; read < 8 && PQstatus(conn_) != CONNECTION_BAD; ++read) PQconsumeInput(conn_);
  return false;
}

bool TPgSession::Flush() {
  for (;;) {
    const int left = PQflush(conn_);
    if (left == 0) return true;
    // What the server answers meanwhile is read, so that it is not held up sending it.
    if (left < 0 || !Wait(POLLOUT | POLLIN) || !PQconsumeInput(conn_)) return false;
  }
}

PGresult* TPgSession::Answer(int Sent) {
  if (!Sent) return nullptr;
  Flush();  // a failure is the result's
  PGresult* last = nullptr;
  for (;;) {
    while (PQisBusy(conn_) && PQstatus(conn_) != CONNECTION_BAD)
      if (!Wait(POLLIN) || !PQconsumeInput(conn_)) break;
    PGresult* result = PQgetResult(conn_);
    if (!result) break;
    PQclear(last);
    last = result;
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH ||
        PQstatus(conn_) == CONNECTION_BAD)
      break;
  }
  return last;
}

int TPgSession::CopyRow(char** line) {
  for (;;) {
    const int length = PQgetCopyData(conn_, line, 1);
    if (length != 0) return length;
    if (!Wait(POLLIN) || !PQconsumeInput(conn_)) return -2;
  }
}

bool TPgSession::PutCopyData(const char* data, int size) {
  for (;;) {
    const int queued = PQputCopyData(conn_, data, size);
    if (queued == 1) return true;
    if (queued < 0 || !Wait(POLLOUT | POLLIN) || !PQconsumeInput(conn_) || PQflush(conn_) < 0) return false;
  }
}

bool TPgSession::PutCopyEnd(const char* error) {
  for (;;) {
    const int queued = PQputCopyEnd(conn_, error);
    if (queued == 1) return Flush();
    if (queued < 0 || !Wait(POLLOUT | POLLIN) || !PQconsumeInput(conn_)) return false;
  }
}

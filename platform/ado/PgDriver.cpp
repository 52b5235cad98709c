// The PostgreSQL driver (libpq): the shared server where several users work on one database.
// Statements are translated (TranslateToPostgres), prepared once per statement object and run with
// text parameters; results come back whole, but a list read into a dataset's store as its rows
// arrive (by COPY, below). Dates travel as ISO text.
#include "platform/ado/PgDriver.h"

#include <libpq-fe.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ado/PgCellText.h"
#include "platform/ado/PgCopyRow.h"
#include "platform/ado/PgParamsWritten.h"
#include "platform/ado/PgDateText.h"
#include "platform/ado/PgSession.h"
#include "platform/ado/ServerText.h"
#include "platform/ado/SqlDialect.h"
#include "platform/ado/SqlTokens.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"
#include "platform/rtl/Utf8Text.h"

namespace {

// Type identifiers of the built-in types.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701,
              kBpChar = 1042, kVarChar = 1043, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
              kNumeric = 1700, kBytea = 17;

std::string Quote(const String& name) { return StringToUtf8(QuotePostgresName(name)); }

// The parameter text of a value; nullopt for NULL.
bool ParamText(const Variant& v, std::string& out) {
  switch (v.Type()) {
    case varEmpty:
    case varNull:
      return false;
    case varBoolean:
      out = v.AsBoolean() ? "1" : "0";
      return true;
    case varDate:
      out = PgDateParamText(v.AsDouble());
      return true;
    case varSingle:
    case varDouble:
    case varCurrency: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.17g", v.AsDouble());
      out = buf;
      return true;
    }
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
      out = std::to_string(v.AsInt64());
      return true;
    default:
      out = StringToUtf8(v.AsString());
      // The server holds no NUL in a text: refused, as its copy refuses it, never cut there.
      if (out.find('\0') != std::string::npos)
        throw EADOError("A text holds the character NUL (code 0), which the database server cannot store");
      return true;
  }
}

// Rows in COPY's text format: tab between values, a newline after each row, \N for NULL.
void AppendCopyValue(std::string& out, const Variant& value) {
  std::string text;
  if (!ParamText(value, text)) {
    out += "\\N";
    return;
  }
  for (char ch : text) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += ch;
    }
  }
}

class PgConnection;

// How long a session waits while the server sends nothing, under a statement time-out of Seconds
// (0: none): the server ends a statement at its time-out and answers at once, so a margin for the
// answer's way (the time-out again, 5 s at most) is all it is given more.
int AnswerLimit(int Seconds) {
  if (Seconds <= 0) return 0;
  return (Seconds + std::min(Seconds, 5)) * 1000;
}

class PgStatement final : public TDbStatement {
 public:
  PgStatement(PgConnection& conn, unsigned login, std::string name, std::string sql,
              std::vector<String> params, int paramCount)
      : conn_(conn),
        name_(std::move(name)),
        sql_(std::move(sql)),
        params_(std::move(params)),
        values_(static_cast<size_t>(paramCount)),
        isNull_(static_cast<size_t>(paramCount), true),
        login_(login),
        kind_(ExchangeKindOf(sql_)) {}
  ~PgStatement() override;

  const std::vector<String>& ParamNames() const override { return params_; }
  void SetParam(int index, const Variant& value) override {
    if (index < 0 || index >= static_cast<int>(params_.size()))
      throw EADOError("Parameter index out of range");
    isNull_[static_cast<size_t>(index)] = !ParamText(value, values_[static_cast<size_t>(index)]);
  }
  void Execute() override;
  void ReadRowsAsTheyArrive() override { rowsAsTheyArrive_ = true; }
  // A select calling a function that may change data: never sent twice.
  void ChangesData() { kind_ = TPgExchange::Write; }
  bool Next() override {
    if (stream_ == TStream::Pending) StartStream();
    if (stream_ == TStream::Open) return NextStreamedRow();
    if (!result_ || row_ + 1 >= PQntuples(result_)) {
      // The rows read, the statement stays prepared for another run: its result goes now.
      ForgetResult();
      row_ = 0;
      return false;
    }
    ++row_;
    dates_.assign(columns_.size(), TReadDate{});
    return true;
  }
  int ResultRowCount() const override;
  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const TDbColumn& Column(int index) const override { return columns_.at(static_cast<size_t>(index)); }
  bool IsNull(int c) const override {
    if (CellIsNull(c)) return true;
    return IsDateColumn(c) && !ReadDate(c).Day;
  }
  bool Unreadable(int c) const override {
    return IsDateColumn(c) && !CellIsNull(c) && !ReadDate(c).Day;
  }
  Int64 AsInt64(int c) const override {
    const char* v = CellText(c);
    if (types_[static_cast<size_t>(c)] == kBool) return v[0] == 't' ? 1 : 0;
    return PgIntegerFromText(v, CellLength(c));
  }
  double AsDouble(int c) const override {
    if (IsDateColumn(c)) return DateValue(c);
    return std::strtod(CellText(c), nullptr);
  }
  String AsString(int c) const override { return String(TextView(c)); }
  std::u16string_view TextView(int c) const override {
    const std::string_view bytes(CellText(c), CellLength(c));
    TPgCellText& text = texts_[static_cast<size_t>(c)];
    return stream_ == TStream::Open ? text.ReadStreamed(bytes, static_cast<std::uint64_t>(streamed_))
                                    : text.Read(bytes);
  }
  Variant Value(int c) const override;
  Int64 RowsAffected() const override { return changes_; }

 private:
  // A date of the row, read once: a million of them come with a long list.
  struct TReadDate {
    bool Read = false;
    bool Day = false;  // the program has a day for it
    TDateTime Value = 0;
  };
  const TReadDate& ReadDate(int c) const {
    TReadDate& d = dates_[static_cast<size_t>(c)];
    if (!d.Read) {
      d.Day = PgDateFromText(CellText(c), d.Value);
      d.Read = true;
    }
    return d;
  }
  // A date another tool stored that the program has no day for reads as NULL (Unreadable tells it
  // apart); asked as a number it is refused, never read as another date.
  TDateTime DateValue(int c) const {
    const TReadDate& d = ReadDate(c);
    if (!d.Day)
      throw EADOError(u"The column " + columns_.at(static_cast<size_t>(c)).Name + u" holds the date \"" +
                      Utf8ToString(CellText(c)) +
                      u"\", which the program cannot show (it keeps the years 1 to 9999)");
    return d.Value;
  }
  bool IsDateColumn(int c) const {
    const Oid type = types_[static_cast<size_t>(c)];
    return type == kTimestamp || type == kTimestampTz || type == kDate;
  }
  // The current row's cells, of the result or of the row streamed last.
  bool CellIsNull(int c) const {
    return stream_ == TStream::Open ? cells_[static_cast<size_t>(c)].Null : PQgetisnull(result_, row_, c) != 0;
  }
  const char* CellText(int c) const {
    return stream_ == TStream::Open ? line_.get() + cells_[static_cast<size_t>(c)].At : PQgetvalue(result_, row_, c);
  }
  size_t CellLength(int c) const {
    return stream_ == TStream::Open ? cells_[static_cast<size_t>(c)].Length
                                    : static_cast<size_t>(PQgetlength(result_, row_, c));
  }
  // The texts read last point into the result (or the rows streamed): they go with it.
  void ForgetResult() {
    if (stream_ == TStream::Open) EndStream(false);
    stream_ = TStream::None;
    if (result_) PQclear(result_);
    result_ = nullptr;
    for (TPgCellText& text : texts_) text.Forget();
  }
  void Describe();
  PGresult* Run();
  // Runs the prepared statement for its whole result.
  void RunWhole();
  void PrepareAgainIfLoggedInAgain();
  // The statement's columns as the server describes them now: a table changed since they were read
  // last has the statement prepared again.
  void DescribeAfresh();
  // A list read into a dataset's store (a read outside a transaction, with no parameters, that did
  // not give few rows the last time) comes as COPY's rows: each read as it arrives, while the server
  // still sends the rest (a whole result is read only once it has all come), without a result
  // built of every row.
  bool MayStream() const;
  void StartStream();
  // The parameters' values as the server's literals, for the COPY that streams the rows.
  std::vector<std::string> ParamLiterals() const;
  bool NextStreamedRow();
  // Reads what the server still sends of the rows (all of them unless Read) and its last answer,
  // under the time-out the stream started with; raises the server's failure when Read.
  void EndStream(bool Read);

  PgConnection& conn_;
  std::string name_;
  std::string sql_;
  std::vector<String> params_;
  std::vector<std::string> values_;
  std::vector<bool> isNull_;
  PGresult* result_ = nullptr;
  int row_ = -1;
  Int64 changes_ = 0;
  unsigned login_;  // the session's login the statement was prepared under
  TPgExchange kind_;
  std::vector<TDbColumn> columns_;
  std::vector<Oid> types_;
  mutable std::vector<TPgCellText> texts_;
  mutable std::vector<TReadDate> dates_;

  enum class TStream { None, Pending, Open };
  using TLine = std::unique_ptr<char, decltype(&PQfreemem)>;
  bool rowsAsTheyArrive_ = false;
  bool streamable_ = true;  // false once the server refused the statement as COPY's
  TStream stream_ = TStream::None;
  int streamTimeout_ = 0;  // the time-out the statement was run under
  int timeoutBefore_ = 0;
  int streamed_ = 0;
  // The row read last, and the one before it: the texts read of that row are compared with this
  // one's where they lie.
  TLine line_{nullptr, PQfreemem};
  TLine lineBefore_{nullptr, PQfreemem};
  std::vector<TPgCopyCell> cells_;
};

class PgConnection final : public TDbConnection {
 public:
  explicit PgConnection(const TDbConnectParams& params);
  ~PgConnection() override = default;

  std::unique_ptr<TDbStatement> Prepare(const String& sql) override;
  void ExecuteScript(const String& script) override {
    {
      // A script (the schema, a bulk load, the tools' steps) may run long and set its own time-out:
      // it is waited for as long as it runs.
      const int limit = session_->AnswerLimit();
      session_->SetAnswerLimit(0);
      const TScopeExit limitBack([&] { session_->SetAnswerLimit(limit); });
      Run(StringToUtf8(script));
    }
    tables_.clear();
    storedTables_.clear();
    dateColumns_.clear();
    textColumns_.clear();
    serverTextFunctions_ = -1;
  }
  void BeginTransaction() override { Run("BEGIN"); }
  void Commit() override { Run("COMMIT"); }
  void Rollback() override {
    if (!InTransaction()) return;
    todaySent_ = kNoDay;  // a date set inside the transaction is undone with it
    if (session_->ForgetLostTransaction()) return;  // the server undid it with the session
    Run("ROLLBACK");
  }
  bool InTransaction() const override { return session_->InTransaction(); }
  String UserName() const override { return user_; }
  String Dialect() const override { return u"PostgreSQL"; }
  int CommandTimeout() const { return timeout_; }
  // How many rows the session read last of a statement text, when they were many (a long list's);
  // -1 for any other.
  int LongListRows(const std::string& sql) const {
    const auto known = listRows_.find(ListKey(sql));
    return known == listRows_.end() || known->second < kLongList ? -1 : known->second;
  }
  // Whether the session read the statement text and found it short.
  bool KnownShortList(const std::string& sql) const {
    const auto known = listRows_.find(ListKey(sql));
    return known != listRows_.end() && known->second < kLongList;
  }
  void NoteRowsRead(const std::string& sql, Int64 rows);
  void SetCommandTimeout(int seconds) override {
    if (seconds == timeout_) return;
    session_->SetAnswerLimit(AnswerLimit(seconds));
    Run("SET statement_timeout = " + std::to_string(seconds > 0 ? seconds * 1000 : 0));
    timeout_ = seconds;
  }
  // The server counts no terms, but each deepens its analysis of the statement, which stops at
  // max_stack_depth (the default 2 MB takes some thousands): a thousand stays well within.
  size_t CompoundSelectLimit() const override { return 1000; }
  const TDbTableInfo& TableInfo(const String& table) override;
  std::vector<Variant> InsertRow(const String& table, const std::vector<String>& columns,
                                 const std::vector<Variant>& values,
                                 const std::vector<String>& returnColumns) override;
  Int64 UpdateRow(const String& table, const std::vector<String>& setColumns,
                  const std::vector<Variant>& setValues, const std::vector<String>& whereColumns,
                  const std::vector<Variant>& whereValues) override;
  Int64 DeleteRow(const String& table, const std::vector<String>& whereColumns,
                  const std::vector<Variant>& whereValues) override;
  std::vector<Variant> ReadRow(const String& table, const std::vector<String>& whereColumns,
                               const std::vector<Variant>& whereValues,
                               const std::vector<String>& columns) override;
  void InsertRows(const String& table, const std::vector<String>& columns,
                  const std::vector<Variant>& values) override;
  void SendInsertRows(const String& table, const std::vector<String>& columns,
                      const std::vector<Variant>& values) override;
  void TakeInsertAnswer() override { session_->TakeAwaitedAnswer(); }
  Variant CallFunction(const String& name, const std::vector<Variant>& args) override;

  PGconn* Conn() const { return session_->Conn(); }
  TPgSession& Session() { return *session_; }
  // The program's date (the layer's clock) for the schema's read-time computations, sent to the
  // server as trenvik.today whenever it differs from the one sent last.
  void SendToday();
  // Raises EADOError with the server's message for a failed result (and frees it).
  void Check(PGresult* result);
  // Runs a statement whose result is not needed.
  void Run(const std::string& sql) { PQclear(Query(sql)); }
  // The caller frees the result.
  PGresult* Query(const std::string& sql);
  // The same with parameters $1.. as texts.
  PGresult* QueryParams(const char* sql, int count, const char* const* values);
  std::string NextStatementName() { return "s" + std::to_string(++statements_); }
  void PrepareNamed(const std::string& name, const std::string& sql, int paramCount);
  Oid CitextOid() const { return citext_; }
  // The name of a table by its identifier, and of its column by number.
  bool ColumnOrigin(Oid table, int column, String& tableName, String& columnName);

 private:
  // A connection attempt with that password; the caller looks at its status.
  static PGconn* Open(const TDbConnectParams& params, const String& password);
  // The session's settings, made at the login and again after a new one.
  void SetUpSession();
  std::unique_ptr<TDbStatement> PrepareNative(const std::string& sql, std::vector<String> params);
  std::string RowWhere(const String& table, const std::vector<String>& columns, int firstParam);
  std::string RowMatch(const String& table, const std::vector<String>& columns, int firstParam);
  // The columns of a table or view; the length checks are named after constraintOwner.
  TDbTableInfo ReadColumns(const String& relation, const String& constraintOwner);
  // The one table a view selects from, or "" (for a table, or a view of several).
  String ViewBaseTable(const String& view);
  // The table that stores a view's rows (the table itself for a table): where edits go.
  String StoredTable(const String& table);
  // Whether a column of that name (in any table) has a type matching typeCondition; remembered.
  bool AnyColumnIs(std::map<String, bool>& known, const String& name, const char* typeCondition);
  bool IsDateColumn(const String& name);
  bool IsServerTextColumn(const String& name);
  bool IsSoleKey(const String& table, const String& column);
  bool HasServerTextFunctions();
  // Whether the login's rows of the table are limited by a row policy (COPY cannot fill such a
  // table); remembered.
  bool RowPolicyApplies(const String& storedTable);
  // Many rows as one INSERT statement, all or none.
  void SendRowsAsArrays(const String& storedTable, const std::vector<String>& columns,
                        const std::vector<Variant>& values);
  // The answer to rows sent (when sent) is taken later, or the failure to send them raised then.
  void AwaitInsertAnswer(bool sent);

  static constexpr Int64 kNoDay = INT64_MIN;

  std::unique_ptr<TPgSession> session_;
  Int64 todaySent_ = kNoDay;
  String user_;
  int timeout_ = -1;
  // By the statement's text with its spaces evened out: the list opened at the start and the same
  // list composed again after a filter are one list. Only a guess of how a list is best read.
  static std::string ListKey(const std::string& sql);
  // Below this a whole result costs less than COPY's parsing and planning of the statement anew.
  static constexpr int kLongList = 20000;
  // The rows each list read into a store had the last time.
  std::map<std::string, int> listRows_;
  int statements_ = 0;
  Oid citext_ = 0;
  std::map<String, TDbTableInfo> tables_;
  std::map<String, String> storedTables_;  // view -> the table under it
  std::map<String, bool> dateColumns_;
  std::map<String, bool> textColumns_;
  std::map<String, bool> rowPolicies_;
  int serverTextFunctions_ = -1;  // unknown until asked
  std::map<std::pair<Oid, int>, std::pair<String, String>> origins_;
};

// ---- the statement ----

PgStatement::~PgStatement() {
  ForgetResult();
  // A statement of an earlier login went with its session.
  if (PQstatus(conn_.Conn()) == CONNECTION_OK && login_ == conn_.Session().Login()) {
    PQclear(conn_.Session().Answer(PQsendQuery(conn_.Conn(), ("DEALLOCATE " + name_).c_str())));
  }
}

void PgStatement::Execute() {
  ForgetResult();
  row_ = -1;
  changes_ = 0;
  conn_.SendToday();
  if (MayStream()) {
    // Nothing else uses the connection until the rows are read: the COPY starts with the first.
    DescribeAfresh();
    streamTimeout_ = conn_.CommandTimeout();
    stream_ = TStream::Pending;
    return;
  }
  RunWhole();
}

void PgStatement::RunWhole() {
  PGresult* r = Run();
  // A statement kept prepared while its tables changed ("cached plan must not change result type")
  // is prepared again and run once more; inside a transaction the failure has ended the transaction.
  const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  if (state && std::string_view(state) == "0A000" && !conn_.InTransaction()) {
    PQclear(r);
    conn_.Run("DEALLOCATE " + name_);
    conn_.PrepareNamed(name_, sql_, static_cast<int>(params_.size()));
    columns_.clear();
    r = Run();
  }
  conn_.Check(r);
  result_ = r;
  const char* tuples = PQcmdTuples(result_);
  changes_ = tuples && *tuples ? std::atoll(tuples) : 0;
  if (columns_.empty()) Describe();
  if (rowsAsTheyArrive_ && PQresultStatus(result_) == PGRES_TUPLES_OK) conn_.NoteRowsRead(sql_, PQntuples(result_));
}

PGresult* PgStatement::Run() {
  std::vector<const char*> values(values_.size());
  for (size_t i = 0; i < values_.size(); ++i) values[i] = isNull_[i] ? nullptr : values_[i].c_str();
  return conn_.Session().Exchange(kind_, [&] {
    PrepareAgainIfLoggedInAgain();
    return conn_.Session().Answer(PQsendQueryPrepared(conn_.Conn(), name_.c_str(), static_cast<int>(values.size()),
                                                      values.data(), nullptr, nullptr, 0));
  });
}

void PgStatement::PrepareAgainIfLoggedInAgain() {
  if (login_ == conn_.Session().Login()) return;
  conn_.PrepareNamed(name_, sql_, static_cast<int>(params_.size()));
  login_ = conn_.Session().Login();
}

void PgStatement::DescribeAfresh() {
  auto describe = [&] {
    return conn_.Session().Exchange(kind_, [&] {
      PrepareAgainIfLoggedInAgain();
      return conn_.Session().Answer(PQsendDescribePrepared(conn_.Conn(), name_.c_str()));
    });
  };
  PGresult* r = describe();
  const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  if (state && std::string_view(state) == "0A000") {
    PQclear(r);
    conn_.Run("DEALLOCATE " + name_);
    conn_.PrepareNamed(name_, sql_, static_cast<int>(params_.size()));
    r = describe();
  }
  conn_.Check(r);
  result_ = r;
  Describe();
  PQclear(result_);
  result_ = nullptr;
}

int PgStatement::ResultRowCount() const {
  // Rows streamed are not counted before they have come: as many as the list had the last time.
  if (stream_ != TStream::None) return conn_.LongListRows(sql_);
  return result_ ? PQntuples(result_) : -1;
}

bool PgStatement::MayStream() const {
  // A list not read before may be long: a whole result of a million rows would be held at once
  // beside the store it is read into.
  return rowsAsTheyArrive_ && streamable_ && kind_ == TPgExchange::Repeatable &&
         !conn_.InTransaction() && !conn_.KnownShortList(sql_);
}

void PgStatement::StartStream() {
  stream_ = TStream::None;
  const bool mayStream = MayStream();
  const std::optional<std::string> select = mayStream ? WritePgParamsIn(sql_, ParamLiterals()) : std::nullopt;
  if (!select) {
    // Its values can only go bound: read whole from now on.
    if (mayStream) streamable_ = false;
    RunWhole();
    return;
  }
  timeoutBefore_ = conn_.CommandTimeout();
  conn_.SetCommandTimeout(streamTimeout_);
  // The parenthesis on a line of its own: a "--" comment ending the statement does not take it in.
  const std::string copy = "COPY (" + *select + "\n) TO STDOUT";
  PGresult* r = conn_.Session().Exchange(
      kind_, [&] { return conn_.Session().Answer(PQsendQuery(conn_.Conn(), copy.c_str())); });
  const bool started = PQresultStatus(r) == PGRES_COPY_OUT;
  const bool sameColumns = PQnfields(r) == static_cast<int>(columns_.size());
  PQclear(r);
  if (started && sameColumns) {
    stream_ = TStream::Open;
    streamed_ = 0;
    return;
  }
  // Not a statement COPY takes (several statements, a row lock): read whole from now on.
  streamable_ = false;
  if (started) {
    stream_ = TStream::Open;
    EndStream(false);
  }
  const TScopeExit timeoutBack([&] { conn_.SetCommandTimeout(timeoutBefore_); });
  DescribeAfresh();
  RunWhole();
}

std::vector<std::string> PgStatement::ParamLiterals() const {
  std::vector<std::string> literals;
  literals.reserve(values_.size());
  for (size_t i = 0; i < values_.size(); ++i) {
    if (isNull_[i]) {
      literals.emplace_back("NULL");
      continue;
    }
    // Quoted whatever the value, so that the server gives it the type it gave the parameter.
    const std::unique_ptr<char, decltype(&PQfreemem)> quoted(
        PQescapeLiteral(conn_.Conn(), values_[i].data(), values_[i].size()), &PQfreemem);
    if (!quoted) throw EADOError(u"The server's library could not quote a parameter: " + Utf8ToString(PQerrorMessage(conn_.Conn())));
    literals.emplace_back(quoted.get());
  }
  return literals;
}

bool PgStatement::NextStreamedRow() {
  char* line = nullptr;
  const int length = conn_.Session().CopyRow(&line);
  if (length <= 0) {
    EndStream(true);
    conn_.NoteRowsRead(sql_, changes_);
    row_ = 0;
    return false;
  }
  lineBefore_ = std::move(line_);
  line_.reset(line);
  if (!SplitPgCopyLine({line, static_cast<size_t>(length)}, cells_) || cells_.size() != columns_.size()) {
    const size_t cells = cells_.size();
    EndStream(false);
    throw EADOError(u"The server sent a row of " + Utf8ToString(std::to_string(cells)) + u" values for " +
                    Utf8ToString(std::to_string(columns_.size())) + u" columns");
  }
  ++row_;
  ++streamed_;
  dates_.assign(columns_.size(), TReadDate{});
  return true;
}

void PgStatement::EndStream(bool Read) {
  PGconn* conn = conn_.Conn();
  if (!Read) {
    char* line = nullptr;
    while (conn_.Session().CopyRow(&line) > 0) PQfreemem(line);
  }
  line_.reset();
  lineBefore_.reset();
  cells_.clear();
  for (TPgCellText& text : texts_) text.Forget();
  stream_ = TStream::None;
  PGresult* last = conn_.Session().Rest();
  if (!Read) {
    PQclear(last);
    // Also as the statement goes: a lost connection is found by the next exchange, not here.
    if (PQstatus(conn) != CONNECTION_BAD) {
      try {
        conn_.SetCommandTimeout(timeoutBefore_);
      } catch (const EADOError&) {
      }
    }
    return;
  }
  if (PQstatus(conn) != CONNECTION_BAD) conn_.SetCommandTimeout(timeoutBefore_);
  changes_ = streamed_;
  conn_.Check(last);
  PQclear(last);
}

void PgStatement::Describe() {
  int n = PQnfields(result_);
  columns_.resize(static_cast<size_t>(n));
  types_.resize(columns_.size());
  texts_.assign(columns_.size(), TPgCellText());
  for (int i = 0; i < n; ++i) {
    TDbColumn& c = columns_[static_cast<size_t>(i)];
    c.Name = UpperCase(Utf8ToString(PQfname(result_, i)));
    const Oid type = PQftype(result_, i);
    types_[static_cast<size_t>(i)] = type;
    int mod = PQfmod(result_, i);
    switch (type) {
      case kBool:
        c.Type = TDbType::Boolean;
        break;
      case kInt2:
      case kInt4:
        c.Type = TDbType::Integer;
        break;
      case kInt8:
        c.Type = TDbType::Int64;
        break;
      case kFloat4:
      case kFloat8:
      case kNumeric:
        c.Type = TDbType::Float;
        break;
      case kDate:
      case kTimestamp:
      case kTimestampTz:
        c.Type = TDbType::DateTime;
        break;
      case kBytea:
        c.Type = TDbType::Blob;
        break;
      case kVarChar:
      case kBpChar:
        c.Type = TDbType::WideString;
        c.Size = mod > 4 ? mod - 4 : 4000;
        break;
      default:
        c.Type = TDbType::WideString;
        c.Size = type == kText ? 4000 : 255;
    }
    Oid table = PQftable(result_, i);
    int column = PQftablecol(result_, i);
    if (table != InvalidOid && column > 0 && conn_.ColumnOrigin(table, column, c.BaseTable, c.BaseColumn)) {
      if (auto* tc = conn_.TableInfo(c.BaseTable).Find(c.BaseColumn)) {
        c.IsKey = tc->IsKey;
        c.AutoIncrement = tc->AutoIncrement;
        c.ReadOnly = tc->Computed;
        c.Required = tc->NotNull && !tc->HasDefault && !tc->AutoIncrement;
        if (tc->Size > 0) c.Size = tc->Size;
        if (tc->Type == TDbType::Guid) c.Type = TDbType::Guid;
      }
    } else {
      c.ReadOnly = true;
    }
  }
}

Variant PgStatement::Value(int c) const {
  if (IsNull(c)) return Null();
  switch (columns_[static_cast<size_t>(c)].Type) {
    case TDbType::Integer: {
      Int64 v = AsInt64(c);
      if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<Integer>(v));
      return Variant(v);
    }
    case TDbType::Int64:
      return Variant(AsInt64(c));
    case TDbType::Float:
      return Variant(AsDouble(c));
    case TDbType::DateTime:
      return VarFromDateTime(AsDouble(c));
    case TDbType::Boolean:
      return Variant(AsInt64(c) != 0);
    case TDbType::Blob: {
      size_t len = 0;
      unsigned char* bytes =
          PQunescapeBytea(reinterpret_cast<const unsigned char*>(CellText(c)), &len);
      AnsiString out(reinterpret_cast<char*>(bytes), len);
      PQfreemem(bytes);
      return VarFromAnsiString(out);
    }
    default:
      return Variant(AsString(c));
  }
}

// ---- the connection ----

PGconn* PgConnection::Open(const TDbConnectParams& params, const String& password) {
  std::vector<std::string> keys, values;
  auto add = [&](const char* key, const String& value) {
    if (value.empty()) return;
    keys.push_back(key);
    values.push_back(StringToUtf8(value));
  };
  // Data Source: "host", "host:port" or a socket folder.
  String source = params.DataSource;
  size_t colon = source.rfind(u':');
  if (colon != String::npos && source.find(u'/') == String::npos) {
    add("port", source.substr(colon + 1));
    source = source.substr(0, colon);
  }
  add("host", source);
  add("dbname", params.InitialCatalog);
  add("user", params.UserID);
  add("password", password);
  for (auto& [name, value] : params.Options) {
    if (SameName(name, u"Port")) add("port", value);
    if (SameName(name, u"Connect Timeout")) add("connect_timeout", value);
  }
  // A server that takes the connection and never answers is not waited for past this.
  if (std::find(keys.begin(), keys.end(), "connect_timeout") == keys.end()) add("connect_timeout", u"15");
  add("client_encoding", u"UTF8");
  add("application_name", u"trenvik");
  std::vector<const char*> k, v;
  for (size_t i = 0; i < keys.size(); ++i) {
    k.push_back(keys[i].c_str());
    v.push_back(values[i].c_str());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  return PQconnectdbParams(k.data(), v.data(), 0);
}

PgConnection::PgConnection(const TDbConnectParams& params) {
  PGconn* conn = Open(params, params.Password);
  // As the server's own clients do: ask only once the server has said it wants a password, so that
  // one from libpq's environment or password file is never asked for.
  if (PQstatus(conn) != CONNECTION_OK && params.Password.empty() && params.AskPassword &&
      PQconnectionNeedsPassword(conn)) {
    PQfinish(conn);
    conn = Open(params, params.AskPassword());
  }
  if (PQstatus(conn) != CONNECTION_OK) {
    String message = Utf8ToString(PQerrorMessage(conn));
    PQfinish(conn);
    throw EADOError(u"Cannot connect to the database server: " + Trim(message));
  }
  user_ = Utf8ToString(PQuser(conn));
  session_ = std::make_unique<TPgSession>(conn, [this] { SetUpSession(); });
  SetUpSession();
  PGresult* r = Query("SELECT oid FROM pg_type WHERE typname = 'citext'");
  if (PQntuples(r) > 0) citext_ = static_cast<Oid>(std::strtoul(PQgetvalue(r, 0, 0), nullptr, 10));
  PQclear(r);
}

void PgConnection::SetUpSession() {
  todaySent_ = kNoDay;
  Run("SET DateStyle = 'ISO, DMY'");
  // The statements' texts are written with backslashes as plain characters, whatever the server's
  // or the database's setting.
  Run("SET standard_conforming_strings = on");
  // The reference guards read, inside a transaction, what other clerks committed since it began:
  // whatever the server's or the database's default, each statement sees the latest commits.
  Run("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL READ COMMITTED");
  const int timeout = timeout_;
  timeout_ = -1;
  SetCommandTimeout(timeout < 0 ? 30 : timeout);
}

void PgConnection::NoteRowsRead(const std::string& sql, Int64 rows) {
  // Filters compose lists without end: the guesses start again rather than grow with them.
  constexpr size_t kListsNoted = 1000;
  if (listRows_.size() >= kListsNoted) listRows_.clear();
  listRows_[ListKey(sql)] = static_cast<int>(std::min<Int64>(rows, INT_MAX));
}

std::string PgConnection::ListKey(const std::string& sql) {
  std::string key;
  key.reserve(sql.size());
  for (const char c : sql) {
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!space)
      key += c;
    else if (!key.empty() && key.back() != ' ')
      key += ' ';
  }
  if (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

void PgConnection::SendToday() {
  TDateTime now = Clock().Now();
  Int64 day = static_cast<Int64>(std::floor(now));
  if (day == todaySent_) return;
  std::string date = PgDateParamText(now).substr(0, 10);
  Run("SELECT set_config('trenvik.today', '" + date + "', false)");
  todaySent_ = day;
}

void PgConnection::Check(PGresult* result) {
  auto status = PQresultStatus(result);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  if (session_->Stalled()) {
    PQclear(result);
    session_->ThrowIfStalled();
  }
  std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(Conn());
  auto field = [&](int code) {
    const char* v = result ? PQresultErrorField(result, code) : nullptr;
    return std::string(v ? v : "");
  };
  std::string state = field(PG_DIAG_SQLSTATE), constraint = field(PG_DIAG_CONSTRAINT_NAME);
  PQclear(result);
  if (state == "57014") message = "The statement was stopped: its time-out expired";
  // The schema names its length checks len_<table>_<column>.
  if (constraint.rfind("len_", 0) == 0) message = "Text is too long for the column " + constraint.substr(4);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  throw EADOError(Utf8ToString(message));
}

PGresult* PgConnection::QueryParams(const char* sql, int count, const char* const* values) {
  PGresult* r = session_->Exchange(ExchangeKindOf(sql), [&] {
    return session_->Answer(PQsendQueryParams(Conn(), sql, count, nullptr, values, nullptr, nullptr, 0));
  });
  Check(r);
  return r;
}

PGresult* PgConnection::Query(const std::string& sql) {
  PGresult* r =
      session_->Exchange(ExchangeKindOf(sql), [&] { return session_->Answer(PQsendQuery(Conn(), sql.c_str())); });
  Check(r);
  return r;
}

bool PgConnection::AnyColumnIs(std::map<String, bool>& known, const String& name, const char* typeCondition) {
  String key = LowerCase(name);
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  const char* values[1];
  std::string n = StringToUtf8(key);
  values[0] = n.c_str();
  std::string sql =
      "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() AND column_name = $1 "
      "AND " +
      std::string(typeCondition) + " LIMIT 1";
  PGresult* r = QueryParams(sql.c_str(), 1, values);
  bool found = PQntuples(r) > 0;
  PQclear(r);
  known[key] = found;
  return found;
}

bool PgConnection::IsDateColumn(const String& name) {
  return AnyColumnIs(dateColumns_, name, "data_type LIKE 'timestamp%'");
}

bool PgConnection::IsServerTextColumn(const String& name) {
  return AnyColumnIs(textColumns_, name, "udt_name = 'citext'");
}

bool PgConnection::IsSoleKey(const String& table, const String& column) {
  const TDbTableInfo& info = TableInfo(table);
  const TDbTableColumn* c = info.Find(column);
  if (!c || !c->IsKey || !c->NotNull) return false;
  int keys = 0;
  for (const TDbTableColumn& other : info.Columns) keys += other.IsKey ? 1 : 0;
  return keys == 1;
}

bool PgConnection::HasServerTextFunctions() {
  if (serverTextFunctions_ < 0) {
    PGresult* r = Query(
        "SELECT count(*) FROM pg_proc WHERE proname IN ('server_key', 'server_like') AND pronamespace = "
        "current_schema()::regnamespace");
    serverTextFunctions_ = std::atoi(PQgetvalue(r, 0, 0)) >= 3 ? 1 : 0;  // server_like has two forms
    PQclear(r);
  }
  return serverTextFunctions_ == 1;
}

void PgConnection::PrepareNamed(const std::string& name, const std::string& sql, int paramCount) {
  PGresult* r = session_->Exchange(TPgExchange::Repeatable, [&] {
    return session_->Answer(PQsendPrepare(Conn(), name.c_str(), sql.c_str(), paramCount, nullptr));
  });
  Check(r);
  PQclear(r);
}

std::unique_ptr<TDbStatement> PgConnection::PrepareNative(const std::string& sql,
                                                          std::vector<String> params) {
  std::string name = NextStatementName();
  int count = static_cast<int>(params.size());
  PrepareNamed(name, sql, count);
  return std::make_unique<PgStatement>(*this, session_->Login(), name, sql, std::move(params), count);
}

std::unique_ptr<TDbStatement> PgConnection::Prepare(const String& sql) {
  TSqlDialectSchema schema;
  schema.IsDateColumn = [this](const String& c) { return IsDateColumn(c); };
  if (HasServerTextFunctions())
    schema.IsServerTextColumn = [this](const String& c) { return IsServerTextColumn(c); };
  schema.IsSoleKey = [this](const String& table, const String& column) { return IsSoleKey(table, column); };
  std::vector<String> params;
  String native = TranslateToPostgres(sql, schema, params);
  return PrepareNative(StringToUtf8(native), std::move(params));
}

bool PgConnection::ColumnOrigin(Oid table, int column, String& tableName, String& columnName) {
  auto key = std::make_pair(table, column);
  auto it = origins_.find(key);
  if (it == origins_.end()) {
    std::string sql =
        "SELECT c.relname, a.attname FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
        "WHERE c.oid = " +
        std::to_string(table) + " AND a.attnum = " + std::to_string(column);
    PGresult* r = Query(sql);
    std::pair<String, String> names;
    if (PQntuples(r) > 0)
      names = {UpperCase(Utf8ToString(PQgetvalue(r, 0, 0))), UpperCase(Utf8ToString(PQgetvalue(r, 0, 1)))};
    PQclear(r);
    it = origins_.emplace(key, names).first;
  }
  tableName = it->second.first;
  columnName = it->second.second;
  return !tableName.empty();
}

const TDbTableInfo& PgConnection::TableInfo(const String& table) {
  String key = UpperCase(table);
  auto it = tables_.find(key);
  if (it != tables_.end()) return it->second;
  TDbTableInfo info = ReadColumns(table, table);
  // A view over one table (the schema's way of computing columns when read): its columns are the
  // table's, with their keys, identities and lengths; the others are computed.
  String base = ViewBaseTable(table);
  if (!base.empty()) {
    TDbTableInfo stored = ReadColumns(base, table);
    for (auto& c : info.Columns) {
      if (const TDbTableColumn* s = stored.Find(c.Name))
        c = *s;
      else
        c.Computed = true;
    }
    storedTables_[key] = base;
  }
  return tables_.emplace(key, std::move(info)).first->second;
}

String PgConnection::ViewBaseTable(const String& view) {
  std::string name = StringToUtf8(LowerCase(view));
  const char* values[1] = {name.c_str()};
  // The catalogues themselves: information_schema lists only the views the current role owns, so
  // a clerk who may edit the view but does not own it would find no table under it.
  PGresult* r =
      QueryParams("SELECT DISTINCT t.relname FROM pg_class v JOIN pg_rewrite w ON w.ev_class = v.oid "
                   "JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid "
                   "AND d.refclassid = 'pg_class'::regclass JOIN pg_class t ON t.oid = d.refobjid "
                   "WHERE v.relname = $1 AND v.relkind = 'v' AND v.relnamespace = "
                   "current_schema()::regnamespace AND t.oid <> v.oid AND t.relkind IN ('r', 'v', 'p')",
                   1, values);
  String base = PQntuples(r) == 1 ? UpperCase(Utf8ToString(PQgetvalue(r, 0, 0))) : String();
  PQclear(r);
  return base;
}

String PgConnection::StoredTable(const String& table) {
  String name = table;
  // Views over views end at a table; the depth only guards against a cycle.
  for (int depth = 0; depth < 8; ++depth) {
    TableInfo(name);
    auto it = storedTables_.find(UpperCase(name));
    if (it == storedTables_.end()) break;
    name = it->second;
  }
  return name;
}

TDbTableInfo PgConnection::ReadColumns(const String& relation, const String& constraintOwner) {
  TDbTableInfo info;
  info.Name = relation;
  std::string name = StringToUtf8(LowerCase(relation));
  std::string owner = StringToUtf8(LowerCase(constraintOwner));
  const char* values[2] = {name.c_str(), owner.c_str()};
  PGresult* r = QueryParams(
      "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, a.atthasdef, a.attidentity, "
      "a.attgenerated, COALESCE((SELECT true FROM pg_index i WHERE i.indrelid = c.oid AND i.indisprimary AND "
      "a.attnum = ANY(i.indkey)), false), "
      "(SELECT substring(pg_get_constraintdef(k.oid) from '<= *\\(?([0-9]+)') FROM pg_constraint k WHERE "
      "k.conrelid = c.oid AND k.conname = 'len_' || $2 || '_' || a.attname LIMIT 1) "
      "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
      "WHERE c.relname = $1 AND c.relnamespace = current_schema()::regnamespace AND a.attnum > 0 AND NOT "
      "a.attisdropped ORDER BY a.attnum",
      2, values);
  for (int i = 0; i < PQntuples(r); ++i) {
    TDbTableColumn c;
    c.Name = UpperCase(Utf8ToString(PQgetvalue(r, i, 0)));
    const std::string& type = c.ServerType = PQgetvalue(r, i, 1);
    if (type.rfind("integer", 0) == 0 || type.rfind("smallint", 0) == 0)
      c.Type = TDbType::Integer;
    else if (type.rfind("bigint", 0) == 0)
      c.Type = TDbType::Int64;
    else if (type.rfind("timestamp", 0) == 0 || type == "date")
      c.Type = TDbType::DateTime;
    else if (type.rfind("boolean", 0) == 0)
      c.Type = TDbType::Boolean;
    else if (type.rfind("double", 0) == 0 || type.rfind("numeric", 0) == 0 || type == "real")
      c.Type = TDbType::Float;
    else if (type == "character varying(38)")
      c.Type = TDbType::Guid, c.Size = 38;
    else
      c.Type = TDbType::WideString;
    c.NotNull = PQgetvalue(r, i, 2)[0] == 't';
    c.HasDefault = PQgetvalue(r, i, 3)[0] == 't';
    c.AutoIncrement = PQgetvalue(r, i, 4)[0] != '\0';
    c.Computed = PQgetvalue(r, i, 5)[0] != '\0';
    c.IsKey = PQgetvalue(r, i, 6)[0] == 't';
    if (!PQgetisnull(r, i, 7)) c.Size = std::atoi(PQgetvalue(r, i, 7));
    info.Columns.push_back(c);
  }
  PQclear(r);
  return info;
}

// The columns still hold the values read. A text is matched as its characters are, not by the
// column's equality, which would take a change of case or of trailing blanks for no change at all.
// A time was read and is sent back to the millisecond: a stored one with microseconds matches the
// millisecond it was read as (cut, not rounded). A key of numbers or GUIDs, which cannot be NULL, is compared by "=",
// so that its index finds the row (also through a view over the table).
std::string PgConnection::RowMatch(const String& table, const std::vector<String>& columns, int firstParam) {
  const TDbTableInfo& info = TableInfo(table);
  std::string where;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) where += " AND ";
    const std::string column = Quote(columns[i]), param = "$" + std::to_string(firstParam + static_cast<int>(i));
    const TDbTableColumn* c = info.Find(columns[i]);
    if (c && c->IsKey && c->NotNull && c->Type != TDbType::WideString) {
      where += column + " = " + param;
      continue;
    }
    switch (c ? c->Type : TDbType::Unknown) {
      case TDbType::Integer:
      case TDbType::Int64:
      case TDbType::Float:
      case TDbType::Boolean:
        where += column + " IS NOT DISTINCT FROM " + param;
        break;
      case TDbType::DateTime: {
        const std::string time = param + "::timestamp";
        where += "(" + column + " IS NULL AND " + time + " IS NULL OR " + column + " >= " + time + " AND " +
                 column + " < " + time + " + interval '1 millisecond')";
        break;
      }
      default:
        where += column + "::text IS NOT DISTINCT FROM " + param + "::text";
    }
  }
  return where.empty() ? "true" : where;
}

// One row of several equal ones: by its physical address, which only a table has.
std::string PgConnection::RowWhere(const String& table, const std::vector<String>& columns, int firstParam) {
  return "ctid = (SELECT ctid FROM " + Quote(table) + " WHERE " + RowMatch(table, columns, firstParam) +
         " LIMIT 1)";
}

std::vector<Variant> PgConnection::InsertRow(const String& table, const std::vector<String>& columns,
                                             const std::vector<Variant>& values,
                                             const std::vector<String>& returnColumns) {
  std::string sql = "INSERT INTO " + Quote(table);
  if (columns.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (size_t i = 0; i < columns.size(); ++i) {
      names += (i ? "," : "") + Quote(columns[i]);
      marks += (i ? ",$" : "$") + std::to_string(i + 1);
    }
    sql += " (" + names + ") VALUES (" + marks + ")";
  }
  if (!returnColumns.empty()) {
    sql += " RETURNING ";
    for (size_t i = 0; i < returnColumns.size(); ++i) sql += (i ? "," : "") + Quote(returnColumns[i]);
  }
  auto st = PrepareNative(sql, std::vector<String>(columns.size()));
  for (size_t i = 0; i < values.size(); ++i) st->SetParam(static_cast<int>(i), values[i]);
  st->Execute();
  std::vector<Variant> result;
  if (st->Next())
    for (size_t i = 0; i < returnColumns.size(); ++i) result.push_back(st->Value(static_cast<int>(i)));
  return result;
}

void PgConnection::InsertRows(const String& table, const std::vector<String>& columns,
                              const std::vector<Variant>& values) {
  SendInsertRows(table, columns, values);
  TakeInsertAnswer();
}

void PgConnection::SendInsertRows(const String& table, const std::vector<String>& columns,
                                  const std::vector<Variant>& values) {
  if (columns.empty() || values.size() % columns.size() != 0)
    return TDbConnection::InsertRows(table, columns, values);  // which says what is wrong
  // COPY goes to the table under a view; the view's columns are the table's by name.
  const String stored = StoredTable(table);
  if (RowPolicyApplies(stored)) return SendRowsAsArrays(stored, columns, values);
  std::string sql = "COPY " + Quote(stored) + " (";
  for (size_t i = 0; i < columns.size(); ++i) sql += (i ? "," : "") + Quote(columns[i]);
  sql += ") FROM STDIN";
  PGresult* started = session_->Exchange(
      TPgExchange::Write, [&] { return session_->Answer(PQsendQuery(Conn(), sql.c_str())); });
  if (PQresultStatus(started) != PGRES_COPY_IN) return Check(started);
  PQclear(started);
  constexpr size_t kChunk = 1 << 20;
  std::string chunk;
  bool sent = true;
  try {
    for (size_t i = 0; i < values.size() && sent; ++i) {
      AppendCopyValue(chunk, values[i]);
      chunk += (i + 1) % columns.size() ? '\t' : '\n';
      if (chunk.size() >= kChunk || i + 1 == values.size()) {
        sent = session_->PutCopyData(chunk.data(), static_cast<int>(chunk.size()));
        chunk.clear();
      }
    }
  } catch (...) {
    // A value refused before it was sent: the copy stores nothing, and the connection goes on.
    if (session_->PutCopyEnd("a value was refused")) PQclear(session_->Rest());
    throw;
  }
  // A row the server refused ends the copy with its message; a lost connection with libpq's.
  // A stalled server's COPY ends there: the connection closed, nothing of it is stored.
  if (sent) sent = session_->PutCopyEnd(nullptr);
  AwaitInsertAnswer(sent);
}

void PgConnection::AwaitInsertAnswer(bool sent) {
  session_->AwaitAnswer([this, sent] {
    PGresult* done = sent ? session_->Rest() : nullptr;
    Check(done);  // frees it on a failure
    PQclear(done);
  });
}

bool PgConnection::RowPolicyApplies(const String& storedTable) {
  const String key = UpperCase(storedTable);
  auto it = rowPolicies_.find(key);
  if (it != rowPolicies_.end()) return it->second;
  const std::string name = Quote(storedTable);
  const char* values[1] = {name.c_str()};
  PGresult* r = QueryParams("SELECT row_security_active($1::regclass)", 1, values);
  const bool applies = PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't';
  PQclear(r);
  return rowPolicies_[key] = applies;
}

// A row policy keeps COPY from the table: the rows go as one INSERT statement, each column's values
// as one array parameter of the column's type, which the server reads as COPY reads its text (rows
// as one JSON parameter cost it twice the insert itself to take apart). The statement stays small:
// the server neither parses nor plans a parameter a value.
void PgConnection::SendRowsAsArrays(const String& storedTable, const std::vector<String>& columns,
                                    const std::vector<Variant>& values) {
  const TDbTableInfo& table = TableInfo(storedTable);
  std::string names, arrays;
  for (size_t i = 0; i < columns.size(); ++i) {
    const TDbTableColumn* column = table.Find(columns[i]);
    if (!column) throw EADOError(u"The table " + storedTable + u" has no column " + columns[i]);
    names += (i ? "," : "") + Quote(columns[i]);
    arrays += (i ? ",$" : "$") + std::to_string(i + 1) + "::" + column->ServerType + "[]";
  }
  const std::string sql = "INSERT INTO " + Quote(storedTable) + " (" + names + ") SELECT * FROM unnest(" + arrays + ")";
  // An array's text: each value quoted, a backslash before a quote or a backslash in it; NULL bare.
  std::vector<std::string> literals(columns.size(), "{");
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    std::string& literal = literals[i % columns.size()];
    if (literal.size() > 1) literal += ',';
    if (!ParamText(values[i], text)) {
      literal += "NULL";
      continue;
    }
    literal += '"';
    for (const char c : text) {
      if (c == '"' || c == '\\') literal += '\\';
      literal += c;
    }
    literal += '"';
  }
  std::vector<const char*> params;
  for (std::string& literal : literals) params.push_back((literal += '}').c_str());
  bool sent = false;
  session_->Exchange(TPgExchange::Write, [&]() -> PGresult* {
    sent = session_->Dispatch(PQsendQueryParams(Conn(), sql.c_str(), static_cast<int>(params.size()), nullptr,
                                                params.data(), nullptr, nullptr, 0));
    return nullptr;
  });
  AwaitInsertAnswer(sent);
}

Int64 PgConnection::UpdateRow(const String& table, const std::vector<String>& setColumns,
                              const std::vector<Variant>& setValues, const std::vector<String>& whereColumns,
                              const std::vector<Variant>& whereValues) {
  if (setColumns.empty()) return 0;
  std::string sets;
  for (size_t i = 0; i < setColumns.size(); ++i)
    sets += (i ? "," : "") + Quote(setColumns[i]) + " = $" + std::to_string(i + 1);
  String stored = StoredTable(table);
  std::string sql = "UPDATE " + Quote(stored) + " SET " + sets + " WHERE " +
                    RowWhere(stored, whereColumns, static_cast<int>(setColumns.size()) + 1);
  auto st = PrepareNative(sql, std::vector<String>(setColumns.size() + whereColumns.size()));
  int p = 0;
  for (auto& v : setValues) st->SetParam(p++, v);
  for (auto& v : whereValues) st->SetParam(p++, v);
  st->Execute();
  return st->RowsAffected();
}

Int64 PgConnection::DeleteRow(const String& table, const std::vector<String>& whereColumns,
                              const std::vector<Variant>& whereValues) {
  String stored = StoredTable(table);
  auto st = PrepareNative("DELETE FROM " + Quote(stored) + " WHERE " + RowWhere(stored, whereColumns, 1),
                          std::vector<String>(whereColumns.size()));
  int p = 0;
  for (auto& v : whereValues) st->SetParam(p++, v);
  st->Execute();
  return st->RowsAffected();
}

std::vector<Variant> PgConnection::ReadRow(const String& table, const std::vector<String>& whereColumns,
                                           const std::vector<Variant>& whereValues,
                                           const std::vector<String>& columns) {
  std::string cols;
  for (size_t i = 0; i < columns.size(); ++i) cols += (i ? "," : "") + Quote(columns[i]);
  auto st = PrepareNative(
      "SELECT " + cols + " FROM " + Quote(table) + " WHERE " + RowMatch(table, whereColumns, 1) + " LIMIT 1",
      std::vector<String>(whereColumns.size()));
  int p = 0;
  for (auto& v : whereValues) st->SetParam(p++, v);
  st->Execute();
  std::vector<Variant> result;
  if (st->Next())
    for (size_t i = 0; i < columns.size(); ++i) result.push_back(st->Value(static_cast<int>(i)));
  return result;
}

Variant PgConnection::CallFunction(const String& name, const std::vector<Variant>& args) {
  CheckProcedureName(name);
  std::string sql = "SELECT " + StringToUtf8(LowerCase(name)) + "(";
  for (size_t i = 0; i < args.size(); ++i) sql += (i ? ",$" : "$") + std::to_string(i + 1);
  sql += ")";
  auto st = PrepareNative(sql, std::vector<String>(args.size()));
  static_cast<PgStatement&>(*st).ChangesData();
  for (size_t i = 0; i < args.size(); ++i) st->SetParam(static_cast<int>(i), args[i]);
  st->Execute();
  return st->Next() ? st->Value(0) : Null();
}

class PgDriver final : public TDbDriver {
 public:
  std::unique_ptr<TDbConnection> Connect(const TDbConnectParams& params) override {
    return std::make_unique<PgConnection>(params);
  }
};

}  // namespace

void RegisterPostgresDriver() {
  RegisterDbDriver(u"PostgreSQL", [] { return std::make_unique<PgDriver>(); });
}

#include "app/StagingBatch.h"

#include <algorithm>

#include "app/DataModule.h"
#include "app/JsonText.h"
#include "db/Schema.h"
#include "platform/data/Field.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

namespace {

// How a cell is staged: as text, or as a date the database reads from its text.
enum class TCellKind {
  Text,
  // A birth date that is no date ("неизвестно") stages as none: the person is still known by name.
  DateOrNone,
  // An end date tells one course of a person from another: a text that is no date leaves the row out.
  Date,
};

// The staging column of each cell, and its name for the user.
struct TStagedCell {
  const char* Column;
  const char16_t* Label;
  TCellKind Kind;
};
constexpr TStagedCell kStagedCells[10] = {
    {"FSTNAME", u"фамилия", TCellKind::Text},
    {"SECNAME", u"имя", TCellKind::Text},
    {"LASTNAME", u"отчество", TCellKind::Text},
    {"SEX", u"пол", TCellKind::Text},
    {"BIRTHDATE", u"дата рождения", TCellKind::DateOrNone},
    {"DOLGNAME", u"должность", TCellKind::Text},
    {"DEPNAME", u"место работы", TCellKind::Text},
    {"VIDEDUNAME", u"вид обучения", TCellKind::Text},
    {"PROGNAME", u"программа обучения", TCellKind::Text},
    {"DATEFINISH", u"дата окончания", TCellKind::Date},
};

const std::vector<String>& StagedColumns() {
  static const std::vector<String> columns = [] {
    std::vector<String> names;
    for (const TStagedCell& c : kStagedCells) names.push_back(Utf8ToString(c.Column));
    for (const char16_t* other : {u"N", u"USER", u"COLLAGE_NAME", u"BUFFERID"}) names.push_back(other);
    return names;
  }();
  return columns;
}

Variant NullWhenEmpty(const String& Text) { return Text.empty() ? Null() : Variant(Text); }

// The server: the texts as one parameter, numbered as it reads them. A statement of literals would
// be planned term by term, the date functions run on each literal while it is planned: about 2 ms
// a text. The server's ISDATE is ConvToDate's answer being a date: the text is converted once
// (OFFSET 0 keeps the planner from copying the conversion into both columns), which halves the
// statement's time.
const char16_t* const kServerDatesSql =
    u" select i - 1, case when d is null then 0 else 1 end, d from (select t.i, [dbo].[ConvToDate](t.s) as d "
    u"from json_array_elements_text(CAST(:TEXTS AS json)) with ordinality as t(s, i) offset 0) as converted ";

// SQLite: one term of a compound statement for each of Count texts, each text bound (never put in
// the statement's text, which a NUL in it would cut); each term numbered so that its answer finds
// its text.
String CompoundDatesSql(size_t Count) {
  String sql;
  for (size_t i = 0; i < Count; ++i) {
    const String text = u":T" + IntToStr(static_cast<Int64>(i));
    sql += (i ? u" union all select " : u" select ") + IntToStr(static_cast<Int64>(i)) + u", ISDATE (" +
           text + u"),[dbo].[ConvToDate](" + text + u")";
  }
  return sql;
}

}  // namespace

TStagingBatch::TStagingBatch(const String& UserName, const String& CollageName)
    : userName_(UserName), collageName_(CollageName) {}

void TStagingBatch::Add(const TSheetRow& Cells, int Row, int Number) { rows_.push_back({Cells, Row, Number}); }

// The database decides what text is a date (ISDATE, and ConvToDate for its value), as it does for
// a single one. A text holding a NUL is none (the server cannot even take it): it is not asked.
void TStagingBatch::ReadDates() {
  std::vector<String> asked;
  for (const TRow& row : rows_)
    for (int column = 0; column < 10; ++column) {
      const String& text = row.Cells[column];
      if (kStagedCells[column].Kind != TCellKind::Text && !text.empty() &&
          dates_.emplace(text, std::nullopt).second && text.find(u'\0') == String::npos)
        asked.push_back(text);
    }
  if (asked.empty()) return;
  TDbConnection& connection = DataModule2->ADOConnection1->DbConnection();
  if (connection.Dialect() == u"PostgreSQL")
    return AnswerDates(kServerDatesSql, asked, 0, {{u"TEXTS", Variant(JsonTexts(asked))}});
  const size_t atOnce = connection.CompoundSelectLimit();
  for (size_t first = 0; first < asked.size(); first += atOnce) {
    const size_t count = std::min(atOnce, asked.size() - first);
    std::vector<std::pair<String, Variant>> texts;
    for (size_t i = 0; i < count; ++i)
      texts.emplace_back(u"T" + IntToStr(static_cast<Int64>(i)), Variant(asked[first + i]));
    AnswerDates(CompoundDatesSql(count), asked, first, texts);
  }
}

void TStagingBatch::AnswerDates(const String& Sql, const std::vector<String>& Asked, size_t First,
                                const std::vector<std::pair<String, Variant>>& Params) {
  TADOQuery* q = DataModule2->Q;
  q->Close();
  q->SQL()->SetText(Sql);
  for (const auto& [name, value] : Params) q->Parameters()->ParamByName(name)->SetValue(value);
  q->Open();
  TScopeExit close([q] { q->Close(); });
  for (; !q->Eof(); q->Next()) {
    TField* valid = q->Fields()->Fields(1);
    if (valid->IsNull() || valid->AsInteger() != 1) continue;
    dates_[Asked.at(First + static_cast<size_t>(q->Fields()->Fields(0)->AsInteger()))] =
        q->Fields()->Fields(2)->Value();
  }
}

String TStagingBatch::RowValues(const TRow& Row, std::vector<Variant>& Values) const {
  Values.clear();
  for (int column = 0; column < 10; ++column) {
    const TStagedCell& c = kStagedCells[column];
    const String& text = Row.Cells[column];
    const String where = u"строка " + IntToStr(Row.Row) + u": " + c.Label;
    if (c.Kind != TCellKind::Text) {
      const std::optional<Variant> date = text.empty() ? std::optional<Variant>(Null()) : dates_.at(text);
      if (!date && c.Kind == TCellKind::Date) return where + u" \u00ab" + text + u"\u00bb не читается как дата";
      Values.push_back(date.value_or(Null()));
      continue;
    }
    const int size = SchemaColumnSize("BUFFER", c.Column);
    if (size > 0 && static_cast<int>(text.size()) > size) return where + u" длиннее " + IntToStr(size) + u" знаков";
    // An empty first name stays a text: the person lookup compares it with "=".
    Values.push_back(column == 1 ? Variant(text) : NullWhenEmpty(text));
  }
  Values.push_back(Variant(Row.Number));
  Values.push_back(Variant(userName_));
  Values.push_back(Variant(collageName_));
  // The key made here rather than by the column's default: on the server, a GUID made by the
  // database cost each staged row as much again as reading its values.
  Values.push_back(Variant(NewGuidText()));
  return String();
}

void TStagingBatch::Store(const std::vector<Variant>& Values) {
  TADOConnection* connection = DataModule2->ADOConnection1;
  connection->Execute(u"SAVEPOINT staged_rows");
  try {
    connection->DbConnection().InsertRows(u"BUFFER", StagedColumns(), Values);
  } catch (const std::exception&) {
    connection->Execute(u"ROLLBACK TO SAVEPOINT staged_rows");
    throw;
  }
  connection->Execute(u"RELEASE SAVEPOINT staged_rows");
}

TStagingBatch::~TStagingBatch() {
  if (!answerAwaited_) return;
  try {
    DataModule2->ADOConnection1->DbConnection().TakeInsertAnswer();
  } catch (const std::exception&) {
    // The read failed before this answer: its transaction is rolled back, these rows with it.
  }
}

void TStagingBatch::Send() {
  if (rows_.empty()) return;
  ReadDates();
  std::vector<Variant> all;
  for (TRow& row : rows_) {
    TSentRow sent{std::move(row), {}, {}};
    sent.Refused = RowValues(sent.Row, sent.Values);
    if (sent.Refused.empty()) all.insert(all.end(), sent.Values.begin(), sent.Values.end());
    sent_.push_back(std::move(sent));
  }
  rows_.clear();
  if (all.empty()) return;
  TADOConnection* connection = DataModule2->ADOConnection1;
  connection->Execute(u"SAVEPOINT staged_rows");
  try {
    connection->DbConnection().SendInsertRows(u"BUFFER", StagedColumns(), all);
    answerAwaited_ = true;
  } catch (const std::exception&) {
    connection->Execute(u"ROLLBACK TO SAVEPOINT staged_rows");
    StoreOneByOne();
  }
}

size_t TStagingBatch::TakeAnswer(std::vector<String>& LeftOut) {
  if (answerAwaited_) {
    answerAwaited_ = false;
    TADOConnection* connection = DataModule2->ADOConnection1;
    try {
      connection->DbConnection().TakeInsertAnswer();
      connection->Execute(u"RELEASE SAVEPOINT staged_rows");
    } catch (const std::exception&) {
      connection->Execute(u"ROLLBACK TO SAVEPOINT staged_rows");
      StoreOneByOne();
    }
  }
  for (const TSentRow& row : sent_)
    if (!row.Refused.empty()) LeftOut.push_back(row.Refused);
  const size_t answered = sent_.size();
  sent_.clear();
  return answered;
}

void TStagingBatch::StoreOneByOne() {
  for (TSentRow& row : sent_) {
    if (!row.Refused.empty()) continue;
    try {
      Store(row.Values);
    } catch (const std::exception& e) {
      row.Refused = u"строка " + IntToStr(row.Row.Row) + u": " + Utf8ToString(e.what());
    }
  }
}

#include "app/TransferBatch.h"

#include <algorithm>
#include <memory>

#include "app/DataModule.h"
#include "app/ImportMatch.h"
#include "app/JsonText.h"
#include "platform/ado/PgDateText.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"

namespace {

using TNamedValues = std::map<String, Variant>;

TDbConnection& Connection() { return DataModule2->ADOConnection1->DbConnection(); }

// Runs Statement with each :NAME bound from Values (named in upper case).
void RunWith(TDbStatement& Statement, const TNamedValues& Values) {
  const std::vector<String>& names = Statement.ParamNames();
  for (size_t i = 0; i < names.size(); ++i) Statement.SetParam(static_cast<int>(i), Values.at(UpperCase(names[i])));
  Statement.Execute();
}

std::unique_ptr<TDbStatement> RunStatement(const String& Sql, const TNamedValues& Values) {
  std::unique_ptr<TDbStatement> statement = Connection().Prepare(Sql);
  RunWith(*statement, Values);
  return statement;
}

String Suffix(size_t Index) { return IntToStr(static_cast<Int64>(Index)); }

String TextOf(TDbStatement& Statement, int Column) {
  return Statement.IsNull(Column) ? String() : Statement.AsString(Column);
}

TDateTime DateOf(TDbStatement& Statement, int Column) {
  return Statement.IsNull(Column) ? TDateTime(0) : Statement.Value(Column).AsDateTime();
}

void Savepoint(const char16_t* Command, const char16_t* Name) {
  DataModule2->ADOConnection1->Execute(String(Command) + Name);
}

}  // namespace

std::optional<int> TImportRun::Find(const TReferenceKind& Kind, const String& Text) {
  const auto at = std::make_pair(&Kind, Text);
  if (auto known = keys_.find(at); known != keys_.end()) return known->second;
  const Variant found = FindReference(Kind, Text);
  if (VarIsNull(found)) return std::nullopt;
  return keys_[at] = found.AsInteger();
}

TDbStatement& TImportRun::Run(const String& Sql, const TNamedValues& Values) {
  std::unique_ptr<TDbStatement>& statement = statements_[Sql];
  if (!statement) statement = Connection().Prepare(Sql);
  RunWith(*statement, Values);
  return *statement;
}

TImportBatch::TImportBatch(int CollageKey, const String& UserName, int FirstN, size_t Rows, TImportRun& Run)
    : collageKey_(CollageKey) {
  ReadRows(UserName, FirstN, std::min(Rows, kRows));
  for (TRow& row : rows_) {
    row.KatEduKey = Run.Find(kKatEduKind, row.KatEdu);
    if (row.KatEduKey) row.DepKey = Run.Find(kRayonDepKind, row.Dep);
  }
  FindPeople(Run);
}

void TImportBatch::ReadRows(const String& UserName, int FirstN, size_t Rows) {
  // The batch's own numbers, bounded on both sides: the index of the login's rows finds them, and
  // neither the server's order (NULLs first, which its index does not keep) nor the rows after the
  // batch make the read any longer.
  std::unique_ptr<TDbStatement> read = RunStatement(
      u" select BUFFERID, N, VIDEDUNAME, DEPNAME, FSTNAME, SECNAME, LASTNAME, BIRTHDATE, PROGNAME, DATEFINISH "
      u" from BUFFER where [USER] = :U and N between :FIRST and :LAST and NOTE is null order by N ",
      {{u"U", Variant(UserName)},
       {u"FIRST", Variant(FirstN)},
       {u"LAST", Variant(FirstN + static_cast<int>(Rows) - 1)}});
  while (read->Next()) {
    TRow row;
    row.Id = read->Value(0);
    row.N = static_cast<int>(read->AsInt64(1));
    row.KatEdu = TextOf(*read, 2);
    row.Dep = TextOf(*read, 3);
    row.Surname = TextOf(*read, 4);
    row.FirstName = TextOf(*read, 5);
    row.Patronymic = TextOf(*read, 6);
    row.BirthDate = DateOf(*read, 7);
    row.Programme = TextOf(*read, 8);
    row.Finish = DateOf(*read, 9);
    byN_[row.N] = rows_.size();
    rows_.push_back(std::move(row));
  }
}

// The first card each row's names and birth date find as written, as the window's lookup takes it,
// and whether the row's training record is stored already. On the server the rows whose three names
// are given go together in one statement; the others, and every row on SQLite, one statement a row.
void TImportBatch::FindPeople(TImportRun& Run) {
  const bool server = Connection().Dialect() == u"PostgreSQL";
  std::vector<TRow*> together;
  for (TRow& row : rows_) {
    if (!row.DepKey) continue;
    if (server && !row.Surname.empty() && !row.FirstName.empty() && !row.Patronymic.empty())
      together.push_back(&row);
    else
      FindPerson(row, Run);
  }
  if (!together.empty()) FindPeopleTogether(together, Run);
}

void TImportBatch::FindPerson(TRow& Row, TImportRun& Run) {
  TNamedValues values{{u"FSTNAME", Variant(Row.Surname)},
                      {u"SECNAME", Variant(Row.FirstName)},
                      {u"LASTNAME", Variant(Row.Patronymic)},
                      {u"BIRTHDATE", VarFromDateTime(Row.BirthDate)},
                      {u"M_COLLAGEID", Variant(collageKey_)},
                      {u"M_KATEDUID", Variant(*Row.KatEduKey)},
                      {u"DATEFINISH", VarFromDateTime(Row.Finish)}};
  TDbStatement& found = Run.Run(
      u" select O_PEOPLEID, (select count(*) from O_EDU where O_EDU.O_PEOPLEID = O_PEOPLE.O_PEOPLEID  and "
      u"M_COLLAGEID = :M_COLLAGEID and M_KATEDUID = :M_KATEDUID  and " +
          EduFinishWhere(Row.Finish != 0) + u") from O_PEOPLE  where " +
          PersonWhere(false, Row.Surname, Row.FirstName, Row.Patronymic, Row.BirthDate),
      values);
  bool stored = false;
  // Read to the end, so that the statement holds nothing open.
  while (found.Next())
    if (!Row.PeopleKey && !found.IsNull(0)) {
      Row.PeopleKey = static_cast<int>(found.AsInt64(0));
      stored = found.AsInt64(1) != 0;
    }
  NoteStored(Row, stored);
}

// The server's text equality (server_key, as the driver writes "=" with a text column) and the
// same day-0 rules as PersonWhere and EduFinishWhere, each row's texts and dates in one JSON
// parameter (a missing date as null); the name index finds each row's first card.
void TImportBatch::FindPeopleTogether(const std::vector<TRow*>& Rows, TImportRun& Run) {
  const auto date = [](TDateTime Value) {
    return Value == 0 ? String(u"null") : JsonQuoted(Utf8ToString(PgDateParamText(Value)));
  };
  String json = u"[";
  for (size_t i = 0; i < Rows.size(); ++i) {
    const TRow& row = *Rows[i];
    json += (i ? u",{\"i\":" : u"{\"i\":") + Suffix(i) + u",\"f\":" + JsonQuoted(row.Surname) +
            u",\"s\":" + JsonQuoted(row.FirstName) + u",\"l\":" + JsonQuoted(row.Patronymic) +
            u",\"b\":" + date(row.BirthDate) + u",\"k\":" + IntToStr(*row.KatEduKey) + u",\"d\":" +
            date(row.Finish) + u"}";
  }
  json += u"]";
  TDbStatement& found = Run.Run(
      u" select t.i, p.O_PEOPLEID, (select count(*) from O_EDU e where e.O_PEOPLEID = p.O_PEOPLEID "
      u" and e.M_COLLAGEID = :M_COLLAGEID and e.M_KATEDUID = t.k "
      u" and (e.DATEFINISH = t.d or (t.d is null and (e.DATEFINISH is null or e.DATEFINISH = :NODATE)))) "
      u"from json_to_recordset(CAST(:ROWS AS json)) "
      u" as t(i integer, f citext, s citext, l citext, b timestamp, k integer, d timestamp) "
      u"cross join lateral (select O_PEOPLE.O_PEOPLEID from O_PEOPLE "
      u" where server_key(O_PEOPLE.FSTNAME) = server_key(t.f) and server_key(O_PEOPLE.SECNAME) = server_key(t.s) "
      u" and server_key(O_PEOPLE.LASTNAME) = server_key(t.l) and (O_PEOPLE.BIRTHDATE = t.b "
      u" or (t.b is null and (O_PEOPLE.BIRTHDATE is null or O_PEOPLE.BIRTHDATE = :NODATE))) limit 1) p ",
      {{u"ROWS", Variant(json)}, {u"M_COLLAGEID", Variant(collageKey_)}, {u"NODATE", VarFromDateTime(0)}});
  std::vector<bool> stored(Rows.size());
  while (found.Next()) {
    const size_t i = static_cast<size_t>(found.AsInt64(0));
    Rows.at(i)->PeopleKey = static_cast<int>(found.AsInt64(1));
    stored[i] = found.AsInt64(2) != 0;
  }
  for (size_t i = 0; i < Rows.size(); ++i) NoteStored(*Rows[i], stored[i]);
}

// A record met again in the batch is as the database held it before the batch.
void TImportBatch::NoteStored(const TRow& Row, bool Stored) {
  if (Row.PeopleKey) stored_.emplace(TRecordKey{*Row.PeopleKey, *Row.KatEduKey, Row.Finish}, Stored);
}

TImportBatch::TAdded TImportBatch::Add(int N) {
  const auto at = byN_.find(N);
  if (at == byN_.end()) return TAdded::NotRead;
  const TRow& row = rows_[at->second];
  if (!row.PeopleKey) return TAdded::Unknown;
  taken_.push_back(&row);
  return TAdded::Taken;
}

void TImportBatch::Commit(int& Stored, int& Matched) {
  if (!taken_.empty()) {
    Savepoint(u"SAVEPOINT ", u"import_batch");
    try {
      StoreTogether(Stored, Matched);
      Savepoint(u"RELEASE SAVEPOINT ", u"import_batch");
    } catch (const EADOOutcomeUnknown&) {
      throw;
    } catch (const std::exception&) {
      // Some record was refused, or another clerk stored one of them since the batch looked: each
      // goes alone, so that only a refused row is marked "X" and a course stored meanwhile is met.
      Savepoint(u"ROLLBACK TO SAVEPOINT ", u"import_batch");
      Savepoint(u"RELEASE SAVEPOINT ", u"import_batch");
      StoreOneByOne(Stored, Matched);
    }
    WriteMarks();
  }
  transaction_.Commit();
}

// A record met again, in the database or earlier in the batch, gets the newer programme, as the
// window's StoreEduRecord gives it row after row.
void TImportBatch::StoreTogether(int& Stored, int& Matched) {
  std::map<TRecordKey, size_t> inserted;
  std::vector<std::pair<TRecordKey, String>> inserts, updates;
  int stored = 0, matched = 0;
  for (const TRow* row : taken_) {
    const TRecordKey key{*row->PeopleKey, *row->KatEduKey, row->Finish};
    if (auto earlier = inserted.find(key); earlier != inserted.end()) {
      inserts[earlier->second].second = row->Programme;
      ++matched;
    } else if (stored_.at(key)) {
      updates.emplace_back(key, row->Programme);
      ++matched;
    } else {
      inserted[key] = inserts.size();
      inserts.emplace_back(key, row->Programme);
      ++stored;
    }
  }
  std::vector<Variant> values;
  for (const auto& [key, programme] : inserts) {
    const auto& [people, kind, finish] = key;
    for (const Variant& v : {Variant(people), Variant(collageKey_), Variant(kind),
                             finish != 0 ? VarFromDateTime(finish) : Null(), Variant(programme)})
      values.push_back(v);
  }
  if (!values.empty())
    Connection().InsertRows(u"O_EDU", {u"O_PEOPLEID", u"M_COLLAGEID", u"M_KATEDUID", u"DATEFINISH", u"PROGNAME"},
                            values);
  for (const auto& [key, programme] : updates) {
    const auto& [people, kind, finish] = key;
    RunStatement(u" update O_EDU set PROGNAME = :PROGNAME where " + EduRecordWhere(finish != 0),
                 {{u"PROGNAME", Variant(programme)},
                  {u"O_PEOPLEID", Variant(people)},
                  {u"M_COLLAGEID", Variant(collageKey_)},
                  {u"M_KATEDUID", Variant(kind)},
                  {u"DATEFINISH", VarFromDateTime(finish)}});
  }
  for (const TRow* row : taken_) marks_.emplace_back(row->Id, u"OK");
  Stored += stored;
  Matched += matched;
}

void TImportBatch::StoreOneByOne(int& Stored, int& Matched) {
  for (const TRow* row : taken_) {
    Savepoint(u"SAVEPOINT ", u"import_row");
    bool matched = false;
    const bool stored =
        StoreEduRecordRow(*row->PeopleKey, collageKey_, *row->KatEduKey, row->Programme, row->Finish, matched);
    Savepoint(stored ? u"RELEASE SAVEPOINT " : u"ROLLBACK TO SAVEPOINT ", u"import_row");
    if (!stored) Savepoint(u"RELEASE SAVEPOINT ", u"import_row");
    marks_.emplace_back(row->Id, stored ? u"OK" : u"X");
    if (stored) ++(matched ? Matched : Stored);
  }
}

void TImportBatch::WriteMarks() {
  for (const char16_t* note : {u"OK", u"X"}) {
    std::vector<Variant> ids;
    for (const auto& [id, mark] : marks_)
      if (String(mark) == note) ids.push_back(id);
    for (size_t first = 0; first < ids.size(); first += kRows) {
      String list;
      TNamedValues values{{u"NOTE", Variant(String(note))}};
      for (size_t i = first; i < ids.size() && i < first + kRows; ++i) {
        list += (i > first ? u"," : u"") + (u":ID" + Suffix(i));
        values[u"ID" + Suffix(i)] = ids[i];
      }
      RunStatement(u" update BUFFER set NOTE = :NOTE where BUFFERID in (" + list + u") ", values);
    }
  }
  marks_.clear();
}

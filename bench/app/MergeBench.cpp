// Merging two cards over the million people: the list's first row dropped on its second, OK in the
// merge window, to the list painted on the target. The time runs from OK. Both cards,
// the source's training records and the names' synonyms are put back after each merge, so that the
// database stays the million the other benches count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/PeopleJoin.h"
#include "bench/app/MainWindowBench.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Backend.h"

namespace {

using TMergeClock = std::chrono::steady_clock;

using TMergeRow = std::vector<Variant>;

// The key stands first because Restore relies on it: value 0 of a saved card goes to the "where"
// clause, and values 1 to 9 are the columns it sets.
const std::vector<String> kMergeCardColumns = {u"O_PEOPLEID", u"FSTNAME",       u"SECNAME",  u"LASTNAME",
                                               u"BIRTHDATE",  u"M_SEXID",       u"M_KATID",  u"M_RAYON_DEPID",
                                               u"DOLGNAME",   u"M_RecordStatusID"};
const std::vector<String> kMergeSynonymColumns = {u"O_PEOPLEID", u"FSTNAME", u"SECNAME", u"LASTNAME", u"BIRTHDATE"};

// Joins the names with commas, Prefix before each: A and B with the prefix "p." give "p.A, p.B".
String MergeColumnList(const std::vector<String>& Columns, const char16_t* Prefix) {
  String out;
  for (const String& c : Columns) out += (out.empty() ? u"" : u", ") + String(Prefix) + c;
  return out;
}

// Sql must have a parameter named ID. The result is read to its end into memory, each row's values
// in the order of the select list; no match gives an empty vector.
std::vector<TMergeRow> MergeRowsOf(const String& Sql, const Variant& Id) {
  TADOQuery q(nullptr);
  q.SetConnection(DataModule2->ADOConnection1);
  q.SQL()->SetText(Sql);
  q.Parameters()->ParamByName(u"ID")->SetValue(Id);
  q.Open();
  std::vector<TMergeRow> rows;
  for (; !q.Eof(); q.Next()) {
    TMergeRow& row = rows.emplace_back();
    for (int i = 0; i < q.Fields()->Count(); ++i) row.push_back(q.Fields()->Fields(i)->Value());
  }
  return rows;
}

// Runs Sql with the parameters P0, P1, ... set to Values.
void MergeExecute(const String& Sql, const TMergeRow& Values) {
  TADOQuery q(nullptr);
  q.SetConnection(DataModule2->ADOConnection1);
  q.SQL()->SetText(Sql);
  // Values are matched by position, so Sql has to name a parameter for every index from P0 up.
  for (size_t i = 0; i < Values.size(); ++i)
    q.Parameters()->ParamByName(u"P" + IntToStr(static_cast<Int64>(i)))->SetValue(Values[i]);
  q.ExecSQL();
}

// The parameters are numbered in column order for MergeExecute: table T with columns A and B gives
// "insert into T (A, B) values (:P0, :P1)".
String MergeInsert(const String& Table, const std::vector<String>& Columns) {
  String values;
  for (size_t i = 0; i < Columns.size(); ++i) values += (i ? u", :P" : u":P") + IntToStr(static_cast<Int64>(i));
  return u"insert into " + Table + u" (" + MergeColumnList(Columns, u"") + u") values (" + values + u")";
}

// What a merge of Source into Target changes, as it was before.
class TSavedMerge {
 public:
  // Has to be made before the merge, while both cards are still stored; at(0) throws if either is
  // not found.
  TSavedMerge(const Variant& Source, const Variant& Target) : source_(Source), target_(Target) {
    const String card = u"select " + MergeColumnList(kMergeCardColumns, u"") + u" from O_PEOPLE where O_PEOPLEID = :ID";
    sourceCard_ = MergeRowsOf(card, Source).at(0);
    targetCard_ = MergeRowsOf(card, Target).at(0);
    // The keys are enough here, as Restore changes only the owner of these rows.
    for (const TMergeRow& r : MergeRowsOf(u"select O_EDUID from O_EDU where O_PEOPLEID = :ID", Source))
      sourceEdu_.push_back(r[0]);
    const String synonyms = u"select " + MergeColumnList(kMergeSynonymColumns, u"") +
                            u" from O_PEOPLESYNONYM where O_PEOPLEID = :ID";
    // Both people's synonyms share one list, since each row carries its own O_PEOPLEID and goes
    // back to the right person.
    synonyms_ = MergeRowsOf(synonyms, Source);
    for (TMergeRow& r : MergeRowsOf(synonyms, Target)) synonyms_.push_back(std::move(r));
  }

  // Counts on a finished merge that removed the source card: the target is updated in place, while
  // the source is inserted anew under its old key, before its training records point to it again.
  void Restore() const {
    String set;
    // Starts at 1 to leave the key out of the set list: "FSTNAME = :P1" up to "M_RecordStatusID =
    // :P9", with P0 left for the condition.
    for (size_t i = 1; i < kMergeCardColumns.size(); ++i)
      set += (i > 1 ? u", " : u"") + kMergeCardColumns[i] + u" = :P" + IntToStr(static_cast<Int64>(i));
    MergeExecute(u"update O_PEOPLE set " + set + u" where O_PEOPLEID = :P0", targetCard_);
    MergeExecute(MergeInsert(u"O_PEOPLE", kMergeCardColumns), sourceCard_);
    for (const Variant& edu : sourceEdu_)
      MergeExecute(u"update O_EDU set O_PEOPLEID = :P0 where O_EDUID = :P1", {source_, edu});
    // Clearing both people's synonyms first drops those the merge added and keeps the inserts
    // below from doubling those it left.
    MergeExecute(u"delete from O_PEOPLESYNONYM where O_PEOPLEID in (:P0, :P1)", {source_, target_});
    for (const TMergeRow& r : synonyms_) MergeExecute(MergeInsert(u"O_PEOPLESYNONYM", kMergeSynonymColumns), r);
  }

 private:
  Variant source_, target_;
  TMergeRow sourceCard_, targetCard_;
  std::vector<Variant> sourceEdu_;
  std::vector<TMergeRow> synonyms_;
};

void BM_MergeFromOkToThePaintedTarget(benchmark::State& state) {
  Window().EnsureOpen();
  TdxDBGrid* grid = MainForm->dxDBGrid1;
  const int idColumn = grid->FindColumnByFieldName(u"O_PEOPLEID")->Index();
  for (auto _ : state) {
    // The nodes are fetched anew in each round, because the merge reloads the list.
    MainForm->DragNode = grid->GetAbsoluteNode(0);
    MainForm->DropNode = grid->GetAbsoluteNode(1);
    const Variant source(StrToInt(MainForm->DragNode->GetString(idColumn)));
    const Variant target(StrToInt(MainForm->DropNode->GetString(idColumn)));
    const TSavedMerge saved(source, target);
    TMergeClock::time_point ok;
    // Set before the drop, because the merge window runs its own message loop inside that call and
    // OK has to come from there.
    SetMessagePumpHook([&ok] {
      auto* join = dynamic_cast<TPeopleJoinForm*>(Screen->ActiveForm());
      if (!join || !join->Visible()) return;
      TMergeClock::time_point& pressed = ok;  // clearing the hook frees this closure
      SetMessagePumpHook(nullptr);
      pressed = TMergeClock::now();
      join->SetModalResult(mrOk);
    });
    MainForm->dxDBGrid1DragDrop(grid, grid, 0, 0);
    TMainWindow::Paint();
    // Opening the merge window falls before OK and is not counted; the painting is.
    state.SetIterationTime(std::chrono::duration<double>(TMergeClock::now() - ok).count());
    if (DataModule2->OPEOPLE_LIST->FieldByName(u"O_PEOPLEID")->Value() != target)
      state.SkipWithError("the list is not on the target");
    // Manual time leaves the restoring out anyway; the pause keeps it out of the reported CPU time
    // too.
    state.PauseTiming();
    saved.Restore();
    state.ResumeTiming();
  }
  // The open list still holds the rows read after the last merge, so it is read again to count
  // what Restore stored; one card missing would give kPeople - 1.
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  list->Close();
  list->Open();
  if (list->RecordCount() != kPeople) state.SkipWithError("the merged cards were not put back");
}

}  // namespace

BENCHMARK(BM_MergeFromOkToThePaintedTarget)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

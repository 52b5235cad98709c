/*
 * Keeps generated people, trainings and synonyms in memory and writes them to the database in
 * large batches. People hold indexes into shared text lists, and their keys are counted on from
 * the last key in the table, so trainings and synonyms can name a person before any row is sent.
 * Sending goes people first, then the rows that refer to them. People go either in the order they
 * were added, numbered by the database, or sorted by name with their keys given.
 */
#include "db/DemoPeopleRows.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/ado/DbDriver.h"
#include "platform/ado/ServerText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberText.h"

namespace {

// Rows collected and handed to the database many at a time (a server gets them by its bulk path).
class TRowBatches {
 public:
  TRowBatches(TDbConnection& c, const char16_t* table, std::vector<String> columns)
      : c_(c), table_(table), columns_(std::move(columns)) {}
  // Values of the row being added, as many as there are columns, by one call or several.
  void Add(std::initializer_list<Variant> values) {
    // Values of all rows lie one after another in a single flat list, so a row with too few or too
    // many would shift every row after it.
    pending_.insert(pending_.end(), values.begin(), values.end());
    // Sends whole rows only, even when a row comes in two calls: with 9 columns that is at 180000
    // values.
    if (pending_.size() >= kRows * columns_.size() && pending_.size() % columns_.size() == 0) Flush();
  }
  void Add(const Variant& value) { Add({value}); }
  // Must be called after the last row, as nothing else sends an incomplete batch.
  void Flush() {
    if (pending_.empty()) return;
    c_.InsertRows(table_, columns_, pending_);
    pending_.clear();
  }

 private:
  static constexpr size_t kRows = 20000;
  TDbConnection& c_;
  String table_;
  std::vector<String> columns_;
  std::vector<Variant> pending_;
};

// Each text's rank in the server's order of the text columns; equal texts share one.
std::vector<uint32_t> TextRanks(const std::vector<Variant>& texts) {
  std::vector<String> s;
  for (const Variant& t : texts) s.push_back(t.AsString());
  std::vector<uint32_t> order(s.size());
  std::iota(order.begin(), order.end(), 0u);
  // Sorts indexes instead of the texts, so that each rank can be put back at its text's own place.
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return CompareServerText(s[a], s[b]) < 0; });
  std::vector<uint32_t> ranks(s.size());
  // A text equal to the one before takes its rank, and the next different one takes its position:
  // A, B, B, C get 0, 1, 1, 3. Surnames alike for both sexes, such as "Черных", stand in the list
  // twice and need this, or the first name would not decide between their bearers.
  for (size_t k = 0; k < order.size(); ++k)
    ranks[order[k]] = k > 0 && CompareServerText(s[order[k - 1]], s[order[k]]) == 0
                          ? ranks[order[k - 1]]
                          : static_cast<uint32_t>(k);
  return ranks;
}

Variant Born(const TDemoPerson& p) { return std::isnan(p.Born) ? Null() : VarFromDateTime(p.Born); }

}  // namespace

// With a last key of 500 the first person gets 501.
uint32_t TDemoPeopleRows::AddPerson(const TDemoPerson& person) {
  people_.push_back(person);
  return lastKey_ + static_cast<uint32_t>(people_.size());
}

// Returns indexes into people_, not keys.
std::vector<uint32_t> TDemoPeopleRows::SendingOrder(bool byName) const {
  std::vector<uint32_t> order(people_.size());
  std::iota(order.begin(), order.end(), 0u);
  // The database numbers the rows as they arrive, so this order has to be the one AddPerson
  // counted in.
  if (!byName) return order;
  // The name indexes' order: surname, first name, patronymic (the lists are short, so a rank is
  // below 2^21 and three make one number).
  const std::vector<uint32_t> surname = TextRanks(texts_.Surnames), first = TextRanks(texts_.FirstNames),
                              patronymic = TextRanks(texts_.Patronymics);
  std::vector<uint64_t> keys(people_.size());
  for (size_t i = 0; i < people_.size(); ++i) {
    const TDemoPerson& p = people_[i];
    // The surname's rank takes the highest bits, so comparing two numbers compares surname, then
    // first name, then patronymic.
    keys[i] = (uint64_t{surname[p.Surname]} << 42) | (uint64_t{first[p.FirstName]} << 21) | patronymic[p.Patronymic];
  }
  // People with the same full name stay in the order they were added.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  return order;
}

// The column names mislead: FSTNAME takes the surname, SECNAME the first name and LASTNAME the
// patronymic.
void TDemoPeopleRows::SendPeople(TDbConnection& c, bool inNameOrder) const {
  std::vector<String> columns{u"FSTNAME", u"SECNAME", u"LASTNAME", u"BIRTHDATE", u"M_SEXID", u"M_KATID",
                              u"M_RAYON_DEPID", u"DOLGNAME"};
  if (inNameOrder) columns.insert(columns.begin(), u"O_PEOPLEID");
  TRowBatches rows(c, u"O_PEOPLE", std::move(columns));
  for (uint32_t i : SendingOrder(inNameOrder)) {
    const TDemoPerson& p = people_[i];
    const std::initializer_list<Variant> values{
        texts_.Surnames[p.Surname],   texts_.FirstNames[p.FirstName],        texts_.Patronymics[p.Patronymic],
        Born(p),                      Variant(static_cast<int>(p.Sex)),      Variant(static_cast<int>(p.Category)),
        Variant(p.Workplace),         texts_.Positions[p.Position]};
    // The same key AddPerson returned, sent explicitly because the rows no longer arrive in key
    // order. It is the first column, so it goes before the other values.
    if (inNameOrder) rows.Add(Variant(Int64{lastKey_} + i + 1));
    rows.Add(values);
  }
  rows.Flush();
}

void TDemoPeopleRows::SendTrainings(TDbConnection& c) const {
  TRowBatches rows(c, u"O_EDU",
                   {u"O_PEOPLEID", u"M_COLLAGEID", u"M_KATEDUID", u"M_ASSESSID", u"DATEFINISH", u"PROGNAME",
                    u"PLANNAME"});
  const Variant plan(String(u"учебный план")), twoYearPlan(String(u"учебный план 2-летний"));
  for (const TDemoTraining& t : trainings_)
    rows.Add({Variant(static_cast<Int64>(t.Person)), Variant(static_cast<int>(t.College)), Variant(static_cast<int>(t.Kind)),
              Variant(static_cast<int>(t.Assessment)),
              VarFromDateTime(t.Finished), texts_.Programmes[t.Programme], t.Kind == 2 ? twoYearPlan : plan});
  rows.Flush();
}

void TDemoPeopleRows::SendSynonyms(TDbConnection& c) const {
  TRowBatches rows(c, u"O_PEOPLESYNONYM", {u"O_PEOPLEID", u"FSTNAME", u"SECNAME", u"LASTNAME", u"BIRTHDATE"});
  for (uint32_t key : synonyms_) {
    // Turns the key back into an index: with a last key of 500, key 503 is person 2.
    const TDemoPerson& p = people_[key - lastKey_ - 1];
    rows.Add({Variant(static_cast<Int64>(key)), texts_.Surnames[p.Surname], texts_.FirstNames[p.FirstName],
              texts_.Patronymics[p.Patronymic], Born(p)});
  }
  rows.Flush();
}

// On PostgreSQL, 300 people after key 500 set the sequence to 800, so the next key is 801. With no
// people this is skipped, as no key was given.
void TDemoPeopleRows::Send(TDbConnection& c, bool inNameOrder) const {
  SendPeople(c, inNameOrder);
  // The keys were given: the server's numbering goes on after them (the embedded one does so itself).
  if (inNameOrder && c.Dialect() == u"PostgreSQL" && !people_.empty())
    c.ExecuteScript(u"SELECT setval(pg_get_serial_sequence('o_people_data', 'o_peopleid'), " +
                    IntToStr(Int64{lastKey_} + static_cast<Int64>(people_.size())) + u")");
  SendTrainings(c);
  SendSynonyms(c);
}

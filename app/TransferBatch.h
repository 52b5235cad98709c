// Staged rows whose every name the database already knows, stored a batch at a time: the batch's
// training records and the marks of its rows are one transaction, so an import stopped between
// rows or killed leaves whole batches stored and the rest unmarked for "Продолжить". The batch's
// rows are read in one statement, their people and the records already stored by one statement
// for the batch on the server (one a row on SQLite, and for a row missing a name), prepared once for
// the run; the records go in by the connection's bulk path and the marks in one statement a mark.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/ScratchStatements.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"

struct TReferenceKind;
class TDbStatement;

// What the import keeps for one run: the keys it found, without asking, for the staged names of
// kinds of training and places of work, forgotten once a question's answer may have changed the
// lists; and the statements it looks rows up with, each prepared once.
class TImportRun {
 public:
  // The key of Text in Kind's list, exactly or through a synonym; nullopt when neither knows it.
  std::optional<int> Find(const TReferenceKind& Kind, const String& Text);
  void Forget() { keys_.clear(); }
  // Sql prepared on the data module's connection, run with each :NAME bound from Values (named in
  // upper case).
  TDbStatement& Run(const String& Sql, const std::map<String, Variant>& Values);

 private:
  std::map<std::pair<const TReferenceKind*, String>, int> keys_;
  std::map<String, std::unique_ptr<TDbStatement>> statements_;
};

class TImportBatch {
 public:
  static constexpr size_t kRows = 200;

  // Begins the batch's transaction and reads the user's unmarked staged rows numbered FirstN to
  // FirstN + Rows - 1 (Rows at most kRows), with what the database knows of their names.
  TImportBatch(int CollageKey, const String& UserName, int FirstN, size_t Rows, TImportRun& Run);
  // Rolls back what was not committed.
  ~TImportBatch() = default;
  TImportBatch(const TImportBatch&) = delete;
  TImportBatch& operator=(const TImportBatch&) = delete;

  // What became of a staged row offered to the batch: taken; not taken, since a name of it is not
  // known (the window imports it on its own, asking the user); or not among the rows read.
  enum class TAdded { Taken, Unknown, NotRead };
  TAdded Add(int N);
  size_t Taken() const { return taken_.size(); }
  bool Empty() const { return taken_.empty(); }
  // Stores the rows taken and their marks, and commits. A record the database refuses marks its
  // row "X" and leaves the others be. Adds the new records to Stored and those that met a record
  // already stored to Matched.
  void Commit(int& Stored, int& Matched);

 private:
  struct TRow {
    Variant Id;  // BUFFERID as read
    int N = 0;
    String KatEdu, Dep, Surname, FirstName, Patronymic, Programme;
    TDateTime BirthDate = 0, Finish = 0;  // 0 for none
    std::optional<int> KatEduKey, DepKey, PeopleKey;
  };
  // A training record's identity: person, kind, end date (0 for none); the institution is the
  // batch's.
  using TRecordKey = std::tuple<int, int, TDateTime>;

  void ReadRows(const String& UserName, int FirstN, size_t Rows);
  void FindPeople(TImportRun& Run);
  void FindPerson(TRow& Row, TImportRun& Run);
  void FindPeopleTogether(const std::vector<TRow*>& Rows, TImportRun& Run);
  void NoteStored(const TRow& Row, bool Stored);
  // The taken rows' records in the fewest statements; throws when the database refuses one.
  void StoreTogether(int& Stored, int& Matched);
  // Each taken row's record alone, as the window stores one, a refused one marked "X".
  void StoreOneByOne(int& Stored, int& Matched);
  void WriteMarks();

  int collageKey_;
  TScratchTransaction transaction_;
  std::vector<TRow> rows_;
  std::map<int, size_t> byN_;
  std::map<TRecordKey, bool> stored_;  // the taken rows' records: already in the database
  std::vector<const TRow*> taken_;
  std::vector<std::pair<Variant, const char16_t*>> marks_;
};

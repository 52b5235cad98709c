// How the import matches a staged name of one reference list: exactly, then through the synonyms
// recorded earlier, then by asking the user.
#pragma once

#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/rtl/Variant.h"

struct TReferenceKind {
  const char16_t* Exact;
  // Equality ignoring case: a synonym stands for one written form, not for every text inside it.
  const char16_t* Synonym;
  const char16_t* NotFound;
  // The not-found message closes the quoted text.
  bool CloseQuote;
  const char16_t* Table;
  const char16_t* KeyColumn;
  const char16_t* SynonymInsert;
  // Skip's message; nullptr where the dialog has no Skip.
  const char16_t* SkipText;
  // The key Skip gives: the statement's value, or 0 without one.
  const char16_t* SkipKey;
};

// How matching a staged name ended: a key found or chosen, the kind's default taken because the
// user skipped the question, or the import stopped.
enum class TMatchOutcome { Matched, Skipped, Stopped };

// What the user answered in a matching dialog.
struct TMatchAnswer {
  TModalResult Result = mrCancel;
  bool NewEntry = false;
  int SelectedID = 0;
  // The text the synonym records.
  String Text;
  // A new entry's columns.
  std::vector<std::pair<String, Variant>> NewEntryColumns;
};

// The key the staged Text has in the kind's list, exactly or through a synonym; Null when neither
// knows it.
Variant FindReference(const TReferenceKind& Kind, const String& Text);

// The condition that finds a person by the staged names and birth date, as the cards have them
// or, IgnoreCase, as the recorded names do; its parameters are :FSTNAME, :SECNAME, :LASTNAME and
// :BIRTHDATE followed by Suffix, the birth date bound as day 0 when the row has none.
String PersonWhere(bool IgnoreCase, const String& Surname, const String& FirstName,
                   const String& Patronymic, TDateTime BirthDate, const String& Suffix = String());

// The condition on a training record's end date: the date :DATEFINISH (followed by Suffix), or
// for a course without one (:DATEFINISH bound as day 0) none or day 0, as earlier imports stored
// it: the database's key holds the two the same.
String EduFinishWhere(bool Dated, const String& Suffix = String());
// The condition that finds a training record by its person, institution, kind and end date; its
// parameters are :O_PEOPLEID, :M_COLLAGEID, :M_KATEDUID and :DATEFINISH (as EduFinishWhere),
// followed by Suffix.
String EduRecordWhere(bool Dated, const String& Suffix = String());

// Stores one training record, or rewrites the programme of the one already stored (Matched), also
// of one another clerk stored meanwhile; false when the database refused it.
bool StoreEduRecordRow(int PeopleID, int CollageID, int KatEduID, const String& ProgName, TDateTime DateFinish,
                       bool& Matched);

extern const TReferenceKind kCollageKind;
extern const TReferenceKind kKatEduKind;
extern const TReferenceKind kRayonDepKind;
extern const TReferenceKind kSexKind;

inline constexpr const char16_t* kInfoCaption = u"Информация";
// The import stopped; it resumes with "Продолжить" and "Импортировать".
inline constexpr const char16_t* kImportStoppedText =
    u"Операция по закачке данных прервана.\n\rДля возобновления работы нажмите кнопку \"Продолжить закачку "
    u"данных\" и, далее, \"Импортировать\"  ";
inline constexpr const char16_t* kCollageRefusedText = u"Отказ от выбора учебного заведения";

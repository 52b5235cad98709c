// Storing the user's staged rows: the institution once, then row by row the kind of training, the
// place of work and the person matched, the training record stored and the row marked.
#include <algorithm>

#include "app/DataModule.h"
#include "app/ImportMatch.h"
#include "app/ScratchStatements.h"
#include "app/PeopleDlg.h"
#include "app/ProgressPace.h"
#include "app/RayonDepDlg.h"
#include "app/ReferenceDlg.h"
#include "app/TransferBatch.h"
#include "app/TransferBusy.h"
#include "app/TransferForm.h"
#include "db/Schema.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"

void TTransferForm::AAddDataExecute(TObject*) {
  ShowBufferCount();
  CollageName = StagedCollageName();
  Label1->SetCaption(CollageName);
  {
    TScratchTransaction transaction;
    if (MatchReference(kCollageKind, CollageName, CollageKey, [this] { return AskCollage(CollageName); }) !=
        TMatchOutcome::Matched) {
      transaction.Rollback();
      Application->MessageBox(kCollageRefusedText, kCancelCaption, MB_OK | MB_ICONINFORMATION);
      return;
    }
    transaction.Commit();
  }
  // Not moved to the first row: the import goes on where the cursor stands.
  TDataSet* buffer = DataModule2->BUFFER;
  if (!buffer->Active()) buffer->Open();
  importStored_ = importMatched_ = 0;
  const int rows = buffer->RecordCount();
  if (!RunImport(rows)) {
    ShowImportReport(true);
    Application->MessageBox(kImportStoppedText, kInfoCaption, MB_OK | MB_ICONINFORMATION);
    if (closeAfterStop_) Close();
    return;
  }
  ShowBufferCount();
  ShowImportReport(false);
}

// Row by row from where the cursor stands; false when the user stopped the import. A failure
// leaves the cursor on the first row not stored, and the list shows what was.
bool TTransferForm::RunImport(int Rows) {
  TTransferBusyScope busy(importing_, {FileOpen1, AContinue, AAddData});
  stopAsked_ = closeAfterStop_ = false;
  ShowImportRunning(true);
  TScopeExit running([this] { ShowImportRunning(false); });
  bool batchesStored = false;
  bool done = false;
  try {
    done = ImportRows(Rows, batchesStored);
  } catch (...) {
    try {
      if (batchesStored) ShowStoredMarks();
    } catch (const std::exception&) {
      // The failure that ended the import is the one to report.
    }
    throw;
  }
  if (batchesStored) ShowStoredMarks();
  return done;
}

// The rows whose names are all known go a batch at a time; a row that needs the user is stored on
// its own, after the batch before it, and what its answers added may make other rows known.
bool TTransferForm::ImportRows(int Rows, bool& BatchesStored) {
  TDataSet* buffer = DataModule2->BUFFER;
  TProgressPace pace;
  TImportRun run;
  // The rows a batch reads ahead: after a row that needed the user, few at first, so that a run of
  // such rows does not read ahead for each the rows it then reads again.
  size_t readAhead = TImportBatch::kRows;
  while (!buffer->Eof()) {
    // A batch reads the numbers from its first row's: rows stored earlier are not among them.
    if (!buffer->FieldByName(u"NOTE")->IsNull()) {
      buffer->Next();
      continue;
    }
    TImportBatch::TAdded added = TImportBatch::TAdded::NotRead;
    bool stop = false;
    const TBookmark batchStart = buffer->GetBookmark();
    try {
      TImportBatch batch(CollageKey, DataModule2->UserName, buffer->FieldByName(u"N")->AsInteger(), readAhead, run);
      for (; !buffer->Eof(); buffer->Next()) {
        if (!buffer->FieldByName(u"NOTE")->IsNull()) continue;
        if (pace.Due()) {
          ShowImportProgress(buffer->RecNo(), Rows);
          if ((stop = ImportStopWanted())) break;
        }
        added = RowTextTooLong().empty() ? batch.Add(buffer->FieldByName(u"N")->AsInteger())
                                         : TImportBatch::TAdded::Unknown;
        if (added != TImportBatch::TAdded::Taken) break;
      }
      batch.Commit(importStored_, importMatched_);
      BatchesStored = BatchesStored || !batch.Empty();
      if (stop) return false;
      readAhead = added == TImportBatch::TAdded::Unknown ? std::max<size_t>(1, 2 * batch.Taken())
                                                         : std::min(TImportBatch::kRows, 2 * readAhead);
      if (buffer->Eof() || (added == TImportBatch::TAdded::NotRead && !batch.Empty())) continue;
    } catch (...) {
      // None of the batch's rows was stored: the import goes on from its first.
      buffer->GotoBookmark(batchStart);
      throw;
    }
    // The row may ask the user: the window shows it as the row being stored.
    ShowImportProgress(buffer->RecNo(), Rows);
    if (!ImportRow()) return false;
    run.Forget();
    buffer->Next();
  }
  return true;
}

// The marks a batch wrote are in the database only: the list reads them again, its cursor staying.
void TTransferForm::ShowStoredMarks() {
  TDataSet* buffer = DataModule2->BUFFER;
  const bool atEnd = buffer->Eof();
  buffer->Refresh();
  if (!atEnd) return;
  buffer->Last();
  buffer->Next();
}

void TTransferForm::ShowImportProgress(int Row, int Rows) {
  ReadLabel->SetCaption(u"Импорт: строка " + IntToStr(Row) + u" из " + IntToStr(Rows));
}

void TTransferForm::ShowImportReport(bool Stopped) {
  const int left = ScratchQueryValue(u" select count(*) from BUFFER where [USER] = :U and (NOTE is null or NOTE <> 'OK') ",
                                     {{u"U", Variant(DataModule2->UserName)}})
                       .AsInteger();
  ReadLabel->SetCaption((Stopped ? u"Закачка данных прервана" : u"Импорт завершён") +
                        String(u": новых записей об обучении ") + IntToStr(importStored_) +
                        u", совпало с уже записанными " + IntToStr(importMatched_) + u", не импортировано строк " +
                        IntToStr(left));
}

namespace {
// Where a staged text goes: the narrowest column that records it (its synonym, or the card's or
// course's own column), and its name for the user.
struct TStagedText {
  const char16_t* Field;
  const char* Table;
  const char* Column;
  const char16_t* Label;
};
constexpr TStagedText kStagedTexts[] = {
    {u"VIDEDUNAME", "M_KATEDUSYNONYM", "NAME", u"вид обучения"},
    {u"DEPNAME", "M_DEPSYNONYM", "LONGNAME", u"место работы"},
    {u"SEX", "M_SEXSYNONYM", "NAME", u"пол"},
    {u"FSTNAME", "O_PEOPLESYNONYM", "FSTNAME", u"фамилия"},
    {u"SECNAME", "O_PEOPLESYNONYM", "SECNAME", u"имя"},
    {u"LASTNAME", "O_PEOPLESYNONYM", "LASTNAME", u"отчество"},
    {u"DOLGNAME", "O_PEOPLE", "DOLGNAME", u"должность"},
    {u"PROGNAME", "O_EDU", "PROGNAME", u"программа обучения"},
};
}  // namespace

String TTransferForm::RowTextTooLong() {
  TDataSet* buffer = DataModule2->BUFFER;
  for (const TStagedText& t : kStagedTexts) {
    const String text = buffer->FieldByName(t.Field)->AsString();
    const int size = SchemaColumnSize(t.Table, t.Column);
    if (size > 0 && static_cast<int>(text.size()) > size)
      return String(t.Label) + u" длиннее " + IntToStr(size) + u" знаков: \u00ab" + text + u"\u00bb";
  }
  return String();
}

void TTransferForm::MarkRow(const char16_t* Note) {
  TDataSet* buffer = DataModule2->BUFFER;
  buffer->Edit();
  buffer->FieldByName(u"NOTE")->SetAsString(Note);
  buffer->Post();
}

// A row is stored whole or not at all: its new entries, synonyms, card and training record are one
// transaction, which a stop or a failure rolls back.
bool TTransferForm::ImportRow() {
  Repaint();
  TDataSet* buffer = DataModule2->BUFFER;
  if (const String tooLong = RowTextTooLong(); !tooLong.empty()) {
    Application->MessageBox(u"Запись №" + buffer->FieldByName(u"N")->AsString() + u" не импортирована: " + tooLong,
                            kInfoCaption, MB_OK | MB_ICONINFORMATION);
    MarkRow(u"X");
    return true;
  }
  TScratchTransaction transaction;
  KatEduText = buffer->FieldByName(u"VIDEDUNAME")->AsString();
  if (MatchReference(kKatEduKind, KatEduText, KatEduKey, [this] { return AskKatEdu(KatEduText); }) ==
      TMatchOutcome::Stopped)
    return false;
  DepText = buffer->FieldByName(u"DEPNAME")->AsString();
  if (MatchReference(kRayonDepKind, DepText, DepKey, [this] { return AskRayonDep(DepText); }) ==
      TMatchOutcome::Stopped)
    return false;
  if (!MatchPerson()) return false;
  TField* finish = buffer->FieldByName(u"DATEFINISH");
  const bool stored = StoreEduRecord(PeopleKey, CollageKey, KatEduKey, buffer->FieldByName(u"PROGNAME")->AsString(),
                                     finish->IsNull() ? TDateTime(0) : finish->AsDateTime());
  if (!stored) transaction.Rollback();
  MarkRow(stored ? u"OK" : u"X");
  if (stored) {
    transaction.Commit();
    ++(lastEduMatched_ ? importMatched_ : importStored_);
  }
  return true;
}

String EduFinishWhere(bool Dated, const String& Suffix) {
  return Dated ? u"DATEFINISH = :DATEFINISH" + Suffix + u" "
               : u"(DATEFINISH is null or DATEFINISH = :DATEFINISH" + Suffix + u") ";
}

String EduRecordWhere(bool Dated, const String& Suffix) {
  return u"O_PEOPLEID = :O_PEOPLEID" + Suffix + u"  and M_COLLAGEID = :M_COLLAGEID" + Suffix +
         u" and M_KATEDUID = :M_KATEDUID" + Suffix + u"  and " + EduFinishWhere(Dated, Suffix);
}

// A course is known by its person, institution, kind and end date: importing it again rewrites its
// programme instead of adding it twice. A course without an end date is stored without one, and
// known as one without an end date, so a corrected programme rewrites it too.
bool TTransferForm::StoreEduRecord(int PeopleID, int CollageID, int KatEduID, const String& ProgName,
                                   TDateTime DateFinish) {
  return StoreEduRecordRow(PeopleID, CollageID, KatEduID, ProgName, DateFinish, lastEduMatched_);
}

// Another clerk may store the same course between the look-up and the insert: the database's key
// refuses the second, which then rewrites the programme as a course found stored does.
bool StoreEduRecordRow(int PeopleID, int CollageID, int KatEduID, const String& ProgName, TDateTime DateFinish,
                       bool& Matched) {
  TDbConnection& connection = DataModule2->ADOConnection1->DbConnection();
  const bool dated = DateFinish != 0;
  const Variant people(PeopleID), collage(CollageID), kind(KatEduID), programme(ProgName);
  const Variant finish = VarFromDateTime(DateFinish);  // day 0 finds a course stored without a date
  Matched = ScratchQueryValue(u" select count(*) from O_EDU where " + EduRecordWhere(dated),
                              {{u"O_PEOPLEID", people}, {u"M_COLLAGEID", collage}, {u"M_KATEDUID", kind},
                               {u"DATEFINISH", finish}})
                .AsInteger() != 0;
  try {
    if (!Matched)
      Matched = connection.ExecuteDirect(
                    u" insert into O_EDU (O_PEOPLEID,M_COLLAGEID,M_KATEDUID,DATEFINISH,PROGNAME)  "
                    u"values (:O_PEOPLEID,:M_COLLAGEID,:M_KATEDUID,:DATEFINISH,:PROGNAME) on conflict do nothing ",
                    {{u"O_PEOPLEID", people}, {u"M_COLLAGEID", collage}, {u"M_KATEDUID", kind},
                     {u"DATEFINISH", dated ? finish : Null()}, {u"PROGNAME", programme}}) == 0;
    if (Matched)
      connection.ExecuteDirect(u" update O_EDU set PROGNAME = :PROGNAME where " + EduRecordWhere(dated),
                               {{u"O_PEOPLEID", people}, {u"M_COLLAGEID", collage}, {u"M_KATEDUID", kind},
                                {u"DATEFINISH", finish}, {u"PROGNAME", programme}});
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void TTransferForm::FreeMatchingDialogs() {
  delete CollageDlg;
  CollageDlg = nullptr;
  delete KatEduDlg;
  KatEduDlg = nullptr;
  delete SexDlg;
  SexDlg = nullptr;
  delete RayonDepDlg;
  RayonDepDlg = nullptr;
  delete PeopleDlg;
  PeopleDlg = nullptr;
}

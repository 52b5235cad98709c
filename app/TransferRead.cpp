// Reading a workbook into the user's staging rows: F1 of the first sheet names the institution,
// the active sheet holds one person and course a row from row 4 down to the first empty A.
#include "app/DataModule.h"
#include "app/ImportMatch.h"
#include "app/MessageForm.h"
#include "app/ScratchStatements.h"
#include "app/StagingBatch.h"
#include "app/TransferBusy.h"
#include "app/TransferForm.h"
#include "platform/office/WorkbookError.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/HeapSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr int kFirstDataRow = 4;

TSheetRow ReadSheetRow(const SpreadsheetWorkbook& Book, int Row) {
  TSheetRow cells;
  for (int column = 0; column < 10; ++column) {
    const String address = String(1, char16_t(u'A' + column)) + IntToStr(Row);
    // A date cell holds a number, whose day no locale changes: it goes to the database in the
    // day-first form the database reads, never as the reader's locale would show it.
    const std::optional<double> date = Book.ActiveSheetDate(address);
    cells[column] = date ? FormatDateTime(u"dd.mm.yyyy", *date) : Trim(Book.ActiveSheetText(address));
  }
  return cells;
}

// What kept the file from being read, as the reader found it: a damaged file and a file too large
// or locked by a password call for different things of the user.
String RefusedWorkbookText(const String& FileName, TWorkbookFault Fault) {
  const char16_t* why = u"он повреждён или не является книгой Excel 97-2003 (.xls)";
  switch (Fault) {
    case TWorkbookFault::Unreadable:
      break;
    case TWorkbookFault::TooLarge:
      why = u"он больше, чем может быть книга Excel 97-2003 (.xls)";
      break;
    case TWorkbookFault::Encrypted:
      why = u"книга защищена паролем";
      break;
    case TWorkbookFault::NotOpened:
      why = u"файл не открывается для чтения";
      break;
  }
  return u"Файл \"" + FileName + u"\" не прочитан: " + why;
}

// The whole path: a name the user typed over another shows what was really looked for.
String MissingWorkbookText(const String& Path) { return u"Файл \"" + Path + u"\" не найден"; }

// The rows left out of the staging, each with its reason, at most this many listed.
constexpr size_t kListedLeftOut = 20;

}  // namespace

void TTransferForm::ReadWorkbook(const String& Path) {
  if (!FileExists(Path)) {
    Application->MessageBox(MissingWorkbookText(Path), u"Ошибка", MB_OK | MB_ICONERROR);
    return;
  }
  std::unique_ptr<Spreadsheet> excel = NewSpreadsheet();
  try {
    excel->Connect();
  } catch (const std::exception&) {
    Application->MessageBox(kNoExcelText, kCancelCaption, MB_OK | MB_ICONERROR);
    return;
  }
  {
    // The window's actions and its closing wait while a read runs.
    TTransferBusyScope reading(reading_, {AClose, FileOpen1, AContinue, AAddData});
    // A file that is no workbook fails here, before any staged row is touched.
    std::unique_ptr<SpreadsheetWorkbook> book;
    try {
      book = excel->Open(Path);
    } catch (const EWorkbookError& e) {
      Application->MessageBox(RefusedWorkbookText(ExtractFileName(Path), e.Fault()), u"Ошибка",
                              MB_OK | MB_ICONERROR);
      return;
    }
    CollageName = Trim(book->FirstSheetText(u"F1"));
    if (CollageName.empty()) {
      Application->MessageBox(kNoCollageText, u"Ошибка", MB_OK | MB_ICONERROR);
      return;
    }
    Label1->SetCaption(CollageName);
    StageRows(*book);
  }
  // The workbook's cells and the batches went with the read.
  GiveFreedHeapBack();
  ShowStagedRows();
  ShowStagingReport();
}

void TTransferForm::ShowStagingReport() {
  const TStagingReport& r = Staging;
  const int read = r.StopRow - kFirstDataRow;
  String text = u"Прочитано строк: " + IntToStr(read);
  if (read > 0) text += u" (" + IntToStr(kFirstDataRow) + u"–" + IntToStr(r.StopRow - 1) + u")";
  text += u", в буфер: " + IntToStr(read - static_cast<int>(r.LeftOut.size())) + u", не принято: " +
          IntToStr(static_cast<int>(r.LeftOut.size())) + u". Чтение остановлено на строке " + IntToStr(r.StopRow) +
          u": ячейка A пуста.";
  ReadLabel->SetCaption(text);
  if (r.LeftOut.empty()) return;
  String list = u"Не приняты в буфер:";
  for (size_t i = 0; i < r.LeftOut.size() && i < kListedLeftOut; ++i) list += u"\n\r" + r.LeftOut[i];
  if (r.LeftOut.size() > kListedLeftOut)
    list += u"\n\rи ещё " + IntToStr(static_cast<int>(r.LeftOut.size() - kListedLeftOut));
  Application->MessageBox(list, kInfoCaption, MB_OK | MB_ICONINFORMATION);
}

// The earlier staging goes and the new one comes in one transaction: a failure halfway leaves the
// earlier rows as they were. The rows go in by batches; a row the table refuses is left out alone.
void TTransferForm::StageRows(const SpreadsheetWorkbook& Book) {
  TDataModule2* dm = DataModule2;
  Staging = TStagingReport();
  TScratchTransaction transaction;
  {
    TADOQuery* q = dm->Q;
    q->Close();
    q->SQL()->SetText(u" delete from BUFFER where [USER] = :U");
    q->Parameters()->ParamByName(u"U")->SetValue(Variant(dm->UserName));
    q->ExecSQL();
  }
  dm->BUFFER->Close();

  if (!MessageForm) MessageForm = NewForm<TMessageForm>(this);
  TScopeExit freeProgress([this] {
    delete MessageForm;
    MessageForm = nullptr;
  });
  MessageForm->SetCaption(u"Перенос данных из файла в буфер");
  MessageForm->Show();

  // Each batch is sent before the next is read, and its answer taken after: the server stores
  // the rows while the workbook is read and the progress of the batch answered before is painted.
  TStagingBatch batch(dm->UserName, CollageName);
  int row = kFirstDataRow, read = 0, answered = 0;
  const auto showAnswered = [&](size_t rows) {
    if (rows == 0) return;
    answered += static_cast<int>(rows);
    ShowProgress(answered, static_cast<int>(Staging.LeftOut.size()));
  };
  const auto stage = [&] {
    const size_t rows = batch.TakeAnswer(Staging.LeftOut);
    batch.Send();
    showAnswered(rows);
  };
  for (TSheetRow cells = ReadSheetRow(Book, row); !cells[0].empty(); cells = ReadSheetRow(Book, ++row)) {
    batch.Add(cells, row, ++read);
    if (batch.Full()) stage();
  }
  stage();
  showAnswered(batch.TakeAnswer(Staging.LeftOut));
  Staging.StopRow = row;
  transaction.Commit();
}

void TTransferForm::ShowProgress(int Staged, int Failed) {
  MessageForm->LabeledEdit1->SetText(IntToStr(Staged));
  MessageForm->LabeledEdit2->SetText(IntToStr(Failed));
  MessageForm->Repaint();
  Application->ProcessMessages();
}

void TTransferForm::ShowStagedRows() {
  // Opening the staging rows shows their count (the data module's BUFFERAfterOpen).
  TDataSet* buffer = DataModule2->BUFFER;
  buffer->Open();
  BufferListDBGrid->SetVisible(!buffer->IsEmpty());
  AAddData->SetEnabled(!buffer->IsEmpty());
}

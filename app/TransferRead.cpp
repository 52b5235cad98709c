// Reading a workbook into the user's staging rows: F1 of the first sheet names the institution,
// the active sheet holds one person and course a row from row 4 down to the first empty A.
#include <array>
#include <initializer_list>

#include "app/DataModule.h"
#include "app/ImportMatch.h"
#include "app/MessageForm.h"
#include "app/ScratchStatements.h"
#include "app/TransferForm.h"
#include "db/Schema.h"
#include "platform/office/WorkbookError.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr int kFirstDataRow = 4;
constexpr const char16_t* kInsertBufferRow =
    u" insert into BUFFER ([FSTNAME],[SECNAME],[LASTNAME],[SEX],[BIRTHDATE],[DOLGNAME],[PROGNAME], "
    u"[DEPNAME],[VIDEDUNAME],[DATEFINISH],[N],[USER],[COLLAGE_NAME])  values(:FSTNAME,:SECNAME,:LASTNAME,"
    u":SEX,:BIRTHDAY,:DOLGNAME,:PROGNAME,  :DEPNAME,:VIDEDUNAME,:DATEFINISH,:N,:U,:C) ";

// The ten cells A to J of one sheet row, trimmed.
using TSheetRow = std::array<String, 10>;

// The staging column of each cell, and its name for the user.
struct TSheetColumn {
  const char* Column;
  const char16_t* Label;
  bool Date;
};
constexpr TSheetColumn kSheetColumns[10] = {
    {"FSTNAME", u"фамилия", false},     {"SECNAME", u"имя", false},
    {"LASTNAME", u"отчество", false},   {"SEX", u"пол", false},
    {"BIRTHDATE", u"дата рождения", true}, {"DOLGNAME", u"должность", false},
    {"DEPNAME", u"место работы", false}, {"VIDEDUNAME", u"вид обучения", false},
    {"PROGNAME", u"программа обучения", false}, {"DATEFINISH", u"дата окончания", true},
};

TSheetRow ReadSheetRow(const SpreadsheetWorkbook& Book, int Row) {
  TSheetRow cells;
  for (int column = 0; column < 10; ++column)
    cells[column] = Trim(Book.ActiveSheetText(String(1, char16_t(u'A' + column)) + IntToStr(Row)));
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

Variant TextOrNull(const String& Text) { return Text.empty() ? Null() : Variant(Text); }

// The server decides what text is a date: an empty text is no date, one the server cannot read
// answers false.
bool ServerDate(const String& Text, Variant& Date) {
  Date = Null();
  if (Text.empty()) return true;
  TADOQuery* q = DataModule2->Q;
  q->Close();
  const String quoted = QuotedStr(Text);
  q->SQL()->SetText(u" select ISDATE (" + quoted + u"),[dbo].[ConvToDate](" + quoted + u")");
  q->Open();
  TScopeExit close([q] { q->Close(); });
  TField* valid = q->Fields()->Fields(0);
  if (valid->IsNull() || valid->AsInteger() != 1) return false;
  Date = q->Fields()->Fields(1)->Value();
  return true;
}

// Sets the insert's parameters from a row; answers why the row cannot be staged, or nothing.
String RowParameters(const TSheetRow& Cells, int Row, TParameters* P) {
  for (int column = 0; column < 10; ++column) {
    const TSheetColumn& c = kSheetColumns[column];
    const String& text = Cells[column];
    const String row = u"строка " + IntToStr(Row) + u": " + c.Label;
    const String parameter = column == 4 ? String(u"BIRTHDAY") : Utf8ToString(c.Column);
    if (c.Date) {
      Variant date;
      if (!ServerDate(text, date)) return row + u" \u00ab" + text + u"\u00bb не читается как дата";
      P->ParamByName(parameter)->SetValue(date);
      continue;
    }
    const int size = SchemaColumnSize("BUFFER", c.Column);
    if (size > 0 && static_cast<int>(text.size()) > size)
      return row + u" длиннее " + IntToStr(size) + u" знаков";
    // An empty first name stays a text: the person lookup compares it with "=".
    P->ParamByName(parameter)->SetValue(column == 1 ? Variant(text) : TextOrNull(text));
  }
  return String();
}

// The rows left out of the staging, each with its reason, at most this many listed.
constexpr size_t kListedLeftOut = 20;

// The window's actions and its closing wait while a read runs.
class TReadingScope {
 public:
  TReadingScope(bool& Reading, std::initializer_list<TCustomAction*> Actions) : reading_(Reading) {
    reading_ = true;
    for (TCustomAction* a : Actions) {
      saved_.push_back({a, a->Enabled()});
      a->SetEnabled(false);
    }
  }
  ~TReadingScope() {
    for (auto& [action, enabled] : saved_) action->SetEnabled(enabled);
    reading_ = false;
  }
  TReadingScope(const TReadingScope&) = delete;
  TReadingScope& operator=(const TReadingScope&) = delete;

 private:
  bool& reading_;
  std::vector<std::pair<TCustomAction*, bool>> saved_;
};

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
    TReadingScope reading(reading_, {AClose, FileOpen1, AContinue, AAddData});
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
// earlier rows as they were. A row the table refuses is left out alone (its savepoint).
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

  TADOCommand* insert = dm->ADOCommand1;
  insert->SetCommandText(kInsertBufferRow);
  TParameters* p = insert->Parameters();
  p->ParamByName(u"U")->SetValue(Variant(dm->UserName));
  p->ParamByName(u"C")->SetValue(Variant(CollageName));

  if (!MessageForm) MessageForm = NewForm<TMessageForm>(this);
  TScopeExit freeProgress([this] {
    delete MessageForm;
    MessageForm = nullptr;
  });
  MessageForm->SetCaption(u"Перенос данных из файла в буфер");
  MessageForm->Show();

  int row = kFirstDataRow, staged = 1;
  for (TSheetRow cells = ReadSheetRow(Book, row); !cells[0].empty(); cells = ReadSheetRow(Book, ++row)) {
    p->ParamByName(u"N")->SetValue(Variant(staged));
    String refused = RowParameters(cells, row, p);
    if (refused.empty()) {
      dm->ADOConnection1->Execute(u"SAVEPOINT staged_row");
      try {
        insert->Execute();
        dm->ADOConnection1->Execute(u"RELEASE SAVEPOINT staged_row");
      } catch (const std::exception& e) {
        dm->ADOConnection1->Execute(u"ROLLBACK TO SAVEPOINT staged_row");
        refused = u"строка " + IntToStr(row) + u": " + Utf8ToString(e.what());
      }
    }
    if (!refused.empty()) Staging.LeftOut.push_back(refused);
    ShowProgress(staged, static_cast<int>(Staging.LeftOut.size()));
    ++staged;
  }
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

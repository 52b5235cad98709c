/*
 * Sets up, closes and resumes the import window, and supplies the reader that opens its workbooks.
 * Choosing a workbook hands its path to ReadWorkbook, while resuming shows the rows already staged
 * for the user and enables AAddData, whose handler stores them. Both ways rest on the data
 * module's shared datasets, so the grid is bound to them at creation and they are closed with the
 * window. The reading_ and importing_ flags keep the window from closing under running work.
 */
#include "app/TransferForm.h"

#include "app/AppPaths.h"
#include "app/DataModule.h"
#include "app/MessageForm.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"

TTransferForm* TransferForm = nullptr;

TRENVIK_PUBLISHED(TTransferForm) {
  P.Field("ActionToolBar1", &TTransferForm::ActionToolBar1);
  P.Field("Label1", &TTransferForm::Label1);
  P.Field("BufferListDBGrid", &TTransferForm::BufferListDBGrid);
  P.Field("Panel1", &TTransferForm::Panel1);
  P.Field("LabeledEdit1", &TTransferForm::LabeledEdit1);
  P.Field("ReadLabel", &TTransferForm::ReadLabel);
  P.Field("StopButton", &TTransferForm::StopButton);
  P.Field("ActionManager1", &TTransferForm::ActionManager1);
  P.Field("AClose", &TTransferForm::AClose);
  P.Field("FileOpen1", &TTransferForm::FileOpen1);
  P.Field("AContinue", &TTransferForm::AContinue);
  P.Field("AAddData", &TTransferForm::AAddData);
  P.Method("FormCreate", &TTransferForm::FormCreate);
  P.Method("FormClose", &TTransferForm::FormClose);
  P.Method("FormCloseQuery", &TTransferForm::FormCloseQuery);
  P.Method("ACloseExecute", &TTransferForm::ACloseExecute);
  P.Method("FileOpen1BeforeExecute", &TTransferForm::FileOpen1BeforeExecute);
  P.Method("FileOpen1Accept", &TTransferForm::FileOpen1Accept);
  P.Method("AContinueExecute", &TTransferForm::AContinueExecute);
  P.Method("AAddDataExecute", &TTransferForm::AAddDataExecute);
  P.Method("StopButtonClick", &TTransferForm::StopButtonClick);
}

namespace {
// A function-local static is built on first use, so a factory can be set even during static
// initialisation.
TSpreadsheetFactory& TransferSpreadsheetFactory() {
  static TSpreadsheetFactory factory;
  return factory;
}
}  // namespace

void SetSpreadsheetFactory(TSpreadsheetFactory Factory) { TransferSpreadsheetFactory() = std::move(Factory); }

// An empty std::function tests false, so without a factory, or after nullptr was set, the caller
// gets an XlsSpreadsheet. The caller owns the reader.
std::unique_ptr<Spreadsheet> NewSpreadsheet() {
  if (TransferSpreadsheetFactory()) return TransferSpreadsheetFactory()();
  return std::make_unique<XlsSpreadsheet>();
}

void TTransferForm::FormCreate(TObject*) {
  BindDataModule();
  // The program's folder without its trailing separator, then the folder of the workbooks.
  String folder = ProgramFolder();
  if (!folder.empty() && folder.back() == u'/') folder.pop_back();
  FileOpen1->Dialog()->SetInitialDir(folder + u"/Transfer");
  BufferCount = 0;
  ShowBufferCount();
}

void TTransferForm::BindDataModule() { BufferListDBGrid->SetDataSource(DataModule2->BUFFER_DS); }

// A read keeps the window open: its rows would be staged into a closed window.
// Closing while an import runs asks to stop it; the window closes once the row being stored is.
void TTransferForm::FormCloseQuery(TObject*, bool& CanClose) {
  // An import refuses the close even when the user agrees to stop. AAddDataExecute calls Close()
  // again after RunImport returns, when importing_ is already false and this test passes.
  CanClose = !reading_ && !importing_;
  if (importing_ && !stopAsked_ && AskStopImport()) closeAfterStop_ = true;
}

void TTransferForm::FormClose(TObject*, TCloseAction&) {
  TDataModule2* dm = DataModule2;
  dm->BUFFER->Close();
  FreeMatchingDialogs();
  if (dm->M_COLLAGE->Active()) dm->M_COLLAGE->Close();
  if (dm->M_RAYON_DEP->Active()) dm->M_RAYON_DEP->Close();
}

void TTransferForm::ACloseExecute(TObject*) { Close(); }

void TTransferForm::FileOpen1BeforeExecute(TObject*) {
  // Only the displayed count is reset here; the staged rows are not touched.
  BufferCount = 0;
  ShowBufferCount();
}

void TTransferForm::ShowBufferCount() { LabeledEdit1->SetText(IntToStr(BufferCount)); }

void TTransferForm::FileOpen1Accept(TObject*) { ReadWorkbook(FileOpen1->Dialog()->FileName()); }

String TTransferForm::StagedCollageName() {
  TADOQuery* q = DataModule2->Q;
  // Q is shared through the data module, so it is closed before its text changes and again after
  // the name has been copied out.
  q->Close();
  q->SQL()->SetText(u" select DISTINCT top 1 RTRIM(LTRIM(COLLAGE_NAME)) from BUFFER  where [USER] = :U ");
  q->Parameters()->ParamByName(u"U")->SetValue(Variant(DataModule2->UserName));
  q->Open();
  String name = q->Eof() ? String() : q->Fields()->Fields(0)->AsString();
  q->Close();
  return name;
}

void TTransferForm::AContinueExecute(TObject*) {
  CollageName = StagedCollageName();
  Label1->SetCaption(CollageName);
  TDataSet* buffer = DataModule2->BUFFER;
  if (!buffer->Active()) buffer->Open();
  // The import starts where the cursor stands and does not rewind, so resuming has to put it on
  // the first row.
  buffer->First();
  if (!BufferListDBGrid->Visible()) BufferListDBGrid->SetVisible(true);
  if (!Panel1->Visible()) Panel1->SetVisible(true);
  // The import of the resumed rows is run from here.
  AAddData->SetEnabled(!buffer->IsEmpty());
}

// Stopping an import between two rows: the rows stored stay, and "Продолжить" then "Импортировать"
// go on from the first row not yet stored.
#include "app/ImportMatch.h"
#include "app/TransferForm.h"
#include "platform/forms/Forms.h"

namespace {
constexpr const char16_t* kStopImportQuestion =
    u"Остановить импорт?\n\rУже сохранённые строки останутся в картотеке. Чтобы продолжить с того же места, "
    u"нажмите \"Продолжить\", а затем \"Импортировать\".";
// The window's hold on the rows' list, and where the progress text stands while the button shows.
constexpr int kReadLabelLeft = 152;
constexpr int kReadLabelLeftBesideStop = 250;
}  // namespace

bool TTransferForm::AskStopImport() {
  if (Application->MessageBox(kStopImportQuestion, u"Вопрос", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  stopAsked_ = true;
  return true;
}

void TTransferForm::StopButtonClick(TObject*) {
  if (importing_ && !stopAsked_) AskStopImport();
}

bool TTransferForm::ImportStopWanted() {
  Application->ProcessMessages();
  // Shown modally, the window's Close ("Закрыть", its frame) only sets its result, which the modal
  // loop reads once the import has returned: the close is asked about here, between rows, and the
  // window closes after the stop.
  if (FormState().Contains(fsModal) && ModalResult() != mrNone) {
    SetModalResult(mrNone);
    if (stopAsked_ || AskStopImport()) closeAfterStop_ = true;
  }
  return stopAsked_;
}

void TTransferForm::ShowImportRunning(bool Running) {
  // The list follows the rows stored; a click in it would move the import's cursor.
  BufferListDBGrid->SetEnabled(!Running);
  StopButton->SetVisible(Running);
  ReadLabel->SetLeft(Running ? kReadLabelLeftBesideStop : kReadLabelLeft);
  if (Running && StopButton->CanFocus()) StopButton->SetFocus();
}

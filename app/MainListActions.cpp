// The main window's actions on the people list: refresh, add and delete a card, column visibility,
// and leaving the program.
#include "app/DataModule.h"
#include "app/Main.h"
#include "app/SetColumnsVisible.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Windows.h"

void TMainForm::AExitExecute(TObject*) { Close(); }

// The after-open handler shows the new count; the list starts again at its first row.
void TMainForm::ARefreshExecute(TObject*) { ReopenPeopleList(); }

// The new row's card is made in the card window; afterwards the list is reread and goes to the
// card stored there (key 0, matching no row, when none was).
void TMainForm::AAddPeopleExecute(TObject*) {
  DataModule2->OPEOPLE_LIST->Insert();
  AViewEdu->Execute();
  TADODataSet* card = DataModule2->O_PEOPLE;
  const int stored = card->Active() && !card->IsEmpty() ? card->FieldByName(u"O_PEOPLEID")->AsInteger() : 0;
  ARefresh->Execute();
  DataModule2->OPEOPLE_LIST->Locate(u"O_PEOPLEID", Variant(stored), TLocateOptions{});
}

// A column filter keeps the rows it hides in the dataset, and a delete or a scroll can leave the
// dataset on one of them while the grid's focus stays on a shown row: the card, the delete and the
// merge must take the row the user sees.
void TMainForm::FollowFocusedRow() {
  TDataSet* list = DataModule2->OPEOPLE_LIST;
  if (!dxDBGrid1->IsFiltered() || !list->Active() || list->State() != dsBrowse) return;
  TdxTreeListNode* node = dxDBGrid1->FocusedNode();
  TdxDBTreeListColumn* key = dxDBGrid1->FindColumnByFieldName(u"O_PEOPLEID");
  if (!node || !key || dxDBGrid1->IsGroupNode(node)) return;
  const String shown = node->GetString(key->Index());
  int id = 0;
  if (!TryStrToInt(shown, id) || list->FieldByName(u"O_PEOPLEID")->AsString() == shown) return;
  list->Locate(u"O_PEOPLEID", Variant(id), TLocateOptions{});
}

// The key of the card on the row the grid shows focused; false on a group row or with no row.
bool TMainForm::FocusedCardKey(int& Key) {
  TdxTreeListNode* node = dxDBGrid1->FocusedNode();
  TdxDBTreeListColumn* key = dxDBGrid1->FindColumnByFieldName(u"O_PEOPLEID");
  if (!node || !key || dxDBGrid1->IsGroupNode(node)) return false;
  return TryStrToInt(node->GetString(key->Index()), Key);
}

// A group row stands for no one card, and the dataset may stand on a card a column filter hides:
// only the card of the focused row the user sees is deleted.
void TMainForm::ADelPeopleExecute(TObject*) {
  TDataSet* list = DataModule2->OPEOPLE_LIST;
  int id = 0;
  if (!list->Active() || list->State() != dsBrowse || !FocusedCardKey(id)) {
    Application->MessageBox(kNoCardToDeleteText, kCancelCaption, MB_OK | MB_ICONERROR);
    return;
  }
  if (Application->MessageBox(u"Удалить текущую запись?", u"Вопрос", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
    return;
  if (list->FieldByName(u"O_PEOPLEID")->AsInteger() != id &&
      !list->Locate(u"O_PEOPLEID", Variant(id), TLocateOptions{}))
    return;
  list->Delete();
  FollowFocusedRow();
  DataModule2->ShowPeopleCount();
}

void TMainForm::N1Click(TObject*) { ChooseVisibleColumns(dxDBGrid1); }

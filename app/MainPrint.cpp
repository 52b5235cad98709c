// The main window's way to the print list: the people it lists now become the user's rows of
// O_FILTER, which the print window reads.
#include "app/DataModule.h"
#include "app/Main.h"
#include "app/PrintForm.h"
#include "app/ScratchStatements.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// The rows are the user's alone: one transaction for all of them is as safe and far faster.
// Shown, when given, names the cards instead of the list's rows.
void FillPrintFilter(TDataSet* List, const String& UserName, const std::vector<int>* Shown) {
  TADOConnection* connection = DataModule2->ADOConnection1;
  const bool own = !connection->InTransaction();
  if (own) connection->BeginTrans();
  try {
    ScratchExecute(u" delete from O_FILTER where [USER] = :USER_NAME", {{u"USER_NAME", Variant(UserName)}});
    // A card another clerk deleted since the list was read is left out: its row would be refused
    // and take the whole print list with it.
    auto insert = [&](const Variant& Key) {
      ScratchExecute(
          u" insert into O_FILTER ([USER], O_PEOPLEID) select :USER_NAME, O_PEOPLEID from O_PEOPLE"
          u" where O_PEOPLEID = :O_PEOPLEID ",
          {{u"USER_NAME", Variant(UserName)}, {u"O_PEOPLEID", Key}});
    };
    if (Shown)
      for (int key : *Shown) insert(Variant(key));
    else
      for (List->First(); !List->Eof(); List->Next()) insert(List->FieldByName(u"O_PEOPLEID")->Value());
    if (own) connection->CommitTrans();
  } catch (const std::exception&) {
    if (own) connection->RollbackTrans();
    throw;
  }
}
}  // namespace

std::vector<int> TMainForm::ShownCardKeys() {
  std::vector<int> keys;
  TdxDBTreeListColumn* key = dxDBGrid1->FindColumnByFieldName(u"O_PEOPLEID");
  if (!key) return keys;
  for (TdxTreeListNode* node = dxDBGrid1->GetFirstNode(); node; node = node->GetNext()) {
    int id = 0;
    if (!dxDBGrid1->IsGroupNode(node) && TryStrToInt(node->GetString(key->Index()), id)) keys.push_back(id);
  }
  return keys;
}

void TMainForm::APrintListExecute(TObject*) {
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  {
    list->DisableControls();
    TBookmark mark = list->GetBookmark();
    TScopeExit restore([&] {
      list->EnableControls();
      if (!mark.empty()) list->GotoBookmark(mark);
      list->FreeBookmark(mark);
    });
    // A column filter keeps the rows it hides in the dataset: the list prints what the grid shows.
    const bool filtered = dxDBGrid1->IsFiltered();
    const std::vector<int> shown = filtered ? ShownCardKeys() : std::vector<int>();
    FillPrintFilter(list, DataModule2->UserName, filtered ? &shown : nullptr);
  }
  if (!PrintForm) PrintForm = NewForm<TPrintForm>(this);
  TScopeExit done([] {
    delete PrintForm;
    PrintForm = nullptr;
  });
  PrintForm->ShowModal();
}

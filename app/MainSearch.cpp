// The main window's surname search box.
#include "app/DataModule.h"
#include "app/Main.h"
#include "app/RowInView.h"
#include "platform/data/DB.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/win/Windows.h"

void TMainForm::Edit1Enter(TObject*) {
  searchDone_ = false;
  Edit1->SetText(String());
  Edit1->Font()->SetColor(clBlack);
}

void TMainForm::Edit1Exit(TObject*) {
  Edit1->SetText(u"Поиск");
  Edit1->Font()->SetColor(clBlue);
}

// A click after a search selects the surname searched for, so that the next one replaces it.
void TMainForm::Edit1Click(TObject*) {
  if (searchDone_) Edit1->SelectAll();
}

// The first row the grid shows whose surname begins with Prefix, ignoring case, focused. A column
// filter keeps hidden rows in the dataset, where a locate would find them and make a row nobody sees
// the one the card, the delete and the merge act on.
bool TMainForm::LocateShownSurname(const String& Prefix) {
  TdxDBTreeListColumn* surname = dxDBGrid1->FindColumnByFieldName(u"FSTNAME");
  if (!surname) return false;
  for (TdxTreeListNode* node = dxDBGrid1->GetFirstNode(); node; node = node->GetNext()) {
    if (dxDBGrid1->IsGroupNode(node) || !AnsiStartsText(Prefix, node->GetString(surname->Index()))) continue;
    dxDBGrid1->SetFocusedNode(node, dxDBGrid1->GetFocusedColumn(), true);
    // Focusing the row already focused leaves the dataset where a scroll put it.
    FollowFocusedRow();
    return true;
  }
  return false;
}

bool TMainForm::LocateShownName(const Variant& Surname, const Variant& FirstName, const Variant& Patronymic) {
  TDataSet* list = DataModule2->OPEOPLE_LIST;
  const Variant names[] = {Surname, FirstName, Patronymic};
  if (!dxDBGrid1->IsFiltered())
    return list->Locate(u"FSTNAME;SECNAME;LASTNAME", VarArrayOf({Surname, FirstName, Patronymic}),
                        {loCaseInsensitive, loPartialKey});
  const char16_t* fields[] = {u"FSTNAME", u"SECNAME", u"LASTNAME"};
  int columns[3];
  for (int i = 0; i < 3; ++i) {
    TdxDBTreeListColumn* column = dxDBGrid1->FindColumnByFieldName(fields[i]);
    if (!column) return false;
    columns[i] = column->Index();
  }
  // The grid shows a missing name as no text: only a Null part asks for that.
  auto holds = [&](TdxTreeListNode* Node) {
    for (int i = 0; i < 3; ++i) {
      const String shown = Node->GetString(columns[i]);
      if (VarIsNull(names[i]) ? !shown.empty() : !AnsiStartsText(VarToStr(names[i]), shown)) return false;
    }
    return true;
  };
  for (TdxTreeListNode* node = dxDBGrid1->GetFirstNode(); node; node = node->GetNext()) {
    if (dxDBGrid1->IsGroupNode(node) || !holds(node)) continue;
    dxDBGrid1->SetFocusedNode(node, dxDBGrid1->GetFocusedColumn(), true);
    FollowFocusedRow();
    return true;
  }
  return false;
}

// Enter finds the first surname the box's text begins with, in the list's current order, and shows
// it at the top of the list; the animation runs while the search does. Ctrl+A selects the whole text.
void TMainForm::Edit1KeyDown(TObject*, WORD& Key, TShiftState Shift) {
  TScopeExit stopAnimation([this] {
    Animate1->SetActive(false);
    Animate1->SetVisible(false);
  });
  if (Key == 'A' && Shift == TShiftState{ssCtrl}) {
    Edit1->SelectAll();
    Key = 0;
    return;
  }
  if (Key != VK_SHIFT && Key != VK_CONTROL && Key != VK_MENU) searchDone_ = Key == VK_RETURN;
  TDataSet* list = dxDBGrid1->DataSource() ? dxDBGrid1->DataSource()->DataSet() : nullptr;
  if (Key == VK_RETURN && list) {
    Animate1->SetVisible(true);
    Animate1->SetActive(true);
    const bool found = dxDBGrid1->IsFiltered()
                           ? LocateShownSurname(Edit1->Text())
                           : list->Locate(u"FSTNAME", Variant(Edit1->Text()),
                                          TLocateOptions{loCaseInsensitive, loPartialKey});
    Edit1->Font()->SetColor(found ? clLime : clRed);
    // The list is in surname order: the row found goes to the top of the view, with the other
    // surnames that begin the same way below it.
    if (found) ShowFocusedRowAtTheTop(dxDBGrid1);
  }
  if (Key == VK_BACK) Edit1->Font()->SetColor(clBlack);
}

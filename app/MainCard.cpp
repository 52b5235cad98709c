// The main window's way into the person card of the list's current row.
#include "app/DataModule.h"
#include "app/Main.h"
#include "app/TrenvikForm.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

namespace {

void OpenForPerson(TADODataSet* DataSet, const Variant& Person) {
  DataSet->Close();
  DataSet->Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(Person);
  DataSet->Open();
}

String CardName(TDataSet* Card) {
  String name;
  for (const char16_t* part : {u"FSTNAME", u"SECNAME", u"LASTNAME"}) {
    const String text = Trim(Card->FieldByName(part)->AsString());
    if (!text.empty()) name += (name.empty() ? u"" : u" ") + text;
  }
  return name;
}

// A value another tool stored that the program cannot hold (a birth date set to "infinity" on the
// server) shows as empty: the user learns which card holds what, and that a value typed in
// replaces it.
void ReportUnreadableValues(TADODataSet* Card) {
  const auto unreadable = Card->UnreadableValues();
  if (unreadable.empty()) return;
  String text = u"Карточка \u00ab" + CardName(Card) + u"\u00bb (номер " +
                Card->FieldByName(u"O_PEOPLEID")->AsString() + u"):";
  for (const auto& [field, stored] : unreadable) {
    const String label =
        SameText(field->FieldName(), u"BIRTHDATE") ? String(u"дата рождения") : field->FieldName();
    text += u"\n\r" + label + u" \u00ab" + stored +
            u"\u00bb \u2014 не дата, которую может показать программа (годы с 1 по 9999)";
  }
  text += u"\n\rВ карточке это поле пусто; введённое значение заменит его при сохранении.";
  Application->MessageBox(text, u"Внимание", MB_OK | MB_ICONWARNING);
}

}  // namespace

// The card dataset stays open afterwards: adding a card reads the stored key from it.
void TMainForm::AViewEduExecute(TObject*) {
  if (!TrenvikForm) TrenvikForm = NewForm<TTrenvikForm>(nullptr);
  TScopeExit done([] {
    delete TrenvikForm;
    TrenvikForm = nullptr;
    DataModule2->O_EDU->Close();
  });
  FollowFocusedRow();
  const Variant person = DataModule2->OPEOPLE_LIST->FieldByName(u"O_PEOPLEID")->Value();
  OpenForPerson(DataModule2->O_PEOPLE, person);
  OpenForPerson(DataModule2->O_EDU, person);
  ReportUnreadableValues(DataModule2->O_PEOPLE);
  TrenvikForm->ShowModal();
}

// A double click on a group row opens or closes the group; only a person's row opens a card.
void TMainForm::dxDBGrid1DblClick(TObject*) {
  if (!dxDBGrid1->IsGroupNode(dxDBGrid1->FocusedNode())) AViewEdu->Execute();
}

/*
 * Builds two parallel lists with one row per personal attribute, so that a row index means the
 * same attribute on both sides. FormCreate has to run first: ShowValues writes only into rows that
 * exist, and ReduceForCopy trims those rows from the bottom. The toolbar buttons do no more than
 * set the modal result, so whoever opened the window reads the lists afterwards.
 */
#include "app/PeopleJoin.h"

#include <algorithm>

#include "app/WorkAreaFit.h"
#include "platform/rtl/DateFormat.h"

TRENVIK_PUBLISHED(TPeopleJoinForm) {
  P.Field("ToolBar1", &TPeopleJoinForm::ToolBar1);
  P.Field("ToolButton1", &TPeopleJoinForm::ToolButton1);
  P.Field("ToolButton3", &TPeopleJoinForm::ToolButton3);
  P.Field("Panel1", &TPeopleJoinForm::Panel1);
  P.Field("GroupBox2", &TPeopleJoinForm::GroupBox2);
  P.Field("ListView1", &TPeopleJoinForm::ListView1);
  P.Field("Label1", &TPeopleJoinForm::Label1);
  P.Field("Memo1", &TPeopleJoinForm::Memo1);
  P.Field("GroupBox3", &TPeopleJoinForm::GroupBox3);
  P.Field("ListView2", &TPeopleJoinForm::ListView2);
  P.Field("Label2", &TPeopleJoinForm::Label2);
  P.Field("Memo2", &TPeopleJoinForm::Memo2);
  P.Method("FormCreate", &TPeopleJoinForm::FormCreate);
  P.Method("ToolButton1Click", &TPeopleJoinForm::ToolButton1Click);
  P.Method("ToolButton3Click", &TPeopleJoinForm::ToolButton3Click);
}

namespace {
// Captions are matched to TPeopleJoinRow by position, from pjrSurname to pjrPlaceOfWork, so the
// two orders have to change together.
constexpr const char16_t* kPeopleJoinCaptions[] = {u"фамилия",   u"имя",       u"отчество",
                                                   u"дата рождения", u"пол", u"должность",
                                                   u"категория должности", u"место работы"};
void AddPeopleJoinRows(TListView* List, bool WithTraining) {
  for (const char16_t* caption : kPeopleJoinCaptions) {
    TListItem* item = List->Items()->Add();
    item->SetCaption(caption);
    // The empty subitem creates the value column, which ShowValues later overwrites as subitem 0.
    item->SubItems()->Add(String());
  }
  if (!WithTraining) return;
  TListItem* item = List->Items()->Add();
  item->SetCaption(u"пройденное обучение");
  item->SubItems()->Add(String());
}
}  // namespace

void TPeopleJoinForm::FormCreate(TObject*) {
  AddPeopleJoinRows(ListView1, true);
  AddPeopleJoinRows(ListView2, false);
  // Only the first list has row 8, the training row; the second ends at row 7.
  ListView1->Items()->Item(pjrTraining)->SetChecked(true);
  FitTheWorkArea();
}

// On a screen narrower than the window the two cards share what there is, half each, their lists
// and memos as wide as their halves (the lists scroll sideways).
void TPeopleJoinForm::FitTheWorkArea() {
  const int over = WorkAreaOverflow(this).cx;
  if (over <= 0) return;
  SetWidth(Width() - over);
  // Read after SetWidth, so the half is taken from the narrowed window.
  GroupBox2->SetWidth(ClientWidth() / 2);
  for (TGroupBox* card : {GroupBox2, GroupBox3})
    for (int i = 0; i < card->ControlCount(); ++i) {
      TControl* c = card->Controls(i);
      // Taking the left offset twice leaves an equal margin on the right: a card 300 wide inside
      // with a control at 8 allows 284. A control already narrower keeps its width.
      c->SetWidth(std::min(c->Width(), card->ClientWidth() - 2 * c->Left()));
    }
}

void TPeopleJoinForm::ToolButton1Click(TObject*) { SetModalResult(mrOk); }
void TPeopleJoinForm::ToolButton3Click(TObject*) { SetModalResult(mrCancel); }

void TPeopleJoinForm::ReduceForCopy() {
  SetCaption(u"Копирование данных");
  SetHeight(Height() - 217);
  for (TControl* c : {static_cast<TControl*>(Memo1), static_cast<TControl*>(Memo2),
                      static_cast<TControl*>(Label1), static_cast<TControl*>(Label2)})
    delete c;
  Memo1 = Memo2 = nullptr;
  Label1 = Label2 = nullptr;
  // Deleting from the end brings 9 and 8 rows alike down to 6, rows 0 to 5, and leaves their
  // indexes unchanged.
  for (TListView* list : {ListView1, ListView2})
    while (list->Items()->Count() > pjrCategory) list->Items()->Delete(list->Items()->Count() - 1);
}

void TPeopleJoinForm::ShowValues(TListView* List, const std::vector<String>& Values) {
  // Day 0 is how a missing birth date is kept and staged: shown as none, not as its calendar date.
  const String missingDate = DateToStr(TDateTime(0));
  // The shorter side ends the loop: surplus values are dropped, and rows without a value keep
  // their text.
  for (size_t i = 0; i < Values.size() && static_cast<int>(i) < List->Items()->Count(); ++i) {
    const bool missing = static_cast<int>(i) == pjrBirthDate && Values[i] == missingDate;
    List->Items()->Item(static_cast<int>(i))->SubItems()->SetStrings(0, missing ? String() : Values[i]);
  }
}

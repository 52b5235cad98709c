// Matching the staged names of institutions, kinds of training, places of work and sexes.
#include "app/DataModule.h"
#include "app/ImportMatch.h"
#include "app/ScratchStatements.h"
#include "app/RayonDepDlg.h"
#include "app/ReferenceDlg.h"
#include "app/TransferForm.h"

// A recorded name is looked up by the name's own equality, which its index serves, and then held
// to the same letters whatever their case.
const TReferenceKind kCollageKind{
    u" select M_COLLAGEID from M_COLLAGE  where NAME = :NAME ",
    u" select M_COLLAGEID from M_COLLAGESYNONYM  where NAME = :NAME and Upper(NAME) = Upper(:NAME) ",
    u"В списке зарегистрированных учебных заведений нет",
    false,
    u"M_COLLAGE",
    u"M_COLLAGEID",
    u" insert into M_COLLAGESYNONYM (M_COLLAGEID,NAME) values(:KEY,:NAME) ",
    nullptr,
    nullptr};

// A skipped question here takes the smallest M_KATEDUID through SkipKey, so the import goes on
// with a real key. kCollageKind has neither skip field, so the same answer there ends in Stopped.
const TReferenceKind kKatEduKind{
    u" select M_KATEDUID from M_KATEDU  where M_KATEDUNAME = :NAME ",
    u" select M_KATEDUID from M_KATEDUSYNONYM  where NAME = :NAME and Upper(NAME) = Upper(:NAME) ",
    u"В списке зарегистрированных видов обучения нет",
    false,
    u"M_KATEDU",
    u"M_KATEDUID",
    u" insert into M_KATEDUSYNONYM (M_KATEDUID,NAME) values(:KEY,:NAME) ",
    u"Отказ от выбора вида обучения.\n\rБудет присвоено значение по-умолчанию",
    u" select TOP 1 M_KATEDUID from M_KATEDU  order by M_KATEDUID "};

// With a SkipText but no SkipKey, a skipped place of work is reported as Skipped with Key set to
// 0.
const TReferenceKind kRayonDepKind{
    u" select M_RAYON_DEPID from M_RAYON_DEP where LONGNAME = :NAME ",
    u" select M_RAYON_DEPID from M_DEPSYNONYM  where LONGNAME = :NAME and Upper(LONGNAME) = Upper(:NAME) ",
    u"В списке зарегистрированных органов власти нет",
    true,
    u"M_RAYON_DEP",
    u"M_RAYON_DEPID",
    u" insert into M_DEPSYNONYM (M_RAYON_DEPID,LONGNAME)  values(:KEY,:NAME) ",
    u"Отказ от выбора места работы.\n\rБудет присвоено значение по-умолчанию",
    nullptr};

// Skipping gives the smallest M_SEXID. MatchPerson writes the sex to a card found by synonym only
// on Matched, so this default doesn't replace the sex already there.
const TReferenceKind kSexKind{
    u" select M_SEXID from M_SEX  where NAME = :NAME ",
    u" select M_SEXID from M_SEXSYNONYM  where NAME = :NAME and Upper(NAME) = Upper(:NAME) ",
    u"В списке известных полов нет",
    true,
    u"M_SEX",
    u"M_SEXID",
    u" insert into M_SEXSYNONYM (M_SEXID,NAME) values(:KEY,:NAME) ",
    u"Отказ от выбора пола.\n\rБудет присвоено значение по-умолчанию",
    u" select TOP 1 M_SEXID from M_SEX  order by M_SEXID "};

// The registered name is tried before the synonyms, so it wins when both hold the same text. A
// Null result means that neither query found a key.
Variant FindReference(const TReferenceKind& Kind, const String& Text) {
  Variant found = ScratchQueryValue(Kind.Exact, {{u"NAME", Variant(Text)}});
  // An empty text is no written form of anything: the user is asked.
  if (VarIsNull(found) && !Text.empty()) found = ScratchQueryValue(Kind.Synonym, {{u"NAME", Variant(Text)}});
  return found;
}

// Key is set on Matched and Skipped and left as it was on Stopped, so a caller must check the
// outcome before using it. Text changes only when the user answers OK.
TMatchOutcome TTransferForm::MatchReference(const TReferenceKind& Kind, String& Text, int& Key,
                                            const std::function<TMatchAnswer()>& Ask) {
  const Variant found = FindReference(Kind, Text);
  if (!VarIsNull(found)) {
    Key = found.AsInteger();
    return TMatchOutcome::Matched;
  }
  Application->MessageBox(String(Kind.NotFound) + u"\n\r\"" + Text + (Kind.CloseQuote ? u"\"" : u""), kInfoCaption,
                          MB_OK | MB_ICONINFORMATION);
  TMatchAnswer answer = Ask();
  if (answer.Result == mrOk) {
    // Text takes the answer's wording before the synonym is written, because AskRayonDep may
    // return an edited name.
    Text = answer.Text;
    // A new entry is inserted first, since the synonym row needs its key. If the user picks entry
    // 12 for an unknown name, Key becomes 12 and the pair (12, name) is recorded, so the next row
    // with that name is matched without a question.
    Key = answer.NewEntry ? InsertWithOwnKey(Kind.Table, answer.NewEntryColumns, Kind.KeyColumn) : answer.SelectedID;
    ScratchExecute(Kind.SynonymInsert, {{u"KEY", Variant(Key)}, {u"NAME", Variant(Text)}});
    return TMatchOutcome::Matched;
  }
  if (answer.Result == mrIgnore && Kind.SkipText) {
    Application->MessageBox(Kind.SkipText, kInfoCaption, MB_OK | MB_ICONINFORMATION);
    Key = Kind.SkipKey ? ScratchQueryValue(Kind.SkipKey).AsInteger() : 0;
    return TMatchOutcome::Skipped;
  }
  // Any other result, including mrIgnore for a kind without SkipText, ends here with nothing
  // written.
  return TMatchOutcome::Stopped;
}

namespace {
// A simple dialog made on first need, its memo filled, shown on the association page.
template <class T>
TMatchAnswer AskInReferenceDlg(TTransferForm* Owner, T*& Dialog, const String& Text, const char16_t* NameColumn) {
  // Dialog is a reference to the form's own pointer, so the window made here is reused for later
  // rows. That is why its memo and page are set again on each call.
  if (!Dialog) Dialog = NewForm<T>(Owner);
  Dialog->Memo1->SetText(Text);
  Dialog->PageControl1->SetActivePageIndex(0);
  TMatchAnswer answer;
  answer.Result = Dialog->ShowModal();
  // The page left active when the dialog closes tells the choice: page 1 means a new entry,
  // otherwise SelectedID counts.
  answer.NewEntry = Dialog->PageControl1->ActivePageIndex() == 1;
  answer.SelectedID = Dialog->SelectedID;
  // The synonym keeps the text that was asked about, while a new entry takes the memo's text, so
  // the two may differ if the memo was edited.
  answer.Text = Text;
  answer.NewEntryColumns = {{NameColumn, Variant(Dialog->Memo1->Text())}};
  return answer;
}
}  // namespace

TMatchAnswer TTransferForm::AskCollage(const String& Text) {
  return AskInReferenceDlg(this, CollageDlg, Text, u"NAME");
}
TMatchAnswer TTransferForm::AskKatEdu(const String& Text) {
  return AskInReferenceDlg(this, KatEduDlg, Text, u"M_KATEDUNAME");
}
TMatchAnswer TTransferForm::AskSex(const String& Text) { return AskInReferenceDlg(this, SexDlg, Text, u"NAME"); }

// The dialog opens on the page it showed last; the name box may be edited, and its text is what the
// synonym and a new body record.
TMatchAnswer TTransferForm::AskRayonDep(const String& Text) {
  if (!RayonDepDlg) RayonDepDlg = NewForm<TRayonDepDlg>(this);
  TRayonDepDlg* d = RayonDepDlg;
  d->Label2->SetCaption(Text);
  d->StaticText1->SetCaption(Text);
  d->LabeledEdit1->SetText(Text);
  d->ComboBoxEx1->SetItemIndex(0);
  TMatchAnswer answer;
  answer.Result = d->ShowModal();
  answer.NewEntry = d->PageControl1->ActivePageIndex() == 1;
  answer.SelectedID = d->SelectedID;
  answer.Text = d->LabeledEdit1->Text();
  // SelectedID has two roles: on the first page it is the matched body itself, on page 1 the
  // parent of the new one. The kind's key is the list position plus one, so the preset item 0
  // gives M_VIDDEPID 1.
  answer.NewEntryColumns = {{u"PARENT_ID", Variant(d->SelectedID)},
                            {u"M_VIDDEPID", Variant(d->ComboBoxEx1->ItemIndex() + 1)},
                            {u"SHORTNAME", Variant(answer.Text)},
                            {u"LONGNAME", Variant(answer.Text)}};
  return answer;
}

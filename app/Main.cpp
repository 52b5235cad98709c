/*
 * Starts the main window and moves through its people list. FormCreate reads the run mode,
 * collects warnings about settings and makes the image lists; FormShow then only repaints and arms
 * Timer1. The timer's tick shows the pending warnings, ties the grid and the navigation buttons to
 * the data module's list and opens that list, so DataModule2 must exist by then. From there the
 * four navigation buttons go through MoveInShownRows, which moves the dataset itself or, under a
 * column filter, the grid's focus with the dataset following.
 */
#include "app/Main.h"

#include <algorithm>
#include <utility>

#include "app/AppPaths.h"
#include "app/DataModule.h"
#include "app/MainGlyphs.h"
#include "app/SettingsFile.h"
#include "app/StartTimes.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/Windows.h"

TMainForm* MainForm = nullptr;

// Ties the names used by the form file to members, so a renamed component or handler has to change
// in both places. The drag handlers are absent because BindMergeDrag assigns them in code.
TRENVIK_PUBLISHED(TMainForm) {
  P.Field("ActionMainMenuBar1", &TMainForm::ActionMainMenuBar1);
  P.Field("CoolBar1", &TMainForm::CoolBar1);
  P.Field("ToolBar1", &TMainForm::ToolBar1);
  P.Field("Edit1", &TMainForm::Edit1);
  P.Field("Animate1", &TMainForm::Animate1);
  P.Field("ToolButton1", &TMainForm::ToolButton1);
  P.Field("ToolButton2", &TMainForm::ToolButton2);
  P.Field("ToolButton3", &TMainForm::ToolButton3);
  P.Field("ToolButton4", &TMainForm::ToolButton4);
  P.Field("Panel1", &TMainForm::Panel1);
  P.Field("ActionToolBar1", &TMainForm::ActionToolBar1);
  P.Field("ActionToolBar3", &TMainForm::ActionToolBar3);
  P.Field("StatusBar1", &TMainForm::StatusBar1);
  P.Field("dxDBGrid1", &TMainForm::dxDBGrid1);
  P.Field("dxDBGrid1O_PEOPLEID", &TMainForm::dxDBGrid1O_PEOPLEID);
  P.Field("dxDBGrid1FSTNAME", &TMainForm::dxDBGrid1FSTNAME);
  P.Field("dxDBGrid1SECNAME", &TMainForm::dxDBGrid1SECNAME);
  P.Field("dxDBGrid1LASTNAME", &TMainForm::dxDBGrid1LASTNAME);
  P.Field("dxDBGrid1BIRTHDATE", &TMainForm::dxDBGrid1BIRTHDATE);
  P.Field("Timer1", &TMainForm::Timer1);
  P.Field("ApplicationEvents1", &TMainForm::ApplicationEvents1);
  P.Field("PopupMenu1", &TMainForm::PopupMenu1);
  P.Field("N1", &TMainForm::N1);
  P.Field("ImageList1", &TMainForm::ImageList1);
  P.Field("ActionManager1", &TMainForm::ActionManager1);
  P.Field("AExit", &TMainForm::AExit);
  P.Field("ASprav", &TMainForm::ASprav);
  P.Field("Action1", &TMainForm::Action1);
  P.Field("DataSetFirst1", &TMainForm::DataSetFirst1);
  P.Field("DataSetPrior1", &TMainForm::DataSetPrior1);
  P.Field("DataSetNext1", &TMainForm::DataSetNext1);
  P.Field("DataSetLast1", &TMainForm::DataSetLast1);
  P.Field("ARefresh", &TMainForm::ARefresh);
  P.Field("AAddPeople", &TMainForm::AAddPeople);
  P.Field("ADelPeople", &TMainForm::ADelPeople);
  P.Field("AViewEdu", &TMainForm::AViewEdu);
  P.Field("APrintList", &TMainForm::APrintList);
  P.Field("AShowDoubles", &TMainForm::AShowDoubles);
  P.Field("ASetFilter", &TMainForm::ASetFilter);
  P.Field("ARemoveFilter", &TMainForm::ARemoveFilter);
  P.Method("FormCreate", &TMainForm::FormCreate);
  P.Method("FormShow", &TMainForm::FormShow);
  P.Method("FormClose", &TMainForm::FormClose);
  P.Method("Timer1Timer", &TMainForm::Timer1Timer);
  P.Method("ApplicationEvents1Hint", &TMainForm::ApplicationEvents1Hint);
  P.Method("Edit1Enter", &TMainForm::Edit1Enter);
  P.Method("Edit1Exit", &TMainForm::Edit1Exit);
  P.Method("Edit1KeyDown", &TMainForm::Edit1KeyDown);
  P.Method("Edit1Click", &TMainForm::Edit1Click);
  P.Method("dxDBGrid1ColumnClick", &TMainForm::dxDBGrid1ColumnClick);
  P.Method("dxDBGrid1ColumnMoved", &TMainForm::dxDBGrid1ColumnMoved);
  P.Method("N1Click", &TMainForm::N1Click);
  P.Method("AExitExecute", &TMainForm::AExitExecute);
  P.Method("ARefreshExecute", &TMainForm::ARefreshExecute);
  P.Method("AAddPeopleExecute", &TMainForm::AAddPeopleExecute);
  P.Method("ADelPeopleExecute", &TMainForm::ADelPeopleExecute);
  P.Method("AViewEduExecute", &TMainForm::AViewEduExecute);
  P.Method("dxDBGrid1DblClick", &TMainForm::dxDBGrid1DblClick);
  P.Method("ASpravExecute", &TMainForm::ASpravExecute);
  P.Method("ASetFilterExecute", &TMainForm::ASetFilterExecute);
  P.Method("ARemoveFilterExecute", &TMainForm::ARemoveFilterExecute);
  P.Method("Action1Execute", &TMainForm::Action1Execute);
  P.Method("APrintListExecute", &TMainForm::APrintListExecute);
  P.Method("AShowDoublesExecute", &TMainForm::AShowDoublesExecute);
}

// An index with no panel gives an empty string, and SetStatusText ignores one, so callers need not
// check the number of panels.
String TMainForm::StatusText(int Index) const {
  TStatusPanels* panels = StatusBar1->Panels();
  return Index >= 0 && Index < panels->Count() ? panels->Items(Index)->Text() : String();
}

void TMainForm::SetStatusText(int Index, const String& Text) {
  TStatusPanels* panels = StatusBar1->Panels();
  if (Index >= 0 && Index < panels->Count()) panels->Items(Index)->SetText(Text);
}

void TMainForm::Loaded() {
  RequireFieldComponents(this, {u"ImageList1"});
  inherited::Loaded();
}

void TMainForm::FormCreate(TObject*) {
  RunMode = ReadRunMode(ProgramFolder());
  // Only collected here; Timer1Timer shows it once the window is up.
  settingsProblems_ =
      SettingsSaveProblems({ProgramFolder() + u"edu.ini", ExpandFileName(dxDBGrid1->IniFileName())});
  SetStatusText(0, RunMode == 0 ? u"центр" : u"периферия");
  // The list is filled before the tool bar and the action manager get it, and the bars are rebuilt
  // last, when the manager already has its images.
  ImageList1 = new TImageList(this);
  FillMainWindowGlyphs(ImageList1);
  ToolBar1->SetImages(ImageList1);
  ActionManager1->SetImages(ImageList1);
  ActionManager1->RebuildBars();
  ImageList2 = new TImageList(this);
  FillNodeKindGlyphs(ImageList2);
  BindMergeDrag();
}

void TMainForm::FormShow(TObject*) {
  // The list is not opened here: the timer's tick does that after this handler has returned, so
  // the window is painted before the wait for the server.
  Repaint();
  Timer1->SetEnabled(true);
}

void TMainForm::FormClose(TObject*, TCloseAction&) {
  if (DataModule2) DataModule2->M_DEP->Close();
}

// Timer1Timer calls this only when it gives the grid its data source, not at each showing.
void TMainForm::BindListActions() {
  TDataSource* source = DataModule2->OPEOPLE_LIST_DS;
  for (TDataSetAction* a :
       std::initializer_list<TDataSetAction*>{DataSetFirst1, DataSetPrior1, DataSetNext1, DataSetLast1})
    a->SetDataSource(source);
  // A column filter leaves the rows it hides in the dataset: the buttons go through the rows shown.
  DataSetFirst1->OnExecute = [this](TObject*) { MoveInShownRows(TListMove::First); };
  DataSetPrior1->OnExecute = [this](TObject*) { MoveInShownRows(TListMove::Prior); };
  DataSetNext1->OnExecute = [this](TObject*) { MoveInShownRows(TListMove::Next); };
  DataSetLast1->OnExecute = [this](TObject*) { MoveInShownRows(TListMove::Last); };
}

void TMainForm::MoveInShownRows(TListMove Move) {
  TDataSet* list = DataModule2->OPEOPLE_LIST;
  // Without a column filter no row is hidden by one, and the dataset's own moves will do.
  if (!dxDBGrid1->IsFiltered()) {
    switch (Move) {
      case TListMove::First:
        list->First();
        break;
      case TListMove::Prior:
        list->Prior();
        break;
      case TListMove::Next:
        list->Next();
        break;
      case TListMove::Last:
        list->Last();
        break;
    }
    return;
  }
  const int count = dxDBGrid1->GetAbsoluteCount();
  // With no row shown, Last below would come to index -1.
  if (count == 0) return;
  const int at = dxDBGrid1->GetFocusedAbsoluteIndex();
  int to = at;
  // The target stays within 0 to count - 1: with 5 rows, Next from 4 stays at 4 and Prior from 0
  // stays at 0.
  switch (Move) {
    case TListMove::First:
      to = 0;
      break;
    case TListMove::Prior:
      to = std::max(at - 1, 0);
      break;
    case TListMove::Next:
      to = std::min(at + 1, count - 1);
      break;
    case TListMove::Last:
      to = count - 1;
      break;
  }
  dxDBGrid1->SetFocusedAbsoluteIndex(to);
  // Brings the dataset to the newly focused row; on a group row it returns early and the dataset
  // stays where it was.
  FollowFocusedRow();
}

void TMainForm::Timer1Timer(TObject*) {
  // One tick for each showing. The timer stops before anything else because a message box runs its
  // own message loop, in which further ticks could enter this method again.
  Timer1->SetEnabled(false);
  if (!settingsProblems_.empty()) {
    // The member is emptied before the box opens, so a later showing does not repeat the warning.
    const String problems = std::exchange(settingsProblems_, String());
    Application->MessageBox(SettingsNotSavedText(problems), u"Внимание", MB_OK | MB_ICONWARNING);
  }
  if (!DataModule2->ReadOnlyProblem.empty())
    Application->MessageBox(std::exchange(DataModule2->ReadOnlyProblem, String()), u"Внимание",
                            MB_OK | MB_ICONWARNING);
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  if (dxDBGrid1->DataSource() != DataModule2->OPEOPLE_LIST_DS) {
    dxDBGrid1->SetDataSource(DataModule2->OPEOPLE_LIST_DS);
    BindListActions();
  }
  // Closed first so that the parameter set below counts when the list is opened again; at a later
  // showing this also rereads the list.
  list->Close();
  // The centre opens the list with M_RAYON_DEPID at 0; in other modes the parameter keeps the
  // value it has, and a list without that parameter is opened as it is.
  if (RunMode == 0)
    if (TParameter* p = list->Parameters()->FindParam(u"M_RAYON_DEPID")) p->SetValue(Variant(0));
  list->Open();
  ApplyStoredSort();
  NoteTheListWhenPainted();
}

void TMainForm::ApplicationEvents1Hint(TObject*) { SetStatusText(2, Application->Hint()); }

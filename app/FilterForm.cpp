/*
 * Keeps the filter window's boxes, panels and editors in step and decides on closing whether a
 * filter is built. FormCreate makes the lookup datasets, binds the check edits and starts with
 * empty filter texts; FormShow brings the labels up to date and opens the tables; FormClose closes
 * them, then builds or clears the filter. In between, a change in a text, the date combo or a
 * lookup sets its row's check box, and a section's check box shows, enables or hides its panel.
 * The box states are what these handlers share, and CheckOf turns them into TFilterCheck values.
 */
#include "app/FilterForm.h"

#include <algorithm>
#include <initializer_list>

#include "app/DataModule.h"
#include "app/Main.h"
#include "app/WorkAreaFit.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/forms/Colors.h"

TFilterForm* FilterForm = nullptr;

// The names here are strings, so renaming a member does not rename its entry. The check edits'
// change handlers are not listed because BindHandlers attaches them in code.
TRENVIK_PUBLISHED(TFilterForm) {
  P.Field("ActionMainMenuBar1", &TFilterForm::ActionMainMenuBar1);
  P.Field("ActionManager1", &TFilterForm::ActionManager1);
  P.Field("AApplyFilter", &TFilterForm::AApplyFilter);
  P.Field("ACancelFilter", &TFilterForm::ACancelFilter);
  P.Field("Panel1", &TFilterForm::Panel1);
  P.Field("dxCheckEdit1", &TFilterForm::dxCheckEdit1);
  P.Field("DBTreeList", &TFilterForm::DBTreeList);
  P.Field("Panel2", &TFilterForm::Panel2);
  P.Field("dxCheckEdit2", &TFilterForm::dxCheckEdit2);
  P.Field("Panel3", &TFilterForm::Panel3);
  P.Field("dxCheckEdit4", &TFilterForm::dxCheckEdit4);
  P.Field("LabeledEdit1", &TFilterForm::LabeledEdit1);
  P.Field("ComboBoxEx1", &TFilterForm::ComboBoxEx1);
  P.Field("dxCheckEdit5", &TFilterForm::dxCheckEdit5);
  P.Field("Label1", &TFilterForm::Label1);
  P.Field("Label2", &TFilterForm::Label2);
  P.Field("ComboBoxEx2", &TFilterForm::ComboBoxEx2);
  P.Field("dxCheckEdit6", &TFilterForm::dxCheckEdit6);
  P.Field("dxCheckEdit8", &TFilterForm::dxCheckEdit8);
  P.Field("dxCheckEdit10", &TFilterForm::dxCheckEdit10);
  P.Field("LabeledEdit2", &TFilterForm::LabeledEdit2);
  P.Field("ComboBoxEx4", &TFilterForm::ComboBoxEx4);
  P.Field("Panel4", &TFilterForm::Panel4);
  P.Field("dxCheckEdit3", &TFilterForm::dxCheckEdit3);
  P.Field("Panel5", &TFilterForm::Panel5);
  P.Field("dxCheckEdit7", &TFilterForm::dxCheckEdit7);
  P.Field("Label3", &TFilterForm::Label3);
  P.Field("Label4", &TFilterForm::Label4);
  P.Field("CheckBoxMaxDate", &TFilterForm::CheckBoxMaxDate);
  P.Field("ComboBoxEx3", &TFilterForm::ComboBoxEx3);
  P.Field("dxCheckEdit9", &TFilterForm::dxCheckEdit9);
  P.Field("dxCheckEdit11", &TFilterForm::dxCheckEdit11);
  P.Field("dxCheckEdit12", &TFilterForm::dxCheckEdit12);
  P.Field("dxCheckEdit13", &TFilterForm::dxCheckEdit13);
  P.Field("LabeledEdit3", &TFilterForm::LabeledEdit3);
  P.Field("ComboBoxEx5", &TFilterForm::ComboBoxEx5);
  P.Field("dxCheckEdit14", &TFilterForm::dxCheckEdit14);
  P.Field("LabeledEdit4", &TFilterForm::LabeledEdit4);
  P.Field("ComboBoxEx6", &TFilterForm::ComboBoxEx6);
  P.Field("dxCheckEdit15", &TFilterForm::dxCheckEdit15);
  P.Field("LabeledEdit5", &TFilterForm::LabeledEdit5);
  P.Field("ComboBoxEx7", &TFilterForm::ComboBoxEx7);
  P.Method("FormCreate", &TFilterForm::FormCreate);
  P.Method("FormShow", &TFilterForm::FormShow);
  P.Method("FormClose", &TFilterForm::FormClose);
  P.Method("AApplyFilterExecute", &TFilterForm::AApplyFilterExecute);
  P.Method("ACancelFilterExecute", &TFilterForm::ACancelFilterExecute);
  P.Method("ComboBoxEx2Change", &TFilterForm::ComboBoxEx2Change);
  P.Method("ComboBoxEx3Change", &TFilterForm::ComboBoxEx3Change);
  P.Method("LabeledEdit1Change", &TFilterForm::LabeledEdit1Change);
  P.Method("LabeledEdit2Change", &TFilterForm::LabeledEdit2Change);
  P.Method("LabeledEdit3Change", &TFilterForm::LabeledEdit3Change);
  P.Method("LabeledEdit4Change", &TFilterForm::LabeledEdit4Change);
  P.Method("LabeledEdit5Change", &TFilterForm::LabeledEdit5Change);
}

namespace {

const TColor kPersonBand = static_cast<TColor>(RGB(255, 248, 230));
const TColor kEduBand = static_cast<TColor>(RGB(255, 244, 215));
// The picked territories, once the user has gone on to the other sections.
const TColor kPickedTerritoryUnfocused = static_cast<TColor>(RGB(223, 189, 55));

}  // namespace

// On a screen shorter than the window the territory tree, which scrolls, gives up the rows the
// window lacks; the conditions below it, down to "примеч.", stay on the screen.
void TFilterForm::FitTheWorkArea() {
  // The tree keeps at least 80 pixels. With a tree 200 high and 150 lacking, the cut is min(150,
  // 120) = 120 and the window stays 30 too tall. A window that fits, or a tree already at 80 or
  // less, gives a cut of zero or below and nothing changes.
  constexpr int kTreeLeast = 80;
  const int cut = std::min<int>(WorkAreaOverflow(this).cy, DBTreeList->Height() - kTreeLeast);
  if (cut <= 0) return;
  // The tree, the panel around it and the window lose the same amount; shrinking only one would
  // leave a gap or cut off the controls below.
  DBTreeList->SetHeight(DBTreeList->Height() - cut);
  Panel1->SetHeight(Panel1->Height() - cut);
  SetHeight(Height() - cut);
}

void TFilterForm::FormCreate(TObject*) {
  MakeLookupTables();
  FindEditors();
  BindHandlers();
  DBTreeList->SetDataSource(DataModule2->M_DEP_INFILTER_DS);
  // A flat tree of names under no column header.
  DBTreeList->SetShowHeader(false);
  DBTreeList->SetLookAndFeel(lfFlat);
  DBTreeList->SetHideSelectionColor(kPickedTerritoryUnfocused);
  // Each node shows the picture of its kind.
  if (MainForm) DBTreeList->SetImages(MainForm->ImageList2);
  DBTreeList->SetImageIndexFieldName(u"M_VIDDEPID");
  FitTheWorkArea();
  WhereText.clear();
  JoinText.clear();
  FilterDescription.clear();
  FilterSet = 0;
  SetNowDates();
  BindDateEditors();
}

// The window's own copies of the lookup tables, open only while it is shown.
void TFilterForm::MakeLookupTables() {
  // Ref and Source are references to the form's own fields, so each call below fills one pair. The
  // form owns both components and frees them. Table is joined into the statement as it stands,
  // which works because the callers pass fixed names: M_KAT gives "select * from M_KAT".
  auto table = [this](TADODataSet*& Ref, TDataSource*& Source, const char16_t* Name, const char16_t* Table) {
    Ref = new TADODataSet(this);
    Ref->SetName(Name);
    Ref->SetConnection(DataModule2->ADOConnection1);
    Ref->SetCommandText(u"select * from " + String(Table));
    Source = new TDataSource(this);
    Source->SetName(String(Name) + u"_DS");
    Source->SetDataSet(Ref);
  };
  table(M_KAT, M_KAT_DS, u"M_KAT", u"M_KAT");
  table(M_COLLAGE, M_COLLAGE_DS, u"M_COLLAGE", u"M_COLLAGE");
  table(M_ASSESS, M_ASSESS_DS, u"M_ASSESS", u"M_ASSESS");
  table(M_KATEDU, M_KATEDU_DS, u"M_KATEDU", u"M_KATEDU");
}

void TFilterForm::OpenLookupTables() {
  // Tables that are already open are skipped, so showing the window again without a close in
  // between does not reopen them.
  for (TADODataSet* d : {M_KAT, M_COLLAGE, M_ASSESS, M_KATEDU})
    if (!d->Active()) d->Open();
}

void TFilterForm::CloseLookupTables() {
  for (TADODataSet* d : {M_KAT, M_COLLAGE, M_ASSESS, M_KATEDU}) d->Close();
}

// The check edits publish no change event: their handlers are bound here.
void TFilterForm::BindHandlers() {
  dxCheckEdit1->OnChange = [this](TObject* Sender) { dxCheckEdit1Change(Sender); };
  dxCheckEdit2->OnChange = [this](TObject* Sender) { dxCheckEdit2Change(Sender); };
  dxCheckEdit3->OnChange = [this](TObject* Sender) { dxCheckEdit3Change(Sender); };
  // The registration section is either on or off, while the other two sections and the twelve
  // condition boxes also have the grayed state.
  dxCheckEdit2->SetAllowGrayed(false);
  for (TdxCheckEdit* section : {dxCheckEdit1, dxCheckEdit3}) section->SetAllowGrayed(true);
  for (TdxCheckEdit* box : {dxCheckEdit4, dxCheckEdit5, dxCheckEdit6, dxCheckEdit7, dxCheckEdit8, dxCheckEdit9,
                            dxCheckEdit10, dxCheckEdit11, dxCheckEdit12, dxCheckEdit13, dxCheckEdit14,
                            dxCheckEdit15}) {
    box->SetAllowGrayed(true);
    box->OnChange = [this](TObject* Sender) { dxCheckEdit4Change(Sender); };
  }
}

// The combo handlers are called by hand so that labels and editors match the current items before
// the user touches anything. The second call also sets the end-date box: it is cleared when no
// item is chosen, and ticked if it was clear when one is.
void TFilterForm::FormShow(TObject*) {
  ComboBoxEx2Change(ComboBoxEx2);
  ComboBoxEx3Change(ComboBoxEx3);
  OpenLookupTables();
}

// Only mrOk keeps a filter; every other way of closing clears it. The lookup tables are closed
// before BuildFilter runs, so it cannot count on their current records.
void TFilterForm::FormClose(TObject*, TCloseAction&) {
  CloseLookupTables();
  if (ModalResult() == mrOk)
    BuildFilter();
  else
    ClearFilter();
}

void TFilterForm::AApplyFilterExecute(TObject*) { SetModalResult(mrOk); }

void TFilterForm::ACancelFilterExecute(TObject*) { SetModalResult(mrCancel); }

TFilterCheck TFilterForm::CheckOf(TdxCheckEdit* Box) {
  switch (Box->State()) {
    case cbsChecked:
      return TFilterCheck::Ticked;
    case cbsGrayed:
      return TFilterCheck::Grayed;
    default:
      return TFilterCheck::Clear;
  }
}

void TFilterForm::RestyleCaption(TdxCheckEdit* Box) {
  switch (Box->State()) {
    case cbsChecked:
      Box->Font()->SetStyle(TFontStyles{fsBold});
      break;
    case cbsGrayed:
      Box->Font()->SetStyle(TFontStyles{fsBold, fsStrikeOut});
      break;
    default:
      Box->Font()->SetStyle(TFontStyles{});
  }
}

// A grayed box is left alone, so a state the user picked survives further edits of the same
// condition.
void TFilterForm::TickWhenClear(TdxCheckEdit* Box) {
  if (Box->State() == cbsUnchecked) Box->SetState(cbsChecked);
}

// Typing the first letter ticks a clear box. If the user then grays it, more typing keeps it
// grayed, and only erasing the whole text clears it.
void TFilterForm::FollowText(TLabeledEdit* Edit, TdxCheckEdit* Box) {
  if (Edit->Text().empty())
    Box->SetState(cbsUnchecked);
  else
    TickWhenClear(Box);
}

void TFilterForm::dxCheckEdit1Change(TObject*) {
  RestyleCaption(dxCheckEdit1);
  // Grayed counts as on here, so the tree stays usable in both states, unlike the panels of the
  // other sections, which are disabled when grayed.
  const bool on = dxCheckEdit1->State() != cbsUnchecked;
  // The territories are loaded the first time the section is turned on and stay open afterwards,
  // as hiding the tree does not close the dataset.
  if (on && !DataModule2->M_DEP_INFILTER->Active()) DataModule2->M_DEP_INFILTER->Open();
  DBTreeList->SetVisible(on);
  DBTreeList->SetEnabled(on);
}

void TFilterForm::ShowSection(TdxCheckEdit* Section, TPanel* Panel, TColor Colour,
                              std::initializer_list<TdxCheckEdit*> Boxes) {
  RestyleCaption(Section);
  const TdxCheckBoxState state = Section->State();
  Panel->SetVisible(state != cbsUnchecked);
  // A ticked section is visible and enabled, a grayed one visible but disabled, and an unticked
  // one hidden.
  Panel->SetEnabled(state == cbsChecked);
  if (state == cbsChecked)
    Panel->SetColor(Colour);
  else if (state == cbsGrayed)
    Panel->SetColor(clInactiveCaptionText);
  // Leaving the ticked state drops the section's conditions, so ticking it again starts with clear
  // boxes. The texts and values in the editors are not touched here.
  if (state != cbsChecked)
    for (TdxCheckEdit* box : Boxes) box->SetState(cbsUnchecked);
  // Must come after the panel's own SetEnabled above, because the children copy that value.
  EnablePanelControls(Panel);
}

void TFilterForm::dxCheckEdit2Change(TObject*) {
  ShowSection(dxCheckEdit2, Panel3, kPersonBand,
              {dxCheckEdit4, dxCheckEdit5, dxCheckEdit6, dxCheckEdit8, dxCheckEdit10});
}

void TFilterForm::dxCheckEdit3Change(TObject*) {
  ShowSection(dxCheckEdit3, Panel5, kEduBand,
              {dxCheckEdit7, dxCheckEdit9, dxCheckEdit11, dxCheckEdit12, dxCheckEdit13, dxCheckEdit14,
               dxCheckEdit15});
}

// Reaches the panel's direct children only, and overwrites whatever enabled state each of them
// had.
void TFilterForm::EnablePanelControls(TPanel* Panel) {
  for (int i = 0; i < Panel->ControlCount(); ++i) Panel->Controls(i)->SetEnabled(Panel->Enabled());
}

// One handler serves all twelve condition boxes, so the box to restyle is taken from Sender; a
// sender of another class is ignored.
void TFilterForm::dxCheckEdit4Change(TObject* Sender) {
  if (auto* box = dynamic_cast<TdxCheckEdit*>(Sender)) RestyleCaption(box);
}

// Item 1 shows Label1 alone, item 2 both labels, item 3 Label2 alone; item 0 or no choice (-1)
// shows neither. The age condition's box is not changed here.
void TFilterForm::ComboBoxEx2Change(TObject*) {
  const int item = ComboBoxEx2->ItemIndex();
  Label1->SetVisible(item == 1 || item == 2);
  Label2->SetVisible(item == 2 || item == 3);
  ShowAgeEditors(item);
}

void TFilterForm::ComboBoxEx3Change(TObject*) {
  const int item = ComboBoxEx3->ItemIndex();
  Label3->SetVisible(item == 1 || item == 2);
  Label4->SetVisible(item == 2 || item == 3);
  ShowDateEditors(item);
  // ItemIndex is -1 when nothing is chosen. Item 0 is a real choice and ticks the box, so the test
  // must be for below zero, not for zero.
  if (item < 0)
    dxCheckEdit7->SetState(cbsUnchecked);
  else
    TickWhenClear(dxCheckEdit7);
}

void TFilterForm::LabeledEdit1Change(TObject*) { FollowText(LabeledEdit1, dxCheckEdit4); }
void TFilterForm::LabeledEdit2Change(TObject*) { FollowText(LabeledEdit2, dxCheckEdit10); }
void TFilterForm::LabeledEdit3Change(TObject*) { FollowText(LabeledEdit3, dxCheckEdit13); }
void TFilterForm::LabeledEdit4Change(TObject*) { FollowText(LabeledEdit4, dxCheckEdit14); }
void TFilterForm::LabeledEdit5Change(TObject*) { FollowText(LabeledEdit5, dxCheckEdit15); }
void TFilterForm::cxSpinEdit1Click(TObject*) { TickWhenClear(dxCheckEdit5); }
void TFilterForm::cxRadioGroup1Click(TObject*) { TickWhenClear(dxCheckEdit6); }

// Row indexes the array without a check, so it must be 0 to 3. The order of boxes is part of the
// contract with the callers: Row 2 is dxCheckEdit11, not the third box by number.
void TFilterForm::FollowLookup(int Row, bool Chosen) {
  TdxCheckEdit* const boxes[] = {dxCheckEdit8, dxCheckEdit9, dxCheckEdit11, dxCheckEdit12};
  if (Chosen)
    TickWhenClear(boxes[Row]);
  else
    boxes[Row]->SetState(cbsUnchecked);
}

// This only ticks. Emptying a date leaves the box as it is; it is cleared when ComboBoxEx3 has no
// item or the training section leaves the ticked state.
void TFilterForm::DateEdited() { TickWhenClear(dxCheckEdit7); }

/*
 * Connects the person card window to the data module when the window is created. Two sources drive
 * it: the card source feeds the registration controls and the People actions, the training source
 * feeds the grid, its inspector and the Edu actions. The lookup tables are opened before any
 * control is bound. DataModule2 must therefore exist before the window does, while SpravForm and
 * MainForm may be absent.
 */
#include "app/TrenvikForm.h"

#include <initializer_list>

#include "app/DataModule.h"
#include "app/Main.h"
#include "app/SpravForm.h"

TTrenvikForm* TrenvikForm = nullptr;

// Each member is registered under a string name. The compiler doesn't compare the two, so a
// renamed member needs its string changed by hand.
TRENVIK_PUBLISHED(TTrenvikForm) {
  P.Field("ActionMainMenuBar1", &TTrenvikForm::ActionMainMenuBar1);
  P.Field("PageControl1", &TTrenvikForm::PageControl1);
  P.Field("TabSheet1", &TTrenvikForm::TabSheet1);
  P.Field("TabSheet2", &TTrenvikForm::TabSheet2);
  P.Field("ActionToolBar1", &TTrenvikForm::ActionToolBar1);
  P.Field("ActionToolBar2", &TTrenvikForm::ActionToolBar2);
  P.Field("ActionToolBar3", &TTrenvikForm::ActionToolBar3);
  P.Field("dxDBInspector2", &TTrenvikForm::dxDBInspector2);
  P.Field("GroupBox1", &TTrenvikForm::GroupBox1);
  P.Field("dxDBLookupTreeView1", &TTrenvikForm::dxDBLookupTreeView1);
  P.Field("Label1", &TTrenvikForm::Label1);
  P.Field("DBText1", &TTrenvikForm::DBText1);
  P.Field("Label2", &TTrenvikForm::Label2);
  P.Field("DBText2", &TTrenvikForm::DBText2);
  P.Field("dxDBGrid1", &TTrenvikForm::dxDBGrid1);
  P.Field("dxDBInspector1", &TTrenvikForm::dxDBInspector1);
  P.Field("ActionManager1", &TTrenvikForm::ActionManager1);
  P.Field("ACloseEduForm", &TTrenvikForm::ACloseEduForm);
  P.Field("APrintEdu", &TTrenvikForm::APrintEdu);
  P.Field("PeopleEdit", &TTrenvikForm::PeopleEdit);
  P.Field("PeoplePost", &TTrenvikForm::PeoplePost);
  P.Field("PeopleCancel", &TTrenvikForm::PeopleCancel);
  P.Field("PeopleRefresh", &TTrenvikForm::PeopleRefresh);
  P.Field("EduFirst", &TTrenvikForm::EduFirst);
  P.Field("EduPrior", &TTrenvikForm::EduPrior);
  P.Field("EduNext", &TTrenvikForm::EduNext);
  P.Field("EduLast", &TTrenvikForm::EduLast);
  P.Field("EduRefresh", &TTrenvikForm::EduRefresh);
  P.Field("EduInsert", &TTrenvikForm::EduInsert);
  P.Field("EduDelete", &TTrenvikForm::EduDelete);
  P.Field("EduEdit", &TTrenvikForm::EduEdit);
  P.Field("EduPost", &TTrenvikForm::EduPost);
  P.Field("EduCancel", &TTrenvikForm::EduCancel);
  P.Method("FormCreate", &TTrenvikForm::FormCreate);
  P.Method("FormShow", &TTrenvikForm::FormShow);
  P.Method("ACloseEduFormExecute", &TTrenvikForm::ACloseEduFormExecute);
}

void TTrenvikForm::FormCreate(TObject*) { BindDataModule(); }

void TTrenvikForm::BindDataModule() {
  // This comes first so that the lookup fields can already show names when the controls below
  // receive their sources.
  OpenLookupNames();
  TDataSource* card = DataModule2->O_PEOPLE_DS;
  TDataSource* edu = DataModule2->O_EDU_DS;
  // The list type is spelled out because the actions are of different classes, and a plain braced
  // list of them would have no common type to deduce.
  for (TDataSetAction* a :
       std::initializer_list<TDataSetAction*>{PeopleEdit, PeoplePost, PeopleCancel, PeopleRefresh})
    a->SetDataSource(card);
  for (TDataSetAction* a :
       std::initializer_list<TDataSetAction*>{EduFirst, EduPrior, EduNext, EduLast, EduRefresh, EduInsert,
                                              EduDelete, EduEdit, EduPost, EduCancel})
    a->SetDataSource(edu);
  dxDBInspector2->SetDataSource(card);
  DBText1->SetDataSource(card);
  DBText2->SetDataSource(card);
  // The tree takes its rows from the list source, while the data source ties it to the current
  // card.
  dxDBLookupTreeView1->SetListSource(DataModule2->MDEP_DS);
  dxDBLookupTreeView1->SetDataSource(card);
  // The popup menu belongs to another window and is attached only if that window exists at this
  // moment; it isn't added later by this code.
  if (SpravForm) dxDBLookupTreeView1->Popup()->SetPopupMenu(SpravForm->PopupMenu3);
  dxDBGrid1->SetDataSource(edu);
  dxDBInspector1->SetDataSource(edu);
  if (MainForm) {
    // The images are set before the bars are rebuilt, so that the rebuilt bars can use them.
    ActionManager1->SetImages(MainForm->ImageList1);
    ActionManager1->RebuildBars();
  }
}

// The card's category, institution, assessment and kind of training are lookup fields, which show
// nothing while their tables are closed: they are opened before the card and its courses are read,
// and stay open as the reference-tables window leaves them.
void TTrenvikForm::OpenLookupNames() {
  TDataModule2* dm = DataModule2;
  for (TDataSet* names :
       std::initializer_list<TDataSet*>{dm->M_KAT, dm->M_COLLAGE, dm->M_ASSESS, dm->M_KATEDU})
    if (!names->Active()) names->Open();
}

// Each showing starts on the registration page, whichever page was active before.
void TTrenvikForm::FormShow(TObject*) { PageControl1->SetActivePage(TabSheet1); }

void TTrenvikForm::ACloseEduFormExecute(TObject*) { Close(); }

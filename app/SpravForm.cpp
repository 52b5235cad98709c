/*
 * Runs the window in which the reference lists are browsed and edited. FormCreate ties the
 * controls to the data module's sources, FormShow opens the data sets, and closing the window
 * stores or drops what is still being edited. The data sets are the data module's and not the
 * form's, so an edit left open would stay pending after the window is gone. EndPendingRecord
 * settles one data set, and EndPendingRecords goes through the window's lists with a test of its
 * own for the tree.
 */
#include "app/SpravForm.h"

#include <initializer_list>

#include "app/DataModule.h"
#include "app/ShowSynonym.h"
#include "app/TreeWheel.h"

TSpravForm* SpravForm = nullptr;

// The last four handlers are registered here but defined in app/ShowSynonym.cpp, so renaming one
// touches both files.
TRENVIK_PUBLISHED(TSpravForm) {
  P.Field("ActionMainMenuBar1", &TSpravForm::ActionMainMenuBar1);
  P.Field("PageControl1", &TSpravForm::PageControl1);
  P.Field("TabSheet1", &TSpravForm::TabSheet1);
  P.Field("TabSheet2", &TSpravForm::TabSheet2);
  P.Field("TabSheet3", &TSpravForm::TabSheet3);
  P.Field("TabSheet4", &TSpravForm::TabSheet4);
  P.Field("ToolBar1", &TSpravForm::ToolBar1);
  P.Field("DBNavigator1", &TSpravForm::DBNavigator1);
  P.Field("ToolButton4", &TSpravForm::ToolButton4);
  P.Field("CollageDBGrid", &TSpravForm::CollageDBGrid);
  P.Field("Splitter1", &TSpravForm::Splitter1);
  P.Field("Panel1", &TSpravForm::Panel1);
  P.Field("DBNavigator2", &TSpravForm::DBNavigator2);
  P.Field("DBGrid4", &TSpravForm::DBGrid4);
  P.Field("Panel2", &TSpravForm::Panel2);
  P.Field("cxButton1", &TSpravForm::cxButton1);
  P.Field("cxButton2", &TSpravForm::cxButton2);
  P.Field("cxButton3", &TSpravForm::cxButton3);
  P.Field("DBTreeList", &TSpravForm::DBTreeList);
  P.Field("DBTreeListSHORTNAME", &TSpravForm::DBTreeListSHORTNAME);
  P.Field("DBTreeListM_RAYON_DEPID", &TSpravForm::DBTreeListM_RAYON_DEPID);
  P.Field("dxDBInspector1", &TSpravForm::dxDBInspector1);
  P.Field("DBNavigator3", &TSpravForm::DBNavigator3);
  P.Field("DBGrid1", &TSpravForm::DBGrid1);
  P.Field("GroupBox1", &TSpravForm::GroupBox1);
  P.Field("DBNavigator4", &TSpravForm::DBNavigator4);
  P.Field("AssessDBGrid", &TSpravForm::AssessDBGrid);
  P.Field("GroupBox2", &TSpravForm::GroupBox2);
  P.Field("ToolBar2", &TSpravForm::ToolBar2);
  P.Field("DBNavigator5", &TSpravForm::DBNavigator5);
  P.Field("ToolButton6", &TSpravForm::ToolButton6);
  P.Field("SexDBGrid", &TSpravForm::SexDBGrid);
  P.Field("GroupBox3", &TSpravForm::GroupBox3);
  P.Field("ToolBar3", &TSpravForm::ToolBar3);
  P.Field("DBNavigator6", &TSpravForm::DBNavigator6);
  P.Field("ToolButton1", &TSpravForm::ToolButton1);
  P.Field("KatEduDBGrid", &TSpravForm::KatEduDBGrid);
  P.Field("PopupMenu1", &TSpravForm::PopupMenu1);
  P.Field("PopupMenu2", &TSpravForm::PopupMenu2);
  P.Field("PopupMenu3", &TSpravForm::PopupMenu3);
  P.Field("N13", &TSpravForm::N13);
  P.Field("ActionManager1", &TSpravForm::ActionManager1);
  P.Field("ACloseSprav", &TSpravForm::ACloseSprav);
  P.Field("AAddTerritory", &TSpravForm::AAddTerritory);
  P.Field("ADelTerritory", &TSpravForm::ADelTerritory);
  P.Field("AAddDep", &TSpravForm::AAddDep);
  P.Field("ADelDep", &TSpravForm::ADelDep);
  P.Method("FormCreate", &TSpravForm::FormCreate);
  P.Method("FormShow", &TSpravForm::FormShow);
  P.Method("FormClose", &TSpravForm::FormClose);
  P.Method("ACloseSpravExecute", &TSpravForm::ACloseSpravExecute);
  P.Method("cxButton3Click", &TSpravForm::cxButton3Click);
  P.Method("AAddTerritoryExecute", &TSpravForm::AAddTerritoryExecute);
  P.Method("AAddDepExecute", &TSpravForm::AAddDepExecute);
  P.Method("ADelTerritoryExecute", &TSpravForm::ADelTerritoryExecute);
  P.Method("ADelDepExecute", &TSpravForm::ADelDepExecute);
  P.Method("DBGrid4EditButtonClick", &TSpravForm::DBGrid4EditButtonClick);
  P.Method("ToolButton4Click", &TSpravForm::ToolButton4Click);
  P.Method("ToolButton1Click", &TSpravForm::ToolButton1Click);
  P.Method("ToolButton6Click", &TSpravForm::ToolButton6Click);
  P.Method("N13Click", &TSpravForm::N13Click);
}

void TSpravForm::FormCreate(TObject*) {
  BindDataModule();
  TurnTreesUnderTheWheel(this, {DBTreeList});
}

// Needs DataModule2 to exist when the form is created. A navigator and its grid get the same
// source, so the navigator's buttons act on the row current in the grid.
void TSpravForm::BindDataModule() {
  TDataModule2* dm = DataModule2;
  DBNavigator1->SetDataSource(dm->M_COLLAGE_DS);
  CollageDBGrid->SetDataSource(dm->M_COLLAGE_DS);
  DBNavigator2->SetDataSource(dm->O_COLLAGE_DOGOVOR_DS);
  DBGrid4->SetDataSource(dm->O_COLLAGE_DOGOVOR_DS);
  DBTreeList->SetDataSource(dm->MDEP_DS);
  DBTreeList->SetShowHeader(false);
  DBTreeList->SetLookAndFeel(lfFlat);
  // DBTreeListChangeNode is not among the methods published above, so it is attached here. The
  // lambda holds this, so it must not be called once the form is gone.
  DBTreeList->OnChangeNode = [this](TObject* Sender, TdxTreeListNode* OldNode, TdxTreeListNode* Node) {
    DBTreeListChangeNode(Sender, OldNode, Node);
  };
  DBTreeList->SetPopupMenu(PopupMenu3);
  // Shares the tree's source, so the inspector shows the node current in the tree.
  dxDBInspector1->SetDataSource(dm->MDEP_DS);
  DBNavigator3->SetDataSource(dm->M_KAT_DS);
  DBGrid1->SetDataSource(dm->M_KAT_DS);
  DBNavigator4->SetDataSource(dm->M_ASSESS_DS);
  AssessDBGrid->SetDataSource(dm->M_ASSESS_DS);
  DBNavigator5->SetDataSource(dm->M_SEX_DS);
  SexDBGrid->SetDataSource(dm->M_SEX_DS);
  DBNavigator6->SetDataSource(dm->M_KATEDU_DS);
  KatEduDBGrid->SetDataSource(dm->M_KATEDU_DS);
}

void TSpravForm::FormShow(TObject*) {
  TDataModule2* dm = DataModule2;
  // Sets already open are left alone, so they keep their current row.
  for (TDataSet* d : std::initializer_list<TDataSet*>{dm->M_COLLAGE, dm->O_COLLAGE_DOGOVOR, dm->M_KATEDU,
                                                      dm->M_ASSESS, dm->M_KAT, dm->M_SEX, dm->M_DEP})
    if (!d->Active()) d->Open();
}

// The synonym window frees itself; only the reference to it goes.
void TSpravForm::FormClose(TObject*, TCloseAction&) {
  ShowSynonymForm = nullptr;
  EndPendingRecords();
}

// Given says whether the record holds something worth keeping: true posts it, false cancels it. A
// null data set, or one in neither edit nor insert state, is left alone, so callers need not check
// first. The synonym window ends its edits through this too.
void EndPendingRecord(TDataSet* D, bool Given) {
  if (!D || (D->State() != dsEdit && D->State() != dsInsert)) return;
  if (!Given) {
    D->Cancel();
    return;
  }
  try {
    D->Post();
  } catch (...) {
    // The refused record is dropped before the error goes on, so the data set is not left in edit
    // state behind a closing window.
    D->Cancel();
    throw;
  }
}

namespace {
// A new node of the tree counts as given once it has a name; the code itself fills its parent and
// kind.
bool TreeRecordGiven(TDataSet* Tree) {
  // A node added but left without a name is therefore cancelled, while an existing node whose name
  // was cleared counts as modified and is posted.
  return Tree->State() == dsInsert ? !Tree->FieldByName(u"SHORTNAME")->AsString().empty() : Tree->Modified();
}
}  // namespace

// The data sets outlive the window.
void TSpravForm::EndPendingRecords() {
  TDataModule2* dm = DataModule2;
  if (!dm) return;
  // M_DEP alone takes the tree's test: Modified cannot tell a name typed by the user from the
  // fields the code filled in a new node.
  for (TDataSet* d : std::initializer_list<TDataSet*>{dm->M_DEP, dm->O_COLLAGE_DOGOVOR, dm->M_COLLAGE,
                                                      dm->M_KATEDU, dm->M_ASSESS, dm->M_KAT, dm->M_SEX})
    EndPendingRecord(d, d == dm->M_DEP ? TreeRecordGiven(d) : d->Modified());
}

void TSpravForm::ACloseSpravExecute(TObject*) { Close(); }

// A node still being named is stored before the tree is read again.
void TSpravForm::cxButton3Click(TObject*) {
  TDataSet* tree = DBTreeList->DataSource()->DataSet();
  // If the post is refused this throws, so the tree is not read again and stays open with the
  // pending record cancelled.
  EndPendingRecord(tree, TreeRecordGiven(tree));
  tree->Close();
  tree->Open();
}

#include "app/DoublesFIO.h"

#include "app/DataModule.h"
#include "app/Main.h"
#include "app/PrintForm.h"
#include "platform/rtl/ScopeExit.h"

TDoublesFIOForm* DoublesFIOForm = nullptr;

TRENVIK_PUBLISHED(TDoublesFIOForm) {
  P.Field("ToolBar1", &TDoublesFIOForm::ToolBar1);
  P.Field("ToolButton1", &TDoublesFIOForm::ToolButton1);
  P.Field("ToolButton3", &TDoublesFIOForm::ToolButton3);
  P.Field("ToolButton4", &TDoublesFIOForm::ToolButton4);
  P.Field("ToolButton5", &TDoublesFIOForm::ToolButton5);
  P.Field("ToolButton2", &TDoublesFIOForm::ToolButton2);
  P.Field("dxDBGrid1", &TDoublesFIOForm::dxDBGrid1);
  P.Method("FormCreate", &TDoublesFIOForm::FormCreate);
  P.Method("ToolButton1Click", &TDoublesFIOForm::ToolButton1Click);
  P.Method("ToolButton2Click", &TDoublesFIOForm::ToolButton2Click);
  P.Method("ToolButton4Click", &TDoublesFIOForm::ToolButton4Click);
}

void TDoublesFIOForm::FormCreate(TObject*) {
  dxDBGrid1->SetDataSource(DataModule2->Doubles_DS);
  if (MainForm) ToolBar1->SetImages(MainForm->ImageList1);
}

void TDoublesFIOForm::ToolButton1Click(TObject*) { Close(); }

void TDoublesFIOForm::ToolButton4Click(TObject*) { ExportGridAndOpen(dxDBGrid1, this, u"Doubles.xls"); }

// The main list goes to the first card of the name, when the list (as filtered) holds one. The
// grid's key, the surname, repeats from name to name, so the dataset's record may be another name of
// the same surname: the row the user focused names the card.
void TDoublesFIOForm::ToolButton2Click(TObject*) {
  if (TdxTreeListNode* node = dxDBGrid1->FocusedNode()) {
    // A part the name lacks stays Null: as text it would match no card that lacks it too.
    auto part = [&](const char16_t* field) {
      TdxDBTreeListColumn* column = dxDBGrid1->FindColumnByFieldName(field);
      const Variant value = column ? node->GetValue(column->Index()) : Null();
      return VarIsNull(value) || VarIsEmpty(value) ? Null() : Variant(VarToStr(value));
    };
    MainForm->LocateShownName(part(u"FSTNAME"), part(u"SECNAME"), part(u"LASTNAME"));
  }
  Close();
}

void TMainForm::AShowDoublesExecute(TObject*) {
  // Closed before the window binds its grid: the last showing's names would load only to be dropped.
  TDataSet* doubles = DataModule2->Doubles;
  doubles->Close();
  if (!DoublesFIOForm) DoublesFIOForm = NewForm<TDoublesFIOForm>(this);
  TScopeExit done([] {
    delete DoublesFIOForm;
    DoublesFIOForm = nullptr;
  });
  doubles->Open();
  DoublesFIOForm->ShowModal();
}

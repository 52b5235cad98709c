#include "app/ReferenceDlg.h"

#include "app/DataModule.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TReferenceDlg) {
  P.Field("dxDBGrid1", &TReferenceDlg::dxDBGrid1);
  P.Field("Label1", &TReferenceDlg::Label1);
  P.Field("Memo1", &TReferenceDlg::Memo1);
  P.Method("FormCreate", &TReferenceDlg::FormCreate);
  P.Method("FormClose", &TReferenceDlg::FormClose);
}

TRENVIK_IMPLEMENT_CLASS(TCollageDlg)
TRENVIK_IMPLEMENT_CLASS(TKatEduDlg)
TRENVIK_IMPLEMENT_CLASS(TSexDlg)

TDataSource* TCollageDlg::ListSource() const { return DataModule2->M_COLLAGE_DS; }
TDataSource* TKatEduDlg::ListSource() const { return DataModule2->M_KATEDU_DS; }
TDataSource* TSexDlg::ListSource() const { return DataModule2->M_SEX_DS; }

void TReferenceDlg::FormCreate(TObject*) {
  dxDBGrid1->SetDataSource(ListSource());
  if (!ListSource()->DataSet()->Active()) ListSource()->DataSet()->Open();
  highlight_ = dxDBGrid1->HighlightColor();
  highlightText_ = dxDBGrid1->HighlightTextColor();
  OnShow = [this](TObject*) { ShowNoChoice(); };
  dxDBGrid1->OnChangeNode = [this](TObject*, TdxTreeListNode*, TdxTreeListNode*) { TakeChoice(); };
  dxDBGrid1->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { TakeChoice(); };
  dxDBGrid1->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END || Key == VK_PRIOR || Key == VK_NEXT ||
        Key == VK_SPACE)
      TakeChoice();
  };
}

// The list's current row is wherever the list was left, not a match: it is drawn as any other row.
void TReferenceDlg::ShowNoChoice() {
  chosen_ = false;
  dxDBGrid1->SetHighlightColor(dxDBGrid1->Color());
  dxDBGrid1->SetHighlightTextColor(dxDBGrid1->Font()->Color());
  dxDBGrid1->SetHideFocusRect(true);
}

void TReferenceDlg::TakeChoice() {
  if (chosen_) return;
  chosen_ = true;
  dxDBGrid1->SetHighlightColor(highlight_);
  dxDBGrid1->SetHighlightTextColor(highlightText_);
  dxDBGrid1->SetHideFocusRect(false);
}

// Whatever closed the dialog: the import reads the key only after OK on the association page.
void TReferenceDlg::FormClose(TObject*, TCloseAction&) {
  TDataSet* list = ListSource()->DataSet();
  SelectedID = list->IsEmpty() ? 0 : list->FieldByName(dxDBGrid1->KeyField())->AsInteger();
}

// A new entry is its memo's text; an association needs an entry of the list.
bool TReferenceDlg::HasChoice() const {
  return PageControl1->ActivePageIndex() != 0 || (chosen_ && !ListSource()->DataSet()->IsEmpty());
}

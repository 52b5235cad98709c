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
  chosenColours_ = {dxDBGrid1->HighlightColor(), dxDBGrid1->HighlightTextColor(), dxDBGrid1->HideSelectionColor(),
                    dxDBGrid1->HideSelectionTextColor()};
  OnShow = [this](TObject*) { ShowNoChoice(); };
  dxDBGrid1->OnChangeNode = [this](TObject*, TdxTreeListNode*, TdxTreeListNode*) { TakeChoice(); };
  dxDBGrid1->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { TakeChoice(); };
  dxDBGrid1->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END || Key == VK_PRIOR || Key == VK_NEXT ||
        Key == VK_SPACE)
      TakeChoice();
  };
}

void TReferenceDlg::DrawCurrentRowIn(const TRowColours& Colours) {
  dxDBGrid1->SetHighlightColor(Colours.Focused);
  dxDBGrid1->SetHighlightTextColor(Colours.FocusedText);
  dxDBGrid1->SetHideSelectionColor(Colours.Unfocused);
  dxDBGrid1->SetHideSelectionTextColor(Colours.UnfocusedText);
}

// The list's current row is wherever the list was left, not a match: it is drawn as any other row,
// whether the list has the focus or not.
void TReferenceDlg::ShowNoChoice() {
  chosen_ = false;
  const TColor plain = dxDBGrid1->Color(), plainText = dxDBGrid1->Font()->Color();
  DrawCurrentRowIn({plain, plainText, plain, plainText});
  dxDBGrid1->SetHideFocusRect(true);
}

void TReferenceDlg::TakeChoice() {
  if (chosen_) return;
  chosen_ = true;
  DrawCurrentRowIn(chosenColours_);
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

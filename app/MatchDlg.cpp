/*
 * Ties the dialog's controls to their published names and keeps an OK without a choice from
 * closing it.
 */
#include "app/MatchDlg.h"

#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TMatchDlg) {
  P.Field("Panel1", &TMatchDlg::Panel1);
  P.Field("OKBtn", &TMatchDlg::OKBtn);
  P.Field("SkipBtn", &TMatchDlg::SkipBtn);
  P.Field("CancelBtn", &TMatchDlg::CancelBtn);
  P.Field("PageControl1", &TMatchDlg::PageControl1);
  P.Field("TabSheet1", &TMatchDlg::TabSheet1);
  P.Field("TabSheet2", &TMatchDlg::TabSheet2);
}

bool TMatchDlg::CloseQuery() {
  // Only mrOk is tested: closing with another result needs no choice.
  if (ModalResult() == mrOk && !HasChoice()) {
    Application->MessageBox(kNothingChosenText, Caption(), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  return TForm::CloseQuery();
}

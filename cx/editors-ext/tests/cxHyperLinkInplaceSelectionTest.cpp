// A hyperlink edit opened in place selects its whole text as any text editor does, except with
// SingleClick, where the click that opened the cell must leave nothing selected.
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxInplaceHost.h"

namespace cx_hyper_link_inplace_selection_test {

class CxHyperLinkInplaceSelectionTest : public CxControlsTest {};

TEST_F(CxHyperLinkInplaceSelectionTest, SingleClickLeavesNothingSelected) {
  for (bool singleClick : {false, true}) {
    SCOPED_TRACE(singleClick ? "single click" : "double click");
    TForm* form = MakeForm();
    form->Show();
    Pump();
    TcxHyperLinkEditProperties cell(nullptr);
    cell.SetAutoSelect(true);
    cell.SetSingleClick(singleClick);
    {
      TInplaceHost host(form);
      auto* edit = static_cast<TcxCustomTextEdit*>(host.Open(&cell, u"www.example.org"));
      EXPECT_EQ(singleClick ? 0 : 15, edit->SelLength());
    }
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace cx_hyper_link_inplace_selection_test

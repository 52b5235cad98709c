// Cells of numbers and dates are formatted from their values as they are painted: a change of the
// regional settings paints them again in the new form.
#include "dx/dbgrid/dxDBCtrl.h"

void TCustomdxDBTreeListControl::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  Invalidate();
}

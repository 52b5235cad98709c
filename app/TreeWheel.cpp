/*
 * Installs a form-level wheel handler that passes the turn to the first showing tree whose area
 * contains the pointer.
 */
#include "app/TreeWheel.h"

#include <vector>

#include "dx/treelist/dxTL.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

void TurnTreesUnderTheWheel(TCustomForm* Form, std::initializer_list<TCustomdxTreeList*> Trees) {
  // The handler outlives this call, so it keeps its own copy of the list.
  Form->OnMouseWheel = [trees = std::vector<TCustomdxTreeList*>(Trees)](TObject*, TShiftState Shift, int WheelDelta,
                                                                         POINT MousePos, bool& Handled) {
    for (TCustomdxTreeList* tree : trees) {
      if (!tree->Showing()) continue;
      const POINT at = tree->ScreenToClient(MousePos);
      if (at.x < 0 || at.y < 0 || at.x >= tree->Width() || at.y >= tree->Height()) continue;
      const WORD keys = static_cast<WORD>((Shift.Contains(ssShift) ? MK_SHIFT : 0) |
                                          (Shift.Contains(ssCtrl) ? MK_CONTROL : 0));
      // The message carries screen coordinates, and the cast keeps a negative delta's bits: -120
      // travels as 65416.
      Handled = tree->Perform(WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(WheelDelta)),
                              PointToLParam(MousePos.x, MousePos.y)) != 0;
      return;
    }
  };
}

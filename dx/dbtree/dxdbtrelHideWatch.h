// While a lookup tree view's drop-down is open, hiding the box's window or any window it lies in
// (its form, a panel) closes the drop-down unchosen: hiding a parent tells the box nothing, and the
// drop-down, a window of its own holding the focus, would stay on the screen. So does a press
// anywhere but the box and the drop-down.
#pragma once

class TCustomdxVTreeViewEdit;

void dxWatchDropDownOwnerHidden(TCustomdxVTreeViewEdit* ABox);
void dxStopWatchingDropDownOwner(TCustomdxVTreeViewEdit* ABox);

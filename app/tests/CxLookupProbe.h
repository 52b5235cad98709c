// The program's extended lookups read, set and driven by the tests, which cannot include the cx
// headers beside the dx ones.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/rtl/Variant.h"

#include <vector>

class TcxExtLookupComboBox;

namespace CxLookupProbe {

void SetLookupKey(TcxExtLookupComboBox* Lookup, const Variant& Key);
Variant LookupKey(TcxExtLookupComboBox* Lookup);
// The text the box shows.
String LookupText(TcxExtLookupComboBox* Lookup);
bool LookupDroppedDown(TcxExtLookupComboBox* Lookup);
// The names the drop-down's list column shows, in the list's order.
std::vector<String> ListedNames(TcxExtLookupComboBox* Lookup);
TWinControl* AsControl(TcxExtLookupComboBox* Lookup);
// The height the open drop-down's group-by box takes on screen; 0 when it has none.
int GroupByBoxHeight(TcxExtLookupComboBox* Lookup);
// The open drop-down's list control, and the part of it the list's rows and scroll bar are laid out on.
TWinControl* ListControl(TcxExtLookupComboBox* Lookup);
TWinControl* ListRowsArea(TcxExtLookupComboBox* Lookup);

}  // namespace CxLookupProbe

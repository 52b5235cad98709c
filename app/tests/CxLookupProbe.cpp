/*
 * Reaches through a lookup's active properties to the grid view behind its drop-down, and hands
 * callers plain strings, variants and TWinControl pointers so that they need no cx type beyond the
 * forward-declared lookup.
 */
#include "app/tests/CxLookupProbe.h"

#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"

namespace CxLookupProbe {

void SetLookupKey(TcxExtLookupComboBox* Lookup, const Variant& Key) { Lookup->SetEditValue(Key); }
Variant LookupKey(TcxExtLookupComboBox* Lookup) { return Lookup->EditValue(); }
String LookupText(TcxExtLookupComboBox* Lookup) { return Lookup->Text(); }
bool LookupDroppedDown(TcxExtLookupComboBox* Lookup) { return Lookup->DroppedDown(); }
// The upcast needs the full class definition, which a caller holding just the forward declaration
// lacks.
TWinControl* AsControl(TcxExtLookupComboBox* Lookup) { return Lookup; }

std::vector<String> ListedNames(TcxExtLookupComboBox* Lookup) {
  TcxExtLookupComboBoxProperties* properties = Lookup->ActiveProperties();
  TcxCustomGridTableViewData* rows = properties->View()->ViewData();
  // Texts are picked by the list field item's index in the view, so its other columns are left
  // out.
  const int column = properties->ListFieldItem()->Index();
  std::vector<String> names;
  for (int i = 0; i < rows->RecordCount(); ++i) names.push_back(rows->Records(i)->DisplayTexts(column));
  return names;
}

int GroupByBoxHeight(TcxExtLookupComboBox* Lookup) {
  // The cast gives null for a view info of another kind, which then counts as height 0, like a
  // hidden box.
  auto* info = dynamic_cast<TcxGridTableViewInfo*>(Lookup->ActiveProperties()->View()->ViewInfo());
  if (!info || !info->GroupByBoxViewInfo()->IsPartVisible()) return 0;
  return info->GroupByBoxViewInfo()->PartHeight();
}

TWinControl* ListControl(TcxExtLookupComboBox* Lookup) { return Lookup->ActiveProperties()->Grid(); }

// Comes from the view's own site, whereas ListControl returns the grid that holds the view.
TWinControl* ListRowsArea(TcxExtLookupComboBox* Lookup) { return Lookup->ActiveProperties()->View()->Site(); }

}  // namespace CxLookupProbe

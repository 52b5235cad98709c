/*
 * Keeps the table view's filtering options, publishes them with their defaults and chooses the
 * dialog that edits the filter. Setters bring negative sizes to 0, which GetDropDownCount relies
 * on, and copying goes through the same setters. RunFilterDialog reads the view's current filter
 * to decide between the dialog for one column and the filter builder.
 */
#include "cx/grid/cxGridTableFiltering.h"

#include <algorithm>

#include "cx/grid/cxFilterControlDialog.h"
#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/classes/Published.h"

// The defaults repeat the initial values of the fields in the header; changing one means changing
// the other.
TRENVIK_PUBLISHED(TcxGridTableFiltering) {
  P.Property("CustomizeDialog", &TcxGridTableFiltering::CustomizeDialog, &TcxGridTableFiltering::SetCustomizeDialog)
      .Default(true);
  P.Property("DropDownWidth", &TcxGridTableFiltering::DropDownWidth, &TcxGridTableFiltering::SetDropDownWidth)
      .Default(0);
  P.Property("MaxDropDownCount", &TcxGridTableFiltering::MaxDropDownCount,
             &TcxGridTableFiltering::SetMaxDropDownCount)
      .Default(15);
  P.Property("Visible", &TcxGridTableFiltering::Visible, &TcxGridTableFiltering::SetVisible).Default(fvNonEmpty);
}

void TcxGridTableFiltering::SetVisible(TcxGridFilterVisible Value) {
  // Setting the same value again does not call Changed.
  if (visible_ == Value) return;
  visible_ = Value;
  Changed();
}

int TcxGridTableFiltering::GetDropDownCount(int ACount) const {
  // With the limit at 15, 40 entries show 15 rows and 8 entries show 8; with the limit at 0 all 40
  // are shown.
  return maxDropDownCount_ == 0 ? ACount : std::min(ACount, maxDropDownCount_);
}

void TcxGridTableFiltering::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridTableFiltering*>(Source)) {
    SetCustomizeDialog(source->CustomizeDialog());
    SetDropDownWidth(source->DropDownWidth());
    SetMaxDropDownCount(source->MaxDropDownCount());
    SetVisible(source->Visible());
  }
}

void TcxGridTableFiltering::RunFilterDialog(TcxCustomGridTableItem* AItem) {
  auto* view = static_cast<TcxGridTableView*>(GridView());
  TcxCustomDataController* dataController = view->DataController();
  TcxDataFilterCriteria* criteria = dataController->Filter();
  TcxLookAndFeel* lookAndFeel = view->Control() ? view->Control()->LookAndFeel() : nullptr;
  // Without an item there is no column to edit, so the builder opens whatever the filter looks
  // like.
  if (!AItem || NeedsFilterBuilder(criteria)) {
    // The last argument switches the filter on when the dialog calls it; it captures the data
    // controller, not this object.
    ShowFilterBuilderDialog(view, lookAndFeel, clDefault, view->OnFilterControlDialogShow,
                            [dataController](TObject*) { dataController->Filter()->SetActive(true); });
    return;
  }
  // An item without edit properties gets no dialog.
  if (TcxCustomEditProperties* properties = AItem->GetProperties())
    RunColumnFilterDialog(view, criteria, AItem, properties, lookAndFeel,
                          dataController->GetItemValueTypeClass(AItem->Index()), AItem->Caption());
}

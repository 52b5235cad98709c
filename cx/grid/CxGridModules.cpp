// Start-up of the grid library's modules, in the library's module order.
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxFilterControl.h"
#include "cx/grid/cxFilterControlUtils.h"
#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCommon.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridTableControllerStrs.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxStyles.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/ModuleInit.h"

void RegisterCxEditorsExtModules();

namespace {

void InitializeStyles() { RegisterClasses({TcxStyle::StaticClass(), TcxStyleRepository::StaticClass()}); }

void InitializeGridCommon() {
  cxGridCursorsInitialize();
  cxGridTableControllerStrsInitialize();
}

// Runs the start-up of the constants before that of the edits controller; only the controller has
// a matching finalizer in the registration below.
void InitializeFilterControlUtils() {
  cxFilterControlConstsInitialize();
  cxFilterEditsControllerInitialize();
}

// Registers the grid and its levels by class, so that a form resource can name them, and then sets
// up the hit tests, the one part that is undone at the end.
void InitializeGrid() {
  RegisterClasses({TcxGrid::StaticClass(), TcxGridLevel::StaticClass()});
  cxGridHitTestsInitialize();
}

}  // namespace

// Every component class of the library, for streams to name (in CxGridClasses.cpp).
void RegisterCxGridClasses();

// Each entry gives a name, a rank, a start-up function and a finalizer, or null where nothing has
// to be undone. The offsets rise in the order of the calls and must stay distinct; the gaps from 4
// to 20 and from 23 to 999 leave room, and the class list keeps the highest one.
void RegisterCxGridModules() {
  RegisterCxEditorsExtModules();
  RegisterModule("cxStyles", kRankCxGrid + 0, &InitializeStyles, nullptr);
  RegisterModule("cxGridCommon", kRankCxGrid + 1, &InitializeGridCommon, &cxGridCursorsFinalize);
  RegisterModule("cxGrid", kRankCxGrid + 2, &InitializeGrid, &cxGridHitTestsFinalize);
  RegisterModule("cxGridCustomView", kRankCxGrid + 3, &cxGridViewsInitialize, &cxGridViewsFinalize);
  RegisterModule("cxGridDBTableView", kRankCxGrid + 4, &cxGridDBViewsInitialize, &cxGridDBViewsFinalize);
  RegisterModule("cxExtLookupComboBox", kRankCxGrid + 20, &cxExtLookupComboBoxInitialize, nullptr);
  RegisterModule("cxFilterControlUtils", kRankCxGrid + 21, &InitializeFilterControlUtils,
                 &cxFilterEditsControllerFinalize);
  RegisterModule("cxFilterControl", kRankCxGrid + 22, &cxFilterControlInitialize, &cxFilterControlFinalize);
  RegisterModule("cxFilterDialogs", kRankCxGrid + 23, &cxFilterDialogsInitialize, nullptr);
  RegisterModule("CxGridClasses", kRankCxGrid + 999, &RegisterCxGridClasses, nullptr);
}

#include "app/SheetExport.h"

#include <cstdint>
#include <string_view>

#include "app/AppPaths.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxGrExpt.h"
#include "platform/classes/AtomicFile.h"
#include "platform/data/DataSource.h"
#include "platform/win/Shell.h"
#include "platform/win/WindowTree.h"

namespace {

TGridWorkbookExport& WorkbookExport() {
  static TGridWorkbookExport exporter;
  return exporter;
}

// The grid's worksheet, built whole in memory once the grid fits the format, then put in place of
// the earlier file by the settings' atomic save: a refused or failed export leaves that file as it
// was.
class TSheetFileExport : public TdxDBGridExportExcel {
 public:
  void Execute() override {
    if (!Grid->DataSource() || !Grid->DataSource()->DataSet()) throw Exception("The grid has no dataset to export");
    CheckLimits();
    TMemoryStream sheet;
    ExportRecords(&sheet);
    WriteFileAtomically(FileName, std::string_view(static_cast<const char*>(sheet.Memory()),
                                                   static_cast<size_t>(sheet.Size())));
  }
};

}  // namespace

void SetGridWorkbookExport(TGridWorkbookExport Export) { WorkbookExport() = std::move(Export); }

String ExportGridToSheet(TCustomdxDBGrid* Grid, const String& SheetName, HWND Owner, bool* Opened) {
  const String path = ProgramFolder() + SheetName;
  if (WorkbookExport()) {
    WorkbookExport()(Grid, path);
  } else {
    TSheetFileExport exporter;
    exporter.FileName = path;
    exporter.Grid = Grid;
    exporter.SaveAll = true;
    exporter.Execute();
  }
  const bool opened =
      reinterpret_cast<std::uintptr_t>(ShellExecute(Owner, u"open", path.c_str(), nullptr, nullptr, SW_RESTORE)) > 32;
  if (Opened) *Opened = opened;
  return path;
}

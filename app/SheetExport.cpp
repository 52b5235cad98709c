/*
 * Exports a grid to an .xls file under the program's folder and opens it through the shell.
 * ExportGridToSheet checks the folder, then hands the grid to the export set by
 * SetGridWorkbookExport or, with none set, to TSheetFileExport, which checks the limits, builds
 * the sheet in memory and writes it atomically. A failure in these steps is thrown, so the shell
 * is called only once the export has returned.
 */
#include "app/SheetExport.h"

#include <cstdint>
#include <string_view>

#include "app/AppPaths.h"
#include "app/FileErrorText.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxGrExpt.h"
#include "platform/classes/AtomicFile.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Shell.h"
#include "platform/win/WindowTree.h"

namespace {

// The static is built on first use, so it exists however early the first call comes.
TGridWorkbookExport& WorkbookExport() {
  static TGridWorkbookExport exporter;
  return exporter;
}

// The grid's worksheet, built whole in memory once the grid fits the format, then put in place of
// the earlier file by the settings' atomic save: a refused or failed export leaves that file as it
// was. Its refusals are the user's to read: in Russian, naming the file.
class TSheetFileExport : public TdxDBGridExportExcel {
 public:
  void Execute() override {
    // Tested before the limits, because the refusal text in CheckLimits reads the record count
    // from this data set.
    if (!Grid->DataSource() || !Grid->DataSource()->DataSet())
      throw Exception(u"Файл " + FileName + u" не записан: у списка нет данных");
    CheckLimits();
    TMemoryStream sheet;
    ExportRecords(&sheet);
    String reason;
    if (!TryWriteFileAtomically(FileName,
                                std::string_view(static_cast<const char*>(sheet.Memory()),
                                                 static_cast<size_t>(sheet.Size())),
                                reason))
      throw EFCreateError(u"Файл " + FileName + u" не записан: " + RussianFileReason(reason));
  }

 protected:
  void CheckLimits() override {
    try {
      TdxDBGridExportExcel::CheckLimits();
    } catch (const Exception&) {
      // Columns are tested first, so a list both too wide and too long is reported as too wide; a
      // refusal with the columns in range is put down to the rows.
      if (ColumnCount() > kExcelMaxColumns)
        throw Exception(u"Файл " + FileName + u" не записан: лист файла .xls вмещает не более " +
                        IntToStr(kExcelMaxColumns) + u" столбцов, а в списке их " + IntToStr(ColumnCount()));
      // The header takes one row of the sheet, so the records that fit are one fewer than
      // kExcelMaxRows.
      throw Exception(u"Файл " + FileName + u" не записан: лист файла .xls вмещает не более " +
                      IntToStr(kExcelMaxRows) + u" строк вместе с заголовком, а в списке " +
                      IntToStr(Grid->DataSource()->DataSet()->RecordCount()) +
                      u" записей. Сократите список фильтром и сформируйте его снова.");
    }
  }
};

}  // namespace

void SetGridWorkbookExport(TGridWorkbookExport Export) { WorkbookExport() = std::move(Export); }

String ExportGridToSheet(TCustomdxDBGrid* Grid, const String& SheetName, HWND Owner, bool* Opened) {
  const String path = ProgramFolder() + SheetName;
  const String folder = ExtractFileDir(path);
  if (!DirectoryExists(folder))
    throw Exception(u"Файл " + path + u" не записан: нет папки " + folder +
                    u". Создайте её в папке программы и повторите.");
  if (WorkbookExport()) {
    WorkbookExport()(Grid, path);
  } else {
    TSheetFileExport exporter;
    exporter.FileName = path;
    exporter.Grid = Grid;
    exporter.SaveAll = true;
    exporter.Execute();
  }
  // ShellExecute answers a value above 32 on success. A failure to open is reported through Opened
  // and not thrown, since the file is already written.
  const bool opened =
      reinterpret_cast<std::uintptr_t>(ShellExecute(Owner, u"open", path.c_str(), nullptr, nullptr, SW_RESTORE)) > 32;
  if (Opened) *Opened = opened;
  return path;
}

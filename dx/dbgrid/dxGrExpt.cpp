// The BIFF4 worksheet export: which rows and columns go, the records of the format, the limits.
#include "dx/dbgrid/dxGrExpt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/forms/Colors.h"
#include "platform/gdi/LittleEndian.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/StrUtils.h"

// Writes a grid as a stream of BIFF4 records and saves it to a file. Execute checks the limits,
// lets ExportRecords build the sheet in memory, then writes the file. ExportRecords calls the
// virtual steps in a fixed order: styles, header, records, footer, end record. They share Stream
// and RowIndex, the zero-based row being written; the Excel steps after WriteStyles also rely on
// the Columns and groupCount_ it fills. Rows come from the grid's nodes or from walking the
// dataset, whose position is then put back.
TRENVIK_IMPLEMENT_CLASS(TdxDBGridExport)
TRENVIK_IMPLEMENT_CLASS(TdxDBGridExportExcel)

namespace {

// Gives nullptr when the grid, its data source or the dataset is missing, so one test covers all
// three.
TDataSet* GridDataSet(TCustomdxDBGrid* Grid) {
  return Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
}

// The 8-bit text of labels: the Russian code page, announced by the CODEPAGE record.
constexpr Word kExportCodePage = 1251;
// The range of a signed 30-bit integer, -536870912 to 536870911: the other two bits of an RK value
// say how to read it.
constexpr Int64 kRkMin = -(Int64(1) << 29);
constexpr Int64 kRkMax = (Int64(1) << 29) - 1;

// A parent goes in before its children, so a group row comes out above the rows it holds. The
// recursion is as deep as the tree.
void CollectPreOrder(TdxTreeListNode* Node, std::vector<TdxTreeListNode*>& Out) {
  Out.push_back(Node);
  for (int i = 0; i < Node->GetCount(); ++i) CollectPreOrder(Node->GetItem(i), Out);
}

// The grid's top row, kept as the number of rows above the focused (current) row. Walking the
// dataset and going back to the bookmark leaves the current record in the middle of the dataset's
// window, and a partial load read again around it shows it at the top: the rows above come back.
class TGridTopRow {
 public:
  // Must run before the controls are disabled and the dataset moves, since it reads the grid's
  // current focus and top row. Without a focused or a top node rowsAbove_ stays -1, and both Place
  // methods then do nothing.
  explicit TGridTopRow(TCustomdxDBGrid* Grid) : grid_(Grid), windowRows_(Grid->GetCount()) {
    if (TdxTreeListNode* focused = Grid->FocusedNode(); focused && Grid->TopVisibleNode())
      rowsAbove_ = Grid->GetAbsoluteIndex(focused) - Grid->GetTopIndex();
  }

  // Dataset window, while the controls are disabled: a move to the window's last row and back puts
  // its top no further than the rows above, a move to its first row and back no nearer.
  void PlaceWindow(TDataSet* DataSet) const {
    if (!grid_->IsDataSetWindowMode() || rowsAbove_ < 0 || rowsAbove_ >= windowRows_) return;
    DataSet->MoveBy(-DataSet->MoveBy(windowRows_ - 1 - rowsAbove_));
    DataSet->MoveBy(-DataSet->MoveBy(-rowsAbove_));
  }

  // Partial load, once the grid follows the dataset again.
  void PlaceNodes() const {
    // The focused node is asked for again instead of being kept from the constructor, because
    // nodes may have been loaded anew since.
    TdxTreeListNode* focused = grid_->FocusedNode();
    if (!grid_->IsPartialLoadMode() || rowsAbove_ < 0 || !focused) return;
    // With fewer rows above than before, the top stops at the first row: a focused row at index 2
    // with 5 rows above gives 0, not -3.
    grid_->SetTopIndex(std::max(0, grid_->GetAbsoluteIndex(focused) - rowsAbove_));
  }

 private:
  TCustomdxDBGrid* grid_;
  int windowRows_;
  int rowsAbove_ = -1;
};

}  // namespace

// --- The export ---

void TdxDBGridExport::Execute() {
  // Refused before the file is touched: an existing file stays as it was.
  if (!GridDataSet(Grid)) throw Exception("The grid has no dataset to export");
  // Also fills Columns in the Excel export, but ExportRecords doesn't depend on that, as
  // WriteStyles collects them again.
  CheckLimits();
  TMemoryStream sheet;
  ExportRecords(&sheet);
  TFileStream file(FileName, fmCreate);
  file.WriteBuffer(sheet.Memory(), sheet.Size());
}

std::vector<TdxTreeListNode*> TdxDBGridExport::ExportedNodes(bool AllRecords) {
  std::vector<TdxTreeListNode*> nodes;
  for (int i = 0; i < Grid->GetCount(); ++i) CollectPreOrder(Grid->GetItem(i), nodes);
  if (AllRecords) return nodes;
  // The selected nodes with their ancestors and descendants, in tree order.
  std::vector<TdxTreeListNode*> kept;
  for (TdxTreeListNode* node : nodes) {
    // A node stays if it or one of its ancestors is selected; failing that, if it is an ancestor
    // of a selected node. For a group with rows 1 and 2, selecting row 1 keeps the group and row
    // 1, while selecting the group keeps all three.
    bool keep = Grid->IsNodeSelected(node);
    for (TdxTreeListNode* up = node->Parent(); up && !keep; up = up->Parent())
      keep = Grid->IsNodeSelected(up);
    if (!keep)
      for (int s = 0; s < Grid->GetSelectedCount() && !keep; ++s)
        if (TdxTreeListNode* selected = Grid->GetSelectedNode(s))
          for (TdxTreeListNode* up = selected->Parent(); up && !keep; up = up->Parent()) keep = up == node;
    if (keep) kept.push_back(node);
  }
  return kept;
}

// Has to choose between dataset and nodes exactly as ExportRecords does, or the limit would be
// checked against a different set of rows. A dataset record counts as one row because WriteRow
// writes no row footers without a node; a node adds its footers to its own row.
int TdxDBGridExport::CountRecordRows() {
  // An empty selection means the whole grid, even when SaveAll is false.
  const bool allRecords = SaveAll || Grid->GetSelectedCount() == 0;
  const bool useDataSet = Grid->IsDataSetWindowMode() || (Grid->IsPartialLoadMode() && allRecords);
  if (useDataSet) return allRecords ? GridDataSet(Grid)->RecordCount() : Grid->GetSelectedCount();
  int rows = 0;
  for (TdxTreeListNode* node : ExportedNodes(allRecords)) rows += 1 + Grid->GetRowFooterCount(node);
  return rows;
}

void TdxDBGridExport::WriteRecords(bool UseDataSet, bool AllRecords) {
  TDataSet* ds = GridDataSet(Grid);
  auto write = [&](TdxTreeListNode* Node) {
    WriteRow(Node);
    // WriteRow leaves RowIndex on the last row it used, and this steps past it. A node at row 5
    // with two row footers ends at row 7, so the next one starts at 8.
    ++RowIndex;
  };
  if (UseDataSet && AllRecords) {
    for (ds->First(); !ds->Eof(); ds->Next()) write(nullptr);
  } else if (UseDataSet) {
    // Selected records go out in the order the grid lists its bookmarks, not by a walk through the
    // dataset.
    for (int i = 0; i < Grid->GetSelectedCount(); ++i) {
      ds->GotoBookmark(Grid->GetSelectedBookmark(i));
      write(nullptr);
    }
  } else {
    for (TdxTreeListNode* node : ExportedNodes(AllRecords)) write(node);
  }
}

void TdxDBGridExport::ExportRecords(TStream* AStream) {
  TDataSet* ds = GridDataSet(Grid);
  if (!ds) return;
  const bool allRecords = SaveAll || Grid->GetSelectedCount() == 0;
  // A window-mode grid goes through the dataset in either case. A partially loaded one does so
  // only for all records; its selection is taken from the nodes.
  const bool useDataSet = Grid->IsDataSetWindowMode() || (Grid->IsPartialLoadMode() && allRecords);
  Stream = AStream;
  std::optional<TGridTopRow> topRow;
  // Optional, so that finish can enable the controls at a chosen moment instead of at the end of
  // the function.
  std::optional<TDisableControlsScope> disabled;
  TBookmark bookmark;
  if (useDataSet) {
    // The order matters: the top row is read while the grid still follows the dataset, then the
    // controls are disabled, and the bookmark is taken before the first move.
    topRow.emplace(Grid);
    disabled.emplace(ds);
    bookmark = ds->GetBookmark();
  }
  // The end record, the dataset's place and the grid's top row come back whatever happens once
  // writing began.
  auto finish = [&] {
    WriteEnd();
    Stream = nullptr;
    if (!useDataSet) return;
    // If the bookmark is empty or its record is gone, the dataset stays where the walk ended.
    if (!bookmark.empty() && ds->BookmarkValid(bookmark)) ds->GotoBookmark(bookmark);
    topRow->PlaceWindow(ds);
    // PlaceWindow needs the controls still disabled, and PlaceNodes needs the grid following the
    // dataset again, so the scope ends between the two.
    disabled.reset();
    topRow->PlaceNodes();
  };
  try {
    WriteStyles();
    // Rows are counted from here: WriteHeader moves RowIndex past the captions, WriteRecords past
    // the data, and WriteFooter writes at the row that is left.
    RowIndex = 0;
    WriteHeader();
    WriteRecords(useDataSet, allRecords);
    WriteFooter();
  } catch (...) {
    finish();
    throw;
  }
  // Stands outside the try block, so an exception from finish itself doesn't run it a second time.
  finish();
}

void TCustomdxDBGrid::SaveToExcelFile(const String& FileName, bool SaveAll) {
  SaveGridToExcel(this, FileName, SaveAll);
}

void SaveGridToExcel(TCustomdxDBGrid* Grid, const String& FileName, bool SaveAll) {
  TdxDBGridExportExcel exporter;
  exporter.FileName = FileName;
  exporter.Grid = Grid;
  exporter.SaveAll = SaveAll;
  exporter.Execute();
}

// --- The worksheet's records ---

void TdxDBGridExportExcel::Record(int Id, const std::vector<Byte>& Body) {
  std::vector<Byte> head;
  // A record is a 16-bit id, a 16-bit body length and the body, low byte first. The length field
  // limits a body to 0xFFFF bytes, which callers must keep to; Label cuts its text for that.
  AppendLe16(head, static_cast<std::uint32_t>(Id));
  AppendLe16(head, static_cast<std::uint32_t>(Body.size()));
  Stream->WriteBuffer(head.data(), static_cast<Int64>(head.size()));
  if (!Body.empty()) Stream->WriteBuffer(Body.data(), static_cast<Int64>(Body.size()));
}

namespace {

// The six bytes that open each cell record here: zero-based row, zero-based column and the number
// of the cell format, which is its place among the XF records of WriteStyles.
std::vector<Byte> CellBody(int Row, int Column, int Xf) {
  std::vector<Byte> body;
  AppendLe16(body, static_cast<std::uint32_t>(Row));
  AppendLe16(body, static_cast<std::uint32_t>(Column));
  AppendLe16(body, static_cast<std::uint32_t>(Xf));
  return body;
}

// The eight bytes of the IEEE double, low half first; 1.0 becomes 00 00 00 00 00 00 F0 3F.
void AppendDouble(std::vector<Byte>& Body, double Value) {
  std::uint64_t bits;
  std::memcpy(&bits, &Value, sizeof bits);
  AppendLe32(Body, static_cast<std::uint32_t>(bits));
  AppendLe32(Body, static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace

void TdxDBGridExportExcel::Blank(int Row, int Column, int Xf) { Record(0x0201, CellBody(Row, Column, Xf)); }

void TdxDBGridExportExcel::Label(int Row, int Column, int Xf, const String& Text) {
  // Converted before it is cut, because the limit counts bytes. The 8 left free are the six of
  // CellBody and the two of the length, so the longest text, 65527 bytes, gives a body of exactly
  // 65535.
  AnsiString bytes = StringToAnsi(Text, kExportCodePage);
  // A record body holds at most 0xFFFF bytes.
  if (bytes.size() > 0xFFFF - 8) bytes.resize(0xFFFF - 8);
  std::vector<Byte> body = CellBody(Row, Column, Xf);
  AppendLe16(body, static_cast<std::uint32_t>(bytes.size()));
  body.insert(body.end(), bytes.begin(), bytes.end());
  Record(0x0204, body);
}

void TdxDBGridExportExcel::Number(int Row, int Column, int Xf, double Value) {
  std::vector<Byte> body = CellBody(Row, Column, Xf);
  AppendDouble(body, Value);
  Record(0x0203, body);
}

void TdxDBGridExportExcel::Integer(int Row, int Column, int Xf, Int64 Value) {
  // The RK integer form holds 30 bits; larger integers go as numbers.
  if (Value < kRkMin || Value > kRkMax) {
    // The first value to come here on the positive side is 536870912. A double holds integers
    // exactly up to 2 to the 53rd.
    Number(Row, Column, Xf, static_cast<double>(Value));
    return;
  }
  std::vector<Byte> body = CellBody(Row, Column, Xf);
  // The value moves up two bits and the low bits become 10, which marks an unscaled integer: 5 is
  // stored as 22, and -1 as -2, or 0xFFFFFFFE. The range check above keeps the product within 32
  // bits.
  AppendLe32(body, static_cast<std::uint32_t>(Value * 4 + 2));
  Record(0x027E, body);
}

// Goes band by band, then header row by header row, so columns stacked in a band's header end up
// side by side in the sheet. Negative indexes and columns not shown are left out. The list is
// cleared first because an export through Execute collects it twice.
void TdxDBGridExportExcel::CollectColumns() {
  Columns.clear();
  for (int band = 0; band < Grid->GetVisibleBandCount(); ++band)
    for (int row = 0; row < Grid->GetBandHeaderRowCount(band); ++row)
      for (int pos = 0; pos < Grid->GetBandRowColumnCount(band, row); ++pos) {
        const int column = Grid->GetColumnAt(band, row, pos);
        if (column >= 0 && Grid->IsColumnShown(column)) Columns.push_back(column);
      }
}

void TdxDBGridExportExcel::CheckLimits() {
  CollectColumns();
  // Column fonts are numbered from 10 and stored in one byte, so the last of 246 columns gets 10 +
  // 245 = 255.
  if (ColumnCount() > kExcelMaxColumns)
    throw Exception("A worksheet takes at most " + std::to_string(kExcelMaxColumns) +
                    " exported columns; the grid shows " + std::to_string(ColumnCount()));
  // With band and column captions, 100 record rows and a summary footer this is 2 + 100 + 1 = 103.
  const int rows = HeaderRowCount() + CountRecordRows() + (Grid->ShowSummaryFooter() ? 1 : 0);
  if (rows > kExcelMaxRows)
    throw Exception("A worksheet holds at most " + std::to_string(kExcelMaxRows) +
                    " rows; the export needs " + std::to_string(rows));
}

// Must test the same conditions under which WriteHeader advances RowIndex: WriteFooter takes this
// count as the index of the first data row.
int TdxDBGridExportExcel::HeaderRowCount() const {
  return (Grid->ShowBands() ? 1 : 0) + (Grid->ShowHeader() ? 1 : 0);
}

void TdxDBGridExportExcel::WriteFont(TFont* Font, int ColorIndex) {
  std::vector<Byte> body;
  // Font height is stored in twentieths of a point, so size 10 becomes 200.
  AppendLe16(body, static_cast<std::uint32_t>(Font->Size() * 20));
  const TFontStyles style = Font->Style();
  AppendLe16(body, (style.Contains(fsBold) ? 1u : 0u) | (style.Contains(fsItalic) ? 2u : 0u) |
                       (style.Contains(fsUnderline) ? 4u : 0u) | (style.Contains(fsStrikeOut) ? 8u : 0u));
  // Colour numbers of the palette start at 8, so 12 means the fifth entry written by WriteStyles,
  // the grid's font colour.
  AppendLe16(body, static_cast<std::uint32_t>(ColorIndex));
  // The name's length goes into one byte, hence the cut at 255.
  const AnsiString name = StringToAnsi(Font->Name(), kExportCodePage).substr(0, 255);
  body.push_back(static_cast<Byte>(name.size()));
  body.insert(body.end(), name.begin(), name.end());
  Record(0x0231, body);
}

// Fonts, colours and cell formats are referred to by number, and the number comes from the order
// of writing. Inserting, removing or moving a record here shifts the numbers used in the XF bodies
// and in the methods that write cells.
void TdxDBGridExportExcel::WriteStyles() {
  CollectColumns();
  // Each group level takes one narrow column at the left; data columns start at this index. The
  // later steps use this stored count, so they agree with the column widths written here.
  groupCount_ = Grid->GroupCount();
  Record(0x0409, {0, 0, 0x10, 0, 0, 0});
  Record(0x0042, {static_cast<Byte>(kExportCodePage & 0xFF), static_cast<Byte>(kExportCodePage >> 8)});
  Record(0x0080, std::vector<Byte>(8, 0));

  std::vector<Byte> palette;
  // The number of entries in the list below; the two must change together.
  AppendLe16(palette, 13);
  const TColor colours[] = {Grid->HeaderFont()->Color(),
                            Grid->HeaderColor(),
                            Grid->GroupNodeTextColor(),
                            Grid->GroupNodeColor(),
                            Grid->Font()->Color(),
                            Grid->Color(),
                            clWindowFrame,
                            clWindow,
                            Grid->BandFont()->Color(),
                            Grid->BandColor(),
                            Grid->RowFooterTextColor(),
                            Grid->RowFooterColor(),
                            Grid->GridLineColor()};
  for (TColor colour : colours) {
    // No colour becomes black, and system colours are resolved, since the file can hold only plain
    // RGB. The lowest byte of a TColor is red, which gives the red, green, blue order of an entry.
    const TColor rgb = colour == clNone ? 0 : ColorToRGB(colour);
    palette.insert(palette.end(), {static_cast<Byte>(rgb & 0xFF), static_cast<Byte>((rgb >> 8) & 0xFF),
                                   static_cast<Byte>((rgb >> 16) & 0xFF), 0});
  }
  Record(0x0092, palette);

  // These four take font numbers 0 to 3. The format has no font number 4, so the next font written
  // is number 5.
  for (int i = 0; i < 4; ++i) {
    std::vector<Byte> body;
    AppendLe16(body, 200);
    AppendLe16(body, 0);
    AppendLe16(body, 0x7FFF);
    body.push_back(5);
    body.insert(body.end(), {'A', 'r', 'i', 'a', 'l'});
    Record(0x0231, body);
  }
  // Fonts 5 to 9: data, column captions, group rows, band captions and row footers. The same grid
  // font appears three times because each use has its own colour. The exported columns' fonts
  // follow from 10.
  WriteFont(Grid->Font(), 12);
  WriteFont(Grid->HeaderFont(), 8);
  WriteFont(Grid->Font(), 10);
  WriteFont(Grid->BandFont(), 16);
  WriteFont(Grid->Font(), 18);
  for (int column : Columns) WriteFont(Grid->GetColumnFont(column), 12);

  // Four bytes either way, so a data format keeps its length of 12 bytes with or without grid
  // lines.
  const std::vector<Byte> dataBorders =
      Grid->ShowGrid() ? std::vector<Byte>{0xA1, 0xA1, 0xA1, 0xA1} : std::vector<Byte>{0, 0, 0, 0};
  auto xf = [&](std::vector<Byte> Body) { Record(0x0443, Body); };
  // Formats 0 to 20 are written first, and number 15 among them is the one colInfo gives to whole
  // columns.
  xf({0x00, 0x00, 0xF5, 0xFF, 0x20, 0x00, 0x00, 0xCE, 0, 0, 0, 0});
  for (int i = 0; i < 2; ++i) xf({0x01, 0x00, 0xF5, 0xFF, 0x20, 0xF4, 0x00, 0xCE, 0, 0, 0, 0});
  for (int i = 0; i < 2; ++i) xf({0x02, 0x00, 0xF5, 0xFF, 0x20, 0xF4, 0x00, 0xCE, 0, 0, 0, 0});
  for (int i = 0; i < 10; ++i) xf({0x00, 0x00, 0xF5, 0xFF, 0x20, 0xF4, 0x00, 0xCE, 0, 0, 0, 0});
  xf({0x00, 0x00, 0x01, 0x00, 0x20, 0x00, 0x00, 0xCE, 0, 0, 0, 0});
  for (Byte format : {0x21, 0x1F, 0x20, 0x1E, 0x0D})
    xf({0x01, format, 0xF5, 0xFF, 0x20, 0xF8, 0x00, 0xCE, 0, 0, 0, 0});
  // This is format 21. The seven after it are 22 column captions, 23 group cells, 24 and 25
  // summary footer with and without a formula, 26 band captions, 27 and 28 row footer with and
  // without text. The first byte of each is its font number.
  std::vector<Byte> data = {0x05, 0x00, 0x01, 0x00, 0x21, 0x78, 0x41, 0x03};
  data.insert(data.end(), dataBorders.begin(), dataBorders.end());
  xf(data);
  xf({0x06, 0x00, 0x01, 0x00, 0x22, 0x78, 0x41, 0x02, 0x71, 0x71, 0x71, 0x71});
  xf({0x07, 0x00, 0x01, 0x00, 0x21, 0x78, 0xC1, 0x02, 0x00, 0x00, 0x00, 0x00});
  xf({0x05, 0x00, 0x01, 0x00, 0x22, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9});
  xf({0x05, 0x00, 0x01, 0x00, 0x22, 0x78, 0xC1, 0x02, 0xB9, 0x00, 0xB9, 0x00});
  xf({0x08, 0x00, 0x01, 0x00, 0x22, 0x78, 0x41, 0x02, 0x71, 0x71, 0x71, 0x00});
  xf({0x09, 0x00, 0x01, 0x00, 0x21, 0x78, 0xC1, 0x02, 0xB9, 0xB9, 0xB9, 0xB9});
  xf({0x09, 0x00, 0x01, 0x00, 0x21, 0x78, 0xC1, 0x02, 0xB9, 0x00, 0xB9, 0x00});
  // One format per exported column, from number 29 on, carrying the column's own font and
  // alignment. WriteCell finds it as 29 + Index.
  for (int i = 0; i < ColumnCount(); ++i) {
    const TAlignment alignment = Grid->GetColumn(Columns[static_cast<size_t>(i)])->Alignment();
    const Byte align = alignment == taRightJustify ? 0x23 : alignment == taCenter ? 0x22 : 0x21;
    std::vector<Byte> body = {static_cast<Byte>(10 + i), 0x00, 0x01, 0x00, align, 0x78, 0x41, 0x03};
    body.insert(body.end(), dataBorders.begin(), dataBorders.end());
    xf(body);
  }

  // The column is written twice because the record describes a range, here from a column to
  // itself. Widths are in 1/256 of a character: a grid column of 100 pixels gives 3600, about 14
  // characters.
  auto colInfo = [&](int Column, int Width) {
    std::vector<Byte> body;
    AppendLe16(body, static_cast<std::uint32_t>(Column));
    AppendLe16(body, static_cast<std::uint32_t>(Column));
    AppendLe16(body, static_cast<std::uint32_t>(std::clamp(Width, 0, 0xFFFF)));
    AppendLe16(body, 15);
    AppendLe16(body, 0);
    AppendLe16(body, 0);
    Record(0x007D, body);
  };
  for (int c = 0; c < groupCount_; ++c) colInfo(c, 400);
  for (int i = 0; i < ColumnCount(); ++i)
    colInfo(groupCount_ + i, Grid->GetColumnWidth(Columns[static_cast<size_t>(i)]) * 36);
  Record(0x0200, {0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0, 0, 0});
}

void TdxDBGridExportExcel::WriteHeader() {
  if (Grid->ShowBands()) {
    // The whole row is formatted first, and each band's caption then goes over the blank in the
    // band's first column.
    for (int c = 0; c < groupCount_ + ColumnCount(); ++c) Blank(RowIndex, c, 23);
    // Sums the columns of the bands already passed, over all their header rows. With one group
    // column and bands of 3 and 2 columns, the captions go to columns 1 and 4.
    int position = 0;
    for (int band = 0; band < Grid->GetVisibleBandCount(); ++band) {
      Label(RowIndex, groupCount_ + position, 26, Grid->GetVisibleBandCaption(band));
      for (int row = 0; row < Grid->GetBandHeaderRowCount(band); ++row)
        position += Grid->GetBandRowColumnCount(band, row);
    }
    ++RowIndex;
  }
  if (Grid->ShowHeader()) {
    for (int c = 0; c < groupCount_; ++c) Blank(RowIndex, c, 23);
    for (int i = 0; i < ColumnCount(); ++i) {
      TdxTreeListColumn* column = Grid->GetColumn(Columns[static_cast<size_t>(i)]);
      // A column with its caption disabled still gets a label, an empty one, so its header cell
      // keeps the format.
      Label(RowIndex, groupCount_ + i, 22, column->DisableCaption() ? String() : column->Caption());
    }
    ++RowIndex;
  }
}

void TdxDBGridExportExcel::WriteCell(TdxTreeListNode* Node, int Index) {
  const int absolute = Columns[static_cast<size_t>(Index)];
  auto* column = Grid->GetDBColumn(absolute);
  const int at = groupCount_ + Index;
  const int xf = 29 + Index;
  TField* field = column ? column->Field() : nullptr;
  // A column without a field still gets a cell, so its format runs on without a gap.
  if (!column || column->FieldName().empty() || !field) {
    Label(RowIndex, at, xf, String());
    return;
  }
  // With a node the value is the one the grid holds for it; without one the dataset must already
  // stand on the record being written.
  Variant value = Node ? column->GetNodeValue(Node) : field->AsVariant();
  // Conversion comes before the choice by field type: a converted value may have another type than
  // the field, so its own type decides the record.
  if (column->ConvertExportValue(value, false)) {
    WriteConvertedValue(at, xf, value);
    return;
  }
  switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBytes:
    case ftAutoInc:
      // A null goes as 0, and in the floating types below as 0.0, not as an empty cell.
      Integer(RowIndex, at, xf, VarIsNull(value) ? 0 : value.AsInt64());
      return;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
      Number(RowIndex, at, xf, VarIsNull(value) ? 0.0 : value.AsDouble());
      return;
    default: {
      // The text the grid's cell shows: a memo column's is the memo, not the field's "(MEMO)".
      String text;
      if (Node)
        Grid->GetNodeString(Node, absolute, text);
      else
        text = column->GetFieldCellText();
      // Memo texts are cut to what a cell shows; other texts go whole.
      if (field->DataType() == ftMemo && text.size() > 255) text.resize(255);
      Label(RowIndex, at, xf, text);
    }
  }
}

void TdxDBGridExportExcel::WriteConvertedValue(int At, int Xf, const Variant& Value) {
  switch (Value.Type()) {
    case varSmallint:
    case varInteger:
      Integer(RowIndex, At, Xf, Value.AsInt64());
      return;
    case varSingle:
    case varDouble:
    case varCurrency:
      Number(RowIndex, At, Xf, Value.AsDouble());
      return;
    default:
      Label(RowIndex, At, Xf, VarToStr(Value));
  }
}

void TdxDBGridExportExcel::WriteRowFooters(TdxTreeListNode* Node) {
  for (int s = 0; s < Grid->GetRowFooterCount(Node); ++s) {
    // Advanced before writing, so the first footer goes under the node's own row, and on return
    // RowIndex is the last footer row.
    ++RowIndex;
    const int level = Grid->GetRowFooterLevel(Node, s);
    for (int c = 0; c <= level && c < groupCount_; ++c) Blank(RowIndex, c, 23);
    for (int i = 0; i < ColumnCount(); ++i) {
      const int absolute = Columns[static_cast<size_t>(i)];
      if (Grid->IsExistRowFooterCell(Node, absolute, s)) {
        // The first column's text moves left into the group columns its level leaves free. With 3
        // groups, level 0 puts it in column 1 instead of 3; level 2 leaves none free, and it stays
        // in column 3.
        const int at = i == 0 && groupCount_ - level - 1 > 0 ? level + 1 : groupCount_ + i;
        Label(RowIndex, at, 27, Grid->GetFooterCellText(Node, absolute, s));
      } else {
        Blank(RowIndex, groupCount_ + i, 28);
      }
    }
    // Fills what that move left empty, up to the first data column: columns 3 and 2 in the case of
    // 3 groups and level 0, nothing for level 2.
    for (int c = groupCount_; c >= level + 2; --c) Blank(RowIndex, c, 28);
  }
}

void TdxDBGridExportExcel::WriteRow(TdxTreeListNode* Node) {
  if (Node && groupCount_ > 0) {
    const int level = Node->GetLevel();
    // The caption goes into the column of the node's level. With 2 groups, a level 1 node has a
    // blank in column 0 and its caption in column 1, and a node at level 2 gets two blanks.
    for (int c = 0; c < groupCount_; ++c) {
      if (c != level) {
        Blank(RowIndex, c, 23);
        continue;
      }
      // The group caption as the grid shows it: the column's caption, " : ", the value, the summaries.
      Label(RowIndex, c, 23, Grid->GetGroupRowText(GridNode(Node)));
    }
  }
  for (int i = 0; i < ColumnCount(); ++i) {
    // A node with children shows only its caption, so its data cells stay blank.
    if (Node && Node->HasChildren())
      Blank(RowIndex, groupCount_ + i, 23);
    else
      WriteCell(Node, i);
  }
  // Comes last because it moves RowIndex on, and the cells above belong to the node's own row.
  if (Node) WriteRowFooters(Node);
}

void TdxDBGridExportExcel::WriteFooter() {
  if (!Grid->ShowSummaryFooter()) return;
  const int headerRows = HeaderRowCount();
  for (int c = 0; c < groupCount_; ++c) Blank(RowIndex, c, 25);
  for (int i = 0; i < ColumnCount(); ++i) {
    auto* column = Grid->GetDBColumn(Columns[static_cast<size_t>(i)]);
    const TdxSummaryType type = column ? column->SummaryFooterType() : cstNone;
    // The position of the exported column whose cells are summed, which may differ from the one
    // showing the result. A count uses its own column; other types look for the first exported
    // column with the summary field's name, ignoring case. If that column isn't exported, the cell
    // stays blank.
    int target = -1;
    if (type == cstCount) {
      target = i;
    } else if (type != cstNone) {
      // An empty footer field is the column's own, as the grid's footer sums it.
      const String field = column->SummaryFooterField().empty() ? column->FieldName() : column->SummaryFooterField();
      for (int j = 0; j < ColumnCount() && target < 0 && !field.empty(); ++j)
        if (auto* other = Grid->GetDBColumn(Columns[static_cast<size_t>(j)]);
            other && SameText(other->FieldName(), field))
          target = j;
    }
    // Without data rows there is no range to sum.
    if (type == cstNone || target < 0 || RowIndex <= headerRows) {
      Blank(RowIndex, groupCount_ + i, 25);
      continue;
    }
    std::vector<Byte> body = CellBody(RowIndex, groupCount_ + i, 24);
    // The stored result is zero: nothing is summed here, and the reader works the value out from
    // the formula.
    body.insert(body.end(), 8, 0);
    AppendLe16(body, 0x0003);
    // Length of the formula in bytes: 7 for the range (a code, two 16-bit rows, two column bytes)
    // and 4 for the function. Each branch of the switch must therefore append exactly four.
    AppendLe16(body, 11);
    body.push_back(0x25);
    // Rows run from the first after the captions to the last before this one; the two top bits
    // mark the reference as relative. With 2 caption rows and 10 record rows, RowIndex is 12 and
    // the range is 2 to 11, counted from zero.
    AppendLe16(body, static_cast<std::uint32_t>(headerRows) | 0xC000);
    AppendLe16(body, static_cast<std::uint32_t>(RowIndex - 1) | 0xC000);
    body.push_back(static_cast<Byte>(groupCount_ + target));
    body.push_back(static_cast<Byte>(groupCount_ + target));
    switch (type) {
      case cstSum:
        body.insert(body.end(), {0x19, 0x10, 0x00, 0x00});
        break;
      case cstMin:
        body.insert(body.end(), {0x42, 0x01, 0x06, 0x00});
        break;
      case cstMax:
        body.insert(body.end(), {0x42, 0x01, 0x07, 0x00});
        break;
      case cstCount:
        body.insert(body.end(), {0x42, 0x01, 0xA9, 0x00});
        break;
      default:
        body.insert(body.end(), {0x42, 0x01, 0x05, 0x00});
        break;
    }
    Record(0x0406, body);
  }
}

// Has no body, only the four bytes of id and length. ExportRecords calls it after a failed step
// too.
void TdxDBGridExportExcel::WriteEnd() { Record(0x000A, {}); }

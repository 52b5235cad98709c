// A shown form holding a load-all grid over a small in-memory table: ID (integer key), NAME and
// CITY (8-bit strings, CITY blank on some rows) and AMOUNT (float). Each column is named
// "col" + its field name, as the filter's conditions name columns by their component name.
#pragma once

#include <memory>
#include <vector>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Forms.h"

// An 8-bit string value, as the table's string fields hold them.
inline Variant Ansi(const AnsiString& Text) { return VarFromAnsiString(Text); }

// Every message the input and the screen have queued handled, as the application's loop does.
inline void HandleQueuedMessages() { Application->ProcessMessages(); }

struct TShownFilterGridRow {
  int Id;
  Variant Name, City;
  double Amount;
};

class TShownFilterGrid {
 public:
  explicit TShownFilterGrid(const std::vector<TShownFilterGridRow>& Rows = DefaultRows());
  ~TShownFilterGrid();

  static std::vector<TShownFilterGridRow> DefaultRows();

  TdxDBGridColumn* Column(const char16_t* FieldName) const;
  // The keys of the record rows the grid shows, in tree order (group rows skipped).
  std::vector<int> ShownKeys() const;
  // The criteria's readable text, as the filter panel shows it.
  String FilterText() const;

  std::unique_ptr<TForm> Form;
  TMemoryDataSet* DataSet = nullptr;
  TDataSource* Source = nullptr;
  TdxDBGrid* Grid = nullptr;
};

/*
 * Reads the source's data fields column by column, then writes them row by row into a memory
 * dataset offered through its own data source. The source's content generation is noted first, for
 * Holds to compare later.
 */
#include "dx/editors/dxDataSetCopy.h"

#include <vector>

#include "platform/data/Field.h"

TdxDataSetCopy::TdxDataSetCopy(TDataSet* Source)
    : origin_(Source),
      generation_(Source->ContentGeneration()),
      dataSet_(std::make_unique<TMemoryDataSet>(nullptr)),
      source_(std::make_unique<TDataSource>(nullptr)) {
  std::vector<std::vector<Variant>> columns;
  for (TField* field : *Source->Fields()) {
    if (field->FieldKind() != fkData) continue;
    dataSet_->AddFieldDef(field->FieldName(), field->DataType(), field->Size());
    columns.push_back(Source->ViewValues(field));
  }
  // Without data fields there is no column to count by, and the copy has no rows.
  const std::size_t rows = columns.empty() ? 0 : columns.front().size();
  std::vector<Variant> values(columns.size());
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t c = 0; c < columns.size(); ++c) values[c] = columns[c][row];
    dataSet_->AddRow(values);
  }
  dataSet_->Open();
  // A change made through the list would reach the copy only, never the dataset.
  dataSet_->SetReadOnly(true);
  source_->SetDataSet(dataSet_.get());
}

// Unlinks the pair while both objects still exist.
TdxDataSetCopy::~TdxDataSetCopy() { source_->SetDataSet(nullptr); }

/*
 * Copies another dataset's field definitions, rows and, on request, display properties into
 * objects the caller passes in. One list of data fields drives the copy: definitions, store
 * columns and property records follow its order, so index c means the same field in each. Rows are
 * read by id straight from the dataset's store, in view order.
 */
#include "platform/data/Provider.h"

#include "platform/data/DBConsts.h"
#include "platform/data/DataSet.h"
#include "platform/data/FieldTypes.h"

TRENVIK_PUBLISHED(TDataSetProvider) {
  P.Property("DataSet", &TDataSetProvider::DataSet, &TDataSetProvider::SetDataSet);
  P.Property("Options", &TDataSetProvider::Options, &TDataSetProvider::SetOptions);
}

TDataSetProvider::TDataSetProvider(TComponent* AOwner) : TComponent(AOwner) {}

void TDataSetProvider::SetDataSet(TDataSet* Value) {
  dataSet_ = Value;
}

namespace {
// A date field leaves EditFormat empty; a field neither numeric nor date leaves both formats
// empty.
TFieldProps PropsOf(TField* f) {
  TFieldProps p;
  p.FieldName = f->FieldName();
  p.DisplayLabel = f->DisplayLabel();
  p.DisplayWidth = f->DisplayWidth();
  p.Visible = f->Visible();
  p.ReadOnly = f->ReadOnly();
  p.Required = f->Required();
  p.Alignment = f->Alignment();
  p.EditMask = f->EditMask();
  if (auto* n = dynamic_cast<TNumericField*>(f)) {
    p.DisplayFormat = n->DisplayFormat();
    p.EditFormat = n->EditFormat();
  } else if (auto* d = dynamic_cast<TDateTimeField*>(f)) {
    p.DisplayFormat = d->DisplayFormat();
  }
  return p;
}
}  // namespace

void TDataSetProvider::GetSnapshot(TFieldDefs* Defs, TRecordStore& Store, std::vector<TFieldProps>* Props) {
  if (!dataSet_) DatabaseError(S(DBConsts::SNoDataSet), this);
  TDataSet* ds = dataSet_;
  bool wasActive = ds->Active();
  if (!wasActive) ds->Open();
  try {
    ds->CheckBrowseMode();
    // The data fields, in the order of the dataset's fields.
    std::vector<TField*> fields;
    for (TField* f : *ds->Fields())
      if (TDataSet::FieldColumn(f) >= 0) fields.push_back(f);
    Defs->Clear();
    std::vector<TFieldType> types;
    for (TField* f : fields) {
      // FieldNo counts from 1. Type, size and precision come from the definition; name, Required
      // and ReadOnly from the field itself.
      TFieldDef* source = ds->FieldDefs()->Items(f->FieldNo() - 1);
      TFieldDef* def = Defs->Add(f->FieldName(), source->DataType(), source->Size(), f->Required());
      def->SetPrecision(source->Precision());
      def->SetReadOnly(f->ReadOnly());
      types.push_back(source->DataType());
    }
    Store.Reset(types);
    const std::vector<TRecordId>& view = ds->View();
    Store.Reserve(view.size());
    for (TRecordId row : view) {
      // Ids start at 0 after Reset, so view rows 7, 2, 5 become 0, 1, 2.
      TRecordId copy = Store.AppendRow();
      for (std::size_t c = 0; c < fields.size(); ++c)
        Store.CopyCell(ds->store_, row, TDataSet::FieldColumn(fields[c]), copy, static_cast<int>(c));
    }
    if (Props) {
      // A reused vector is emptied even when poIncFieldProps is off.
      Props->clear();
      if (options_.Contains(poIncFieldProps))
        for (TField* f : fields) Props->push_back(PropsOf(f));
    }
  } catch (...) {
    // Only a dataset opened here is closed again; Defs and Store keep what was written before the
    // failure.
    if (!wasActive) ds->Close();
    throw;
  }
  if (!wasActive) ds->Close();
}

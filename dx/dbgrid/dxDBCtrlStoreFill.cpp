// A load's nodes filled straight from the dataset's stored records: the cursor is not walked over
// a million records and no field is asked for a cell, when every cell the fill plan reads is a
// field's stored text or value as it is. The cells, values and keys are those the fields give.
#include "dx/dbgrid/dxDBCtrl.h"
#include "platform/data/DataSet.h"

namespace {

TdxDBTreeListControlNode* DBNode(TdxTreeListNode* Node) { return static_cast<TdxDBTreeListControlNode*>(Node); }

}  // namespace

bool TCustomdxDBTreeListControl::PlanStoreFills(const TDataSet& DataSet) {
  if (!columnFills_ || columnFills_->ColumnListVersion != ColumnListVersion() || boundPreviewField_) return false;
  TColumnFillPlan& plan = *columnFills_;
  plan.KeyStoreColumn = -1;
  if (boundKeyField_) {
    plan.KeyStoreColumn = DataSet.StoredValueColumn(boundKeyField_);
    if (plan.KeyStoreColumn < 0) return false;
  }
  for (TColumnFill& fill : plan.Fills) {
    if (fill.Column->GetBoundField() != fill.Field) return false;
    switch (fill.Kind) {
      case TColumnFillKind::StoredText: fill.StoreColumn = DataSet.StoredTextColumn(fill.Field); break;
      case TColumnFillKind::ValueAlone: fill.StoreColumn = DataSet.StoredValueColumn(fill.Field); break;
      case TColumnFillKind::ByColumn: return false;
    }
    if (fill.StoreColumn < 0) return false;
  }
  return true;
}

void TCustomdxDBTreeListControl::FillNodeFromStore(TdxTreeListNode* Node, const TRecordStore& Store, TRecordId Row) {
  const TColumnFillPlan& plan = *columnFills_;
  DBNode(Node)->KeyValue = plan.KeyStoreColumn >= 0 ? Store.GetValue(Row, plan.KeyStoreColumn) : Null();
  TdxNodeStringsScope strings(this, Node);
  for (const TColumnFill& fill : plan.Fills) {
    if (fill.Kind == TColumnFillKind::StoredText) {
      const bool isNull = Store.IsNull(Row, fill.StoreColumn);
      PutStoredText(Node, fill, isNull ? std::u16string_view() : Store.GetText(Row, fill.StoreColumn), isNull);
    } else {
      PutValueAlone(Node, fill, Store.GetValue(Row, fill.StoreColumn));
    }
  }
}

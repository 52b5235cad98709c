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
    fill.StoreNumbersTexts = fill.Kind == TColumnFillKind::StoredText &&
                             DataSet.StoredRecords().DistinctTexts(fill.StoreColumn) != nullptr;
  }
  plan.StoreTexts.clear();
  plan.StoreTexts.resize(plan.Fills.size());
  return true;
}

void TCustomdxDBTreeListControl::FillNodeFromStore(TdxTreeListNode* Node, const TRecordStore& Store, TRecordId Row) {
  TColumnFillPlan& plan = *columnFills_;
  Variant& key = DBNode(Node)->KeyValue;
  key = plan.KeyStoreColumn >= 0 ? Store.GetValue(Row, plan.KeyStoreColumn) : Null();
  plan.Unlearnt.clear();
  {
    TdxNodeStringsScope strings(this, Node);
    for (size_t i = 0; i < plan.Fills.size(); ++i) {
      const TColumnFill& fill = plan.Fills[i];
      if (fill.Kind == TColumnFillKind::ValueAlone) {
        // The key's column is most often shown too: its value is read once.
        PutValueAlone(Node, fill, fill.StoreColumn == plan.KeyStoreColumn ? key : Store.GetValue(Row, fill.StoreColumn));
        continue;
      }
      const bool isNull = Store.IsNull(Row, fill.StoreColumn);
      if (!isNull && fill.StoreNumbersTexts) {
        // A text the load met before is taken by its number: its characters are not read again.
        const uint32_t key = Store.TextNumber(Row, fill.StoreColumn);
        const uint32_t shared = plan.StoreTexts[i].Find(key);
        if (shared != TdxSharedTexts::kNotShared) {
          PutStoredText(Node, fill, {}, false, shared);
          continue;
        }
        plan.Unlearnt.emplace_back(i, key);
      }
      PutStoredText(Node, fill, isNull ? std::u16string_view() : Store.GetText(Row, fill.StoreColumn), isNull);
    }
  }
  for (const auto& [fill, key] : plan.Unlearnt)
    plan.StoreTexts[fill].Learn(key, GetNodeSharedText(Node, plan.Fills[fill].DataIndex));
}

// TdxDBTreeView: records for nodes dropped as copies, with the other fields of the source records
// copied by value when asked.
#include <optional>
#include <utility>

#include "dx/dbtree/dxDataSetScopes.h"
#include "dx/dbtree/dxdbtree.h"
#include "dx/dbtree/dxlocate.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

namespace {

// The fields of the source dataset that the target dataset also has, leaving out the target's key
// and parent fields.
std::vector<String> FieldsToCopy(TDataSet* Source, TDataSet* Target, const String& KeyField,
                                 const String& ParentField) {
  std::vector<String> names;
  // Names are matched without regard to case. A source key field named differently from the
  // target's is not left out: it is copied when the target has a field of that name.
  for (const String& name : Source->GetFieldNames())
    if (!SameText(name, KeyField) && !SameText(name, ParentField) && Target->FindField(name))
      names.push_back(name);
  return names;
}

// A blob travels as a byte string, and a null one stays Null instead of turning into an empty
// string.
Variant ReadByValue(TField* Field) {
  if (auto* blob = dynamic_cast<TBlobField*>(Field))
    return Field->IsNull() ? Null() : VarFromAnsiString(blob->AsBytes());
  return Field->AsVariant();
}

void WriteByValue(TField* Field, const Variant& Value) {
  auto* blob = dynamic_cast<TBlobField*>(Field);
  if (blob && VarType(Value) == varString)
    blob->SetAsBytes(Value.AsAnsiString());
  else
    Field->SetValue(Value);
}

}  // namespace

// The two lists run in parallel, source i giving new node i. A parent has to come before its
// children, because AppendCopyRecord reads the parent's key and an auto-increment key is known
// only once the parent's record is posted. The result is false only when DoDBAction turns the drop
// down; having nothing to copy counts as success.
bool TdxDBTreeView::CopyNodeData(const TTreeNodeList& SourceNodes, const TTreeNodeList& NewNodes,
                                 bool CopyData) {
  if (SourceNodes.empty() || NewNodes.empty() || !keyField_ || !parentField_) return true;
  auto* sourceView = dynamic_cast<TdxDBTreeView*>(SourceNodes.front()->TreeView());
  auto* firstNew = static_cast<TdxDBTreeNode*>(NewNodes.front());
  if (!DoDBAction(dynamic_cast<TdxDBTreeNode*>(SourceNodes.front()), firstNew, trDBMove)) return false;
  TDataSet* ds = DataSet();
  // While locked_ is set CanReload refuses, so the posts below cannot rebuild the tree and free
  // nodes still listed in NewNodes.
  TValueScope<bool> lock(locked_, true);
  TControlsDisabledScope controls(ds);
  auto* firstParent = static_cast<TdxDBTreeNode*>(firstNew->Parent());
  if (Smart() && firstParent) LoadChildren(firstParent, false);
  std::vector<String> names;
  Variant sourceCurrent = Null();
  // Unless all of these hold, names stays empty and CopyRecordFields is skipped.
  if (CopyData && options_.Contains(trSmartRecordCopy) && sourceView && sourceView->keyField_) {
    sourceCurrent = sourceView->keyField_->AsVariant();
    names = FieldsToCopy(sourceView->DataSet(), ds, keyFieldName_, parentFieldName_);
  }
  std::vector<String> failed;
  for (std::size_t i = 0; i < NewNodes.size() && i < SourceNodes.size(); ++i) {
    auto* node = static_cast<TdxDBTreeNode*>(NewNodes[i]);
    auto* source = dynamic_cast<TdxDBTreeNode*>(SourceNodes[i]);
    AppendCopyRecord(node, source, sourceView);
    if (!names.empty() && source)
      CopyRecordFields(sourceView, source->KeyValue(), node->KeyValue(), names, failed);
    node->SetText(GetNodeDisplayText());
    if (OnAddNewItem) OnAddNewItem(nullptr, node);
  }
  if (firstParent) LocateRecord(ds, keyFieldName_, firstParent->KeyValue());
  if (sourceView && sourceView != this && !VarIsNull(sourceCurrent)) {
    TValueScope<bool> sourceLock(sourceView->locked_, true);
    LocateRecord(sourceView->DataSet(), sourceView->keyFieldName_, sourceCurrent);
  }
  // Comes last because it may throw: by now the records are posted and the cursors have been moved
  // back.
  ReportCopyFailures(failed);
  return true;
}

void TdxDBTreeView::AppendCopyRecord(TdxDBTreeNode* Node, TdxDBTreeNode* Source, TdxDBTreeView* SourceView) {
  TDataSet* ds = DataSet();
  // A root copy takes the root value as its parent. With a null root value and no smart loading it
  // names itself, so key 7 is written with parent 7; smart loading keeps the null, since
  // ReadRecords finds the roots by searching for the root value.
  auto* parent = static_cast<TdxDBTreeNode*>(Node->Parent());
  Variant parentValue;
  if (parent)
    parentValue = parent->KeyValue();
  else
    parentValue = VarIsNull(rootValue_) && !Smart() ? Node->KeyValue() : rootValue_;
  // With display fields the node's text is more than the list field, so the list field's own text
  // is fetched from the source record before it is written to the new one.
  if (!displayFields_.empty() && SourceView == this && Source &&
      LocateRecord(ds, keyFieldName_, Source->KeyValue()))
    Node->SetText(listField_->Text());
  TCancelUnpostedScope cancel(ds);
  ds->Append();
  parentField_->SetValue(parentValue);
  if (listField_ && listField_ != keyField_ && listField_ != parentField_) listField_->SetText(Node->Text());
  bool autoIncrement = keyField_->DataType() == ftAutoInc;
  if (!autoIncrement) keyField_->SetValue(Node->KeyValue());
  ds->Post();
  Node->parentValue_ = parentValue;
  // The posted record now has its key. The index must follow before the children's turn, as they
  // take their parent value from this node's key.
  if (autoIncrement && !keyField_->IsNull()) nodes_->ChangeKey(Node, keyField_->AsVariant());
  if (!parent && VarIsNull(rootValue_) && !Smart()) KeepOwnParent(Node);
  Node->listText_ = listField_ ? listField_->Text() : String();
}

// Copies the source record's other fields into the new record by value, with the target field's
// conversion; a field that cannot take its value is left as it is and named in Failed.
void TdxDBTreeView::CopyRecordFields(TdxDBTreeView* SourceView, const Variant& SourceKey,
                                     const Variant& NewKey, const std::vector<String>& Names,
                                     std::vector<String>& Failed) {
  // The values are gathered before the target is touched: within one view both records share a
  // dataset and its single cursor, so moving to the new record leaves the source.
  TDataSet* source = SourceView->DataSet();
  std::vector<std::pair<String, Variant>> values;
  {
    std::optional<TValueScope<bool>> sourceLock;
    if (SourceView != this) sourceLock.emplace(SourceView->locked_, true);
    if (!LocateRecord(source, SourceView->keyFieldName_, SourceKey)) return;
    for (const String& name : Names) {
      TField* field = source->FieldByName(name);
      // Null source fields are skipped, so the new record keeps whatever it already holds there.
      if (!field->IsNull()) values.emplace_back(name, ReadByValue(field));
    }
  }
  TDataSet* ds = DataSet();
  if (values.empty() || !LocateRecord(ds, keyFieldName_, NewKey)) return;
  TCancelUnpostedScope cancel(ds);
  ds->Edit();
  std::vector<String> failedHere;
  for (const auto& [name, value] : values) {
    try {
      WriteByValue(ds->FieldByName(name), value);
    } catch (const Exception&) {
      failedHere.push_back(name);
    }
  }
  try {
    ds->Post();
  } catch (const Exception&) {
    // The copy stays as appended; every field of this step is reported.
    failedHere.clear();
    // The list is rebuilt, not extended, so a field that had already failed is named once: with
    // three values, one refused and then a failed post, three names are reported.
    for (const auto& [name, value] : values) failedHere.push_back(name);
  }
  Failed.insert(Failed.end(), failedHere.begin(), failedHere.end());
}

void TdxDBTreeView::ReportCopyFailures(const std::vector<String>& Failed) {
  if (Failed.empty()) return;
  if (OnCopyFieldsError) {
    OnCopyFieldsError(this, Failed);
    return;
  }
  String list;
  for (const String& name : Failed) list += (list.empty() ? String() : String(u", ")) + name;
  throw EDatabaseError(u"Fields not copied: " + list);
}

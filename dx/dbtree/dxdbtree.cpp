// TdxDBTreeView: construction, field binding, keys for new nodes, display texts, and the selection
// moving the dataset.
#include "dx/dbtree/dxdbtree.h"

#include "dx/dbtree/dxDataSetScopes.h"
#include "dx/dbtree/dxlocate.h"
#include "platform/rtl/ScopeExit.h"

// Ties tree nodes to dataset records by key. Rebind turns the field names into fields, fits the
// root value to the key's type and reloads the tree once a window exists. Selecting a node runs
// Change, which moves the dataset to the record with that key, while CreateNode gives a node its
// key from the current record or from NewKeyValue. The shared locked_ flag marks the view's own
// work: while it is set, Change moves no record and CreateNode makes no new key.
TRENVIK_IMPLEMENT_CLASS(TDataLinkTreeView)

TdxDBTreeView::TdxDBTreeView(TComponent* AOwner)
    : TCustomdxTreeView(AOwner),
      dataLink_(std::make_unique<TDataLinkTreeView>(this)),
      nodes_(std::make_unique<TdxDBTreeNodes>(this)),
      rootValue_(Null()),
      options_{trDBCanDelete, trDBConfirmDelete, trCanDBNavigate, trSmartRecordCopy, trCheckHasChildren} {}

TdxDBTreeView::~TdxDBTreeView() {
  // The nodes go without touching their records.
  nodes_->SetDestroying(true);
  Items()->Clear();
  dataLink_->Detach();
  dataLink_->SetDataSource(nullptr);
}

void TdxDBTreeView::SetDataSource(TDataSource* Value) {
  dataLink_->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TdxDBTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomdxTreeView::Notification(AComponent, Operation);
  // Lets go of a data source that is being freed, so the link keeps no dangling pointer.
  if (Operation == opRemove && dataLink_ && AComponent == DataSource()) SetDataSource(nullptr);
}

// Name is the stored string itself, changed in place; an equal value returns early and spares a
// reload.
void TdxDBTreeView::SetFieldName(String& Name, const String& Value) {
  if (Name == Value) return;
  Name = Value;
  Rebind();
}

void TdxDBTreeView::SetSeparatedSt(const String& Value) {
  if (separatedSt_ == Value) return;
  separatedSt_ = Value;
  // The separator appears only between display fields, so without them the node texts cannot
  // change.
  if (!displayFields_.empty()) Rebind();
}

void TdxDBTreeView::SetOptions(TdxDBTreeViewOptions Value) {
  if (options_ == Value) return;
  options_ = Value;
  SetDeleteFlags(static_cast<Byte>((Value.Contains(trDBCanDelete) ? kDeleteByKey : 0) |
                                   (Value.Contains(trDBConfirmDelete) ? kDeleteConfirm : 0)));
  LoadTree();
}

// The text is converted to the type the root value already has: with an Integer root, "12" becomes
// Integer 12 and "abc" becomes Null. A Null root takes the text as it is, and Rebind later fits it
// to the key field. Outside Smart mode the value is stored without a reload.
void TdxDBTreeView::SetRootValue(const String& Value) {
  if (VarIsNull(rootValue_)) {
    rootValue_ = Variant(Value);
  } else {
    try {
      rootValue_ = VarAsType(Variant(Value), VarType(rootValue_));
    } catch (const Exception&) {
      rootValue_ = Null();
    }
  }
  if (!Smart()) return;
  TValueScope<bool> lock(locked_, true);
  ClearNodes();
  Rebind();
}

void TdxDBTreeView::ClearNodes() {
  // Removing nodes can move the selection, and the lock keeps Change from moving the dataset along
  // with it.
  TValueScope<bool> lock(locked_, true);
  Items()->Clear();
}

static bool IsIndexFieldType(TFieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftFloat || t == ftCurrency ||
         t == ftAutoInc || t == ftLargeint;
}

// With an inactive link this clears just the display fields, so the caller must reset the other
// field pointers first, as Rebind does.
void TdxDBTreeView::BindFields() {
  displayFields_.clear();
  if (!dataLink_->Active()) return;
  TDataSet* ds = DataSet();
  auto bind = [ds](const String& name) { return name.empty() ? nullptr : ds->FieldByName(name); };
  keyField_ = bind(keyFieldName_);
  listField_ = bind(listFieldName_);
  parentField_ = bind(parentFieldName_);
  imageIndexField_ = bind(imageIndexFieldName_);
  // An image index must be numeric; a field of another type is treated as not bound.
  if (imageIndexField_ && !IsIndexFieldType(imageIndexField_->DataType())) imageIndexField_ = nullptr;
  stateIndexField_ = bind(stateIndexFieldName_);
  if (stateIndexField_ && !IsIndexFieldType(stateIndexField_->DataType())) stateIndexField_ = nullptr;
  if (displayFieldName_.empty()) return;
  std::vector<TField*> fields;
  ds->GetFieldList(fields, displayFieldName_);
  displayFields_.assign(fields.begin(), fields.end());
}

// Gives a value the variant type that suits the key field, so a root typed as "5" becomes Integer
// 5 for an ftInteger key. ftWord goes to Integer because its upper half, 32768 to 65535, does not
// fit a Smallint. Other field types compare as text.
static Variant KeyOfFieldKind(const Variant& Value, TFieldType Type) {
  switch (Type) {
    case ftSmallint:
      return VarAsType(Value, varSmallint);
    case ftInteger:
    case ftWord:
    case ftAutoInc:
      return VarAsType(Value, varInteger);
    case ftLargeint:
      return VarAsType(Value, varInt64);
    case ftFloat:
    case ftCurrency:
      return VarAsType(Value, varDouble);
    default:
      return Variant(VarToStr(Value));
  }
}

void TdxDBTreeView::Rebind() {
  keyField_ = listField_ = parentField_ = imageIndexField_ = stateIndexField_ = nullptr;
  displayFields_.clear();
  BindFields();
  if (keyField_ && !VarIsNull(rootValue_)) {
    try {
      rootValue_ = KeyOfFieldKind(rootValue_, keyField_->DataType());
    } catch (const EVariantError&) {
      rootValue_ = Null();
    }
  }
  // Without a window there is nothing to fill yet; CreateWnd loads the tree later.
  if (HandleAllocated()) LoadTree();
}

// Returns true when the view should carry out the action itself, which is so unless a handler
// clears the flag.
bool TdxDBTreeView::DoDBAction(TdxDBTreeNode* DBNode1, TdxDBTreeNode* DBNode2, TdxDBTreeViewAction Action) {
  bool automatic = true;
  if (OnDBAction) OnDBAction(this, DBNode1, DBNode2, Action, automatic);
  return automatic;
}

Variant TdxDBTreeView::FieldValue(TField* Field) const { return Field ? Field->AsVariant() : Null(); }

// The largest key of the whole dataset, for on-demand mode where the loaded nodes are a subset.
Variant TdxDBTreeView::DataSetMaxKey() {
  TDataSet* ds = DataSet();
  if (!keyField_ || !ds || !ds->Active()) return nodes_->LastKey();
  Variant best = Null();
  // The scan is the view's own: the controls coming back on must not reload the tree under nodes
  // being made (a dropped subtree's copies).
  TValueScope<bool> lock(locked_, true);
  // The scopes unwind in reverse: the bookmark is restored while controls are still disabled, and
  // the controls come back while locked_ is still set.
  TControlsDisabledScope controls(ds);
  TBookmarkScope back(ds);
  // Null keys are skipped, so keys 3, Null, 7 give 7, and a dataset without keys gives Null.
  for (ds->First(); !ds->Eof(); ds->Next()) {
    Variant v = keyField_->AsVariant();
    if (!VarIsNull(v) && (VarIsNull(best) || KeyGreater(v, best))) best = v;
  }
  return best;
}

// Takes the larger of the newest node key and, in Smart mode, the largest stored key, then adds
// one: 12 and 40 give 41. With no keys at all the first is 0. A handler skips the dataset scan,
// receives the last node key as its starting value, and its result is used without the increment.
Variant TdxDBTreeView::NewKeyValue() {
  Variant key = nodes_->LastKey();
  if (Smart() && !OnCreateNewKeyValue) {
    // Unloaded records hold keys too; nodes made before their records (copies) hold the newest.
    Variant stored = DataSetMaxKey();
    if (VarIsNull(key) || (!VarIsNull(stored) && KeyGreater(stored, key))) key = stored;
  }
  if (OnCreateNewKeyValue) {
    OnCreateNewKeyValue(nullptr, key);
    return key;
  }
  if (VarIsNull(key)) return Variant(0);
  try {
    key = key + Variant(1);
  } catch (const Exception&) {
    // A key that does not count up stays as it is.
  }
  return key;
}

// Reads the dataset's current record, so the dataset must already stand on the node's record. Two
// display fields "A" and "B" with separator "-" give "A-B"; the handler may then replace the text
// in either case.
String TdxDBTreeView::GetNodeDisplayText() {
  String text;
  if (displayFields_.empty()) {
    if (listField_) text = listField_->Text();
  } else {
    for (std::size_t i = 0; i < displayFields_.size(); ++i) {
      if (i) text += separatedSt_;
      text += displayFields_[i]->Text();
    }
  }
  if (OnSetDisplayItemText) OnSetDisplayItemText(this, text);
  return text;
}

// Null also when the current record's key has no node in the tree.
TdxDBTreeNode* TdxDBTreeView::CurrentNode() const {
  if (!keyField_) return nullptr;
  Variant key = keyField_->AsVariant();
  return VarIsNull(key) ? nullptr : FindNode(key);
}

TTreeNode* TdxDBTreeView::CreateNode() {
  if (!keyField_ || !parentField_) return nullptr;
  TdxDBTreeNode* node = nullptr;
  // Under the lock a node is being made for the record the dataset stands on. Otherwise the node
  // comes first, so it gets a fresh key and is marked as inserting.
  if (locked_) {
    node = new TdxDBTreeNode(Items(), nodes_.get(), keyField_->AsVariant());
  } else {
    node = new TdxDBTreeNode(Items(), nodes_.get(), NewKeyValue());
    node->isInserting_ = true;
  }
  if (SelectedIndex() != -1) node->SetSelectedIndex(SelectedIndex());
  return node;
}

void TdxDBTreeView::CreateHandle() {
  TValueScope<bool> lock(locked_, true);
  TCustomdxTreeView::CreateHandle();
}

void TdxDBTreeView::CreateWnd() {
  TCustomdxTreeView::CreateWnd();
  LoadTree();
}

void TdxDBTreeView::DestroyWnd() {
  TValueScope<bool> lock(locked_, true);
  // Cleared under the lock, so selection changes during teardown leave the dataset where it is.
  if (HandleAllocated()) Items()->Clear();
  TCustomdxTreeView::DestroyWnd();
}

void TdxDBTreeView::Change(TTreeNode* Node) {
  if (!Node) return;
  if (!locked_) {
    // A Change raised while the record is being located finds the lock set and does not locate
    // again. The base handler below still runs for locked changes.
    TValueScope<bool> lock(locked_, true);
    auto* dbNode = static_cast<TdxDBTreeNode*>(Node);
    TDataSet* ds = DataSet();
    const Variant& key = dbNode->KeyValue();
    // Skips nodes without a key, a record that is already current, and an insert in progress,
    // which moving away would disturb.
    if (keyField_ && ds && !VarIsNull(key) && !VarIsEmpty(key) && !KeyEquals(key, keyField_->AsVariant()) &&
        ds->State() != dsInsert && !ds->IsEmpty()) {
      try {
        LocateRecord(ds, keyFieldName_, key);
      } catch (const Exception&) {
        // A record that cannot be reached leaves the dataset where it is.
      }
    }
  }
  TCustomdxTreeView::Change(Node);
}

void TdxDBTreeView::DoCustomDraw(TTreeNode* Node, TFont* Font, TColor& Color, TColor& BkColor) {
  // A handler takes over completely; the node's own font and colours apply only without one.
  if (OnCustomDraw) {
    TCustomdxTreeView::DoCustomDraw(Node, Font, Color, BkColor);
    return;
  }
  auto* dbNode = static_cast<TdxDBTreeNode*>(Node);
  if (!dbNode || !dbNode->CustomDrawn) return;
  Font->SetStyle(dbNode->FontStyle);
  Font->SetName(dbNode->FontName);
  Color = dbNode->Color;
  BkColor = dbNode->BkColor;
}

bool TdxDBTreeView::IsCustomDraw() {
  return TCustomdxTreeView::IsCustomDraw() || nodes_->CustomDrawCount > 0;
}

void TdxDBTreeView::GetNodeCopyText(TTreeNode* Node, String& Text) {
  if (!Node) return;
  auto* dbNode = dynamic_cast<TdxDBTreeNode*>(Node);
  // With display fields the node shows a composed text, so the copy uses the list text instead.
  Text = displayFields_.empty() || !dbNode ? Node->Text() : dbNode->ListText();
}

void TdxDBTreeView::CollectNodes(TTreeNode* Node, TTreeNodeList& List) {
  // Children not loaded yet would be missing from the base's list, so they are loaded before it
  // collects.
  if (Smart() && InternalOperation())
    if (auto* dbNode = dynamic_cast<TdxDBTreeNode*>(Node)) LoadChildren(dbNode, true);
  TCustomdxTreeView::CollectNodes(Node, List);
}

/*
 * Actions that run one dataset operation each and keep themselves enabled or disabled to match the
 * dataset's state. HandlesTarget decides whether a target is a usable data source, and GetDataSet
 * then takes the dataset from it without a further check in the operations, so a target must pass
 * HandlesTarget before ExecuteTarget or UpdateTarget sees it. When the action has its own data
 * source, DispatchToTargets goes straight to that one; otherwise the base class looks for a
 * target.
 */
#include "platform/dbctrls/DBActns.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/data/DataSet.h"

TRENVIK_PUBLISHED(TDataSetAction) {
  P.Property("DataSource", &TDataSetAction::DataSource, &TDataSetAction::SetDataSource);
}

TDataSetAction::~TDataSetAction() {
  // The setter and the weak reference are still usable here, because members are destroyed only
  // after this body ends.
  Destroying();
  SetDataSource(nullptr);
}

void TDataSetAction::SetDataSource(TDataSource* Value) {
  if (Value == dataSource_) return;
  dataSource_ = Value;
}

bool TDataSetAction::HandlesTarget(TObject* Target) {
  auto* source = dynamic_cast<TDataSource*>(Target);
  // A null target or one of another type fails the cast, and a source without a dataset is
  // refused, so the operations can use the dataset unchecked.
  if (!source || !source->DataSet()) return false;
  return !dataSource_ || source == dataSource_;
}

TDataSet* TDataSetAction::GetDataSet(TObject* Target) const {
  auto* source = dynamic_cast<TDataSource*>(Target);
  return source ? source->DataSet() : nullptr;
}

bool TDataSetAction::DispatchToTargets(bool Execute) {
  if (!dataSource_) return inherited::DispatchToTargets(Execute);
  // The action's own source is tested too, since it may have no dataset yet; false then reports
  // that nothing was run or updated.
  if (!HandlesTarget(dataSource_)) return false;
  if (Execute)
    ExecuteTarget(dataSource_);
  else
    UpdateTarget(dataSource_);
  return true;
}

namespace {
bool Editing(TDataSet* D) { return dsEditModes.Contains(D->State()); }
bool Modifiable(TDataSet* D) { return D->Active() && D->CanModify(); }
}  // namespace

void TDataSetFirst::ExecuteTarget(TObject* Target) { GetDataSet(Target)->First(); }
void TDataSetFirst::UpdateTarget(TObject* Target) {
  TDataSet* d = GetDataSet(Target);
  SetEnabled(d->Active() && !d->Bof());
}

void TDataSetPrior::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Prior(); }
void TDataSetPrior::UpdateTarget(TObject* Target) {
  TDataSet* d = GetDataSet(Target);
  SetEnabled(d->Active() && !d->Bof());
}

void TDataSetNext::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Next(); }
void TDataSetNext::UpdateTarget(TObject* Target) {
  TDataSet* d = GetDataSet(Target);
  SetEnabled(d->Active() && !d->Eof());
}

void TDataSetLast::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Last(); }
void TDataSetLast::UpdateTarget(TObject* Target) {
  TDataSet* d = GetDataSet(Target);
  SetEnabled(d->Active() && !d->Eof());
}

void TDataSetInsert::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Insert(); }
void TDataSetInsert::UpdateTarget(TObject* Target) {
  TDataSet* d = GetDataSet(Target);
  // Insert is disabled while a record is already being edited or inserted; it becomes available
  // again after Post or Cancel.
  SetEnabled(Modifiable(d) && !Editing(d));
}

// Deleting needs a record: an empty dataset has none.
void TDataSetDelete::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Delete(); }
void TDataSetDelete::UpdateTarget(TObject* Target) {
  TDataSet* d = GetDataSet(Target);
  // Unlike Insert and Edit, this does not test Editing, so a record can be deleted while it is
  // being edited.
  SetEnabled(Modifiable(d) && !d->IsEmpty());
}

void TDataSetEdit::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Edit(); }
void TDataSetEdit::UpdateTarget(TObject* Target) {
  TDataSet* d = GetDataSet(Target);
  SetEnabled(Modifiable(d) && !Editing(d));
}

void TDataSetPost::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Post(); }
// Only the state counts here: Post and Cancel have something to finish just in the edit modes.
void TDataSetPost::UpdateTarget(TObject* Target) { SetEnabled(Editing(GetDataSet(Target))); }

void TDataSetCancel::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Cancel(); }
void TDataSetCancel::UpdateTarget(TObject* Target) { SetEnabled(Editing(GetDataSet(Target))); }

void TDataSetRefresh::ExecuteTarget(TObject* Target) { GetDataSet(Target)->Refresh(); }
void TDataSetRefresh::UpdateTarget(TObject* Target) { SetEnabled(GetDataSet(Target)->Active()); }

TRENVIK_IMPLEMENT_CLASS(TDataSetFirst)
TRENVIK_IMPLEMENT_CLASS(TDataSetPrior)
TRENVIK_IMPLEMENT_CLASS(TDataSetNext)
TRENVIK_IMPLEMENT_CLASS(TDataSetLast)
TRENVIK_IMPLEMENT_CLASS(TDataSetInsert)
TRENVIK_IMPLEMENT_CLASS(TDataSetDelete)
TRENVIK_IMPLEMENT_CLASS(TDataSetEdit)
TRENVIK_IMPLEMENT_CLASS(TDataSetPost)
TRENVIK_IMPLEMENT_CLASS(TDataSetCancel)
TRENVIK_IMPLEMENT_CLASS(TDataSetRefresh)

void RegisterDataSetActions() {
  // The shared base TDataSetAction is not registered. A new action needs an entry here as well as
  // its own TRENVIK_IMPLEMENT_CLASS line.
  RegisterClasses({TDataSetFirst::StaticClass(), TDataSetPrior::StaticClass(), TDataSetNext::StaticClass(),
                   TDataSetLast::StaticClass(), TDataSetInsert::StaticClass(), TDataSetDelete::StaticClass(),
                   TDataSetEdit::StaticClass(), TDataSetPost::StaticClass(), TDataSetCancel::StaticClass(),
                   TDataSetRefresh::StaticClass()});
}

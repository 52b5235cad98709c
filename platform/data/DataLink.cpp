/*
 * Connects a control or a detail dataset to a data source. Notifications enter through DataEvent,
 * which updates the link's active and editing state or its window of rows and then calls the
 * virtual callbacks. The field link narrows these to one named field and tracks unsaved input,
 * while the master link copies master fields into parameters and reports changes. Window positions
 * are relative to the dataset's buffers, so firstRecord_ must follow whenever those shift.
 */
#include "platform/data/DataLink.h"

#include <algorithm>

#include "platform/classes/BasicAction.h"
#include "platform/data/DBConsts.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Params.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TDataLink)
TRENVIK_IMPLEMENT_CLASS(TFieldDataLink)
TRENVIK_IMPLEMENT_CLASS(TDetailDataLink)
TRENVIK_IMPLEMENT_CLASS(TMasterParamsDataLink)

TDataLink::TDataLink() = default;

// Clearing alive_ first tells an UpdateState or UpdateRecord still running on this link to leave
// its members alone.
TDataLink::~TDataLink() {
  *alive_ = false;
  if (dataSource_) {
    // No callbacks from a link being destroyed.
    TDataSource* src = dataSource_;
    dataSource_ = nullptr;
    src->links_.erase(std::remove(src->links_.begin(), src->links_.end(), this), src->links_.end());
    // Runs after the link has left the list, so its window size no longer counts towards the
    // buffers the dataset keeps.
    if (src->DataSet()) src->DataSet()->UpdateBufferCount();
  }
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

// Climbs from Value's dataset through its masters, looking for this link's detail dataset. Links
// without a detail dataset cannot close a circle. The guard ends the walk if the chain itself
// loops.
bool TDataLink::IsLinkedTo(TDataSource* Value) const {
  TDataSet* detail = GetDetailDataSet();
  if (!detail || !Value) return false;
  TDataSet* ds = Value->DataSet();
  for (int guard = 0; ds && guard < 1000; ++guard) {
    if (ds == detail) return true;
    TDataSource* master = ds->GetDataSource();
    ds = master ? master->DataSet() : nullptr;
  }
  return false;
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == dataSource_) return;
  // Checked before the old source is left, so a refused value leaves the link where it was.
  if (IsLinkedTo(Value)) DatabaseError(S(DBConsts::SCircularDataLink));
  if (dataSource_) dataSource_->RemoveDataLink(this);
  if (Value) Value->AddDataLink(this);
}

void TDataLink::SetReadOnly(bool Value) {
  if (readOnly_ == Value) return;
  readOnly_ = Value;
  UpdateState();
}

void TDataLink::UpdateState() {
  // A handler of the activation (ActiveChanged) may free the link.
  const std::shared_ptr<bool> alive = alive_;
  SetActive(dataSource_ && dataSource_->State() != dsInactive);
  if (!*alive) return;
  // dsEditModes includes dsSetKey, so entering search keys counts as editing too.
  SetEditing(dataSource_ && dsEditModes.Contains(dataSource_->State()) && !readOnly_);
}

void TDataLink::SetActive(bool Value) {
  if (active_ == Value) return;
  active_ = Value;
  // The window is placed before ActiveChanged runs, so the callback already finds the current row
  // inside it.
  if (Value)
    UpdateRange();
  else
    firstRecord_ = 0;
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (editing_ == Value) return;
  editing_ = Value;
  EditingChanged();
}

void TDataLink::UpdateRange() {
  TDataSet* ds = DataSet();
  if (!ds) return;
  int active = ds->activeRecord_;
  // lo is the smallest start that still shows the active row, hi the largest that keeps the window
  // within the buffers and not past that row. With 10 buffers, a window of 3 and active row 5, lo
  // is 3 and hi is 5, so a start of 0 becomes 3.
  int lo = std::max(0, active - bufferCount_ + 1);
  int hi = std::max(0, ds->bufferCount_ - bufferCount_);
  hi = std::min(hi, active);
  if (firstRecord_ > hi) firstRecord_ = hi;
  if (firstRecord_ < lo) firstRecord_ = lo;
}

int TDataLink::ActiveRecord() const {
  TDataSet* ds = DataSet();
  if (!ds || dataSource_->State() == dsSetKey) return 0;
  return ds->activeRecord_ - firstRecord_;
}

void TDataLink::SetActiveRecord(int Value) {
  TDataSet* ds = DataSet();
  // Writes the dataset's own active row, which every link on it shares, and does not check the
  // range. With firstRecord_ 3, a Value of 2 selects buffer 5.
  if (ds && dataSource_->State() != dsSetKey) ds->activeRecord_ = Value + firstRecord_;
}

void TDataLink::SetBufferCount(int Value) {
  if (Value < 1) Value = 1;
  if (bufferCount_ == Value) return;
  bufferCount_ = Value;
  if (active_) {
    UpdateRange();
    DataSet()->UpdateBufferCount();
    // Repeated because the dataset's buffer count and active row, which the range depends on, may
    // have changed in the call before.
    UpdateRange();
  }
}

int TDataLink::RecordCount() const {
  TDataSet* ds = DataSet();
  if (!active_ || !ds) return 0;
  int n = static_cast<int>(ds->buffers_.size()) - firstRecord_;
  // Five filled buffers and a start of 3 leave 2 rows, even if the window could hold 4.
  return std::clamp(n, 0, bufferCount_);
}

bool TDataLink::Bof() const { return DataSet() ? DataSet()->Bof() : true; }
bool TDataLink::Eof() const { return DataSet() ? DataSet()->Eof() : true; }

bool TDataLink::Edit() {
  if (!readOnly_ && dataSource_) dataSource_->Edit();
  // editing_ is not set here; it changes when the dataset's new state comes back through
  // UpdateState.
  return editing_;
}

void TDataLink::UpdateRecord() {
  const std::shared_ptr<bool> alive = alive_;
  updating_ = true;
  // Resets the flag even when UpdateData throws, but not on a link that was freed meanwhile.
  const TScopeExit done([this, &alive] {
    if (*alive) updating_ = false;
  });
  UpdateData();
}

// The defaults for scrolling and layout changes end here too, so a link that overrides only
// RecordChanged still hears of them.
void TDataLink::DataSetChanged() { RecordChanged(nullptr); }
void TDataLink::DataSetScrolled(int) { DataSetChanged(); }
void TDataLink::FocusControl(TField*&) {}
void TDataLink::LayoutChanged() { DataSetChanged(); }
void TDataLink::RecordChanged(TField*) {}

void TDataLink::DataEvent(TDataEvent Event, std::intptr_t Info) {
  // Handled before the active_ test, since this is the event that makes an inactive link active.
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  if (!active_) return;
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
      if (!updating_) RecordChanged(reinterpret_cast<TField*>(Info));
      break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
      int count = 0;
      if (dataSource_->State() != dsSetKey) {
        int active = DataSet()->activeRecord_;
        // Info moves the window along with its rows; count is the further move needed to reach the
        // active row. With a window of 3 starting at 0, Info -1 and active row 2, it would cover
        // -1 to 1, so count is 1 and the start returns to 0.
        int first = firstRecord_ + static_cast<int>(Info);
        int last = first + bufferCount_ - 1;
        if (active > last)
          count = active - last;
        else if (active < first)
          count = active - first;
        firstRecord_ = first + count;
      }
      if (Event == deDataSetChange)
        DataSetChanged();
      else if (Event == deDataSetScroll)
        DataSetScrolled(count);
      else
        LayoutChanged();
      break;
    }
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    case deFocusControl:
      FocusControl(*reinterpret_cast<TField**>(Info));
      break;
    default:
      break;
  }
}

// ---- TFieldDataLink ----

void TFieldDataLink::SetFieldName(const String& Value) {
  if (fieldName_ == Value) return;
  fieldName_ = Value;
  UpdateField();
}

void TFieldDataLink::UpdateField() {
  TField* field = nullptr;
  if (Active() && !fieldName_.empty()) field = DataSet()->FieldByName(fieldName_);
  // A different field drops the pending input and reloads the control; the same field causes no
  // callbacks.
  if (field_ != field) {
    field_ = field;
    EditingChanged();
    RecordChanged(nullptr);
  }
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && field_ && field_->CanModify(); }

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  // Not virtual: a call through a TDataLink pointer skips the CanModify tests made here.
  return Editing() && CanModify();
}

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (OnActiveChange) OnActiveChange(this);
}

void TFieldDataLink::EditingChanged() {
  modified_ = false;
  if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::FocusControl(TField*& Field) {
  // Clearing the reference tells the sender of the event that a control has taken the focus.
  if (Field && Field == field_ && OnFocusControl && OnFocusControl()) Field = nullptr;
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::RecordChanged(TField* Field) {
  if (Field && Field != field_) return;
  if (OnDataChange) OnDataChange(this);
  // Cleared after the handler, so a SetModified made while the control loads its new value does
  // not last.
  modified_ = false;
}

void TFieldDataLink::UpdateData() {
  // A control without changes writes nothing into the record.
  if (!modified_) return;
  if (field_ && OnUpdateData) OnUpdateData(this);
  modified_ = false;
}

// ---- TMasterParamsDataLink ----

TMasterParamsDataLink::TMasterParamsDataLink(TDataSet* Detail, TParams* Params)
    : TDetailDataLink(Detail), params_(Params) {}

bool TMasterParamsDataLink::RefreshParamValues() {
  TDataSet* master = DataSet();
  if (!master || !master->Active() || !params_) return false;
  bool changed = false;
  for (int i = 0; i < params_->Count(); ++i) {
    TParam* p = params_->Items(i);
    TField* f = master->FindField(p->Name());
    // Parameters without a master field of their name keep their value.
    if (!f) continue;
    Variant value = f->Value();
    bool same;
    if (VarIsNull(value) || VarIsNull(p->Value()) || VarIsEmpty(p->Value())) {
      // Null counts as unchanged only if the parameter is null and already bound; an unbound one
      // is assigned, and so reported as changed.
      same = VarIsNull(value) && p->IsNull() && p->Bound();
    } else {
      try {
        same = value == p->Value();
      } catch (const EVariantError&) {
        // Values that cannot be compared count as different, so the parameter takes the master's
        // value.
        same = false;
      }
    }
    if (!same) {
      p->AssignFieldValue(f, value);
      changed = true;
    }
  }
  return changed;
}

void TMasterParamsDataLink::ActiveChanged() {
  if (Active()) {
    // Opening the master with values the parameters already hold does not run OnMasterChange.
    if (RefreshParamValues() && OnMasterChange) OnMasterChange();
  } else if (OnMasterDisable) {
    OnMasterDisable();
  }
}

void TMasterParamsDataLink::CheckBrowseMode() {
  TDataSet* detail = GetDetailDataSet();
  if (detail && detail->Active()) detail->CheckBrowseMode();
}

void TMasterParamsDataLink::RecordChanged(TField* Field) {
  // In dsSetKey the fields hold search keys, not a master record to follow.
  if (DataSource()->State() == dsSetKey) return;
  // A change to a field that no parameter is named after cannot affect the detail; nullptr stands
  // for the whole record and goes on to the comparison.
  if (Field && (!params_ || !params_->FindParam(Field->FieldName()))) return;
  if (RefreshParamValues() && OnMasterChange) OnMasterChange();
}

bool TDataLink::ExecuteAction(TBasicAction* Action) {
  // False tells the caller that the action did not run on this source; UpdateAction makes the same
  // test.
  if (!dataSource_ || !Action || !Action->HandlesTarget(dataSource_)) return false;
  Action->ExecuteTarget(dataSource_);
  return true;
}

bool TDataLink::UpdateAction(TBasicAction* Action) {
  if (!dataSource_ || !Action || !Action->HandlesTarget(dataSource_)) return false;
  Action->UpdateTarget(dataSource_);
  return true;
}

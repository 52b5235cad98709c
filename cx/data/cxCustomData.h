// The data controller: records kept in a storage, items (columns) bound to data fields, the rows a
// view shows (filtered, sorted, grouped), focus, selection, editing through a provider, summaries,
// incremental search and the notifications that tell the owning view what changed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cx/data/cxDataSort.h"
#include "cx/data/cxDataStorage.h"
#include "cx/data/cxEditValueSource.h"
#include "cx/data/cxFilter.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Exceptions.h"

TRENVIK_DECLARE_EXCEPTION(EcxInvalidDataControllerOperation, Exception);
// Both overloads are [[noreturn]], so a function that returns a value may end a failing branch
// with this call and needs no return after it. The implementation must leave by throwing on every
// path: coming back from a [[noreturn]] function is undefined behaviour.
[[noreturn]] void cxRaiseDataControllerError(const String& AMessage);
[[noreturn]] void cxRaiseDataControllerError(int AResString);

// The provider's record index when no record is meant.
constexpr int NoRecordIndex = -2147483647;

TRENVIK_ENUM(TcxDataSortOrder, soNone, soAscending, soDescending);
TRENVIK_ENUM(TcxDataControllerOption, dcoAnsiSort, dcoCaseInsensitive, dcoAssignGroupingValues,
             dcoAssignMasterDetailKeys, dcoSaveExpanding, dcoSortByDisplayText);
using TcxDataControllerOptions = Set<TcxDataControllerOption>;

TRENVIK_ENUM(TcxSummaryKind, skNone, skSum, skMin, skMax, skCount, skAverage);
TRENVIK_ENUM(TcxSummaryPosition, spGroup, spFooter);
TRENVIK_ENUM(TcxSummaryOption, soNullIgnore, soSelectedRecords);
using TcxSummaryOptions = Set<TcxSummaryOption>;

// Data-side change kinds.
constexpr int dcField = 0;
// The change kinds are consecutive numbers from dcField = 0, not bits, so compare them with ==. A
// mask test would mix them up: dcDeleted is 3, which has both the bit of dcRecord (1) and the bit
// of dcNew (2).
constexpr int dcRecord = 1;
constexpr int dcNew = 2;
constexpr int dcDeleted = 3;
constexpr int dcTotal = 4;

// Edit operations and edit state bits.
constexpr int dceopAppend = 1, dceopDelete = 2, dceopEdit = 4, dceopInsert = 8, dceopItemEdit = 16;
// These are bits that combine, such as dceEdit | dceModified = 2 | 8 = 10, so test them with &.
// They share the values 1, 2, 4 and 8 with the dceop set above: 2 is dceEdit here but dceopDelete
// there, so a result of GetEditState must not be tested with a dceop constant, nor one of
// GetEditOperations with a dce constant.
constexpr int dceInsert = 1, dceEdit = 2, dceChanging = 4, dceModified = 8;

class TcxCustomDataController;
class TcxCustomDataControllerInfo;
class TcxCustomDataField;
class TcxCustomDataFieldList;
class TcxCustomDataRelation;
class TcxCustomDataRelationList;
class TcxDataControllerGroups;
class TcxDataControllerSearch;
class TcxDataFilterCriteria;
class TcxDataSelection;
class TcxDataSummary;
class TcxDataSummaryItem;
class TcxUpdateControlInfo;
class TcxDataSummaryGroupItemLink;

// ---------------------------------------------------------------------------------------------
// Provider and record source

class TcxCustomDataProvider;

// A source of records outside the controller's storage (no concrete one is part of the system).
class TcxCustomRecordSource : public TObject {
  TRENVIK_CLASS(TcxCustomRecordSource, TObject);

 public:
  // Plain pointers with no ownership: the class declares no destructor, so destroying a source
  // leaves both providers as they are.
  TcxCustomDataProvider* Provider = nullptr;
  TcxCustomDataProvider* OwnerProvider = nullptr;
  // The methods here speak in handles, the source's own names for records and items, while the
  // controller and the provider speak in record indexes. TcxCustomDataProvider::RecordHandle and
  // RecordIndexOfHandle translate between the two. An index passed where a handle is expected
  // names the right record just when the two numbers happen to match.
  virtual int AppendRecord() = 0;
  virtual void DeleteRecord(int ARecordHandle) = 0;
  virtual void GetDisplayText(int ARecordHandle, int AItemHandle, String& AText) = 0;
  // The value's data as its value type's ResolveDataPointer gives it (a Variant for wide strings).
  virtual bool GetValueBuffer(int ARecordHandle, int AItemHandle, const void*& ABuffer) = 0;
  virtual int GetItemHandle(int AItemIndex) = 0;
  // A source that leaves this false still has to define InsertRecord, which is pure virtual. One
  // that can insert must override both, because the answer here is the default whatever
  // InsertRecord is able to do.
  virtual bool IsInsertSupported() { return false; }
  virtual void GetValue(int ARecordHandle, int AItemHandle, Variant& AValue) = 0;
  virtual int InsertRecord(int ARecordHandle) = 0;
  virtual bool IsNativeCompareSupported() { return false; }
  virtual bool IsNativeCompareFuncSupported() { return false; }
  virtual void LoadRecordHandles() = 0;
  // The result 0 means equal. A source that answers true to IsNativeCompareSupported must
  // therefore override this as well; with the default body every pair of records would compare as
  // equal, and a sort that relies on it would order nothing.
  virtual int NativeCompare(int, int, int) { return 0; }
  virtual void SetRecordCount(int ACount) = 0;
  virtual void SetValue(int ARecordHandle, int AItemHandle, const Variant& AValue) = 0;
};

class TcxCustomDataProvider : public TObject {
  TRENVIK_CLASS(TcxCustomDataProvider, TObject);

 public:
  using TCreateArg = TcxCustomDataController;
  explicit TcxCustomDataProvider(TcxCustomDataController* ADataController);
  ~TcxCustomDataProvider() override;

  TcxCustomDataController* DataController() const { return dataController_; }
  TcxCustomRecordSource* RecordSource() const { return recordSource_; }
  void SetRecordSource(TcxCustomRecordSource* ASource);
  void LoadRecordsFromSource();
  int EditingRecordIndex() const { return editingRecordIndex_; }
  // Starts at -1, whereas the editing index starts at NoRecordIndex; a test written for one of the
  // two does not work for the other.
  int AppendedRecordIndex = -1;
  int LockCount() const { return lockCount_; }
  int LocateCount() const { return locateCount_; }
  bool FieldsChanged = false;
  bool InsertSynchronising = false;
  bool Grouped = false;
  int EditBufferRecord() const { return editBufferRecord_; }

  virtual bool IsCustomDataSourceSupported() { return true; }
  virtual bool IsGridMode() { return false; }
  virtual bool IsActiveDataSet() { return false; }
  virtual bool IsOtherInserting() { return false; }
  virtual bool IsSyncMode() { return false; }
  // Without a record source the answer is false, even though an unbound controller can hold
  // records in its storage. So this tells whether there is something to read records from, not
  // whether there are records.
  virtual bool IsDataAvailable() { return recordSource_ != nullptr; }
  virtual bool CanUpdateFields() { return false; }
  // IsBOF and IsEOF are both true here, which fits the empty bodies of Prior, Next, Last and
  // MoveBy: the base provider has no cursor that could move. A provider with a real cursor has to
  // override the two tests together with the moves.
  virtual bool IsBOF() { return true; }
  virtual bool IsChanging() { return changing_; }
  // The idle mark is NoRecordIndex, not -1 and not any negative number. If editingRecordIndex_
  // held -1, this would report an edit in progress, so code that ends an edit has to put
  // NoRecordIndex back.
  virtual bool IsEditing() { return editingRecordIndex_ != NoRecordIndex; }
  virtual bool IsEOF() { return true; }
  // Asks IsEditing first, so a left-over inserting_ does not count once the edit has ended. It
  // goes through the virtual IsEditing, so a provider that overrides that test changes this one
  // too.
  virtual bool IsInserting() { return IsEditing() && inserting_; }
  virtual bool IsModified() { return modified_; }
  virtual void RecordLoaded(int) {}
  // Of the navigation calls this is the one with an effect here: it drops the FieldsChanged mark.
  // An override that does not call the base version must clear the mark itself where it relies on
  // it.
  virtual void First() { FieldsChanged = false; }
  virtual void Prior() {}
  virtual void Next() {}
  virtual void Last() {}
  virtual void MoveBy(int) {}
  virtual void ScrollBuffer(int) {}
  virtual void SavePosition() {}
  virtual void RestorePosition() {}
  // CanAppend here and CanInsert below both ask CanModify, so overriding CanModify to return false
  // closes both ways of adding a record at once. Override one of the two when just that operation
  // should be refused.
  virtual bool CanAppend() { return CanModify(); }
  virtual bool CanDelete();
  virtual bool EditRecord(int ARecordIndex);
  virtual bool CanInsert() { return CanModify(); }
  virtual bool CanModify() { return true; }
  // Append and Insert differ in nothing but the flag they hand to BeginInserting, true for an
  // append and false for an insert. An override of BeginInserting therefore sees both operations
  // and has to honour the flag.
  virtual void Append() { BeginInserting(true); }
  virtual void Cancel();
  virtual void Delete();
  virtual void DeleteRecords(const std::vector<int>& AList);
  virtual void DeleteSelection();
  virtual void Edit() { DoEdit(); }
  virtual void GetEditValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue,
                            TcxEditValueSource AValueSource);
  virtual void Insert() { BeginInserting(false); }
  virtual void Post();
  virtual void UpdateData();
  virtual bool SetEditValue(int ARecordIndex, TcxCustomDataField* AField, TcxEditValueSource AValueSource,
                            const Variant& AValue);
  virtual void AssignValue(int ARecordIndex, TcxCustomDataField* AField, const Variant& AValue);
  virtual void AssignDefaultValues(int ARecordIndex, const Variant& AGroupValues);
  virtual void BeginEditing();
  virtual void BeginInserting(bool AAppend);
  virtual void ClearChanging() { changing_ = false; }
  virtual void EndEditing();
  virtual void ResetModified() { modified_ = false; }
  // A plain flag, not a counter. If a nested piece of code calls SetChanging and ClearChanging
  // inside an outer pair, its ClearChanging already ends the outer one too, and IsChanging turns
  // false while the outer change is still running.
  virtual void SetChanging() { changing_ = true; }
  // Edit reaches BeginEditing through this separate step, so a descendant can put work around the
  // start of an edit without replacing Edit, which is the public entry.
  virtual void DoEdit() { BeginEditing(); }
  virtual void SetModified() { modified_ = true; }
  // BeginLocate and EndLocate, like Lock and Unlock, count, so they may nest: after two calls of
  // BeginLocate one EndLocate leaves LocateCount at 1. Every begin needs its end, also on paths
  // that leave by an exception, since the counter is not brought back to zero by anything in these
  // bodies.
  virtual void BeginLocate() { ++locateCount_; }
  virtual void EndLocate() { --locateCount_; }
  virtual void Lock() { ++lockCount_; }
  virtual void Unlock() { --lockCount_; }
  virtual int AppendRecordToSource();
  virtual void DeleteRecordFromSource(int ARecordIndex);
  virtual void GetSourceDisplayText(int ARecordIndex, TcxCustomDataField* AField, String& AText);
  // The unbound answers: empty text here, Null from GetValue and -1 from GetActiveRecordIndex. The
  // output argument is overwritten even though nothing was read, so a caller does not see the text
  // of an earlier call. An override should keep that habit.
  virtual void GetDisplayText(int, TcxCustomDataField*, String& AText) { AText.clear(); }
  virtual void GetValue(int, TcxCustomDataField*, Variant& AValue) { AValue = Null(); }
  virtual int GetActiveRecordIndex() { return -1; }
  virtual void GetSourceValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue);
  // The reader that fills a record while loading; the unbound provider loads nothing by reading.
  virtual TcxValueDefReader* CreateValueDefReader() { return nullptr; }
  virtual int InsertRecordToSource(int ARecordIndex);
  virtual void LoadGridModeBuffer() {}
  virtual int CompareValues(int ARecordIndex1, int ARecordIndex2, TcxCustomDataField* AField);
  virtual int NativeCompare(int ARecordIndex1, int ARecordIndex2, TcxCustomDataField* AField);
  virtual void SetSourceDisplayText(int, TcxCustomDataField*, const String&) {}
  virtual void SetRecordCount(int ACount);
  virtual void SetSourceValue(int ARecordIndex, TcxCustomDataField* AField, const Variant& AValue);
  virtual void ActiveChanged(bool AActive);
  virtual void DataChanged(int AKind);
  virtual void DataScrolled(int ADistance);
  virtual void LayoutChanged(int AKind);

  void FreeEditBuffer();
  // The storage dropped its internal records: the edit buffer went with them.
  void InternalRecordsCleared() { editBufferRecord_ = 0; }
  // The record handle of a record, and the record of a handle (-1 when none).
  int RecordHandle(int ARecordIndex);
  int RecordIndexOfHandle(int AHandle);

 private:
  bool changing_ = false;
  TcxCustomRecordSource* recordSource_ = nullptr;
  TcxCustomDataController* dataController_;
  // NoRecordIndex while nothing is edited. It must be read together with inserting_, which tells
  // an insert from an edit of an existing record and has a meaning just while this index is set.
  int editingRecordIndex_ = NoRecordIndex;
  bool inserting_ = false;
  int locateCount_ = 0;
  int lockCount_ = 0;
  bool modified_ = false;
  // 0 stands for no edit buffer: it is the starting value and the one InternalRecordsCleared puts
  // back. With editingRecordIndex_ idle at NoRecordIndex and AppendedRecordIndex at -1, this class
  // has three different marks for "none", so check the field before writing a test.
  int editBufferRecord_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Fields, detail objects, relations

class TcxCustomDataField : public TObject {
  TRENVIK_CLASS(TcxCustomDataField, TObject);

 public:
  using TCreateArg = TcxCustomDataFieldList;
  explicit TcxCustomDataField(TcxCustomDataFieldList* AFieldList) : fieldList_(AFieldList) {}
  ~TcxCustomDataField() override;

  TcxCustomDataFieldList* FieldList() const { return fieldList_; }
  TcxCustomDataController* GetDataController() const;
  int GetIndex() const;
  void SetIndex(int AIndex);
  TObject* Item() const { return item_; }
  void SetItem(TObject* AItem) { item_ = AItem; }
  bool IsInternal() const { return internal_; }
  void SetIsInternal(bool AValue);
  TcxCustomDataField* ReferenceField() const { return referenceField_; }
  void SetReferenceField(TcxCustomDataField* AField);
  // A field with a reference field has the values of that field: the definition, the value type
  // and the stored-text flag are all read from it. One step is followed and no more, because the
  // other field's valueDef_ is read directly and not through its GetValueDef. If A refers to B and
  // B refers to C, A gets B's own valueDef_, not C's. A reference should therefore name a field
  // that holds its definition itself.
  TcxValueDef* GetValueDef() const { return referenceField_ ? referenceField_->valueDef_ : valueDef_; }
  TcxValueTypeClass GetValueTypeClass() const {
    return referenceField_ ? referenceField_->valueTypeClass_ : valueTypeClass_;
  }
  void SetValueTypeClass(TcxValueTypeClass AClass);
  // While a reference is set, the field's own textStored_ is hidden and the referenced field's
  // flag counts. Removing the reference brings the own value back into view, whatever it was left
  // at.
  bool GetTextStored() const { return referenceField_ ? referenceField_->textStored_ : textStored_; }
  void SetTextStored(bool AValue);
  bool ValueCompare = false;
  int SortMode = 0;
  bool Done = false;

  void BeginRecreateData();
  void EndRecreateData();
  void CreateValueDef();
  void FreeValueDef();
  void DataLayoutChanged();

  virtual void TakeOverValueDef(TcxCustomDataField* AField);
  virtual void ComponentRemoved(TComponent*) {}
  virtual bool CanEditValue(TcxEditValueSource AValueSource);
  // In the base class the internal fields are the ones with values that do not come from a bound
  // source. A descendant bound to a data source needs its own answer here for its unbound columns.
  virtual bool IsUnboundValue() { return internal_; }

 private:
  // The list works directly on the private parts of its fields, and it makes fields its friends in
  // return. Treat the two classes as one unit when changing either: neither can rely on the
  // other's public methods having been used.
  friend class TcxCustomDataFieldList;
  TcxCustomDataFieldList* fieldList_;
  bool internal_ = false;
  TObject* item_ = nullptr;
  int recreateLock_ = 0;
  TcxCustomDataField* referenceField_ = nullptr;
  bool textStored_ = false;
  TcxValueDef* valueDef_ = nullptr;
  TcxValueTypeClass valueTypeClass_ = nullptr;
};

class TcxCustomDataFieldList : public TObject {
  TRENVIK_CLASS(TcxCustomDataFieldList, TObject);

 public:
  explicit TcxCustomDataFieldList(TcxCustomDataController* ADataController)
      : dataController_(ADataController) {}
  ~TcxCustomDataFieldList() override;

  TcxCustomDataController* DataController() const { return dataController_; }
  bool FieldDestroyed = false;
  int InternalCount() const { return internalCount_; }

  virtual void ComponentRemoved(TComponent* AComponent);
  void Add(TcxCustomDataField* AField);
  void Remove(TcxCustomDataField* AField);
  void ReassignReferences(TcxCustomDataField* AField);
  void Clear();
  TcxCustomDataField* FindByItem(TObject* AItem) const;
  int GetCount() const { return static_cast<int>(items_.size()); }
  // The index runs over all fields, internal ones included, up to GetCount. It is not an item
  // index: the controller's GetItemField translates those. A negative index is converted to a huge
  // size_t, so at() throws std::out_of_range for -1 just as it does for an index past the end.
  TcxCustomDataField* GetItem(int AIndex) const { return items_.at(static_cast<size_t>(AIndex)); }
  // With five fields of which two are internal this gives 5 - 2 = 3. The result is right just as
  // long as internalCount_ follows every addition, removal and change of a field's internal flag.
  int GetItemCount() const { return GetCount() - internalCount_; }
  int IndexOf(const TcxCustomDataField* AField) const;
  void Move(int ACurIndex, int ANewIndex);
  // AFields (distinct fields of the list) first, in that order; the others after them in theirs.
  void PutFirst(const std::vector<TcxCustomDataField*>& AFields);

 private:
  // Lets a field reach Recount and internalCount_, which have to follow when the field's internal
  // flag changes after it was added.
  friend class TcxCustomDataField;
  void Recount();
  TcxCustomDataController* dataController_;
  int internalCount_ = 0;
  // Raw pointers: destroying the vector alone frees no field and tells none of them, so the life
  // of the fields has to be handled explicitly by the list's methods and destructor.
  std::vector<TcxCustomDataField*> items_;
};

class TcxDetailObject : public TObject {
  TRENVIK_CLASS(TcxDetailObject, TObject);

 public:
  // The link objects are kept as raw pointers, and the vector's own destruction would do nothing
  // for them. The destructor therefore goes through ClearLinkObjects while the vector still
  // exists.
  ~TcxDetailObject() override { ClearLinkObjects(); }
  // -1 while no relation has been made active; relation indexes start at 0. Code that uses this
  // value as an index into the relations has to test for -1 first, since the bounds check of
  // GetItem would throw on it.
  int ActiveRelationIndex = -1;
  bool Expanded = false;

  void ClearLinkObjects();
  void SetRelationCount(int ACount);
  bool IsEmpty() const;
  TObject* GetLinkObject(int AIndex) const;
  int GetLinkObjectCount() const { return static_cast<int>(linkObjects_.size()); }
  void SetLinkObject(int AIndex, TObject* AObject);

 private:
  std::vector<TObject*> linkObjects_;
};

class TcxCustomDataRelation : public TObject {
  TRENVIK_CLASS(TcxCustomDataRelation, TObject);

 public:
  TcxCustomDataRelation(TcxCustomDataRelationList* ARelationList, TObject* AItem);
  ~TcxCustomDataRelation() override;

  // Not owned, and public, so it can be replaced at any time. It is nullptr until a detail
  // controller is attached, and readers have to allow for that.
  TcxCustomDataController* DetailDataController = nullptr;
  TObject* Item() const { return item_; }
  TcxCustomDataRelationList* RelationList() const { return relationList_; }
  void Changed();
  TcxCustomDataController* GetDataController() const;
  int GetIndex() const;

  virtual void FieldRemoved(TcxCustomDataField*) {}
  virtual void Assign(TcxCustomDataRelation*) {}

 private:
  friend class TcxCustomDataRelationList;
  TObject* item_;
  TcxCustomDataRelationList* relationList_;
};

class TcxCustomDataRelationList : public TObject {
  TRENVIK_CLASS(TcxCustomDataRelationList, TObject);

 public:
  explicit TcxCustomDataRelationList(TcxCustomDataController* ADataController)
      : dataController_(ADataController) {}
  ~TcxCustomDataRelationList() override;

  TcxCustomDataController* DataController() const { return dataController_; }
  TcxCustomDataField* DetailField() const { return detailField_; }
  TcxCustomDataRelation* Add(TObject* AItem);
  void Assign(TcxCustomDataRelationList* AList);
  // Counts, so updates may nest: each call needs its own EndUpdate, and the list counts as locked
  // until the last of them.
  void BeginUpdate() { ++lockCount_; }
  void EndUpdate();
  void Clear();
  TcxCustomDataRelation* FindByItem(TObject* AItem) const;
  int GetCount() const { return static_cast<int>(items_.size()); }
  TcxCustomDataRelation* GetItem(int AIndex) const { return items_.at(static_cast<size_t>(AIndex)); }
  int IndexOf(const TcxCustomDataRelation* ARelation) const;
  void Changed(TcxCustomDataRelation* ARelation);
  void FieldRemoved(TcxCustomDataField* AField);
  // Unlike StoredDetailObject below, this may make the detail object when the record has none. Use
  // the other for a mere question about a record, such as whether it is expanded; otherwise asking
  // about every record would leave an object behind on each.
  TcxDetailObject* GetDetailObject(int ARecordIndex);
  // The record's detail object without making one; nullptr when there is none.
  TcxDetailObject* StoredDetailObject(int ARecordIndex);
  bool ClearDetailObject(int ARecordIndex, int ARelationIndex);
  bool IsDetailObjectExist(int ARecordIndex, int ARelationIndex);

 private:
  friend class TcxCustomDataRelation;
  void AddRelation(TcxCustomDataRelation* ARelation);
  void RemoveRelation(TcxCustomDataRelation* ARelation);
  void DoChanged(TcxCustomDataRelation* ARelation);
  TcxCustomDataController* dataController_;
  TcxCustomDataField* detailField_ = nullptr;
  std::vector<TcxCustomDataRelation*> items_;
  int lockCount_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Sorting and grouping lists, the group tree

struct TcxDataSortingEntry {
  // The field is referred to and not owned. An entry must leave every list that holds it before
  // the field is destroyed, which is what Remove is there for.
  TcxCustomDataField* Field;
  TcxDataSortOrder SortOrder;
};

class TcxSortingFieldList : public TObject {
  TRENVIK_CLASS(TcxSortingFieldList, TObject);

 public:
  std::function<void()> OnChanged;

  virtual void ChangeSorting(TcxCustomDataField* AField, TcxDataSortOrder AOrder);
  void Add(TcxCustomDataField* AField, TcxDataSortOrder AOrder);
  void Insert(int AIndex, TcxCustomDataField* AField, TcxDataSortOrder AOrder);
  void Delete(int AIndex);
  void Remove(TcxCustomDataField* AField);
  void Move(int ACurIndex, int ANewIndex);
  void SetSortOrder(int AIndex, TcxDataSortOrder AOrder);
  void Clear();
  int IndexOf(TcxCustomDataField* AField) const;
  TcxDataSortOrder GetSortOrder(TcxCustomDataField* AField) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  // The reference points into the vector. Adding, inserting, deleting or clearing entries can
  // invalidate it, so copy the entry before changing the list, for example when its sort order is
  // to be kept for a later Add.
  const TcxDataSortingEntry& GetEntry(int AIndex) const { return entries_.at(static_cast<size_t>(AIndex)); }
  void AppendMissing(const TcxSortingFieldList* AList);
  void NotifyIfContains(TcxCustomDataField* AField);
  void ChangeGroupIndex(TcxCustomDataField* AField, int AIndex);

 protected:
  // A list without a handler is allowed: calling an empty std::function would throw
  // std::bad_function_call, hence the test. The handler runs inside this call, so the list must
  // already be in its final state when Notify is reached.
  void Notify() {
    if (OnChanged) OnChanged();
  }
  std::vector<TcxDataSortingEntry> entries_;
};

class TcxGroupingFieldList : public TcxSortingFieldList {
  TRENVIK_CLASS(TcxGroupingFieldList, TcxSortingFieldList);

 public:
  void ChangeSorting(TcxCustomDataField* AField, TcxDataSortOrder AOrder) override;
  // The group index of a field is nothing but its position in this list. Moving or removing an
  // entry therefore changes the nesting of the groups: taking out the field at index 0 makes the
  // field at index 1 the outermost grouping.
  int GetGroupIndex(TcxCustomDataField* AField) const { return IndexOf(AField); }
  void SyncSortOrders(const TcxSortingFieldList* ASortingList);
};

struct TcxDataGroupInfo {
  int RowIndex = 0;
  bool Expanded = false;
  int Level = 0;
  // FirstIndex and LastIndex are positions in the sorted record list, not record indexes in the
  // storage. To reach the record itself, the position has to go through the info's
  // GetRecordListItem.
  int FirstIndex = 0;
  int LastIndex = 0;
  Variant SummaryValues;
  // The group's value when the groups were built: the expanded and selected states are saved by
  // it, also after an edit moved the group's first record into another group.
  Variant GroupValue;
};

// A row: expanded (group rows), level (a data row has the number of grouping levels) and record
// index (the group tree itself reports the record-list position here).
struct TcxRowInfo {
  bool Expanded = false;
  // With two grouping fields the group rows have levels 0 and 1 and the data rows level 2. Without
  // grouping a data row has level 0, so the number 0 alone does not tell a group row from a data
  // row: compare with the number of grouping levels.
  int Level = 0;
  int RecordIndex = 0;
};

class TcxDataGroups : public TObject {
  TRENVIK_CLASS(TcxDataGroups, TObject);

 public:
  void Clear();
  int AddField(TcxCustomDataField* AField);
  TcxCustomDataField* GetField(int ALevel) const { return fields_.at(static_cast<size_t>(ALevel)); }
  int GetLevelCount() const { return static_cast<int>(fields_.size()); }
  TcxDataGroupInfo* AddItem();
  // The pointer leads into a vector that holds the groups by value. Another AddItem may move the
  // whole vector, and Clear destroys its contents, so keep the index over such calls and fetch the
  // pointer again.
  TcxDataGroupInfo* GetItem(int AIndex) { return &items_.at(static_cast<size_t>(AIndex)); }
  int GetCount() const { return static_cast<int>(items_.size()); }
  int Find(int ARowIndex, TcxDataGroupInfo*& AItem);
  TcxDataGroupInfo* GetVisibleItem(int ARowIndex, int& AIndex);
  bool IsVisibleItem(int AIndex);
  void GetRowInfo(int ARowIndex, TcxRowInfo& AInfo);
  int GetRowCount();
  void ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive);
  bool MakeVisible(int AIndex, bool AExpandSelf);
  int GetTopLevelCount() const;
  int GetTopLevelItemIndex(int AIndex) const;
  int GetChildCount(int AIndex) const;
  int GetChildIndex(int AIndex, int AChild) const;
  int GetChildRecordListIndex(int AIndex, int AChild) const;
  int GetItemIndexByRowIndex(int ARowIndex, int ALevel = -1);
  int GetLevel(int AIndex) const;
  int FindGroupByRecordListIndex(int APosition, int ALevel) const;
  int GetParentIndex(int AIndex) const;
  // The index of the item whose row a data row or group row belongs to (-1 when none).
  int FindItemIndex(int ARowIndex);
  void RenumberRows();

 private:
  int RenumberLevel(int AIndex, int ALevel, bool AVisible, int& ACounter);
  // One field for each grouping level: the level is the index into this vector, and GetLevelCount
  // is its size. Fields have to be added from the outermost level inwards.
  std::vector<TcxCustomDataField*> fields_;
  std::vector<TcxDataGroupInfo> items_;
};

// ---------------------------------------------------------------------------------------------
// Focus, expanding infos, selection

class TcxDataFocusingInfo : public TObject {
  TRENVIK_CLASS(TcxDataFocusingInfo, TObject);

 public:
  explicit TcxDataFocusingInfo(TcxCustomDataControllerInfo* AControllerInfo)
      : controllerInfo_(AControllerInfo) {}
  bool Changed = false;
  int Level = -1;
  int PrevRecordIndex = -1;
  int RecordIndex = -1;
  int RowIndex = -1;

  void Assign(const TcxDataFocusingInfo* ASource);
  // The row index is left out on purpose of the comparison: collapsing a group above can move the
  // same record from row 8 to row 3 without the focus having gone anywhere else. The level is
  // needed because a group row and a data row can name the same record, and going from one to the
  // other is a change of focus.
  bool IsEqual(const TcxDataFocusingInfo* AInfo) const {
    return RecordIndex == AInfo->RecordIndex && Level == AInfo->Level;
  }
  void SyncFromData();
  void UpdateFromRow();

 private:
  TcxCustomDataControllerInfo* controllerInfo_;
};

// What is remembered of a group over a rebuild. It is found again by level and value, since the
// row and the index of a group can change when the rows are built anew. Two groups of the same
// level with equal values are not told apart by these three fields alone.
struct TcxDataExpandingInfo {
  int Level;
  Variant Value;
  Byte State;
};

// The states are bits of TcxDataExpandingInfo::State and combine: a group row both expanded and
// selected has 1 | 2 = 3. Test them with &, since a comparison with dessExpanded would miss the
// value 3.
constexpr Byte dessExpanded = 1;
constexpr Byte dessSelected = 2;

class TcxDataExpandingInfos : public TObject {
  TRENVIK_CLASS(TcxDataExpandingInfos, TObject);

 public:
  Byte SaveStates = 0;
  void AddField(TcxCustomDataField* AField);
  void Add(int ALevel, const Variant& AValue, Byte AState);
  void ClearIfContains(TcxCustomDataField* AField);
  void Clear();
  void ClearFields() { fields_.clear(); }
  void ClearItems() { items_.clear(); }
  int IndexOfField(TcxCustomDataField* AField) const;
  int Count() const { return static_cast<int>(items_.size()); }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TcxCustomDataField* GetField(int AIndex) const { return fields_.at(static_cast<size_t>(AIndex)); }
  const TcxDataExpandingInfo& GetItem(int AIndex) const { return items_.at(static_cast<size_t>(AIndex)); }

 private:
  // The fields and the saved states are cleared separately, by ClearFields and ClearItems. A saved
  // state knows its level but not its field, so states kept while the fields change would be read
  // against other fields than they were saved for.
  std::vector<TcxCustomDataField*> fields_;
  std::vector<TcxDataExpandingInfo> items_;
};

// Level and RecordIndex say what is selected, RowIndex where it stands at the moment. The row goes
// stale as soon as rows are renumbered by sorting, grouping or expanding; the info's
// UpdateSelectionRows then derives it again from the other two.
struct TcxDataSelectionEntry {
  int Level;
  int RecordIndex;
  int RowIndex;
};

class TcxDataSelection : public TObject {
  TRENVIK_CLASS(TcxDataSelection, TObject);

 public:
  using TCreateArg = TcxCustomDataController;
  explicit TcxDataSelection(TcxCustomDataController* ADataController) : dataController_(ADataController) {}
  ~TcxDataSelection() override = default;

  // -1 means that there is no anchor, and the controller's IsSelectionAnchorExist tests for
  // exactly this value. Being a row index, it names a place in the view and not a record.
  int AnchorRowIndex = -1;
  std::function<void()> OnChanged;
  TcxCustomDataController* DataController() const { return dataController_; }

  virtual void ClearAnchor() { AnchorRowIndex = -1; }
  virtual void AddEntry(int AIndex, int ARowIndex, int ALevel, int ARecord);
  virtual void ClearEntries() { entries_.clear(); }
  virtual void DeleteEntry(int AIndex);
  void SetCount(int ACount);
  void Add(int AIndex, int ARowIndex, int ALevel, int ARecord);
  virtual bool FindByRowIndex(int ARowIndex, int& AIndex) const;

  void Clear();
  void Reset();
  void Delete(int AIndex);
  int FindGroupRow(int AGroupIndex) const;
  int FindRecord(int ARecord) const;
  bool IsRecordSelected(int ARecord) const { return FindRecord(ARecord) != -1; }
  // The index found is thrown away, since just the yes or no matters. As FindByRowIndex is
  // virtual, a selection kept elsewhere needs to override that one method for this test to follow.
  bool IsRowSelected(int ARowIndex) const {
    int i;
    return FindByRowIndex(ARowIndex, i);
  }
  void Sort();
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // The entry can be changed through the reference, and no OnChanged call follows such a write.
  // The reference ends its life when entries are added or removed.
  TcxDataSelectionEntry& GetEntry(int AIndex) { return entries_.at(static_cast<size_t>(AIndex)); }

 protected:
  // Runs the handler within the call, and does nothing while none is set. The methods that change
  // entries_ without reaching this leave the listeners with the old picture of the selection, so a
  // caller using them has to report the change in another way.
  void Notify() {
    if (OnChanged) OnChanged();
  }
  TcxCustomDataController* dataController_;
  std::vector<TcxDataSelectionEntry> entries_;

 public:
  // Entry access for the info's rebuild (no notification).
  std::vector<TcxDataSelectionEntry>& Entries() { return entries_; }
};

// ---------------------------------------------------------------------------------------------
// Controller info: records into rows

// Change bits of the info.
constexpr Word dcicLoad = 0x0001, dcicGrouping = 0x0002, dcicSorting = 0x0004, dcicFocusedRow = 0x0008,
               dcicView = 0x0010, dcicExpanding = 0x0020, dcicResyncFocused = 0x0040, dcicSelection = 0x0080,
               dcicSummary = 0x0100, dcicFocusedRecord = 0x0200;

// Turns the records of the storage into the rows a view shows. The record list is loaded and
// filtered, then sorted, and groups are formed from the sorted list, so records of equal grouping
// values must stand next to each other by then; the sort keys are kept from the one step to the
// other. Focus, selection and expanded states are fitted to the new rows afterwards. Changing the
// order of these steps breaks the later ones.
class TcxCustomDataControllerInfo : public TObject {
  TRENVIK_CLASS(TcxCustomDataControllerInfo, TObject);

 public:
  using TCreateArg = TcxCustomDataController;
  explicit TcxCustomDataControllerInfo(TcxCustomDataController* ADataController);
  ~TcxCustomDataControllerInfo() override;

  TcxCustomDataController* DataController() const { return dataController_; }
  // The pointers these getters give out stay owned by the unique_ptr members below. They are valid
  // as long as the info lives and must not be deleted.
  TcxDataGroups* DataGroups() const { return dataGroups_.get(); }
  TcxDataExpandingInfos* ExpandingInfos() const { return expandingInfos_.get(); }
  TcxDataFocusingInfo* FocusingInfo() const { return focusingInfo_.get(); }
  TcxDataFocusingInfo* PrevFocusingInfo() const { return prevFocusingInfo_.get(); }
  TcxGroupingFieldList* GroupingFieldList() const { return groupingFieldList_.get(); }
  TcxSortingFieldList* SortingFieldList() const { return sortingFieldList_.get(); }
  TcxSortingFieldList* TotalSortingFieldList() const { return totalSortingFieldList_.get(); }
  TcxDataSelection* Selection() const { return selection_.get(); }
  int LockCount() const { return lockCount_; }
  Word Changes() const { return changes_; }
  bool Focusing() const { return focusing_; }
  const std::vector<int>& RecordList() const { return recordList_; }

  virtual void CorrectSelection();
  virtual void Update();

  // Locks nest by counting. While LockCount is above zero, changes should just be collected, so
  // code between BeginUpdate and EndUpdate must not expect the rows to reflect what it has
  // changed.
  void BeginUpdate() { ++lockCount_; }
  void EndUpdate();
  void CheckUpdate();
  void Refresh();
  void SyncFocusedRecord();
  void SummaryChanged(bool ARedrawOnly);
  void ExpandingChanged();
  void FocusedRecordChanged(bool AMarkChanged);
  void SelectionChanged();
  void RemoveField(TcxCustomDataField* AField);
  void FieldChanged(TcxCustomDataField* AField);
  void ChangeSortOrder(TcxCustomDataField* AField, TcxDataSortOrder AOrder);
  void ClearSorting(bool AKeepGroupingOrders);
  void ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive);
  void ChangeGroupIndex(TcxCustomDataField* AField, int AIndex);
  int GetRowCount();
  int GetRowIndexByRecordIndex(int ARecordIndex, bool AMakeVisible);
  void GetRowInfo(int ARowIndex, TcxRowInfo& AInfo, int& ARecordIndex);
  void ChangeRowSelection(int ARowIndex, bool ASelected);
  void ClearSelection();
  void ClearSelectionAnchor() { selection_->ClearAnchor(); }
  int GetSelectedCount() const { return selection_->GetCount(); }
  int GetSelectedRowIndex(int AIndex) const { return selection_->GetEntry(AIndex).RowIndex; }
  bool IsRowSelected(int ARowIndex);
  int GetFocusedRecordIndex();
  int GetFocusedRowIndex() const { return focusingInfo_->RowIndex; }
  int GetPrevFocusedRowIndex() const { return prevFocusingInfo_->RowIndex; }
  // Reads PrevRecordIndex of the previous focus, while GetPrevFocusedRowIndex above reads its
  // RowIndex. The two results come from differently kept fields, so do not assume that the record
  // returned here stands at the row returned there.
  int GetPrevFocusedRecordIndex() const { return prevFocusingInfo_->PrevRecordIndex; }
  bool IsPrevFocusingChanged() const { return prevFocusingInfo_->Changed; }
  void ChangeFocusedRowIndex(int ARowIndex);
  // Counts the records that passed the filter, not those in the storage and not the rows: group
  // rows are not in this list, and records under a collapsed group still are.
  int GetRecordListCount() const { return static_cast<int>(recordList_.size()); }
  // Translates a position into a record index. With a record list of {4, 0, 2}, position 1 gives
  // record 0, and GetRecordListIndex goes the other way, from record 0 to position 1. Both are
  // ints, so mixing them up compiles and shows only with sorted or filtered data.
  int GetRecordListItem(int AIndex) const { return recordList_.at(static_cast<size_t>(AIndex)); }
  int GetRecordListIndex(int ARecordIndex) const;
  // Looks at the groups that have been built and not at the grouping fields. While a grouping
  // field is set but no group exists, this is false; ask GroupingFieldList()->Count() to learn
  // whether grouping has been requested.
  bool IsGrouped() const { return dataGroups_->GetCount() > 0; }
  void CheckRowIndex(int ARowIndex);
  void ChangeFocusedRow(int ARowIndex, bool AForce);
  int FindFocusedRow(bool AKeepExpanding);
  // The first record of a group item (following first children down to the deepest level).
  int GetGroupFirstRecordListIndex(int AItemIndex);
  // Sorts the record list by the total sorting list.
  void Sort();
  // A public way to the protected search. The result is a record-list position or -1, not a record
  // index, so it has to go through GetRecordListItem after the test for -1. The search halves the
  // list, so the list must be sorted by the first ALevelCount grouping fields; on an unsorted list
  // it can miss a group that is there.
  int FindGroupPositionPublic(int AValuesRecord, int ALevelCount) {
    return FindGroupPosition(AValuesRecord, ALevelCount);
  }
  // Saves the group rows' expanded and selected states now, while the records are still those the
  // groups were built from (a reload is about to replace them); the next rebuild keeps them.
  void SaveStatesBeforeReload();
  // A record is about to leave the storage and every later record moves up one index: the group
  // states are saved while the record list still reads the records it was built from, and the
  // focus and the selected rows follow their records.
  void RecordDeleting(int ARecordIndex);
  // Gives every selection entry the row of its record (or group) as the rows stand now.
  void UpdateSelectionRows();

 protected:
  void LoadRecordList();
  void FilterRecords();
  void BuildGroups();
  void SaveStates();
  void SaveStates(Byte AFlags);
  void RestoreExpanding();
  void RestoreFocus();
  void RefocusAfterCollapse();
  void AdjustSelectionToGroups();
  void AdjustSelectionToList();
  void CalculateSummary();
  void NotifyController();
  int GetRecordRow(int AGroupIndex, int APosition, bool AMakeVisible);
  int GetGroupRowOfRecord(int AGroupIndex, int ALevel);
  int FindDeepestGroup(int APosition) const;
  // The record-list position of the first record whose first ALevelCount grouping values equal
  // those of AValuesRecord (a halving search over the sorted list), or -1.
  int FindGroupPosition(int AValuesRecord, int ALevelCount);
  // The record-list position of every record (-1 for records filtered out).
  std::vector<int> RecordPositions() const;
  int CompareRecords(int ARecordIndex1, int ARecordIndex2);
  void PrepareSorting();
  void UnprepareSorting();

 private:
  template <class F>
  void WalkVisibleGroups(bool ASaveCollapsed, F&& AVisit);
  // Collects dcic bits: a change of grouping and sorting together is 0x0002 | 0x0004 = 0x0006. The
  // controller has a member of the same name and type with the dcc bits, where the same numbers
  // mean other things: 0x0004 is dcicSorting here and dccFocus there.
  Word changes_ = 0;
  TcxCustomDataController* dataController_;
  std::unique_ptr<TcxDataGroups> dataGroups_;
  std::unique_ptr<TcxDataExpandingInfos> expandingInfos_;
  bool expandingChanged_ = false;
  bool focusing_ = false;
  std::unique_ptr<TcxDataFocusingInfo> focusingInfo_;
  std::unique_ptr<TcxGroupingFieldList> groupingFieldList_;
  int lockCount_ = 0;
  std::unique_ptr<TcxDataFocusingInfo> prevFocusingInfo_;
  // The record index at each row position before grouping. Its values are indexes into the
  // storage, so when a record is deleted there, the later ones point one record too far until the
  // list is loaded again.
  std::vector<int> recordList_;
  std::unique_ptr<TcxDataSelection> selection_;
  std::unique_ptr<TcxSortingFieldList> sortingFieldList_;
  std::unique_ptr<TcxSortingFieldList> totalSortingFieldList_;
  // The sort keys of the current rebuild, kept from sorting to grouping.
  TcxRecordSortKeys sortKeys_;
  // Indexes of the deepest-level groups, in record-list order.
  std::vector<int> deepest_;
  bool updating_ = false;
  // Tells the next rebuild that the group states have already been saved. Saving them again at
  // that time would read the new records through groups that were built from the old ones, and the
  // values found would belong to other groups.
  bool statesSavedBeforeReload_ = false;
};

// ---------------------------------------------------------------------------------------------
// Filter criteria of a controller

class TcxDataFilterCriteriaItem : public TcxFilterCriteriaItem {
  TRENVIK_CLASS(TcxDataFilterCriteriaItem, TcxFilterCriteriaItem);

 public:
  using TcxFilterCriteriaItem::TcxFilterCriteriaItem;
  TcxCustomDataField* Field() const;
  TcxDataFilterCriteria* DataCriteria();
  void GetDataValue(int ARecordIndex, Variant& AValue) override;
  void GetFieldCaption(String& AText) override;
  void GetFieldName(String& AText) override;
  TObject* GetItemLink() override;

 private:
  // The data field of the link, looked up once per link (evaluation runs once per record).
  mutable TObject* fieldLink_ = nullptr;
  // Valid just for the link in fieldLink_: when the item's link is another one, the field has to
  // be looked up again and both stored together. The two are mutable because Field() is const and
  // still fills them on first use.
  mutable TcxCustomDataField* field_ = nullptr;
};

class TcxDataFilterValueList : public TcxFilterValueList {
  TRENVIK_CLASS(TcxDataFilterValueList, TcxFilterValueList);

 public:
  using TcxFilterValueList::TcxFilterValueList;
  void Load(int AItemIndex);
};

using TcxDataFilterGetValueListEvent =
    std::function<void(TcxFilterCriteria* Sender, int AItemIndex, TcxDataFilterValueList* AValueList)>;

class TcxDataFilterCriteria : public TcxFilterCriteria {
  TRENVIK_CLASS(TcxDataFilterCriteria, TcxFilterCriteria);

 public:
  explicit TcxDataFilterCriteria(TcxCustomDataController* ADataController)
      : dataController_(ADataController) {}
  ~TcxDataFilterCriteria() override;

  TcxCustomDataController* DataController() const { return dataController_; }
  bool Active() const { return active_; }
  void SetActive(bool AValue);
  TcxDataFilterGetValueListEvent OnGetValueList;

  void Assign(TPersistent* ASource) override;
  int GetIDByItemLink(TObject* AItemLink) override;
  TcxFilterCriteriaItem* CreateItem(TcxFilterCriteriaItemList* AParent, TObject* AItemLink,
                                    TcxFilterOperatorKind AOperatorKind, const Variant& AValue,
                                    const String& ADisplayValue) override;
  TObject* GetItemLinkByID(int AID) override;
  TcxFilterValueList* CreateValueList() override { return new TcxDataFilterValueList(this); }
  void DoChanged() override;
  void AssignEvents(TPersistent* ASource) override;
  TcxFilterCriteriaItem* AddItem(TcxFilterCriteriaItemList* AParent, TObject* AItemLink,
                                 TcxFilterOperatorKind AOperatorKind, const Variant& AValue,
                                 const String& ADisplayValue) override;
  TcxFilterCriteriaItem* FindItemByItemLink(TObject* AItemLink) override;
  virtual bool IsFiltering();
  // A static_cast without a check: an override of CreateValueList has to return a
  // TcxDataFilterValueList or a descendant of it. Any other value list would give undefined
  // behaviour here and no error.
  TcxDataFilterValueList* CreateDataValueList() {
    return static_cast<TcxDataFilterValueList*>(CreateValueList());
  }
  bool CriteriaDestroying() const { return destroying_; }
  // The owner's form has been read: conditions read with it are tied to the items read after them.
  void Loaded();

 protected:
  void DefineProperties(TFiler* AFiler) override;

 private:
  TObject* FieldOfLink(TObject* AItemLink);
  bool OwnerStateContains(TComponentStateElement AState) const;
  void ReadStoredCriteria(TStream* AStream);
  TcxCustomDataController* dataController_;
  bool active_ = false;
  bool destroying_ = false;
  // The stored criteria read while the owner's form is read: a form may hold the items the conditions
  // name after them, so the bytes are read again when the form is loaded.
  std::vector<Byte> criteriaReadWhileLoading_;
  // A flag of its own, because an empty byte vector cannot tell "nothing was read" from "a
  // criteria of no bytes was read". It has to be reset together with the bytes once they have been
  // used, so that they are not applied a second time.
  bool hasCriteriaReadWhileLoading_ = false;
};

// ---------------------------------------------------------------------------------------------
// Summaries

class TcxDataSummaryItems;

class TcxCustomDataSummaryItem : public TCollectionItem {
  TRENVIK_CLASS(TcxCustomDataSummaryItem, TCollectionItem);

 public:
  using TCollectionItem::TCollectionItem;
  TcxCustomDataField* DataField() const { return dataField_; }
  virtual TcxCustomDataController* GetDataController() = 0;
  virtual void ItemLinkChanging(TcxCustomDataField*) {}
  TObject* GetItemLink() const;
  void SetItemLink(TObject* AItem);
  void Assign(TPersistent* ASource) override;
  // Unbinds without notification (the data field is going away).
  void ClearDataField() { dataField_ = nullptr; }

 private:
  // The item is bound to a data field, while GetItemLink and SetItemLink deal in the owner's
  // items. The pointer is not owned and has to be cleared before the field goes away;
  // ClearDataField does that without telling anyone.
  TcxCustomDataField* dataField_ = nullptr;
};

class TcxDataSummaryItem : public TcxCustomDataSummaryItem {
  TRENVIK_CLASS(TcxDataSummaryItem, TcxCustomDataSummaryItem);

 public:
  using TcxCustomDataSummaryItem::TcxCustomDataSummaryItem;
  TcxCustomDataController* GetDataController() override;
  const String& Format() const { return format_; }
  void SetFormat(const String& AValue);
  TcxSummaryKind Kind() const { return kind_; }
  void SetKind(TcxSummaryKind AValue);
  TcxSummaryPosition Position();
  void SetPosition(TcxSummaryPosition AValue);
  TcxDataSummaryItems* SummaryItems() const;
  // The value the item itself holds, before its collection has a say. An item in
  // TcxDataFooterSummaryItems may hold spGroup here, the starting value, while the collection's
  // GetItemPosition gives spFooter for it. Decide about a calculation by the collection's answer
  // and not by this one.
  TcxSummaryPosition StoredPosition() const { return position_; }
  // The cast is needed because IsPositionStored is a virtual method that is not const. An override
  // must therefore leave the item unchanged, as this const method promises its callers.
  bool PositionStored() const { return const_cast<TcxDataSummaryItem*>(this)->IsPositionStored(); }

  virtual bool IsPositionStored();
  virtual TcxCustomDataField* GetDataField() { return DataField(); }
  virtual void FormatValue(const Variant& AValue, bool AIsFooter, String& AText);
  void Assign(TPersistent* ASource) override;

 private:
  String format_;
  TcxSummaryKind kind_ = skNone;
  TcxSummaryPosition position_ = spGroup;
};

struct TcxSummaryEventArguments {
  int RecordIndex;
  TcxDataSummaryItem* Item;
};
// Passed to the handler by reference, so what it writes comes back to the calculation. Count and
// Handled have no initial value: whoever fires the event has to set both first, or a handler that
// leaves them alone hands back indeterminate values.
struct TcxSummaryEventOutArguments {
  Variant RecordValue;
  Variant SummaryValue;
  int Count;
  bool Handled;
};
using TcxSummaryEvent =
    std::function<void(TcxDataSummaryItems* ASender, const TcxSummaryEventArguments& Arguments,
                       TcxSummaryEventOutArguments& OutArguments)>;

class TcxDataSummaryItems : public TCollection {
  TRENVIK_CLASS(TcxDataSummaryItems, TCollection);

 public:
  TcxDataSummaryItems(TcxDataSummary* ASummary, TClass AItemClass)
      : TCollection(AItemClass), summary_(ASummary) {}
  TcxDataSummary* Summary() const { return summary_; }
  TPersistent* GetOwner() override;
  TcxSummaryEvent OnSummary;

  virtual TcxSummaryPosition GetItemPosition(TcxDataSummaryItem* AItem) { return AItem->StoredPosition(); }
  // spGroup is what a new item starts with, so just spFooter has to be written to a form. If the
  // initial value of position_ changes, this test must change with it, or a position would be lost
  // in writing.
  virtual bool IsItemPositionStored(TcxDataSummaryItem* AItem) { return AItem->StoredPosition() == spFooter; }
  virtual void AssignEvents(TPersistent* ASource);
  virtual void GetDefaultFormat(TVarType AValueType, TcxSummaryKind AKind, String& AFormat, bool AIsFooter);
  virtual void FormatGroupSummaryText(const Variant&, String& AText) { AText.clear(); }

  TcxDataSummaryItem* Add();
  // nullptr for an item still being constructed (a collection reports the insertion from the
  // item's base constructor).
  TcxDataSummaryItem* GetItem(int AIndex) const { return dynamic_cast<TcxDataSummaryItem*>(Items(AIndex)); }
  int IndexOfItemLink(TObject* AItem) const;
  void Assign(TPersistent* ASource) override;

 protected:
  void Update(TCollectionItem* AItem) override;

 private:
  TcxDataSummary* summary_;
};

class TcxDataFooterSummaryItems : public TcxDataSummaryItems {
  TRENVIK_CLASS(TcxDataFooterSummaryItems, TcxDataSummaryItems);

 public:
  using TcxDataSummaryItems::TcxDataSummaryItems;
  // A footer item stands in the footer whatever position it holds, so the item is not even looked
  // at, and there is nothing about the position worth storing.
  TcxSummaryPosition GetItemPosition(TcxDataSummaryItem*) override { return spFooter; }
  bool IsItemPositionStored(TcxDataSummaryItem*) override { return false; }
};

class TcxDataGroupSummaryItems : public TcxDataSummaryItems {
  TRENVIK_CLASS(TcxDataGroupSummaryItems, TcxDataSummaryItems);

 public:
  using TcxDataSummaryItems::TcxDataSummaryItems;
  const String& BeginText() const { return beginText_; }
  void SetBeginText(const String& AValue);
  const String& EndText() const { return endText_; }
  void SetEndText(const String& AValue);
  const String& Separator() const { return separator_; }
  void SetSeparator(const String& AValue);
  void FormatGroupSummaryText(const Variant& AValues, String& AText) override;
  void Assign(TPersistent* ASource) override;
  // These three tests repeat the literals the members below start with, and the two places must be
  // changed together. A text equal to the default is left out of the form and comes back from the
  // initial value on reading. An empty begin text differs from "(" and is therefore stored.
  bool BeginTextStored() const { return beginText_ != u"("; }
  bool EndTextStored() const { return endText_ != u")"; }
  bool SeparatorStored() const { return separator_ != u","; }

 private:
  void TextChanged();
  String beginText_ = u"(";
  String endText_ = u")";
  String separator_ = u",";
};

class TcxDataSummaryGroup;

class TcxDataSummaryGroupItemLink : public TcxCustomDataSummaryItem {
  TRENVIK_CLASS(TcxDataSummaryGroupItemLink, TcxCustomDataSummaryItem);

 public:
  using TcxCustomDataSummaryItem::TcxCustomDataSummaryItem;
  TcxCustomDataController* GetDataController() override;
  void ItemLinkChanging(TcxCustomDataField* AField) override;
  TcxDataSummaryGroup* SummaryGroup() const;
};

class TcxDataSummaryGroupItemLinks : public TCollection {
  TRENVIK_CLASS(TcxDataSummaryGroupItemLinks, TCollection);

 public:
  TcxDataSummaryGroupItemLinks(TcxDataSummaryGroup* AGroup, TClass AItemClass)
      : TCollection(AItemClass), summaryGroup_(AGroup) {}
  TcxDataSummaryGroup* SummaryGroup() const { return summaryGroup_; }
  TPersistent* GetOwner() override;
  TcxDataSummaryGroupItemLink* Add();
  // Gives nullptr when the item at the index is not, or while it is being constructed not yet, a
  // TcxDataSummaryGroupItemLink. An index out of range is a matter of Items and is not caught by
  // the cast.
  TcxDataSummaryGroupItemLink* GetItem(int AIndex) const {
    return dynamic_cast<TcxDataSummaryGroupItemLink*>(Items(AIndex));
  }
  int IndexOfItemLink(TObject* AItem) const;

 protected:
  void Update(TCollectionItem* AItem) override;

 private:
  TcxDataSummaryGroup* summaryGroup_;
};

class TcxDataSummaryGroups;

class TcxDataSummaryGroup : public TCollectionItem {
  TRENVIK_CLASS(TcxDataSummaryGroup, TCollectionItem);

 public:
  explicit TcxDataSummaryGroup(TCollection* ACollection);
  ~TcxDataSummaryGroup() override;
  TcxDataSummaryGroupItemLinks* Links() const { return links_.get(); }
  TcxDataGroupSummaryItems* SummaryItems() const { return summaryItems_.get(); }
  TcxDataSummaryGroups* Groups() const;
  TcxDataSummary* Summary() const;
  void Assign(TPersistent* ASource) override;

 private:
  // The links say for which items this group counts, and summaryItems_ what is calculated for
  // them. Both are owned here. As members are destroyed in reverse order, the summary items go
  // first and the links after them.
  std::unique_ptr<TcxDataSummaryGroupItemLinks> links_;
  std::unique_ptr<TcxDataGroupSummaryItems> summaryItems_;
};

class TcxDataSummaryGroups : public TCollection {
  TRENVIK_CLASS(TcxDataSummaryGroups, TCollection);

 public:
  explicit TcxDataSummaryGroups(TcxDataSummary* ASummary);
  TcxDataSummary* Summary() const { return summary_; }
  TPersistent* GetOwner() override;
  TcxDataSummaryGroup* Add();
  TcxDataSummaryGroup* GetItem(int AIndex) const { return dynamic_cast<TcxDataSummaryGroup*>(Items(AIndex)); }
  TcxDataSummaryGroup* FindByItemLink(TObject* AItem) const;

 protected:
  void Update(TCollectionItem* AItem) override;

 private:
  TcxDataSummary* summary_;
};

class TcxDataSummary : public TPersistent {
  TRENVIK_CLASS(TcxDataSummary, TPersistent);

 public:
  explicit TcxDataSummary(TcxCustomDataController* ADataController);
  ~TcxDataSummary() override;

  TcxCustomDataController* DataController() const { return dataController_; }
  TPersistent* GetOwner() override;
  TcxDataGroupSummaryItems* DefaultGroupSummaryItems() const { return defaultGroupSummaryItems_.get(); }
  TcxDataFooterSummaryItems* FooterSummaryItems() const { return footerSummaryItems_.get(); }
  TcxDataSummaryGroups* SummaryGroups() const { return summaryGroups_.get(); }
  // Returned by value: adding an option to the result changes a copy and nothing else. Change the
  // copy and give it to SetOptions.
  TcxSummaryOptions Options() const { return options_; }
  void SetOptions(TcxSummaryOptions AValue);
  TNotifyEvent OnAfterSummary;
  // A reference to the stored result and not a copy. A new calculation changes what it shows, so
  // copy the Variant when the old totals are to be compared with the new ones.
  const Variant& FooterSummaryValues() const { return footerSummaryValues_; }

  // A calculation goes through two vectors with one slot per summary item. InitValues prepares
  // them, CalculateRange adds the records from AFirst to ALast, and FinishValues turns the slots
  // into the result Variant. The counts run along with the values because a kind such as skAverage
  // can be finished only when the number of values is known. An override of one stage must keep
  // the slots in the order of the items.
  virtual void InitValues(TcxDataSummaryItems* AItems, std::vector<int>& ACounts,
                          std::vector<Variant>& AValues);
  virtual void CalculateRange(TcxDataSummaryItems* AItems, int AFirst, std::vector<Variant>& AValues,
                              std::vector<int>& ACounts, int ALast);
  virtual void Changed(bool ARedrawOnly);
  virtual void DoAfterSummary();
  virtual void FinishValue(TcxDataSummaryItem* AItem, Variant& AValue, int ACount);
  virtual void CalculateItem(TcxDataSummaryItem* AItem, int ARecordIndex, int& ACount, Variant& AValue);
  virtual void FinishValues(TcxDataSummaryItems* AItems, const std::vector<int>& ACounts, Variant& AResult,
                            std::vector<Variant>& AValues);
  virtual int GetSummaryRecordIndex(int APosition);
  virtual bool IsValidValueIndex(const Variant& AValues, int AIndex);
  virtual void DoChanged(bool ARedrawOnly);
  virtual void AssignEvents(TPersistent* ASource);
  virtual void Calculate();
  virtual void CalculateFooterSummary();
  virtual void CalculateGroupSummaries();
  // Adds one record's value to a running result (the kinds' arithmetic of CalculateItem).
  void Accumulate(TcxDataSummaryItem* AItem, const Variant& ARecordValue, int& ACount, Variant& AValue);

  Variant GetFooterSummaryValue(int AIndex);
  String GetFooterSummaryText(int AIndex);
  TcxDataGroupSummaryItems* GetGroupSummaryItems(int ALevel);
  String GetGroupSummaryText(int ARowIndex);
  int GetGroupFooterItemIndex(int ALevel, TObject* AItem);
  bool GetGroupFooterSummaryText(int ARowIndex, int ALevel, String& AText, int AItemIndex);
  void BeginUpdate();
  void EndUpdate();
  void CancelUpdate();
  void FieldRemoved(TcxCustomDataField* AField);
  void Assign(TPersistent* ASource) override;
  bool Destroying() const { return destroying_; }

 private:
  TcxCustomDataController* dataController_;
  std::unique_ptr<TcxDataGroupSummaryItems> defaultGroupSummaryItems_;
  std::unique_ptr<TcxDataFooterSummaryItems> footerSummaryItems_;
  std::unique_ptr<TcxDataSummaryGroups> summaryGroups_;
  void CalculateGroupSummariesInOnePass();
  void CalculateGroupSummariesByLevel(TcxDataGroups* AGroups);
  TcxSummaryOptions options_;
  Variant footerSummaryValues_;
  int lockCount_ = 0;
  bool destroying_ = false;
  bool inAfterSummary_ = false;
};

// ---------------------------------------------------------------------------------------------
// Search, locate objects, readers, notifications

class TcxDataControllerSearch : public TObject {
  TRENVIK_CLASS(TcxDataControllerSearch, TObject);

 public:
  explicit TcxDataControllerSearch(TcxCustomDataController* ADataController)
      : dataController_(ADataController) {}
  bool Locate(int AItemIndex, const String& AText);
  bool LocateNext(bool AForward);
  void Cancel();
  int GetItemIndex() const;
  bool GetSearching() const;
  String GetSearchText() const;
  void SetItemIndex(int AItemIndex);
  // A flag and not a counter, unlike the locks of the provider and the info: after two calls of
  // Lock a single Unlock opens the search again. Code that may run inside another locked stretch
  // has to look at Locked() first and restore what it found.
  void Lock() { locked_ = true; }
  void Unlock() { locked_ = false; }
  bool Locked() const { return locked_; }

 private:
  bool DoSearch(int AFrom, int ATo, const String& AText);
  TcxCustomDataController* dataController_;
  bool locked_ = false;
};

class TcxDataControllerLocateObject : public TObject {
  TRENVIK_CLASS(TcxDataControllerLocateObject, TObject);

 public:
  explicit TcxDataControllerLocateObject(TcxCustomDataController* ADataController)
      : dataController_(ADataController) {}
  // A virtual call in a destructor runs this class's ReleaseRecord and not an override, since the
  // descendant's part is already gone by then. A descendant with more to release must do that in a
  // destructor of its own.
  ~TcxDataControllerLocateObject() override { ReleaseRecord(); }
  TcxCustomDataController* DataController() const { return dataController_; }
  int RecordIndex() const { return recordIndex_; }
  virtual void ReleaseRecord();
  // The values to look for are put into the object first, through ReadValues, and this then
  // searches for a record that has them. The derived classes differ in which fields they compare.
  virtual int FindRecordIndex() = 0;
  void ReadValues(TcxValueDefReader* AReader);

 protected:
  TcxCustomDataController* dataController_;
  int recordIndex_ = 0;
};

class TcxDataControllerKeyLocateObject : public TcxDataControllerLocateObject {
  TRENVIK_CLASS(TcxDataControllerKeyLocateObject, TcxDataControllerLocateObject);

 public:
  using TcxDataControllerLocateObject::TcxDataControllerLocateObject;
  // Filled by the caller before the search: the vector starts empty and nothing in the declaration
  // fills it. The fields are referred to, not owned.
  std::vector<TcxCustomDataField*> Fields;
  int FindRecordIndex() override;
};

class TcxDataControllerGroupLocateObject : public TcxDataControllerLocateObject {
  TRENVIK_CLASS(TcxDataControllerGroupLocateObject, TcxDataControllerLocateObject);

 public:
  explicit TcxDataControllerGroupLocateObject(TcxCustomDataController* ADataController);
  int Level() const { return level_; }
  void SetLevel(int AValue);
  int FindRecordIndex() override;
  const std::vector<TcxCustomDataField*>& GroupingFields() const { return groupingFields_; }

 private:
  void UpdateFindFields();
  // The grouping fields and the search fields are kept apart because the search depends on the
  // level as well: UpdateFindFields has to bring findFields_ up to date whenever level_ changes,
  // or a search would compare the fields of the earlier level.
  std::vector<TcxCustomDataField*> groupingFields_;
  std::vector<TcxCustomDataField*> findFields_;
  int level_ = 0;
  bool halvingSearch_ = true;
};

class TcxValueDefUnboundReader : public TcxValueDefReader {
  TRENVIK_CLASS(TcxValueDefUnboundReader, TcxValueDefReader);

 public:
  ~TcxValueDefUnboundReader() override { ClearValues(); }
  void SetValue(TcxValueDef* AValueDef, const Variant& AValue);
  Variant GetValue(TcxValueDef* AValueDef) override;
  bool IsValueSkipped(TcxValueDef* AValueDef) override;
  void ClearValues();
  // Cuts the reader back to its first ACount definitions.
  void Truncate(int ACount);
  int Count() const { return static_cast<int>(defs_.size()); }

 private:
  // defs_ and values_ are parallel: the value at index i belongs to the definition at index i.
  // Adding, truncating and clearing must treat both alike, and Count looks at defs_ alone. As each
  // value sits in its own allocation, its address stays the same when the vector grows.
  std::vector<TcxValueDef*> defs_;
  std::vector<std::unique_ptr<Variant>> values_;
};

class TcxValueDefRecordReader : public TcxValueDefReader {
  TRENVIK_CLASS(TcxValueDefRecordReader, TcxValueDefReader);

 public:
  // The record is remembered by its index and nothing is copied, so the values are read when they
  // are asked for. Inserting or deleting a record in front of it makes the reader deliver another
  // record; use it up before such a change.
  TcxValueDefRecordReader(TcxCustomDataController* ADataController, int ARecordIndex)
      : dataController_(ADataController), recordIndex_(ARecordIndex) {}
  String GetDisplayText(TcxValueDef* AValueDef) override;
  Variant GetValue(TcxValueDef* AValueDef) override;
  bool IsValueSkipped(TcxValueDef* AValueDef) override;

 private:
  TcxCustomDataController* dataController_;
  int recordIndex_;
};

// The base of what UpdateControl hands to the owning view. It carries no data: a receiver tells
// the kind of change from the object's class, which is why the layout, data and search infos
// further down can be empty classes.
class TcxUpdateControlInfo : public TObject {
  TRENVIK_CLASS(TcxUpdateControlInfo, TObject);
};

class TcxFocusedRecordChangedInfo : public TcxUpdateControlInfo {
  TRENVIK_CLASS(TcxFocusedRecordChangedInfo, TcxUpdateControlInfo);

 public:
  // The order of the arguments needs care: previous record, new item row flag, row, previous row,
  // record. Four of the five are ints, so a swapped pair compiles without complaint. The members
  // are declared in the same order, which is also the order they are initialized in.
  TcxFocusedRecordChangedInfo(int APrevFocusedRecordIndex, bool ANewItemRowFocusingChanged,
                              int AFocusedRowIndex, int APrevFocusedRowIndex, int AFocusedRecordIndex)
      : PrevFocusedRecordIndex(APrevFocusedRecordIndex),
        NewItemRowFocusingChanged(ANewItemRowFocusingChanged),
        FocusedRowIndex(AFocusedRowIndex),
        PrevFocusedRowIndex(APrevFocusedRowIndex),
        FocusedRecordIndex(AFocusedRecordIndex) {}
  int PrevFocusedRecordIndex;
  bool NewItemRowFocusingChanged;
  int FocusedRowIndex;
  int PrevFocusedRowIndex;
  int FocusedRecordIndex;
};

class TcxFocusedRowChangedInfo : public TcxUpdateControlInfo {
  TRENVIK_CLASS(TcxFocusedRowChangedInfo, TcxUpdateControlInfo);

 public:
  TcxFocusedRowChangedInfo(int APrevFocusedRowIndex, int AFocusedRowIndex)
      : PrevFocusedRowIndex(APrevFocusedRowIndex), FocusedRowIndex(AFocusedRowIndex) {}
  int PrevFocusedRowIndex;
  int FocusedRowIndex;
};

class TcxSelectionChangedInfo : public TcxUpdateControlInfo {
  TRENVIK_CLASS(TcxSelectionChangedInfo, TcxUpdateControlInfo);

 public:
  // Leaves the row list empty, so GetCount is 0 although the selection has changed. A receiver
  // that repaints just the listed rows would repaint nothing then, so it has to treat an empty
  // list as a case of its own.
  TcxSelectionChangedInfo() = default;
  TcxSelectionChangedInfo(int APrevRowIndex, int ARowIndex);
  int GetCount() const { return static_cast<int>(rows_.size()); }
  int GetRowIndex(int AIndex) const { return rows_.at(static_cast<size_t>(AIndex)); }

 private:
  std::vector<int> rows_;
};

class TcxLayoutChangedInfo : public TcxUpdateControlInfo {
  TRENVIK_CLASS(TcxLayoutChangedInfo, TcxUpdateControlInfo);
};
class TcxDataChangedInfo : public TcxUpdateControlInfo {
  TRENVIK_CLASS(TcxDataChangedInfo, TcxUpdateControlInfo);
};
class TcxSearchChangedInfo : public TcxUpdateControlInfo {
  TRENVIK_CLASS(TcxSearchChangedInfo, TcxUpdateControlInfo);
};

// ---------------------------------------------------------------------------------------------
// Grouping access

class TcxDataControllerGroups : public TObject {
  // Keep the kinds of index apart here: row indexes count what is visible, group indexes run over
  // the group tree, and item indexes name columns. If group 0 is collapsed over its subgroup 1 and
  // group 2 is the next one on the top level, row 1 shows group 2. GetGroupIndexOfRow turns a row
  // index into a group index.
  TRENVIK_CLASS(TcxDataControllerGroups, TObject);

 public:
  explicit TcxDataControllerGroups(TcxCustomDataController* ADataController)
      : dataController_(ADataController) {}
  void ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive);
  void ChangeGroupIndex(int AItemIndex, int AGroupIndex);
  int GetGroupingItemCount() const;
  int GetGroupingItemIndex(int AIndex) const;
  int GetItemGroupIndex(int AItemIndex) const;
  void AddRowRecords(std::vector<int>& AList, int ARowIndex);
  void AddGroupRecords(std::vector<int>& AList, int AGroupIndex);
  int GetChildCount(int AGroupIndex) const;
  int GetChildGroupIndex(int AGroupIndex, int AChildIndex) const;
  int GetChildRecordIndex(int AGroupIndex, int AChildIndex) const;
  int GetGroupIndexOfRow(int ARowIndex) const;
  int GetLevel(int AGroupIndex) const;

 private:
  TcxDataGroups* DataGroups() const;
  TcxCustomDataController* dataController_;
};

// ---------------------------------------------------------------------------------------------
// The controller

class TcxCustomDataController;

// The controller is a TPersistent, and free notifications reach components only, so this component
// stands in for it and holds a pointer back. The pointer is not owned: the notifier must not
// outlive the controller while notifications can still arrive.
class TcxDataControllerNotifier : public TComponent {
  TRENVIK_CLASS(TcxDataControllerNotifier, TComponent);

 public:
  TcxDataControllerNotifier(TComponent* AOwner, TcxCustomDataController* ADataController)
      : TComponent(AOwner), dataController_(ADataController) {}

 protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override;

 private:
  TcxCustomDataController* dataController_;
};

// Controller change flags.
constexpr Word dccLayout = 0x0001, dccData = 0x0002, dccFocus = 0x0004, dccSelection = 0x0008,
               dccDetail = 0x0010, dccSummary = 0x0020, dccSearch = 0x0040, dccSorting = 0x0080,
               dccGrouping = 0x0100, dccSyncMasterRecord = 0x0200;

using TcxDataControllerCompareEvent =
    std::function<void(TcxCustomDataController* ADataController, int ARecordIndex1, int ARecordIndex2,
                       int AItemIndex, const Variant& V1, const Variant& V2, int& Compare)>;
using TcxDataChangedListener = std::function<void(TcxCustomDataController* Sender)>;
using TcxUpdateControlEvent = std::function<void(TcxUpdateControlInfo* AInfo)>;
using TcxForEachRowProc = std::function<void(void* AData, int ARowIndex, const TcxRowInfo& ARowInfo)>;
using TcxForEachDetailProc = std::function<void(void* AData, TcxCustomDataController* ADataController)>;

// Ties the parts together: the storage holds the records, the field list describes their values,
// the info makes rows of them, the provider carries edits, and the filter, summary, search and
// groups objects work through this class. The parts are empty unique_ptrs until Initialize has
// made them, and many inline methods here use them without a test, so nothing but Initialize may
// be called on a freshly constructed controller.
class TcxCustomDataController : public TPersistent {
  TRENVIK_CLASS(TcxCustomDataController, TPersistent);

 public:
  explicit TcxCustomDataController(TComponent* AOwner);
  ~TcxCustomDataController() override;
  // Sets the destroying flag so that notifications from the parts are ignored; a descendant's
  // destructor calls it first.
  void BeforeDestruction();
  // Creates the parts through the class factories; called once right after construction (the
  // factories are virtual, so a descendant's own classes are used). See cxCreateDataController.
  virtual void Initialize();

  TComponent* Owner() const { return owner_; }
  TPersistent* GetOwner() override { return owner_; }
  TcxCustomDataControllerInfo* DataControllerInfo() const { return info_.get(); }
  TcxDataStorage* DataStorage() const { return storage_.get(); }
  TcxCustomDataFieldList* Fields() const { return fields_.get(); }
  TcxDataFilterCriteria* Filter() const { return filter_.get(); }
  // Copies the contents with Assign and takes no ownership: the caller keeps AValue, and pointers
  // obtained from Filter() earlier stay good. SetSummary below works in the same way.
  void SetFilter(TcxDataFilterCriteria* AValue) { filter_->Assign(AValue); }
  TcxDataSummary* Summary() const { return summary_.get(); }
  void SetSummary(TcxDataSummary* AValue) { summary_->Assign(AValue); }
  TcxDataControllerSearch* Search() const { return search_.get(); }
  TcxDataControllerGroups* Groups() const { return groups_.get(); }
  TcxCustomDataProvider* Provider() const { return provider_.get(); }
  // The component through which the controller receives free notifications of dataset fields.
  TComponent* NotifierComponent() const { return notifier_; }
  TcxDataControllerOptions GetOptions() const { return options_; }
  void SetOptions(TcxDataControllerOptions AValue);
  bool IsDestroying() const { return destroying_; }
  // Turns false once the controller is freed: held over a handler call that may free it (a view
  // closing its form from the controller's event), so that the caller stops there.
  std::shared_ptr<bool> AliveToken() const { return alive_; }
  bool Locating() const { return locating_; }
  void SetLocating(bool AValue) { locating_ = AValue; }
  TcxCustomDataField* RecordHandleField() const { return recordHandleField_; }
  bool MultiSelect() const { return multiSelect_; }
  bool NewItemRowEnabled() const { return newItemRowEnabled_; }
  bool NewItemRowFocused() const { return newItemRowFocused_; }
  bool GroupingChangedMark = false;
  bool SortingChangedMark = false;
  bool DeferredSummary = false;
  // The state of a running search is held here by the controller and not by
  // TcxDataControllerSearch, whose own members are a lock flag and the pointer to its controller.
  // The three belong together: when a search ends, the field and the text must not be left to be
  // taken for a current one.
  TcxCustomDataField* SearchField = nullptr;
  bool Searching = false;
  String SearchText;

  TcxDataControllerCompareEvent OnCompare;
  TNotifyEvent OnDataChanged;
  TNotifyEvent OnGroupingChanged;
  TNotifyEvent OnSortingChanged;
  TcxUpdateControlEvent OnUpdateControl;

  // --- class factories and the virtual slots
  void Assign(TPersistent* ASource) override;
  virtual TcxCustomDataField* CreateInternalField();
  virtual TcxCustomDataField* CreateField();
  virtual int GetRecordIndexToEdit();
  virtual bool CanChangeDetailExpanding(int, bool) { return true; }
  virtual bool ChangeFocusedRecord(int ARecordIndex);
  virtual bool CanSelectRow(int) { return true; }
  virtual void CheckBrowseMode() {}
  virtual bool CanChangeFocus() { return true; }
  virtual void CopyRecord(int ASource, int ADest);
  virtual void RecordInserted(int ARecordIndex);
  virtual void RecordDeleted(int ARecordIndex);
  virtual void DoDataChanged();
  virtual bool IsIncrementalFilterMatch(int ARecordIndex);
  virtual void DoRecordLoaded(int ARecordIndex) { provider_->RecordLoaded(ARecordIndex); }
  virtual bool IncrementalSearch(const String&, bool, bool) { return false; }
  virtual TObject* FindItemByID(int AID);
  // Looks the item up by ID and not by pointer, so AItem need not belong to this controller.
  // GetItemID gives -1 for every item in the base class, so a descendant has to override it,
  // together with FindItemByID where needed, before items can be told apart.
  virtual TObject* FindSameItem(TObject* AItem) { return FindItemByID(GetItemID(AItem)); }
  virtual int GetCurrentRecordIndex() { return GetFocusedRecordIndex(); }
  virtual TcxCustomDataProvider* CreateDataProvider() { return new TcxCustomDataProvider(this); }
  virtual TcxDataSelection* CreateDataSelection() { return new TcxDataSelection(this); }
  virtual int GetEditOperations();
  virtual int GetEditState();
  virtual int GetDefaultActiveRelationIndex() { return 0; }
  // Hands the field list to the new field, so fields_ must exist before the first field is made;
  // Initialize has to create the list ahead of its fields. An override must pass the same list on,
  // or the field could not find its controller.
  virtual TcxCustomDataField* CreateDataField() { return new TcxCustomDataField(fields_.get()); }
  virtual TcxDataFilterCriteria* CreateFilterCriteria() { return new TcxDataFilterCriteria(this); }
  virtual void GetFieldDisplayText(int ARecordIndex, TcxCustomDataField* AField, String& AText);
  virtual int GetItemID(TObject*) { return -1; }
  virtual void GetFieldValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue);
  virtual int GetActiveRecordIndex();
  virtual TcxCustomDataRelation* CreateRelation(TcxCustomDataRelationList* AList, TObject* AItem) {
    return new TcxCustomDataRelation(AList, AItem);
  }
  virtual TcxDataSummary* CreateSummary() { return new TcxDataSummary(this); }
  // The class given has to be TcxDataSummaryItem or a descendant. The collections look at their
  // items through a dynamic_cast to that class, so an unrelated class would give items that
  // GetItem reports as nullptr.
  virtual TClass GetSummaryItemClass();
  virtual TClass GetSummaryGroupItemLinkClass();
  virtual bool IsProviderField(TcxCustomDataField* AField);
  virtual bool IsSingleSelect() { return !multiSelect_; }
  virtual bool IsLoading();
  virtual bool CanLoadData();
  bool HasRecordSource() const { return provider_->RecordSource() != nullptr; }
  // Whether the records can be read again from where they came from (a record source, a dataset);
  // an unbound controller's storage is their only copy.
  virtual bool CanRereadRecords() { return HasRecordSource(); }
  virtual void LoadData();
  virtual void NotifyPendingDependents() {}
  virtual void DoUpdateField(TcxCustomDataField*) {}
  virtual void CopyRecordValue(TcxValueDef* AValueDef, int ASource, int ADest, TcxValueDefReader* AReader);
  virtual void Notification(TComponent* AComponent);
  virtual void UpdateStorage();
  virtual void AfterLoadStorage();
  virtual void ResetSelectionToFocused();
  virtual void UpdateFields();
  virtual void SyncFocusedRecord();
  // SyncFocusedRecord because the rows were reloaded for a changed layout, a detail clone loaded
  // its rows or the filter changed, not because the data side moved: the masters of a detail
  // pattern stay where the user left them then.
  void SyncFocusedRecordAfterRowsChanged();
  bool IsSyncingAfterRowsChanged() const { return syncingAfterRowsChanged_; }
  virtual void RelationsChanged(TcxCustomDataRelation* ARelation);
  virtual void InternalRecordsCleared();
  virtual void FieldRemoved(TcxCustomDataField* AField);
  // A filter change: a pending edit is posted (a failing post keeps it and raises), then the rows
  // are rebuilt.
  virtual void PostAndRefresh();
  // Posts a modified edit, ends an unmodified one.
  virtual void PostPendingEdit() { Post(); }
  virtual void SummaryChanged(bool ARedrawOnly);
  virtual void ActiveChanged(bool AActive);
  virtual void DataChanged(int AKind);
  virtual void DataScrolled(int ADistance);
  virtual void LayoutChanged(int AKind);
  virtual void FocusedRowChanging(int) {}
  virtual void DoValueTypeClassChanged(int) {}
  virtual void UpdateControl(TcxUpdateControlInfo* AInfo);
  // An override can let a search see another text than the view shows. IsDisplayTextStoredText
  // must then stay false for the item, because a search may otherwise compare the stored text in
  // place and this method would not be asked.
  virtual void GetSearchDisplayText(int ARecordIndex, int AItemIndex, String& AText) {
    GetDisplayText(ARecordIndex, AItemIndex, AText);
  }
  // Whether the item's display text is its stored text itself, so a search may compare that in place.
  virtual bool IsDisplayTextStoredText(int) { return false; }
  // AField's stored wide text of the record where it lies (empty for Null), valid until the record
  // changes; false when the field's values are not held so.
  bool GetStoredTextView(int ARecordIndex, TcxCustomDataField* AField, std::u16string_view& AText);
  virtual void GetFilterDisplayText(int ARecordIndex, int AItemIndex, String& AText) {
    GetDisplayText(ARecordIndex, AItemIndex, AText);
  }
  virtual int CompareRecordValues(int ARecordIndex1, int ARecordIndex2, TcxCustomDataField* AField);
  // Puts the lower index first: for 2 and 5 the result is -3. The difference of two indexes that
  // are not negative fits an int, but with NoRecordIndex as one side it can overflow, so pass
  // indexes of real records.
  virtual int CompareRecordIndexes(int ARecordIndex1, int ARecordIndex2) {
    return ARecordIndex1 - ARecordIndex2;
  }
  virtual int CompareRecordsByEntry(int ARecordIndex1, int ARecordIndex2, const TcxDataSortingEntry& AEntry);
  virtual void GetComparedValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue);
  virtual bool IsValueCompareNeeded(TcxCustomDataField* AField);
  virtual bool IsStringCompare(TcxCustomDataField* AField);
  virtual bool IsSortByDisplayText(TcxCustomDataField* AField);
  virtual void AddItem(TObject* AItem);
  virtual void Loaded();
  virtual void RemoveItem(TObject* AItem);
  virtual void UpdateItemIndexes();
  virtual bool ExecuteAction(TObject*) { return false; }
  virtual bool UpdateAction(TObject*) { return false; }
  virtual void ChangeItemValueCompare(int AItemIndex, bool AValue);
  virtual void ChangeItemTextStored(int AItemIndex, bool AValue);
  virtual void ChangeValueTypeClass(int AItemIndex, TcxValueTypeClass AClass);
  // The owner's item (column) at an index; by default the items in the order they were added.
  virtual TObject* GetItem(int AIndex);
  // Internal fields are not counted. A descendant that overrides GetItem to use the owner's
  // columns has to keep this number in step, since item indexes are expected to run from 0 to one
  // less than it.
  virtual int GetItemCount() { return fields_->GetItemCount(); }
  virtual bool GetItemValueCompare(int AItemIndex);
  virtual bool GetItemTextStored(int AItemIndex);
  // Override this to group by something other than the field's plain value. The sort order has to
  // bring records with equal grouping values together as well, because groups are formed from the
  // sorted list and found in it by a halving search.
  virtual void GetGroupingValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue) {
    GetFieldValue(ARecordIndex, AField, AValue);
  }
  virtual void GetGroupValues(int ARecordIndex, Variant& AValues);
  virtual void GetDisplayText(int ARecordIndex, int AItemIndex, String& AText);
  virtual int GetRecordCount() { return storage_->RecordCount(); }
  virtual void GetValue(int ARecordIndex, int AItemIndex, Variant& AValue);
  virtual void Refresh();
  virtual void SetDisplayText(int ARecordIndex, int AItemIndex, const String& AText);
  virtual void SetRecordCount(int ACount);
  virtual void SetValue(int ARecordIndex, int AItemIndex, const Variant& AValue);
  virtual void Append();
  virtual void Cancel();
  virtual bool CanInitEditing(int AItemIndex);
  virtual void DeleteFocused();
  virtual void DeleteSelection();
  virtual void Edit();
  // Sets ADone to false and does nothing else, so the caller learns that no control took the
  // focus. An override that does move the focus has to set ADone to true itself.
  virtual void FocusControl(int, bool& ADone) { ADone = false; }
  virtual Variant GetEditValue(int AItemIndex, TcxEditValueSource AValueSource);
  virtual TcxEditValueSource GetItemValueSource(int) { return evsText; }
  virtual void Insert();
  virtual void Post();
  // Goes to UpdateData of the provider. The controller has a method of the same name a few lines
  // down with an empty body; calling that one instead would leave the edited values where they
  // are.
  virtual void PostEditingData() { provider_->UpdateData(); }
  virtual bool SetEditValue(int AItemIndex, const Variant& AValue, TcxEditValueSource AValueSource);
  virtual void UpdateData() {}
  virtual int GetEditingRecordIndex();
  virtual int GetNewItemRecordIndex();
  virtual int GetMasterRecordIndex() { return masterRecordIndex_; }
  virtual TcxCustomDataRelation* GetMasterRelation() { return masterRelation_; }
  // Tests the member and not the virtual GetMasterRelation. A descendant that overrides
  // GetMasterRelation to find its relation elsewhere must override this as well, or the controller
  // would return a relation and still say that it is no detail.
  virtual bool IsDetailMode() { return masterRelation_ != nullptr; }
  // Works in a pair with GetDetailDataControllerByLinkObject below: one makes the object that
  // stands for a record's detail, the other finds the controller behind it. Both return nullptr
  // here, so a controller without overrides has no details, and overriding just one of them gives
  // a link that leads nowhere.
  virtual TObject* CreateDetailLinkObject(TcxCustomDataRelation*, int) { return nullptr; }
  virtual TcxCustomDataController* GetDetailDataControllerByLinkObject(TObject*) { return nullptr; }
  virtual void ClearDetailsOfItem(TObject* AItem);
  virtual void SetMasterRelation(TcxCustomDataRelation* ARelation, int AMasterRecordIndex);
  virtual void ForEachRow(bool ASelectedOnly, const TcxForEachRowProc& AProc, void* AData);
  // Gives the filter the field's value as it is. An override changes what conditions compare with,
  // record by record, and leaves the displayed and grouped values alone, as those have hooks of
  // their own.
  virtual void GetFilterValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue) {
    GetFieldValue(ARecordIndex, AField, AValue);
  }
  virtual String GetItemDisplayName(TObject*) { return String(); }
  virtual String GetItemFilterName(TObject* AItem) { return GetItemDisplayName(AItem); }
  virtual int FindRecordIndexByText(int AStartIndex, int AItemIndex, bool AForward, bool AWrap, bool APartial,
                                    const String& AText);
  virtual String GetIncrementalFilterText() { return incrementalFilterText_; }
  virtual bool IsIncrementalFilterActive();
  virtual void ResetIncrementalFilter();
  virtual int SetIncrementalFilter(int AItemIndex, const String& AText);
  virtual bool GetItemSortByDisplayText(int) { return false; }
  virtual void ChangeRowSelection(int ARowIndex, bool ASelected);
  virtual void ClearSelectionAnchor() { info_->ClearSelectionAnchor(); }
  virtual int GetSelectedRowIndex(int AIndex);
  virtual int GetSelectionAnchorRowIndex() { return info_->Selection()->AnchorRowIndex; }
  virtual bool IsSelectionAnchorExist() { return GetSelectionAnchorRowIndex() != -1; }
  virtual void SelectAll();
  virtual void SelectFromAnchor(int ARowIndex, bool AKeepSelection);
  virtual void SetSelectionAnchor(int ARowIndex);
  // What tells the focused record from others where its row index cannot: empty here; a dataset
  // in grid mode scrolls other records under the rows of its loaded window.
  virtual AnsiString FocusedRecordMark() { return {}; }

  // --- items, records and values
  void CheckItemIndex(int AIndex);
  void CheckRecordIndex(int AIndex);
  // The record is checked first, so when both indexes are wrong the error is about the record and
  // the item is not looked at.
  void CheckRecordAndItem(int ARecordIndex, int AItemIndex) {
    CheckRecordIndex(ARecordIndex);
    CheckItemIndex(AItemIndex);
  }
  TcxCustomDataField* GetItemField(int AItemIndex);
  int GetItemFieldIndex(TcxCustomDataField* AField);
  TcxValueTypeClass GetItemValueTypeClass(int AIndex);
  int AppendRecord();
  int InsertRecord(int AIndex);
  void DeleteRecord(int AIndex);
  void SetFieldValueToStorage(int ARecordIndex, TcxCustomDataField* AField, const Variant& AValue);
  int FindGroupRecord(int AValuesRecord, int ALevelCount);
  int FindRecordByValues(int AValuesRecord, const std::vector<TcxCustomDataField*>& AFields);
  void PrepareSorting();
  void UnprepareSorting();
  Variant Values(int ARecordIndex, int AItemIndex) {
    Variant v;
    GetValue(ARecordIndex, AItemIndex, v);
    return v;
  }
  String DisplayTexts(int ARecordIndex, int AItemIndex) {
    String s;
    GetDisplayText(ARecordIndex, AItemIndex, s);
    return s;
  }

  // --- update cycle and notifications
  void BeginUpdate();
  void EndUpdate();
  // Takes one or more dcc bits: dccData | dccFocus is 0x0002 | 0x0004 = 0x0006. Do not pass the
  // dcic bits of the info, which have the same type and overlap in value.
  void Change(Word AFlags);
  void CheckChanges();
  void ProcessChanges();
  void NotifyFocusChanged();
  void NotifySelectionChanged();
  void FireDataChanged();
  // Returns a number because std::function objects cannot be compared, so a listener could not be
  // found again by its handler. Keep the number and give it to RemoveDataChangedListener before
  // whatever the handler captured is destroyed; nothing here watches over that.
  int AddDataChangedListener(TcxDataChangedListener AHandler);
  void RemoveDataChangedListener(int AListenerId);
  void AddLookupLink();
  void RemoveLookupLink();
  // Counts, so it may nest: IsLookupLocked stays true until every LockLookup has had its
  // UnlockLookup. An extra unlock would take the counter to -1, and the next lock would bring it
  // just to 0 and have no effect.
  void LockLookup() { ++lookupLock_; }
  void UnlockLookup() { --lookupLock_; }
  bool IsLookupLocked() const { return lookupLock_ > 0; }
  void BeginLocate();
  void EndLocate();
  void CheckReload(bool ARebindFields);
  void Reload(bool ARebindFields);
  void PrepareUpdate();
  bool IsGridMode() { return provider_->IsGridMode(); }
  bool Active() const { return active_; }

  // --- rows, focus, selection, navigation
  int GetRowCount() { return info_->GetRowCount(); }
  TcxRowInfo GetRowInfo(int ARowIndex);
  TcxRowInfo GetRowInfo(int ARowIndex, int& ARecordIndex) {
    TcxRowInfo info = GetRowInfo(ARowIndex);
    ARecordIndex = info.RecordIndex;
    return info;
  }
  int GetRowRecordIndex(int ARowIndex);
  int GetRowIndexByRecordIndex(int ARecordIndex, bool AMakeVisible);
  void GetRowDisplayText(const TcxRowInfo& ARowInfo, int AItemIndex, String& AText);
  void GetRowValue(const TcxRowInfo& ARowInfo, int AItemIndex, Variant& AValue);
  int GetLastRowRecordIndex();
  // Three counts are easily confused. With ten stored records of which three pass the filter,
  // GetRecordCount gives 10 and this gives 3. If those three stand in one group, GetRowCount gives
  // 4 while the group is expanded and 1 while it is collapsed.
  int GetFilteredRecordCount() { return info_->GetRecordListCount(); }
  int GetRecordListItem(int AIndex) { return info_->GetRecordListItem(AIndex); }
  int GetRecordListIndex(int ARecordIndex) { return info_->GetRecordListIndex(ARecordIndex); }
  int GetFocusedRowIndex() { return info_->GetFocusedRowIndex(); }
  int GetFocusedRecordIndex() { return info_->GetFocusedRecordIndex(); }
  bool ChangeFocusedRowIndex(int ARowIndex);
  void ChangeFocusedRecordIndex(int ARecordIndex);
  void GotoFirst();
  void GotoLast();
  void GotoNext();
  void GotoPrev();
  void MoveBy(int ADistance);
  void ScrollBy(int ADistance);
  bool IsBOF();
  bool IsEOF();
  void FocusAfterDelete();
  void SetNewItemRowEnabled(bool AValue);
  void SetNewItemRowFocused(bool AValue);
  bool IsNewItemRowActive();
  void LeaveNewItemRow();
  void SetMultiSelect(bool AValue);
  int GetSelectedCount();
  bool IsRowSelected(int ARowIndex);
  void SelectRows(int AFrom, int ATo);
  void ClearSelection() { info_->ClearSelection(); }
  void SyncSelectionToFocus();
  void SetFocusedSelected(bool AValue);
  void SyncSelectionInfo();
  void ChangeSorting(int AItemIndex, TcxDataSortOrder AOrder);
  void ClearSorting(bool AKeepGroupingOrders) { info_->ClearSorting(AKeepGroupingOrders); }
  TcxDataSortOrder GetItemSortOrder(int AItemIndex);
  bool RefreshIncrementalFilter(const String& AText);

  // --- master-detail
  TcxCustomDataRelationList* GetRelations();
  int GetDetailRole();
  // Role 1 is the pattern; every other number that GetDetailRole returns counts as no pattern
  // here. Renumbering the roles means changing this test.
  bool IsPattern() { return GetDetailRole() == 1; }
  TcxCustomDataController* GetRootDataController();
  TcxCustomDataController* GetPatternDataController();
  void LinkToRelation(TcxCustomDataRelation* ARelation, bool APatternFlag);
  void ChangePatternFlag(bool AValue);
  void DetachRelationClones(TcxCustomDataRelation* ARelation);
  int GetDetailActiveRelationIndex(int ARecordIndex);
  void ChangeDetailActiveRelationIndex(int ARecordIndex, int ARelationIndex);
  bool GetDetailExpanding(int ARecordIndex);
  void ChangeDetailExpanding(int ARecordIndex, bool AExpanded);
  void CollapseDetails();
  // CollapseDetails without posting a pending edit first: for callers that already left editing.
  void CollapseDetailObjects();
  void ClearDetails();
  void ClearDetailLinkObject(int ARecordIndex, int ARelationIndex);
  bool IsDetailLinkObjectExist(int ARecordIndex, int ARelationIndex);
  TObject* GetDetailLinkObject(int ARecordIndex, int ARelationIndex);
  TcxCustomDataController* GetDetailDataController(int ARecordIndex, int ARelationIndex);
  void ForEachDetail(TcxCustomDataRelation* ARelation, const TcxForEachDetailProc& AProc, void* AData);
  TcxCustomDataRelationList* Relations() const { return relations_.get(); }
  // This setter and the one below store the value and do nothing more: no reload and no
  // notification, unlike going through the virtual SetMasterRelation. Use them where the caller
  // brings the rows up to date itself.
  void SetMasterRecordIndexDirect(int AIndex) { masterRecordIndex_ = AIndex; }
  void SetMasterRelationDirect(TcxCustomDataRelation* ARelation) { masterRelation_ = ARelation; }

 protected:
  friend class TcxCustomDataProvider;
  friend class TcxCustomDataControllerInfo;
  void ShiftDetailMasterIndexes(int AFrom, int ADelta);
  TObject* DoGetDetailLinkObject(int ARecordIndex, int ARelationIndex);

 private:
  bool active_ = false;
  bool deferredDataChanged_ = false;
  int lookupLock_ = 0;
  Word changes_ = 0;
  bool detailLinkGuard_ = false;
  std::vector<std::pair<int, TcxDataChangedListener>> listeners_;
  // Numbers start at 1, so a caller can keep 0 for "not registered".
  int nextListenerId_ = 1;
  int lookupLinkCount_ = 0;
  // Members are destroyed in reverse order of declaration, so unless they are reset earlier, the
  // info and the provider go before the fields, and the storage goes last of these parts. The
  // later ones refer to the earlier ones, so keep the storage at the top when adding a part, and
  // put the new part after those it uses.
  std::unique_ptr<TcxDataStorage> storage_;
  std::unique_ptr<TcxDataControllerGroups> groups_;
  std::unique_ptr<TcxCustomDataFieldList> fields_;
  std::unique_ptr<TcxDataFilterCriteria> filter_;
  std::unique_ptr<TcxDataControllerSearch> search_;
  std::unique_ptr<TcxDataSummary> summary_;
  std::unique_ptr<TcxCustomDataProvider> provider_;
  std::unique_ptr<TcxCustomDataControllerInfo> info_;
  bool destroying_ = false;
  bool focusedRowSelected_ = true;
  TcxCustomDataField* incrementalFilterField_ = nullptr;
  String incrementalFilterText_;
  bool sortingEventGuard_ = false;
  bool locating_ = false;
  bool patternFlag_ = false;
  bool requestedPatternFlag_ = false;
  int locateCount_ = 0;
  int newItemRecordIndex_ = 0;
  bool newItemRowFocused_ = false;
  // The master record is known by its index and not by a handle, so it has to be moved along when
  // records are inserted or deleted in front of it in the master; ShiftDetailMasterIndexes takes
  // the start and the distance of such a move. -1 means that there is no master record.
  int masterRecordIndex_ = -1;
  // Not owned. It is nullptr for a controller that is no detail, and IsDetailMode rests on that,
  // so it has to be cleared when the relation goes away.
  TcxCustomDataRelation* masterRelation_ = nullptr;
  bool multiSelect_ = false;
  TcxDataControllerNotifier* notifier_ = nullptr;
  // A new controller starts with three of the six options. Left out are dcoAnsiSort,
  // dcoCaseInsensitive and dcoSortByDisplayText, the ones that would change how values are
  // compared, so turning them on later calls for a new sort.
  TcxDataControllerOptions options_{dcoAssignGroupingValues, dcoAssignMasterDetailKeys, dcoSaveExpanding};
  TComponent* owner_;
  int lastSelectedCount_ = 0;
  int lastSingleSelectedRow_ = -1;
  TcxCustomDataField* recordHandleField_ = nullptr;
  bool detailLinkRetryGuard_ = false;
  std::unique_ptr<TcxCustomDataRelationList> relations_;
  bool pendingReload_ = false;
  bool storageRecreated_ = false;
  bool reloadGuard_ = false;
  bool newItemRowEnabled_ = false;
  bool syncingAfterRowsChanged_ = false;
  // Shared so that the bool outlives the controller. A caller copies the token before it runs a
  // handler and reads the bool through its copy afterwards; reading a member of the controller at
  // that point could touch freed memory. The destruction has to set the value to false, since
  // releasing this pointer alone changes nothing for the holders of a copy.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

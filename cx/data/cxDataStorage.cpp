// Value definitions, the record storage and the lookup list.
#include "cx/data/cxDataStorage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "cx/data/cxVariants.h"

// Keeps records as flat byte buffers whose slots are placed by value definitions, and holds a
// sorted key-to-text list. Ordinary records have indexes from 0, internal ones negative indexes;
// an ordinary definition added here gets a mirror that serves the internal records. Access goes
// from the storage to the definition for that record space, which finds its slot by offset and
// leaves the bytes to the value type. Adding or removing a definition moves existing buffers to
// the new layout, while changing its flags drops the ordinary buffers and delays the layout until
// CheckStructure. Buffers must be freed while the definitions still hold their offsets.
TRENVIK_IMPLEMENT_CLASS(TcxValueDef)
TRENVIK_IMPLEMENT_CLASS(TcxInternalValueDef)
TRENVIK_IMPLEMENT_CLASS(TcxValueDefs)
TRENVIK_IMPLEMENT_CLASS(TcxInternalValueDefs)
TRENVIK_IMPLEMENT_CLASS(TcxValueDefReader)
TRENVIK_IMPLEMENT_CLASS(TcxDataStorage)
TRENVIK_IMPLEMENT_CLASS(TcxLookupList)

namespace {
// A bit of byte 0 of an internal record's buffer. Slots are laid out from offset 1, so no slot
// overlaps it.
constexpr Byte kInUse = 0x01;
}

// ---------------------------------------------------------------------------------------------
// TcxValueDef

TcxValueDef::TcxValueDef(TcxValueDefs* AOwner, TcxValueTypeClass ATypeClass)
    : owner_(AOwner), typeClass_(ATypeClass) {}

// Remove still reads this definition's offsets and type to free its slot in the records, so it has
// to run before the members are gone.
TcxValueDef::~TcxValueDef() {
  if (owner_) owner_->Remove(this);
}

// Needs an owner: Remove clears owner_, after which only a definition with inRecord_ set can be
// asked.
bool TcxValueDef::IsStored() { return inRecord_ || !owner_->Storage()->StoredValuesOnly(); }

void TcxValueDef::SetInRecord(bool AValue) {
  if (inRecord_ == AValue) return;
  inRecord_ = AValue;
  if (owner_) owner_->Changed(this, 0);
}

void TcxValueDef::SetTextStored(bool AValue) {
  if (textStored_ == AValue) return;
  textStored_ = AValue;
  if (owner_) owner_->Changed(this, 1);
}

void TcxValueDef::Assign(TcxValueDef* ASource) {
  inRecord_ = ASource->inRecord_;
  textStored_ = ASource->textStored_;
}

// The slot must be stored: an unstored one has offset 0, which is the record's own byte. Null
// releases the old value only if the flag says there is one, then zeroes the data, so that an
// unassigned slot looks the same as in a freshly allocated buffer.
void TcxValueDef::SetValue(Byte* ABuffer, Variant&& AValue) {
  if (VarIsNull(AValue)) {
    if (ABuffer[offset_]) typeClass_->FreeValue(Data(ABuffer));
    std::memset(Data(ABuffer), 0, static_cast<size_t>(valueSize_));
    ABuffer[offset_] = 0;
    return;
  }
  typeClass_->TakeValue(Data(ABuffer), std::move(AValue));
  ABuffer[offset_] = 1;
}

Variant TcxValueDef::GetValue(const Byte* ABuffer) {
  if (slotSize_ == 0 || !ABuffer[offset_]) return Null();
  return typeClass_->LoadValue(Data(ABuffer));
}

// A kept text is returned even when the value is Null; without a text slot the text is made from
// the value, and Null gives an empty one.
String TcxValueDef::GetDisplayText(const Byte* ABuffer) {
  if (slotSize_ == 0) return String();
  if (textSlot_) return TcxValueType::GetStoredText(TextRef(ABuffer));
  if (!ABuffer[offset_]) return String();
  return typeClass_->GetValueText(Data(ABuffer));
}

void TcxValueDef::SetDisplayText(Byte* ABuffer, const String& AText) {
  if (textSlot_) TcxValueType::StoreText(TextRef(ABuffer), AText);
}

// Null comes before a value and equals another Null; the value type is asked only when both flags
// are set.
int TcxValueDef::Compare(const Byte* ABuffer1, const Byte* ABuffer2) {
  if (slotSize_ == 0) return 0;
  bool null1 = !ABuffer1[offset_], null2 = !ABuffer2[offset_];
  if (null1 || null2) return null1 == null2 ? 0 : (null1 ? -1 : 1);
  return typeClass_->Compare(Data(ABuffer1), Data(ABuffer2));
}

int TcxValueDef::CompareValues(bool AIsNull1, bool AIsNull2, const void* AData1, const void* AData2) {
  if (AIsNull1 || AIsNull2) return AIsNull1 == AIsNull2 ? 0 : (AIsNull1 ? -1 : 1);
  return typeClass_->CompareData(AData1, AData2);
}

// Goes by the layout fields, not by the current settings, because a setting may have changed while
// the buffer still has its former shape. The flag and the bytes are left as they are, so the
// caller must drop or rewrite the slot.
void TcxValueDef::FreeSlot(Byte* ABuffer) {
  if (slotSize_ == 0) return;
  if (ABuffer[offset_]) typeClass_->FreeValue(Data(ABuffer));
  if (textSlot_) TcxValueType::FreeText(TextRef(ABuffer));
}

// First pass of Prepare: sizes only. With 8-byte pointers a String slot that keeps its text takes
// 1 + 8 + 8 = 17 bytes; padding is not counted.
void TcxValueDef::BeginLayout() {
  valueSize_ = typeClass_->GetValueSize();
  textSlot_ = KeepsText();
  slotSize_ = IsStored() ? 1 + valueSize_ + (textSlot_ ? static_cast<int>(sizeof(String*)) : 0) : 0;
  offset_ = dataOffset_ = textOffset_ = 0;
}

// Second pass: places the flag, a value without alignment needs, and the text reference. From
// offset 1 that String slot gets its flag at 1, data at 2 and text at 10, and the next slot starts
// at 18. An aligned value gets its data offset later, in Prepare.
void TcxValueDef::LayOut(int& AOffset) {
  if (slotSize_ == 0) return;
  offset_ = AOffset++;
  if (!NeedsAlignment()) {
    dataOffset_ = AOffset;
    AOffset += valueSize_;
  }
  if (textSlot_) {
    textOffset_ = AOffset;
    AOffset += static_cast<int>(sizeof(String*));
  }
}

// The link kept in the base class is the mirrored definition itself; callers get that definition's
// link instead, so a mirror and its original answer alike.
TObject* TcxInternalValueDef::GetLink() {
  auto* mirrored = static_cast<TcxValueDef*>(TcxValueDef::GetLink());
  return mirrored ? mirrored->Link() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// TcxValueDefs

TcxValueDefs::TcxValueDefs(TcxDataStorage* AStorage) : storage_(AStorage) { Prepare(1); }

TcxValueDefs::~TcxValueDefs() { Clear(); }

void TcxValueDefs::Changed(TcxValueDef* ADef, int AKind) { storage_->ValueDefChanged(ADef, AKind); }

TcxValueDef* TcxValueDefs::CreateValueDef(TcxValueTypeClass ATypeClass) {
  return new TcxValueDef(this, ATypeClass);
}

void TcxValueDefs::Prepare(int AStartOffset) {
  recordOffset_ = AStartOffset;
  int offset = AStartOffset;
  for (auto* def : items_) def->BeginLayout();
  for (auto* def : items_) def->LayOut(offset);
  for (auto* def : items_) {
    if (def->slotSize_ == 0 || !def->NeedsAlignment()) continue;
    const int alignment = def->typeClass_->GetValueAlignment();
    // Rounds up to the next multiple: offset 11 with alignment 8 gives (11 + 7) / 8 * 8 = 16.
    // Offsets count from the buffer's start, which calloc and realloc align suitably.
    offset = (offset + alignment - 1) / alignment * alignment;
    def->dataOffset_ = offset;
    offset += def->valueSize_;
  }
  recordSize_ = offset;
}

TcxValueDefs::Layout TcxValueDefs::CurrentLayout() const {
  Layout layout{{}, recordOffset_, recordSize_};
  for (auto* def : items_)
    layout.Places.push_back(
        {def, def->offset_, def->dataOffset_, def->textOffset_, def->valueSize_, def->slotSize_ > 0, def->textSlot_});
  return layout;
}

// The settings are written directly, not through the setters, as those would report a change and
// drop the records. The old layout must be taken before Prepare overwrites the offsets.
// InsertValueDef comes last and, for an ordinary definition, repeats all this for its mirror.
TcxValueDef* TcxValueDefs::Add(TcxValueTypeClass ATypeClass, bool AInRecord, TObject* ALink,
                               bool ATextStored) {
  TcxValueDef* def = CreateValueDef(ATypeClass);
  def->SetLink(ALink);
  def->inRecord_ = AInRecord;
  def->textStored_ = ATextStored;
  const Layout old = CurrentLayout();
  items_.push_back(def);
  storage_->PrepareValueDefs(this);
  storage_->RelocateRecords(this, old);
  storage_->InsertValueDef(def);
  return def;
}

// The destructor of a definition takes it out of items_ through Remove, which is what ends the
// loop.
void TcxValueDefs::Clear() {
  while (!items_.empty()) delete items_.back();
}

int TcxValueDefs::IndexOf(TcxValueDef* ADef) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == ADef) return static_cast<int>(i);
  return -1;
}

int TcxValueDefs::StoredCount() const {
  int count = 0;
  for (auto* def : items_)
    if (def->IsStored()) ++count;
  return count;
}

// The order matters: the slot is freed while the definition is still listed with its old offsets,
// and clearing owner_ then tells RelocateRecords to pass over its place. The object itself is
// still alive, as its destructor is the caller.
void TcxValueDefs::Remove(TcxValueDef* ADef) {
  const Layout old = CurrentLayout();
  storage_->RemoveValueDef(ADef);
  int index = IndexOf(ADef);
  if (index >= 0) items_.erase(items_.begin() + index);
  ADef->owner_ = nullptr;
  storage_->PrepareValueDefs(this);
  storage_->RelocateRecords(this, old);
}

TcxValueDef* TcxInternalValueDefs::CreateValueDef(TcxValueTypeClass ATypeClass) {
  return new TcxInternalValueDef(this, ATypeClass);
}

// Compares the base class link, since the overridden GetLink would return the link of the mirrored
// definition rather than the definition.
TcxValueDef* TcxInternalValueDefs::FindByLink(TObject* ALink) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (Items(i)->TcxValueDef::GetLink() == ALink) return Items(i);
  return nullptr;
}

void TcxInternalValueDefs::RemoveByLink(TObject* ALink) { delete FindByLink(ALink); }

// ---------------------------------------------------------------------------------------------
// TcxDataStorage

TcxDataStorage::TcxDataStorage() {
  internalValueDefs_ = new TcxInternalValueDefs(this);
  valueDefs_ = new TcxValueDefs(this);
}

// Records go first, while the definitions can still free their slots. The ordinary definitions go
// before the internal ones, because removing each of them looks up and deletes its mirror.
TcxDataStorage::~TcxDataStorage() {
  Clear();
  destroying_ = true;
  delete valueDefs_;
  valueDefs_ = nullptr;
  delete internalValueDefs_;
  internalValueDefs_ = nullptr;
}

// The buffers are dropped under the old layout before the slots are placed anew; the entries stay,
// so the record count is unchanged. Internal definitions are stored regardless of this setting and
// need no new layout.
void TcxDataStorage::SetStoredValuesOnly(bool AValue) {
  if (storedValuesOnly_ == AValue) return;
  ClearRecords(false);
  storedValuesOnly_ = AValue;
  PrepareValueDefs(valueDefs_);
}

void TcxDataStorage::ValueDefChanged(TcxValueDef* ADef, int AKind) {
  if (destroying_) return;
  // The mirror follows every change of a kept text, also one made before the records were laid out
  // again after an earlier change: internal records keep the same texts as ordinary ones.
  if (AKind == 1 && ADef->Owner() == valueDefs_)
    if (TcxValueDef* mirror = internalValueDefs_->FindByLink(ADef)) mirror->Assign(ADef);
  // With a change already pending the ordinary buffers are gone, and AllocateBuffer makes new ones
  // only after CheckStructure, so there is nothing more to drop.
  if (structureChanged_) return;
  ClearRecords(false);
  structureChanged_ = true;
}

// Internal index -1 is entry 0, -2 is entry 1, and so on. The reference is good only until the
// list grows or shrinks.
Byte*& TcxDataStorage::BufferRef(int AIndex) {
  return AIndex < 0 ? internalRecords_[static_cast<size_t>(-AIndex - 1)]
                    : records_[static_cast<size_t>(AIndex)];
}

// The pending layout has to be settled first, as it decides the record size. Zeroed memory makes a
// new record's slots read as Null with no text.
Byte* TcxDataStorage::AllocateBuffer(int AIndex) {
  CheckStructure();
  Byte*& buffer = BufferRef(AIndex);
  if (!buffer)
    buffer = static_cast<Byte*>(std::calloc(1, static_cast<size_t>(GetValueDefs(AIndex)->RecordSize())));
  return buffer;
}

void TcxDataStorage::FreeBuffer(Byte*& ABuffer, TcxValueDefs* ADefs) {
  if (!ABuffer) return;
  for (int i = 0; i < ADefs->Count(); ++i) ADefs->Items(i)->FreeSlot(ABuffer);
  std::free(ABuffer);
  ABuffer = nullptr;
}

// Growing adds entries without buffers, which are allocated on first write; shrinking frees from
// the end. A negative count acts as 0.
void TcxDataStorage::SetRecordCount(int ACount) {
  if (ACount < 0) ACount = 0;
  while (RecordCount() > ACount) {
    FreeBuffer(records_.back(), valueDefs_);
    records_.pop_back();
  }
  records_.resize(static_cast<size_t>(ACount), nullptr);
}

int TcxDataStorage::AppendRecord() {
  records_.push_back(nullptr);
  return RecordCount() - 1;
}

void TcxDataStorage::InsertRecord(int AIndex) { records_.insert(records_.begin() + AIndex, nullptr); }

// An internal record only loses its buffer and leaves its entry behind, so the other internal
// indexes stay valid. Deleting an ordinary record moves the later ones down by one.
void TcxDataStorage::DeleteRecord(int AIndex) {
  if (AIndex < 0) {
    FreeBuffer(BufferRef(AIndex), internalValueDefs_);
    return;
  }
  FreeBuffer(records_[static_cast<size_t>(AIndex)], valueDefs_);
  records_.erase(records_.begin() + AIndex);
}

int TcxDataStorage::AddInternalRecord() {
  size_t i = 0;
  while (i < internalRecords_.size() && internalRecords_[i] && (internalRecords_[i][0] & kInUse)) ++i;
  if (i == internalRecords_.size()) internalRecords_.push_back(nullptr);
  int index = -static_cast<int>(i) - 1;
  // A buffer without the in-use bit can be here if a value was written to an internal index after
  // its record was deleted; its contents are released before the entry is reused.
  FreeBuffer(internalRecords_[i], internalValueDefs_);
  AllocateBuffer(index)[0] |= kInUse;
  return index;
}

TcxValueDef* TcxDataStorage::ResolveValueDef(int AIndex, TcxValueDef* ADef) {
  if (AIndex < 0 && ADef->Owner() == valueDefs_) return internalValueDefs_->FindByLink(ADef);
  return ADef;
}

Variant TcxDataStorage::GetValue(int AIndex, TcxValueDef* ADef) {
  CheckStructure();
  const Byte* buffer = Buffer(AIndex);
  if (!buffer) return Null();
  TcxValueDef* def = ResolveValueDef(AIndex, ADef);
  return def ? def->GetValue(buffer) : Null();
}

void TcxDataStorage::SetValue(int AIndex, TcxValueDef* ADef, const Variant& AValue) {
  TcxValueDef* def = ResolveValueDef(AIndex, ADef);
  if (!def) return;
  Byte* buffer = AllocateBuffer(AIndex);
  // The slot size is read only after AllocateBuffer, which may have laid the slots out again.
  if (def->SlotSize() > 0) def->SetValue(buffer, AValue);
}

String TcxDataStorage::GetDisplayText(int AIndex, TcxValueDef* ADef) {
  CheckStructure();
  const Byte* buffer = Buffer(AIndex);
  if (!buffer) return String();
  TcxValueDef* def = ResolveValueDef(AIndex, ADef);
  return def ? def->GetDisplayText(buffer) : String();
}

void TcxDataStorage::SetDisplayText(int AIndex, TcxValueDef* ADef, const String& AText) {
  TcxValueDef* def = ResolveValueDef(AIndex, ADef);
  if (!def) return;
  Byte* buffer = AllocateBuffer(AIndex);
  def->SetDisplayText(buffer, AText);
}

// P refers to the record's buffer or to what the slot holds, so use it before the record is
// written, relocated or freed.
bool TcxDataStorage::GetValuePointer(int AIndex, TcxValueDef* ADef, const void*& P) {
  CheckStructure();
  P = nullptr;
  const Byte* buffer = Buffer(AIndex);
  TcxValueDef* def = buffer ? ResolveValueDef(AIndex, ADef) : nullptr;
  if (!def || def->IsNull(buffer)) return true;
  P = def->TypeClass()->ResolveDataPointer(def->Data(buffer));
  return false;
}

// A record never written comes before a written one, even one whose value is Null. Records of the
// same space share a definition and compare directly; an ordinary and an internal record have
// different offsets, so their values are resolved to pointers first.
int TcxDataStorage::CompareRecords(int AIndex1, int AIndex2, TcxValueDef* ADef) {
  const Byte* b1 = Buffer(AIndex1);
  const Byte* b2 = Buffer(AIndex2);
  if (!b1 || !b2) return b1 == b2 ? 0 : (b1 ? 1 : -1);
  TcxValueDef* d1 = ResolveValueDef(AIndex1, ADef);
  TcxValueDef* d2 = ResolveValueDef(AIndex2, ADef);
  if (d1 == d2) return d1 ? d1->Compare(b1, b2) : 0;
  const void *p1 = nullptr, *p2 = nullptr;
  bool n1 = GetValuePointer(AIndex1, ADef, p1), n2 = GetValuePointer(AIndex2, ADef, p2);
  return ADef->CompareValues(n1, n2, p1, p2);
}

void TcxDataStorage::ReadRecord(int AIndex, TcxValueDefReader* AReader, bool ASkipMarked) {
  Byte* buffer = AllocateBuffer(AIndex);
  TcxValueDefs* defs = GetValueDefs(AIndex);
  for (int i = 0; i < defs->Count(); ++i) {
    TcxValueDef* def = defs->Items(i);
    if (def->SlotSize() == 0 || (ASkipMarked && AReader->IsValueSkipped(def))) continue;
    def->SetValue(buffer, AReader->GetValue(def));
    if (def->textSlot_) def->SetDisplayText(buffer, AReader->GetDisplayText(def));
  }
}

void TcxDataStorage::ForEachValueDef(int AIndex, void* AParam,
                                     void (*AProc)(TcxValueDef* ADef, void* AParam)) {
  TcxValueDefs* defs = GetValueDefs(AIndex);
  for (int i = 0; i < defs->Count(); ++i) AProc(defs->Items(i), AParam);
}

void TcxDataStorage::Clear() {
  ClearInternalRecords();
  ClearRecords(true);
}

void TcxDataStorage::ClearInternalRecords() {
  for (auto& buffer : internalRecords_) FreeBuffer(buffer, internalValueDefs_);
  internalRecords_.clear();
  if (OnClearInternalRecords) OnClearInternalRecords(this);
}

// Without ADeleteEntries the records stay as empty entries and keep their indexes, ready to be
// read again.
void TcxDataStorage::ClearRecords(bool ADeleteEntries) {
  for (auto& buffer : records_) FreeBuffer(buffer, valueDefs_);
  if (ADeleteEntries) records_.clear();
}

// The flag is lowered first, so that a handler of OnClearInternalRecords that reads values does
// not start this again. Internal buffers are freed before their definitions get new offsets, which
// FreeSlot would otherwise apply to the old bytes.
void TcxDataStorage::CheckStructure() {
  if (!structureChanged_) return;
  structureChanged_ = false;
  PrepareValueDefs(valueDefs_);
  ClearInternalRecords();
  PrepareValueDefs(internalValueDefs_);
}

void TcxDataStorage::InsertValueDef(TcxValueDef* ADef) {
  if (ADef->Owner() == valueDefs_) internalValueDefs_->Add(ADef->TypeClass(), true, ADef, ADef->KeepsText());
}

// Runs while ADef is still listed, so FreeBuffer covers its slot too. With fewer than two stored
// definitions the buffers are freed whole and the records become unwritten; otherwise only this
// slot's value and text are released.
void TcxDataStorage::RemoveValueDef(TcxValueDef* ADef) {
  TcxValueDefs* defs = ADef->Owner();
  if (defs == valueDefs_) internalValueDefs_->RemoveByLink(ADef);
  RecordList& records = RecordsOf(defs);
  if (defs->StoredCount() < 2) {
    for (auto& buffer : records) FreeBuffer(buffer, defs);
    return;
  }
  for (auto* buffer : records)
    if (buffer) ADef->FreeSlot(buffer);
}

void TcxDataStorage::RelocateRecords(TcxValueDefs* ADefs, const TcxValueDefs::Layout& AOld) {
  bool moved = AOld.RecordOffset != ADefs->RecordOffset();
  for (const auto& place : AOld.Places) {
    const TcxValueDef* def = place.Def;
    if (def->owner_ != ADefs) continue;  // removed: its slot is freed, the others tell whether they moved
    moved = moved || place.Stored != (def->slotSize_ > 0) || place.Flag != def->offset_ ||
            place.Data != def->dataOffset_ || place.HasText != def->textSlot_ || place.Text != def->textOffset_;
  }
  const auto oldSize = static_cast<size_t>(AOld.RecordSize), size = static_cast<size_t>(ADefs->RecordSize());
  // Old and new places can overlap within a buffer, so slots are moved from an untouched copy; one
  // copy area serves all records in turn.
  std::vector<Byte> scratch(moved ? oldSize : 0);
  for (auto& buffer : RecordsOf(ADefs)) {
    if (!buffer) continue;
    if (moved) std::memcpy(scratch.data(), buffer, oldSize);
    if (size != oldSize) buffer = static_cast<Byte*>(std::realloc(buffer, size));
    if (moved)
      MoveSlots(scratch.data(), buffer, ADefs, AOld);
    else if (size > oldSize)
      std::memset(buffer + oldSize, 0, size - oldSize);  // only slots at the end came
  }
}

// A slot's bytes move as they are: a variant held in place keeps its characters where they are.
void TcxDataStorage::MoveSlots(Byte* AFrom, Byte* ATo, TcxValueDefs* ADefs, const TcxValueDefs::Layout& AOld) {
  // The bytes before the first slot are kept, among them the in-use bit of internal records; the
  // rest is zeroed so that a slot without a former place starts as Null.
  const int kept = std::min(AOld.RecordOffset, ADefs->RecordOffset());
  std::memset(ATo + kept, 0, static_cast<size_t>(ADefs->RecordSize() - kept));
  for (const auto& place : AOld.Places) {
    const TcxValueDef* def = place.Def;
    if (!place.Stored || def->owner_ != ADefs) continue;  // a removed definition's slot is freed
    // A definition that is no longer stored has no place for its bytes, so the value and text they
    // own are released here.
    if (def->slotSize_ == 0) {
      if (AFrom[place.Flag]) def->typeClass_->FreeValue(AFrom + place.Data);
      if (place.HasText) TcxValueType::FreeText(AFrom + place.Text);
      continue;
    }
    ATo[def->offset_] = AFrom[place.Flag];
    // Ownership moves with the bytes: the old copy is not freed afterwards, as that would release
    // what the new slot now holds.
    std::memcpy(ATo + def->dataOffset_, AFrom + place.Data, static_cast<size_t>(place.ValueSize));
    if (place.HasText && def->textSlot_)
      std::memcpy(ATo + def->textOffset_, AFrom + place.Text, sizeof(String*));
    else if (place.HasText)
      TcxValueType::FreeText(AFrom + place.Text);
  }
}

// ---------------------------------------------------------------------------------------------
// TcxLookupList

bool TcxLookupList::Find(const Variant& AKey, int& AIndex) const {
  // Binary search over items sorted by cxVariantCompare. On a miss low is where the key belongs:
  // among 10, 20, 30 the key 25 ends with low = 2, and an empty list gives 0.
  int low = 0, high = Count() - 1;
  while (low <= high) {
    int mid = (low + high) / 2;
    int c = cxVariantCompare(items_[static_cast<size_t>(mid)].Value, AKey);
    if (c == 0) {
      AIndex = mid;
      return true;
    }
    if (c < 0)
      low = mid + 1;
    else
      high = mid - 1;
  }
  AIndex = low;
  return false;
}

// Does not check the order: AIndex should be the position a failed Find returned for the same key,
// or later searches miss entries.
void TcxLookupList::Insert(int AIndex, const Variant& AKey, const String& ADisplayText) {
  items_.insert(items_.begin() + AIndex, TcxLookupListItem{AKey, ADisplayText});
}

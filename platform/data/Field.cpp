/*
 * Holds a field's settings and moves its value between callers and the dataset, which keeps the
 * data. Writes by type are wrapped in a Variant and go through SetAsVariant, which converts,
 * checks the range and stores; reads go through ReadValue and are converted on the way out, with
 * Null becoming an empty value. Settings that affect how an open dataset is shown are announced
 * through PropertyChanged, and those that shape the data are refused while it is open. Lookup
 * fields fetch from a second dataset, with an optional cache of results.
 */
#include "platform/data/Field.h"

#include "platform/classes/Filer.h"
#include "platform/data/DBConsts.h"
#include "platform/data/DataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_PUBLISHED(TField) {
  P.Property("Alignment", &TField::Alignment, &TField::SetAlignment);
  P.Property("DisplayLabel", &TField::StoredDisplayLabel, &TField::SetDisplayLabel)
      .Stored(&TField::DisplayLabelStored);
  P.Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth)
      .Stored(&TField::DisplayWidthStored);
  P.Property("EditMask", &TField::EditMask, &TField::SetEditMask);
  P.Property("FieldKind", &TField::FieldKind, &TField::SetFieldKind).Default(fkData);
  P.Property("FieldName", &TField::FieldName, &TField::SetFieldName);
  P.Property("KeyFields", &TField::KeyFields, &TField::SetKeyFields);
  P.Property("LookupCache", &TField::LookupCache, &TField::SetLookupCache).Default(false);
  P.Property("LookupDataSet", &TField::LookupDataSet, &TField::SetLookupDataSet);
  P.Property("LookupKeyFields", &TField::LookupKeyFields, &TField::SetLookupKeyFields);
  P.Property("LookupResultField", &TField::LookupResultField, &TField::SetLookupResultField);
  P.Property("Origin", &TField::Origin, &TField::SetOrigin);
  P.Property("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly).Default(false);
  P.Property("Required", &TField::Required, &TField::SetRequired).Default(false);
  P.Property("Size", &TField::Size, &TField::SetSize).Default(0);
  P.Property("Visible", &TField::Visible, &TField::SetVisible).Default(true);
  P.Event("OnChange", &TField::OnChange);
  P.Event("OnGetText", &TField::OnGetText);
  P.Event("OnSetText", &TField::OnSetText);
  P.Event("OnValidate", &TField::OnValidate);
}

// The set has one bit for each character below 256 and a single flag for all the others together,
// so it stays small at the price of telling the higher ones apart.
TFieldChars TFieldChars::All() {
  TFieldChars c;
  c.low_.set();
  c.others_ = true;
  return c;
}

TFieldChars TFieldChars::Of(std::u16string_view chars) {
  TFieldChars c;
  for (Char ch : chars) c.Include(ch);
  return c;
}

// Including "é" (233) sets its own bit; including "€" (8364) sets the flag that stands for each
// character from 256 up.
void TFieldChars::Include(Char c) {
  if (c < 256)
    low_.set(c);
  else
    others_ = true;
}

void TFieldChars::Exclude(Char c) {
  if (c < 256)
    low_.reset(c);
  else
    others_ = false;
}

TField::TField(TComponent* AOwner) : TComponent(AOwner) {
  // The cached results belong to the lookup dataset, so they are dropped when it is freed.
  lookupDataSet_.SetOnFreed([this] { RefreshLookupList(); });
}

TField::~TField() {
  Destroying();
  // The dataset lists its fields by pointer, so the field has to be taken out before it is gone.
  if (dataSet_) dataSet_->RemoveField(this);
}

// All checks come before the field leaves its old dataset, so an error leaves it where it was.
// Neither dataset may be open, and a field without a name is not checked for duplicates.
void TField::SetDataSet(TDataSet* Value) {
  if (Value == dataSet_) return;
  if ((dataSet_ && dataSet_->Active()) || (Value && Value->Active()))
    DatabaseError(S(DBConsts::SDataSetOpen), dataSet_ ? dataSet_ : Value);
  if (Value && !fieldName_.empty() && Value->FindField(fieldName_))
    DatabaseErrorFmt(DBConsts::SDuplicateFieldName, {fieldName_}, Value);
  if (dataSet_) dataSet_->RemoveField(this);
  dataSet_ = Value;
  if (dataSet_) dataSet_->AddField(this);
}

void TField::SetFieldName(const String& Value) {
  if (dataSet_) {
    TField* other = dataSet_->FindField(Value);
    // Finding the field itself is no conflict, so setting the same name again is allowed.
    if (other && other != this) DatabaseErrorFmt(DBConsts::SDuplicateFieldName, {Value}, dataSet_);
  }
  fieldName_ = Value;
  PropertyChanged(true);
}

void TField::SetFieldKind(TFieldKind Value) {
  if (fieldKind_ == Value) return;
  if (dataSet_ && dataSet_->Active()) DatabaseError(S(DBConsts::SDataSetOpen), dataSet_);
  fieldKind_ = Value;
}

int TField::Index() const { return dataSet_ ? dataSet_->Fields()->IndexOf(this) : -1; }

// Out-of-range positions go to the nearest end: among 5 fields 9 becomes 4 and -3 becomes 0. A
// field without a dataset has no position, and nothing happens.
void TField::SetIndex(int Value) {
  if (!dataSet_) return;
  int count = dataSet_->FieldCount();
  if (Value < 0) Value = 0;
  if (Value >= count) Value = count - 1;
  int current = Index();
  if (current == Value) return;
  dataSet_->Fields()->Move(current, Value);
  dataSet_->FieldListChanged();
}

void TField::SetSize(int Value) {
  if (dataSet_ && dataSet_->Active()) DatabaseError(S(DBConsts::SDataSetOpen), dataSet_);
  size_ = Value;
}

int TField::DataSize() const { return 0; }

// Zero or a negative width means none was set, and the default is used.
int TField::DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : DefaultDisplayWidth(); }

void TField::SetDisplayWidth(int Value) {
  displayWidth_ = Value;
  PropertyChanged(true);
}

void TField::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  PropertyChanged(false);
}

void TField::SetVisible(bool Value) {
  if (visible_ == Value) return;
  visible_ = Value;
  PropertyChanged(true);
}

void TField::SetReadOnly(bool Value) {
  if (readOnly_ == Value) return;
  readOnly_ = Value;
  PropertyChanged(false);
}

void TField::SetEditMask(const String& Value) {
  editMask_ = Value;
  PropertyChanged(false);
}

// The dataset must allow changes as well as the field. Of the field kinds only data, internally
// calculated and lookup fields can be written; an aggregate cannot.
bool TField::CanModify() const {
  if (readOnly_ || !dataSet_ || !dataSet_->CanModify()) return false;
  return fieldKind_ == fkData || fieldKind_ == fkInternalCalc || fieldKind_ == fkLookup;
}

// Pass true when columns may need laying out again, as for name, width and visibility, and false
// when redrawing the data is enough, as for alignment. A closed or missing dataset gets no event.
void TField::PropertyChanged(bool LayoutAffected) {
  if (dataSet_ && dataSet_->Active())
    dataSet_->DataEvent(LayoutAffected ? deLayoutChange : deDataSetChange, 0);
}

bool TField::IsNull() const {
  // Record fields ask the dataset without building the value; the rest answer GetData themselves.
  if (dataSet_ && FieldKind() != fkAggregate) return dataSet_->IsFieldDataNull(this);
  Variant v;
  return !GetData(v);
}

// The result says whether there is a value: false means Null, and callers such as ReadValue rely
// on it and not on what Value holds.
bool TField::GetData(Variant& Value) const {
  if (!dataSet_) {
    Value = Null();
    return false;
  }
  return dataSet_->GetFieldData(this, Value);
}

void TField::SetData(const Variant& Value) {
  // Reading a field without a dataset gives Null, but a write would be lost, so it raises an
  // error.
  if (!dataSet_) DatabaseErrorFmt("Field '%s' has no dataset", {DisplayName()});
  dataSet_->SetFieldData(this, Value);
}

Variant TField::ReadValue() const {
  Variant v;
  if (GetData(v)) return v;
  return Null();
}

void TField::StoreValue(const Variant& Value) { SetData(Value); }

Variant TField::OldValue() const { return dataSet_ ? dataSet_->GetOldFieldValue(this) : Null(); }

void TField::AccessError(const char* TypeName) const {
  DatabaseErrorFmt(DBConsts::SFieldAccessError, {DisplayName(), TypeName});
}

Variant TField::ConvertValue(const Variant& Value) const { return Value; }

Variant TField::GetAsVariant() const { return ReadValue(); }

void TField::SetAsVariant(const Variant& Value) {
  // An empty Variant is stored as Null, and neither goes through ConvertValue or CheckRange, which
  // therefore get real values only.
  if (VarIsNull(Value) || VarIsEmpty(Value)) {
    StoreValue(Null());
    return;
  }
  Variant v = ConvertValue(Value);
  // The range is checked on the converted value, the one that will be stored, and before storing,
  // so a value out of range leaves the field as it was.
  CheckRange(v);
  StoreValue(v);
}

String TField::GetAsString() const {
  Variant v = ReadValue();
  if (VarIsNull(v)) return String();
  try {
    return v.AsString();
  } catch (const EVariantError&) {
    // AccessError has to raise: nothing is returned after it.
    AccessError("String");
  }
}

void TField::SetAsStringImpl(const String& Value) { SetAsVariant(Variant(Value)); }

namespace {
// Shared by the typed getters. Null gives the type's empty value, 0 or false for example, so a
// caller who must tell Null from 0 has to ask IsNull. A failed conversion becomes a database error
// that names the field and the type asked for.
template <class T, class F>
T ConvertOr(const TField* field, const Variant& v, const char* typeName, F convert) {
  if (VarIsNull(v)) return T();
  try {
    return convert(v);
  } catch (const EVariantError&) {
    DatabaseErrorFmt(DBConsts::SFieldAccessError, {field->DisplayName(), typeName});
  }
}
}  // namespace

Integer TField::GetAsInteger() const {
  return ConvertOr<Integer>(this, ReadValue(), "Integer", [](const Variant& v) { return v.AsInteger(); });
}
void TField::SetAsIntegerImpl(Integer Value) { SetAsVariant(Variant(Value)); }
Int64 TField::GetAsLargeInt() const {
  return ConvertOr<Int64>(this, ReadValue(), "Largeint", [](const Variant& v) { return v.AsInt64(); });
}
void TField::SetAsLargeIntImpl(Int64 Value) { SetAsVariant(Variant(Value)); }
double TField::GetAsFloat() const {
  return ConvertOr<double>(this, ReadValue(), "Float", [](const Variant& v) { return v.AsDouble(); });
}
void TField::SetAsFloatImpl(double Value) { SetAsVariant(Variant(Value)); }
Currency TField::GetAsCurrency() const {
  return ConvertOr<Currency>(this, ReadValue(), "Currency", [](const Variant& v) { return v.AsCurrency(); });
}
void TField::SetAsCurrencyImpl(Currency Value) { SetAsVariant(Variant(Value)); }
bool TField::GetAsBoolean() const {
  return ConvertOr<bool>(this, ReadValue(), "Boolean", [](const Variant& v) { return v.AsBoolean(); });
}
void TField::SetAsBooleanImpl(bool Value) { SetAsVariant(Variant(Value)); }
TDateTime TField::GetAsDateTime() const {
  return ConvertOr<TDateTime>(this, ReadValue(), "DateTime", [](const Variant& v) { return v.AsDateTime(); });
}
// The value is wrapped by VarFromDateTime, while the other typed setters build the Variant
// directly.
void TField::SetAsDateTimeImpl(TDateTime Value) { SetAsVariant(VarFromDateTime(Value)); }

String TField::GetText(bool) const { return GetAsString(); }

String TField::ValueText(const Variant& Value, bool) const { return VarIsNull(Value) ? String() : VarToStr(Value); }

// An OnGetText handler replaces the usual text completely. It starts from an empty string, so a
// handler that sets nothing yields empty text.
String TField::GetTextOf(bool DisplayText) const {
  if (OnGetText) {
    String text;
    OnGetText(const_cast<TField*>(this), text, DisplayText);
    return text;
  }
  return GetText(DisplayText);
}

// With an OnSetText handler nothing is stored here: the handler has to write the value itself.
void TField::SetText(const String& Value) {
  if (OnSetText)
    OnSetText(this, Value);
  else
    SetAsStringImpl(Value);
}

void TField::FocusControl() {
  if (!dataSet_ || !dataSet_->Active()) return;
  TField* field = this;
  // Info is the address of the local pointer, not the field itself as in a field change. It is
  // valid only until DataEvent returns, so receivers must not keep it.
  dataSet_->DataEvent(deFocusControl, reinterpret_cast<std::intptr_t>(&field));
}

void TField::Validate() {
  if (OnValidate) OnValidate(this);
}

void TField::Change() {
  if (OnChange) OnChange(this);
}

void TField::SetLookupDataSet(TDataSet* Value) {
  if (lookupDataSet_ == Value) return;
  lookupDataSet_ = Value;
  // Cached results came from the previous dataset and would answer wrongly for the new one.
  RefreshLookupList();
}

void TField::SetLookupCache(bool Value) {
  lookupCache_ = Value;
  // Runs even when the value does not change, so setting the property again also empties the
  // cache.
  RefreshLookupList();
}

void TField::RefreshLookupList() {
  lookupList_.clear();
  lookupListValid_ = false;
}

// Null when the lookup dataset is missing or closed, and that answer is not cached, so the lookup
// works once the dataset opens. Incomplete lookup settings raise an error instead.
Variant TField::LookupValue(const Variant& KeyValue) {
  if (!lookupDataSet_ || !lookupDataSet_->Active()) return Null();
  if (lookupKeyFields_.empty() || lookupResultField_.empty() || keyFields_.empty())
    DatabaseErrorFmt(DBConsts::SLookupInfoError, {DisplayName()}, dataSet_);
  if (lookupCache_) {
    // A linear search through the earlier keys. After key 7 has been looked up once, the next call
    // with 7 returns from here without asking the dataset.
    for (const auto& [key, value] : lookupList_) {
      try {
        if (VarIsArray(key) ? false : key == KeyValue) return value;
      } catch (const EVariantError&) {
      }
    }
  }
  Variant result = lookupDataSet_->Lookup(lookupKeyFields_, KeyValue, lookupResultField_);
  // Composite keys, which arrive as arrays, are looked up each time. Whatever Lookup returned is
  // kept, so later changes in the lookup dataset show only after RefreshLookupList.
  if (lookupCache_ && !VarIsArray(KeyValue)) lookupList_.emplace_back(KeyValue, result);
  return result;
}

// Copies the value alone when the source is a field, none of its settings; it goes through the
// normal write path with its checks. A null source clears the field.
void TField::Assign(TPersistent* Source) {
  if (!Source) {
    Clear();
    return;
  }
  if (auto* field = dynamic_cast<TField*>(Source)) {
    SetValue(field->Value());
    return;
  }
  TComponent::Assign(Source);
}

TComponent* TField::GetParentComponent() const { return dataSet_; }

void TField::ReadState(TReader* Reader) {
  // The field joins its dataset before the inherited reading goes on, so a name set from then on
  // is checked against the other fields.
  if (auto* ds = dynamic_cast<TDataSet*>(Reader->Parent())) SetDataSet(ds);
  TComponent::ReadState(Reader);
}

// A null parent detaches the field. Outside loading, a parent that is not a dataset is ignored;
// while loading, the failed cast gives null and the field ends up without a dataset.
void TField::SetParentComponent(TComponent* Value) {
  if (ComponentState().Contains(csLoading) || !Value || dynamic_cast<TDataSet*>(Value))
    SetDataSet(dynamic_cast<TDataSet*>(Value));
}

// Several types share a class, such as the binary ones that all use TBlobField. A type not listed
// gives nullptr, so callers must test the result before creating a field.
TFieldClass DefaultFieldClass(TFieldType Type) {
  switch (Type) {
    case ftString:
    case ftFixedChar:
      return TStringField::StaticClass();
    case ftWideString:
      return TWideStringField::StaticClass();
    case ftGuid:
      return TGuidField::StaticClass();
    case ftSmallint:
      return TSmallintField::StaticClass();
    case ftInteger:
      return TIntegerField::StaticClass();
    case ftWord:
      return TWordField::StaticClass();
    case ftAutoInc:
      return TAutoIncField::StaticClass();
    case ftLargeint:
      return TLargeintField::StaticClass();
    case ftFloat:
      return TFloatField::StaticClass();
    case ftCurrency:
      return TCurrencyField::StaticClass();
    case ftBCD:
      return TBCDField::StaticClass();
    case ftFMTBcd:
      return TFMTBCDField::StaticClass();
    case ftBoolean:
      return TBooleanField::StaticClass();
    case ftDate:
      return TDateField::StaticClass();
    case ftTime:
      return TTimeField::StaticClass();
    case ftDateTime:
      return TDateTimeField::StaticClass();
    case ftTimeStamp:
      return TSQLTimeStampField::StaticClass();
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
      return TMemoField::StaticClass();
    case ftGraphic:
      return TGraphicField::StaticClass();
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
      return TBlobField::StaticClass();
    default:
      return nullptr;
  }
}

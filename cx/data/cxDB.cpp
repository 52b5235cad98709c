/*
 * Turns lists of dataset fields into names, values and answers about editing and display, and
 * picks an adapter for a dataset by its class. The name-list helpers share one scanner that moves
 * a 1-based position past each name until it lies beyond the end of the text. The adapter list is
 * kept so that a search from its end meets a descendant class before its ancestors; registration
 * uses that same search to find the insertion point. The process-wide registry has to be created
 * before a lookup can succeed, and after it is freed lookups give nullptr again.
 */
#include "cx/data/cxDB.h"


#include "platform/data/AggregateField.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_IMPLEMENT_CLASS(TcxDBAdapterItem)
TRENVIK_IMPLEMENT_CLASS(TcxDBAdapterList)
TRENVIK_IMPLEMENT_CLASS(TcxDBFilterOperatorAdapter)
TRENVIK_IMPLEMENT_CLASS(TcxFilterSQLNullOperator)
TRENVIK_IMPLEMENT_CLASS(TcxFilterSQLNotNullOperator)

namespace {

std::unique_ptr<TcxDBAdapterList> filterOperatorAdapters;

// ASCII letters, digits and underscore only, not starting with a digit; a name with an accented
// letter fails and so gets brackets.
bool IsIdentifier(const String& s) {
  if (s.empty()) return false;
  auto letter = [](Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
  if (!letter(s[0])) return false;
  for (Char c : s)
    if (!letter(c) && !(c >= u'0' && c <= u'9')) return false;
  return true;
}

// The next name of a ';' list from APos (1-based, as the framework counts), trimmed.
String ExtractFieldName(const String& ANames, size_t& APos) {
  size_t i = APos;
  while (i <= ANames.size() && ANames[i - 1] != u';') ++i;
  String name = Trim(ANames.substr(APos - 1, i - APos));
  // Past the separator, or size + 1 at the end, which stops the callers' loops. For "ID;Name" the
  // position goes 1, 4, 8. A trailing ';' adds no name, while "A;;B" gives three, the middle one
  // empty.
  APos = i <= ANames.size() ? i + 1 : i;
  return name;
}

bool IsRawType(TFieldType type) {
  switch (type) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftCursor:
    case ftADT:
    case ftArray:
    case ftReference:
    case ftDataSet:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Expects a plain name: brackets are not identifier characters, so a second call would bracket the
// name again.
void BracketFieldName(String& AName) {
  if (!IsIdentifier(AName)) AName = u"[" + AName + u"]";
}

String GetFilterFieldName(TField* AField) {
  if (!AField) return String();
  // Origin is returned as it stands, without brackets.
  if (!AField->Origin().empty()) return AField->Origin();
  String name = AField->FieldName();
  BracketFieldName(name);
  return name;
}

bool IsSameText(const String& A, const String& B) { return AnsiUpperCase(A) == AnsiUpperCase(B); }

void GetFieldValues(TDataSet*, const std::vector<TField*>& AFields, Variant& AValue) {
  if (AFields.empty()) {
    AValue = Null();
  } else if (AFields.size() == 1) {
    AValue = AFields[0]->Value();
  } else {
    std::vector<Variant> values;
    for (TField* field : AFields) values.push_back(field->Value());
    AValue = VarArrayOf(values);
  }
}

// The inverse of GetFieldValues: one field takes AValue itself, several take the elements of a
// variant array by position from 0, and an empty list does nothing.
void SetFieldValues(TDataSet*, const std::vector<TField*>& AFields, const Variant& AValue) {
  if (AFields.size() == 1) {
    AFields[0]->SetValue(AValue);
    return;
  }
  for (size_t i = 0; i < AFields.size(); ++i)
    AFields[i]->SetValue(VarArrayGet(AValue, {static_cast<int>(i)}));
}

bool HasMultipleFieldNames(const String& ANames) {
  size_t pos = 1;
  ExtractFieldName(ANames, pos);
  return pos <= ANames.size();
}

int GetFieldNameCount(const String& ANames) {
  int count = 0;
  for (size_t pos = 1; pos <= ANames.size(); ++count) ExtractFieldName(ANames, pos);
  return count;
}

void GetFieldNames(const String& ANames, TStrings* AList) {
  AList->Clear();
  for (size_t pos = 1; pos <= ANames.size();) AList->Add(ExtractFieldName(ANames, pos));
}

bool CanModifyField(TField* AField, bool AAnyType) {
  if (!AField->CanModify()) return false;
  if (AAnyType) return true;
  // Raw types count as editable only when an OnSetText handler can turn text into their value.
  if (IsRawType(AField->DataType())) return static_cast<bool>(AField->OnSetText);
  return true;
}

bool NeedsFieldDisplayText(TField* AField, bool ADefault) {
  if (AField->OnGetText || !AField->EditMask().empty()) return true;
  // ADefault decides only here, for raw and boolean fields without an OnGetText handler or edit
  // mask.
  if (IsRawType(AField->DataType()) || AField->DataType() == ftBoolean) return ADefault;
  if (auto* numeric = dynamic_cast<TNumericField*>(AField)) {
    if (!numeric->DisplayFormat().empty() || !numeric->EditFormat().empty()) return true;
    if (auto* floatField = dynamic_cast<TFloatField*>(AField)) return floatField->IsCurrency();
    if (auto* bcd = dynamic_cast<TBCDField*>(AField)) return bcd->IsCurrency();
    return false;
  }
  if (auto* dateTime = dynamic_cast<TDateTimeField*>(AField)) return !dateTime->DisplayFormat().empty();
  if (auto* aggregate = dynamic_cast<TAggregateField*>(AField))
    return !aggregate->DisplayFormat().empty() || aggregate->Currency();
  return false;
}

bool TcxDBAdapterList::FindAdapter(TClass ADataSetClass, int& AIndex) {
  AIndex = -1;
  for (int i = Count() - 1; i >= 0; --i) {
    TClass registered = Items(i)->DataSetClass();
    if (ADataSetClass->InheritsFrom(registered)) {
      AIndex = i;
      return true;
    }
    // No return here: the walk may still meet an ancestor. Failing that, the lowest index of a
    // descendant remains, the place where RegisterAdapter must insert.
    if (registered->InheritsFrom(ADataSetClass)) AIndex = i;
  }
  return false;
}

void TcxDBAdapterList::RegisterAdapter(TClass ADataSetClass, TClass AAdapterClass) {
  std::unique_ptr<TcxDBAdapterItem> item(static_cast<TcxDBAdapterItem*>(AAdapterClass->NewInstance()));
  item->SetDataSetClass(ADataSetClass);
  int index;
  // With a base class at 0 and its grandchild at 1, registering the class between them finds the
  // base and inserts at 1. A class registered twice gets the newer item behind the older, so the
  // newer one wins.
  if (FindAdapter(ADataSetClass, index))
    items_.insert(items_.begin() + index + 1, std::move(item));
  else if (index >= 0)
    items_.insert(items_.begin() + index, std::move(item));
  else
    items_.push_back(std::move(item));
}

void TcxDBAdapterList::UnregisterAdapter(TClass ADataSetClass, TClass AAdapterClass) {
  // Backwards, so that erasing an item does not shift those still to be visited; only exact class
  // pairs are removed.
  for (int i = Count() - 1; i >= 0; --i)
    if (Items(i)->DataSetClass() == ADataSetClass && Items(i)->ClassType() == AAdapterClass)
      items_.erase(items_.begin() + i);
}

void TcxDBFilterOperatorAdapter::PrepareOperatorClass(TcxFilterCriteriaItem*, TDataSet* ADataSet,
                                                      TClass& AOperatorClass) {
  if (!ADataSet || !AOperatorClass->InheritsFrom(TcxFilterNullOperator::StaticClass())) return;
  // The class name is upper-cased to match the upper-case pattern, and Pos gives 0 when it is
  // absent; other datasets keep their operator.
  if (Pos(u"QUERY", AnsiUpperCase(ADataSet->ClassName())) == 0) return;
  AOperatorClass = AOperatorClass->InheritsFrom(TcxFilterNotNullOperator::StaticClass())
                       ? TcxFilterSQLNotNullOperator::StaticClass()
                       : TcxFilterSQLNullOperator::StaticClass();
}

TcxDBAdapterList* cxFilterOperatorAdapters() { return filterOperatorAdapters.get(); }

void cxCreateFilterOperatorAdapters() {
  filterOperatorAdapters = std::make_unique<TcxDBAdapterList>();
  // Registered for the base dataset class, this adapter is the fallback when no closer class is
  // registered.
  filterOperatorAdapters->RegisterAdapter(TDataSet::StaticClass(), TcxDBFilterOperatorAdapter::StaticClass());
}

void cxFreeFilterOperatorAdapters() { filterOperatorAdapters.reset(); }

TcxDBFilterOperatorAdapter* GetFilterOperatorAdapter(TDataSet* ADataSet) {
  if (!ADataSet || !filterOperatorAdapters) return nullptr;
  int index;
  if (!filterOperatorAdapters->FindAdapter(ADataSet->ClassType(), index)) return nullptr;
  // The registry keeps ownership; an item of another adapter kind gives nullptr.
  return dynamic_cast<TcxDBFilterOperatorAdapter*>(filterOperatorAdapters->Items(index));
}


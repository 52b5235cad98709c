// The criteria tree: building, evaluation, filter texts, the stream and the value list.
#include "cx/data/cxFilter.h"

#include "cx/data/cxDataConsts.h"
#include "cx/data/cxDataUtils.h"
#include "cx/data/cxVariants.h"
#include <algorithm>
#include <limits>
#include <string>

#include "platform/classes/StringList.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

// Holds a filter as a tree of groups and conditions, tests records against it, writes it out as
// text and streams it. A change to a node climbs through its parents to the criteria, whose
// Changed raises a generation number and, outside an update bracket, prepares the operators and
// fires OnChanged. Conditions cache their prepared value under that generation, so the options and
// the cache cannot drift apart. Copying criteria goes through the same stream format as saving, so
// WriteData and ReadNodes must change together. The value list is a separate sorted list that
// borrows the criteria's comparison rules.
TRENVIK_IMPLEMENT_CLASS(TcxCustomFilterCriteriaItem)
TRENVIK_IMPLEMENT_CLASS(TcxFilterCriteriaItemList)
TRENVIK_IMPLEMENT_CLASS(TcxFilterCriteriaItem)
TRENVIK_IMPLEMENT_CLASS(TcxFilterValueList)
TRENVIK_PUBLISHED(TcxFilterCriteria) {
  P.Property("MaxValueListCount", &TcxFilterCriteria::MaxValueListCount,
             &TcxFilterCriteria::SetMaxValueListCount)
      .Default(0);
  P.Property("Options", &TcxFilterCriteria::Options, &TcxFilterCriteria::SetOptions)
      .Default(TcxFilterCriteriaOptions{});
  P.Property("PercentWildcard", &TcxFilterCriteria::PercentWildcard, &TcxFilterCriteria::SetPercentWildcard)
      .Default(u'%');
  P.Property("UnderscoreWildcard", &TcxFilterCriteria::UnderscoreWildcard,
             &TcxFilterCriteria::SetUnderscoreWildcard)
      .Default(u'_');
  P.Event("OnChanged", &TcxFilterCriteria::OnChanged);
}

// ---------------------------------------------------------------------------------------------
// Nodes

TcxCustomFilterCriteriaItem::~TcxCustomFilterCriteriaItem() {
  // A node takes itself out of its parent, so deleting it is enough to remove it from the tree and
  // report the change. Code that deletes a child must not erase it from the list as well.
  if (parent_) parent_->RemoveItem(this);
}

void TcxCustomFilterCriteriaItem::Changed() {
  // A node that is not attached to criteria has nobody to tell, so its changes pass silently.
  if (TcxFilterCriteria* criteria = GetCriteria()) criteria->Changed();
}

TcxFilterCriteria* TcxCustomFilterCriteriaItem::GetCriteria() {
  return parent_ ? parent_->GetCriteria() : nullptr;
}

TcxFilterCriteriaItemList::TcxFilterCriteriaItemList(TcxFilterCriteriaItemList* AParent,
                                                     TcxFilterBoolOperatorKind ABoolOperatorKind)
    : TcxCustomFilterCriteriaItem(AParent), boolOperatorKind_(ABoolOperatorKind) {}

TcxFilterCriteriaItemList::~TcxFilterCriteriaItemList() {
  // Each child is popped and loses its parent before it is deleted; otherwise its destructor would
  // call RemoveItem on this half-destroyed list and report a change per child. The group's own
  // removal is reported once, by the base destructor.
  while (!items_.empty()) {
    TcxCustomFilterCriteriaItem* child = items_.back();
    items_.pop_back();
    child->parent_ = nullptr;
    delete child;
  }
}

void TcxFilterCriteriaItemList::SetBoolOperatorKind(TcxFilterBoolOperatorKind AValue) {
  if (boolOperatorKind_ == AValue) return;
  boolOperatorKind_ = AValue;
  Changed();
}

TcxFilterCriteria* TcxFilterCriteriaItemList::GetCriteria() {
  // The root has criteria_ set by the criteria's constructor; a nested group leaves it null and
  // asks its parent, so the walk ends at the root.
  return criteria_ ? criteria_ : TcxCustomFilterCriteriaItem::GetCriteria();
}

void TcxFilterCriteriaItemList::WriteData(TStream* AStream) {
  // The leading true marks a group and a condition writes false in the same place; ReadNodes
  // chooses its branch by it. The root does not pass through here, as the criteria write its kind
  // and count themselves.
  cxWriteBoolean(AStream, true);
  cxWriteByte(AStream, static_cast<Byte>(boolOperatorKind_));
  cxWriteInteger(AStream, Count());
  for (auto* item : items_) item->WriteData(AStream);
}

void TcxFilterCriteriaItemList::RemoveItem(TcxCustomFilterCriteriaItem* AItem) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == AItem) {
      // Erased before Changed, because Changed may walk the tree to prepare operators and must not
      // meet a node that is being destroyed.
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      AItem->parent_ = nullptr;
      Changed();
      return;
    }
  }
}

TcxFilterCriteriaItem* TcxFilterCriteriaItemList::AddItem(TObject* AItemLink,
                                                          TcxFilterOperatorKind AOperatorKind,
                                                          const Variant& AValue,
                                                          const String& ADisplayValue) {
  // Needs a list that belongs to criteria, since they create the condition and its operator.
  return GetCriteria()->AddItem(this, AItemLink, AOperatorKind, AValue, ADisplayValue);
}

TcxFilterCriteriaItemList* TcxFilterCriteriaItemList::AddItemList(
    TcxFilterBoolOperatorKind ABoolOperatorKind) {
  auto* list = new TcxFilterCriteriaItemList(this, ABoolOperatorKind);
  items_.push_back(list);
  Changed();
  return list;
}

TcxCustomFilterCriteriaItem* TcxFilterCriteriaItemList::Items(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return items_[static_cast<size_t>(AIndex)];
}

// Folds the children's answers from left to right. The NOT kinds negate each child and swap the
// operator: NOT (a AND b) is computed as !a OR !b. With answers true, false, fgkNotAnd starts at
// false and ends at false || true = true, while fgkNotOr ends at false && true = false. A group
// without children answers true whatever its kind.
bool TcxFilterCriteriaItemList::Evaluate(int ARecordIndex) {
  bool result = true;
  bool first = true;
  // Every child is visited, so that an error of a later child is not hidden by an earlier answer.
  for (auto* item : items_) {
    bool r = item->IsItemList() ? static_cast<TcxFilterCriteriaItemList*>(item)->Evaluate(ARecordIndex)
                                : static_cast<TcxFilterCriteriaItem*>(item)->Evaluate(ARecordIndex);
    // The first child seeds the result. Folding it into the initial true would make fgkOr and
    // fgkNotAnd true for every record.
    if (first) {
      result = (boolOperatorKind_ == fgkAnd || boolOperatorKind_ == fgkOr) ? r : !r;
      first = false;
      continue;
    }
    switch (boolOperatorKind_) {
      case fgkAnd:
        result = result && r;
        break;
      case fgkOr:
        result = result || r;
        break;
      case fgkNotAnd:
        result = result || !r;
        break;
      case fgkNotOr:
        result = result && !r;
        break;
    }
  }
  return result;
}

TcxFilterCriteriaItem::TcxFilterCriteriaItem(TcxFilterCriteriaItemList* AParent, TObject* AItemLink,
                                             TcxFilterOperatorKind AOperatorKind, const Variant& AValue,
                                             const String& ADisplayValue)
    : TcxCustomFilterCriteriaItem(AParent),
      itemLink_(AItemLink),
      operatorKind_(AOperatorKind),
      value_(AValue),
      displayValue_(ADisplayValue) {}

TcxFilterCriteriaItem::~TcxFilterCriteriaItem() = default;

void TcxFilterCriteriaItem::SetOperatorKind(TcxFilterOperatorKind AValue) {
  if (operatorKind_ == AValue) return;
  operatorKind_ = AValue;
  // The operator's class depends on the kind, so a new operator is needed; RecreateOperator also
  // reports the change.
  RecreateOperator();
}

// Rebuilds the operator too, because a value turning null or ceasing to be null can change its
// class even when the kind stays the same.
void TcxFilterCriteriaItem::SetValue(const Variant& AValue) {
  value_ = AValue;
  RecreateOperator();
}

const String& TcxFilterCriteriaItem::DisplayValue() {
  if (displayValueMaker_ && displayValueGeneration_ != FormatSettingsGeneration()) {
    // Noted before the maker runs, so a maker that returns nothing keeps the old text and is not
    // asked again until the settings change once more.
    displayValueGeneration_ = FormatSettingsGeneration();
    // Only the text follows: what the filter lets through is the same, so nothing is told.
    if (std::optional<String> text = displayValueMaker_(*this)) displayValue_ = std::move(*text);
  }
  return displayValue_;
}

void TcxFilterCriteriaItem::SetDisplayValue(const String& AValue) {
  // Dropped even if the text is equal: a text set by hand must not be replaced by the maker at the
  // next change of the format settings.
  displayValueMaker_ = nullptr;
  if (displayValue_ == AValue) return;
  displayValue_ = AValue;
  Changed();
}

void TcxFilterCriteriaItem::SetDisplayValueMaker(TDisplayValueMaker AMaker) {
  displayValueMaker_ = std::move(AMaker);
  // The present text counts as made under the current settings, so the maker first runs after the
  // next change of them.
  displayValueGeneration_ = FormatSettingsGeneration();
}

void TcxFilterCriteriaItem::WriteData(TStream* AStream) {
  // ReadNodes takes the fields in exactly this order: group flag, operator kind, display text,
  // item link ID, value.
  cxWriteBoolean(AStream, false);
  cxWriteByte(AStream, static_cast<Byte>(operatorKind_));
  // Text the code page cannot hold goes as UTF-8 behind a byte-order mark; the rest as before.
  cxWriteString(AStream, EncodeFileText(DisplayValue()));
  TcxFilterCriteria* criteria = GetCriteria();
  // Links are pointers and mean nothing in a stream, so the criteria translate them to an ID and
  // back; a condition outside criteria writes -1.
  cxWriteInteger(AStream, criteria ? criteria->GetIDByItemLink(ItemLink()) : -1);
  cxWriteVariant(AStream, value_);
}

void TcxFilterCriteriaItem::GetDisplayValue(String& AText) {
  AText = DisplayValue();
  // The operator adjusts the caller's copy; the stored text stays as it was, so repeated calls do
  // not pile up adjustments.
  if (operator_) operator_->AdjustDisplayValue(AText);
}

void TcxFilterCriteriaItem::GetValueText(bool ADisplayMode, String& AText) {
  if (ADisplayMode)
    GetDisplayValue(AText);
  else if (operator_)
    operator_->FormatValue(value_, AText);
}

// Equality and likeness with a null value become tests for blank or non-blank. With any other kind
// a null value keeps the ordinary class, for example foGreater. What counts as null is up to the
// criteria's options.
TClass TcxFilterCriteriaItem::GetOperatorClass() {
  bool blank = IsNullValue(value_);
  if (blank && (operatorKind_ == foEqual || operatorKind_ == foLike))
    return TcxFilterNullOperator::StaticClass();
  if (blank && (operatorKind_ == foNotEqual || operatorKind_ == foNotLike))
    return TcxFilterNotNullOperator::StaticClass();
  return cxFilterOperatorClassOfKind(operatorKind_);
}

// The class is chosen from the current kind and value, so both must be set before this call.
void TcxFilterCriteriaItem::RecreateOperator() {
  operator_.reset();
  operator_.reset(static_cast<TcxFilterOperator*>(GetOperatorClass()->NewInstance(this)));
  Changed();
}

bool TcxFilterCriteriaItem::IsNullValue(const Variant& AValue) {
  TcxFilterCriteria* criteria = GetCriteria();
  return criteria ? criteria->IsNullValue(AValue) : VarIsNull(AValue);
}

// The condition must be in a tree with criteria and have its operator. Both sides go through
// PrepareValue, so the operator compares values that were folded alike.
bool TcxFilterCriteriaItem::Evaluate(int ARecordIndex) {
  TcxFilterCriteria* criteria = GetCriteria();
  try {
    // The filter's own value is prepared once per generation and not once per record: a pass over
    // 1000 records prepares it a single time, unless the criteria change in between. Switching
    // case sensitivity, for instance, raises the generation and forces a new preparation.
    if (preparedGeneration_ != criteria->generation_) {
      criteria->PrepareValue(value_, preparedValue_);
      preparedGeneration_ = criteria->generation_;
    }
    // Prepared in place: a second variant a record costs a copy and a release a million times over.
    Variant value;
    GetDataValue(ARecordIndex, value);
    criteria->PrepareValue(value, value);
    return operator_->Evaluate(value, preparedValue_);
  } catch (const EVariantError&) {
    // With fcoSoftCompare, values that cannot be compared make the condition false for this
    // record; without it the error reaches the caller and ends the evaluation.
    if (criteria->Options().Contains(fcoSoftCompare)) return false;
    throw;
  }
}

// ---------------------------------------------------------------------------------------------
// Value list

int TcxFilterValueList::Compare(int AIndex, const Variant& AValue, const String& ADisplayText) {
  // Negative when the stored entry sorts before the given one, zero when they count as equal. Find
  // and so the detection of duplicates rest on this order; changing SortByDisplayText or the
  // options while the list is filled would leave it sorted by another rule.
  const TcxFilterValueItem& item = items_[static_cast<size_t>(AIndex)];
  if (SortByDisplayText) {
    if (criteria_->Options().Contains(fcoCaseInsensitive))
      return AnsiCompareStr(AnsiUpperCase(item.DisplayText), AnsiUpperCase(ADisplayText));
    return AnsiCompareStr(item.DisplayText, ADisplayText);
  }
  // Compared as the filter itself would compare them, so values that differ only by case share one
  // entry when case is ignored.
  Variant a, b;
  criteria_->PrepareValue(item.Value, a);
  criteria_->PrepareValue(AValue, b);
  return cxVariantCompare(a, b);
}

// Entries of the special kinds stand before the values. Without any value this is Count(), the
// place where the first one goes.
int TcxFilterValueList::GetValuesStartIndex() const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].Kind == fviValue) return i;
  return Count();
}

void TcxFilterValueList::Add(TcxFilterValueItemKind AKind, const Variant& AValue, const String& ADisplayText,
                             bool AUnsorted) {
  TcxFilterValueItem item{AKind, AValue, ADisplayText};
  // Inserted just ahead of the values, so special entries keep the order in which they were added
  // and the values stay in one block for the binary search.
  if (AKind != fviValue) {
    items_.insert(items_.begin() + GetValuesStartIndex(), item);
    return;
  }
  // Appended with no check for duplicates or for the limit. Find needs sorted values, so a caller
  // using this answers for their order.
  if (AUnsorted) {
    items_.push_back(item);
    return;
  }
  // The limit counts the special entries too: with a limit of 10 and 2 special entries, 8 values
  // fit. Further values are dropped without an error, and 0 means no limit.
  int maxCount = criteria_->MaxValueListCount();
  if (maxCount != 0 && Count() >= maxCount) return;
  int index;
  if (!Find(AValue, ADisplayText, index)) items_.insert(items_.begin() + index, item);
}

void TcxFilterValueList::Delete(int AIndex) {
  if (AIndex >= 0 && AIndex < Count()) items_.erase(items_.begin() + AIndex);
}

// Binary search over the values only. It goes on to the left after a match, so AIndex is the first
// equal entry, or the insertion place if there is none. With 10, 20, 20, 30 at 0 to 3, looking for
// 20 tries index 1, then 0, and ends at 1 with true; looking for 25 ends at 3 with false.
bool TcxFilterValueList::Find(const Variant& AValue, const String& ADisplayText, int& AIndex) {
  int low = GetValuesStartIndex(), high = Count() - 1;
  bool found = false;
  while (low <= high) {
    int mid = (low + high) / 2;
    int c = Compare(mid, AValue, ADisplayText);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) found = true;
    }
  }
  AIndex = low;
  return found;
}

int TcxFilterValueList::IndexOfKind(TcxFilterValueItemKind AKind) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].Kind == AKind) return i;
  return -1;
}

// Maps a condition to the entry that stands for it: blank tests to their own entries, an equality
// directly under the root to its value, everything else to the custom entry. The result is -1
// without a condition or when the list has no entry of the kind wanted.
int TcxFilterValueList::GetIndexByCriteriaItem(TcxFilterCriteriaItem* AItem) {
  if (!AItem) return -1;
  if (AItem->IsNullValue(AItem->Value())) {
    if (AItem->OperatorKind() == foEqual) return IndexOfKind(fviBlanks);
    if (AItem->OperatorKind() == foNotEqual) return IndexOfKind(fviNonBlanks);
  } else if (AItem->OperatorKind() == foEqual && AItem->Parent() == criteria_->Root()) {
    int index;
    // A value absent from the list, perhaps cut off by the limit, falls back to the entry for all.
    if (Find(AItem->Value(), AItem->DisplayValue(), index)) return index;
    return IndexOfKind(fviAll);
  }
  return IndexOfKind(fviCustom);
}

// ---------------------------------------------------------------------------------------------
// Criteria

TcxFilterCriteria::TcxFilterCriteria()
    : root_(std::make_unique<TcxFilterCriteriaItemList>(nullptr, fgkAnd)), readValuesLimit_(cxMaxFilterValues) {
  // Ends the walk of GetCriteria; until it is set, changes in the tree reach nobody.
  root_->criteria_ = this;
}

TcxFilterCriteria::~TcxFilterCriteria() {
  *alive_ = false;
  // The handler goes and the count rises before the tree is destroyed: root_ is already null while
  // its nodes are being deleted, so a Changed call arriving then must neither walk the tree nor
  // reach the owner.
  OnChanged = nullptr;
  ++updateCount_;
  root_.reset();
}

void TcxFilterCriteria::SetOptions(TcxFilterCriteriaOptions AValue) {
  if (options_ == AValue) return;
  options_ = AValue;
  // Options decide how values are prepared, so the change has to raise the generation even when no
  // node changes.
  Changed();
}

void TcxFilterCriteria::SetPercentWildcard(Char AValue) {
  if (percentWildcard_ == AValue) return;
  percentWildcard_ = AValue;
  Changed();
}

void TcxFilterCriteria::SetUnderscoreWildcard(Char AValue) {
  if (underscoreWildcard_ == AValue) return;
  underscoreWildcard_ = AValue;
  Changed();
}

void TcxFilterCriteria::SetDateTimeFormat(const String& AValue) {
  if (dateTimeFormat_ == AValue) return;
  dateTimeFormat_ = AValue;
  Changed();
}

void TcxFilterCriteria::Assign(TPersistent* ASource) {
  auto* source = dynamic_cast<TcxFilterCriteria*>(ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  // One bracket around all the setters gives a single OnChanged at the end. As the events are
  // copied inside it, the handler that is called is the one taken from the source.
  cxInUpdate(this, [&] {
    SetDateTimeFormat(source->DateTimeFormat());
    SetMaxValueListCount(source->MaxValueListCount());
    SetOptions(source->Options());
    SetPercentWildcard(source->PercentWildcard());
    SetUnderscoreWildcard(source->UnderscoreWildcard());
    AssignItems(source);
    AssignEvents(source);
  });
}

void TcxFilterCriteria::Changed() {
  // Raised inside an update bracket as well, so a record evaluated before the bracket closes does
  // not use a stale prepared value.
  ++generation_;
  if (updateCount_ == 0) DoChanged();
}

// Closing the outermost bracket reports a change even if nothing was altered; code that may find
// nothing to do closes with CancelUpdate, as RemoveItemsByItemLink does. With brackets nested two
// deep, the inner one brings the count to 1 and stays quiet.
void TcxFilterCriteria::EndUpdate() {
  --updateCount_;
  Changed();
}

void TcxFilterCriteria::DoChanged() {
  // Operators come first, so that a handler may evaluate records at once.
  PrepareOperators();
  if (OnChanged) OnChanged(this);
}

void TcxFilterCriteria::FormatDateValue(const Variant& AValue, String& AText) {
  if (dateTimeFormat_.empty())
    AText = VarToStr(AValue);
  else
    AText = FormatDateTime(dateTimeFormat_, AValue.AsDateTime());
}

// Puts each child in parentheses and joins them with the group's word; a NOT group wraps the whole
// once more. Two conditions under fgkNotOr give NOT ((A = 1) OR (B = 2)). Display mode takes the
// words from the resources, the other mode uses fixed English ones.
void TcxFilterCriteria::BuildGroupText(TcxFilterCriteriaItemList* AList, bool ADisplayMode, String& AText) {
  bool isOr = AList->BoolOperatorKind() == fgkOr || AList->BoolOperatorKind() == fgkNotOr;
  String word =
      ADisplayMode ? cxGetFilterResourceString(isOr ? cxSFilterOrCaption : cxSFilterAndCaption) : String(isOr ? u"OR" : u"AND");
  String result;
  for (int i = 0; i < AList->Count(); ++i) {
    TcxCustomFilterCriteriaItem* child = AList->Items(i);
    String text;
    if (child->IsItemList())
      BuildGroupText(static_cast<TcxFilterCriteriaItemList*>(child), ADisplayMode, text);
    else
      GetItemText(static_cast<TcxFilterCriteriaItem*>(child), ADisplayMode, text);
    if (i > 0) result += u" " + word + u" ";
    result += u"(" + text + u")";
  }
  if (AList->BoolOperatorKind() == fgkNotAnd || AList->BoolOperatorKind() == fgkNotOr)
    result = (ADisplayMode ? cxGetFilterResourceString(cxSFilterNotCaption) : String(u"NOT")) + u" (" + result + u")";
  AText = result;
}

void TcxFilterCriteria::BuildFilterText(bool ADisplayMode, String& AText) {
  // Without this an empty root of a NOT kind would yield "NOT ()".
  if (IsEmpty()) {
    AText.clear();
    return;
  }
  BuildGroupText(root_.get(), ADisplayMode, AText);
}

void TcxFilterCriteria::GetItemText(TcxFilterCriteriaItem* AItem, bool ADisplayMode, String& AText) {
  // Some operators write the complete expression, field included, so the three parts below do not
  // apply to them. Display text is still put together from the parts.
  if (!ADisplayMode && AItem->Operator()->BuildsExpression()) {
    AItem->Operator()->BuildExpression(AItem->Value(), AText);
    return;
  }
  String field, op, value;
  GetItemFieldText(AItem, ADisplayMode, field);
  GetItemOperatorText(AItem, ADisplayMode, op);
  GetItemValueText(AItem, ADisplayMode, value);
  AText = field + u" " + op;
  // An operator whose value text is empty leaves no trailing space.
  if (!value.empty()) AText += u" " + value;
}

void TcxFilterCriteria::GetItemFieldText(TcxFilterCriteriaItem* AItem, bool ADisplayMode, String& AText) {
  if (ADisplayMode)
    AItem->GetFieldCaption(AText);
  else
    AItem->GetFieldName(AText);
}

void TcxFilterCriteria::GetItemOperatorText(TcxFilterCriteriaItem* AItem, bool ADisplayMode, String& AText) {
  TcxFilterOperator* op = AItem->Operator();
  // Display mode alone is not enough for the description: the operator must ask for it or the
  // option be set, otherwise the expression's sign is shown.
  if (ADisplayMode && (op->ShowsDescription() || options_.Contains(fcoShowOperatorDescription)))
    op->GetDisplayText(AText);
  else
    op->GetExpressionText(AText);
}

void TcxFilterCriteria::GetItemValueText(TcxFilterCriteriaItem* AItem, bool ADisplayMode, String& AText) {
  AItem->GetValueText(ADisplayMode, AText);
}

TcxFilterValueList* TcxFilterCriteria::CreateValueList() { return new TcxFilterValueList(this); }

void TcxFilterCriteria::PrepareOperators() {
  // Walks with its own stack instead of recursion. Groups are taken last in, first out, so an
  // operator's Prepare must not count on the order of the tree.
  std::vector<TcxFilterCriteriaItemList*> lists{root_.get()};
  while (!lists.empty()) {
    TcxFilterCriteriaItemList* list = lists.back();
    lists.pop_back();
    for (int i = 0; i < list->Count(); ++i) {
      TcxCustomFilterCriteriaItem* child = list->Items(i);
      if (child->IsItemList())
        lists.push_back(static_cast<TcxFilterCriteriaItemList*>(child));
      else if (auto* op = static_cast<TcxFilterCriteriaItem*>(child)->Operator())
        op->Prepare();
    }
  }
}

// Brings both sides of a comparison to one form. AResult may be the same variant as AValue, as in
// the condition's Evaluate, so each branch must finish reading AValue before it writes.
void TcxFilterCriteria::PrepareValue(const Variant& AValue, Variant& AResult) {
  switch (AValue.Type()) {
    case varCurrency:
      // Currency becomes a double so that it compares with floating-point values as a plain
      // number.
      AResult = AValue.AsDouble();
      return;
    case varString:
      if (options_.Contains(fcoCaseInsensitive)) {
        // Converted back to an ANSI string, so folding does not change the variant's type.
        AResult = VarFromAnsiString(StringToAnsi(AnsiUpperCase(AValue.AsString())));
        return;
      }
      break;
    case varOleStr:
      // Most text columns hold wide strings: they are folded too, or case-insensitive filters
      // would silently be case-sensitive on them.
      if (options_.Contains(fcoCaseInsensitive)) {
        AResult = AnsiUpperCase(AValue.AsString());
        return;
      }
      break;
  }
  AResult = AValue;
}

bool TcxFilterCriteria::IsNullValue(const Variant& AValue) {
  return options_.Contains(fcoSoftNull) ? cxVarIsBlank(AValue) : VarIsNull(AValue);
}

void TcxFilterCriteria::WriteData(TStream* AStream) {
  // A count is never negative, so -1 tells ReadData that the root's kind comes before the count.
  cxWriteInteger(AStream, -1);
  cxWriteByte(AStream, static_cast<Byte>(root_->BoolOperatorKind()));
  cxWriteInteger(AStream, root_->Count());
  for (int i = 0; i < root_->Count(); ++i) root_->Items(i)->WriteData(AStream);
}

void TcxFilterCriteria::ReadNodes(TStream* AStream, TcxFilterCriteriaItemList* AParent, Integer ACount,
                                  int ADepth, int& AValuesLeft) {
  // Every node takes at least one byte: a count beyond the stream is corrupt.
  if (ACount < 0 || ACount > AStream->Size() - AStream->Position()) cxStreamReadError();
  // Reading recurses once per nested group, so the limit on depth bounds the call stack. The
  // root's children are read at depth 0.
  if (ADepth > kMaxReadDepth)
    throw EReadError("Filter criteria nest deeper than " + std::to_string(kMaxReadDepth) + " groups");
  // The allowance is one number shared by the whole tree, passed by reference and also handed to
  // cxReadVariant. With 10 allowed, a root of 3 nodes leaves 7, and a nested group claiming 8
  // raises the error before any of them is created.
  if (ACount > AValuesLeft) cxRaiseTooManyFilterValues();
  AValuesLeft -= ACount;
  for (Integer i = 0; i < ACount; ++i) {
    if (cxReadBoolean(AStream)) {
      Byte kind = cxReadByte(AStream);
      // Checked before the cast, since a byte past the last kind would match no case in Evaluate.
      if (kind > fgkNotOr) cxStreamReadError();
      TcxFilterCriteriaItemList* list = AParent->AddItemList(static_cast<TcxFilterBoolOperatorKind>(kind));
      ReadNodes(AStream, list, cxReadInteger(AStream), ADepth + 1, AValuesLeft);
      // Called after the children, so whatever it reads must stand behind them in the stream.
      list->ReadData(AStream);
    } else {
      Byte kind = cxReadByte(AStream);
      // foNextYear is the highest kind accepted; a kind placed after it in the enumeration needs
      // this bound moved.
      if (kind > foNextYear) cxStreamReadError();
      String displayValue = DecodeFileText(cxReadString(AStream));
      Integer id = cxReadInteger(AStream);
      Variant value = cxReadVariant(AStream, AValuesLeft);
      TcxFilterCriteriaItem* item = AddItem(AParent, GetItemLinkByID(id),
                                            static_cast<TcxFilterOperatorKind>(kind), value, displayValue);
      item->ReadData(AStream);
    }
  }
}

void TcxFilterCriteria::ReadData(TStream* AStream) {
  // The old tree is cleared first, so an error in the stream leaves the nodes read up to then. The
  // bracket still closes and reports the change.
  cxInUpdate(this, [&] {
    Clear();
    Integer count = cxReadInteger(AStream);
    // A stream that starts with the count itself is accepted too; its root stays an AND group, as
    // Clear left it.
    if (count == -1) {
      Byte kind = cxReadByte(AStream);
      if (kind > fgkNotOr) cxStreamReadError();
      root_->SetBoolOperatorKind(static_cast<TcxFilterBoolOperatorKind>(kind));
      count = cxReadInteger(AStream);
    }
    // Works on a copy, so each read starts with the full allowance.
    int valuesLeft = readValuesLimit_;
    ReadNodes(AStream, root_.get(), count, 0, valuesLeft);
  });
}

void TcxFilterCriteria::AssignEvents(TPersistent* ASource) {
  if (auto* source = dynamic_cast<TcxFilterCriteria*>(ASource)) OnChanged = source->OnChanged;
}

namespace {

// A tree read back from another's stream has its shape and its display values: its conditions whose
// display values the system made keep following the settings.
void CopyDisplayValueMakers(const TcxFilterCriteriaItemList* ASource, const TcxFilterCriteriaItemList* ATarget) {
  // Setting a maker marks the text as current. That holds here because WriteData takes the text
  // from DisplayValue, which renews it under the present settings before it is copied.
  const int count = std::min(ASource->Count(), ATarget->Count());
  for (int i = 0; i < count; ++i) {
    TcxCustomFilterCriteriaItem* source = ASource->Items(i);
    TcxCustomFilterCriteriaItem* target = ATarget->Items(i);
    // The casts below rely on both nodes being of the same sort.
    if (source->IsItemList() != target->IsItemList()) continue;
    if (source->IsItemList())
      CopyDisplayValueMakers(static_cast<TcxFilterCriteriaItemList*>(source),
                             static_cast<TcxFilterCriteriaItemList*>(target));
    else
      static_cast<TcxFilterCriteriaItem*>(target)->SetDisplayValueMaker(
          static_cast<TcxFilterCriteriaItem*>(source)->DisplayValueMaker());
  }
}

}  // namespace

void TcxFilterCriteria::AssignItems(TcxFilterCriteria* ASource) {
  // Clearing first would leave nothing to copy from criteria given themselves.
  if (ASource == this) return;
  cxInUpdate(this, [&] {
    Clear();
    TMemoryStream stream;
    // Links travel as IDs: the source turns each into a number and these criteria look it up on
    // their own side, so a copied condition can point to a different object than the original.
    ASource->WriteData(&stream);
    stream.SetPosition(0);
    // The stream was just written from criteria in memory: whatever they hold is copied.
    const TValueScope<int> unlimited(readValuesLimit_, std::numeric_limits<int>::max());
    ReadData(&stream);
    CopyDisplayValueMakers(ASource->Root(), Root());
  });
}

TcxFilterCriteriaItem* TcxFilterCriteria::AddItem(TcxFilterCriteriaItemList* AParent, TObject* AItemLink,
                                                  TcxFilterOperatorKind AOperatorKind, const Variant& AValue,
                                                  const String& ADisplayValue) {
  TcxFilterCriteriaItem* item = nullptr;
  cxInUpdate(this, [&] {
    // No parent means the root.
    if (!AParent) AParent = root_.get();
    item = CreateItem(AParent, AItemLink, AOperatorKind, AValue, ADisplayValue);
    AParent->items_.push_back(item);
    // Must come before the test below, which looks at the class of the operator just made.
    item->RecreateOperator();
    // Written straight to the field: a blank condition added without a text gets the blank
    // caption, while a text from the caller is kept.
    if (item->Operator()->InheritsFrom(TcxFilterNullOperator::StaticClass()) && item->displayValue_.empty())
      item->displayValue_ = cxGetFilterResourceString(cxSFilterBlankCaption);
  });
  return item;
}

// Searches depth first in tree order and returns the first match, or null. A std::function is used
// because the lambda has to call itself.
TcxFilterCriteriaItem* TcxFilterCriteria::FindItemByItemLink(TObject* AItemLink) {
  std::function<TcxFilterCriteriaItem*(TcxFilterCriteriaItemList*)> find =
      [&](TcxFilterCriteriaItemList* list) {
        for (int i = 0; i < list->Count(); ++i) {
          TcxCustomFilterCriteriaItem* child = list->Items(i);
          if (child->IsItemList()) {
            if (auto* found = find(static_cast<TcxFilterCriteriaItemList*>(child))) return found;
          } else if (static_cast<TcxFilterCriteriaItem*>(child)->itemLink_ == AItemLink) {
            return static_cast<TcxFilterCriteriaItem*>(child);
          }
        }
        return static_cast<TcxFilterCriteriaItem*>(nullptr);
      };
  return find(root_.get());
}

void TcxFilterCriteria::RestoreDefaults() {
  // These values must stay equal to the defaults declared with the published properties.
  cxInUpdate(this, [&] {
    SetOptions({});
    SetPercentWildcard(u'%');
    SetUnderscoreWildcard(u'_');
  });
}

void TcxFilterCriteria::Clear() {
  // Each deletion shortens the root's list through the node's destructor, which is what ends the
  // loop; the bracket merges all those changes into one.
  cxInUpdate(this, [&] {
    while (root_->Count() > 0) delete root_->Items(root_->Count() - 1);
    root_->SetBoolOperatorKind(fgkAnd);
  });
}

void TcxFilterCriteria::RemoveItemsByItemLink(TObject* AItemLink) {
  BeginUpdate();
  bool removed = false;
  try {
    // Every round searches again from the root, because a removal may have dissolved a group and
    // moved its last child.
    while (TcxFilterCriteriaItem* item = FindItemByItemLink(AItemLink)) {
      removed = true;
      // Read before the delete, after which the condition can no longer be asked.
      TcxFilterCriteriaItemList* group = item->Parent();
      delete item;
      if (group == root_.get()) continue;
      // An empty group answers true, so left inside an OR group it would let every record through.
      if (group->Count() == 0) {
        delete group;
      } else if (group->Count() == 1 &&
                 (group->BoolOperatorKind() == fgkAnd || group->BoolOperatorKind() == fgkOr)) {
        // Only a plain group gives way to its last child: a NOT group keeps its negation.
        TcxCustomFilterCriteriaItem* child = group->items_.front();
        // The group lets go of the child before it is deleted, or its destructor would delete the
        // child too.
        group->items_.clear();
        TcxFilterCriteriaItemList* parent = group->Parent();
        child->parent_ = parent;
        // The child goes to the end of the parent, not to the group's place: from (A OR B), C,
        // removing A leaves C, B.
        parent->items_.push_back(child);
        delete group;
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  // If no condition matched, the bracket is cancelled, so OnChanged does not fire for a call that
  // did nothing.
  if (removed)
    EndUpdate();
  else
    CancelUpdate();
}

// Empty criteria let every record through, since a root without children evaluates to true.
bool TcxFilterCriteria::IsRecordSatisfied(int ARecordIndex) { return root_->Evaluate(ARecordIndex); }

String cxFilterValueDisplayText(const Variant& AValue) {
  return VarIsNull(AValue) ? cxGetFilterResourceString(cxSFilterBlankCaption) : VarToStr(AValue);
}

String cxFilterBetweenDisplayText(const Variant& APair) {
  // The pair is read from the array's own lower bound, so arrays starting at 0 or at 1 both work;
  // it must hold at least two elements.
  int low = VarArrayLowBound(APair, 1);
  return cxFilterValueDisplayText(VarArrayGet(APair, {low})) + u" " +
         cxGetFilterResourceString(cxSFilterAndCaption) + u" " +
         cxFilterValueDisplayText(VarArrayGet(APair, {low + 1}));
}

// Values 1, 2 and 3 give "(1, 2, 3)", a null element shows the blank caption, and an array without
// elements gives "()".
String cxFilterInListDisplayText(const Variant& AList) {
  String result = u"(";
  int low = VarArrayLowBound(AList, 1), high = VarArrayHighBound(AList, 1);
  for (int i = low; i <= high; ++i) {
    if (i > low) result += u", ";
    result += cxFilterValueDisplayText(VarArrayGet(AList, {i}));
  }
  return result + u")";
}

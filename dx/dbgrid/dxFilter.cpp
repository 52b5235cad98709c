// The criteria tree: building, tidying, evaluation and the two texts.
#include "dx/dbgrid/dxFilter.h"

#include <cmath>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

// Conditions and groups form an owned tree under one root, and the work here walks that tree
// downwards. To evaluate a node, a condition brings its own value and the node's value into the
// compared form and passes both to a stateless operator chosen by kind, unless a text kept in the
// node answers directly. Groups fold their children's answers with AND or OR and apply NOT last.
// The same walk builds the readable text and the filter expression. Nodes reach the owning
// criteria through their parents, so a condition must hang in a tree before it is evaluated. Node
// values are cached for one evaluation, condition values for the life of an evaluation scope.
TRENVIK_IMPLEMENT_CLASS(TdxCustomCriteriaItem)
TRENVIK_IMPLEMENT_CLASS(TdxCriteriaItemList)
TRENVIK_IMPLEMENT_CLASS(TdxCriteriaItem)
TRENVIK_IMPLEMENT_CLASS(TdxCriteria)

// ---------------------------------------------------------------------------------------------
// Operators

namespace {

class TdxNullOperator final : public TdxAbstractOperator {
 public:
  bool Evaluate(const Variant& N, const Variant&) const override { return IsBlankFilterValue(N); }
  String GetText() const override { return u"Is Null"; }
};

// The variant equality itself: a conversion error reaches the caller. Two wide texts are equal
// exactly when their characters are, so those are compared without the code page.
class TdxEqualOperator final : public TdxAbstractOperator {
 public:
  bool Evaluate(const Variant& N, const Variant& C) const override {
    if (N.Type() == varOleStr && C.Type() == varOleStr) return VarOleStrView(N) == VarOleStrView(C);
    return N == C;
  }
  String GetText() const override { return u"="; }
};

class TdxGreaterOperator final : public TdxAbstractOperator {
 public:
  bool Evaluate(const Variant& N, const Variant& C) const override { return CompareFilterValues(N, C) > 0; }
  String GetText() const override { return u">"; }
};

class TdxLessOperator final : public TdxAbstractOperator {
 public:
  // A Null node value sorts below other values, so it passes "< 5" just as a small number does. A
  // pair that raises a conversion error also compares as -1 and passes here, while it fails under
  // ">" and ">=".
  bool Evaluate(const Variant& N, const Variant& C) const override { return CompareFilterValues(N, C) < 0; }
  String GetText() const override { return u"<"; }
};

class TdxGreaterEqualOperator final : public TdxAbstractOperator {
 public:
  bool Evaluate(const Variant& N, const Variant& C) const override { return CompareFilterValues(N, C) >= 0; }
  String GetText() const override { return u">="; }
};

class TdxLessEqualOperator final : public TdxAbstractOperator {
 public:
  bool Evaluate(const Variant& N, const Variant& C) const override { return CompareFilterValues(N, C) <= 0; }
  String GetText() const override { return u"<="; }
};

// Stateless and constant-initialised: nothing runs before main.
constinit const TdxNullOperator kIsNullOperator;
constinit const TdxEqualOperator kEqualOperator;
constinit const TdxGreaterOperator kGreaterOperator;
constinit const TdxLessOperator kLessOperator;
constinit const TdxGreaterEqualOperator kGreaterEqualOperator;
constinit const TdxLessEqualOperator kLessEqualOperator;

// The expression's literal of a condition value, in the form the dataset's filter parser reads
// whatever the locale: texts quoted with quotes doubled, numbers with '.', dates in ISO form.
String FilterValueLiteral(const Variant& Value) {
  auto quoted = [](const String& text) {
    String result = u"'";
    for (Char c : text) {
      // The quote is added once here and once by the next statement, so O'Neil becomes 'O''Neil'.
      if (c == u'\'') result += u'\'';
      result += c;
    }
    return result + u"'";
  };
  // Only this copy is changed, so the number format used for display keeps the user's separator.
  TFormatSettings dot = FormatSettings();
  dot.DecimalSeparator = u'.';
  switch (Value.Type()) {
    case varEmpty:
    case varNull:
      return u"NULL";
    case varBoolean:
      return Value.AsBoolean() ? u"TRUE" : u"FALSE";
    case varSingle:
    case varDouble:
      return FloatToStr(Value.AsDouble(), dot);
    case varCurrency:
      return CurrToStr(Value.AsCurrency(), dot);
    case varDate: {
      TDateTime date = Value.AsDateTime();
      // The fraction of a date value is its time of day: 2.5 differs from its whole part 2 and is
      // written with a time, while 2.0 is written as a bare date.
      bool hasTime = date != std::trunc(date);
      // In these format strings "nn" stands for minutes, because "mm" means the month.
      return quoted(FormatDateTime(hasTime ? u"yyyy-mm-dd hh:nn:ss" : u"yyyy-mm-dd", date));
    }
    default:
      // Whole numbers have no separator to adjust and go out unquoted; whatever else is left is
      // treated as text.
      if (VarIsOrdinal(Value)) return Value.AsString();
      return quoted(Value.AsString());
  }
}

}  // namespace

const TdxAbstractOperator& FilterOperator(TdxFilterOperatorKind Kind) {
  // Indexed by the enum's value, so the order here must match TdxFilterOperatorKind exactly. A new
  // kind needs its entry here and a higher bound in the check below.
  static constexpr const TdxAbstractOperator* kOperators[] = {&kIsNullOperator,       &kEqualOperator,
                                                              &kGreaterOperator,      &kLessOperator,
                                                              &kGreaterEqualOperator, &kLessEqualOperator};
  if (Kind > fokLessEqual)
    throw EInvalidOperation("Filter operator " + std::to_string(int(Kind)) + " is not one of 0..5");
  return *kOperators[Kind];
}

bool IsBlankFilterValue(const Variant& V) {
  return VarIsNull(V) || (V.Type() == varString && V.AsAnsiString().empty());
}

int CompareFilterValues(const Variant& N, const Variant& C) {
  // Equality is tested before order. The handler covers both comparisons, so a pair of kinds that
  // cannot be converted yields an answer instead of stopping the evaluation of the whole tree.
  try {
    if (N == C) return 0;
    if (VarIsNull(N)) return -1;
    if (VarIsNull(C)) return 1;
    return (N <=> C) == std::partial_ordering::less ? -1 : 1;
  } catch (const EVariantError&) {
    return -1;
  }
}

// ---------------------------------------------------------------------------------------------
// Nodes

TdxCriteria* TdxCustomCriteriaItem::Criteria() const {
  // The climb ends at the node without a parent, which must be the root group, the one group whose
  // criteria_ is set. A condition taken out with Extract is parentless itself and is no group, so
  // this must not be called on it until it is appended again.
  const TdxCustomCriteriaItem* node = this;
  while (node->parent_) node = node->parent_;
  return static_cast<const TdxCriteriaItemList*>(node)->criteria_;
}

TdxCustomCriteriaItem* TdxCriteriaItemList::Items(int Index) const {
  return Index >= 0 && Index < Count() ? items_[static_cast<size_t>(Index)].get() : nullptr;
}

TdxCriteriaItem* TdxCriteriaItemList::AddItem(const String& ColumnName, TdxFilterOperatorKind Operator,
                                              const Variant& Value, const String& DisplayText) {
  // The descendant's NewItem decides the concrete class, so conditions added by code and by the
  // stream reader are of the same kind. The group must already be attached to a criteria for this
  // call to work.
  std::unique_ptr<TdxCriteriaItem> item = Criteria()->NewItem(this);
  item->ColumnName = ColumnName;
  item->Operator = Operator;
  item->Value = Value;
  item->DisplayText = DisplayText;
  // The raw pointer is taken before ownership moves into the vector. It stays valid when the
  // vector grows, since only the owning pointers move, and until the condition is deleted.
  TdxCriteriaItem* result = item.get();
  items_.push_back(std::move(item));
  return result;
}

TdxCriteriaItemList* TdxCriteriaItemList::AddList(TdxFilterBoolOperator BoolOperator) {
  auto list = std::make_unique<TdxCriteriaItemList>(this, BoolOperator);
  TdxCriteriaItemList* result = list.get();
  items_.push_back(std::move(list));
  return result;
}

std::unique_ptr<TdxCustomCriteriaItem> TdxCriteriaItemList::Extract(TdxCustomCriteriaItem* Item) {
  // The search is by address among direct children only; a node deeper in the tree is not found
  // and gives nullptr.
  auto it = std::find_if(items_.begin(), items_.end(), [Item](const auto& p) { return p.get() == Item; });
  if (it == items_.end()) return nullptr;
  std::unique_ptr<TdxCustomCriteriaItem> result = std::move(*it);
  items_.erase(it);
  // Cleared so that a node kept outside the tree does not point at a group that may be freed
  // before it.
  result->parent_ = nullptr;
  return result;
}

// The returned owner is a temporary that dies at the end of the statement, which frees the node
// and its whole subtree. A node that is not a child here is left alone.
void TdxCriteriaItemList::Delete(TdxCustomCriteriaItem* Item) { Extract(Item); }

void TdxCriteriaItemList::Append(std::unique_ptr<TdxCustomCriteriaItem> Item) {
  // The item must not be null. The parent is set here because Extract cleared it, and Criteria()
  // depends on it.
  Item->parent_ = this;
  items_.push_back(std::move(Item));
}

// ---------------------------------------------------------------------------------------------
// Evaluation

bool TdxCriteriaItem::Evaluate(TdxTreeListNode* Node) const {
  const TdxCriteria* criteria = Criteria();
  Variant valueBuffer;
  // Inside an evaluation scope the prepared value is already there; otherwise it is prepared for
  // this call. The reference may point into valueBuffer, which therefore has to outlive it.
  const Variant& c = preparedValue_ ? *preparedValue_ : criteria->Prepared(Value, valueBuffer);
  bool result;
  if (!EvaluateNodeText(Node, c, result)) {
    Variant nodeBuffer;
    const Variant& n = criteria->PreparedNodeValue(*this, Node, nodeBuffer);
    result = FilterOperator(Operator).Evaluate(n, c);
  }
  // NOT is applied after either path, so EvaluateNodeText must return the plain answer.
  return IsNot() ? !result : result;
}

bool TdxCriteriaItem::EvaluateNodeText(TdxTreeListNode* Node, const Variant& Prepared, bool& Result) const {
  const bool equality = Operator == fokEqual && Prepared.Type() == varOleStr;
  if (!equality && Operator != fokIsNull) return false;
  std::u16string_view text;
  // An empty text reads as Null: left to the full comparison.
  if (!GetNodeText(Node, text) || text.empty()) return false;
  // For Is Null, equality is false and so is the result: a text that is not empty cannot be blank.
  // For "=", the characters must match exactly.
  Result = equality && text == VarOleStrView(Prepared);
  return true;
}

bool TdxCriteriaItemList::Evaluate(TdxTreeListNode* Node) const {
  // A group without children accepts every node, or none when it is negated. This is what makes
  // empty criteria let everything through.
  bool result = true;
  bool first = true;
  for (const auto& child : items_) {
    // Children are evaluated even when the result is already settled, as there is no early exit.
    // With OR, the answers false, true, false fold to false, then true, then true.
    bool value = child->IsList() ? static_cast<const TdxCriteriaItemList&>(*child).Evaluate(Node)
                                 : static_cast<const TdxCriteriaItem&>(*child).Evaluate(Node);
    if (first)
      result = value;
    else
      result = boolOperator_ == fboAnd ? (result && value) : (result || value);
    first = false;
  }
  return IsNot() ? !result : result;
}

// ---------------------------------------------------------------------------------------------
// Texts

String TdxCriteriaItem::BuildFilterText(bool DisplayForm) const {
  // With the filter name Price, the operator ">" and the integer 5, the expression is "Price > 5",
  // and "NOT (Price > 5)" when negated. Is Null takes no value, so its text ends with the
  // operator.
  String text =
      (DisplayForm ? GetDisplayName() : GetFilterName()) + u" " + FilterOperator(Operator).GetText();
  if (Operator != fokIsNull) text += u" " + (DisplayForm ? DisplayText : FilterValueLiteral(Value));
  return IsNot() ? u"NOT (" + text + u")" : text;
}

String TdxCriteriaItemList::BuildFilterText(bool DisplayForm) const {
  String text;
  bool first = true;
  for (const auto& child : items_) {
    String part;
    if (child->IsList()) {
      part = static_cast<const TdxCriteriaItemList&>(*child).BuildFilterText(DisplayForm);
    } else {
      const auto& item = static_cast<const TdxCriteriaItem&>(*child);
      // A condition whose column is gone has no field to name: the expression leaves it out.
      if (DisplayForm || !item.GetFilterName().empty()) part = item.BuildFilterText(DisplayForm);
    }
    // Skipped before the operator is added and without clearing first, so the expression gets no
    // stray AND and no empty brackets. A nested group whose conditions all drop out disappears the
    // same way.
    if (!DisplayForm && part.empty()) continue;
    if (!first) text += boolOperator_ == fboAnd ? u" AND " : u" OR ";
    text += u"(" + part + u")";
    first = false;
  }
  // An expression left empty stays empty, because "NOT ()" would name no condition.
  if (IsNot() && (DisplayForm || !text.empty())) text = u"NOT (" + text + u")";
  return text;
}

// ---------------------------------------------------------------------------------------------
// Display texts made from values

void TdxCriteriaItem::MarkDisplayTextMade() {
  // The old mark goes first, so each early return below leaves the text unmarked and
  // FollowSettings will not touch it.
  madeText_.reset();
  const std::optional<String> made = MakeDisplayText();
  if (!made || *made != DisplayText) return;
  madeText_ = made;
  madeGeneration_ = FormatSettingsGeneration();
}

void TdxCriteriaItem::FollowSettings() {
  if (!madeText_ || madeGeneration_ == FormatSettingsGeneration()) return;
  // A difference means that DisplayText was assigned after it was made. The mark is dropped for
  // good, until MarkDisplayTextMade is called again.
  if (DisplayText != *madeText_) {
    madeText_.reset();
    return;
  }
  // Updated before the text is made: if no text can be made this time, the old one stays and is
  // not tried again until the settings next change.
  madeGeneration_ = FormatSettingsGeneration();
  if (std::optional<String> made = MakeDisplayText()) {
    DisplayText = *made;
    madeText_ = std::move(made);
  }
}

namespace {

void FollowSettingsIn(TdxCriteriaItemList& List) {
  for (int i = 0; i < List.Count(); ++i) {
    TdxCustomCriteriaItem* child = List.Items(i);
    if (child->IsList())
      FollowSettingsIn(static_cast<TdxCriteriaItemList&>(*child));
    else
      static_cast<TdxCriteriaItem&>(*child).FollowSettings();
  }
}

}  // namespace

void TdxCriteria::FollowSettings() { FollowSettingsIn(*root_); }

// ---------------------------------------------------------------------------------------------
// The criteria

TdxCriteria::TdxCriteria() : root_(std::make_unique<TdxCriteriaItemList>(nullptr, fboAnd)) {
  // Only the root carries this pointer; the other nodes find it by climbing to the root.
  root_->criteria_ = this;
}

TdxCriteria::~TdxCriteria() = default;

bool TdxCriteria::Evaluate(TdxTreeListNode* Node) const {
  // Node values are kept for this node only; a nested evaluation adds to them.
  if (evaluating_) return root_->Evaluate(Node);
  // Cleanup sits in a destructor so that an exception from an operator or a value read also clears
  // the cache. Values left behind could be served to a later evaluation after the node has
  // changed.
  struct TEvaluating {
    const TdxCriteria* Criteria;
    explicit TEvaluating(const TdxCriteria* C) : Criteria(C) { C->evaluating_ = true; }
    ~TEvaluating() {
      Criteria->evaluating_ = false;
      Criteria->nodeValues_.clear();
    }
  } evaluating(this);
  return root_->Evaluate(Node);
}

const Variant& TdxCriteria::Prepared(const Variant& Source, Variant& Buffer) const {
  // The result may be Source itself, so both arguments must outlive the returned reference.
  if (KeepsValue(Source)) return Source;
  PrepareValue(Source, Buffer);
  return Buffer;
}

const Variant& TdxCriteria::PreparedNodeValue(const TdxCriteriaItem& Item, TdxTreeListNode* Node,
                                              Variant& Buffer) const {
  const void* source = Item.NodeValueSource();
  if (evaluating_)
    for (const TNodeValue& kept : nodeValues_)
      if (kept.Source == source && kept.Node == Node) return kept.Value;
  // Starts as Null, so a GetNodeValue that assigns nothing is read as Null.
  Variant read = Null();
  Item.GetNodeValue(Node, read);
  if (!KeepsValue(read)) {
    Variant prepared;
    PrepareValue(read, prepared);
    read = std::move(prepared);
  }
  if (!evaluating_) {
    Buffer = std::move(read);
    return Buffer;
  }
  // Read and used before anything else is kept: a nested evaluation's entries come first.
  nodeValues_.push_back({source, Node, std::move(read)});
  // This reference lasts only until the next entry is added, since growth can move the vector's
  // elements. Callers must finish with it before reading another node value.
  return nodeValues_.back().Value;
}

TdxCriteriaEvaluationScope::TdxCriteriaEvaluationScope(const TdxCriteria& Criteria) {
  // A lambda cannot name itself, so it receives itself as an argument to recurse into nested
  // groups.
  auto prepare = [&](const auto& self, const TdxCriteriaItemList& List) -> void {
    for (int i = 0; i < List.Count(); ++i) {
      const TdxCustomCriteriaItem* child = List.Items(i);
      if (child->IsList()) {
        self(self, static_cast<const TdxCriteriaItemList&>(*child));
        continue;
      }
      const auto& item = static_cast<const TdxCriteriaItem&>(*child);
      if (item.preparedValue_) continue;  // an outer scope's
      Variant buffer;
      item.preparedValue_ = Criteria.Prepared(item.Value, buffer);
      // Only conditions prepared by this scope are recorded, so an inner scope that ends does not
      // drop values the outer one still uses.
      prepared_.push_back(&item);
    }
  };
  prepare(prepare, *Criteria.Root());
}

TdxCriteriaEvaluationScope::~TdxCriteriaEvaluationScope() {
  for (const TdxCriteriaItem* item : prepared_) item->preparedValue_.reset();
}

void TdxCriteria::Clear() {
  root_->Clear();
  // The root object survives, so its NOT and operator are reset as well. LoadFromStream relies on
  // this, as the stream holds neither for the root.
  root_->SetIsNot(false);
  root_->SetBoolOperator(fboAnd);
}

namespace {

TdxCriteriaItem* FindItemIn(const TdxCriteriaItemList& List, const String& ColumnName) {
  for (int i = 0; i < List.Count(); ++i) {
    TdxCustomCriteriaItem* child = List.Items(i);
    if (child->IsList()) {
      if (TdxCriteriaItem* found = FindItemIn(static_cast<TdxCriteriaItemList&>(*child), ColumnName))
        return found;
    } else if (static_cast<TdxCriteriaItem*>(child)->ColumnName == ColumnName) {
      return static_cast<TdxCriteriaItem*>(child);
    }
  }
  return nullptr;
}

}  // namespace

TdxCriteriaItem* TdxCriteria::FindItem(const String& ColumnName) const {
  return FindItemIn(*root_, ColumnName);
}

void TdxCriteria::RemoveColumnConditions(const String& ColumnName) {
  // The search restarts at the root after each removal, because the tidying below may free or move
  // groups. Each pass deletes one condition, so the loop ends.
  while (TdxCriteriaItem* item = FindItem(ColumnName)) {
    // Read before the deletion, which frees the item.
    TdxCriteriaItemList* group = item->Parent();
    group->Delete(item);
    TdxCriteriaItemList* outer = group->Parent();
    if (!outer) continue;  // the root is never tidied
    if (group->Count() == 0) {
      outer->Delete(group);
    } else if (group->Count() == 1) {
      // Taken out first, since deleting the group frees whatever it still holds.
      std::unique_ptr<TdxCustomCriteriaItem> survivor = group->Extract(group->Items(0));
      outer->Delete(group);
      // The survivor goes to the end, not to the group's old place: removing a from the root's
      // children (a, b), c leaves c, b.
      outer->Append(std::move(survivor));
    }
  }
}

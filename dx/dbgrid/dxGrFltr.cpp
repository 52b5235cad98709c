// The column-bound criteria: binding conditions to the grid's columns and naming their fields.
#include "dx/dbgrid/dxGrFltr.h"

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/StrUtils.h"

// Ties filter conditions to grid columns, both ways between a column's name and the column itself.
// AddColumnCondition stores the name and binds the column at once, while LinkItems binds a whole
// tree again by name. During filtering a condition takes its node's value, or the stored text
// where that is allowed, through the bound column. GetFilterName turns the same column into a
// field name for the filter expression. A condition whose column is gone stays in the tree and
// yields Null and empty names.
TRENVIK_IMPLEMENT_CLASS(TdxDBGridCriteriaItem)
TRENVIK_IMPLEMENT_CLASS(TdxDBGridCriteria)

namespace {

// Only ASCII letters, digits and "_" count, and a digit cannot come first: "2nd" or a Cyrillic
// name has to be quoted.
bool IsFilterIdentifier(const String& Name) {
  auto letter = [](Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
  if (Name.empty() || !letter(Name[0])) return false;
  for (Char c : Name)
    if (!letter(c) && !(c >= u'0' && c <= u'9')) return false;
  return true;
}

// The conditions of a group and of the groups below it, depth-first in child order.
template <class Visit>
void ForEachCondition(const TdxCriteriaItemList& List, const Visit& visit) {
  // The cast of a leaf relies on NewItem making every condition a TdxDBGridCriteriaItem.
  for (int i = 0; i < List.Count(); ++i) {
    TdxCustomCriteriaItem* child = List.Items(i);
    if (child->IsList())
      ForEachCondition(static_cast<const TdxCriteriaItemList&>(*child), visit);
    else
      visit(static_cast<TdxDBGridCriteriaItem&>(*child));
  }
}

}  // namespace

String QuoteFilterFieldName(const String& Name) {
  // Amount stays bare, Order No becomes [Order No], and a]"b becomes "a]""b" with the inner quote
  // doubled.
  if (IsFilterIdentifier(Name)) return Name;
  if (Name.find(u']') == String::npos) return u"[" + Name + u"]";
  String quoted = u"\"";
  for (Char c : Name) {
    if (c == u'"') quoted += u'"';
    quoted += c;
  }
  return quoted + u"\"";
}

String TdxDBGridCriteriaItem::GetDisplayName() const { return Column ? Column->Caption() : String(); }

void TdxDBGridCriteriaItem::GetNodeValue(TdxTreeListNode* Node, Variant& Value) const {
  // A column of the criteria's own grid is read there directly: a filter asks this of every node.
  TCustomdxDBGrid* grid = static_cast<const TdxDBGridCriteria*>(Criteria())->Grid();
  if (Column && Node && grid && Column->TreeList() == grid)
    grid->GetNodeColumnValue(Node, Column, Value);
  else
    Value = Column ? Column->GetNodeValue(Node) : Null();
}

// Text is a view that owns nothing, so it is good only while the grid keeps the stored text
// unchanged.
bool TdxDBGridCriteriaItem::GetNodeText(TdxTreeListNode* Node, std::u16string_view& Text) const {
  const auto* criteria = static_cast<const TdxDBGridCriteria*>(Criteria());
  TCustomdxDBGrid* grid = criteria->Grid();
  // Case folding would make another text of it.
  if (!Column || !Node || !grid || Column->TreeList() != grid || criteria->CaseInsensitive()) return false;
  return grid->GetNodeStoredText(Node, Column, Text);
}

String TdxDBGridCriteriaItem::GetFilterName() const {
  TField* field = Column ? Column->Field() : nullptr;
  if (!field) return String();
  // Passed on unquoted: QuoteFilterFieldName would make one single name of T.NAME, giving
  // [T.NAME].
  if (!field->Origin().empty()) return field->Origin();
  if (!field->Lookup()) return QuoteFilterFieldName(field->FieldName());
  // A lookup's value is not in the dataset: its key field is filtered instead.
  TField* key = field->DataSet() ? field->DataSet()->FindField(field->KeyFields()) : nullptr;
  // Without a dataset, or when no field is found under KeyFields, the name comes back empty.
  return key ? QuoteFilterFieldName(key->FieldName()) : String();
}

std::unique_ptr<TdxCriteriaItem> TdxDBGridCriteria::NewItem(TdxCriteriaItemList* Parent) {
  return std::make_unique<TdxDBGridCriteriaItem>(Parent);
}

// Keep in step with KeepsValue, which must answer false for each type changed here. With
// caseInsensitive_ set, "Ann" becomes "ANN"; without it strings pass unchanged.
void TdxDBGridCriteria::PrepareValue(const Variant& Source, Variant& Dest) const {
  Dest = Source;
  if (Dest.Type() == varCurrency)
    Dest = Variant(Dest.AsDouble());
  else if (Dest.Type() == varString && caseInsensitive_)
    Dest = VarFromAnsiString(StringToAnsi(AnsiUpperCase(AnsiToString(Dest.AsAnsiString()))));
  else if (Dest.Type() == varOleStr && caseInsensitive_)  // the columns' texts
    Dest = Variant(AnsiUpperCase(Dest.AsString()));
}

bool TdxDBGridCriteria::KeepsValue(const Variant& Value) const {
  const TVarType type = Value.Type();
  // True means PrepareValue would only copy the value, so currency is refused always and strings
  // only while case is ignored.
  return type != varCurrency && !(caseInsensitive_ && (type == varString || type == varOleStr));
}

std::optional<String> TdxDBGridCriteriaItem::MakeDisplayText() {
  // An OnGetText handler may make the cell's text from something other than the value, so no text
  // is offered then.
  if (!Column || !Column->TextFollowsValue() || Column->OnGetText) return std::nullopt;
  return Column->CellTextOfValue(Value);
}

void TdxDBGridCriteria::LinkItems() {
  ForEachCondition(*Root(), [this](TdxDBGridCriteriaItem& item) {
    // A column of another class counts as not found, and an old binding is overwritten with
    // nullptr as well.
    item.Column =
        grid_ ? dynamic_cast<TdxDBTreeListColumn*>(grid_->FindColumnByName(item.ColumnName)) : nullptr;
  });
}

TdxDBGridCriteriaItem* TdxDBGridCriteria::AddColumnCondition(TdxCriteriaItemList* List,
                                                             TdxDBTreeListColumn* Column,
                                                             TdxFilterOperatorKind Operator,
                                                             const Variant& Value, const String& DisplayText,
                                                             bool IsNot) {
  TdxCriteriaItemList* target = List ? List : Root();
  // Filed under the column's component name, the key that FindColumnItem and RemoveColumnItems
  // look for.
  auto* item =
      static_cast<TdxDBGridCriteriaItem*>(target->AddItem(Column->Name(), Operator, Value, DisplayText));
  item->Column = Column;
  item->SetIsNot(IsNot);
  return item;
}

TdxDBGridCriteriaItem* TdxDBGridCriteria::FindColumnItem(TdxDBTreeListColumn* Column) const {
  return static_cast<TdxDBGridCriteriaItem*>(FindItem(Column->Name()));
}

void TdxDBGridCriteria::RemoveColumnItems(TdxDBTreeListColumn* Column) {
  RemoveColumnConditions(Column->Name());
}

bool TdxDBGridCriteria::IsCustomColumnFilter(TdxDBTreeListColumn* Column) const {
  TdxDBGridCriteriaItem* item = FindColumnItem(Column);
  // "Greater than 10" under the root is custom, and so is an equality inside an And or Or group; a
  // column without conditions is not.
  return item && !(item->Operator == fokEqual && item->Parent() == Root());
}

/*
 * Totals one column of a dataset's view afresh whenever the value or its text is asked for; no
 * result is kept between calls. SetExpression parses the text into a function and an argument,
 * GetData applies them to the values that TDataSet::ViewValues gathers, and GetText formats what
 * GetData yields. The setters that affect the value or its look report through PropertyChanged.
 */
#include "platform/data/AggregateField.h"

#include "platform/classes/Published.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_PUBLISHED(TAggregateField) {
  P.Property("Active", &TAggregateField::Active, &TAggregateField::SetActive).Default(false);
  P.Property("Currency", &TAggregateField::Currency, &TAggregateField::SetCurrency).Default(false);
  P.Property("DisplayFormat", &TAggregateField::DisplayFormat, &TAggregateField::SetDisplayFormat);
  P.Property("Expression", &TAggregateField::Expression, &TAggregateField::SetExpression);
  P.Property("GroupingLevel", &TAggregateField::GroupingLevel, &TAggregateField::SetGroupingLevel).Default(0);
  P.Property("IndexName", &TAggregateField::IndexName, &TAggregateField::SetIndexName);
  P.Property("Precision", &TAggregateField::Precision, &TAggregateField::SetPrecision).Default(15);
  // An aggregate is made hidden, of its own kind: those are what a form file leaves out.
  P.Property("FieldKind", &TField::FieldKind, &TField::SetFieldKind).Default(fkAggregate);
  P.Property("Visible", &TField::Visible, &TField::SetVisible).Default(false);
}

// Gathers one column in view order, skipping rows that are no longer valid in the store. A null
// field, one of another kind than fkData or one without a slot gives an empty list and no error,
// so COUNT over such a field is 0 and the other functions give null.
std::vector<Variant> TDataSet::ViewValues(const TField* Field) const {
  std::vector<Variant> values;
  if (!Field || Field->FieldKind() != fkData || Field->slot_ < 0) return values;
  values.reserve(View().size());
  for (TRecordId row : View())
    if (store_.IsValid(row)) values.push_back(store_.GetValue(row, Field->slot_));
  return values;
}

TAggregateField::TAggregateField(TComponent* AOwner) : TField(AOwner) {
  SetFieldKind(fkAggregate);
  SetVisible(false);
}

// A rejected text throws before any member changes. " sum( Price ) " gives the function SUM and
// the argument "Price", while expression_ keeps the text as passed. An empty text leaves the
// former function and argument in place, but GetData tests expression_ first and does not reach
// them.
void TAggregateField::SetExpression(const String& Value) {
  const String text = Trim(Value);
  const size_t open = text.find(u'('), close = text.rfind(u')');
  if (!text.empty()) {
    // The last closing bracket must end the text, so "SUM(A) + 1" is refused.
    if (open == String::npos || close != text.size() - 1 || close < open)
      throw EDatabaseError("Invalid aggregate expression: " + StringToUtf8(Value));
    const String name = UpperCase(Trim(text.substr(0, open)));
    const String argument = Trim(text.substr(open + 1, close - open - 1));
    TFunction f;
    if (name == u"SUM") f = TFunction::Sum;
    else if (name == u"AVG") f = TFunction::Avg;
    else if (name == u"MIN") f = TFunction::Min;
    else if (name == u"MAX") f = TFunction::Max;
    else if (name == u"COUNT") f = TFunction::Count;
    else throw EDatabaseError("Invalid aggregate expression: " + StringToUtf8(Value));
    // Refuses "COUNT()" and "SUM(*)" alike: the star is for COUNT alone.
    if (argument.empty() || (argument == u"*" && f != TFunction::Count))
      throw EDatabaseError("Invalid aggregate expression: " + StringToUtf8(Value));
    function_ = f;
    argument_ = argument;
  }
  expression_ = Value;
  PropertyChanged(false);
}

void TAggregateField::SetActive(bool Value) {
  active_ = Value;
  PropertyChanged(false);
}

void TAggregateField::SetDisplayFormat(const String& Value) {
  displayFormat_ = Value;
  PropertyChanged(false);
}

void TAggregateField::SetCurrency(bool Value) {
  currency_ = Value;
  PropertyChanged(false);
}

void TAggregateField::SetPrecision(int Value) {
  // Out-of-range values are moved to the nearest limit without an error: 0 becomes 2 and 30
  // becomes 18.
  precision_ = std::clamp(Value, 2, 18);
  PropertyChanged(false);
}

void TAggregateField::SetGroupingLevel(int Value) {
  if (Value != 0) throw EDatabaseError("Aggregates over index groups are not supported");
  groupingLevel_ = Value;
}

bool TAggregateField::GetData(Variant& Value) const {
  // Set first, so that every return of false leaves the caller with null.
  Value = Null();
  TDataSet* ds = DataSet();
  if (!active_ || expression_.empty() || !ds || !ds->Active()) return false;
  // Has to come before FieldByName, as the star names no field.
  if (argument_ == u"*") {
    Value = Variant(static_cast<Integer>(ds->RecordCount()));
    return true;
  }
  TField* source = ds->FieldByName(argument_);
  std::vector<Variant> values = ds->ViewValues(source);
  // Nulls go before anything is counted or divided: AVG over 10, null and 20 is 30 / 2 = 15, not
  // 10.
  std::erase_if(values, [](const Variant& v) { return VarIsNull(v) || VarIsEmpty(v); });
  if (function_ == TFunction::Count) {
    Value = Variant(static_cast<Integer>(values.size()));
    return true;
  }
  // COUNT has already returned its 0 for an empty list; the functions below read the first value
  // and need at least one.
  if (values.empty()) return false;
  switch (function_) {
    case TFunction::Sum:
    case TFunction::Avg: {
      // Starts from the first value, not from a zero, so the additions work on the column's own
      // type; only AVG goes over to double.
      Variant total = values.front();
      for (size_t i = 1; i < values.size(); ++i) total = total + values[i];
      Value = function_ == TFunction::Sum ? total : Variant(total.AsDouble() / static_cast<double>(values.size()));
      return true;
    }
    case TFunction::Min:
    case TFunction::Max:
      Value = values.front();
      for (const Variant& v : values)
        if (function_ == TFunction::Min ? v < Value : v > Value) Value = v;
      return true;
    default: return false;
  }
}

// A result that is not a number, such as MIN over a text column, skips the number formats.
// DisplayFormat wins over Currency, and DisplayText matters only to the currency form.
String TAggregateField::GetText(bool DisplayText) const {
  Variant v;
  if (!GetData(v)) return String();
  if (!VarIsNumeric(v)) return v.AsString();
  const double d = v.AsDouble();
  if (!displayFormat_.empty()) return FormatFloat(displayFormat_, d);
  if (currency_) return FloatToStrF(d, DisplayText ? ffCurrency : ffFixed, precision_, FormatSettings().CurrencyDecimals);
  return FloatToStrF(d, ffGeneral, precision_, 0);
}

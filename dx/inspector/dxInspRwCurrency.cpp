/*
 * Keeps an amount as text and converts it at the edges: to a number for the editor, back to text
 * on saving, and to a formatted string for painting. The display format is used for painting only;
 * the editor is given an empty format. An empty text stands for no amount throughout, and the
 * nullable setting decides whether the editor shows it as blank or as zero. Until a display format
 * is assigned, the row follows the regional settings through a listener that lives as long as the
 * row.
 */
#include "dx/inspector/dxInspRwCurrency.h"

#include "dx/editors/dxEditorRoutines.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorCurrencyEdit)
TRENVIK_PUBLISHED(TdxInspectorCurrencyRow) {
  using R = TdxInspectorCurrencyRow;
  P.Property("DecimalPlaces", &R::DecimalPlaces, &R::SetDecimalPlaces).Default(2);
  // Whether a limit is stored depends on the virtual default, so no fixed default is given here.
  P.Property("MinValue", &R::MinValue, &R::SetMinValue).Stored(&R::IsMinValueStored);
  P.Property("MaxValue", &R::MaxValue, &R::SetMaxValue).Stored(&R::IsMaxValueStored);
  P.Property("UseThousandSeparator", &R::UseThousandSeparator, &R::SetUseThousandSeparator).Default(false);
  P.Property("DisplayFormat", &TdxInspectorCurrencyRow::DisplayFormat,
             &TdxInspectorCurrencyRow::SetDisplayFormat)
      .Stored(&TdxInspectorCurrencyRow::IsDisplayFormatStored);
}
TRENVIK_PUBLISHED(TdxInspectorTextCurrencyRow) {
  P.Property("Text", &TdxInspectorTextCurrencyRow::Text, &TdxInspectorTextCurrencyRow::SetText);
  P.Property("Nullable", &TdxInspectorTextCurrencyRow::Nullable, &TdxInspectorTextCurrencyRow::SetNullable)
      .Default(false);
  P.Property("NullString", &TdxInspectorTextCurrencyRow::NullString, &TdxInspectorTextCurrencyRow::SetNullString);
}

TdxInplaceEditClass TdxInspectorCurrencyEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorCurrencyEdit, TdxTextEditMetaClass> c("TdxInspectorCurrencyEdit");
  return &c;
}

TdxInspectorCurrencyRow::TdxInspectorCurrencyRow(TComponent* AOwner)
    : TdxInspectorRow(AOwner), displayFormat_(GetDefaultCurrencyDisplayFormat()) {
  // The callback captures this, so the destructor has to remove the listener before the row is
  // gone.
  settingsListener_ = AddFormatSettingsListener([this] { FormatSettingsChanged(); });
}

TdxInspectorCurrencyRow::~TdxInspectorCurrencyRow() { RemoveFormatSettingsListener(settingsListener_); }

void TdxInspectorCurrencyRow::FormatSettingsChanged() {
  // An assigned format takes precedence over regional settings.
  if (displayFormatAssigned_) return;
  displayFormat_ = GetDefaultCurrencyDisplayFormat();
  Changed();
}

void TdxInspectorCurrencyRow::SetDisplayFormat(const String& Value) {
  if (displayFormat_ == Value) return;
  displayFormat_ = Value;
  // From here on FormatSettingsChanged leaves the format alone and the property is stored;
  // RestoreDefaults clears the flag.
  displayFormatAssigned_ = true;
  Changed();
}

void TdxInspectorCurrencyRow::SetMinValue(double Value) { min_.Set(Value); }

void TdxInspectorCurrencyRow::SetMaxValue(double Value) { max_.Set(Value); }

void TdxInspectorCurrencyRow::SetNullable(bool Value) {
  if (nullable_ == Value) return;
  nullable_ = Value;
  Changed();
}

void TdxInspectorCurrencyRow::SetNullString(const String& Value) {
  if (nullString_ == Value) return;
  nullString_ = Value;
  Changed();
}

// Gives one of three results: Null for an empty text, a number if the text parses, otherwise the
// text itself. PrepareViewData depends on this distinction.
void TdxInspectorCurrencyRow::GetValueAsVariant(Variant& Value) {
  const String text = GetEditText();
  if (text.empty()) {
    Value = Null();
    return;
  }
  double number = 0;
  Value = TryStrToFloat(text, number) ? Variant(number) : Variant(text);
}

void TdxInspectorCurrencyRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  if (auto* currency = dynamic_cast<TdxInplaceCurrencyEdit*>(Editor)) {
    currency->DecimalPlaces = decimalPlaces_;
    currency->SetDisplayFormat(String());  // the plain number while editing
    // Read through the accessors so that an unassigned limit resolves to its virtual default,
    // which is 0 for both in this class.
    currency->SetMinMaxValues(MinValue(), MaxValue());
    currency->SetNullable(nullable_);
    currency->SetNullString(nullString_);
    currency->UseThousandSeparator = useThousandSeparator_;
  }
}

// Loads the editor from the row's text, then reports the editor's numeric value back through
// Value.
void TdxInspectorCurrencyRow::InitEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  inherited::InitEditValue(Editor, Value);
  auto* currency = dynamic_cast<TdxInplaceCurrencyEdit*>(Editor);
  if (!currency) return;
  const String text = GetEditText();
  currency->SetText(String());
  Currency amount;
  if (text.empty()) {
    currency->SetValue(0);
    // Clearing the text after setting 0 leaves a nullable editor blank; otherwise an empty amount
    // is edited as zero.
    if (nullable_) currency->SetText(String());
  } else {
    // A text that is no amount, such as "abc", is edited as 0.
    currency->SetValue(TryStrToCurr(text, amount) ? amount.ToDouble() : 0);
  }
  Value = Variant(currency->GetValue());
}

void TdxInspectorCurrencyRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  if (auto* currency = dynamic_cast<TdxInplaceCurrencyEdit*>(Editor)) {
    Variant editing;
    currency->GetEditingValue(editing);
    // A null editing value is stored as an empty text, which keeps "no amount" apart from zero.
    if (VarIsNull(editing))
      SetEditText(String());
    else if (currency->GetValue() != 0)
      SetEditText(currency->Text());
    else
      SetEditText(u"0");
  }
  Value = GetEditText();
}

void TdxInspectorCurrencyRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  // With no format the data prepared by the inherited method stands.
  if (displayFormat_.empty()) return;
  Variant value;
  try {
    GetValueAsVariant(value);
    // No amount or an unparsable text: the text is shown as it is, with NullString in place of an
    // empty one if the row is nullable.
    if (VarIsNull(value) || VarIsStr(value)) {
      String text = VarToStr(value);
      if (text.empty() && nullable_) text = nullString_;
      Data->Data = text;
    } else {
      // For example, 2.5 with the format "0.00" is painted with two decimals, as 2.50.
      Data->Data = FormatFloat(displayFormat_, value.AsDouble());
    }
  } catch (const Exception&) {
    // a value the format cannot show keeps the cell's text
  }
}

void TdxInspectorCurrencyRow::Assign(TPersistent* Source) {
  inherited::Assign(Source);
  if (auto* source = dynamic_cast<TdxInspectorCurrencyRow*>(Source)) {
    decimalPlaces_ = source->decimalPlaces_;
    useThousandSeparator_ = source->useThousandSeparator_;
    // An unassigned format is not copied, since setting it would mark it as assigned here and stop
    // this row from following regional settings.
    if (source->displayFormatAssigned_) SetDisplayFormat(source->displayFormat_);
    min_ = source->min_;
    max_ = source->max_;
    SetNullable(source->nullable_);
    SetNullString(source->nullString_);
  }
}

void TdxInspectorCurrencyRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  decimalPlaces_ = 2;
  useThousandSeparator_ = false;
  // Fetched afresh, and the flag cleared, so the row follows regional settings again.
  displayFormat_ = GetDefaultCurrencyDisplayFormat();
  displayFormatAssigned_ = false;
  min_.Reset();
  max_.Reset();
  nullable_ = false;
  nullString_.clear();
}

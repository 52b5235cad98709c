// The radio group's items and settings: which item a value selects and what each item stands for.
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors-ext/cxEditExtVariants.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/foundation/cxClasses.h"

// Keeps the radio group's items and settings and translates between edit values and items. Setters
// compare first and report a change only when something differs; item changes travel through the
// collection's Update, so they end in the same Changed call as the group's own settings.
// ItemIndexOf answers which item a value selects, and both the display value and the display text
// are built on it, while ItemEditValue goes the other way, from index to value.
TRENVIK_PUBLISHED(TcxRadioGroupItem) {
  P.Property("Caption", &TcxRadioGroupItem::Caption, &TcxRadioGroupItem::SetCaption);
  P.Property("Value", &TcxRadioGroupItem::Value, &TcxRadioGroupItem::SetValue)
      .Stored(&TcxRadioGroupItem::IsValueStored);
}
TRENVIK_IMPLEMENT_CLASS(TcxRadioGroupItems)
TRENVIK_IMPLEMENT_CLASS(TcxCustomRadioGroupProperties)

using RadioProps = TcxCustomRadioGroupProperties;
TRENVIK_PUBLISHED(TcxRadioGroupProperties) {
  P.Property("Columns", &RadioProps::Columns, &RadioProps::SetColumns).Default(1);
  // The starting caption comes from a resource string and not from a constant, so a Stored test
  // takes the place of a fixed default.
  P.Property("DefaultCaption", &RadioProps::DefaultCaption, &RadioProps::SetDefaultCaption)
      .Stored(&RadioProps::IsDefaultCaptionStored);
  P.Property("DefaultValue", &RadioProps::DefaultValue, &RadioProps::SetDefaultValue)
      .Stored(&RadioProps::IsDefaultValueStored);
  P.Property("ImmediatePost", &RadioProps::ImmediatePost, &RadioProps::SetImmediatePost).Default(false);
  P.Property("Items", &RadioProps::Items, &RadioProps::SetItems);
  PublishReadOnly(P);
  P.Property("WordWrap", &RadioProps::WordWrap, &RadioProps::SetWordWrap).Default(false);
  P.Event("OnChange", &RadioProps::OnChange);
  P.Event("OnEditValueChanged", &RadioProps::OnEditValueChanged);
}

// --- Items ---

void TcxRadioGroupItem::Assign(TPersistent* Source) {
  // Copying goes through the setters, so an item that already matches the source reports no
  // change. Any other kind of source is left to the inherited Assign.
  if (auto* source = dynamic_cast<TcxRadioGroupItem*>(Source)) {
    SetCaption(source->Caption());
    SetValue(source->Value());
    return;
  }
  inherited::Assign(Source);
}

void TcxRadioGroupItem::SetCaption(const String& Value) {
  if (caption_ == Value) return;
  caption_ = Value;
  // False reports a change to this one item and not to the whole collection.
  Changed(false);
}

void TcxRadioGroupItem::SetValue(const Variant& Value) {
  if (cxSameVariant(value_, Value)) return;
  value_ = Value;
  Changed(false);
}

// The owner is also kept under its own type so that Update can call Changed on it. The pointer is
// not owning: the properties hold this collection, not the reverse.
TcxRadioGroupItems::TcxRadioGroupItems(TcxCustomRadioGroupProperties* AOwner)
    : TOwnedCollection(AOwner, TcxRadioGroupItem::StaticClass()), properties_(AOwner) {}

TcxRadioGroupItem* TcxRadioGroupItems::Add(const String& ACaption, const Variant& AValue) {
  // The update pair holds notices back until caption and value are both set, so listeners do not
  // see a half-filled item.
  BeginUpdate();
  TcxRadioGroupItem* item = Add();
  item->SetCaption(ACaption);
  item->SetValue(AValue);
  EndUpdate();
  return item;
}

// The item is ignored: a change to one item and a change to the whole list are treated alike.
void TcxRadioGroupItems::Update(TCollectionItem*) { properties_->Changed(); }

// --- Properties ---

TcxCustomRadioGroupProperties::TcxCustomRadioGroupProperties(TPersistent* AOwner)
    : TcxCustomEditProperties(AOwner), defaultCaption_(cxGetResourceString(cxSRadioGroupDefaultCaption)) {
  items_ = std::make_unique<TcxRadioGroupItems>(this);
}

TcxCustomRadioGroupProperties::~TcxCustomRadioGroupProperties() = default;

void TcxCustomRadioGroupProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomRadioGroupProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The pair spans the inherited copy and the setters, so the many changes below are handled as
  // one.
  BeginUpdate();
  inherited::Assign(Source);
  // The glyph side: right-justified or not, any other alignment reads as left.
  Alignment()->SetHorz(source->StoredAlignment()->Horz() == taRightJustify ? taRightJustify : taLeftJustify);
  SetColumns(source->Columns());
  SetDefaultCaption(source->DefaultCaption());
  SetDefaultValue(source->DefaultValue());
  items_->Assign(source->Items());
  SetWordWrap(source->WordWrap());
  EndUpdate();
}

void TcxCustomRadioGroupProperties::SetColumns(int Value) {
  // Clamped before the comparison, so setting 0 on a group with one column counts as no change.
  Value = std::max(1, Value);
  if (columns_ == Value) return;
  columns_ = Value;
  Changed();
}

void TcxCustomRadioGroupProperties::SetDefaultCaption(const String& Value) {
  if (defaultCaption_ == Value) return;
  defaultCaption_ = Value;
  Changed();
}

bool TcxCustomRadioGroupProperties::IsDefaultCaptionStored() const {
  // Compares with the same resource string the constructor starts from, so an untouched caption
  // counts as not stored.
  return defaultCaption_ != cxGetResourceString(cxSRadioGroupDefaultCaption);
}

void TcxCustomRadioGroupProperties::SetDefaultValue(const Variant& Value) {
  if (cxSameVariant(defaultValue_, Value)) return;
  defaultValue_ = Value;
  Changed();
}

void TcxCustomRadioGroupProperties::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  Changed();
}

int TcxCustomRadioGroupProperties::ItemIndexOf(const Variant& AEditValue) const {
  std::vector<TcxRadioGroupItemKey> keys;
  keys.reserve(static_cast<size_t>(items_->Count()));
  // Keys are gathered in item order, so the position found in the list is also the item's index.
  // The list is built afresh on each call, which makes a lookup cost a copy of every value and
  // caption.
  for (int i = 0; i < items_->Count(); ++i) keys.push_back({items_->Item(i)->Value(), items_->Item(i)->Caption()});
  return cxRadioGroupItemIndexOf(AEditValue, keys);
}

Variant TcxCustomRadioGroupProperties::ItemEditValue(int AIndex) const {
  // Covers -1 as well, so "no item" turns into the default value.
  if (AIndex < 0 || AIndex >= items_->Count()) return defaultValue_;
  const TcxRadioGroupItem* item = items_->Item(AIndex);
  // An item with a Null value stands for its caption, the same rule the lookup uses: a caption
  // "Yes" without a value yields "Yes", and that text selects the item again unless an earlier one
  // matches first.
  return VarIsNull(item->Value()) ? Variant(item->Caption()) : item->Value();
}

TcxEditSupportedOperations TcxCustomRadioGroupProperties::GetSupportedOperations() {
  TcxEditSupportedOperations result{esoAlwaysHotTrack, esoAutoHeight,  esoFiltering,
                                    esoEditingText,    esoSorting,     esoSortingByDisplayText};
  // An empty group has no item to track under the mouse.
  if (items_->Count() > 0) result.Include(esoHotTrack);
  return result;
}

void TcxCustomRadioGroupProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  // The display value is the item's index and not its text; it is -1 when nothing matches.
  DisplayValue = ItemIndexOf(AEditValue);
}

String TcxCustomRadioGroupProperties::GetDisplayText(const Variant& AEditValue, bool) {
  const int index = ItemIndexOf(AEditValue);
  // The test for a negative index must come first, as -1 is no valid item.
  return index < 0 ? defaultCaption_ : items_->Item(index)->Caption();
}

TClass TcxCustomRadioGroupProperties::GetContainerClass() { return TcxRadioGroup::StaticClass(); }

TClass TcxCustomRadioGroupProperties::GetViewInfoClass() { return TcxCustomRadioGroupViewInfo::StaticClass(); }

std::unique_ptr<TcxCustomEditViewData> TcxCustomRadioGroupProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                                     bool AIsInplace) {
  return std::make_unique<TcxCustomRadioGroupViewData>(this, AStyle, AIsInplace);
}

TcxEditStyleClass TcxCustomRadioGroupProperties::GetStyleClass() { return cxEditStyleClass<TcxRadioGroupStyle>(); }

// --- Style ---

TRENVIK_IMPLEMENT_CLASS(TcxRadioGroupStyle)

void TcxRadioGroupStyle::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Runs after the inherited reset, so the parent's colour has the last word. A style owned by
  // anything but a radio group stops at the inherited defaults.
  if (auto* group = dynamic_cast<TcxCustomRadioGroup*>(GetOwner())) group->SetParentColor(true);
}

// The image combo box's items and settings: which item a value stands for, what it shows, and the
// descriptions the list and the search work on.
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors-ext/cxEditExtVariants.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/StrUtils.h"

// Keeps the combo box's items and settings and turns an edit value into the description and image
// shown for it. A change to an item reaches ItemsChanged through the collection's Update, which
// rebuilds the lookup strings in item order, so a string's index is also its item's index. Values
// are resolved by IndexOfValue, on which the display text, the item info and the lookup data's
// TextChanged rest. Setters skip equal values and otherwise report through Changed; Assign and
// ItemsChanged hold an update scope around their several changes.
TRENVIK_PUBLISHED(TcxImageComboBoxItem) {
  P.Property("Description", &TcxImageComboBoxItem::Description, &TcxImageComboBoxItem::SetDescription);
  // A new item's image index depends on its position, see the constructor, so there is no one
  // default that streaming could leave out.
  P.Property("ImageIndex", &TcxImageComboBoxItem::ImageIndex, &TcxImageComboBoxItem::SetImageIndex).NoDefault();
  P.Property("Value", &TcxImageComboBoxItem::Value, &TcxImageComboBoxItem::SetValue)
      .Stored(&TcxImageComboBoxItem::IsValueStored);
}
TRENVIK_IMPLEMENT_CLASS(TcxImageComboBoxItems)
TRENVIK_IMPLEMENT_CLASS(TcxCustomImageComboBoxProperties)
TRENVIK_IMPLEMENT_CLASS(TcxImageComboBoxLookupData)

using ImageComboProps = TcxCustomImageComboBoxProperties;
TRENVIK_PUBLISHED(TcxImageComboBoxProperties) {
  PublishAlignmentObject(P);
  P.Property("ButtonGlyph", &ImageComboProps::ButtonGlyph, &ImageComboProps::SetButtonGlyph)
      .Stored(&ImageComboProps::IsButtonGlyphStored);
  P.Property("DefaultDescription", &ImageComboProps::DefaultDescription, &ImageComboProps::SetDefaultDescription);
  P.Property("DefaultImageIndex", &ImageComboProps::DefaultImageIndex, &ImageComboProps::SetDefaultImageIndex)
      .Default(-1);
  // A default here just tells streaming which value to leave out; it sets nothing. The constructor
  // has to give the property the same value, as it does with lsFixedList, or a form saved without
  // it would load differently.
  P.Property("DropDownListStyle", &ImageComboProps::DropDownListStyle, &ImageComboProps::SetDropDownListStyle)
      .Default(lsFixedList);
  P.Property("DropDownRows", &ImageComboProps::DropDownRows, &ImageComboProps::SetDropDownRows).Default(8);
  P.Property("ImageAlign", &ImageComboProps::ImageAlign, &ImageComboProps::SetImageAlign).Default(iaLeft);
  P.Property("Images", &ImageComboProps::Images, &ImageComboProps::SetImages);
  P.Property("ImmediateDropDown", &ImageComboProps::ImmediateDropDown, &ImageComboProps::SetImmediateDropDown)
      .Default(true);
  P.Property("ImmediatePost", &ImageComboProps::ImmediatePost, &ImageComboProps::SetImmediatePost).Default(false);
  P.Property("ImmediateUpdateText", &ImageComboProps::ImmediateUpdateText,
             &ImageComboProps::SetImmediateUpdateText)
      .Default(false);
  P.Property("Items", &ImageComboProps::Items, &ImageComboProps::SetItems);
  P.Property("LargeImages", &ImageComboProps::LargeImages, &ImageComboProps::SetLargeImages);
  P.Property("MultiLineText", &ImageComboProps::MultiLineText, &ImageComboProps::SetMultiLineText).Default(false);
  PublishReadOnly(P);
  P.Property("ShowDescriptions", &ImageComboProps::ShowDescriptions, &ImageComboProps::SetShowDescriptions)
      .Default(true);
  P.Event("OnButtonClick", &ImageComboProps::OnButtonClick);
  P.Event("OnChange", &ImageComboProps::OnChange);
  P.Event("OnCloseQuery", &ImageComboProps::OnCloseQuery);
  P.Event("OnCloseUp", &ImageComboProps::OnCloseUp);
  P.Event("OnEditValueChanged", &ImageComboProps::OnEditValueChanged);
  P.Event("OnInitPopup", &ImageComboProps::OnInitPopup);
  P.Event("OnPopup", &ImageComboProps::OnPopup);
  P.Event("OnValidate", &ImageComboProps::OnValidate);
}

// --- Items ---

// Joins the collection only once constructed: joining tells the editors, which read the items.
TcxImageComboBoxItem::TcxImageComboBoxItem(TCollection* ACollection) : TCollectionItem(nullptr) {
  // A new item takes its own image while the images go that far.
  auto* items = dynamic_cast<TcxImageComboBoxItems*>(ACollection);
  TCustomImageList* images = items ? items->Properties()->Images() : nullptr;
  // The count is taken before joining, so it is the position the item will get: the third item of
  // a collection takes image 2 if the list holds at least 3 images, and otherwise keeps the
  // field's initial index.
  const int index = ACollection ? ACollection->Count() : 0;
  if (images && images->Count() > index) imageIndex_ = index;
  SetCollection(ACollection);
}

void TcxImageComboBoxItem::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxImageComboBoxItem*>(Source)) {
    SetDescription(source->Description());
    SetImageIndex(source->ImageIndex());
    SetValue(source->Value());
    return;
  }
  inherited::Assign(Source);
}

void TcxImageComboBoxItem::SetDescription(const String& Value) {
  if (description_ == Value) return;
  description_ = Value;
  Changed(false);
}

void TcxImageComboBoxItem::SetImageIndex(int Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  Changed(false);
}

void TcxImageComboBoxItem::SetValue(const Variant& Value) {
  if (cxSameVariant(value_, Value)) return;
  value_ = Value;
  Changed(false);
}

TcxImageComboBoxItems::TcxImageComboBoxItems(TcxCustomImageComboBoxProperties* AOwner)
    : TOwnedCollection(AOwner, TcxImageComboBoxItem::StaticClass()), properties_(AOwner) {}

TcxImageComboBoxItem* TcxImageComboBoxItems::Add(const String& ADescription, const Variant& AValue, int AImageIndex) {
  // Joining and each of the three setters could otherwise trigger its own rebuild of the lookup
  // strings; the update block folds them into one at EndUpdate. The collection owns the item
  // returned.
  BeginUpdate();
  TcxImageComboBoxItem* item = Add();
  item->SetDescription(ADescription);
  item->SetValue(AValue);
  item->SetImageIndex(AImageIndex);
  EndUpdate();
  return item;
}

void TcxImageComboBoxItems::Update(TCollectionItem*) { properties_->ItemsChanged(); }

// --- Properties ---

TcxCustomImageComboBoxProperties::TcxCustomImageComboBoxProperties(TPersistent* AOwner)
    : TcxCustomComboBoxProperties(AOwner),
      items_(std::make_unique<TcxImageComboBoxItems>(this)),
      imagesLink_(std::make_unique<TChangeLink>()),
      largeImagesLink_(std::make_unique<TChangeLink>()),
      imagesFreed_(std::make_unique<TcxFreeNotificator>(nullptr)) {
  imagesLink_->OnChange = [this](TObject*) { Changed(); };
  largeImagesLink_->OnChange = [this](TObject*) { Changed(); };
  // One notificator watches both image lists, so freeing either one counts as a change of the
  // properties.
  imagesFreed_->OnFreeNotification = [this](TComponent*) { Changed(); };
  SetDropDownListStyle(lsFixedList);
  SetFixedListIncrementalSearch(true);
}

TcxCustomImageComboBoxProperties::~TcxCustomImageComboBoxProperties() {
  // The lists are let go while the links and the notificator still exist, so that an image list
  // that outlives these properties keeps no pointer to a destroyed link.
  SetImages(nullptr);
  SetLargeImages(nullptr);
}

void TcxCustomImageComboBoxProperties::Assign(TPersistent* Source) {
  // Holds the notifications back until all the values are in, so the editors do not react to a
  // half-copied state.
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxCustomImageComboBoxProperties*>(Source);
  if (!source) return;
  SetDefaultDescription(source->defaultDescription_);
  SetDefaultImageIndex(source->defaultImageIndex_);
  SetImageAlign(source->imageAlign_);
  SetImages(source->Images());
  items_->Assign(source->items_.get());
  SetLargeImages(source->LargeImages());
  SetMultiLineText(source->multiLineText_);
  SetShowDescriptions(source->showDescriptions_);
}

namespace {

// Moves a change link from its list to AList (nullptr: none); the free notification goes with it,
// unless AOther still links the old list.
void RelinkImages(TChangeLink* ALink, const TChangeLink* AOther, TCustomImageList* AList,
                  TcxFreeNotificator* AFreed) {
  if (ALink->Sender() == AList) return;
  if (TCustomImageList* old = ALink->Sender()) {
    old->UnRegisterChanges(ALink);
    // With one list set as both Images and LargeImages, replacing Images must keep watching it for
    // the sake of LargeImages; replacing that one too finds no other link and ends the watch.
    if (AOther->Sender() != old) AFreed->RemoveSender(old);
  }
  if (AList) {
    AList->RegisterChanges(ALink);
    AFreed->AddSender(AList);
  }
}

}  // namespace

void TcxCustomImageComboBoxProperties::SetImages(TCustomImageList* Value) {
  if (Images() == Value) return;
  RelinkImages(imagesLink_.get(), largeImagesLink_.get(), Value, imagesFreed_.get());
  Changed();
}

void TcxCustomImageComboBoxProperties::SetLargeImages(TCustomImageList* Value) {
  if (LargeImages() == Value) return;
  RelinkImages(largeImagesLink_.get(), imagesLink_.get(), Value, imagesFreed_.get());
  Changed();
}

void TcxCustomImageComboBoxProperties::SetImageAlign(TcxImageAlign Value) {
  if (imageAlign_ == Value) return;
  imageAlign_ = Value;
  Changed();
}

void TcxCustomImageComboBoxProperties::SetDefaultDescription(const String& Value) {
  if (defaultDescription_ == Value) return;
  defaultDescription_ = Value;
  Changed();
}

void TcxCustomImageComboBoxProperties::SetDefaultImageIndex(int Value) {
  if (defaultImageIndex_ == Value) return;
  defaultImageIndex_ = Value;
  Changed();
}

void TcxCustomImageComboBoxProperties::SetMultiLineText(bool Value) {
  if (multiLineText_ == Value) return;
  multiLineText_ = Value;
  Changed();
}

void TcxCustomImageComboBoxProperties::SetShowDescriptions(bool Value) {
  if (showDescriptions_ == Value) return;
  showDescriptions_ = Value;
  Changed();
}

void TcxCustomImageComboBoxProperties::ItemsChanged() {
  TcxUpdateScope update(this);
  TStringList* descriptions = LookupItems();
  descriptions->BeginUpdate();
  descriptions->Clear();
  // An item announces itself while its own construction is still under way.
  for (int i = 0; i < items_->Count(); ++i) {
    auto* item = dynamic_cast<TcxImageComboBoxItem*>(items_->Items(i));
    // A failed cast still adds an empty string, since skipping it would shift the strings after it
    // away from their items.
    descriptions->Add(item ? item->Description() : String());
  }
  descriptions->EndUpdate();
  Changed();
}

// Searches in item order and returns the first match, so with values 1, 2, 2 the value 2 gives
// index 1 and the last item is not reached by its value. No match gives -1.
int TcxCustomImageComboBoxProperties::IndexOfValue(const Variant& AValue) const {
  for (int i = 0; i < items_->Count(); ++i)
    if (cxVariantsEqual(items_->Item(i)->Value(), AValue)) return i;
  return -1;
}

TcxImageComboBoxItem* TcxCustomImageComboBoxProperties::FindItemByValue(const Variant& AValue) const {
  const int index = IndexOfValue(AValue);
  return index >= 0 ? items_->Item(index) : nullptr;
}

TcxImageComboBoxItemInfo TcxCustomImageComboBoxProperties::GetItemInfo(const Variant& AValue) const {
  TcxImageComboBoxItemInfo info;
  if (TcxImageComboBoxItem* item = FindItemByValue(AValue)) {
    info.ImageIndex = item->ImageIndex();
    info.Text = item->Description();
  } else {
    info.ImageIndex = defaultImageIndex_;
    info.Text = defaultDescription_;
  }
  // Clearing after both branches hides the default description as well; the image index stays, so
  // the image can be shown alone.
  if (!showDescriptions_) info.Text.clear();
  return info;
}

void TcxCustomImageComboBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  // showDescriptions_ is not looked at here, unlike in GetDisplayText: the display value keeps the
  // description even when the text is hidden.
  TcxImageComboBoxItem* item = FindItemByValue(AEditValue);
  DisplayValue = item ? item->Description() : defaultDescription_;
}

String TcxCustomImageComboBoxProperties::GetDisplayText(const Variant& AEditValue, bool) {
  if (!showDescriptions_) return String();
  Variant display;
  PrepareDisplayValue(AEditValue, display, false);
  return VarToStr(display);
}

bool TcxCustomImageComboBoxProperties::IsEditValueValid(Variant& EditValue, bool) {
  // Null is refused only when a provider exists and demands a value; a value that matches no item
  // is accepted and shows the default description.
  const IcxEditDefaultValuesProviderRef& provider = DefaultValuesProvider();
  return !(VarIsNull(EditValue) && provider && provider->DefaultRequired());
}

TcxEditSupportedOperations TcxCustomImageComboBoxProperties::GetSupportedOperations() {
  TcxEditSupportedOperations operations{esoFiltering, esoEditingText, esoSorting, esoSortingByDisplayText};
  if (Buttons()->Count() > 0) operations.Include(esoHotTrack);
  // Incremental search works on the descriptions, so it is offered just while they are shown.
  if (showDescriptions_) operations.Include(esoIncSearch);
  return operations;
}

TClass TcxCustomImageComboBoxProperties::GetContainerClass() { return TcxImageComboBox::StaticClass(); }
TClass TcxCustomImageComboBoxProperties::GetViewInfoClass() { return TcxImageComboBoxViewInfo::StaticClass(); }

std::unique_ptr<TcxCustomEditViewData> TcxCustomImageComboBoxProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                                      bool AIsInplace) {
  return std::make_unique<TcxImageComboBoxViewData>(this, AStyle, AIsInplace);
}

std::unique_ptr<TcxCustomTextEditLookupData> TcxCustomImageComboBoxProperties::CreateLookupData(TcxCustomEdit* AEdit) {
  // The function holds a plain pointer to the edit, so the edit must outlive the lookup data. It
  // asks for the display value at each call and thus follows the current edit value.
  return std::make_unique<TcxImageComboBoxLookupData>(AEdit, [AEdit] {
    Variant value;
    AEdit->GetDisplayValue(value);
    return VarToStr(value);
  });
}

// --- Lookup data ---

void TcxImageComboBoxLookupData::TextChanged() {
  // Finds the current item by value before looking at the text, because two items may share a
  // description: with "A" for 1 and "A" for 2, the value 2 gives key 1, which the text alone could
  // not decide.
  auto* properties = static_cast<TcxCustomImageComboBoxProperties*>(Properties());
  const int valueItem = Edit() ? properties->IndexOfValue(Edit()->EditValue()) : -1;
  String shown;
  if (valueItem >= 0) GetItem(valueItem, shown);
  Variant text;
  if (Edit()) Edit()->GetDisplayValue(text);
  if (valueItem >= 0 && AnsiSameText(shown, VarToStr(text))) {
    if (CurrentKey() != valueItem) SetCurrentKey(valueItem);
    return;
  }
  // A value no item has shows the default text, which is no item either.
  if (valueItem < 0 && properties->LookupItems()->IndexOf(VarToStr(text)) < 0) {
    SetCurrentKey(-1);
    return;
  }
  // Left for the base class is a text that differs from the description of the value's item, such
  // as one being typed, or one that matches an item although the value does not.
  inherited::TextChanged();
}

// Registers the published properties class under its display name; FinalizeImageComboBox takes it
// out again and has to be paired with it.
void InitializeImageComboBox() {
  GetRegisteredEditProperties()->Register(TcxImageComboBoxProperties::StaticClass(),
                                          cxGetResourceString(cxSEditImageComboBoxDescription));
}

void FinalizeImageComboBox() {
  GetRegisteredEditProperties()->Unregister(TcxImageComboBoxProperties::StaticClass());
}

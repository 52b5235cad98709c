/*
 * Finds the lookup item that matches the text of an edit and keeps its index, with -1 for no item.
 * A search runs from Locate through FindTypedItem to FindItemByPrefix, and a hit goes to
 * SetCurrentKey, which moves the key and the item index together. Items are read afresh from the
 * edit's active properties, so the indexes hold only while the list stays the same. A change of
 * the list arrives at ItemsChanged, whose callback lets the edit call TextChanged to match its
 * text again.
 */
#include <algorithm>

#include "cx/editors/cxTextEdit.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextChars.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomTextEditLookupData)

TcxCustomTextEditLookupData::TcxCustomTextEditLookupData(TcxCustomEdit* AOwner, std::function<String()> AText)
    : TcxInterfacedPersistent(AOwner), edit_(AOwner), text_(std::move(AText)) {
  listenedProperties_ = Properties();
  if (listenedProperties_) listenedProperties_->AddLookupItemsListener(this);
}

// The listener is taken off the properties it was added to, which need not be the active ones by
// now.
TcxCustomTextEditLookupData::~TcxCustomTextEditLookupData() {
  if (listenedProperties_) listenedProperties_->RemoveLookupItemsListener(this);
}

void TcxCustomTextEditLookupData::FollowActiveProperties() {
  TcxCustomTextEditProperties* active = Properties();
  if (active == listenedProperties_) return;
  if (listenedProperties_) listenedProperties_->RemoveLookupItemsListener(this);
  listenedProperties_ = active;
  if (listenedProperties_) listenedProperties_->AddLookupItemsListener(this);
}

// Null when the active properties are of another type. GetItemCount then reports 0, and callers
// rely on that count before they use the pointer.
TcxCustomTextEditProperties* TcxCustomTextEditLookupData::Properties() const {
  return dynamic_cast<TcxCustomTextEditProperties*>(edit_->GetActiveProperties());
}

void TcxCustomTextEditLookupData::GetItem(int AIndex, String& AText) {
  AText = Properties()->LookupItems()->Strings(AIndex);
}

int TcxCustomTextEditLookupData::GetItemCount() {
  TcxCustomTextEditProperties* properties = Properties();
  return properties ? properties->LookupItems()->Count() : 0;
}

// Raises no event, unlike the Variant overload, so a search while typing does not count as a
// selection. An index out of range changes nothing.
void TcxCustomTextEditLookupData::SetCurrentKey(int AIndex) {
  if (AIndex < -1 || AIndex >= GetItemCount()) return;
  currentKey_ = AIndex;
  SetItemIndex(AIndex);
}

void TcxCustomTextEditLookupData::SetItemIndex(int AIndex) {
  if (AIndex < -1 || AIndex >= GetItemCount() || AIndex == itemIndex_) return;
  itemIndex_ = AIndex;
}

// On a hit AText takes the item's own spelling and ATail the rest: with the item "Apple", "ap"
// becomes "Ap" and "ple", and the edit selects those last three letters.
bool TcxCustomTextEditLookupData::Locate(String& AText, String& ATail, bool AResetKey, bool ANext) {
  const int count = GetItemCount();
  if (count == 0) return false;
  int matched = 0;
  const int found = FindTypedItem(AText, ANext ? itemIndex_ + 1 : 0, matched);
  if (found >= 0) {
    String item;
    GetItem(found, item);
    AText = item.substr(0, static_cast<size_t>(matched));
    ATail = item.substr(static_cast<size_t>(matched));
    SetCurrentKey(found);
    return true;
  }
  const TcxTextEditingMode mode = Properties()->GetEditingMode();
  // With temPickItem a failed search keeps the current item, even when AResetKey is set.
  if (mode == temPickItem) return false;
  if (AResetKey || (AText.empty() && !ContainsText(AText)) || mode == temFreeText) SetCurrentKey(-1);
  return false;
}

// Typed input comes a code point at a time, so a letter whose combining mark is still to come
// finds its item by the units typed so far. A letter typed with its marks also finds the item that
// has it precomposed (or the other way round), which only a character-wise comparison sees; that is
// slow on a long list, so only such typing pays for it.
int TcxCustomTextEditLookupData::FindTypedItem(const String& AText, int AFrom, int& AMatched) {
  const int found = FindItemByPrefix(AnsiUpperCase(AText), AFrom);
  AMatched = static_cast<int>(AText.size());
  if (found >= 0) return found;
  const auto codePoints = std::count_if(AText.begin(), AText.end(), [](Char c) { return !IsPairSecondHalf(c); });
  // Equal counts mean that no typed character spans several code points, so the slow search is
  // skipped. An "e" followed by a combining accent is two code points but one character, and goes
  // on.
  if (CharCount(AText) == codePoints) return -1;
  String item;
  for (int i = std::max(AFrom, 0); i < GetItemCount(); ++i) {
    GetItem(i, item);
    // The length is counted in the item's units, since Locate splits the item there; it may differ
    // from the typed length.
    AMatched = StartsWithTextLength(AText, item);
    if (AMatched >= 0) return i;
  }
  return -1;
}

int TcxCustomTextEditLookupData::FindItemByPrefix(const String& AUpperPrefix, int AFrom) {
  const size_t n = AUpperPrefix.size();
  for (int i = AFrom; i < GetItemCount(); ++i) {
    String item;
    GetItem(i, item);
    // An empty prefix matches the first item looked at.
    if (item.size() >= n && AnsiUpperCase(item.substr(0, n)) == AUpperPrefix) return i;
  }
  return -1;
}

bool TcxCustomTextEditLookupData::ContainsText(const String& AText) {
  for (int i = 0; i < GetItemCount(); ++i) {
    String item;
    GetItem(i, item);
    if (AnsiSameText(item, AText)) return true;
  }
  return false;
}

void TcxCustomTextEditLookupData::GetDisplayText(const Variant& AKey, String& AText) {
  AText.clear();
  if (!VarIsOrdinal(AKey)) return;
  const int key = AKey.AsInteger();
  if (key >= 0 && key < GetItemCount()) GetItem(key, AText);
}

void TcxCustomTextEditLookupData::ItemsChanged(TObject*) {
  // A shorter list than the current item: that item is gone, the text stays as it is.
  const int count = GetItemCount();
  if (currentKey_ >= count) currentKey_ = -1;
  if (itemIndex_ >= count) itemIndex_ = -1;
  if (onItemsChanged_) onItemsChanged_(this);
}

void TcxCustomTextEditLookupData::Navigate(TcxLookupNavigation ADirection, bool ACircular) {
  if (GetItemCount() == 0) return;
  // Without a shown list the item becomes current at once.
  SetCurrentKey(Variant(GetNavigationIndex(ADirection, ACircular)));
}

int TcxCustomTextEditLookupData::GetNavigationIndex(TcxLookupNavigation ADirection, bool ACircular) {
  const int count = GetItemCount();
  // With no item current the reference is -1, so lnNext gives 0.
  const int reference = itemIndex_ != -1 ? itemIndex_ : currentKey_;
  const int page = Properties()->GetDropDownPageRowCount();
  int index = reference;
  switch (ADirection) {
    case lnFirst:
      index = 0;
      break;
    case lnLast:
      index = count - 1;
      break;
    case lnNext:
      index = reference + 1 < count ? reference + 1 : (ACircular ? 0 : reference);
      break;
    case lnPrior:
      index = reference - 1 >= 0 ? reference - 1 : (ACircular ? count - 1 : reference);
      break;
    case lnPageUp:
      if (reference == -1)
        index = ACircular ? count - 1 : -1;
      else if (reference - page + 1 >= 0)
        index = reference - page + 1;
      else
        index = ACircular && reference == 0 ? count - 1 : 0;
      break;
    case lnPageDown:
      index = reference == -1 ? page - 1 : reference + page - 1;
      if (index >= count) index = ACircular && reference == count - 1 ? 0 : count - 1;
      break;
  }
  return index;
}

void TcxCustomTextEditLookupData::SetCurrentKey(const Variant& Value) {
  const int old = currentKey_;
  // A value that is not ordinal becomes -2, which the range check refuses, so the key stays.
  SetCurrentKey(VarIsOrdinal(Value) ? Value.AsInteger() : -2);
  if (currentKey_ != old && onItemSelected_) onItemSelected_(this);
}

void TcxCustomTextEditLookupData::AcceptFocusedItem() {
  if (itemIndex_ == -1) return;
  const int old = currentKey_;
  // The chosen item's handlers may free the edit, and this lookup data with it.
  const TWeakComponent<TcxCustomEdit> edit(Edit());
  SetCurrentKey(Variant(itemIndex_));
  // Accepting the item that is already current still raises the event, once. The edit is tested
  // first, because the members are gone if it was freed.
  if (edit && currentKey_ == old && onItemSelected_) onItemSelected_(this);
}

void TcxCustomTextEditLookupData::TextChanged() {
  String current;
  if (itemIndex_ != -1) GetItem(itemIndex_, current);
  String text = text_();
  // An item that already has this text stays current, so among duplicates the choice does not jump
  // to the first.
  if (AnsiSameText(current, text)) return;
  String tail;
  Locate(text, tail, true, false);
}

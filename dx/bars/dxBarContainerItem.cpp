/*
 * Fills a menu with generated entries while it is shown and takes them out afterwards.
 * ExpandContainerItems has each container add links right behind its own link and records the
 * pair; CollapseContainerItems works through the records and marks the containers for clearing.
 * Each entry link carries the container link it was made for, and removal recognises entries by
 * that mark alone. A list item's buttons outlive the collapse and are cleared only at the next
 * expansion, so a click arriving after the menu has closed still finds its button.
 */
#include "dx/bars/dxBarContainerItem.h"

#include <algorithm>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarItemControl.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_PUBLISHED(TCustomdxBarContainerItem) { P.Event("OnGetData", &TCustomdxBarContainerItem::OnGetData); }

// Its menu, when open, closes while the container is whole: the close-up takes the entries out
// through it.
TCustomdxBarContainerItem::~TCustomdxBarContainerItem() { delete ItemLinks()->BarControl(); }

TRENVIK_PUBLISHED(TdxBarListItem) {
  // Follows ItemIndex, which is what a form file keeps.
  P.Property("DataIndex", &TdxBarListItem::DataIndex, &TdxBarListItem::SetDataIndex).Stored(false);
  // The defaults repeat the members' initial values and must change with them, or a value left out
  // of a form file would load as something else.
  P.Property("ItemIndex", &TdxBarListItem::ItemIndex, &TdxBarListItem::SetItemIndex).Default(-1);
  P.Property("Items", &TdxBarListItem::Items, &TdxBarListItem::SetItems);
  P.Property("ShowCheck", &TdxBarListItem::ShowCheck, &TdxBarListItem::SetShowCheck).Default(false);
  P.Property("ShowNumbers", &TdxBarListItem::ShowNumbers, &TdxBarListItem::SetShowNumbers).Default(true);
}

TRENVIK_PUBLISHED(TdxBarContainerItem) {
  P.Property("ItemLinks", &TdxBarContainerItem::ItemLinks, &TdxBarContainerItem::SetItemLinks);
}

namespace {

// Only a lone hyphen separates; "--" is an ordinary entry.
bool IsListSeparator(const String& S) { return S == u"-"; }

}  // namespace

// --- TCustomdxBarContainerItem ---

void TCustomdxBarContainerItem::AddListItems(TdxBarItemLinks*, int, TdxBarItemLink*, bool GetData) {
  // Clearing comes before OnGetData, so the handler's new strings do not meet the old buttons. It
  // also resets the flag, so a second link of the container in the same menu does not clear again.
  if (needsClear_) ClearItems();
  if (GetData && OnGetData) OnGetData(this);
}

TdxBarItemLink* TCustomdxBarContainerItem::AddEntryLink(TdxBarItemLinks* Links, int Index, TdxBarItemLink* OwnerLink) {
  TdxBarItemLink* link = Links->Add();
  // Add puts the link at the end and this moves it into place; an Index past the end is clamped,
  // so 7 among 5 links becomes 4.
  link->SetIndex(std::min(Index, Links->Count() - 1));
  link->SetContainerLink(OwnerLink);
  link->SetUseCount(OwnerLink->UseCount());
  link->SetRecentIndex(OwnerLink->RecentIndex());
  return link;
}

// Index stays put because each deletion moves the next link down to it. The run ends at the first
// link with another owner, and a link without an owner is left alone.
void TCustomdxBarContainerItem::DeleteEntryLinks(TdxBarItemLinks* Links, int Index) {
  if (Index >= Links->Count()) return;
  // Compared, never followed: the container's link may have gone before its entries.
  const TdxBarItemLink* owner = Links->Items(Index)->ContainerLink();
  while (owner && Index < Links->Count() && Links->Items(Index)->ContainerLink() == owner) delete Links->Items(Index);
}

// --- TdxBarListItem ---

TdxBarListItem::TdxBarListItem(TComponent* AOwner)
    : TCustomdxBarContainerItem(AOwner), items_(std::make_unique<TStringList>()) {}

TdxBarListItem::~TdxBarListItem() {
  // Last first, as the entries were made.
  while (!buttons_.empty()) buttons_.pop_back();
}

// Counts the entries up to ItemIndex: for "Open", "-", "Save", index 2 gives 1. An index on a
// separator gives the entry before it, or -1 if there is none.
int TdxBarListItem::DataIndex() const {
  if (itemIndex_ < 0 || itemIndex_ >= items_->Count()) return -1;
  int data = -1;
  for (int k = 0; k <= itemIndex_; ++k)
    if (!IsListSeparator(items_->Strings(k))) ++data;
  return data;
}

// The way back: for "Open", "-", "Save", value 1 gives index 2. A value not found leaves ItemIndex
// at the count, which DataIndex reports as -1.
void TdxBarListItem::SetDataIndex(int Value) {
  if (items_->Count() == 0) {
    itemIndex_ = -1;
    return;
  }
  int data = -1;
  for (int k = 0; k < items_->Count(); ++k) {
    if (!IsListSeparator(items_->Strings(k))) ++data;
    if (data == Value) {
      itemIndex_ = k;
      return;
    }
  }
  itemIndex_ = items_->Count();
}

String TdxBarListItem::EntryNumber(int Entry) {
  // Entry 0 gives '1' and 8 gives '9'; entry 9 gives 65, which is 'A', and 34 gives 'Z'.
  Char digit = Entry <= 8 ? static_cast<Char>(u'1' + Entry) : static_cast<Char>(Entry + 56);
  return String(u"&") + digit + u" ";
}

void TdxBarListItem::AddListItems(TdxBarItemLinks* Links, int Index, TdxBarItemLink* OwnerLink, bool GetData) {
  TCustomdxBarContainerItem::AddListItems(Links, Index, OwnerLink, GetData);
  // Read after the base call, which may have cleared the buttons. When they exist already, only
  // new links to them are made.
  bool creating = buttons_.empty();
  TComponent* owner = BarManager() ? BarManager()->ParentForm() : Owner();
  int entry = 0;
  bool groupNext = false;
  for (int k = 0; k < items_->Count(); ++k) {
    const String text = items_->Strings(k);
    if (IsListSeparator(text)) {
      groupNext = true;
      continue;
    }
    if (creating) {
      auto* button = new TdxBarButton(owner);
      if (owner) owner->RemoveComponent(button);
      buttons_.emplace_back(button);
      if (showCheck_ && k == itemIndex_) {
        button->SetButtonStyle(bsChecked);
        button->SetDown(true);
      }
      String display;
      GetDisplayText(text, display);
      button->SetCaption(showNumbers_ ? EntryNumber(entry) + display : display);
      // The tag is the position among all the strings, separators included, which EntryClicked
      // stores as ItemIndex.
      button->SetTag(k);
      button->OnClick = [this](TObject* Sender) { EntryClicked(Sender); };
      button->SetEnabled(Enabled());
    }
    // Strings added since the buttons were made have no button, so the entries stop here.
    if (entry >= static_cast<int>(buttons_.size())) break;
    TdxBarItemLink* link = AddEntryLink(Links, Index + entry, OwnerLink);
    link->SetItem(buttons_[entry].get());
    // Several separators in a row start one group, and one after the last entry has no effect.
    link->SetBeginGroup(entry == 0 || groupNext);
    groupNext = false;
    ++entry;
  }
}

void TdxBarListItem::DeleteListItems(TdxBarItemLinks* Links, int Index) { DeleteEntryLinks(Links, Index); }

void TdxBarListItem::ClearItems() {
  // The first button stands for all, as entries are linked together; while a menu still links it,
  // the buttons must stay.
  if (!buttons_.empty() && buttons_.front()->LinkCount() == 0)
    while (!buttons_.empty()) buttons_.pop_back();
  TCustomdxBarContainerItem::ClearItems();
}

void TdxBarListItem::DirectClick() {
  for (int i = 0; i < LinkCount(); ++i)
    if (Links(i)->Control() && Links(i)->Control()->Active()) return;
  TCustomdxBarContainerItem::DirectClick();
}

void TdxBarListItem::EntryClicked(TObject* Sender) {
  // Set before DirectClick, so a click handler already reads the chosen index.
  if (auto* button = dynamic_cast<TdxBarButton*>(Sender)) itemIndex_ = static_cast<int>(button->Tag());
  DirectClick();
}

// --- TdxBarContainerItem ---

void TdxBarContainerItem::AddListItems(TdxBarItemLinks* Links, int Index, TdxBarItemLink* OwnerLink, bool GetData) {
  TCustomdxBarContainerItem::AddListItems(Links, Index, OwnerLink, GetData);
  // In the container's own menu the links are there already; adding them would lengthen the very
  // list being walked.
  if (Links == ItemLinks()) return;
  for (int i = 0; i < ItemLinks()->Count(); ++i) {
    TdxBarItemLink* link = AddEntryLink(Links, Index + i, OwnerLink);
    link->Assign(ItemLinks()->Items(i));
    // Set again so that, whatever Assign copied, DeleteEntryLinks still recognises the entry.
    link->SetContainerLink(OwnerLink);
    if (i == 0 && ReplacesLink()) link->SetBeginGroup(true);
  }
}

void TdxBarContainerItem::DeleteListItems(TdxBarItemLinks* Links, int Index) {
  if (Links == ItemLinks()) return;
  DeleteEntryLinks(Links, Index);
}

// --- Expansion in menus ---

std::vector<TContainerExpansion> ExpandContainerItems(TdxBarItemLinks* Links) {
  std::vector<TContainerExpansion> expansions;
  // The lists and the menu are built once for all the entries: built again for each one, a list of
  // a few thousand strings took minutes to open.
  Links->BeginListsUpdate();
  TScopeExit built([Links] { Links->EndListsUpdate(true); });
  std::vector<TdxBarItemLink*> snapshot;
  // The list grows during the loop, so a copy is walked; containers among the added entries are
  // not expanded themselves.
  for (int i = 0; i < Links->Count(); ++i) snapshot.push_back(Links->Items(i));
  std::vector<TCustomdxBarContainerItem*> asked;
  for (TdxBarItemLink* link : snapshot) {
    auto* container = dynamic_cast<TCustomdxBarContainerItem*>(link->Item());
    if (!container) continue;
    bool first = std::find(asked.begin(), asked.end(), container) == asked.end();
    if (first) asked.push_back(container);
    // The index is read afresh, as earlier entries shift later links: three entries added behind
    // link 1 move link 2 to 5.
    container->AddListItems(Links, link->Index() + 1, link, first);
    if (container->ReplacesLink()) link->SetReplaced(true);
    expansions.push_back(TContainerExpansion{link, container});
  }
  return expansions;
}

void CollapseContainerItems(TdxBarItemLinks* Links, std::vector<TContainerExpansion>& Expansions) {
  // A container freed while the menu was shown took its link with it.
  std::erase_if(Expansions, [](const TContainerExpansion& e) { return !e.container; });
  Links->BeginListsUpdate();
  TScopeExit built([Links] { Links->EndListsUpdate(false); });
  for (auto it = Expansions.rbegin(); it != Expansions.rend(); ++it) {
    it->container->DeleteListItems(Links, it->link->Index() + 1);
    it->link->SetReplaced(false);
  }
  for (const TContainerExpansion& e : Expansions) e.container->SetNeedsClear(true);
  Expansions.clear();
}

/*
 * Keeps one state record beside each category name and moves both together, while items refer to
 * their category by plain index. Every change of order therefore has three parts: the items are
 * renumbered through the manager, the names change in the inherited list, and the record in
 * states_ follows. The second half holds the manager's operations, which store a category's value
 * here and, for item visibility, carry it on to the items and to bars that become empty or filled.
 * While a form loads, item visibility is only set aside, to be applied when the items exist.
 */
#include "dx/bars/dxBarCategories.h"

#include <algorithm>
#include <utility>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarManagerCategories)

void TdxBarManagerCategories::InsertItem(int Index, const String& S, TObject* AObject) {
  // states_ must stay as long as the list of names, because InRange checks against states_ while
  // the loops count with Count(). Index may equal the old count, which appends.
  inherited::InsertItem(Index, S, AObject);
  states_.insert(states_.begin() + Index, TCategoryState{});
}

void TdxBarManagerCategories::Clear() {
  inherited::Clear();
  states_.clear();
}

// Moves a whole category's items to another number. If To still has items, the two groups merge
// and can't be told apart afterwards, so callers empty To first or keep its items in a vector of
// their own.
void TdxBarManagerCategories::RenumberItems(int From, int To) const {
  // Raw: the item's setter would refuse the indexes the renumbering passes through.
  for (TdxBarItem* item : manager_->GetItemsByCategory(From)) item->SetCategoryRaw(To);
}

void TdxBarManagerCategories::Delete(int Index) {
  if (!InRange(Index)) return;
  for (TdxBarItem* item : manager_->GetItemsByCategory(Index)) delete item;
  // Upward order, so that each target number has just been vacated. With four categories and Index
  // 1, the items of 1 are freed, then 2 becomes 1 and 3 becomes 2. This runs before the name is
  // removed, while Count() still includes it.
  for (int c = Index + 1; c < Count(); ++c) RenumberItems(c, c - 1);
  inherited::Delete(Index);
  states_.erase(states_.begin() + Index);
  // The list is not left empty by a delete: removing the last category puts a fresh one in its
  // place.
  if (Count() == 0) Add(u"Default");
  manager_->DesignerModified();
}

void TdxBarManagerCategories::InsertObject(int Index, const String& S, TObject* AObject) {
  if (Index < 0 || Index > Count()) return;
  // Downward order, the reverse of Delete. With three categories and Index 1, 2 becomes 3 and then
  // 1 becomes 2, which leaves 1 free for the new name. Going upward would sweep the items of 1
  // along into 3. For Index equal to Count() nothing is renumbered.
  for (int c = Count() - 1; c >= Index; --c) RenumberItems(c, c + 1);
  inherited::InsertObject(Index, S, AObject);
  manager_->DesignerModified();
}

void TdxBarManagerCategories::Exchange(int Index1, int Index2) {
  if (!InRange(Index1) || !InRange(Index2)) return;
  // Taken before the renumbering: once the items of Index2 carry Index1, a lookup by Index1 would
  // return both groups.
  std::vector<TdxBarItem*> first = manager_->GetItemsByCategory(Index1);
  RenumberItems(Index2, Index1);
  for (TdxBarItem* item : first) item->SetCategoryRaw(Index2);
  inherited::Exchange(Index1, Index2);
  std::swap(states_[Index1], states_[Index2]);
  manager_->DesignerModified();
}

void TdxBarManagerCategories::Move(int CurIndex, int NewIndex) {
  if (!InRange(CurIndex) || !InRange(NewIndex) || CurIndex == NewIndex) return;
  // The moved category's items are held aside so that its number is free for the neighbour that
  // shifts into it.
  std::vector<TdxBarItem*> held = manager_->GetItemsByCategory(CurIndex);
  // The categories between the two places shift by one towards the gap, nearest first. Move(0, 2)
  // turns 1 into 0 and 2 into 1, then the held items take 2. Move(3, 1) turns 2 into 3 and 1 into
  // 2, then the held items take 1.
  if (CurIndex < NewIndex)
    for (int c = CurIndex + 1; c <= NewIndex; ++c) RenumberItems(c, c - 1);
  else
    for (int c = CurIndex - 1; c >= NewIndex; --c) RenumberItems(c, c + 1);
  for (TdxBarItem* item : held) item->SetCategoryRaw(NewIndex);
  inherited::Move(CurIndex, NewIndex);
  TCategoryState state = states_[CurIndex];
  // After the erase the vector is one shorter, so inserting at NewIndex gives the record that
  // final position in both directions. No correction for the removed element is needed.
  states_.erase(states_.begin() + CurIndex);
  states_.insert(states_.begin() + NewIndex, state);
  manager_->DesignerModified();
}

TdxBarItemVisible TdxBarManagerCategories::ItemsVisible(int Index) const {
  return InRange(Index) ? states_[Index].ItemsVisible : ivAlways;
}

bool TdxBarManagerCategories::Visible(int Index) const { return InRange(Index) && states_[Index].Visible; }

void TdxBarManagerCategories::StoreItemsVisible(int Index, TdxBarItemVisible Value) {
  if (InRange(Index)) states_[Index].ItemsVisible = Value;
}

void TdxBarManagerCategories::StoreVisible(int Index, bool Value) {
  if (InRange(Index)) states_[Index].Visible = Value;
}

// ItemsVisible itself stays unchanged, so the later real change can still compare items with the
// old value. A second value for the same category replaces the first.
void TdxBarManagerCategories::DeferItemsVisible(int Index, TdxBarItemVisible Value) {
  if (!InRange(Index)) return;
  states_[Index].HasDeferred = true;
  states_[Index].DeferredItemsVisible = Value;
}

void TdxBarManagerCategories::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // Values beyond the last category are read and dropped.
  auto readList = [this](TReader* Reader, auto apply) {
    // The names must have been read by now, since Count() decides which values have a category. A
    // list shorter than the names leaves the remaining categories as they are.
    Reader->ReadListBegin();
    for (int i = 0; !Reader->EndOfList(); ++i) {
      if (i < Count())
        apply(i, Reader);
      else
        Reader->SkipValue();
    }
    Reader->ReadListEnd();
  };
  Filer->DefineProperty(
      u"ItemsVisibles",
      [this, readList](TReader* Reader) {
        readList(Reader, [this](int i, TReader* r) {
          // A number outside the enumeration is pulled to the nearer end before the cast. The
          // manager's setter is used so that a value read during loading is deferred.
          int value = std::clamp<int>(r->ReadInteger(), ivNever, ivAlways);
          manager_->SetCategoryItemsVisible(i, static_cast<TdxBarItemVisible>(value));
        });
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (int i = 0; i < Count(); ++i) Writer->WriteInteger(ItemsVisible(i));
        Writer->WriteListEnd();
      },
      true);
  Filer->DefineProperty(
      u"Visibles",
      [this, readList](TReader* Reader) {
        readList(Reader, [this](int i, TReader* r) { manager_->SetCategoryVisible(i, r->ReadBoolean()); });
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (int i = 0; i < Count(); ++i) Writer->WriteBoolean(Visible(i));
        Writer->WriteListEnd();
      },
      true);
}

// --- the manager's category operations ---

TdxBarItemVisible TdxBarManager::GetCategoryItemsVisible(int Index) const {
  return categories_->ItemsVisible(Index);
}

// Changes a category's item visibility and lets its items follow. The old value is read before the
// new one is stored, because it decides which items follow.
void TdxBarManager::SetCategoryItemsVisible(int Index, TdxBarItemVisible Value) {
  if (Index < 0 || Index >= categories_->Count()) return;
  if (IsLoading()) {
    categories_->DeferItemsVisible(Index, Value);
    return;
  }
  TdxBarItemVisible old = categories_->ItemsVisible(Index);
  categories_->StoreItemsVisible(Index, Value);
  const bool autoHide = autoHideEmptyBars_ && !IsDesigning();
  // The bars that are already empty are noted before any item changes, so that only bars emptied
  // by this change get hidden.
  std::vector<TdxBar*> emptyBefore;
  if (autoHide)
    for (int i = 0; i < bars_->Count(); ++i)
      if (bars_->Items(i)->ItemLinks()->AvailableItems().empty()) emptyBefore.push_back(bars_->Items(i));
  {
    // The previous lock state is restored rather than cleared, so a call made inside an outer lock
    // leaves that lock in place.
    bool locked = LockUpdate();
    SetLockUpdate(true);
    TScopeExit restore([&] { SetLockUpdate(locked); });
    // Items the program set otherwise keep their own value.
    std::vector<TdxBarItem*> items = GetItemsByCategory(Index);
    if (Value == ivAlways) std::reverse(items.begin(), items.end());
    for (TdxBarItem* item : items)
      if (item->Visible() == old) item->SetVisible(Value);
    // Still under the lock, and after the items have changed, because it looks at which links are
    // available now.
    if (autoHide) HideOrShowEmptyBars(Value, emptyBefore);
  }
  if (old != Value) DesignerModified();
}

// Hides bars that have just lost their last available item and brings back those hidden that way.
// Bars hidden for another reason lack the mark and stay hidden. A Value other than ivNever or
// ivAlways changes no bar.
void TdxBarManager::HideOrShowEmptyBars(TdxBarItemVisible Value, const std::vector<TdxBar*>& EmptyBefore) {
  for (int i = 0; i < bars_->Count(); ++i) {
    TdxBar* bar = bars_->Items(i);
    const bool empty = bar->ItemLinks()->AvailableItems().empty();
    if (Value == ivNever && empty && bar->Visible() && std::ranges::find(EmptyBefore, bar) == EmptyBefore.end()) {
      bar->SetVisible(false);
      bar->SetHiddenBecauseEmpty(true);
    } else if (Value == ivAlways && !empty && bar->HiddenBecauseEmpty()) {
      // Showing clears the mark.
      bar->SetVisible(true);
    }
  }
}

void TdxBarManager::SetAutoHideEmptyBars(bool Value) {
  if (autoHideEmptyBars_ == Value) return;
  autoHideEmptyBars_ = Value;
  // Dropping the marks leaves hidden bars hidden, and keeps an old mark from bringing one back if
  // the option is turned on again later.
  if (!Value)
    for (int i = 0; i < bars_->Count(); ++i) bars_->Items(i)->SetHiddenBecauseEmpty(false);
}

bool TdxBarManager::GetCategoryVisible(int Index) const { return categories_->Visible(Index); }

// Only the stored flag changes: the items are not touched, so nothing has to be deferred while
// loading.
void TdxBarManager::SetCategoryVisible(int Index, bool Value) {
  if (Index < 0 || Index >= categories_->Count()) return;
  categories_->StoreVisible(Index, Value);
  DesignerModified();
}

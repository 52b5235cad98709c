/*
 * Keeps an ordered list of weak references to items and nested groups, and pushes Enabled and
 * Visible values down to them. A group enrols with one manager at a time, until it is destroyed or
 * given another parent. Member names read from a form wait in loadedMemberNames_ until Loaded
 * finds the components and passes them to Add. Both setters go through ForEachMember, which locks
 * the manager's updates while the members change.
 */
#include "dx/bars/dxBarGroup.h"

#include <algorithm>

#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarStrs.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_PUBLISHED(TdxBarGroup) {
  P.Property("Enabled", &TdxBarGroup::Enabled, &TdxBarGroup::SetEnabled).Default(true);
  P.Property("Visible", &TdxBarGroup::Visible, &TdxBarGroup::SetVisible).Default(ivAlways);
}

namespace {

TdxBarManager* ManagerForGroup(TComponent* AOwner) {
  if (TdxBarManager* m = BarManagerByForm(dynamic_cast<TCustomForm*>(AOwner))) return m;
  if (BarManagers() && BarManagers()->Count() > 0) return BarManagers()->Items(0);
  return nullptr;
}

}  // namespace

TdxBarGroup::TdxBarGroup(TComponent* AOwner) : TComponent(AOwner), manager_(ManagerForGroup(AOwner)) {
  if (manager_) manager_->AddGroup(this);
}

TdxBarGroup::~TdxBarGroup() {
  Destroying();
  if (manager_) manager_->RemoveGroup(this);
}

TComponent* TdxBarGroup::GetParentComponent() const { return manager_; }

void TdxBarGroup::SetParentComponent(TComponent* Value) {
  auto* manager = dynamic_cast<TdxBarManager*>(Value);
  // Null or another kind of component leaves the group with its present manager.
  if (!manager || manager == manager_) return;
  if (manager_) manager_->RemoveGroup(this);
  manager_ = manager;
  manager_->AddGroup(this);
}

void TdxBarGroup::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // Only names are collected while reading, because a member may stand later in the form than the
  // group.
  Filer->DefineProperty(
      u"Items",
      [this](TReader* Reader) {
        Reader->ReadListBegin();
        while (!Reader->EndOfList()) loadedMemberNames_.push_back(Reader->ReadString());
        Reader->ReadListEnd();
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (TComponent* member : members_) Writer->WriteString(member->Name());
        Writer->WriteListEnd();
      },
      !members_.empty());
}

void TdxBarGroup::Loaded() {
  inherited::Loaded();
  std::vector<String> names;
  names.swap(loadedMemberNames_);
  TComponent* form = manager_ ? manager_->ParentForm() : Owner();
  if (!form) return;
  // A name the form lacks, or a group that would hold this one, is left out; the rest still joins.
  for (const String& name : names) {
    TComponent* member = form->FindComponent(name);
    auto* group = dynamic_cast<TdxBarGroup*>(member);
    // Contains is asked here because Add would raise for such a group and the names after it would
    // not join.
    if (member && !(group && group->Contains(this))) Add(member);
  }
}

TComponent* TdxBarGroup::Items(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return members_[Index];
}

int TdxBarGroup::IndexOf(TComponent* Member) const {
  auto it = std::find_if(members_.begin(), members_.end(), [Member](TComponent* m) { return m == Member; });
  return it == members_.end() ? -1 : static_cast<int>(it - members_.begin());
}

bool TdxBarGroup::Contains(const TdxBarGroup* Group) const {
  // The recursion ends because Add refuses a group that would close a circle.
  if (Group == this) return true;
  for (TComponent* member : members_)
    if (auto* nested = dynamic_cast<TdxBarGroup*>(member); nested && nested->Contains(Group)) return true;
  return false;
}

void TdxBarGroup::Add(TComponent* Member) {
  if (!Member || IndexOf(Member) >= 0) return;
  auto* group = dynamic_cast<TdxBarGroup*>(Member);
  if (!group && !dynamic_cast<TdxBarItem*>(Member)) return;
  if (group && group->Contains(this)) RaiseBarError(dxSBAR_RECURSIVEGROUPS);
  members_.emplace_back(Member);
  // The callback holds the group, not a position, since Move and Remove shift positions.
  members_.back().SetOnFreed([this] { std::erase_if(members_, [](TComponent* m) { return !m; }); });
}

void TdxBarGroup::Remove(TComponent* Member) {
  int index = IndexOf(Member);
  if (index < 0) return;
  members_.erase(members_.begin() + index);
}

// NewIndex is the final position, counted after the member is taken out: with A B C D, Move(0, 2)
// leaves B C D, then inserts at 2 and gives B C A D. An index out of range changes nothing.
void TdxBarGroup::Move(int CurIndex, int NewIndex) {
  if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count()) return;
  TWeakComponent<TComponent> member = std::move(members_[CurIndex]);
  members_.erase(members_.begin() + CurIndex);
  members_.insert(members_.begin() + NewIndex, std::move(member));
}

template <class Apply>
void TdxBarGroup::ForEachMember(Apply apply) {
  // The earlier lock state is put back rather than cleared: a nested group finds the outer group's
  // lock and leaves it set. Without a manager, or while loading or being destroyed, members still
  // take the value, only without the lock.
  bool lock = manager_ && !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying);
  bool locked = lock && manager_->LockUpdate();
  if (lock) manager_->SetLockUpdate(true);
  TScopeExit restore([&] {
    if (lock) manager_->SetLockUpdate(locked);
  });
  // A member freed by another's change is skipped.
  std::vector<TWeakComponent<TComponent>> members(members_);
  for (TComponent* member : members)
    if (member) apply(member);
}

// An unchanged value is passed on too, which brings members that were set on their own back in
// line. Add does not apply it to later members.
void TdxBarGroup::SetEnabled(bool Value) {
  enabled_ = Value;
  ForEachMember([Value](TComponent* member) {
    if (auto* item = dynamic_cast<TdxBarItem*>(member))
      item->SetEnabled(Value);
    else if (auto* group = dynamic_cast<TdxBarGroup*>(member))
      group->SetEnabled(Value);
  });
}

void TdxBarGroup::SetVisible(TdxBarItemVisible Value) {
  visible_ = Value;
  ForEachMember([Value](TComponent* member) {
    if (auto* item = dynamic_cast<TdxBarItem*>(member))
      item->SetVisible(Value);
    else if (auto* group = dynamic_cast<TdxBarGroup*>(member))
      group->SetVisible(Value);
  });
}

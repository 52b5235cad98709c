/*
 * Keeps a tree of look-and-feel objects under one root and pushes changes of their effective
 * values down it. A setter changes an object's own values, and if the effective result differs,
 * Changed refreshes the cached current values and tells the listeners; a follower drops the values
 * it has set itself and passes the rest to its own listeners. Effective values are pulled from the
 * master's cache, so a master has to be up to date before it tells anyone. Objects register with
 * the root as they are built, so InitializeLookAndFeels has to run first.
 */
#include "cx/foundation/cxLookAndFeels.h"

#include <algorithm>

#include "cx/foundation/dxThemeManager.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/rtl/ScopeExit.h"

namespace {

TcxLookAndFeel* Root = nullptr;
// Counts only controllers listed at the root. When RemoveListener brings it to zero, the root
// drops its assigned values.
int ControllerCount = 0;

bool IsController(IcxLookAndFeelListener* AListener) {
  TObject* Object = AListener->GetObject();
  return Object && Object->InheritsFrom(TcxLookAndFeelController::StaticClass());
}

}  // namespace

TcxLookAndFeel* RootLookAndFeel() { return Root; }
int cxLookAndFeelControllerCount() { return ControllerCount; }

void InitializeLookAndFeels() {
  if (Root) return;
  // Built while Root is still null, so the constructor skips its registration step and the root
  // does not become its own listener.
  auto* NewRoot = new TcxLookAndFeel(nullptr);
  NewRoot->isRoot_ = true;
  Root = NewRoot;
  RegisterClass(TcxLookAndFeelController::StaticClass());
}

void FinalizeLookAndFeels() {
  TcxLookAndFeel* Doomed = Root;
  delete Doomed;
  Root = nullptr;
  // Controllers still listed go with the root's list, not through RemoveListener, so the count is
  // cleared by hand.
  ControllerCount = 0;
}

// --- TcxLookAndFeel ---

TRENVIK_PUBLISHED(TcxLookAndFeel) {
  // The flags need no storing of their own: Kind and NativeStyle are stored just when assigned,
  // and their setters set the flags again on reading.
  P.Property("AssignedValues", &TcxLookAndFeel::AssignedValues, &TcxLookAndFeel::SetAssignedValues)
      .Stored(false);
  P.Property("Kind", &TcxLookAndFeel::Kind, &TcxLookAndFeel::SetKind)
      .NoDefault()
      .Stored(&TcxLookAndFeel::IsKindStored);
  P.Property("NativeStyle", &TcxLookAndFeel::NativeStyle, &TcxLookAndFeel::SetNativeStyle)
      .NoDefault()
      .Stored(&TcxLookAndFeel::IsNativeStyleStored);
}

TcxLookAndFeel::TcxLookAndFeel(TPersistent* AOwner) : TcxInterfacedPersistent(AOwner) {
  if (Root) {
    Root->AddListener(this);
    // Without these two lines a new object would report the defaults until the root's next change.
    // The prev values stay at their defaults here, so CheckValuesChanged needs a SaveValues before
    // it.
    currentKind_ = GetEffectiveKind();
    currentNativeStyle_ = GetEffectiveNativeStyle();
  }
}

// Walks by index because handlers may add or remove listeners, which would invalidate iterators.
// The Walk record lives on the stack, so it can still be read after this object is freed; nested
// walks end in reverse order, so pop_back takes off the right one.
template <class F>
bool TcxLookAndFeel::ForEachListener(F AVisit) {
  ListenerWalk Walk;
  listenerWalks_.push_back(&Walk);
  TScopeExit EndWalk([this, &Walk] {
    if (!Walk.ownerFreed) listenerWalks_.pop_back();
  });
  while (Walk.next < listeners_.size()) {
    AVisit(listeners_[Walk.next++]);
    if (Walk.ownerFreed) return false;
  }
  return true;
}

TcxLookAndFeel::~TcxLookAndFeel() {
  // A follower's handler may free this object while it tells a change: those walks stop.
  for (ListenerWalk* Walk : listenerWalks_) Walk->ownerFreed = true;
  listenerWalks_.clear();
  // From here AddListener and Changed do nothing, and GetMaster no longer offers a dying root to
  // its followers.
  destroying_ = true;
  (void)ForEachListener([this](IcxLookAndFeelListener* L) { L->MasterLookAndFeelDestroying(this); });
  destroying_ = false;
  listeners_.clear();
  if (TcxLookAndFeel* Master = GetMaster()) Master->RemoveListener(this);
  if (isRoot_ && Root == this) Root = nullptr;
}

void TcxLookAndFeel::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TcxLookAndFeel*>(Source);
  if (!Other) {
    inherited::Assign(Source);
    return;
  }
  SaveValues();
  kind_ = Other->kind_;
  nativeStyle_ = Other->nativeStyle_;
  assignedValues_ = Other->assignedValues_;
  // If the master differs, this call already announces the copied values and the new master's
  // together; the check after it then finds nothing left. With the same master it returns at once
  // and the check does the announcing.
  SetMasterLookAndFeel(Other->GetMaster());
  CheckValuesChanged();
}

TcxLookAndFeelPainterClass TcxLookAndFeel::GetPainter() const {
  if (NativeStyle() && dxThemesAvailable()) return TcxWinXPLookAndFeelPainter::Class();
  switch (Kind()) {
    case lfFlat:
      return TcxFlatLookAndFeelPainter::Class();
    case lfStandard:
      return TcxStandardLookAndFeelPainter::Class();
    default:
      return TcxUltraFlatLookAndFeelPainter::Class();
  }
}

// Setting the value already inherited announces nothing but still cuts the link: under a root at
// lfFlat, SetKind(lfFlat) is silent, yet a later change of the root to lfStandard no longer
// reaches this object.
void TcxLookAndFeel::SetKind(TcxLookAndFeelKind Value) {
  const TcxLookAndFeelKind Previous = currentKind_;
  assignedValues_.Include(lfvKind);
  kind_ = Value;
  if (GetEffectiveKind() != Previous) Changed({lfvKind});
}

void TcxLookAndFeel::SetNativeStyle(bool Value) {
  const bool Previous = currentNativeStyle_;
  assignedValues_.Include(lfvNativeStyle);
  nativeStyle_ = Value;
  if (GetEffectiveNativeStyle() != Previous) Changed({lfvNativeStyle});
}

// Clearing a flag leaves kind_ or nativeStyle_ as it was, so setting the flag again brings the old
// own value back.
void TcxLookAndFeel::SetAssignedValues(TcxLookAndFeelValues Value) {
  if (Value == assignedValues_) return;
  SaveValues();
  assignedValues_ = Value;
  CheckValuesChanged();
}

TcxLookAndFeel* TcxLookAndFeel::GetMaster() const {
  if (isRoot_) return nullptr;
  if (master_) return master_;
  // While the root is being destroyed its followers have nothing to follow.
  return (Root && !Root->destroying_) ? Root : nullptr;
}

void TcxLookAndFeel::SetMasterLookAndFeel(TcxLookAndFeel* Value) {
  if (isRoot_ || Value == this || Value == GetMaster()) return;
  // A master that follows this object would make every change go round for ever.
  for (TcxLookAndFeel* M = Value; M; M = M->master_)
    if (M == this) return;
  SaveValues();
  // The old master is left before master_ changes, since GetMaster reads that field. A null Value
  // means going back to the root, which is why the new master is asked for again.
  if (TcxLookAndFeel* Old = GetMaster()) Old->RemoveListener(this);
  master_ = Value;
  if (TcxLookAndFeel* New = GetMaster()) New->AddListener(this);
  CheckValuesChanged();
}

void TcxLookAndFeel::AddListener(IcxLookAndFeelListener* AListener) {
  if (!AListener || destroying_) return;
  const bool Controller = IsController(AListener);
  if (Controller && !isRoot_) return;
  if (std::find(listeners_.begin(), listeners_.end(), AListener) != listeners_.end()) return;
  listeners_.push_back(AListener);
  if (Controller) ++ControllerCount;
}

void TcxLookAndFeel::RemoveListener(IcxLookAndFeelListener* AListener) {
  auto It = std::find(listeners_.begin(), listeners_.end(), AListener);
  if (It == listeners_.end()) return;
  // A walk under way (a change told, or this object's end) goes on with the listener after it.
  const size_t Index = static_cast<size_t>(It - listeners_.begin());
  listeners_.erase(It);
  // With listeners A, B, C and A removing itself while being told, next falls from 1 to 0, where B
  // now stands; without this B would be skipped.
  for (ListenerWalk* Walk : listenerWalks_)
    if (Index < Walk->next) --Walk->next;
  // Asks the listener for its object, so a listener must leave while it is still alive.
  if (isRoot_ && IsController(AListener) && --ControllerCount == 0) Reset();
}

void TcxLookAndFeel::MasterLookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues AChangedValues) {
  // A change of both values reaching an object that has set its kind goes on as lfvNativeStyle
  // alone. If nothing is left, Changed returns and the branch below hears nothing.
  Changed(AChangedValues - assignedValues_);
}

void TcxLookAndFeel::MasterLookAndFeelDestroying(TcxLookAndFeel*) { SetMasterLookAndFeel(nullptr); }

TcxLookAndFeelKind TcxLookAndFeel::GetEffectiveKind() const {
  if (assignedValues_.Contains(lfvKind)) return kind_;
  if (isRoot_) return lfUltraFlat;
  TcxLookAndFeel* Master = GetMaster();
  return Master ? Master->Kind() : kind_;
}

bool TcxLookAndFeel::GetEffectiveNativeStyle() const {
  if (assignedValues_.Contains(lfvNativeStyle)) return nativeStyle_;
  if (isRoot_) return false;
  TcxLookAndFeel* Master = GetMaster();
  return Master ? Master->NativeStyle() : nativeStyle_;
}

void TcxLookAndFeel::Changed(TcxLookAndFeelValues AChangedValues) {
  if (AChangedValues.Empty() || destroying_) return;
  // Refreshed before the walk because followers read Kind() and NativeStyle() of this object while
  // they are told.
  currentKind_ = GetEffectiveKind();
  currentNativeStyle_ = GetEffectiveNativeStyle();
  // What has been announced is the new base for the next comparison.
  prevKind_ = currentKind_;
  prevNativeStyle_ = currentNativeStyle_;
  if (!ForEachListener([&](IcxLookAndFeelListener* L) { L->MasterLookAndFeelChanged(this, AChangedValues); }))
    return;
  if (OnChanged) OnChanged(this, AChangedValues);
}

void TcxLookAndFeel::CheckValuesChanged() {
  TcxLookAndFeelValues Values;
  if (GetEffectiveKind() != prevKind_) Values.Include(lfvKind);
  if (GetEffectiveNativeStyle() != prevNativeStyle_) Values.Include(lfvNativeStyle);
  Changed(Values);
}

void TcxLookAndFeel::SaveValues() {
  prevKind_ = currentKind_;
  prevNativeStyle_ = currentNativeStyle_;
}

// --- TcxLookAndFeelController ---

TRENVIK_PUBLISHED(TcxLookAndFeelController) {
  P.Property("Kind", &TcxLookAndFeelController::Kind, &TcxLookAndFeelController::SetKind)
      .Default(lfUltraFlat);
  P.Property("NativeStyle", &TcxLookAndFeelController::NativeStyle, &TcxLookAndFeelController::SetNativeStyle)
      .Default(false);
}

TcxLookAndFeelController::TcxLookAndFeelController(TComponent* AOwner) : TComponent(AOwner) {
  if (Root) Root->AddListener(this);
}

TcxLookAndFeelController::~TcxLookAndFeelController() {
  // Done in the destructor body, where GetObject still answers as a controller; that is how the
  // count goes down.
  if (Root) Root->RemoveListener(this);
}

TcxLookAndFeelKind TcxLookAndFeelController::Kind() const { return Root ? Root->Kind() : lfUltraFlat; }

void TcxLookAndFeelController::SetKind(TcxLookAndFeelKind Value) {
  if (Root) Root->SetKind(Value);
}

bool TcxLookAndFeelController::NativeStyle() const { return Root && Root->NativeStyle(); }

void TcxLookAndFeelController::SetNativeStyle(bool Value) {
  if (Root) Root->SetNativeStyle(Value);
}

void TcxLookAndFeelController::MasterLookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues) {}
void TcxLookAndFeelController::MasterLookAndFeelDestroying(TcxLookAndFeel*) {}

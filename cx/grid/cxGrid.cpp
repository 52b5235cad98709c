/*
 * Joins views, levels and input handlers into one control and decides when a requested layout,
 * resize or repaint runs. AddChange runs a change at once or, while BeginUpdate holds the lock,
 * stores it in changes_ until the outermost EndUpdate has RunQueue merge, prune and run the queue.
 * The controller, painter and view info are made together on first need, and mouse, drag and paint
 * calls are passed on to them. views_ lists the views that joined as child components,
 * attachedViews_ those reported through ViewAttached, so a view can be in one list or in both.
 */
#include "cx/grid/cxGrid.h"

#include <algorithm>

#include "cx/foundation/cxMouseTrackingLeave.h"
#include "cx/foundation/cxPopupWindow.h"
#include "cx/grid/cxGridCustomView.h"
#include "cx/grid/cxGridDetailsSite.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/RectInset.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StillListed.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomGrid)

TRENVIK_PUBLISHED(TcxGrid) {
  // These defaults repeat the initial values of dragOpening_ (true) and dragOpeningWaitTime_ (500)
  // in the class; change both places together.
  P.Property("DragOpening", &TcxGrid::DragOpening, &TcxGrid::SetDragOpening).Default(true);
  P.Property("DragOpeningWaitTime", &TcxGrid::DragOpeningWaitTime, &TcxGrid::SetDragOpeningWaitTime).Default(500);
  P.Property("RootLevelOptions", &TcxGrid::RootLevelOptions, &TcxGrid::SetRootLevelOptions);
  P.Property("RootLevelStyles", &TcxGrid::RootLevelStyles, &TcxGrid::SetRootLevelStyles);
  P.Property("BorderStyle", &TcxGrid::BorderStyle, &TcxGrid::SetBorderStyle).Default(cxcbsDefault);
  P.Property("BorderWidth", &TcxGrid::BorderWidth, &TcxGrid::SetBorderWidth).Default(0);
  P.Event("OnActiveTabChanged", &TcxGrid::OnActiveTabChanged);
  P.Event("OnFocusedViewChanged", &TcxGrid::OnFocusedViewChanged);
  P.Event("OnLayoutChanged", &TcxGrid::OnLayoutChanged);
}

TcxCustomGrid::TcxCustomGrid(TComponent* AOwner) : TcxControl(AOwner) {
  SetBorderStyle(cxcbsDefault);
  SetBounds(Left(), Top(), 250, 200);
}

TcxCustomGrid::~TcxCustomGrid() {
  // A view outlives its grid: a list one of its sites dropped down closes while the grid is whole
  // (the focus goes back to the site as it hides).
  const std::vector<TcxCustomPopupWindow*> shown = cxShownPopups();
  for (TcxCustomPopupWindow* popup : shown)
    if (TControl* owner = popup->OwnerControl(); owner && (owner == this || ContainsControl(owner)))
      popup->ClosePopup(false);
  // From here IsDestroying() holds, so RunChange drops whatever the dying levels and views still
  // ask for and no focus event is raised.
  Destroying();
  // Queued changes hold plain view pointers, so they go before the views do.
  changes_.clear();
  handlers_.reset();
  // This also leaves rootLevelMade_ set, so a late RootLevel() call returns nil instead of making
  // a new level. The two loops below end only if each deleted view reaches RemoveChildComponent
  // and each GridDestroyed reaches ViewDetached.
  SetRootLevel(nullptr);
  while (!views_.empty()) delete views_.back();
  while (!attachedViews_.empty()) attachedViews_.back()->GridDestroyed();
}

void TcxCustomGrid::ViewAttached(TcxCustomGridView* AView) {
  if (std::find(attachedViews_.begin(), attachedViews_.end(), AView) == attachedViews_.end())
    attachedViews_.push_back(AView);
}

void TcxCustomGrid::ViewDetached(TcxCustomGridView* AView) { std::erase(attachedViews_, AView); }

TcxGridLevel* TcxCustomGrid::RootLevel() {
  if (!rootLevelMade_) {
    // Set before the level is made, so that a nested call gets nil rather than starting a second
    // level.
    rootLevelMade_ = true;
    auto* level = dynamic_cast<TcxGridLevel*>(GetLevelClass()->NewInstance(nullptr));
    if (!level) throw EInvalidCast(S("Invalid class typecast"));
    SetRootLevel(level);
    level->Options()->SetDetailFrameWidth(0);
    level->Options()->SetDetailTabsPosition(dtpNone);
  }
  return rootLevel_.get();
}

// Takes ownership of Value and frees the previous root level. Nil counts as a made level too:
// RootLevel() will not replace it.
void TcxCustomGrid::SetRootLevel(TcxGridLevel* Value) {
  rootLevelMade_ = true;
  rootLevel_.reset(Value);
  if (Value) Value->SetGrid(this);
}

// Made on demand because the Create methods are virtual: called from the constructor, they would
// miss the overrides of derived grids. handlers_ is assigned before it is filled, so a call made
// during creation gets the same struct with its later members still nil.
TcxCustomGrid::THandlers& TcxCustomGrid::Handlers() {
  if (!handlers_) {
    handlers_ = std::make_unique<THandlers>();
    handlers_->controller = CreateController();
    handlers_->painter = CreatePainter();
    handlers_->viewInfo = CreateViewInfo();
  }
  return *handlers_;
}

std::unique_ptr<TcxGridController> TcxCustomGrid::CreateController() {
  return std::make_unique<TcxGridController>(this);
}
std::unique_ptr<TcxGridPainter> TcxCustomGrid::CreatePainter() { return std::make_unique<TcxGridPainter>(this); }
std::unique_ptr<TcxGridViewInfo> TcxCustomGrid::CreateViewInfo() { return std::make_unique<TcxGridViewInfo>(this); }

TcxCustomGridView* TcxCustomGrid::ActiveView() const { return activeLevel_ ? activeLevel_->GridView() : nullptr; }

// --- Change queue ---

void TcxCustomGrid::RunChange(std::unique_ptr<TcxCustomGridChange> AChange) {
  if (IsDestroying()) return;
  // Control is set only now, so a change cannot rely on it before Execute.
  AChange->Control = this;
  AChange->Execute();
}

void TcxCustomGrid::AddChange(std::unique_ptr<TcxCustomGridChange> AChange) {
  // A change that is not queueable, such as a data change, runs at once even under the lock.
  if (AChange->IsQueueable() && IsUpdateLocked())
    changes_.push_back(std::move(AChange));
  else
    RunChange(std::move(AChange));
}

void TcxCustomGrid::EndUpdate() {
  // A surplus call is ignored. After two BeginUpdate calls the first EndUpdate only lowers the
  // count from 2 to 1; the second runs the queue, with the lock already open, so changes asked for
  // by a running change run at once unless it locks again.
  if (updateLockCount_ <= 0) return;
  if (--updateLockCount_ == 0) RunQueue();
}

void TcxCustomGrid::CancelUpdate() {
  if (updateLockCount_ <= 0) return;
  // Only the outermost cancel drops the queue; a nested one leaves it to the outer lock.
  if (--updateLockCount_ == 0) changes_.clear();
}

// Reduces the queue in two steps, then runs what is left in order. Queued as layout of view A,
// layout of A, layout of the whole grid, the first step drops the second entry as a duplicate, and
// the second step drops the first because the whole grid covers it: one layout runs.
void TcxCustomGrid::RunQueue() {
  std::vector<std::unique_ptr<TcxCustomGridChange>> kept;
  auto queue = std::move(changes_);
  // A moved-from vector has no promised content; cleared, it can take changes queued while this
  // pass runs.
  changes_.clear();
  for (auto& change : queue) {
    // Of equal changes the earliest keeps its place. Repaints are not mergeable, so each keeps its
    // own rectangle.
    const bool duplicate = change->IsMergeable() && std::any_of(kept.begin(), kept.end(), [&](const auto& k) {
                             return k->IsEqual(change.get());
                           });
    if (!duplicate) kept.push_back(std::move(change));
  }
  for (size_t i = 0; i < kept.size();) {
    bool superseded = false;
    // Only later entries can replace this one. After an erase the next entry slides into place i,
    // so i stays.
    for (size_t j = i + 1; j < kept.size() && !superseded; ++j)
      superseded = kept[i]->IsCompatibleWith(kept[j].get());
    if (superseded)
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  // A handler of a change may free the grid itself: the pass ends there.
  const TWeakComponent<TcxCustomGrid> self(this);
  // Registered so that RemoveChildComponent can reach these changes. Passes nest, so each one
  // removes the last entry when it ends, also on an exception, unless the grid and its list are
  // gone.
  runningPasses_.push_back(&kept);
  TScopeExit passEnd([this, &self] {
    if (self) runningPasses_.pop_back();
  });
  // A raising change ends the pass: the rest are freed with the local list. An entry is empty when
  // its view was freed by an earlier change of the pass.
  for (auto& change : kept) {
    if (!self) return;
    // The move empties the entry before the change runs, so a view freed by that change cannot
    // free the running change along with its entry.
    if (change) RunChange(std::move(change));
  }
}

void TcxCustomGrid::RequestLayout() { AddChange(std::make_unique<TcxGridLayoutChange>(nullptr)); }

// With no view named, the change goes to the active view, or becomes a layout request when there
// is none.
void TcxCustomGrid::RequestResize() { AddChange(std::make_unique<TcxGridSizeChange>(nullptr, false, false)); }

// --- Events and notifications ---

void TcxCustomGrid::DoActiveTabChanged(TcxGridLevel* ALevel) {
  if (OnActiveTabChanged) OnActiveTabChanged(this, ALevel);
}

void TcxCustomGrid::DoLayoutChanged(TcxCustomGridView* AGridView) {
  if (OnLayoutChanged) OnLayoutChanged(this, AGridView);
}

void TcxCustomGrid::DoFocusedViewChanged(TcxCustomGridView* APrevFocusedView, TcxCustomGridView* AFocusedView) {
  if (!IsDestroying() && OnFocusedViewChanged) OnFocusedViewChanged(this, APrevFocusedView, AFocusedView);
}

void TcxCustomGrid::SendNotifications(int AKind) {
  // A subscriber may join or leave, or free another, while told.
  TellEachStillListed(notifications_, [AKind](TcxCustomGridNotification* Subscriber) {
    // A kind is a bit number in the subscriber's mask: kind 3 is tested with 1 << 3, which is 8.
    if (Subscriber->NotificationKinds() & (1 << AKind)) Subscriber->Notify(AKind);
  });
}

void TcxCustomGrid::AddNotification(TcxCustomGridNotification* ANotification) {
  // A second registration is ignored, so a subscriber is told once. The list does not own its
  // subscribers.
  if (std::find(notifications_.begin(), notifications_.end(), ANotification) == notifications_.end())
    notifications_.push_back(ANotification);
}

void TcxCustomGrid::RemoveNotification(TcxCustomGridNotification* ANotification) {
  std::erase(notifications_, ANotification);
}

// --- Views joining and leaving ---

void TcxCustomGrid::AddChildComponent(TcxControlChildComponent* AChild) {
  inherited::AddChildComponent(AChild);
  if (auto* view = dynamic_cast<TcxCustomGridView*>(AChild)) {
    views_.push_back(view);
    view->DataController()->LinkToRelation(nullptr, true);
  }
}

void TcxCustomGrid::RemoveChildComponent(TcxControlChildComponent* AChild) {
  inherited::RemoveChildComponent(AChild);
  // The cast works only while the child is still a view: called from a base class destructor it
  // would give nil and leave the view listed.
  auto* view = dynamic_cast<TcxCustomGridView*>(AChild);
  if (!view) return;
  std::erase(views_, view);
  DropViewChanges(changes_, view);
  // A running pass keeps its places (its loop walks them); the view's entries are only emptied.
  for (auto* pass : runningPasses_)
    for (auto& change : *pass) {
      // Entries already run or emptied are nil; the cast of nil gives nil and skips them.
      auto* viewChange = dynamic_cast<TcxCustomGridViewChange*>(change.get());
      if (viewChange && viewChange->GridView == view) change.reset();
    }
}

void TcxCustomGrid::DropViewChanges(std::vector<std::unique_ptr<TcxCustomGridChange>>& AChanges,
                                    TcxCustomGridView* AView) {
  // Walks from the end, so an erase does not shift the entries still to be visited; an empty list
  // ends at the first test.
  for (auto i = AChanges.size(); i-- > 0;) {
    auto* change = dynamic_cast<TcxCustomGridViewChange*>(AChanges[i].get());
    if (change && change->GridView == AView) AChanges.erase(AChanges.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// --- Streaming ---

void TcxCustomGrid::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  inherited::GetChildren(Proc, Root);
  for (TcxCustomGridView* view : views_)
    if (view->Owner() == Root) Proc(view);
  // A view made apart and given to one of its levels takes the grid as its parent in a form file
  // without joining its views: written here, it is read back as one of them.
  for (TcxCustomGridView* view : attachedViews_)
    if (view->Owner() == Root && view->GetParentComponent() == this &&
        std::find(views_.begin(), views_.end(), view) == views_.end())
      Proc(view);
  // root is the root level, Root the component being streamed. The root level itself is not passed
  // on; its options and styles are published as properties of the grid.
  TcxGridLevel* root = RootLevel();
  for (int i = 0; i < root->Count(); ++i)
    if (root->Items(i)->Owner() == Root) Proc(root->Items(i));
}

void TcxCustomGrid::Loaded() {
  inherited::Loaded();
  // Under the lock the changes the views ask for are queued and merged with the layout requested
  // last; the scope exit releases it even if a view raises.
  BeginUpdate();
  TScopeExit done([this] { EndUpdate(); });
  TcxGridLevel* root = RootLevel();
  for (int i = 0; i < root->VisibleCount(); ++i)
    if (TcxCustomGridView* view = root->VisibleItems(i)->GridView()) view->RefreshAfterLoad();
  RequestLayout();
}

// --- Other overrides ---

void TcxCustomGrid::Paint() {
  // Fills the full bounds first; the contents are then painted over the middle, which leaves the
  // ring.
  if (BorderWidth() > 0) {
    Canvas()->SetBrushColor(Color());
    Canvas()->FillRect(inherited::GetBounds());
  }
  inherited::Paint();
  Painter()->Paint();
}

RECT TcxCustomGrid::GetBounds() {
  RECT r = inherited::GetBounds();
  ShrinkTowardTheMiddle(r, BorderWidth());
  return r;
}

void TcxCustomGrid::SetBorderWidth(int Value) {
  if (Value < 0) Value = 0;
  // Compared after clamping: -3 on a grid of width 0 changes nothing.
  if (Value == BorderWidth()) return;
  inherited::SetBorderWidth(Value);
  // The control keeps its size, but GetBounds depends on the width, so the contents need a new
  // layout.
  BoundsChanged();
  Invalidate();
}

TCursor TcxCustomGrid::GetCursor(int X, int Y) {
  const TCursor cursor = Controller()->GetCursor(X, Y);
  return cursor != crDefault ? cursor : inherited::GetCursor(X, Y);
}

void TcxCustomGrid::LookAndFeelChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  inherited::LookAndFeelChanged(Sender, AChangedValues);
  for (TcxCustomGridView* view : views_) view->LookAndFeelChanged();
  RequestResize();
}

void TcxCustomGrid::BoundsChanged() {
  if (!IsDestroying()) RequestResize();
  inherited::BoundsChanged();
}

// Disabled, the grid hears no more mouse moves nor the pointer leaving: what was hot under the
// pointer (a header) cools now.
void TcxCustomGrid::SetEnabled(bool Value) {
  inherited::SetEnabled(Value);
  if (!Enabled() && !IsDestroying()) cxMouseTrackingLeave(this);
}

void TcxCustomGrid::ResetMouseCaptureObject() {
  inherited::ResetMouseCaptureObject();
  // Without this test, losing the capture would make the handlers anew, even after the destructor
  // freed them.
  if (handlers_) Controller()->CancelMode();
}

bool TcxCustomGrid::GetDesignHitTest(int X, int Y, TShiftState Shift) {
  if (inherited::GetDesignHitTest(X, Y, Shift)) return true;
  // Lets a left click on a tab reach the grid in the form designer.
  return Shift.Contains(ssLeft) && ViewInfo()->GetHitTest(X, Y)->HitTestCode() == htTab;
}

void TcxCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  Controller()->MouseDown(Button, Shift, X, Y);
}

void TcxCustomGrid::DoStartDrag(TDragObject*& DragObject) {
  inherited::DoStartDrag(DragObject);
  Controller()->StartDrag(DragObject);
}

void TcxCustomGrid::DoEndDragInternal(TObject* Target, int X, int Y) {
  // The controller finishes before the base class does, the reverse of the order at the start of a
  // drag.
  Controller()->EndDrag(Target, X, Y);
  inherited::DoEndDragInternal(Target, X, Y);
}

void TcxCustomGrid::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  inherited::DragOver(Source, X, Y, State, Accept);
  // Called last with the same Accept, so the controller can overrule the base class.
  Controller()->DragOver(Source, X, Y, State, Accept);
}

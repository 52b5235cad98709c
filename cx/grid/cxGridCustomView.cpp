/*
 * Base of the grid's views: it builds the view's parts on first use, turns what happens to the
 * view into change objects for the grid, and keeps the links to level, pattern, clones, master and
 * control in step. The parts come as two lazily made sets, one of handlers around the data
 * controller and one of options and styles, both through virtual factories. Changes pass through
 * one gate that drops them, hands them to the grid or runs them at once. Master and detail are
 * found through the data controllers, not stored here. Attaching, moving and destroying each undo
 * the same registrations, so a registration added in one place needs its counterpart in the
 * others.
 */
#include "cx/grid/cxGridCustomView.h"

#include <algorithm>

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDataControllerViewLink.h"
#include "cx/grid/cxGridLevel.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_PUBLISHED(TcxCustomGridView) {
  P.Property("DragMode", &TcxCustomGridView::DragMode, &TcxCustomGridView::SetDragMode).Default(dmManual);
  P.Property("Styles", &TcxCustomGridView::Styles, &TcxCustomGridView::SetStyles);
  using V = TcxCustomGridView;
  // The same fourteen handlers are copied one by one in AssignProperties; an event added here has
  // to be added there too, or clones and assigned views lose it.
  P.Event("OnDblClick", &V::OnDblClick);
  P.Event("OnDragDrop", &V::OnDragDrop);
  P.Event("OnDragOver", &V::OnDragOver);
  P.Event("OnEndDrag", &V::OnEndDrag);
  P.Event("OnKeyDown", &V::OnKeyDown);
  P.Event("OnKeyPress", &V::OnKeyPress);
  P.Event("OnKeyUp", &V::OnKeyUp);
  P.Event("OnMouseDown", &V::OnMouseDown);
  P.Event("OnMouseMove", &V::OnMouseMove);
  P.Event("OnMouseUp", &V::OnMouseUp);
  P.Event("OnMouseWheel", &V::OnMouseWheel);
  P.Event("OnMouseWheelDown", &V::OnMouseWheelDown);
  P.Event("OnMouseWheelUp", &V::OnMouseWheelUp);
  P.Event("OnStartDrag", &V::OnStartDrag);
}

TcxCustomGridView::TcxCustomGridView(TComponent* AOwner) : TcxControlChildComponent(AOwner) {}

// The links to focus, pattern, clones and level are cut first, then the handlers go, then the
// options, and the control lets go of the view last.
TcxCustomGridView::~TcxCustomGridView() {
  BeforeDestruction();
  if (Grid()) SetFocused(false);
  if (patternGridView_) patternGridView_->RemoveClone(this);
  // Clones may outlive their pattern; without this their own destructors would call RemoveClone on
  // a freed view.
  for (TcxCustomGridView* clone : clones_) clone->patternGridView_ = nullptr;
  // The level is told only if it still shows this view; it may have been given another one
  // meanwhile.
  if (level_ && level_->GridView() == this) level_->SetGridView(nullptr);
  DestroyViewHandlers();
  if (fontListenedControl_) fontListenedControl_->RemoveFontListener(this);
  options_.reset();
  // Whoever registered a pointer to this view finds it null from here on, the last registered
  // first.
  for (auto it = references_.rbegin(); it != references_.rend(); ++it) **it = nullptr;
  references_.clear();
  TcxControl* shownOn = Control();
  if (shownOn) shownOn->RemoveChildComponent(this);
  // A view shown on another grid (a lookup's drop-down) is still listed by the grid it belongs to.
  if (streamingParent_ && streamingParent_ != shownOn) streamingParent_->RemoveChildComponent(this);
}

// Makes the set on first use. The controller and the data controller are made before handlers_ is
// set, so a factory of either that asks for the handlers gets the exception instead of endless
// recursion. The later factories may ask, but find only the parts made before them: CreateViewInfo
// can reach the view data, not the cache.
TcxCustomGridView::THandlers& TcxCustomGridView::Handlers() {
  if (!handlers_) {
    if (creatingHandlers_) throw EInvalidOperation(S("A view's handlers were asked for while they were made"));
    TValueScope creating(creatingHandlers_, true);
    auto handlers = std::make_unique<THandlers>();
    handlers->controller = CreateController();
    handlers->dataController = CreateDataController();
    handlers_ = std::move(handlers);
    ConnectDataController();
    handlers_->painter = CreatePainter();
    handlers_->viewData = CreateViewData();
    handlers_->viewInfo = CreateViewInfo();
    handlers_->viewInfoCache = CreateViewInfoCache();
    // A view already on a control gets its site inserted here; one that is attached later gets it
    // in SetControl.
    if (Control()) Control()->InsertComponent(handlers_->viewInfo->Site());
  }
  return *handlers_;
}

TcxCustomGridView::TOptions& TcxCustomGridView::Options() {
  if (!options_) {
    // The set is stored before its objects are made, so a constructor that asks for Options()
    // finds this set, still partly empty, and does not start a second one.
    options_ = std::make_unique<TOptions>();
    options_->selection = CreateOptionsSelection();
    options_->view = CreateOptionsView();
    options_->styles = CreateStyles();
  }
  return *options_;
}

void TcxCustomGridView::DestroyViewHandlers() {
  if (!handlers_) return;
  // The data controller goes first: its notifications must not reach half-freed handlers.
  handlers_->dataController.reset();
  // The rest goes in the reverse order of making, so the cache leaves before the view info and the
  // controller last.
  handlers_->viewInfoCache.reset();
  if (handlers_->viewInfo) {
    TcxGridSite* site = handlers_->viewInfo->Site();
    // Undoes the InsertComponent of Handlers() or SetControl while the view info that gives the
    // site still exists.
    if (site->Owner()) site->Owner()->RemoveComponent(site);
  }
  handlers_->viewInfo.reset();
  handlers_->viewData.reset();
  handlers_->painter.reset();
  handlers_->controller.reset();
  handlers_.reset();
}

// These factories run on first use and not from the constructor, where C++ would call the versions
// here even for a descendant that overrides them.
std::unique_ptr<TcxCustomGridController> TcxCustomGridView::CreateController() {
  return std::make_unique<TcxCustomGridController>(this);
}
std::unique_ptr<TcxCustomGridPainter> TcxCustomGridView::CreatePainter() {
  return std::make_unique<TcxCustomGridPainter>(this);
}
std::unique_ptr<TcxCustomGridViewData> TcxCustomGridView::CreateViewData() {
  return std::make_unique<TcxCustomGridViewData>(this);
}
std::unique_ptr<TcxCustomGridViewInfo> TcxCustomGridView::CreateViewInfo() {
  return std::make_unique<TcxCustomGridViewInfo>(this);
}
std::unique_ptr<TcxCustomGridViewInfoCache> TcxCustomGridView::CreateViewInfoCache() {
  return std::make_unique<TcxCustomGridViewInfoCache>(this);
}
std::unique_ptr<TcxCustomGridOptionsSelection> TcxCustomGridView::CreateOptionsSelection() {
  return std::make_unique<TcxCustomGridOptionsSelection>(this);
}
std::unique_ptr<TcxCustomGridOptionsView> TcxCustomGridView::CreateOptionsView() {
  return std::make_unique<TcxCustomGridOptionsView>(this);
}
std::unique_ptr<TcxCustomGridViewStyles> TcxCustomGridView::CreateStyles() {
  return std::make_unique<TcxCustomGridViewStyles>(this);
}

void TcxCustomGridView::ConnectDataController() {
  // The lambda holds a bare this; that holds because the view frees the data controller before its
  // other handlers.
  handlers_->dataController->OnUpdateControl = [this](TcxUpdateControlInfo* AInfo) { UpdateControl(AInfo); };
}

// The cast is unchecked: a view may only be put on a TcxCustomGrid. Without a control the result
// is null, which callers test.
TcxCustomGrid* TcxCustomGridView::Grid() const { return static_cast<TcxCustomGrid*>(Control()); }

TcxGridSite* TcxCustomGridView::Site() { return ViewInfo()->Site(); }

void TcxCustomGridView::SetDragMode(TDragMode Value) {
  dragMode_ = Value;
  // With no site yet only the field takes the value.
  if (HasSite()) Site()->SetDragMode(Value);
}

TcxLookAndFeelPainterClass TcxCustomGridView::LookAndFeelPainter() const {
  return Grid() ? Grid()->LookAndFeel()->Painter() : TcxStandardLookAndFeelPainter::Class();
}

// --- Update bracket and change road ---

void TcxCustomGridView::BeginUpdate() {
  if (Grid()) Grid()->BeginUpdate();
  DataController()->BeginUpdate();
}

void TcxCustomGridView::EndUpdate() {
  // Closed in the reverse order of BeginUpdate: changes raised as the data controller catches up
  // still reach the grid inside its own bracket. The view has to stay on the same grid between the
  // two calls, or one grid is left with a begin that has no end.
  DataController()->EndUpdate();
  if (Grid()) Grid()->EndUpdate();
}

void TcxCustomGridView::CancelUpdate() {
  // Only the grid's side is cancelled; the data controller's bracket ends normally so that its
  // begins and ends still match.
  DataController()->EndUpdate();
  if (Grid()) Grid()->CancelUpdate();
}

// The gate for every change of the view. Nothing passes while the view loads, is being destroyed
// or has its layout calculated, since a change raised by the calculation would ask for another
// one.
void TcxCustomGridView::Changed(std::unique_ptr<TcxCustomGridViewChange> AChange) {
  if (IsLoading() || IsDestroying() || (handlers_ && handlers_->viewInfo && handlers_->viewInfo->IsCalculating()))
    return;
  if (Grid()) {
    Grid()->AddChange(std::move(AChange));
    return;
  }
  // Without a grid there is no queue: the change runs at once, with no control, and is freed on
  // return.
  AChange->Control = nullptr;
  AChange->Execute();
}

void TcxCustomGridView::LayoutChanged(bool AViewOnly) {
  // A null view stands for a layout change not limited to this view.
  Changed(std::make_unique<TcxGridLayoutChange>(AViewOnly ? this : nullptr));
}

void TcxCustomGridView::SizeChanged(bool AViewOnly, bool AKeepMasterCache) {
  // A view without a grid has only itself to resize, whatever the caller asked for.
  Changed(std::make_unique<TcxGridSizeChange>(this, AViewOnly || !Grid(), AKeepMasterCache));
}

void TcxCustomGridView::ViewChanged(const RECT& ARect) {
  // The overload without a rectangle passes an empty one, so an empty one given here must stop or
  // it would count as that request. RECT{5, 5, 5, 20} has no width and raises no change.
  if (IsRectEmpty(&ARect)) return;
  Changed(std::make_unique<TcxGridViewChange>(this, ARect));
}

void TcxCustomGridView::ViewChanged() { Changed(std::make_unique<TcxGridViewChange>(this, RECT{0, 0, 0, 0})); }

void TcxCustomGridView::DataChangedNotify() { Changed(std::make_unique<TcxGridDataChange>(this)); }

void TcxCustomGridView::SiteSizeChanged(bool AViewOnly, bool AKeepMasterCache) {
  if (IsSizeDependent())
    SizeChanged(AViewOnly, AKeepMasterCache);
  else
    LayoutChanged(AViewOnly);
}

// --- Focus and visibility ---

bool TcxCustomGridView::IsFocused() const { return Grid() && Grid()->FocusedView() == this; }

void TcxCustomGridView::SetFocused(bool AValue) {
  // Taking the focus from a view that does not have it does nothing, so another view's focus is
  // not cleared by mistake.
  if (IsFocused() == AValue || !Grid()) return;
  Grid()->SetFocusedView(AValue ? this : nullptr);
}

bool TcxCustomGridView::CanFocus() { return CheckVisible(level_ && level_->IsVisibleChain()); }

bool TcxCustomGridView::IsVisibleOrPattern() { return IsVisibleInGrid() || IsPattern(); }

// ALevelVisible is the caller's answer for the level, which differs between CanFocus and
// IsVisibleInGrid. A pattern is never visible, and a detail is visible only when its master view
// says so; a detail whose master cannot be found is not.
bool TcxCustomGridView::CheckVisible(bool ALevelVisible) {
  if (!ALevelVisible || IsPattern()) return false;
  if (IsDetail()) {
    TcxCustomGridView* master = MasterGridView();
    return master && master->IsDetailVisible(this);
  }
  return true;
}

bool TcxCustomGridView::IsControlFocused() { return Grid() && Grid()->IsFocused(); }

bool TcxCustomGridView::IsVisibleInGrid() {
  return !IsDestroying() && CheckVisible(level_ && level_->IsVisibleInGrid());
}

void TcxCustomGridView::FocusChanged(bool AFocused) {
  if (AFocused)
    Controller()->FocusGained();
  else
    Controller()->FocusLost();
}

void TcxCustomGridView::LookAndFeelChanged() {
  for (TcxCustomGridView* clone : clones_) clone->LookAndFeelChanged();
}

void TcxCustomGridView::SetLevel(TcxGridLevel* ALevel) {
  if (level_ == ALevel) return;
  level_ = ALevel;
  // Only the focused view of a top level is a tab stop. Losing the level leaves the tab stop as it
  // was.
  if (handlers_ && handlers_->viewInfo && ALevel) Site()->SetTabStop(IsFocused() && ALevel->IsTop());
}

// --- Master and detail ---

bool TcxCustomGridView::IsDetail() { return DataController()->IsDetailMode(); }

// Testing handlers_ first answers false for a view whose handlers are not made yet, instead of
// making them just to ask.
bool TcxCustomGridView::IsPattern() { return handlers_ && DataController()->IsPattern(); }

// Goes from this data controller over its relation to the master's data controller and on to that
// one's owner. Null when the view is no detail, the relation is missing or the owner is not a grid
// view.
TcxCustomGridView* TcxCustomGridView::MasterGridView() {
  if (!IsDetail()) return nullptr;
  TcxCustomDataRelation* relation = DataController()->GetMasterRelation();
  TcxCustomDataController* master = relation ? relation->GetDataController() : nullptr;
  return master ? dynamic_cast<TcxCustomGridView*>(master->Owner()) : nullptr;
}

int TcxCustomGridView::MasterRecordIndex() { return DataController()->GetMasterRecordIndex(); }

// Translates the master's record index into its row in the master view, where sorting and grouping
// can give it another number; -1 without a master record or master view.
int TcxCustomGridView::MasterRowIndex() {
  const int record = MasterRecordIndex();
  TcxCustomGridView* master = MasterGridView();
  if (record == -1 || !master) return -1;
  return master->DataController()->GetRowIndexByRecordIndex(record, false);
}

// Climbs from the nearest master upwards, so a view is not its own master. With T holding detail D
// and D holding detail E, E asks D, then T, and HasAsMaster(T) is true.
bool TcxCustomGridView::HasAsMaster(TcxCustomGridView* AView) {
  for (TcxCustomGridView* master = MasterGridView(); master; master = master->MasterGridView())
    if (master == AView) return true;
  return false;
}

bool TcxCustomGridView::HasDetailLevels() const { return level_ && level_->HasVisibleChildren(); }

bool TcxCustomGridView::IsDestroying() const {
  if (inherited::IsDestroying()) return true;
  // DestroyViewHandlers frees the data controller first, so a question asked during the rest of
  // the teardown must stop here and not look for a master through it.
  if (!handlers_ || !handlers_->dataController) return false;
  auto* self = const_cast<TcxCustomGridView*>(this);
  TcxCustomGridView* master = self->MasterGridView();
  // Recursive, so a view anywhere below a dying master counts as being destroyed and its changes
  // are dropped.
  return master && master->IsDestroying();
}

// The link has two sides, the list here and the clone's back pointer, and the destructor of either
// view relies on its own side; change both together.
void TcxCustomGridView::AddClone(TcxCustomGridView* AClone) {
  clones_.push_back(AClone);
  AClone->patternGridView_ = this;
}

void TcxCustomGridView::RemoveClone(TcxCustomGridView* AClone) {
  std::erase(clones_, AClone);
  AClone->patternGridView_ = nullptr;
}

void TcxCustomGridView::AssignPattern(TcxCustomGridView* APattern) {
  // The flag is up only during this copy, which lets code called by Assign tell a pattern's copy
  // from an ordinary one.
  TValueScope assigning(assigningPattern_, true);
  Assign(APattern);
}

// Takes the address of the holder's pointer, as the destructor writes null through it. The holder
// must unregister before that variable moves or goes away.
void TcxCustomGridView::RegisterReference(TcxCustomGridView** AReference) { references_.push_back(AReference); }

void TcxCustomGridView::UnregisterReference(TcxCustomGridView** AReference) { std::erase(references_, AReference); }

// --- Assign, loading, streaming ---

void TcxCustomGridView::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomGridView*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  BeginUpdate();
  // Ends the update even when a step below throws, so grid and data controller are not left
  // locked.
  TScopeExit done([this] { EndUpdate(); });
  // The data controller's settings are copied first, so overrides of AssignProperties can build on
  // them.
  BeforeAssign(source);
  AssignProperties(source);
  AfterAssign(source);
}

void TcxCustomGridView::BeforeAssign(TcxCustomGridView* ASource) { DataController()->Assign(ASource->DataController()); }

void TcxCustomGridView::AssignProperties(TcxCustomGridView* ASource) {
  // Goes through the setter so that an existing site follows.
  SetDragMode(ASource->DragMode());
  OptionsSelection()->Assign(ASource->OptionsSelection());
  OptionsView()->Assign(ASource->OptionsView());
  Styles()->Assign(ASource->Styles());
  OnDblClick = ASource->OnDblClick;
  OnDragDrop = ASource->OnDragDrop;
  OnDragOver = ASource->OnDragOver;
  OnEndDrag = ASource->OnEndDrag;
  OnKeyDown = ASource->OnKeyDown;
  OnKeyPress = ASource->OnKeyPress;
  OnKeyUp = ASource->OnKeyUp;
  OnMouseDown = ASource->OnMouseDown;
  OnMouseMove = ASource->OnMouseMove;
  OnMouseUp = ASource->OnMouseUp;
  OnMouseWheel = ASource->OnMouseWheel;
  OnMouseWheelDown = ASource->OnMouseWheelDown;
  OnMouseWheelUp = ASource->OnMouseWheelUp;
  OnStartDrag = ASource->OnStartDrag;
  // Comes after the copying, because the refresh may depend on any of it; a descendant that copies
  // its own part before calling this version has that in place as well.
  RefreshSettings();
}

void TcxCustomGridView::Loaded() {
  inherited::Loaded();
  RefreshAfterLoad();
  DataController()->Loaded();
  // Runs after the data controller has finished loading, so that the refresh works on its loaded
  // state.
  RefreshSettings();
}

void TcxCustomGridView::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Tests the pointer instead of calling Options(): a notification should not create the options,
  // and in the destructor they may already be gone.
  if (options_)
    for (TcxCustomGridOptions* options : options_->list) options->Notification(AComponent, Operation);
}

void TcxCustomGridView::GetFakeComponentLinks(std::vector<TComponent*>& AList) {
  inherited::GetFakeComponentLinks(AList);
  // A data controller without this interface simply adds no links.
  if (auto* link = dynamic_cast<IcxGridDataControllerViewLink*>(DataController()))
    link->GetFakeComponentLinks(AList);
  if (Styles()) Styles()->GetFakeComponentLinks(AList);
}

void TcxCustomGridView::GetStoredObjectName(String& AName) { AName = storageName_.empty() ? Name() : storageName_; }

// Unhooks the font listener and the site from the old control before the base class switches, then
// hooks them to the new one.
void TcxCustomGridView::SetControl(TcxControl* Value) {
  if (Value == Control()) return;
  if (Control()) {
    if (fontListenedControl_) {
      fontListenedControl_->RemoveFontListener(this);
      fontListenedControl_ = nullptr;
    }
    if (handlers_ && handlers_->viewInfo) {
      TcxGridSite* site = Site();
      if (site->Owner()) site->Owner()->RemoveComponent(site);
    }
  }
  // Grid() still gives the old grid here; after the inherited call the same expression gives the
  // new one.
  if (Grid()) Grid()->ViewDetached(this);
  inherited::SetControl(Value);
  if (Grid()) Grid()->ViewAttached(this);
  if (Value) {
    // The grid the view came from may go while the view is shown on another grid.
    if (!streamingParent_) streamingParent_ = dynamic_cast<TcxCustomGrid*>(Value);
    // Skipped when the view info is not made yet; Handlers() then inserts the site itself.
    if (handlers_ && handlers_->viewInfo) Value->InsertComponent(Site());
    Value->AddFontListener(this);
    fontListenedControl_ = Value;
  }
}

// Called for a grid that is going away: the font registration and the level are just forgotten,
// not undone through them.
void TcxCustomGridView::GridDestroyed() {
  TcxCustomGrid* grid = Grid();
  if (grid) grid->ViewDetached(this);
  fontListenedControl_ = nullptr;
  // A view borrowed by this grid keeps the one it belongs to.
  if (streamingParent_ == grid) streamingParent_ = nullptr;
  if (handlers_ && handlers_->viewInfo) {
    TcxGridSite* site = Site();
    if (site->Owner() == grid) grid->RemoveComponent(site);
    if (site->Parent() == grid) site->SetParent(nullptr);
  }
  level_ = nullptr;
  // Calls the base version directly, since this class's SetControl would report the view as
  // detached a second time.
  inherited::SetControl(nullptr);
}

void TcxCustomGridView::FontChanged(TObject* Sender, TFont* AFont) { Styles()->FontChanged(Sender, AFont); }

// The grid the view belongs to, not the control it is shown on, so a view borrowed by another grid
// keeps its parent.
TComponent* TcxCustomGridView::GetParentComponent() const { return streamingParent_; }

void TcxCustomGridView::SetParentComponent(TComponent* Value) { inherited::SetParentComponent(Value); }

// Components read from a form file join their parent before their properties are read.
void TcxCustomGridView::ReadState(TReader* Reader) {
  if (Reader->Parent()) SetParentComponent(Reader->Parent());
  inherited::ReadState(Reader);
}

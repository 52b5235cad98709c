/*
 * Keeps the tree of levels in step with the grid, the views and the data relations between masters
 * and details. A level added to a parent takes the parent's grid, and when the parent has a view,
 * that view's data controller gets a relation for the new level. The view of a detail level is
 * linked to that relation as a pattern, which CreateLinkedView clones for one master record, while
 * the view of a top level is linked as no pattern. Changes to options, styles, caption and
 * visibility go through Changed, which asks the grid for a resize or just a layout.
 */
#include "cx/grid/cxGridLevel.h"

#include <algorithm>

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridCustomView.h"
#include "cx/grid/cxGridRows.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_PUBLISHED(TcxGridLevelOptions) {
  using O = TcxGridLevelOptions;
  // None of the three options has a fixed default, so the Stored predicate alone decides whether a
  // value is written.
  P.Property("DetailFrameColor", &O::DetailFrameColor, &O::SetDetailFrameColor)
      .NoDefault()
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&O::IsDetailFrameColorStored);
  P.Property("DetailFrameWidth", &O::DetailFrameWidth, &O::SetDetailFrameWidth)
      .NoDefault()
      .Stored(&O::IsDetailFrameWidthStored);
  P.Property("DetailTabsPosition", &O::DetailTabsPosition, &O::SetDetailTabsPosition)
      .NoDefault()
      .Stored(&O::IsDetailTabsPositionStored);
}

TRENVIK_PUBLISHED(TcxGridLevelStyles) {
  P.Property("Tab", &TcxGridLevelStyles::Tab, &TcxGridLevelStyles::SetTab);
  P.Property("TabsBackground", &TcxGridLevelStyles::TabsBackground, &TcxGridLevelStyles::SetTabsBackground);
  P.Event("OnGetTabStyle", &TcxGridLevelStyles::OnGetTabStyle);
}

TRENVIK_PUBLISHED(TcxGridLevel) {
  P.Property("Caption", &TcxGridLevel::Caption, &TcxGridLevel::SetCaption);
  P.Property("GridView", &TcxGridLevel::GridView, &TcxGridLevel::SetGridView);
  P.Property("MaxDetailHeight", &TcxGridLevel::MaxDetailHeight, &TcxGridLevel::SetMaxDetailHeight).Default(0);
  P.Property("Options", &TcxGridLevel::Options, &TcxGridLevel::SetOptions);
  P.Property("Styles", &TcxGridLevel::Styles, &TcxGridLevel::SetStyles);
  P.Property("Visible", &TcxGridLevel::Visible, &TcxGridLevel::SetVisible).Default(true);
  P.Event("OnGetGridView", &TcxGridLevel::OnGetGridView);
}

// --- TcxGridLevelOptions ---

TcxGridLevelOptions::TcxGridLevelOptions(TcxGridLevel* ALevel) : level_(ALevel) {}

TPersistent* TcxGridLevelOptions::GetOwner() { return level_; }

void TcxGridLevelOptions::SetDetailFrameColor(TColor Value) {
  if (detailFrameColor_ == Value) return;
  detailFrameColor_ = Value;
  level_->Changed(false);
}

void TcxGridLevelOptions::SetDetailFrameWidth(int Value) {
  // Negative widths are clamped before the comparison: with a width of 0, setting -3 changes
  // nothing and requests no resize.
  Value = std::max(Value, 0);
  if (detailFrameWidth_ == Value) return;
  detailFrameWidth_ = Value;
  level_->Changed(true);
}

void TcxGridLevelOptions::SetDetailTabsPosition(TcxGridDetailTabsPosition Value) {
  if (detailTabsPosition_ == Value) return;
  detailTabsPosition_ = Value;
  level_->Changed(true);
}

bool TcxGridLevelOptions::IsDetailFrameWidthStored() const {
  // The root is compared with 0 and other levels with 1, so a width of 1 is left out for a detail
  // level and a width of 0 is written.
  return detailFrameWidth_ != (level_->IsRoot() ? 0 : 1);
}

TColor TcxGridLevelOptions::GetDetailFrameColor() const {
  if (detailFrameColor_ != clDefault) return detailFrameColor_;
  TcxCustomGrid* grid = level_->Grid();
  // A level that has not joined a grid has no look and feel to ask, so the standard painter
  // supplies the colour.
  return (grid ? grid->LookAndFeel()->Painter() : TcxStandardLookAndFeelPainter::Class())
      ->GetDefaultDetailFrameColor();
}

void TcxGridLevelOptions::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridLevelOptions*>(Source)) {
    SetDetailFrameColor(source->DetailFrameColor());
    SetDetailFrameWidth(source->DetailFrameWidth());
    SetDetailTabsPosition(source->DetailTabsPosition());
    return;
  }
  inherited::Assign(Source);
}

// --- TcxGridLevelStyles ---

TcxGridLevel* TcxGridLevelStyles::Level() const { return dynamic_cast<TcxGridLevel*>(Owner()); }

// The handler may leave the style null, and GetViewParams then receives no style from it. Level()
// is the level that holds these styles, while ATabLevel is the one whose tab is being drawn.
void TcxGridLevelStyles::GetTabParams(TcxGridLevel* ATabLevel, TcxStyleParams& AParams) {
  TcxStyle* style = nullptr;
  if (OnGetTabStyle) OnGetTabStyle(Level(), ATabLevel, style);
  GetViewParams(lsTab, ATabLevel, style, AParams);
}

void TcxGridLevelStyles::GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) {
  inherited::GetDefaultViewParams(AIndex, AData, AParams);
  // The owner may not be a level and the level may have no grid. The font then stays as the
  // inherited call left it, and the colours come from the standard painter.
  TcxCustomGrid* grid = Level() ? Level()->Grid() : nullptr;
  if (grid) AParams.Font = grid->Font();
  TcxLookAndFeelPainterClass painter =
      grid ? grid->LookAndFeel()->Painter() : TcxStandardLookAndFeelPainter::Class();
  if (AIndex == lsTab) {
    AParams.Color = painter->GetDefaultTabColor();
    AParams.TextColor = painter->GetDefaultTabTextColor();
  } else if (AIndex == lsTabsBackground) {
    // Only the background colour is replaced here; the text colour stays as inherited.
    AParams.Color = painter->GetDefaultTabsBackgroundColor();
  }
}

void TcxGridLevelStyles::DoChanged(int AIndex) {
  inherited::DoChanged(AIndex);
  // A style can bring another font and so another tab size, hence a resize and not just a layout.
  if (TcxGridLevel* level = Level()) level->Changed(true);
}

void TcxGridLevelStyles::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridLevelStyles*>(Source)) {
    AssignSlots(source, {lsTab, lsTabsBackground});
    OnGetTabStyle = source->OnGetTabStyle;
  }
  inherited::Assign(Source);
}

// --- TcxGridLevel ---

TcxGridLevel::TcxGridLevel(TComponent* AOwner)
    : TComponent(AOwner), options_(std::make_unique<TcxGridLevelOptions>(this)) {}

TcxGridLevel::~TcxGridLevel() {
  // Sets the destroying state first, so that the Changed calls made by the children as they leave
  // return at once. Each child's destructor calls RemoveChild on this level, which shortens items_
  // and lets the loop below end.
  Destroying();
  while (!items_.empty()) delete items_.back();
  SetGridView(nullptr);
  // Comes last, because RemoveChild also deactivates this level and frees the relation that the
  // parent's view holds for it.
  if (parent_) parent_->RemoveChild(this);
}

TcxGridLevelStyles* TcxGridLevel::Styles() {
  if (!styles_) {
    // Created on first use with the class GetStylesClass names. An instance that is no
    // TcxGridLevelStyles casts to null and raises the exception below.
    styles_.reset(dynamic_cast<TcxGridLevelStyles*>(GetStylesClass()->NewInstance(this)));
    if (!styles_) throw EInvalidCast(S("Invalid class typecast"));
  }
  return styles_.get();
}

int TcxGridLevel::Index() const {
  if (!parent_) return -1;
  auto it = std::find(parent_->items_.begin(), parent_->items_.end(), this);
  return static_cast<int>(it - parent_->items_.begin());
}

int TcxGridLevel::VisibleIndex() const {
  if (!parent_) return -1;
  auto it = std::find(parent_->visibleItems_.begin(), parent_->visibleItems_.end(), this);
  // A hidden level is in its parent's items_ but not in visibleItems_, so it gets -1 here while
  // Index still gives its position.
  return it == parent_->visibleItems_.end() ? -1 : static_cast<int>(it - parent_->visibleItems_.begin());
}

bool TcxGridLevel::IsRoot() const { return grid_ && grid_->RootLevel() == this; }

bool TcxGridLevel::IsActive() const { return grid_ && grid_->ActiveLevel() == this; }

bool TcxGridLevel::IsVisibleChain() const {
  // Checks only the visible flags from this level up to the root; whether the top level is the
  // active one plays no part.
  for (const TcxGridLevel* level = this; level; level = level->parent_)
    if (!level->visible_) return false;
  return true;
}

bool TcxGridLevel::IsVisibleInGrid() const {
  if (IsRoot()) return true;
  // Of the top levels only the active one shows. A visible detail below an inactive top level
  // passes its own test and fails when the recursion reaches that top level.
  if (!visible_ || (IsTop() && !IsActive())) return false;
  return !parent_ || parent_->IsVisibleInGrid();
}

TcxGridLevel* TcxGridLevel::FirstVisibleChild() const {
  // During the grid's destruction no child is offered, so nothing can pick a new active level from
  // a tree being torn down.
  if (visibleItems_.empty() || (grid_ && grid_->IsDestroying())) return nullptr;
  return visibleItems_.front();
}

void TcxGridLevel::RebuildVisibleItems() {
  visibleItems_.clear();
  // Walks items_ in order, so the visible list keeps the same sequence: with the second of three
  // levels hidden, the third gets visible index 1.
  for (TcxGridLevel* item : items_)
    if (item->visible_) visibleItems_.push_back(item);
}

TcxGridLevel* TcxGridLevel::AddLevel() {
  // The new level gets the same owner as the grid, not the grid itself. Without a grid it has no
  // owner.
  auto* level = dynamic_cast<TcxGridLevel*>(GetLevelClass()->NewInstance(grid_ ? grid_->Owner() : nullptr));
  if (!level) throw EInvalidCast(S("Invalid class typecast"));
  AddChild(level);
  return level;
}

void TcxGridLevel::CreateRelation(TcxGridLevel* AChild) {
  // Relations live in the master view's data controller, so a level without a view has nowhere to
  // put them. SetGridView calls this again for each child once a view arrives.
  if (!gridView_) return;
  AChild->relation_ = gridView_->DataController()->GetRelations()->Add(AChild);
  if (AChild->gridView_)
    AChild->LinkView(AChild->visible_, AChild->gridView_->DataController()->IsPattern() || !AChild->IsTop());
}

void TcxGridLevel::FreeRelation() {
  // The field is cleared before the delete, so code that runs during the deletion finds no
  // relation on this level instead of a dying one.
  TcxCustomDataRelation* relation = std::exchange(relation_, nullptr);
  delete relation;
}

void TcxGridLevel::LinkView(bool AVisible, bool APattern) {
  if (!gridView_) return;
  if (AVisible)
    gridView_->DataController()->LinkToRelation(relation_, APattern);
  else
    gridView_->DataController()->LinkToRelation(nullptr, true);
}

void TcxGridLevel::AddChild(TcxGridLevel* ALevel) {
  items_.push_back(ALevel);
  // The child and its whole subtree take the grid first, then the parent is set. Both must be in
  // place before CreateRelation, since IsTop needs the parent and the parent's grid.
  ALevel->JoinGrid(grid_);
  ALevel->parent_ = this;
  RebuildVisibleItems();
  CreateRelation(ALevel);
  // A view given to the level before it joined was linked as a detail's pattern: on top it shows
  // its own records.
  if (!gridView_ && ALevel->IsTop()) ALevel->LinkView(ALevel->visible_, false);
  // The first visible top level becomes active when the grid has none; a hidden one leaves
  // FirstVisibleChild null.
  if (IsRoot() && grid_ && !grid_->ActiveLevel()) grid_->SetActiveLevel(FirstVisibleChild());
  Changed(true);
}

void TcxGridLevel::JoinGrid(TcxCustomGrid* AGrid) {
  grid_ = AGrid;
  if (gridView_ && AGrid) gridView_->SetControl(AGrid);
  for (TcxGridLevel* item : items_) item->JoinGrid(AGrid);
}

void TcxGridLevel::RemoveChild(TcxGridLevel* ALevel) {
  // Taken off both lists before it is deactivated, so a search for another visible level during
  // that call can no longer find it.
  std::erase(items_, ALevel);
  std::erase(visibleItems_, ALevel);
  ALevel->SetActive(false);
  ALevel->parent_ = nullptr;
  ALevel->FreeRelation();
  Changed(true);
}

void TcxGridLevel::SetActive(bool AValue) {
  // Only a top level can be activated, but deactivating needs no such test, because a level that
  // is not active returns on the first condition.
  if (IsActive() == AValue || (AValue && !IsTop()) || !grid_) return;
  grid_->SetActiveLevel(AValue ? this : nullptr);
}

void TcxGridLevel::Changed(bool ASizeChanged) {
  // A grid or level being destroyed must not be asked for another layout.
  if (!grid_ || grid_->IsDestroying() || ComponentState().Contains(csDestroying)) return;
  if (ASizeChanged)
    grid_->RequestResize();
  else
    grid_->RequestLayout();
}

void TcxGridLevel::CheckHeight(int& AHeight) {
  // Zero means no limit. With a limit of 100 a height of 250 becomes 100, and a height of 60 stays
  // 60.
  if (maxDetailHeight_ != 0 && maxDetailHeight_ < AHeight) AHeight = maxDetailHeight_;
}

void TcxGridLevel::ChildVisibilityChanged(TcxGridLevel* ALevel) {
  // The old count is read before the rebuild so the view can compare both, for example 1 and 2
  // when a second detail level is shown.
  const int oldCount = VisibleCount();
  RebuildVisibleItems();
  if (gridView_) gridView_->DetailVisibilityChanged(ALevel, oldCount, VisibleCount());
}

// The record of the master view (the owner of the relation's data controller) that a detail is for.
TcxCustomGridRecord* TcxGridLevel::MasterRecord(TcxCustomDataRelation* ARelation, int AMasterRecordIndex) {
  // Gives null without a relation, or when the data controller's owner is no table view, so an
  // OnGetGridView handler may receive a null master record.
  TcxCustomDataController* master = ARelation ? ARelation->GetDataController() : nullptr;
  auto* view = master ? dynamic_cast<TcxCustomGridTableView*>(master->Owner()) : nullptr;
  return view ? view->ViewData()->GetRecordByRecordIndex(AMasterRecordIndex) : nullptr;
}

TcxCustomGridView* TcxGridLevel::CreateLinkedView(TcxCustomDataRelation* ARelation, int AMasterRecordIndex) {
  TcxCustomGridView* pattern = gridView_;
  // The handler may put another view in place of the level's own, or clear it, in which case no
  // clone is made.
  if (OnGetGridView) OnGetGridView(this, MasterRecord(ARelation, AMasterRecordIndex), pattern);
  if (!pattern || !grid_) return nullptr;
  // Owned by the master's data controller, which frees its detail objects: no owner component.
  auto* clone = dynamic_cast<TcxCustomGridView*>(pattern->ClassType()->NewInstance(nullptr));
  if (!clone) throw EInvalidCast(S("Invalid class typecast"));
  clone->SetControl(grid_);
  clone->BeginUpdate();
  {
    // The scope exit closes the update even when a step throws. The relations are copied within
    // their own nested update, which ends before the clone is tied to its master record.
    TScopeExit close([clone] { clone->CancelUpdate(); });
    clone->AssignPattern(pattern);
    TcxCustomDataRelationList* relations = clone->DataController()->GetRelations();
    relations->BeginUpdate();
    {
      TScopeExit endRelations([relations] { relations->EndUpdate(); });
      relations->Assign(pattern->DataController()->GetRelations());
    }
    clone->DataController()->SetMasterRelation(ARelation, AMasterRecordIndex);
    clone->SetLevel(this);
  }
  // Registered with the pattern only after it is set up and its update is closed.
  pattern->AddClone(clone);
  return clone;
}

void TcxGridLevel::SetGridView(TcxCustomGridView* Value) {
  if (gridView_ == Value) return;
  // A view belongs to one level at a time, so it first leaves the level that holds it.
  if (Value && Value->Level()) Value->Level()->SetGridView(nullptr);
  TcxCustomGridView* old = gridView_;
  // Read before the old view is detached, because the new view takes over the focus only if the
  // old one had it.
  const bool oldFocused = old && old->IsFocused();
  if (old) {
    old->BeginUpdate();
    TScopeExit done([old] { old->EndUpdate(); });
    // The children's relations belong to the old view's data controller, so they are freed while
    // it is still at hand and created again on the new view below.
    for (TcxGridLevel* item : items_) item->FreeRelation();
    old->SetLevel(nullptr);
  }
  gridView_ = Value;
  if (Value) {
    if (grid_) Value->SetControl(grid_);
    if (parent_) parent_->RebuildVisibleItems();
    Value->BeginUpdate();
    TScopeExit done([Value] { Value->EndUpdate(); });
    if (old) old->DataController()->LinkToRelation(nullptr, true);
    Value->SetLevel(this);
    LinkView(visible_, !IsTop());
    for (TcxGridLevel* item : items_) CreateRelation(item);
    Changed(false);
  }
  if (Value) {
    if ((!old && grid_ && !grid_->FocusedView()) || oldFocused) Value->SetFocused(true);
  } else if (old) {
    old->SetFocused(false);
  }
  // The old view goes back to the grid that is its parent component, unless it is being destroyed.
  if (old && !old->IsDestroying()) old->SetControl(static_cast<TcxCustomGrid*>(old->GetParentComponent()));
}

void TcxGridLevel::SetVisible(bool Value) {
  if (visible_ == Value) return;
  // When showing, the view is linked before the level counts as visible. When hiding, it is
  // unlinked at the very end, after the active level and the focused view have been dealt with.
  if (Value && gridView_) LinkView(true, !IsTop());
  visible_ = Value;
  // Needs visible_ already changed, since the parent rebuilds its visible list from that flag.
  if (parent_) parent_->ChildVisibilityChanged(this);
  if (!Value)
    SetActive(false);
  else if (grid_ && !grid_->ActiveLevel())
    SetActive(true);
  Changed(true);
  if (grid_) grid_->CheckFocusedView();
  if (!Value && gridView_) LinkView(false, !IsTop());
}

void TcxGridLevel::SetCaption(const String& Value) {
  if (caption_ == Value) return;
  caption_ = Value;
  Changed(true);
}

void TcxGridLevel::SetMaxDetailHeight(int Value) {
  Value = std::max(Value, 0);
  if (maxDetailHeight_ == Value) return;
  maxDetailHeight_ = Value;
  Changed(true);
}

void TcxGridLevel::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  inherited::GetChildren(Proc, Root);
  // Only levels owned by Root are passed on; a level with another owner is skipped.
  for (TcxGridLevel* item : items_)
    if (item->Owner() == Root) Proc(item);
}

TComponent* TcxGridLevel::GetParentComponent() const {
  // A top level names the grid as its parent, not the root level. SetParentComponent does the
  // reverse and adds a level given a grid to that grid's root.
  if (IsTop()) return grid_;
  return parent_;
}

void TcxGridLevel::SetParentComponent(TComponent* Value) {
  inherited::SetParentComponent(Value);
  if (auto* grid = dynamic_cast<TcxCustomGrid*>(Value))
    grid->RootLevel()->AddChild(this);
  else if (auto* level = dynamic_cast<TcxGridLevel*>(Value))
    level->AddChild(this);
}

// Components read from a form file join their parent before their properties are read.
void TcxGridLevel::ReadState(TReader* Reader) {
  if (Reader->Parent()) SetParentComponent(Reader->Parent());
  inherited::ReadState(Reader);
}

/*
 * Keeps a toolbar's settings and place apart from its window, which SetVisible creates and
 * deletes. A new place set in code goes through MoveTo, which rebuilds the window, while
 * StorePosition copies a place from the window back to the bar. While the manager is loading, the
 * docking style and visibility are only recorded, and ApplyLoadedValues carries them out
 * afterwards. TdxBars owns the bars and one built-in dock for each side. Event handlers may free a
 * bar, so the moving and showing methods call them after their own work on it.
 */
#include "dx/bars/dxBarBars.h"

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

#include "platform/classes/Published.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Metrics.h"

// Ties the published names to accessors. Name goes to BarName, and Font is stored only for a bar
// that uses its own font.
TRENVIK_PUBLISHED(TdxBar) {
  P.Property("AllowClose", &TdxBar::AllowClose, &TdxBar::SetAllowClose).Default(true);
  P.Property("AllowCustomizing", &TdxBar::AllowCustomizing, &TdxBar::SetAllowCustomizing).Default(true);
  P.Property("AllowQuickCustomizing", &TdxBar::AllowQuickCustomizing, &TdxBar::SetAllowQuickCustomizing)
      .Default(true);
  P.Property("AllowReset", &TdxBar::AllowReset, &TdxBar::SetAllowReset).Default(true);
  P.Property("BorderStyle", &TdxBar::BorderStyle, &TdxBar::SetBorderStyle).Default(bbsSingle);
  P.Property("Caption", &TdxBar::Caption, &TdxBar::SetCaption);
  P.Property("DockedDockingStyle", &TdxBar::DockedDockingStyle, &TdxBar::SetDockedDockingStyle)
      .Default(dsTop)
      .Stored(&TdxBar::IsDockedDockingStyleStored);
  P.Property("DockedLeft", &TdxBar::DockedLeft, &TdxBar::SetDockedLeft).Default(0);
  P.Property("DockedTop", &TdxBar::DockedTop, &TdxBar::SetDockedTop).Default(0);
  P.Property("DockingStyle", &TdxBar::DockingStyle, &TdxBar::SetDockingStyle).Default(dsNone);
  P.Property("FloatLeft", &TdxBar::FloatLeft, &TdxBar::SetFloatLeft).Default(0);
  P.Property("FloatTop", &TdxBar::FloatTop, &TdxBar::SetFloatTop).Default(0);
  P.Property("FloatClientWidth", &TdxBar::FloatClientWidth, &TdxBar::SetFloatClientWidth).Default(0);
  P.Property("FloatClientHeight", &TdxBar::FloatClientHeight, &TdxBar::SetFloatClientHeight).Default(0);
  P.Property("Font", &TdxBar::Font, &TdxBar::SetFont).Stored(&TdxBar::UseOwnFont);
  P.Property("Hidden", &TdxBar::Hidden, &TdxBar::SetHidden).Default(false);
  P.Property("IsMainMenu", &TdxBar::IsMainMenu, &TdxBar::SetIsMainMenu).Default(false);
  P.Property("ItemLinks", &TdxBar::ItemLinks, &TdxBar::SetItemLinks);
  P.Property("MultiLine", &TdxBar::MultiLine, &TdxBar::SetMultiLine).Default(false);
  P.Property("Name", &TdxBar::BarName, &TdxBar::SetBarName);
  P.Property("NotDocking", &TdxBar::NotDocking, &TdxBar::SetNotDocking).Default(TdxBarDockingStyles{});
  P.Property("OneOnRow", &TdxBar::OneOnRow, &TdxBar::SetOneOnRow).Default(false);
  P.Property("RotateWhenVertical", &TdxBar::RotateWhenVertical, &TdxBar::SetRotateWhenVertical).Default(true);
  P.Property("DockControl", &TdxBar::DockControl, &TdxBar::SetDockControl);
  P.Property("DockedDockControl", &TdxBar::DockedDockControl, &TdxBar::SetDockedDockControl);
  P.Property("Row", &TdxBar::Row, &TdxBar::SetRow).Default(0);
  P.Property("ShowMark", &TdxBar::ShowMark, &TdxBar::SetShowMark).Default(true);
  P.Property("SizeGrip", &TdxBar::SizeGrip, &TdxBar::SetSizeGrip).Default(true);
  P.Property("UseOwnFont", &TdxBar::UseOwnFont, &TdxBar::SetUseOwnFont).Default(false);
  P.Property("UseRecentItems", &TdxBar::UseRecentItems, &TdxBar::SetUseRecentItems).Default(true);
  P.Property("UseRestSpace", &TdxBar::UseRestSpace, &TdxBar::SetUseRestSpace).Default(false);
  P.Property("Visible", &TdxBar::Visible, &TdxBar::SetVisible).Default(false);
  P.Property("WholeRow", &TdxBar::WholeRow, &TdxBar::SetWholeRow).Default(false);
}
TRENVIK_IMPLEMENT_CLASS(TdxBars)

namespace {

// A missing manager counts as not loading, so a setter then goes on and must test for null itself.
bool ManagerIsLoading(const TdxBarManager* Manager) { return Manager && Manager->IsLoading(); }

// A bar docks only at the dock controls of its own manager; one of none is no place for it.
bool IsDockOf(const TdxBarDockControl* Dock, const TdxBarManager* Manager) {
  return Dock && Manager && Dock->BarManager() == Manager;
}

}  // namespace

TdxBar::TdxBar(TCollection* Collection) : TCollectionItem(Collection) {
  TdxBarManager* manager = BarManager();
  // Marks a bar that was created while its manager was being read, as opposed to one added later.
  predefined_ = manager && manager->IsLoading();
  itemLinks_ = std::make_unique<TdxBarItemLinks>(manager, this);
  // Asks for the manager at each change instead of keeping the pointer from construction.
  itemLinks_->OnChange = [this](TObject*) { ManagerChanged(BarManager()); };
  font_ = std::make_unique<TdxBarOwnFont>(manager, [this] {
    if (TdxBarControl* control = Control()) control->UpdateFont();
  });
  // Bars being read are not announced. The handler gets a new bar whose caption and place are not
  // set yet.
  if (manager && !manager->IsLoading()) {
    if (manager->OnBarAdd) manager->OnBarAdd(manager, this);
    manager->DesignerModified();
  }
}

// Takes the bar out of everything that points to it. The announcements and the hiding are left out
// when the manager itself is going, but the pointers to this bar are cleared in both cases.
TdxBar::~TdxBar() {
  TdxBarManager* manager = BarManager();
  if (manager && !manager->IsDestroying()) {
    manager->DesignerModified();
    if (manager->OnBarDelete) manager->OnBarDelete(manager, this);
    // Set before hiding, so that SetVisible does not refresh the entry of a bar that is about to
    // leave the customizing form.
    freeing_ = true;
    SetVisible(false);
    CustomizingFormBarFreed(this);
  }
  if (manager && manager->mainMenuBar_ == this) manager->mainMenuBar_ = nullptr;
  if (manager)
    for (int i = 0; i < manager->ItemCount(); ++i)
      if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(manager->Items(i))) sub->ForgetDetachingBar(this);
  // Control() looks the window up through the links, so they go only after the window has been
  // dealt with.
  itemLinks_.reset();
}

TdxBars* TdxBar::Bars() const { return static_cast<TdxBars*>(Collection()); }

TdxBarManager* TdxBar::BarManager() const { return Bars() ? Bars()->BarManager() : nullptr; }

void TdxBar::Modified() { ManagerChanged(BarManager()); }

void TdxBar::SetBorderStyle(TdxBarBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  if (TdxBarControl* control = Control()) control->FrameChanged();
}

void TdxBar::SetCaption(const String& Value) {
  if (caption_ == Value) return;
  TdxBarManager* manager = BarManager();
  // The value differs from this bar's own caption, so a match is another bar. The call then ends
  // silently and the old caption stays.
  if (manager && manager->BarByCaption(Value)) return;
  caption_ = Value;
  // The window carries the caption as its text; a floating bar shows it in its frame.
  if (TdxBarControl* control = Control(); control && control->HandleAllocated()) {
    SetWindowText(control->Handle(), caption_.c_str());
    RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  }
  // The first caption also names a nameless bar, and later captions leave that name alone. If
  // "File" is taken, "File1" is tried, then "File2". Nothing is made up while loading, when the
  // name may still be read.
  if (name_.empty() && manager && !manager->IsLoading()) {
    String name = Value;
    for (int n = 1; manager->BarByName(name); ++n) name = Value + IntToStr(n);
    name_ = name;
  }
  Modified();
  CustomizingFormBarChanged(this);
}

// The remembered dock control decides the side; the stored value counts only when there is none.
TdxBarDockingStyle TdxBar::DockedDockingStyle() const {
  return dockedDockControl_ ? dockedDockControl_->DockStyle() : dockedDockingStyle_;
}

void TdxBar::SetDockedDockingStyle(TdxBarDockingStyle Value) {
  dockedDockingStyle_ = Value;
  Modified();
}

// A negative position is stored as 0, so -5 becomes 0.
void TdxBar::SetDockedLeft(int Value) {
  dockedLeft_ = std::max(Value, 0);
  Modified();
}

void TdxBar::SetDockedTop(int Value) {
  dockedTop_ = std::max(Value, 0);
  Modified();
}

void TdxBar::SetDockingStyle(TdxBarDockingStyle Value) {
  // Only recorded for now, because the dock control that decides the place may not have been read
  // yet.
  if (ManagerIsLoading(BarManager())) {
    loadedDockingStyle_ = Value;
    return;
  }
  // Another style than the dock control's takes the bar out of it, into the built-in dock of that
  // side (or floating).
  if (dockControl_ && Value != dockControl_->DockStyle())
    MoveTo(Value, nullptr);
  else if (dockingStyle_ != Value)
    MoveTo(Value, dockControl_);
}

// Gives the bar its new place. A null Dock means the built-in dock of that side, or floating for
// dsNone.
void TdxBar::MoveTo(TdxBarDockingStyle Style, TdxBarDockControl* Dock) {
  // A shown bar moves: its window goes and comes back at the new place.
  const bool shown = Control() != nullptr;
  // The old window goes before the fields change, and ShowControl then builds the new one from the
  // new fields.
  if (shown) delete Control();
  dockingStyle_ = Style;
  dockControl_ = Dock;
  // Leaving a dock control does not clear this, so the bar still knows where it was last docked.
  if (Dock) dockedDockControl_ = Dock;
  // A new place shows every link again.
  itemLinks_->SetRecentItemCount(-1);
  if (shown) ShowControl();
  // Comes last because a handler may free the bar.
  if (TdxBarManager* manager = BarManager()) manager->DoBarDockingStyleChange(this);
}

// For settings that take effect only when the window is created. A bar without a window is left
// alone.
void TdxBar::ShowControlAgain() {
  if (TdxBarControl* control = Control()) {
    delete control;
    ShowControl();
  }
}

void TdxBar::SetDockControl(TdxBarDockControl* Value) {
  if (dockControl_ == Value) return;
  // The owner of the dock is not tested here, since its manager may not have been read yet;
  // ApplyLoadedValues does that later.
  if (ManagerIsLoading(BarManager())) {
    dockControl_ = Value;
    if (Value) loadedDockingStyle_ = Value->DockStyle();
    return;
  }
  if (Value && !IsDockOf(Value, BarManager())) return;
  // Null keeps the current side: a bar in a placed dock control at the top moves to the built-in
  // top dock.
  MoveTo(Value ? Value->DockStyle() : dockingStyle_, Value);
}

// Only remembers the dock; the bar does not move. A dock of another manager is silently ignored
// once loading is over.
void TdxBar::SetDockedDockControl(TdxBarDockControl* Value) {
  if (Value && !ManagerIsLoading(BarManager()) && !IsDockOf(Value, BarManager())) return;
  dockedDockControl_ = Value;
}

// Drops the pointers without moving the bar. Its docking style stays, so the next ShowControl uses
// the built-in dock of that side.
void TdxBar::ForgetDockControl(const TdxBarDockControl* Dock) {
  if (dockedDockControl_ == Dock) dockedDockControl_ = nullptr;
  if (dockControl_ == Dock) dockControl_ = nullptr;
}

// The bar follows its dock control to another side. The dock stays the same, but the window is
// built anew for the new direction.
void TdxBar::DockControlChanged() {
  if (dockControl_ && dockControl_->DockStyle() != dockingStyle_)
    MoveTo(dockControl_->DockStyle(), dockControl_);
}

void TdxBar::Relayout() {
  if (TdxBarControl* control = Control()) control->Rebuild();
}

// A floating bar gets a new window, while a docked one keeps its own and is measured, framed and
// laid out again in turn.
void TdxBar::StyleChanged() {
  TdxBarControl* control = Control();
  if (!control) return;
  if (control->Floating()) {
    ShowControlAgain();
    return;
  }
  control->CalcMetrics();
  control->FrameChanged();
  control->Rebuild();
}

void TdxBar::SetAllowClose(bool Value) {
  if (allowClose_ == Value) return;
  allowClose_ = Value;
  if (TdxBarControl* control = Control(); control && control->Floating()) {
    control->FrameChanged();
    control->Rebuild();
  }
  CustomizingFormBarChanged(this);
}

void TdxBar::SetAllowQuickCustomizing(bool Value) {
  if (allowQuickCustomizing_ == Value) return;
  allowQuickCustomizing_ = Value;
  // Under bmsStandard the value is only stored, with no new layout.
  if (BarManager() && BarManager()->Style() != bmsStandard) Relayout();
}

void TdxBar::SetShowMark(bool Value) {
  if (showMark_ == Value) return;
  showMark_ = Value;
  Relayout();
}

void TdxBar::SetUseRestSpace(bool Value) {
  if (useRestSpace_ == Value) return;
  useRestSpace_ = Value;
  Relayout();
}

void TdxBar::SetWholeRow(bool Value) {
  if (wholeRow_ == Value) return;
  wholeRow_ = Value;
  // The dock places a bar in its rows when the bar is shown.
  if (TdxBarControl* control = Control(); control && !control->Floating()) ShowControlAgain();
}

void TdxBar::SetRotateWhenVertical(bool Value) {
  if (rotateWhenVertical_ == Value) return;
  rotateWhenVertical_ = Value;
  // Passed on as a font change instead of a plain Relayout, because the direction of the text is
  // at stake.
  if (TdxBarControl* control = Control()) control->Perform(CM_FONTCHANGED, 0, 0);
}

void TdxBar::SetFloatLeft(int Value) {
  floatLeft_ = Value;
  Modified();
}

void TdxBar::SetFloatTop(int Value) {
  floatTop_ = Value;
  Modified();
}

void TdxBar::SetFloatClientWidth(int Value) {
  floatClientWidth_ = Value;
  Modified();
}

void TdxBar::SetFloatClientHeight(int Value) {
  floatClientHeight_ = Value;
  Modified();
}

void TdxBar::SetHidden(bool Value) {
  hidden_ = Value;
  Modified();
}

// Keeps at most one main menu for each manager. The role brings wrapping and a whole row with it,
// and giving it up clears both.
void TdxBar::SetIsMainMenu(bool Value) {
  TdxBarManager* manager = BarManager();
  if (!manager) return;
  // The earlier state is put back instead of plain false, so the nested call below leaves the lock
  // of the outer call in force.
  bool locked = manager->LockUpdate();
  manager->SetLockUpdate(true);
  TScopeExit restore([&] { manager->SetLockUpdate(locked); });
  // The former main menu steps down first and clears mainMenuBar_, which this bar then takes.
  if (Value && manager->mainMenuBar_ && manager->mainMenuBar_ != this) manager->mainMenuBar_->SetIsMainMenu(false);
  isMainMenu_ = Value;
  if (Value) {
    manager->mainMenuBar_ = this;
    wholeRow_ = true;
    multiLine_ = true;
  } else {
    if (manager->mainMenuBar_ == this) manager->mainMenuBar_ = nullptr;
    multiLine_ = false;
    wholeRow_ = false;
  }
}

void TdxBar::SetMultiLine(bool Value) {
  // A main menu wraps for as long as it holds that role, so switching wrapping off is refused.
  if ((!Value && isMainMenu_) || multiLine_ == Value) return;
  multiLine_ = Value;
  // Only a docked bar's wrapping depends on it: a floating one always wraps.
  if (TdxBarControl* control = Control(); control && !control->Floating()) Relayout();
}

void TdxBar::SetVisible(bool Value) {
  TdxBarManager* manager = BarManager();
  // A manager being destroyed still lets bars hide, but no new window may open.
  if ((Value && manager && manager->IsDestroying()) || visible_ == Value) return;
  // An explicit change overrides the state of a bar that was hidden for being empty.
  hiddenBecauseEmpty_ = false;
  if (ManagerIsLoading(manager)) {
    loadedVisible_ = Value;
    return;
  }
  visible_ = Value;
  if (!manager) return;
  // Deleting is harmless when there is no window, since Control() is then null.
  if (Value)
    ShowControl();
  else
    delete Control();
  // The box of its entry in the open customizing form shows the change.
  if (!freeing_) CustomizingFormBarChanged(this);
  // The handler may free this bar, or the form with the manager: nothing of them is used after.
  const bool loading = Bars()->Loading();
  if (!manager->IsDestroying() && manager->OnBarVisibleChange) {
    // Becomes empty if the handler frees the manager. The loading flag was read beforehand because
    // Bars() needs a living bar.
    TWeakComponent<TdxBarManager> keep(manager);
    manager->OnBarVisibleChange(manager, this);
    if (!keep.Get()) return;
  }
  // Visibility set while the collection is loading does not count as a change to the design.
  if (!loading) manager->DesignerModified();
}

// Null while the bar has no window, which callers have to test.
TdxBarControl* TdxBar::Control() const { return static_cast<TdxBarControl*>(itemLinks_->BarControl()); }

// Creates the window and puts it in its dock or floats it. The pointer is not kept here, as
// Control() finds the window through the links. SW_SHOWNOACTIVATE leaves the activation with the
// window the user works in.
void TdxBar::ShowControl() {
  TdxBarManager* manager = BarManager();
  auto* control = new TdxBarControl(manager, this);
  if (dockingStyle_ != dsNone) {
    TdxDockControl* dock =
        dockControl_ ? static_cast<TdxDockControl*>(dockControl_) : Bars()->DockControls(dockingStyle_);
    control->SetDock(dockingStyle_, dock);
    control->HandleNeeded();
    // The stored position is relative to the dock, while InsertBar is given screen coordinates:
    // 20, 0 in a dock whose client area starts at 100, 50 becomes 120, 50.
    POINT at = dock->ClientToScreen(POINT{dockedLeft_, dockedTop_});
    dock->InsertBar(control, at, true, true);
    ShowWindow(control->Handle(), SW_SHOWNOACTIVATE);
    return;
  }
  control->HandleNeeded();
  control->PlaceFloating();
  control->CalcItemRects();
  TCustomForm* form = manager->ParentForm();
  // The form's handle is tested first, so that asking for it does not create the form's window.
  bool formActive = form && form->HandleAllocated() && GetActiveWindow() == form->Handle();
  // An MDI child is active as the active child of the active main form.
  if (form && !formActive && form->FormStyle() == fsMDIChild && Application && Application->MainForm()) {
    TCustomForm* main = Application->MainForm();
    formActive = main->HandleAllocated() && GetActiveWindow() == main->Handle() && main->ActiveMDIChild() == form;
  }
  // The window exists even when it is not shown. With hiding when inactive switched on, an
  // inactive form and no customizing, it stays hidden although the bar counts as visible.
  bool show = form && form->Visible() &&
              (!manager->HideFloatingBarsWhenInactive() || formActive || manager->IsCustomizing());
  if (show) ShowWindow(control->Handle(), SW_SHOWNOACTIVATE);
}

// Takes over the place that the window has now. Only the floating or only the docked values are
// written, so the other set survives for the way back.
void TdxBar::StorePosition(TdxBarControl* Control) {
  TdxBarDockingStyle style = Control->DockingStyle();
  const bool styleChanged = style != dockingStyle_;
  if (styleChanged) {
    dockingStyle_ = style;
    itemLinks_->SetRecentItemCount(-1);
  }
  // A bar moved by the user into or out of a dock control the form placed.
  dockControl_ = dynamic_cast<TdxBarDockControl*>(Control->DockControl());
  if (dockControl_) dockedDockControl_ = dockControl_;
  if (style == dsNone) {
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    RECT client = Control->ClientRect();
    floatLeft_ = Control->Left();
    floatTop_ = Control->Top();
    floatClientWidth_ = client.right;
    floatClientHeight_ = client.bottom;
  } else if (TdxDockControl* dock = Control->DockControl()) {
    dockedDockingStyle_ = style;
    wasDocked_ = true;
    // A negative answer, for a window in no row, is stored as row 0.
    row_ = std::max(dock->RowOf(Control), 0);
    // The row number is checked against the count before the row is read. The bar is alone when
    // its row has exactly one column.
    oneOnRow_ = row_ < dock->RowCount() && dock->Rows(row_).Cols.size() == 1;
    dockedLeft_ = Control->Left();
    dockedTop_ = Control->Top();
  }
  Modified();
  // Last: the handler may free this bar and its window.
  if (styleChanged)
    if (TdxBarManager* manager = BarManager()) manager->DoBarDockingStyleChange(this);
}

// To be called once the manager has finished loading; before that, the setters would only record
// the values again. Visibility comes last, so the window opens at its final place.
void TdxBar::ApplyLoadedValues() {
  itemLinks_->SettleLoadedUsage(true);
  // The dock controls were kept as read; the dock's manager may have been read after the bar.
  if (!IsDockOf(dockControl_, BarManager())) dockControl_ = nullptr;
  if (!IsDockOf(dockedDockControl_, BarManager())) dockedDockControl_ = nullptr;
  // The dock control's alignment was read after the bar, perhaps.
  if (dockControl_) loadedDockingStyle_ = dockControl_->DockStyle();
  // A bar read with dsTop whose dock control turned out to be dsLeft arrives here with dsLeft and
  // is moved into that dock control.
  SetDockingStyle(loadedDockingStyle_);
  SetVisible(loadedVisible_);
}

// The width a bar's border adds on the given side, with dsNone for floating. With a frame of 4 a
// floating bar gets 8 when flat and 16 otherwise. With a grip of 8 a bar at the top gets 12, and
// one at the left gets 4.
int TdxBar::GetFloatBorderWidth(TdxBarDockingStyle Side) const {
  TdxBarManager* manager = BarManager();
  bool flat = manager && manager->Style() == bmsFlat;
  if (Side == dsNone) return 2 * GetSystemMetrics(SM_CXFRAME) + (flat ? 0 : 8);
  if (borderStyle_ == bbsNone) return HasSizeGrip() ? GetSystemMetrics(SM_CXHSCROLL) : 0;
  bool horizontal = Side == dsTop || Side == dsBottom;
  return horizontal ? (manager ? manager->GripSize() : 0) + 4 : 4;
}

// The counterpart for the height: the grip counts at the left and right sides, where it lies
// across the bar. A floating bar adds its caption, so a frame of 4 and a caption of 16 give 24
// when flat and 27 otherwise.
int TdxBar::GetFloatBorderHeight(TdxBarDockingStyle Side) const {
  TdxBarManager* manager = BarManager();
  bool flat = manager && manager->Style() == bmsFlat;
  if (Side == dsNone) return 2 * GetSystemMetrics(SM_CYFRAME) + SmallCaptionHeight() + (flat ? 0 : 3);
  if (borderStyle_ == bbsNone) return IsStatusBar() ? 2 : 0;
  bool horizontal = Side == dsTop || Side == dsBottom;
  return horizontal ? 4 : (manager ? manager->GripSize() : 0) + 4;
}

// Copies another bar's settings. Many fields are written directly, without a new layout for each,
// and the setters are used where other bars, the window or the manager are involved.
void TdxBar::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxBar*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  allowClose_ = source->allowClose_;
  allowCustomizing_ = source->allowCustomizing_;
  allowQuickCustomizing_ = source->allowQuickCustomizing_;
  allowReset_ = source->allowReset_;
  // Refused if another bar has the caption, so a copy within one manager keeps its own.
  SetCaption(source->caption_);
  SetDockedDockControl(source->DockedDockControl());
  dockedDockingStyle_ = source->DockedDockingStyle();
  dockedLeft_ = source->dockedLeft_;
  dockedTop_ = source->dockedTop_;
  floatLeft_ = source->floatLeft_;
  floatTop_ = source->floatTop_;
  floatClientWidth_ = source->floatClientWidth_;
  floatClientHeight_ = source->floatClientHeight_;
  hidden_ = source->hidden_;
  // Has to come before wholeRow_ is copied, because it overwrites that field.
  SetIsMainMenu(source->isMainMenu_);
  itemLinks_->Assign(source->itemLinks_.get());
  notDocking_ = source->notDocking_;
  oneOnRow_ = source->oneOnRow_;
  rotateWhenVertical_ = source->rotateWhenVertical_;
  row_ = source->row_;
  wholeRow_ = source->wholeRow_;
  // The source's place: the dock control the form placed that it sits in, else its side (also for
  // a source of another manager, such as the design read again for a full reset).
  TdxBarDockControl* dock = source->DockControl();
  if (dock && !IsDockOf(dock, BarManager())) dock = nullptr;
  // With both bars at the top, the source in the built-in dock and this one in a placed dock
  // control, SetDockingStyle would see no difference. SetDockControl with null makes the move.
  if ((dock && dock != dockControl_) || source->DockingStyle() == DockingStyle())
    SetDockControl(dock);
  else
    SetDockingStyle(source->DockingStyle());
  SetUseRecentItems(source->UseRecentItems());
  useRestSpace_ = source->useRestSpace_;
  SetFont(source->Font());
  // Follows the font, so that the source's flag has the last word.
  SetUseOwnFont(source->UseOwnFont());
  // Last, so that a window opened here finds the other copied settings in place.
  SetVisible(source->visible_);
}

// Makes a dock for each of the four sides. There is none for dsNone, so a floating bar must not
// ask for one.
TdxBars::TdxBars(TdxBarManager* Manager) : TCollection(TdxBar::StaticClass()), manager_(Manager) {
  for (TdxBarDockingStyle side : {dsLeft, dsTop, dsRight, dsBottom}) docks_[side] = new TdxDockControl(Manager, side);
}

TdxBars::~TdxBars() {
  // Bars look back at this collection while they go.
  BeginUpdate();
  while (Count() > 0) delete Items(Count() - 1);
  // The docks go after the bars, whose windows may still sit in them.
  for (TdxDockControl*& dock : docks_) FreeAndNil(dock);
}

TdxDockControl* TdxBars::DockControls(TdxBarDockingStyle Side) const { return docks_[Side]; }

// Clears the slot of a dock that goes before the collection does, so that the destructor does not
// free it again.
void TdxBars::ForgetDock(TdxDockControl* Dock) {
  for (TdxDockControl*& dock : docks_)
    if (dock == Dock) dock = nullptr;
}

// Compares the whole text and returns the first match, or null. An empty text finds the first bar
// without a caption.
TdxBar* TdxBars::BarByCaption(const String& Caption) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Caption() == Caption) return Items(i);
  return nullptr;
}

// Looks for the name, which may differ from the caption: a bar captioned "File" can be named
// "File1".
TdxBar* TdxBars::BarByName(const String& Name) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->BarName() == Name) return Items(i);
  return nullptr;
}

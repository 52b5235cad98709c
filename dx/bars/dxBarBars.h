// Bars: the toolbars of a manager, with their docking place, positions, flags and item links.
// The windows that show them (bar controls) and the dock controls come with the bar windows.
#pragma once

#include <memory>

#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarOwnFont.h"
#include "platform/classes/Collection.h"
#include "platform/classes/WeakComponent.h"

TRENVIK_ENUM(TdxBarBorderStyle, bbsNone, bbsSingle);

class TdxBars;
class TdxBarControl;
class TdxDockControl;
class TdxBarDockControl;

class TdxBar : public TCollectionItem {
  TRENVIK_CLASS(TdxBar, TCollectionItem);

 public:
  explicit TdxBar(TCollection* Collection);
  ~TdxBar() override;
  void Assign(TPersistent* Source) override;

  TdxBars* Bars() const;
  TdxBarManager* BarManager() const;

  bool AllowClose() const { return allowClose_; }
  // A floating bar's caption shows or drops its close button.
  void SetAllowClose(bool Value);
  bool AllowCustomizing() const { return allowCustomizing_; }
  void SetAllowCustomizing(bool Value) { allowCustomizing_ = Value; }
  bool AllowQuickCustomizing() const { return allowQuickCustomizing_; }
  // The mark exists for quick customizing outside the standard style: the bar lays out again.
  void SetAllowQuickCustomizing(bool Value);
  bool AllowReset() const { return allowReset_; }
  void SetAllowReset(bool Value) { allowReset_ = Value; }
  TdxBarBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TdxBarBorderStyle Value);
  const String& Caption() const { return caption_; }
  // A caption another bar of the manager has is refused; an unnamed bar takes it as its name.
  void SetCaption(const String& Value);
  const String& BarName() const { return name_; }
  void SetBarName(const String& Value) { name_ = Value; }
  // Where the bar docks again: the side of DockedDockControl when one is set, else the stored side.
  TdxBarDockingStyle DockedDockingStyle() const;
  void SetDockedDockingStyle(TdxBarDockingStyle Value);
  int DockedLeft() const { return dockedLeft_; }
  void SetDockedLeft(int Value);
  int DockedTop() const { return dockedTop_; }
  void SetDockedTop(int Value);
  TdxBarDockingStyle DockingStyle() const { return dockingStyle_; }
  // A style other than the dock control's takes the bar out of it.
  void SetDockingStyle(TdxBarDockingStyle Value);
  // A dock control the form placed that the bar sits in (none: a built-in dock, or floating); the
  // bar takes the docking style of its alignment.
  TdxBarDockControl* DockControl() const { return dockControl_; }
  void SetDockControl(TdxBarDockControl* Value);
  // The dock control the bar sat in when last docked, for docking it again.
  TdxBarDockControl* DockedDockControl() const { return dockedDockControl_; }
  bool IsDockedDockingStyleStored() const { return !dockedDockControl_; }
  // A dock control of another manager, or of none, is refused (kept while loading, checked then).
  void SetDockedDockControl(TdxBarDockControl* Value);
  // The dock control goes away, or turned to another side.
  void ForgetDockControl(const TdxBarDockControl* Dock);
  void DockControlChanged();
  int FloatLeft() const { return floatLeft_; }
  void SetFloatLeft(int Value);
  int FloatTop() const { return floatTop_; }
  void SetFloatTop(int Value);
  int FloatClientWidth() const { return floatClientWidth_; }
  void SetFloatClientWidth(int Value);
  int FloatClientHeight() const { return floatClientHeight_; }
  void SetFloatClientHeight(int Value);
  // Setting the font turns UseOwnFont on; the manager's font changes reach the bar until then.
  TFont* Font() const { return font_->Font(); }
  void SetFont(TFont* Value) { font_->SetFont(Value); }
  bool UseOwnFont() const { return font_->UseOwnFont(); }
  void SetUseOwnFont(bool Value) { font_->SetUseOwnFont(Value); }
  // The handle of the own font, and the manager's font changes.
  TdxBarOwnFont* OwnFont() const { return font_.get(); }
  bool Hidden() const { return hidden_; }
  void SetHidden(bool Value);
  bool IsMainMenu() const { return isMainMenu_; }
  // The main menu bar takes the whole row and wraps; only one bar of a manager is it.
  void SetIsMainMenu(bool Value);
  TdxBarItemLinks* ItemLinks() const { return itemLinks_.get(); }
  void SetItemLinks(TdxBarItemLinks* Value) { itemLinks_->Assign(Value); }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool Value);
  TdxBarDockingStyles NotDocking() const { return notDocking_; }
  void SetNotDocking(TdxBarDockingStyles Value) { notDocking_ = Value; }
  bool OneOnRow() const { return oneOnRow_; }
  void SetOneOnRow(bool Value) { oneOnRow_ = Value; }
  bool RotateWhenVertical() const { return rotateWhenVertical_; }
  // A shown bar measures and lays out again in the font its captions now take.
  void SetRotateWhenVertical(bool Value);
  int Row() const { return row_; }
  void SetRow(int Value) { row_ = std::max(Value, 0); }
  // The bar stood in a dock at some time since it was made: its docked position is its own.
  bool WasDocked() const { return wasDocked_; }
  bool ShowMark() const { return showMark_; }
  void SetShowMark(bool Value);
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool Value);
  bool UseRecentItems() const { return itemLinks_->UseRecentItems(); }
  void SetUseRecentItems(bool Value) { itemLinks_->SetUseRecentItems(Value); }
  bool UseRestSpace() const { return useRestSpace_; }
  // A docked bar stretches over what its row leaves.
  void SetUseRestSpace(bool Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  bool WholeRow() const { return wholeRow_; }
  // A docked bar is put into its dock again, on a row of its own or not.
  void SetWholeRow(bool Value);
  bool HiddenBecauseEmpty() const { return hiddenBecauseEmpty_; }
  void SetHiddenBecauseEmpty(bool Value) { hiddenBecauseEmpty_ = Value; }

  // A shown bar's window lays its links out again and repaints.
  void Relayout();
  // The manager's look changed: a docked bar's window takes the new frame and layout, a floating
  // one is made again.
  void StyleChanged();

  bool IsStatusBar() const { return borderStyle_ == bbsNone && dockingStyle_ == dsBottom; }
  // A status bar shows a size grip while its form is not maximized and it lies on the bottom edge
  // of every window around it up to the form (dxBarStatusBar.cpp).
  bool HasSizeGrip() const;
  // Offered in the toolbars lists.
  bool CanBeListed() const { return allowClose_ && !isMainMenu_; }
  // Read from the form file (not made by the user at run time, nor by a stored layout).
  bool IsPredefined() const { return predefined_; }
  // The frame around the client area on each side (floating: the window frame and caption).
  int GetFloatBorderWidth(TdxBarDockingStyle Side) const;
  int GetFloatBorderHeight(TdxBarDockingStyle Side) const;
  // The window that shows the bar while it is visible.
  TdxBarControl* Control() const;
  // Takes the place its window has now (docking style, dock row, docked or floating position).
  void StorePosition(TdxBarControl* Control);
  // Back to the design: the links only, or with the manager's UseFullReset the whole bar (caption,
  // docking, positions); the links find their items among the form's by name.
  void Reset();
  // Applies what was read while loading.
  void ApplyLoadedValues();

 private:
  void Modified();
  void ShowControl();
  // The bar goes to the style (and dock control); a shown one's window is made again there.
  void MoveTo(TdxBarDockingStyle Style, TdxBarDockControl* Dock);
  void ShowControlAgain();

  std::unique_ptr<TdxBarItemLinks> itemLinks_;
  std::unique_ptr<TdxBarOwnFont> font_;
  bool predefined_ = false;
  bool allowClose_ = true;
  bool allowCustomizing_ = true;
  bool allowQuickCustomizing_ = true;
  bool allowReset_ = true;
  TdxBarBorderStyle borderStyle_ = bbsSingle;
  String caption_;
  String name_;
  TdxBarDockingStyle dockedDockingStyle_ = dsTop;
  int dockedLeft_ = 0;
  int dockedTop_ = 0;
  TdxBarDockingStyle dockingStyle_ = dsNone;
  TdxBarDockingStyle loadedDockingStyle_ = dsNone;
  TWeakComponent<TdxBarDockControl> dockControl_;
  TWeakComponent<TdxBarDockControl> dockedDockControl_;
  int floatLeft_ = 0;
  int floatTop_ = 0;
  int floatClientWidth_ = 0;
  int floatClientHeight_ = 0;
  bool hidden_ = false;
  bool isMainMenu_ = false;
  bool multiLine_ = false;
  TdxBarDockingStyles notDocking_;
  bool oneOnRow_ = false;
  bool wasDocked_ = false;
  bool rotateWhenVertical_ = true;
  int row_ = 0;
  bool showMark_ = true;
  bool sizeGrip_ = true;
  bool useRestSpace_ = false;
  bool visible_ = false;
  bool loadedVisible_ = false;
  bool wholeRow_ = false;
  bool hiddenBecauseEmpty_ = false;
  // Set while the bar is freed: hiding it then is no change the customizing form lists.
  bool freeing_ = false;
};

class TdxBars : public TCollection {
  TRENVIK_CLASS(TdxBars, TCollection);

 public:
  explicit TdxBars(TdxBarManager* Manager);
  ~TdxBars() override;
  TdxBarManager* BarManager() const { return manager_; }
  TPersistent* GetOwner() override { return manager_; }
  TdxBar* Items(int Index) const { return static_cast<TdxBar*>(TCollection::Items(Index)); }
  TdxBar* Add() { return static_cast<TdxBar*>(TCollection::Add()); }
  TdxBar* BarByCaption(const String& Caption) const;
  TdxBar* BarByName(const String& Name) const;
  // The built-in dock along that side of the owner form (none for dsNone).
  TdxDockControl* DockControls(TdxBarDockingStyle Side) const;
  void ForgetDock(TdxDockControl* Dock);
  bool Loading() const { return loading_; }
  void SetLoading(bool Value) { loading_ = Value; }

  // Moves a bar with the mouse until the left button goes up (Escape or a lost capture end it too);
  // over a dock a floating bar docks only once the mouse rested there for WaitForDockingTime, and
  // never while Ctrl is held. Grab is the cursor's screen position when the bar was taken.
  void DragBar(TdxBarControl* Control, POINT Grab);
  bool Dragging() const { return dragged_ != nullptr; }
  bool IsDragged(const TdxBarControl* Control) const { return dragged_ == Control; }
  // Where a bar dragged to the point would go: the side (dsNone: floating) and its dock.
  TdxBarDockingStyle GetDockingTarget(TdxBar* Bar, POINT Point, TdxDockControl*& Dock) const;
  // Floats a docked bar where it is, or docks a floating one where it was docked last (at the top,
  // in a row of its own, when it never was).
  void ToggleDocking(TdxBarControl* Control);

 private:
  void MoveDraggedBar(TdxBarControl* Control, POINT Point, bool FromTimer);
  // Puts the bar's window into the dock (or floating at Point).
  void ChangeDock(TdxBarControl* Control, TdxBarDockingStyle Style, TdxDockControl* Dock, POINT Point);
  void StopDockWait();

  TdxBarManager* manager_;
  TdxDockControl* docks_[5] = {};
  bool loading_ = false;
  TdxBarControl* dragged_ = nullptr;
  POINT grabOffset_{};
  HWND dockWaitWindow_ = nullptr;
};

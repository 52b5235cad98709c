// Dock controls: the strips along the sides of a form in which docked toolbars sit in rows. A dock
// keeps its rows and the places of the bars in them, lays each row out (how long each bar may be,
// which one shrinks) and takes the total thickness of its rows.
#pragma once

#include <memory>
#include <vector>

#include "dx/bars/dxBarManager.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Controls.h"

class TdxBarControl;
class TdxDockRow;

// One bar's place in a row: the position it asked for, in the dock's client coordinates.
struct TdxDockCol {
  TdxBarControl* BarControl;
  POINT Pos;
};

class TdxDockRow {
 public:
  std::vector<TdxDockCol> Cols;
};

class TdxDockControl : public TCustomControl {
  TRENVIK_CLASS(TdxDockControl, TCustomControl);
  TRENVIK_MESSAGES(TdxDockControl);

 public:
  // A built-in dock along one side of the manager's form.
  TdxDockControl(TdxBarManager* AManager, TdxBarDockingStyle ASide);
  ~TdxDockControl() override;

  TdxBarManager* BarManager() const { return manager_; }
  TdxBarDockingStyle DockStyle() const { return side_; }
  bool IsVertical() const { return side_ == dsLeft || side_ == dsRight; }
  bool IsLeading() const { return side_ == dsLeft || side_ == dsTop; }
  bool AllowDocking() const { return allowDocking_; }
  void SetAllowDocking(bool Value) { allowDocking_ = Value; }
  virtual bool CanDockBar(TdxBar*) const { return allowDocking_; }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const TdxDockRow& Rows(int Index) const { return *rows_[Index]; }
  int RowOf(const TdxBarControl* Control) const;
  // The rows' thickness (0 without rows).
  virtual int GetRowsSize() const;
  // The rows' thickness and a sunken border's 2 pixels when there are rows.
  int GetDockSize() const;
  // A 1-pixel sunken border round the dock; the built-in docks have none.
  virtual bool SunkenBorder() const { return false; }
  RECT GetRowRect(int Row) const;
  // Where a bar would go for a screen point (its leading corner): the row, and whether a new row.
  int FindRow(POINT ScreenPoint, bool& NewRow) const;
  int FindColumn(int Row, POINT ScreenPoint) const;
  // The dock's bounds on the screen, widened by the docking zone.
  RECT GetDockingZone() const;

  // Puts the bar into a row: when Shown, the row its bar stored (Row, OneOnRow), else FindRow.
  void InsertBar(TdxBarControl* Control, POINT ScreenPoint, bool Shown, bool Realign);
  void RemoveBar(TdxBarControl* Control, bool Realign);
  void MoveBar(TdxBarControl* Control, POINT ScreenPoint);
  // Lays the rows out and takes their thickness.
  void UpdateDock();
  void LayoutRows();
  // Takes the rows' thickness; a size change closes the open menus, whose places it moved.
  void UpdateSize();
  virtual void UpdateDockColor();

 protected:
  // A dock a form places: no manager and no side yet.
  explicit TdxDockControl(TComponent* AOwner);
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // The bars in the rows let go of the dock, and the manager's bars of it.
  void ForgetRows();

  // A placed dock belongs to the form: its manager may go first.
  TWeakComponent<TdxBarManager> manager_;
  TdxBarDockingStyle side_;

 private:
  // A bar's extents along the row for this dock (its frame included).
  struct TBarExtent {
    int minLen;
    int fullLen;
  };
  TBarExtent ExtentOf(TdxBarControl* Control) const;
  // The bar's thickness across the row when it is Length long (frame included).
  int ThicknessFor(TdxBarControl* Control, int Length) const;
  void LayoutRow(TdxDockRow& Row, int RowStart);
  // The active chain of bar windows closes, unless it is quick customizing's or the mouse works in it.
  void CloseMovedChain();
  void WMEraseBkgnd(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMMouseActivate(TMessage& Message);
  // Outside customizing, the toolbars context menu.
  void WMRButtonDown(TMessage& Message);
  void WMSize(TMessage& Message);

  bool allowDocking_ = true;
  bool updating_ = false;
  std::vector<std::unique_ptr<TdxDockRow>> rows_;
};

TRENVIK_ENUM(TdxBarDockAlign, dalNone, dalTop, dalBottom, dalLeft, dalRight);

// A dock site a form places anywhere (the built-in docks line the form's sides): bound to a
// manager, aligned by Align, in the manager's dock colour unless it has its own, with an optional
// sunken border.
class TdxBarDockControl : public TdxDockControl {
  TRENVIK_CLASS(TdxBarDockControl, TdxDockControl);

 public:
  explicit TdxBarDockControl(TComponent* AOwner);
  ~TdxBarDockControl() override;

  // Published as "Align": dalNone and dalTop dock horizontally at the top, the others at their
  // side; the bars in the dock turn with it.
  TdxBarDockAlign DockAlign() const { return dockAlign_; }
  void SetDockAlign(TdxBarDockAlign Value);
  void SetBarManager(TdxBarManager* Value);
  bool AllowZeroSizeInDesignTime() const { return allowZeroSizeInDesignTime_; }
  void SetAllowZeroSizeInDesignTime(bool Value);
  // A colour set here (not while loading) is the dock's own: the manager's no longer reaches it.
  void SetColor(TColor Value);
  void SetParentColor(bool Value);
  bool UseOwnColor() const { return useOwnColor_; }
  void SetUseOwnColor(bool Value);
  bool IsColorStored() const { return useOwnColor_ && !ParentColor(); }
  // The manager's unless set here.
  bool SunkenBorder() const override;
  void SetSunkenBorder(bool Value);
  bool UseOwnSunkenBorder() const { return useOwnSunkenBorder_; }
  void SetUseOwnSunkenBorder(bool Value);

  bool CanDockBar(TdxBar* Bar) const override;
  void UpdateDockColor() override;
  // While loading the size it has; an empty dock is 0 thick, 3 at design time.
  int GetRowsSize() const override;
  // The frames of the dock and its bars are measured again and the bars laid out.
  void RefreshBars();
  void Loaded() override;

 private:
  bool Loading() const;

  TdxBarDockAlign dockAlign_ = dalTop;
  bool allowZeroSizeInDesignTime_ = false;
  bool useOwnColor_ = false;
  bool sunkenBorder_ = false;
  bool useOwnSunkenBorder_ = false;
};

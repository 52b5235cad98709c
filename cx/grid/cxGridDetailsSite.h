// The rectangle in which a level shows the view of one of its children: a frame, optional tabs on
// the left or on top (one per visible child level) and the client area of the active child's view.
// The grid's root level has one that fills the grid; its tabs are the grid's top-level tabs.
#pragma once

#include <memory>
#include <vector>

#include "cx/grid/cxGridCommon.h"
#include "cx/grid/cxGridLevel.h"

class TcxCustomGrid;
class TcxCustomGridView;
class TcxCustomGridDetailsSiteTabsViewInfo;
class TcxCustomGridDetailsSiteTabViewInfo;

// Result of a hit on a tab. It is default-constructed with both pointers null, so a reader of
// Level or Owner must allow for null until the tab and its site have filled them in through
// InitTabHitTest.
class TcxGridDetailsSiteTabHitTest : public TcxCustomGridHitTest {
  TRENVIK_CLASS(TcxGridDetailsSiteTabHitTest, TcxCustomGridHitTest);

 public:
  TcxGridDetailsSiteTabHitTest() = default;
  int HitTestCode() const override { return htTab; }

  TcxGridLevel* Level = nullptr;
  TObject* Owner = nullptr;
};

// Base of a site. It leaves to the concrete class what depends on where the site sits: the canvas,
// the painter, the upper limits of the size, the active level and how a level is activated. The
// derived class also has to see that CreateTabs runs, as the base constructor cannot.
class TcxCustomGridDetailsSiteViewInfo : public TComponent {
  TRENVIK_CLASS(TcxCustomGridDetailsSiteViewInfo, TComponent);

 public:
  explicit TcxCustomGridDetailsSiteViewInfo(TcxGridLevel* ALevel);
  // Defined out of line because tabsViewInfo_ is a unique_ptr to a class that is only forward
  // declared here; destroying it needs the complete type.
  ~TcxCustomGridDetailsSiteViewInfo() override;

  TcxGridLevel* Level() const { return level_; }
  // Null until CreateTabs has run, so code that can be reached before then must test it.
  TcxCustomGridDetailsSiteTabsViewInfo* TabsViewInfo() const { return tabsViewInfo_.get(); }
  RECT Bounds{0, 0, 0, 0};
  int NormalHeight() const { return normalHeight_; }

  virtual int CalculateHeight();
  virtual int CalculateWidth();
  virtual TColor GetEmptyAreaColor();
  virtual TcxCanvas* GetCanvas() = 0;
  virtual RECT GetClientBounds();
  virtual int GetEmptyClientHeight() { return 100; }
  virtual int GetEmptyClientWidth() { return 200; }
  virtual TColor GetFrameColor();
  virtual int GetFrameWidth();
  // GetHeight and GetWidth go through the virtual Calculate methods, so overriding CalculateHeight
  // alone changes both answers. The root site relies on this.
  virtual int GetHeight() { return CalculateHeight(); }
  virtual TcxLookAndFeelPainterClass GetLookAndFeelPainter() = 0;
  virtual int GetMaxHeight() = 0;
  // In effect no limit; a site that has to cap its normal height overrides it.
  virtual int GetMaxNormalHeight() { return cxGridMaxInt; }
  virtual int GetMaxWidth() = 0;
  // The minimum equals the maximum unless overridden, which leaves a site one possible width. A
  // site that may shrink to its contents must override this.
  virtual int GetMinWidth() { return GetMaxWidth(); }
  virtual int GetWidth() { return CalculateWidth(); }
  virtual TcxCustomGridView* GetActiveGridViewValue() = 0;
  virtual TcxGridLevel* GetActiveLevel() = 0;
  virtual bool GetVisible() { return true; }
  virtual void InitTabHitTest(TcxGridDetailsSiteTabHitTest* AHitTest) = 0;
  virtual void Calculate(int ALeft, int ATop);
  virtual void ActivateLevel(TcxGridLevel* ALevel) = 0;
  virtual TcxCustomGridHitTest* GetHitTest(POINT P);
  virtual void UpdateSite(bool AVisible);

  bool HasActiveGridView();
  TcxCustomGridView* GetActiveGridView();
  RECT FrameBounds();
  int NonClientHeight();
  int NonClientWidth();
  // What is left for the view once frame and tabs are taken off. With a limit of 300 and a
  // non-client height of 25 the view gets 275. The result is not clamped, so a limit of 20 would
  // give -5.
  int MaxClientHeight() { return GetMaxHeight() - NonClientHeight(); }
  int MaxClientWidth() { return GetMaxWidth() - NonClientWidth(); }
  void Paint(TcxCanvas* ACanvas);

 protected:
  // Made after construction: the class of the tabs depends on the level's options.
  void CreateTabs();

 private:
  TcxGridLevel* level_;
  std::unique_ptr<TcxCustomGridDetailsSiteTabsViewInfo> tabsViewInfo_;
  // Held weakly, unlike the tabs: the view is a component with a life of its own, and the site
  // must not keep or free it.
  TWeakComponent<TcxCustomGridView> activeGridView_;
  int normalHeight_ = 0;
};

// The row of tabs, written without regard to its direction. Shared code asks for lengths and
// breadths, and the left and top classes answer through GetItemLength and GetItemBreadth. Shared
// code should therefore use those and IsVertical rather than assume that tabs run sideways.
class TcxCustomGridDetailsSiteTabsViewInfo {
 public:
  explicit TcxCustomGridDetailsSiteTabsViewInfo(TcxCustomGridDetailsSiteViewInfo* ASiteViewInfo);
  // Virtual, since the site deletes the left or top tabs through a pointer to this base.
  virtual ~TcxCustomGridDetailsSiteTabsViewInfo();

  TcxCustomGridDetailsSiteViewInfo* SiteViewInfo() const { return site_; }
  RECT Bounds{0, 0, 0, 0};
  int Count() const { return static_cast<int>(items_.size()); }
  // The index is checked by at(): one past the end throws std::out_of_range, and so does -1, which
  // turns into a huge value in the cast.
  TcxCustomGridDetailsSiteTabViewInfo* Items(int AIndex) const { return items_.at(static_cast<size_t>(AIndex)).get(); }
  virtual int Height() = 0;
  virtual int Width() = 0;

  int CalculateLength();
  int CalculateBreadth();
  // Both do nothing by default, and each direction overrides just one: left tabs adjust the height
  // and top tabs the width, the dimension along which their row runs.
  virtual void AdjustHeight(int&) {}
  virtual void AdjustWidth(int&) {}
  virtual int GetActiveTabOffset() = 0;
  TColor GetBackgroundColor();
  virtual bool IsVertical() = 0;
  virtual int GetItemLength(TcxCustomGridDetailsSiteTabViewInfo* ATab) = 0;
  virtual int GetItemBreadth(TcxCustomGridDetailsSiteTabViewInfo* ATab) = 0;
  virtual TcxBorders GetMainLineBorders() = 0;
  virtual RECT GetMainLineBounds() = 0;
  virtual void Calculate(const RECT& ABounds);
  virtual void AdjustClientBounds(RECT& R) = 0;
  TcxCustomGridHitTest* GetHitTest(POINT P);
  void Paint(TcxCanvas* ACanvas);

 protected:
  // Pure virtual, so the items cannot be made from this class's constructor, where the derived
  // override is not yet in place. They have to be created once the object is complete.
  virtual std::unique_ptr<TcxCustomGridDetailsSiteTabViewInfo> CreateItem(TcxGridLevel* ALevel) = 0;
  void CreateItems();
  int height_ = 0;
  int width_ = 0;

 private:
  friend class TcxCustomGridDetailsSiteViewInfo;
  // Plain pointer back to the owner. The site holds this object in tabsViewInfo_, so it outlives
  // the tabs.
  TcxCustomGridDetailsSiteViewInfo* site_;
  std::vector<std::unique_ptr<TcxCustomGridDetailsSiteTabViewInfo>> items_;
};

class TcxGridDetailsSiteLeftTabsViewInfo : public TcxCustomGridDetailsSiteTabsViewInfo {
 public:
  using TcxCustomGridDetailsSiteTabsViewInfo::TcxCustomGridDetailsSiteTabsViewInfo;
  int Height() override;
  int Width() override;
  int GetActiveTabOffset() override { return 3; }
  bool IsVertical() override { return true; }
  int GetItemLength(TcxCustomGridDetailsSiteTabViewInfo* ATab) override;
  int GetItemBreadth(TcxCustomGridDetailsSiteTabViewInfo* ATab) override;
  void AdjustHeight(int& AHeight) override;
  // There is no right border because the client area begins on that side, as AdjustClientBounds
  // shows.
  TcxBorders GetMainLineBorders() override { return {bLeft, bTop, bBottom}; }
  RECT GetMainLineBounds() override;
  void Calculate(const RECT& ABounds) override;
  // Only the left edge moves. With tabs 24 wide, a rectangle from 10 to 200 becomes 34 to 200.
  void AdjustClientBounds(RECT& R) override { R.left += Width(); }

 protected:
  std::unique_ptr<TcxCustomGridDetailsSiteTabViewInfo> CreateItem(TcxGridLevel* ALevel) override;
};

class TcxGridDetailsSiteTopTabsViewInfo : public TcxCustomGridDetailsSiteTabsViewInfo {
 public:
  using TcxCustomGridDetailsSiteTabsViewInfo::TcxCustomGridDetailsSiteTabsViewInfo;
  int Height() override;
  int Width() override;
  int GetActiveTabOffset() override { return 2; }
  bool IsVertical() override { return false; }
  int GetItemLength(TcxCustomGridDetailsSiteTabViewInfo* ATab) override;
  int GetItemBreadth(TcxCustomGridDetailsSiteTabViewInfo* ATab) override;
  void AdjustWidth(int& AWidth) override;
  // The bottom is left open here, as that is where the client area meets the tabs.
  TcxBorders GetMainLineBorders() override { return {bLeft, bTop, bRight}; }
  RECT GetMainLineBounds() override;
  void Calculate(const RECT& ABounds) override;
  void AdjustClientBounds(RECT& R) override { R.top += Height(); }

 protected:
  std::unique_ptr<TcxCustomGridDetailsSiteTabViewInfo> CreateItem(TcxGridLevel* ALevel) override;
};

// One tab, drawn and hit like any other grid cell. It has no canvas or painter of its own: it gets
// both from the site through its row, so it must not be used after the row is gone.
class TcxCustomGridDetailsSiteTabViewInfo : public TcxCustomGridCellViewInfo {
  TRENVIK_CLASS(TcxCustomGridDetailsSiteTabViewInfo, TcxCustomGridCellViewInfo);

 public:
  TcxCustomGridDetailsSiteTabViewInfo(TcxCustomGridDetailsSiteTabsViewInfo* ATabsViewInfo, TcxGridLevel* ALevel);

  TcxCustomGridDetailsSiteTabsViewInfo* TabsViewInfo() const { return tabs_; }
  TcxGridLevel* Level() const { return level_; }
  int Index() const { return index_; }
  bool IsActive();
  bool IsVertical() { return tabs_->IsVertical(); }
  // Being active wins over the cell's own state, so an active tab under the mouse is still painted
  // as pressed.
  TcxGridCellState PaintState() { return IsActive() ? gcsPressed : State(); }
  bool IsNeighbourActive(int AOffset);

  int CalculateHeight() override;
  int CalculateWidth() override;
  TColor GetBorderColor(TcxBorder) override { return clNone; }
  int GetBorderWidth(TcxBorder ASide) override;
  TcxCanvas* GetCanvas() override { return tabs_->SiteViewInfo()->GetCanvas(); }
  TClass GetHitTestClass() override { return TcxGridDetailsSiteTabHitTest::StaticClass(); }
  bool HotTrack() override;
  String GetText() override { return level_->Caption(); }
  RECT GetTextAreaBounds() override;
  void GetViewParams(TcxStyleParams& AParams) override;
  void InitHitTest(TcxCustomGridHitTest* AHitTest) override;
  bool MouseDown(TcxCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override;
  // The caller owns the painter returned.
  std::unique_ptr<TcxCustomGridCellPainter> CreatePainter(TcxCanvas* ACanvas) override;

 protected:
  TcxLookAndFeelPainterClass LookAndFeelPainter() { return tabs_->SiteViewInfo()->GetLookAndFeelPainter(); }

 private:
  TcxCustomGridDetailsSiteTabsViewInfo* tabs_;
  TcxGridLevel* level_;
  // Has no initial value here, so the constructor must set it.
  int index_;
};

class TcxGridDetailsSiteLeftTabViewInfo : public TcxCustomGridDetailsSiteTabViewInfo {
  TRENVIK_CLASS(TcxGridDetailsSiteLeftTabViewInfo, TcxCustomGridDetailsSiteTabViewInfo);

 public:
  using TcxCustomGridDetailsSiteTabViewInfo::TcxCustomGridDetailsSiteTabViewInfo;
  int CalculateHeight() override;
  int CalculateWidth() override;
  TcxAlignmentVert GetAlignmentVert() override { return vaCenter; }
  TcxBorders GetBorders() override;
  // Default arguments are chosen by the static type of the call, so these must stay equal to those
  // of the class through which Calculate is called.
  void Calculate(int ALeft, int ATop, int AWidth = -1, int AHeight = -1) override;
};

class TcxGridDetailsSiteTopTabViewInfo : public TcxCustomGridDetailsSiteTabViewInfo {
  TRENVIK_CLASS(TcxGridDetailsSiteTopTabViewInfo, TcxCustomGridDetailsSiteTabViewInfo);

 public:
  using TcxCustomGridDetailsSiteTabViewInfo::TcxCustomGridDetailsSiteTabViewInfo;
  int CalculateHeight() override;
  int CalculateWidth() override;
  TcxBorders GetBorders() override;
  void Calculate(int ALeft, int ATop, int AWidth = -1, int AHeight = -1) override;
};

// The grid's root site: always fills the grid; its tabs switch the active top level.
class TcxGridTopDetailsSiteViewInfo : public TcxCustomGridDetailsSiteViewInfo {
  TRENVIK_CLASS(TcxGridTopDetailsSiteViewInfo, TcxCustomGridDetailsSiteViewInfo);

 public:
  explicit TcxGridTopDetailsSiteViewInfo(TcxCustomGrid* AGrid);
  ~TcxGridTopDetailsSiteViewInfo() override;

  TcxCustomGrid* Grid() const { return grid_; }
  // Both sizes are the grid's limits, whatever the tabs and the view would need. GetMaxHeight and
  // GetMaxWidth must therefore not be worked out from GetHeight or GetWidth, or the calls would
  // never end.
  int CalculateHeight() override { return GetMaxHeight(); }
  int CalculateWidth() override { return GetMaxWidth(); }
  TcxCanvas* GetCanvas() override;
  TcxLookAndFeelPainterClass GetLookAndFeelPainter() override;
  int GetMaxHeight() override;
  int GetMaxWidth() override;
  TcxCustomGridView* GetActiveGridViewValue() override;
  TcxGridLevel* GetActiveLevel() override;
  void InitTabHitTest(TcxGridDetailsSiteTabHitTest* AHitTest) override;
  void ActivateLevel(TcxGridLevel* ALevel) override;
  void UpdateSite(bool AVisible) override;
  // Freed for a new layout of the same grid: the active view's site stays on the grid.
  void KeepSiteWhenFreed() { keepsSite_ = true; }

 private:
  TcxCustomGrid* grid_;
  // Can only be switched on, so KeepSiteWhenFreed belongs right before the object is freed.
  bool keepsSite_ = false;
};

// The abstract grid view and its family of handlers: controller (input), painter, view data, view
// information (layout, owning the view's site) with its per-row cache, options and styles. Every
// recalculation or repaint a view needs goes to its grid as a change object.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cx/data/cxCustomData.h"
#include "cx/grid/cxGridChanges.h"
#include "cx/grid/cxGridCommon.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Variant.h"

// Binds a grid view to the helper objects that do its work and to the inner window it is shown in.
// The view is the hub: it holds its handlers by unique_ptr, while a handler keeps only a pointer
// back to the view and finds its siblings through it. Handlers and options come from virtual
// factories on first request, so the view must be fully constructed before one is asked for. Input
// reaches the site, which finds the controller through the view info; layout runs in the view
// info, and the painter draws on the same site.
class TcxCustomGrid;
class TcxGridLevel;
class TcxGridSite;
class TApplicationEvents;
class TcxCustomGridView;
class TcxCustomGridController;
class TcxCustomGridPainter;
class TcxCustomGridViewData;
class TcxCustomGridViewInfo;
class TcxCustomGridViewInfoCache;

// What an outside storage service calls to save and restore objects by property name.
class IcxStoredPropertiesObject {
 public:
  virtual void GetStoredObjectName(String& AName) = 0;
  virtual bool GetStoredPropertyNames(TStrings* AProperties) = 0;
  virtual void GetStoredPropertyValue(const String& AName, Variant& AValue) = 0;
  virtual void SetStoredPropertyValue(const String& AName, const Variant& AValue) = 0;

 protected:
  // Protected and not virtual, so nobody can delete an object through this interface; its lifetime
  // stays with whoever holds the concrete object.
  ~IcxStoredPropertiesObject() = default;
};

class IcxStoredPropertiesParent : public IcxStoredPropertiesObject {
 public:
  // Null is a possible answer: the base view makes no children and returns it whatever the name
  // and class, so a caller has to check before using the result.
  virtual TObject* CreateStoredChild(const String& AObjectName, const String& AClassName) = 0;
  virtual void DeleteStoredChild(const String& AObjectName, TObject* AObject) = 0;
  virtual void GetStoredChildren(TStringList* AChildren) = 0;

 protected:
  ~IcxStoredPropertiesParent() = default;
};

// The base of the objects a view makes through its class factories.
class TcxGridViewHandler : public TPersistent {
  TRENVIK_CLASS(TcxGridViewHandler, TPersistent);

 public:
  explicit TcxGridViewHandler(TcxCustomGridView* AGridView) : gridView_(AGridView) {}

  TcxCustomGridView* GridView() const { return gridView_; }
  // The class has no field but the view pointer, so this and the accessors below have to go
  // through the view. Results should not be kept across a rebuild of the view's handlers, because
  // the objects belong to the view.
  TcxCustomGrid* Control() const;
  TcxCustomGridController* Controller() const;
  TcxCustomDataController* DataController() const;
  TcxGridSite* Site() const;
  TcxCustomGridViewData* ViewData() const;
  TcxCustomGridViewInfo* ViewInfo() const;
  TcxLookAndFeelPainterClass LookAndFeelPainter() const;
  void BeginUpdate();
  void EndUpdate();

 private:
  // Borrowed: the view owns its handlers, so a handler must not outlive the view or delete it.
  TcxCustomGridView* gridView_;
};

class TcxCustomGridOptions : public TPersistent {
  TRENVIK_CLASS(TcxCustomGridOptions, TPersistent);

 public:
  explicit TcxCustomGridOptions(TcxCustomGridView* AGridView);
  ~TcxCustomGridOptions() override;

  TcxCustomGridView* GridView() const { return gridView_; }
  TcxLookAndFeelPainterClass LookAndFeelPainter() const;
  void Changed();
  virtual void Notification(TComponent*, TOperation) {}
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;

 protected:
  // Stores a switch and reports the change when it differs.
  void SetOption(bool& AField, bool AValue);

 private:
  // Borrowed like a handler's pointer. An options object lives in the view's TOptions and is
  // destroyed with it.
  TcxCustomGridView* gridView_;
};

class TcxCustomGridOptionsSelection : public TcxCustomGridOptions {
  TRENVIK_CLASS(TcxCustomGridOptionsSelection, TcxCustomGridOptions);

 public:
  using TcxCustomGridOptions::TcxCustomGridOptions;
};

class TcxCustomGridOptionsView : public TcxCustomGridOptions {
  TRENVIK_CLASS(TcxCustomGridOptionsView, TcxCustomGridOptions);

 public:
  using TcxCustomGridOptions::TcxCustomGridOptions;
  // Neither this class nor its base has a field for the scroll style, so the getter and setter
  // work on a value held outside this object.
  TScrollStyle ScrollBars() const;
  void SetScrollBars(TScrollStyle Value);
  void Assign(TPersistent* Source) override;
};

class TcxCustomGridStyles : public TcxStyles {
  TRENVIK_CLASS(TcxCustomGridStyles, TcxStyles);

 public:
  explicit TcxCustomGridStyles(TPersistent* AOwner) : TcxStyles(AOwner) {}
  // The base knows its owner only as a TPersistent, so a concrete styles class has to say which
  // view the styles belong to. The answer is needed before anything here can reach the view.
  virtual TcxCustomGridView* GetGridView() const = 0;
  virtual void GetFakeComponentLinks(std::vector<TComponent*>& AList);
  void GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) override;

 protected:
  void DoChanged(int AIndex) override;
};

// Slots for GetValue and SetStyle. vsCustomLast equals the last slot used here, 0, so a derived
// view that continues the list from vsCustomLast + 1 starts at 1 and does not collide with the
// background. A slot added here must move vsCustomLast along with it.
enum { vsBackground = 0, vsCustomLast = vsBackground };

class TcxCustomGridViewStyles : public TcxCustomGridStyles {
  TRENVIK_CLASS(TcxCustomGridViewStyles, TcxCustomGridStyles);

 public:
  explicit TcxCustomGridViewStyles(TPersistent* AOwner) : TcxCustomGridStyles(AOwner) {}
  TcxCustomGridView* GetGridView() const override;
  TcxStyle* Background() { return GetValue(vsBackground); }
  void SetBackground(TcxStyle* Value) { SetStyle(vsBackground, Value); }
  void GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) override;
  void Assign(TPersistent* Source) override;
};

// Input of a view: what its site receives goes here.
class THintWindow;

class TcxCustomGridController : public TcxGridViewHandler, public IcxMouseTrackingCaller {
  TRENVIK_CLASS(TcxCustomGridController, TcxGridViewHandler);

 public:
  explicit TcxCustomGridController(TcxCustomGridView* AGridView);
  ~TcxCustomGridController() override;

  // The hint over a cell's cut text, laid so that its text lands on the cell's; it lasts while the
  // cursor stays in AHintArea (site coordinates, like ATextRect).
  void ShowHint(const RECT& AHintArea, const RECT& ATextRect, TFont* AFont, bool AMultiLine, const String& AText);
  virtual void HideHint();
  virtual TClass GetHintWindowClass();
  THintWindow* HintWindow() const { return hintWindow_.get(); }
  // Goes through the virtual HideHint, so a controller that overrides hiding also covers the
  // cursor leaving the tracked area.
  void MouseLeave() override { HideHint(); }

  virtual void AfterPaint();
  virtual void BeforePaint();
  virtual bool AcceptsHitTest(TcxCustomGridHitTest* AHitTest);
  virtual void DoExit() {}
  // The decision rests on the hit test alone: a place that names a drag object class, such as a
  // header that can be dragged, counts as a design hit, and a place that names none does not.
  virtual bool IsDesignHitTest(TcxCustomGridHitTest* AHitTest) { return AHitTest->DragAndDropObjectClass() != nullptr; }
  // The base controller describes a view that does not scroll: no wheel scrolling, no pixel scroll
  // bars, and an empty Scroll. A view that scrolls has to override these together, or its bars and
  // its wheel will disagree.
  virtual TcxWheelScrollKind GetMouseWheelScrollingKind() { return wskNone; }
  virtual bool IsPixelScrollBar(TScrollBarKind) { return false; }
  virtual bool MayFocus() { return true; }
  virtual void FocusLost();
  virtual void FocusGained();
  virtual void ControlFocusChanged();
  virtual void CancelMode() {}
  virtual TCursor GetCursor(int X, int Y);
  virtual bool IsFocused() { return false; }
  virtual void InitScrollBarsParameters() {}
  // The position is passed by reference so that an override can correct it. The base leaves it as
  // the caller set it.
  virtual void Scroll(TScrollBarKind, TScrollCode, int&) {}
  virtual void BeginDragAndDrop() {}
  // The flag keeps the caller's value here, since the base writes nothing to it. The same holds
  // for the accept flag of DragOver below.
  virtual void DragAndDrop(POINT, bool&) {}
  virtual void EndDragAndDrop(bool) {}
  virtual bool StartDragAndDrop(POINT P);
  virtual void BeforeStartDrag() {}
  virtual bool CanBeginDrag(int, int) { return true; }
  virtual void DragDrop(TObject*, int, int) {}
  virtual void DragOver(TObject*, int, int, TDragState, bool&) {}
  virtual void EndDrag(TObject*, int, int) {}
  virtual void StartDrag(TDragObject*&) {}
  // Only forwards to DoKeyDown, which leaves two places to override: this one to act before or
  // after the key is handled, DoKeyDown to handle it. An override here that does not call the base
  // keeps the key from DoKeyDown. The key is a reference, so a handler can set it to 0 to mark it
  // as used, as is usual in the VCL.
  virtual void KeyDown(WORD& Key, TShiftState Shift) { DoKeyDown(Key, Shift); }
  virtual void DoKeyDown(WORD&, TShiftState) {}
  virtual void KeyPress(Char&) {}
  virtual void KeyUp(WORD&, TShiftState) {}
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void WndProc(TMessage&) {}

  bool IsDragging() const;
  bool IsDoubleClick() const { return isDoubleClick_; }
  TcxCustomGridCellViewInfo* MouseCaptureViewInfo() const;
  void SetDragAndDropObjectClass(TcxDragAndDropObjectClass AClass);

 private:
  bool isDoubleClick_ = false;
  // THintWindow is only declared at this point, and unique_ptr needs the complete type to delete
  // it. The controller's destructor therefore has to stay in a source file that includes the full
  // class; an inline or defaulted one here would not compile.
  std::unique_ptr<THintWindow> hintWindow_;
  RECT hintTextRect_{};
};

class TcxCustomGridViewInfo;

// The in-control drag of a grid part (headers, sizing edges); its class comes from a hit test.
class TcxCustomGridDragAndDropObject : public TcxDragAndDropObject {
  TRENVIK_CLASS(TcxCustomGridDragAndDropObject, TcxDragAndDropObject);

 public:
  explicit TcxCustomGridDragAndDropObject(TcxControl* AControl) : TcxDragAndDropObject(AControl) {}
  TcxGridSite* Site() const;
  TcxCustomGridView* GridView() const;
  // Pairs with BeforePaint, which sets the flag that this clears. An override of either has to
  // keep the pair balanced, or the repaint request stays at the wrong value after the paint.
  virtual void AfterPaint() { SetRepaintNeeded(false); }
  virtual void BeforePaint() { SetRepaintNeeded(true); }
  // Records where the drag began and ignores the hit test. An override that needs the grid part
  // under the cursor takes it from the second argument and should still call the base, or
  // SourcePoint stays at 0, 0.
  virtual void Init(POINT P, TcxCustomGridHitTest*) { SourcePoint = P; }

  POINT SourcePoint{0, 0};
};

// Paints a view's site: the concrete view paints its cells, the rest is the view's background.
class TcxCustomGridPainter : public TcxGridViewHandler {
  TRENVIK_CLASS(TcxCustomGridPainter, TcxGridViewHandler);

 public:
  explicit TcxCustomGridPainter(TcxCustomGridView* AGridView) : TcxGridViewHandler(AGridView) {}
  ~TcxCustomGridPainter() override;

  TcxCanvas* Canvas() const;
  // Not virtual, so a derived painter cannot replace the frame of a paint; it changes the result
  // through the protected virtual steps, chiefly PaintContent, which is empty here.
  void Paint();
  void ExcludeFromBackground(const RECT& R);
  virtual void DrawFocusRect(const RECT& R, bool AHideFocusRect);

 protected:
  virtual void DrawBackground();
  virtual void AfterPaint();
  virtual void BeforePaint();
  virtual void PaintContent() {}

 private:
  std::unique_ptr<TcxRegion> oldClipRegion_;
  std::unique_ptr<TcxRegion> backgroundRegion_;
};

class TcxCustomGridViewData : public TcxGridViewHandler {
  TRENVIK_CLASS(TcxCustomGridViewData, TcxGridViewHandler);

 public:
  explicit TcxCustomGridViewData(TcxCustomGridView* AGridView) : TcxGridViewHandler(AGridView) {}
};

class TcxCustomGridViewInfoCache;

class TcxCustomGridViewInfoCacheItem : public TObject {
  TRENVIK_CLASS(TcxCustomGridViewInfoCacheItem, TObject);

 public:
  // The index is set once and has no setter, so an item stands for the same row as long as it
  // lives. The cache pointer is borrowed, because the cache owns its items.
  TcxCustomGridViewInfoCacheItem(TcxCustomGridViewInfoCache* ACache, int AIndex) : cache_(ACache), index_(AIndex) {}
  TcxCustomGridViewInfoCache* Cache() const { return cache_; }
  int Index() const { return index_; }
  virtual void UnassignValues(bool) {}

 private:
  TcxCustomGridViewInfoCache* cache_;
  int index_;
};

// Values kept per row between layout passes; forgotten when sizes or data change.
class TcxCustomGridViewInfoCache : public TcxGridViewHandler {
  TRENVIK_CLASS(TcxCustomGridViewInfoCache, TcxGridViewHandler);

 public:
  explicit TcxCustomGridViewInfoCache(TcxCustomGridView* AGridView) : TcxGridViewHandler(AGridView) {}

  // Counts slots in items_. Whether a given slot has been assigned is a separate question,
  // answered by IsItemAssigned.
  int Count() const { return static_cast<int>(items_.size()); }
  void SetCount(int Value);
  TcxCustomGridViewInfoCacheItem* GetItem(int AIndex);
  bool IsItemAssigned(int AIndex) const;
  virtual void UnassignValues(bool AKeepMasterCache);

 protected:
  // The extension point for views that keep more per row: an override returns its own item class,
  // and ownership passes to the cache with the unique_ptr. It should be given the same index as
  // the slot it is made for.
  virtual std::unique_ptr<TcxCustomGridViewInfoCacheItem> CreateItem(int AIndex);

 private:
  std::vector<std::unique_ptr<TcxCustomGridViewInfoCacheItem>> items_;
  std::vector<int> assignedIndexes_;
  bool unassigning_ = false;
};

// The layout of a view for one size of its site; owns the site.
class TcxCustomGridViewInfo : public TcxGridViewHandler {
  TRENVIK_CLASS(TcxCustomGridViewInfo, TcxGridViewHandler);

 public:
  explicit TcxCustomGridViewInfo(TcxCustomGridView* AGridView);
  ~TcxCustomGridViewInfo() override;

  // May make the site, which is why it is not const. Code that runs during teardown, or that only
  // wants to know whether a site exists, should use MadeSite and expect null.
  TcxGridSite* Site();
  // The site when it has been made; never makes one.
  TcxGridSite* MadeSite() const { return site_; }
  RECT Bounds{0, 0, 0, 0};
  POINT MousePos{0, 0};
  bool IsCalculating() const { return calculating_; }
  bool IsUpdatingSite() const { return updatingSite_; }
  bool IsMeasuring() const { return measuring_; }
  void SetMeasuring(bool Value) { measuring_ = Value; }
  void SetInternalUse(bool Value) { internalUse_ = Value; }
  TcxCanvas* Canvas() const;

  void MainCalculate(const RECT& ABounds);
  void UpdateSite(bool AVisible);
  void UpdateMousePos();
  int FontHeight(TFont* AFont);

  virtual void CreateViewInfos() {}
  virtual void DestroyViewInfos(bool) {}
  void RecreateViewInfos();
  virtual TClass GetSiteClass() const;
  virtual void AfterCalculating();
  // Refreshes MousePos before the layout starts. An override that leaves out the base call makes
  // the layout work with the mouse position of an earlier moment.
  virtual void BeforeCalculating() { UpdateMousePos(); }
  virtual void Calculate() {}
  // The whole of Bounds by default. A view that reserves room at its edges, for headers or
  // footers, overrides this to return the smaller rectangle.
  virtual RECT GetClientBounds() { return Bounds; }
  virtual void CalculateHeight(POINT AMaxSize, int& AHeight, bool& AFullyVisible);
  virtual void CalculateWidth(POINT AMaxSize, int& AWidth);
  // A lookup editor's drop-down is sized in whole rows of its view; the base has no rows.
  virtual int GetNearestPopupHeight(int AHeight, bool /*AAdditionalRecord*/) { return AHeight; }
  // Always 0 in the base, whatever the row count: asked for 8 rows it still answers 0. Its
  // neighbour GetNearestPopupHeight returns the height it was given, so 137 stays 137. A view with
  // rows has to override both for a drop-down to fit them.
  virtual int GetPopupHeightForRows(int) { return 0; }
  virtual void ControlFocusChanged() {}
  // Refuses a layout while another is running or while the site is being updated, since either can
  // lead back here. If calculating_ is true, the answer is false even when updatingSite_ is false;
  // both must be clear. An override should add its conditions to this test, not replace it.
  virtual bool CanCalculate() const { return !calculating_ && !updatingSite_; }
  virtual TColor GetBackgroundColor();
  // Virtual although it reads a plain flag, so a derived view information can answer from its own
  // state; callers should ask here and not assume that SetInternalUse decides.
  virtual bool IsInternalUse() const { return internalUse_; }
  virtual void UpdateSiteParent(bool AVisible);
  virtual TcxCustomGridHitTest* GetHitTest(POINT P);
  // Wraps the coordinates in a POINT and calls the virtual GetHitTest, so an override of that one
  // serves both forms. It needs no override of its own.
  TcxCustomGridHitTest* GetHitTestXY(int X, int Y) { return GetHitTest(POINT{X, Y}); }

 private:
  // A raw pointer despite the ownership, so nothing frees the site automatically. It is null until
  // the site is made.
  TcxGridSite* site_ = nullptr;
  bool calculating_ = false;
  bool updatingSite_ = false;
  bool internalUse_ = false;
  bool measuring_ = false;
};

// A cell that belongs to a view: repaints through the grid's change queue.
class TcxCustomGridViewCellViewInfo : public TcxCustomGridCellViewInfo {
  TRENVIK_CLASS(TcxCustomGridViewCellViewInfo, TcxCustomGridCellViewInfo);

 public:
  // The view information must not be null and must outlive the cell: the accessors below
  // dereference it without a check.
  explicit TcxCustomGridViewCellViewInfo(TcxCustomGridViewInfo* AGridViewInfo) : gridViewInfo_(AGridViewInfo) {}
  ~TcxCustomGridViewCellViewInfo() override;

  TcxCustomGridViewInfo* GridViewInfo() const { return gridViewInfo_; }
  TcxCustomGridView* GridView() const { return gridViewInfo_->GridView(); }
  TcxCustomGridController* Controller() const { return gridViewInfo_->Controller(); }
  virtual bool HotTrackOnCalculate() { return false; }
  // A cell that shows hints asks for one at every mouse move over it, for the text at P.
  virtual bool ShowsHint() { return false; }
  virtual RECT GetHintAreaBounds() { return ContentBounds(); }
  // Clears the text and answers false, but leaves the rectangle and the multi-line flag as they
  // were. A caller may therefore read those two only after a true result, and an override that
  // returns true has to fill them.
  virtual bool GetHintInfo(POINT, String& AText, RECT&, bool&) {
    AText.clear();
    return false;
  }
  bool MouseMove(TcxCustomGridHitTest* AHitTest, TShiftState AShift) override;
  TcxCanvas* GetCanvas() override { return gridViewInfo_->Canvas(); }
  TcxControl* GetControl() override;
  bool HasHitTestPoint(TcxCustomGridHitTest* AHitTest) override;
  void InitHitTest(TcxCustomGridHitTest* AHitTest) override;
  void Invalidate() override;

 protected:
  void AfterCalculateBounds(RECT& R) override;

 private:
  TcxCustomGridViewInfo* gridViewInfo_;
};

// Optional groups of stored view properties.
enum TcxGridStorageOption { gsoFilter, gsoSummary };
using TcxGridStorageOptions = Set<TcxGridStorageOption>;

using TcxDataControllerFactory = std::function<std::unique_ptr<TcxCustomDataController>(TComponent* AOwner)>;

// Abstract because CreateDataController has no default: a concrete view has to supply at least its
// data controller, while the other factories have base versions that it may override.
class TcxCustomGridView : public TcxControlChildComponent,
                          public IcxStoredPropertiesParent,
                          public IcxFontListener {
  TRENVIK_CLASS(TcxCustomGridView, TcxControlChildComponent);

 public:
  explicit TcxCustomGridView(TComponent* AOwner);
  ~TcxCustomGridView() override;

  TcxCustomGrid* Grid() const;
  // Looks like a plain getter, but this and the accessors below build the missing set of handlers
  // or options on first call. Code that must not trigger this, for example while the view is being
  // destroyed, should test HasHandlers first.
  TcxCustomGridController* Controller() { return Handlers().controller.get(); }
  TcxCustomDataController* DataController() { return Handlers().dataController.get(); }
  TcxCustomGridPainter* Painter() { return Handlers().painter.get(); }
  TcxCustomGridViewData* ViewData() { return Handlers().viewData.get(); }
  TcxCustomGridViewInfo* ViewInfo() { return Handlers().viewInfo.get(); }
  TcxCustomGridViewInfoCache* ViewInfoCache() { return Handlers().viewInfoCache.get(); }
  TcxCustomGridOptionsSelection* OptionsSelection() { return Options().selection.get(); }
  TcxCustomGridOptionsView* OptionsView() { return Options().view.get(); }
  TcxCustomGridViewStyles* Styles() { return Options().styles.get(); }
  // Copies the contents into the view's own styles object. The argument is not adopted and stays
  // with the caller.
  void SetStyles(TcxCustomGridViewStyles* Value) { Styles()->Assign(Value); }
  TcxGridSite* Site();
  // Builds nothing, unlike ViewInfo. It is true once the view information exists; the site pointer
  // itself comes from MadeSite, which may still be null.
  bool HasSite() const { return handlers_ && handlers_->viewInfo; }
  // The handlers were made (asking for one makes them all).
  bool HasHandlers() const { return handlers_ != nullptr; }
  TcxGridLevel* Level() const { return level_; }
  // Never null: a view without a pattern answers with itself, so shared settings can be read
  // through the result in either case. To learn whether a view has another one as its pattern,
  // compare the result with the view.
  TcxCustomGridView* PatternGridView() { return patternGridView_ ? patternGridView_ : this; }
  int CloneCount() const { return static_cast<int>(clones_.size()); }
  // The index is checked by at: with two clones, 2 throws std::out_of_range, and so does -1, which
  // becomes a huge size_t in the cast.
  TcxCustomGridView* Clones(int AIndex) const { return clones_.at(static_cast<size_t>(AIndex)); }
  bool IsAssigningPattern() const { return assigningPattern_; }
  TcxLookAndFeelPainterClass LookAndFeelPainter() const;
  // The site's: records are dragged from it.
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode Value);
  const String& StorageName() const { return storageName_; }
  void SetStorageName(const String& Value) { storageName_ = Value; }
  TcxGridStorageOptions StorageOptions() const { return storageOptions_; }
  void SetStorageOptions(TcxGridStorageOptions Value) { storageOptions_ = Value; }

  void BeginUpdate();
  void EndUpdate();
  void CancelUpdate();
  void Changed(std::unique_ptr<TcxCustomGridViewChange> AChange);
  // Takes ownership of the change, so the caller must not use the object after passing it with
  // std::move.
  void LayoutChanged(bool AViewOnly = true);
  // The default for AViewOnly is false here but true in LayoutChanged, so bare calls of the two
  // differ in reach. Pass the argument when switching from one to the other.
  void SizeChanged(bool AViewOnly = false, bool AKeepMasterCache = false);
  void ViewChanged(const RECT& ARect);
  void ViewChanged();
  void DataChangedNotify();

  bool IsFocused() const;
  void SetFocused(bool AValue);
  bool IsDetail();
  TcxCustomGridView* MasterGridView();
  int MasterRecordIndex();
  int MasterRowIndex();
  bool HasAsMaster(TcxCustomGridView* AView);
  bool HasDetailLevels() const;
  bool IsPattern();
  // True while the component is being read from a stream. Property setters run then with their
  // neighbours still unread, so work that depends on several properties has to wait for Loaded.
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  void AddClone(TcxCustomGridView* AClone);
  void RemoveClone(TcxCustomGridView* AClone);
  void AssignPattern(TcxCustomGridView* APattern);
  // Takes the address of the caller's pointer, not its value. The pointer has to stay in place
  // until it is unregistered with the same address; an element of a vector that reallocates would
  // leave a stale entry in references_.
  void RegisterReference(TcxCustomGridView** AReference);
  void UnregisterReference(TcxCustomGridView** AReference);
  void Assign(TPersistent* Source) override;

  // Stored properties (the object side of an outside storage service).
  void GetStoredObjectName(String& AName) override;
  // Succeeds without adding a name, so the base view contributes no properties of its own. A
  // derived view adds its names here and must then handle them in the getter and setter below,
  // which ignore unknown names silently.
  bool GetStoredPropertyNames(TStrings*) override { return true; }
  void GetStoredPropertyValue(const String&, Variant&) override {}
  void SetStoredPropertyValue(const String&, const Variant&) override {}
  TObject* CreateStoredChild(const String&, const String&) override { return nullptr; }
  // Destroys the object it is given, so the caller must drop its pointer afterwards. Null is
  // harmless, as delete ignores it. An override that keeps its children in a list has to take the
  // object out of it as well.
  void DeleteStoredChild(const String&, TObject* AObject) override { delete AObject; }
  void GetStoredChildren(TStringList*) override {}

  virtual bool CanFocus();
  virtual void DetailVisibilityChanged(TcxGridLevel*, int, int) {}
  virtual bool IsVisibleOrPattern();
  virtual bool CheckVisible(bool ALevelVisible);
  virtual bool IsControlFocused();
  virtual bool IsSizeDependent() { return false; }
  virtual bool IsVisibleInGrid();
  virtual void RefreshSettings() {}
  // Answers false for every view: the base shows no details, so a view that can act as a master
  // has to override this.
  virtual bool IsDetailVisible(TcxCustomGridView*) { return false; }
  virtual void FocusChanged(bool AFocused);
  virtual void RefreshAfterLoad() { SizeChanged(false, false); }
  virtual void LookAndFeelChanged();
  virtual void SetLevel(TcxGridLevel* ALevel);
  virtual void UpdateControl(TcxUpdateControlInfo*) {}
  virtual void DataChanged() {}
  virtual void RefreshItems() {}
  virtual void SiteSizeChanged(bool AViewOnly, bool AKeepMasterCache);
  bool IsDestroying() const override;
  void SetControl(TcxControl* Value) override;
  // The grid is being freed under a view it does not own: forget it without touching it.
  virtual void GridDestroyed();
  void FontChanged(TObject* Sender, TFont* AFont) override;

  TComponent* GetParentComponent() const override;
  // Depends only on the parent set for streaming and not on the level, so a view that already sits
  // in a level can still answer false here.
  bool HasParent() const override { return streamingParent_ != nullptr; }
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader* Reader) override;

  // The site's input events, kept here so that a form file holds them with the view: the site
  // fires them from its own framework handling, with the site as Sender.
  TNotifyEvent OnDblClick;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TStartDragEvent OnStartDrag;

 protected:
  virtual std::unique_ptr<TcxCustomGridController> CreateController();
  virtual std::unique_ptr<TcxCustomDataController> CreateDataController() = 0;
  virtual std::unique_ptr<TcxCustomGridPainter> CreatePainter();
  virtual std::unique_ptr<TcxCustomGridViewData> CreateViewData();
  virtual std::unique_ptr<TcxCustomGridViewInfo> CreateViewInfo();
  virtual std::unique_ptr<TcxCustomGridViewInfoCache> CreateViewInfoCache();
  virtual std::unique_ptr<TcxCustomGridOptionsSelection> CreateOptionsSelection();
  virtual std::unique_ptr<TcxCustomGridOptionsView> CreateOptionsView();
  virtual std::unique_ptr<TcxCustomGridViewStyles> CreateStyles();
  virtual void ConnectDataController();
  virtual void BeforeAssign(TcxCustomGridView* ASource);
  virtual void AssignProperties(TcxCustomGridView* ASource);
  // Runs BeforeAssign a second time by default. An override of BeforeAssign must therefore bear
  // being called both before and after the properties are copied, unless AfterAssign is overridden
  // too.
  virtual void AfterAssign(TcxCustomGridView* ASource) { BeforeAssign(ASource); }
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The data controller's components, then the style repositories, outside the view's owner.
  void GetFakeComponentLinks(std::vector<TComponent*>& AList) override;

 private:
  friend class TcxCustomGridOptions;
  friend class TcxGridLevel;
  // When the struct is destroyed, its members go in reverse order: the view information cache
  // first, then the view information, and the controller last. Reordering the fields changes which
  // handlers are still alive in another one's destructor.
  struct THandlers {
    std::unique_ptr<TcxCustomGridController> controller;
    std::unique_ptr<TcxCustomDataController> dataController;
    std::unique_ptr<TcxCustomGridPainter> painter;
    std::unique_ptr<TcxCustomGridViewData> viewData;
    std::unique_ptr<TcxCustomGridViewInfo> viewInfo;
    std::unique_ptr<TcxCustomGridViewInfoCache> viewInfoCache;
  };
  // The list holds plain pointers to option objects, while the unique_ptr members own theirs. It
  // is declared first and so outlives them when the struct is destroyed. Styles cannot be in it,
  // because they derive from TcxStyles and not from TcxCustomGridOptions.
  struct TOptions {
    std::vector<TcxCustomGridOptions*> list;
    std::unique_ptr<TcxCustomGridOptionsSelection> selection;
    std::unique_ptr<TcxCustomGridOptionsView> view;
    std::unique_ptr<TcxCustomGridViewStyles> styles;
  };
  // Made on first use: the classes come from virtual operations of the most derived view.
  THandlers& Handlers();
  TOptions& Options();
  void DestroyViewHandlers();

  std::unique_ptr<THandlers> handlers_;
  std::unique_ptr<TOptions> options_;
  bool creatingHandlers_ = false;
  TcxGridLevel* level_ = nullptr;
  TcxCustomGridView* patternGridView_ = nullptr;
  // Plain pointers, so the vector does not keep clones alive. A clone has to be removed before it
  // is freed, or the pattern is left with a dangling entry.
  std::vector<TcxCustomGridView*> clones_;
  std::vector<TcxCustomGridView**> references_;
  TWeakComponent<TcxCustomGrid> streamingParent_;
  bool assigningPattern_ = false;
  // With dmManual the framework does not start a drag on a mouse press by itself; code has to
  // begin it.
  TDragMode dragMode_ = dmManual;
  String storageName_;
  TcxGridStorageOptions storageOptions_;
  TcxControl* fontListenedControl_ = nullptr;
};

// The view's inner control: hands keys, mouse, scrolling, drag and focus to the view's controller.
class TcxGridSite : public TcxControl {
  TRENVIK_CLASS(TcxGridSite, TcxControl);
  TRENVIK_MESSAGES(TcxGridSite);

 public:
  using TCreateArg = TcxCustomGridViewInfo;
  explicit TcxGridSite(TcxCustomGridViewInfo* AViewInfo);
  ~TcxGridSite() override;

  TcxCustomGridViewInfo* ViewInfo() const { return viewInfo_; }
  TcxCustomGridView* GridView() const { return viewInfo_->GridView(); }
  TcxCustomGridController* Controller() const { return viewInfo_->Controller(); }
  TcxCustomGrid* Container() const;
  // Being parked is not a flag but a place: the site counts as parked when its left edge is
  // exactly at the invisible coordinate. Code that moves a parked site sideways, even by one
  // pixel, ends that state.
  bool IsParked() const { return Left() == cxGridInvisibleCoordinate; }
  void SetParent(TWinControl* AParent) override;
  TcxCanvas* PaintCanvas() { return Canvas(); }
  // Lets other classes feed a press to the site as if it came from the mouse. It calls the virtual
  // MouseDown, so the press takes the usual path to the controller.
  void DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) { MouseDown(Button, Shift, X, Y); }

  // Scroll bars are being recomputed right now.
  bool IsUpdatingScrollBars() const { return updatingScrollBarsNow_; }

 public:
  bool AllowMouseWithoutFocus() override;
  void BoundsChanged() override;
  bool CanBeginDrag(int X, int Y) override;
  void ResetMouseCaptureObject() override;
  void DoExit() override;
  void FocusChanged() override;
  bool MayFocusOnChildClick(TWinControl* AChild) override;
  TCursor GetCursor(int X, int Y) override;
  bool IsFocused() override;
  TcxWheelScrollKind GetMouseWheelScrollingKind() override;
  bool IsPixelScrollBar(TScrollBarKind AKind) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  bool MayFocus() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
  bool DoMouseWheelDown(TShiftState Shift, POINT MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, POINT MousePos) override;
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void InitScrollBarsParameters() override;
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, int& APos) override;
  void UpdateScrollBars() override;
  void BeginDragAndDrop() override;
  void DragAndDrop(POINT P, bool& Accepted) override;
  void EndDragAndDrop(bool Accepted) override;
  bool StartDragAndDrop(POINT P) override;
  // Actions the site declines go to the focused view's data controller (dataset actions).
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  // The framework's drag of the site itself (records) and of objects over it.
  void DoStartDrag(TDragObject*& DragObject) override;
  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, int X, int Y) override;
  void DoEndDragInternal(TObject* Target, int X, int Y) override;

 private:
  void CMGridSizeChanged(TMessage& Message);
  void WMCaptureChanged(TMessage& Message);
  // A site that leaves the keyboard to another control (the list of a drop-down whose edit keeps
  // the focus) still ends its drag on Esc.
  void WatchEscapeWhileDragging();

  // Borrowed: the view information owns the site, so the site must not delete it. It is
  // dereferenced without a check by GridView and Controller, and so has to be valid for as long as
  // the site can receive messages.
  TcxCustomGridViewInfo* viewInfo_;
  // TApplicationEvents is only declared in this header, so the site's destructor has to be defined
  // where the full class is known.
  std::unique_ptr<TApplicationEvents> escapeWatch_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  bool updatingScrollBarsNow_ = false;
};

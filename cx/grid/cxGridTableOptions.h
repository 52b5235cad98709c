// The option objects of record-based views: behaviour, what the mouse may change, data, selection
// and view options.
#pragma once

#include "cx/grid/cxGridCustomView.h"
#include "platform/classes/WeakComponent.h"

class TcxCustomGridTableItem;

// A switch of an option object that reports a change (the view lays itself out again).
#define TRENVIK_GRID_OPTION(Name, Default)                  \
 public:                                                    \
  bool Name() const { return Name##_; }                     \
  void Set##Name(bool Value) { SetOption(Name##_, Value); } \
                                                            \
 private:                                                   \
  bool Name##_ = Default

// A switch read only when it is needed: stored without notification.
#define TRENVIK_GRID_FLAG(Name, Default)          \
 public:                                          \
  bool Name() const { return Name##_; }           \
  void Set##Name(bool Value) { Name##_ = Value; } \
                                                  \
 private:                                         \
  bool Name##_ = Default

class TcxCustomGridTableItem;

// Whether an item's cells show their editor's buttons: by the view's ShowEditButtons, never, always.
TRENVIK_ENUM(TcxGridItemShowEditButtons, isebDefault, isebNever, isebAlways);

// What the user may do with one item; the view's own options still apply on top of them.
class TcxCustomGridTableItemOptions : public TPersistent {
  TRENVIK_CLASS(TcxCustomGridTableItemOptions, TPersistent);
  TRENVIK_GRID_FLAG(Grouping, true);
  TRENVIK_GRID_FLAG(Moving, true);
  TRENVIK_GRID_FLAG(Sorting, true);

 public:
  explicit TcxCustomGridTableItemOptions(TcxCustomGridTableItem* AItem = nullptr) : item_(AItem) {}
  TcxCustomGridTableItem* Item() const { return item_; }
  void Assign(TPersistent* Source) override;
  bool Editing() const { return editing_; }
  // Off closes the item's open editor.
  void SetEditing(bool Value);
  bool Filtering() const { return filtering_; }
  // Off keeps the item out of the filter builder's list and its header's filter button.
  void SetFiltering(bool Value);
  bool Focusing() const { return focusing_; }
  // Off takes the focus from the item.
  void SetFocusing(bool Value);
  bool IncSearch() const { return incSearch_; }
  // Off ends an incremental search running in the item.
  void SetIncSearch(bool Value);
  TcxGridItemShowEditButtons ShowEditButtons() const { return showEditButtons_; }
  // The item's cells are laid out again.
  void SetShowEditButtons(TcxGridItemShowEditButtons Value);

 private:
  TcxCustomGridTableItem* item_;
  bool editing_ = true;
  bool filtering_ = true;
  bool focusing_ = true;
  bool incSearch_ = true;
  TcxGridItemShowEditButtons showEditButtons_ = isebDefault;
};

TRENVIK_ENUM(TcxGridDragFocusing, dfNone, dfDragOver, dfDragDrop);
TRENVIK_ENUM(TcxGridShowEditButtons, gsebNever, gsebForFocusedRecord, gsebAlways);

class TcxCustomGridTableOptionsBehavior : public TcxCustomGridOptions {
  TRENVIK_CLASS(TcxCustomGridTableOptionsBehavior, TcxCustomGridOptions);
  TRENVIK_GRID_FLAG(CellHints, false);
  TRENVIK_GRID_FLAG(DragHighlighting, true);
  TRENVIK_GRID_FLAG(DragOpening, true);
  TRENVIK_GRID_FLAG(DragScrolling, true);
  TRENVIK_GRID_FLAG(FocusCellOnCycle, false);
  TRENVIK_GRID_FLAG(FocusFirstCellOnNewRecord, false);
  TRENVIK_GRID_FLAG(GoToNextCellOnEnter, false);
  TRENVIK_GRID_FLAG(ImmediateEditor, true);
  TRENVIK_GRID_FLAG(PullFocusing, false);

 public:
  using TcxCustomGridOptions::TcxCustomGridOptions;
  bool AlwaysShowEditor() const { return alwaysShowEditor_; }
  // On a shown view the focused cell's editor opens (or closes) at once.
  void SetAlwaysShowEditor(bool Value);
  TcxGridDragFocusing DragFocusing() const { return dragFocusing_; }
  void SetDragFocusing(TcxGridDragFocusing Value) { dragFocusing_ = Value; }
  bool FocusCellOnTab() const { return focusCellOnTab_; }
  // The grid control takes the Tab key while cells are focused by it.
  void SetFocusCellOnTab(bool Value);
  bool IncSearch() const { return incSearch_; }
  // Switching off ends a running incremental search first.
  void SetIncSearch(bool Value);
  TcxCustomGridTableItem* IncSearchItem() const { return incSearchItem_.Get(); }
  void SetIncSearchItem(TcxCustomGridTableItem* Value);
  void Assign(TPersistent* Source) override;

 private:
  bool alwaysShowEditor_ = false;
  TcxGridDragFocusing dragFocusing_ = dfNone;
  bool focusCellOnTab_ = false;
  bool incSearch_ = false;
  // Any item may be named, not only one of this view's: it reads nil once the item is freed.
  TWeakComponent<TcxCustomGridTableItem> incSearchItem_;
};

// Item-level permissions; the table view publishes them as ColumnGrouping, ColumnMoving, ColumnSorting.
class TcxCustomGridTableOptionsCustomize : public TcxCustomGridOptions {
  TRENVIK_CLASS(TcxCustomGridTableOptionsCustomize, TcxCustomGridOptions);
  TRENVIK_GRID_FLAG(ItemGrouping, true);
  TRENVIK_GRID_FLAG(ItemMoving, true);
  TRENVIK_GRID_FLAG(ItemSorting, true);

 public:
  using TcxCustomGridOptions::TcxCustomGridOptions;
  void Assign(TPersistent* Source) override;
};

class TcxCustomGridTableOptionsData : public TcxCustomGridOptions {
  TRENVIK_CLASS(TcxCustomGridTableOptionsData, TcxCustomGridOptions);
  TRENVIK_GRID_OPTION(Appending, false);
  TRENVIK_GRID_OPTION(CancelOnExit, true);
  TRENVIK_GRID_OPTION(Deleting, true);
  TRENVIK_GRID_OPTION(DeletingConfirmation, true);
  TRENVIK_GRID_OPTION(Inserting, true);

 public:
  using TcxCustomGridOptions::TcxCustomGridOptions;
  bool Editing() const { return editing_; }
  // Off closes an open editor.
  void SetEditing(bool Value);
  void Assign(TPersistent* Source) override;

 private:
  bool editing_ = true;
};

class TcxCustomGridTableOptionsSelection : public TcxCustomGridOptionsSelection {
  TRENVIK_CLASS(TcxCustomGridTableOptionsSelection, TcxCustomGridOptionsSelection);
  TRENVIK_GRID_OPTION(HideFocusRect, true);
  TRENVIK_GRID_OPTION(HideSelection, false);
  TRENVIK_GRID_OPTION(InvertSelect, true);
  TRENVIK_GRID_FLAG(UnselectFocusedRecordOnExit, true);

 public:
  using TcxCustomGridOptionsSelection::TcxCustomGridOptionsSelection;
  bool CellSelect() const { return cellSelect_; }
  // On gives the focus to the first cell that can take it; off takes it from the focused cell.
  void SetCellSelect(bool Value);
  // Kept by the data controller as its multi-selection switch.
  bool MultiSelect() const;
  void SetMultiSelect(bool Value);
  void Assign(TPersistent* Source) override;

 private:
  bool cellSelect_ = true;
};

class TcxCustomGridTableOptionsView : public TcxCustomGridOptionsView {
  TRENVIK_CLASS(TcxCustomGridTableOptionsView, TcxCustomGridOptionsView);
  TRENVIK_GRID_OPTION(CellEndEllipsis, false);
  TRENVIK_GRID_OPTION(ItemCaptionEndEllipsis, false);

 public:
  using TcxCustomGridOptionsView::TcxCustomGridOptionsView;
  bool CellAutoHeight() const { return cellAutoHeight_; }
  void SetCellAutoHeight(bool Value) { SetSizeOption(cellAutoHeight_, Value); }
  int CellTextMaxLineCount() const { return cellTextMaxLineCount_; }
  // A negative count becomes 0 (no limit).
  void SetCellTextMaxLineCount(int Value);
  bool ItemCaptionAutoHeight() const { return itemCaptionAutoHeight_; }
  void SetItemCaptionAutoHeight(bool Value) { SetSizeOption(itemCaptionAutoHeight_, Value); }
  TcxGridShowEditButtons ShowEditButtons() const { return showEditButtons_; }
  void SetShowEditButtons(TcxGridShowEditButtons Value);
  void Assign(TPersistent* Source) override;

 protected:
  // Stores a switch and asks the view for a new size when it differs.
  void SetSizeOption(bool& AField, bool AValue);

 private:
  bool cellAutoHeight_ = false;
  int cellTextMaxLineCount_ = 0;
  bool itemCaptionAutoHeight_ = false;
  TcxGridShowEditButtons showEditButtons_ = gsebNever;
};

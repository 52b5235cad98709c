// The data-aware grid: dataset records as rows. Its option sets are mapped onto the engine's option
// words; three loading modes decide how records become nodes. Load-all mode (every record a node,
// each node carrying its record's key) is the people list's.
#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "dx/dbgrid/dxDBCtrl.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/dbgrid/dxDBGridLoadedContent.h"
#include "dx/dbgrid/dxDBGridOptions.h"
#include "dx/dbgrid/dxDBGridSummaryGroups.h"
#include "dx/treelist/dxTLNodeAllocator.h"
#include "platform/classes/WeakComponent.h"

class TCustomdxDBGrid;
class TdxDBGridFilterPopupListBox;
struct TRecordChange;

// What only a group row holds: the group's value and its summaries. Record rows, nearly all of a
// million, carry none of it.
struct TdxDBGridGroupData : TdxTextNodeExtra {
  Variant Value = Null();
  // The summary of the group column, in extended precision, and the records below.
  long double SummaryValue = 0;
  bool HasSummaryValue = false;
  int SummaryRecordCount = 0;
  // One entry per item of the level's summary group, made by the first value added.
  std::vector<TdxSummaryAccumulator> SummaryValues;
};

class TdxDBGridNode : public TdxDBTreeListControlNode {
  TRENVIK_CLASS(TdxDBGridNode, TdxDBTreeListControlNode);

 public:
  explicit TdxDBGridNode(TCustomdxTreeList* Owner) : TdxDBTreeListControlNode(Owner) {}
  ~TdxDBGridNode() override { ReleaseFromOwner(); }
  // Deletes the node's own record (a group row's nothing). In dataset-window mode only the focused
  // row's: another row raises EInvaliddxTreeListOperation and deletes nothing.
  void DeleteRecord() override;

  int RecordIndex = 0;
  // A node never written as a group reads an empty group (a Null value, no summaries).
  const TdxDBGridGroupData& Group() const;
  TdxDBGridGroupData& EditGroup();
};

// Every node of the grid is a TdxDBGridNode.
inline TdxDBGridNode* GridNode(TdxTreeListNode* Node) { return static_cast<TdxDBGridNode*>(Node); }

class TdxDBGridColumn : public TdxDBTreeListColumn {
  TRENVIK_CLASS(TdxDBGridColumn, TdxDBTreeListColumn);

 public:
  explicit TdxDBGridColumn(TComponent* AOwner) : TdxDBTreeListColumn(AOwner) {}
};

class TdxDBGridMaskColumn : public TdxDBTreeListMaskColumn {
  TRENVIK_CLASS(TdxDBGridMaskColumn, TdxDBTreeListMaskColumn);

 public:
  explicit TdxDBGridMaskColumn(TComponent* AOwner) : TdxDBTreeListMaskColumn(AOwner) {}
};

class TCustomdxDBGrid : public TCustomdxDBTreeListControl {
  TRENVIK_CLASS(TCustomdxDBGrid, TCustomdxDBTreeListControl);
  TRENVIK_MESSAGES(TCustomdxDBGrid);

 public:
  explicit TCustomdxDBGrid(TComponent* AOwner);
  ~TCustomdxDBGrid() override;

  // --- Option sets ---
  TdxDBGridOptionsBehavior OptionsBehavior() const { return optionsBehavior_; }
  void SetOptionsBehavior(TdxDBGridOptionsBehavior Value);
  TdxDBGridOptionsCustomize OptionsCustomize() const { return optionsCustomize_; }
  void SetOptionsCustomize(TdxDBGridOptionsCustomize Value);
  TdxDBGridOptionsDB OptionsDB() const { return optionsDB_; }
  void SetOptionsDB(TdxDBGridOptionsDB Value);
  TdxDBGridOptionsView OptionsView() const { return optionsView_; }
  void SetOptionsView(TdxDBGridOptionsView Value);
  void ClearAutoHeaderPanelHeight() override;
  TdxDBGridOptions Options() const { return TdxDBGridOptions::FromBits(options_); }
  void SetOptions(TdxDBGridOptions Value);
  TdxDBGridOptionsEx OptionsEx() const { return TdxDBGridOptionsEx::FromBits(optionsEx_); }
  void SetOptionsEx(TdxDBGridOptionsEx Value);
  bool PartialLoad() const { return optionsDB_.Contains(edgoPartialLoad); }
  void SetPartialLoad(bool Value);
  bool UseBookmarks() const { return optionsDB_.Contains(edgoUseBookmarks); }
  void SetUseBookmarks(bool Value);
  bool DefaultFields() const { return defaultFields_; }
  void SetDefaultFields(bool Value);
  int PartialLoadBufferCount() const { return partialLoadBufferCount_; }
  void SetPartialLoadBufferCount(int Value) { partialLoadBufferCount_ = Value; }
  bool ShowSummaryFooter() const { return ShowFooter(); }
  void SetShowSummaryFooter(bool Value) { SetShowFooter(Value); }
  const String& SummarySeparator() const { return summarySeparator_; }
  void SetSummarySeparator(const String& Value);

  // --- Loading modes ---
  bool CanUseDataSetWindow();
  bool IsPartialLoadMode() { return CanUseDataSetWindow() && PartialLoad(); }
  bool IsDataSetWindowMode() { return CanUseDataSetWindow() && !PartialLoad(); }
  bool IsLoadAllMode() { return !CanUseDataSetWindow(); }
  int GroupCount() const { return static_cast<int>(groupColumns_.size()); }
  // Records walked by the last load.
  int RecordCount() const { return recordCount_; }
  // Every node the grid has made so far. A node made anew may take a freed one's memory: this
  // tells rows kept by a change from rows made again, at no cost to a million rows.
  UInt64 NodesMade() const { return nodesMade_; }

  // --- The data-aware base's questions ---
  TdxDBTreeListControlDataLink* GetDataLink() const override { return dataLink_.get(); }
  void SetDataSource(TDataSource* Value);
  TDataSource* DataSource() const { return dataLink_->DataSource(); }
  bool GetDefaultFields() override { return defaultFields_; }
  bool IsCancelOnExit() override { return Options().Contains(egoCancelOnExit); }
  bool CanInsertRecords() override { return Options().Contains(egoCanInsert); }
  bool CanNavigate() override { return IsDataSetWindowMode() || Options().Contains(egoCanNavigation); }
  bool IsKeyFieldMissing() override { return !BoundKeyField() && !IsDataSetWindowMode(); }
  bool IsLoadAllRecords() override { return IsLoadAllMode(); }
  bool IsUseBookmarks() override { return UseBookmarks() || IsDataSetWindowMode(); }
  void SetInternalChange(bool Value) override { internalChange_ = Value; }
  bool IsInternalChange() override { return internalChange_ || locatingByKey_; }
  bool UseLocate();
  TClass GetDefaultColumnClass() const override { return TdxDBGridColumn::StaticClass(); }
  TClass GetColumnClassForField(TField* Field) const override;
  bool IsAutoSort() override { return IsLoadAllMode() && OptionsEx().Contains(egoAutoSort); }
  bool IsMultiSort() override { return !IsDataSetWindowMode() && OptionsEx().Contains(egoMultiSort); }
  // A double click on a record row is always the grid's; elsewhere (a group row) only with egoDblClick.
  bool CanDblClick() override { return recordDoubleClick_ || Options().Contains(egoDblClick); }

  // --- Loading and record sync ---
  void ReloadGrid();
  virtual void ReloadNodes();
  void SyncFocusWithRecord();
  void FocusNodeByKey();
  // Moves the dataset to Node's record: by its key when ByLocate, else by its record distance from
  // the focused node, checked against the key when a key field is bound. False when not reached.
  bool LocateNodeRecord(TdxDBGridNode* Node, bool ByLocate);

  void DoLinkActive(bool Active) override;
  void DoDataChanged() override;
  void DoRecordChanged(TField* Field) override;
  void SettleOwedNodeValues() override;
  void DoScroll(int Distance) override;
  bool IsSyncSelection() override { return OptionsEx().Contains(egoSyncSelection); }
  void RefreshNodeFromRecord(TdxTreeListNode*& Node) override;
  void SetFocusedNode(TdxTreeListNode* Node, int Column, bool MakeVisible) override;
  void GetNodeVariant(TdxTreeListNode* Node, int Column, Variant& Value) override;
  bool GetNodeStoredText(TdxTreeListNode* Node, TdxDBTreeListColumn* Column, std::u16string_view& Text) override;
  void GetNodeString(TdxTreeListNode* Node, int Column, String& Text) override;
  void BeginNodeRead(TdxTreeListNode* Node) override;
  void EndNodeRead(TdxTreeListNode* Node) override;
  void UpdateVisibleRowCount() override;
  // A node stands for another record after every scroll in dataset-window mode.
  bool CanCacheRowHeight() override { return !IsDataSetWindowMode(); }
  // Rows wrap their text or size their preview to it: each row has the height of its record.
  bool HasVariableRowHeights();
  void SetFocusedAbsoluteIndex(int Index) override;
  bool IsFirstRow(TdxTreeListNode* Node) override;
  bool IsLastRow(TdxTreeListNode* Node) override;
  void GetVScrollInfo(int& Min, int& Max, int& Position, int& Page) override;
  void SetTopVisibleNode(TdxTreeListNode* Node) override;
  // In dataset-window mode the wheel moves the current record a row instead of scrolling.
  void MouseWheelScroll(bool Up, int Lines) override;
  // Partial-load mode: Direction 0 around the current record, 1 forward, 2 backward, 3 every record;
  // ScrollMode 0 keeps the focused row's distance from the top, 1 puts it at the top, 2 at the bottom.
  void LoadPartial(int Direction, int ScrollMode);
  bool BofLoaded() const { return bofLoaded_; }
  bool EofLoaded() const { return eofLoaded_; }
  String GetPreviewText(TdxTreeListNode* Node) override;
  String GetFooterCellText(TdxTreeListNode* Node, int Column, int FooterIndex) override;

  // --- Grouping (dxDBGridGrouping.cpp) ---
  TdxDBTreeListColumn* GetGroupColumn(int Level) const;
  // False when the column cannot be grouped (silently, as every refusal here).
  bool AddGroupColumn(int Index, TdxDBTreeListColumn* Column);
  void RemoveGroupColumn(int Index);
  void ClearGrouping();
  void ChangeColumnGroupIndex(TdxDBTreeListColumn* Column, int NewIndex) override;
  // Groups the columns by their GroupIndex, in numeric order, as levels 0, 1, 2, ...
  void Regroup();
  // Grouping changes inside the outermost bracket reload (or regroup) once, at its end.
  void BeginGroupUpdate();
  void EndGroupUpdate();
  virtual bool CanAddGroupColumn(TdxDBTreeListColumn* Column);
  // Searches FirstSibling's siblings from StartIndex for the group of Value: True when found
  // (Found the group), else Found is the sibling to insert a new group before (nullptr: append).
  bool FindGroupNode(TdxTreeListNode* FirstSibling, const Variant& Value, int StartIndex, bool Descending,
                     TdxTreeListNode*& Found);
  int CompareGroupValues(const Variant& A, const Variant& B);
  bool IsGroupNode(TdxTreeListNode* Node) override { return Node && Node->HasChildren(); }
  // Without a colour of their own an ungrouped grid's lines take the button face, unless the
  // system's button face is black or white (the usual cell backgrounds): then the button shadow.
  TColor GetGridLineColor() override;
  void ColumnSorted(TdxTreeListColumn* Column) override;
  // Auto sort: the records within their groups (or the rows, ungrouped) by the primary sort column.
  void ApplySorting() override;
  void AddSortedColumn(TdxTreeListColumn* Column) override;
  // A grouped column orders its level's groups by its own values alone: the records' sort columns
  // take no part in that sort.
  bool IsMultiSortColumn(int Column) override;
  void GetNodeSortValue(TdxTreeListNode* Node, int Column, Variant& Value) override;
  void ColumnFieldChanged(TdxDBTreeListColumn* Column) override;
  // The end of an update bracket's layout reads the columns bound inside it when summaries need
  // them, and loads the nodes again when a read of bound columns found the records changed.
  void RefreshColumns() override;
  void ReadOwedNodeValues() override;
  // The columns bound since the load are read before the rows are painted.
  void Paint() override;
  // A column leaving the grid (also while it is destroyed) leaves the grouping first.
  void RemoveColumn(TdxTreeListColumn* Column) override;
  void RefreshDataLayout() override;
  // The group row's text: the column's caption, " : ", the value, then the summary and a suffix. A
  // group row is one cell over the bands, so this is its text in every column.
  String GetGroupRowText(TdxDBGridNode* Node);
  String GroupSummaryText(TdxDBGridNode* Node, TdxDBTreeListColumn* Column);
  // Group rows are never edited, and their text starts at the left whatever the column's alignment.
  void DoEditing(TdxTreeListNode* Node, bool& Allow) override;
  TAlignment GetCellAlignment(TdxTreeListNode* Node, int Column) override {
    return IsGroupNode(Node) ? taLeftJustify : TCustomdxDBTreeListControl::GetCellAlignment(Node, Column);
  }
  bool CanPlaceEditor() override;
  std::function<void(TObject* Sender, TdxDBTreeListColumn* Column, bool& Allow)> OnAddGroupColumn;
  std::function<void(TObject* Sender, TdxTreeListNode* Node, String& Text)> OnGetGroupRowSuffix;

  // --- Summary groups and group footer rows (dxDBGridSummaryItems.cpp, dxDBGridRowFooter.cpp) ---
  TdxDBGridSummaryGroups* SummaryGroups() const { return summaryGroups_.get(); }
  void SetSummaryGroups(TdxDBGridSummaryGroups* Value) { summaryGroups_->Assign(Value); }
  // The summary group of a group level: the one its column names, or the default group when the
  // column names none and has no summary of its own.
  TdxDBGridSummaryGroup* FindLevelSummaryGroup(int Level) const;
  bool IsRowFooterLevel(int Level) override;
  bool IsExistRowFooterCell(TdxTreeListNode* Node, int Column, int FooterIndex) override;
  // Per group level: empty when its summary group has no items, else for each column index the
  // first item with a kind shown under that column (-1: none). Rebuilt after the node cache is.
  const std::vector<std::vector<int>>& GroupSummaryCellMap();
  void ClearNodeCache() override;
  void ColumnNameChanged(const String& OldName, const String& NewName) override;
  void SummaryDefinitionChanged() override;
  double GetSummaryValueAsFloat(TdxDBGridNode* Node) const { return static_cast<double>(Node->Group().SummaryValue); }
  std::function<void(TObject* Sender, TdxTreeListNode* Group, long double& Value, TDataSet* DataSet)> OnGroupValue;

  // --- The group panel (dxDBGridGroupPanel.cpp) ---
  bool ShowGroupPanel() const { return showGroupPanel_; }
  void SetShowGroupPanel(bool Value);
  TColor GroupPanelColor() const { return groupPanelColor_; }
  void SetGroupPanelColor(TColor Value);
  TColor GroupPanelFontColor() const { return groupPanelFontColor_; }
  void SetGroupPanelFontColor(TColor Value);
  int GetGroupPanelHeight() override;
  // The panel's height for the current grouping, shown or not.
  int FullGroupPanelHeight();
  // Scrolls the rows area by the panel's height, down (Showing) or up, in growing steps that stop
  // after 400 ms; answers the distance moved (dxDBGridGroupPanelSlide.cpp).
  int SlideGroupPanel(bool Showing);
  int GetGroupIndent() override;
  // Box of the group column at Level, in client coordinates.
  RECT GetGroupBoxRect(int Level);
  // The level a column dropped at X would take: the first box whose middle lies right of X.
  int GetGroupDropPosition(int X);
  POINT GetGroupDropArrowsPoint(int Position);
  // The panel in client coordinates; the boxes lie relative to its top-left corner.
  RECT GetGroupPanelRect();
  // Mouse and dragging on the panel (dxDBGridGroupPanelDrag.cpp).
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool IsCustomizingHeaders() override;
  void CalcHeaderDropArrowsPos(POINT& ScreenPoint, TdxHeaderPosInfo* PosInfo, int DragIndex,
                               int PressedIndex) override;
  void GetDragCursor(POINT ClientPoint, TCursor& Cursor) override;
  // Also reports a column's move (OnColumnMoved) once the column stands at its new place, so that
  // the handler sees the columns in their new order; the engine reports it before the move.
  void EndDragHeader(bool Accept) override;
  TdxDBTreeListColumn* PressedGroupColumn() const { return pressedGroupColumn_; }
  std::function<void(TObject* Sender, TdxDBTreeListColumn* Column, int Index, bool& Allow)> OnEndDragGroupColumn;

  // --- Deleting and keys (dxDBGridKeys.cpp) ---
  // The question before deleting, with egoConfirmDelete: False when the user cancels.
  bool ConfirmDelete();
  // Deletes every selected record (group rows left alone) and reloads once afterwards.
  void DeleteSelectedNodes() override;
  bool DoCanNodeSelected(TdxTreeListNode* Node) override;
  // Dataset-window mode: a row is a place in the dataset's buffer that shows another record after
  // every scroll, so the selection holds records by bookmark alone and a row is selected while the
  // record it shows is.
  bool IsNodeSelected(TdxTreeListNode* Node) override;
  void SetNodeSelected(TdxTreeListNode* Node, bool Value) override;
  bool CanSelectRange() override { return !IsDataSetWindowMode(); }
  int CompareWithAnchor(TdxTreeListNode* Node) override;
  void SetSelectionAnchor(TdxTreeListNode* Node) override;
  bool IsNodeRangeSelect() override { return IsDataSetWindowMode(); }
  // Dataset-window mode: selects the records from the anchor to the first (Backward) or last one
  // (Count 0), or to Count records away from the current one.
  void SelectRangeByBookmarks(bool Backward, int Count);
  // Ctrl+Delete, the dataset-window and node keys, then the engine's.
  void HandleRecordKeys(WORD& Key, TShiftState Shift) override;

  // --- Column copies, focus reports and rows as text (dxDBGridColumnCopy.cpp, dxDBGridLoad.cpp,
  // dxDBGridCopyText.cpp) ---
  // The columns of Source copied, and Source's grouping taken over by column name.
  void AssignColumns(TCustomdxTreeListControl* Source) override;
  // Dataset-window mode: the dataset's records (every one, or the selected ones) as lines.
  void CopyAllToStrings(TStrings* Strings) override;
  void CopySelectedToStrings(TStrings* Strings) override;

  // --- Stored layout (dxDBGridLayout.cpp) ---
  void BeginLoadLayout(TdxRegIniWrapper* Wrapper) override;
  void EndLoadLayout(TdxRegIniWrapper* Wrapper) override;
  void LoadColumnLayout(TdxRegIniWrapper* Wrapper, const String& Section, TdxTreeListColumn* Column) override;
  void SaveColumnLayout(TdxRegIniWrapper* Wrapper, const String& Section, TdxTreeListColumn* Column) override;
  void LoadGeneralLayout(TdxRegIniWrapper* Wrapper, const String& Path) override;
  void SaveGeneralLayout(TdxRegIniWrapper* Wrapper, const String& Path) override;

  // --- Filtering (dxDBGridFiltering.cpp) ---
  // Created on first use.
  TdxDBGridFilter* Filter() const;
  void SetFilter(TdxDBGridFilter* Value) { Filter()->Assign(Value); }
  // Load-all mode hides the nodes failing the criteria while they are not empty.
  bool NodeFilterActive() const { return nodeFilterActive_; }
  void UpdateFilterState();
  virtual void FilterChanged();
  virtual void RefilterNodes();
  virtual void PrepareFilterCriteria();
  // Hides Node when it fails the filter, or (Node nullptr) refilters every record node, bringing
  // back the hidden ones that now pass. True when no node was hidden.
  virtual bool FilterNodes(TdxTreeListNode* Node, bool Recalc);
  virtual bool NodeMeetsFilter(TdxTreeListNode* Node);
  // The loaders' question for each new record node.
  virtual bool AcceptNodeByFilter(TdxTreeListNode* Node);
  // Announces the expression text and, with AutoDataSetFilter, hands it to the dataset.
  virtual void ApplyFilter();
  bool IsFilterActive() override;
  bool IsFiltered() override;
  String GetFilterText() override;
  String GetClearFilterCaption() override;
  bool IsFilterStatusVisible() override;
  int GetHeaderFilterButtonState(int Column) override;
  void ClearFilter() override;
  std::function<void(TObject* Sender, TDataSet* DataSet, const String& FilterText)> OnFilterChanged;
  // Supplies a column's drop-down values when the grid does not hold every record as a node.
  std::function<void(TObject* Sender, TdxDBTreeListColumn* Column, Variant& Value, String& DisplayText,
                     bool& RepeatEnumeration)>
      OnEnumFilterValues;

  // --- Export (dxGrExpt.cpp) ---
  // The grid as a BIFF4 worksheet; SaveAll exports every record even when rows are selected.
  void SaveToExcelFile(const String& FileName, bool SaveAll);

  // --- The column filter drop-down (dxDBGridFilterPopup.cpp) ---
  void ShowFilterDropDown(int ColumnIndex) override;
  TdxDBGridFilterPopupListBox* FilterDropDown() const;
  bool FilterDropDownVisible() const { return filterDropDownVisible_; }
  void SetFilterDropDownVisible(bool Value) { filterDropDownVisible_ = Value; }
  void CloseFilterDropDown(bool Accept);
  void WndProc(TMessage& Message) override;
  // Leaving a drag or sizing state closes the drop-down without choosing.
  void CancelDragSizing() override;

  TNotifyEvent OnClearNodeData;
  TNotifyEvent OnReloadGroupList;
  // Paints the group panel's background in place of the grid.
  std::function<void(TObject* Sender, TCanvas* Canvas, const RECT& Rect)> OnBackgroundDrawEvent;
  // After a column was shown or hidden by dragging or from the customizing box.
  std::function<void(TObject* Sender, TdxDBTreeListColumn* Column)> OnShowColumn, OnHideColumn;
  // Every cell, ahead of the columns' and the engine's custom drawing; a group row passes the column
  // grouped at its level.
  TCustomDrawEvent OnCustomDraw;
  bool IsCustomDrawCell(TdxTreeListNode* Node, int Column) override;
  void DoCustomDrawCell(TCanvas* Canvas, const RECT& Rect, bool& Done, TAlignment& Alignment, TFont* Font,
                        TColor& Color, String& Text, bool IsLastCell, bool IsFirstCell, bool NewItemRow,
                        bool IsFocusedCell, bool Selected, int Column, TdxTreeListNode* Node) override;
  void HideColumn(int Column) override;
  void ShowColumn(int BandPos, int RowIndex, int Column, int ColIndex) override;

 protected:
  TdxTreeListNode* CreateNode() override;
  // The first load happens once the whole form is read.
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DrawGroupPanel(TCanvas* Canvas, const RECT& Rect, HBRUSH Background, HBRUSH Header) override;

 private:
  friend class TdxDBGridNode;
  friend class TdxDBGridDataLink;
  // Writes the masters from a legacy set (0 Options, 1 OptionsEx), in the masters' setter order.
  void SetLegacyOptions(int Legacy, UInt64 Bits);
  void ApplyEngineMap(std::span<const TdxGridOptionMapping> Map, UInt64 Master);
  void RecomputeLegacy();
  void LoadAllRecords();
  // The load's nodes made and filled straight from the dataset's stored records, counting them in
  // Index; false, nothing made, when a node needs the cursor on its record.
  bool LoadStoredRecords(const TDataSet& DataSet, int& Index);
  void InsertRecordNode();
  // With egoResetColumnFocus the first column takes the focus.
  void FocusFirstColumnForNewRecord();
  // Node (the focused row) is the row of the dataset's current record, or the row already taking
  // its changes.
  bool ShowsRecordBeingChanged(TdxTreeListNode* Node);
  void PrefillGroupValues(TdxDBGridNode* Node);
  bool IsUntouchedInsert();
  void DeleteByKey();
  bool HandleWindowKey(WORD Key, TShiftState Shift);
  // The bookmark of the record a dataset-window row shows; empty for a row past the records.
  AnsiString WindowRowBookmark(TdxTreeListNode* Node);
  // Node is the record row of the dataset's current record.
  bool IsCurrentRecordRow(TdxTreeListNode* Node);
  bool HandleNodeKey(WORD Key, TShiftState Shift);
  void UngroupUnboundColumns();
  // After a reload: the first record of the current record's top-level group, when it is collapsed.
  void MoveToCollapsedGroupStart();
  void RegroupReload();
  // Makes the record row of Key, or its ancestor at Level, the top row (load-all mode).
  void ShowAtTopAgain(const Variant& Key, int Level);
  // Before a regrouping rebuilds the nodes: a record being edited is posted when changed and given
  // up when not, as the dataset's next move would settle it, instead of being cancelled by the
  // reload. A post that fails leaves the nodes as they were.
  void SettleEditBeforeReload();
  // A data-set-changed refresh: the records are walked again only when the dataset's content
  // moved on since the load-all nodes were filled; a moved cursor only moves the focus.
  void RefreshForDataSetChange();
  TdxDBGridLoadedContent CurrentLoadInputs();
  // The dataset holds the loaded records in another order (dxDBGridReorder.cpp): the nodes are put
  // in that order by key; false, and the nodes as they were, when that cannot be shown to hold.
  bool CanReorderLoadedNodes();
  bool ReorderLoadedNodes();
  // The dataset read single records again or dropped them since the load (dxDBGridRecordChanges.cpp):
  // their nodes are refilled or freed instead of a reload. False when the changes cannot be
  // followed node by node; the nodes may be half followed then and must be reloaded.
  bool FollowRecordChanges();
  bool FollowRecordChange(const TRecordChange& Change);
  // Records, the record nodes, put into Ordered in the dataset's order by one walk of it, each node's
  // RecordIndex set to its record's place. False, the nodes' indexes as they were, when a record has
  // no node of its key or a node no record.
  bool PutRecordNodesInDataSetOrder(const std::vector<TdxTreeListNode*>& Records,
                                    std::vector<TdxTreeListNode*>& Ordered);
  // The integer keys of the dataset's records in its order; false when one is Null.
  bool ReadKeysInDataSetOrder(std::vector<Int64>& Keys);
  // Grouped (dxDBGridGroupedReorder.cpp): the groups stay with their expanded states, values and
  // summaries (the same records in them), and each group's record rows take the dataset's order.
  bool ReorderGroupedNodes();
  // What reordering and ungrouping the loaded nodes both need: a load-all grid whose nodes stand in
  // the dataset's order, with no handler, selection or editor that a reload would serve.
  bool CanRearrangeLoadedNodes();
  // The grouping went and the records did not change: the record rows become the roots again in
  // the dataset's order and only the group rows are freed. False, nothing changed, otherwise.
  bool UngroupLoadedNodes();
  // A new grouping of records that did not change (dxDBGridGroupLoaded.cpp): the record rows are
  // kept and only the group rows made over them. False, nothing changed, when a reload is needed.
  bool CanGroupLoadedNodes();
  bool GroupLoadedNodes();
  // Every group, item and footer summary a load reads from the dataset can be read from the record
  // rows' stored values instead, and no handler wants the dataset on each record.
  bool SummariesReadableFromNodes();
  // True when a summary reads a field no column holds and a full reload may run now to read it.
  bool CanReloadForUnreadableSummaries();
  // Every record row shown, in its records' order (RecordIndex 0, 1, 2, ...); false when the rows
  // are not the records of the last walk, one each.
  bool RecordRowsInRecordOrder(std::vector<TdxTreeListNode*>& Records);
  // Every footer a load reads from the dataset can be read from the record rows' stored values.
  bool FootersReadableFromNodes();
  // Deleting selected records (dxDBGridDeleteRows.cpp): when each deletion removed its one record
  // and nothing else, the deleted rows (and groups left empty) are freed and the summaries
  // recomputed from the rows left, instead of a reload of the rest. False, nothing changed, when the
  // rows did not match the dataset or a reload has more to do.
  bool ForgetDeletedRecordRows(const std::vector<TdxTreeListNode*>& Rows);
  // The root node of the dataset's current record found by its position, when the nodes still
  // stand for the dataset's records in its order and that node carries Key; else nullptr.
  TdxTreeListNode* CurrentRecordNode(const Variant& Key);
  // Grouped: the current record's row found down its group path; its group row when the record is
  // its group's first and its own row was not focused.
  TdxTreeListNode* GroupedNodeOfKey(const Variant& Key);
  // Smart refresh (dxDBGridSmartRefresh.cpp): the grid's data link, which lets a data-set change
  // that would reload everything refresh only the current record's node when that is possible.
  std::unique_ptr<TdxDBTreeListControlDataLink> NewDataLink();
  bool CanSmartRefresh();
  // The record rows held, shown or hidden by the filter.
  int RecordRowCount();
  void SmartRefreshRecord();
  // After the smart refresh of Node (nullptr: a node freed): refiltered, or moved to its group with
  // the summaries computed again.
  void FollowRefreshedRecord(TdxTreeListNode* Node);
  bool RefreshSmartly();
  // Dataset-window mode: the scroll bar moves the dataset (dxDBGridWindowScroll.cpp).
  void WMVScroll(TMessage& Message);
  // Dataset-window mode: the buffer as large as the rows that fit, one node per buffered record
  // (never fewer than one), the active record's row focused.
  void SyncWindowRows();
  // SyncWindowRows, and the vertical thumb moved to the current record's place.
  void SyncWindowRowsAndThumb();
  // Puts the vertical thumb at the current record's place (GetVScrollInfo).
  void UpdateWindowThumb();
  int WindowRowCount();
  // With variable row heights: the buffer grown while another record's row fits under the rows,
  // then a last row that fits only partly given up again.
  void FitVariableWindowRows(int RowsHeight);
  void MatchNodesToWindow();
  int WindowRowsHeight();
  bool MoveToWindowRow(TdxTreeListNode* Node);
  TField* WindowRowField(TdxTreeListNode* Node, int Column);
  void GetWindowRowVariant(TdxTreeListNode* Node, int Column, Variant& Value);
  int PartialPageRows();
  int PartialBufferSize();
  TdxDBGridNode* AddPartialNode(bool AtFront, int Index);
  void LoadAllPartial(const AnsiString& Current);  // Current: the current record's bookmark
  void ExtendPartialForScroll(int Distance);

  // The group path found for the record placed last. Records of one group mostly come together, so
  // the next record's values are checked against it before any search. Forgotten as soon as a node
  // was freed since it was filled (a filtered record empties and frees the group it was just put in).
  // A group row met in a load, by its parent and the exact value (an integer or a text) searched.
  struct TKnownGroupKey {
    const TdxTreeListNode* Parent = nullptr;
    TVarType Kind = 0;
    Int64 Number = 0;
    std::u16string_view Text;  // into the group value the entry was made for
    bool operator==(const TKnownGroupKey&) const = default;
  };
  struct TKnownGroupKeyHash {
    size_t operator()(const TKnownGroupKey& Key) const;
  };
  // The key of an exact group value; false for values of other kinds, which are always searched.
  static bool KnownGroupKeyOf(const TdxTreeListNode* Parent, const Variant& Value, TKnownGroupKey& Key);
  struct TGroupPathHint {
    std::vector<Variant> Values;
    std::vector<TdxTreeListNode*> Groups;
    // Group rows already found in this load: a value met again finds its group without a search.
    std::unordered_map<TKnownGroupKey, TdxTreeListNode*, TKnownGroupKeyHash> Known;
    std::deque<Variant> KnownValues;  // the texts the keys point into
    UInt64 FreedNodeCount = 0;        // the engine's count when the groups above were found
  };
  // Grouping: the group path of the current record (or of Source's stored values), made where
  // missing; answers the innermost group node.
  TdxDBGridNode* PlaceInGroups(TdxDBGridNode* Source, int RecordIndex, TGroupPathHint* Hint = nullptr);
  Variant GroupPathValue(int Level, TdxDBGridNode* Source);
  TdxDBGridNode* MakeGroupNode(TdxTreeListNode* Parent, TdxTreeListNode* Before, int Level, const Variant& Value,
                               TdxDBGridNode* Source, int RecordIndex);
  void RenumberGroupColumns();
  // In dataset-window and partial-load modes the dataset gives the records' order: every ungrouped
  // column loses its sort mark (no events) and leaves the sorted columns.
  void DropRecordSortMarks();
  bool IsOverGroupPanel(POINT Client);
  TdxDBTreeListColumn* GetGroupBoxColumnAt(POINT Client);
  POINT ClientCursor();
  // The drop of a dragged header: on the group panel, off it for a box, or the engine's drop.
  void DropDraggedHeader(bool Accept);
  bool GroupedFieldsChanged() const;
  // Group summaries of one record: added to every enclosing group (Source: a node's stored values).
  void BindGroupSummaryFields();
  void AccumulateGroupSummaries(TdxDBGridNode* Group, TdxDBGridNode* Source);
  void FinishGroupSummaries();
  // The focused row's level counts as a change of its own (a group row and its first record).
  TdxChangeNodeInfo CurrentChangeInfo() override;
  // The current record's cell texts as one line.
  String CurrentRecordText();
  // The header line, then Walk's lines with the dataset's controls off and its record kept.
  void CopyWindowRecords(TStrings* Strings, const std::function<void(TDataSet*)>& Walk);
  void BindSummaryItemFields();
  void AccumulateItemSummaries(TdxDBGridNode* Group, int Level, TdxDBGridNode* Source);
  void FinishItemSummaries(TdxDBGridNode* Group);
  String ItemSummaryText(TdxDBGridNode* Node, TdxDBGridSummaryGroup* Group);
  String RowFooterCellText(TdxTreeListNode* Node, int Column, int FooterIndex);
  TdxDBTreeListColumn* SummaryItemColumn(TdxDBGridSummaryItem* Item);
  // Auto sort with a sorted record column: the record rows stand in the grid's order, not the dataset's.
  bool AreRecordsSortedByGrid();
  bool IsGroupedFieldName(const String& FieldName) const;
  // The column of the data index holds texts (its records sort by their cell texts).
  bool IsTextColumn(int Column);
  void TakeFirstRecordIdentity();
  void TakeFirstRecordIdentity(const std::vector<TdxTreeListNode*>& GroupsInTreeOrder);
  // The record rows and the group rows shown, each in tree order (either may be nullptr). A list's
  // rows are all groups or all records: a list of records is taken whole, its nodes unread.
  void CollectRows(std::vector<TdxTreeListNode*>* Records, std::vector<TdxDBGridNode*>* Groups);
  // Moves Node (when given and shown) to the group path of its stored values, then recomputes every
  // group, item and footer summary from the record nodes shown.
  void RefreshGroupsAndSummaries(TdxTreeListNode* Node);
  void AccumulateFooterFromNode(TdxDBGridNode* Record);
  // The footer counted again from Records' stored values, as a reload counts it from the records:
  // the nodes kept by a regrouping or a new order answer a footer set since the load.
  void RecountFooter(const std::vector<TdxTreeListNode*>& Records);
  void SortGroupsBySummary();
  // The expanded groups by their values, kept across a reload that keeps the grouped fields.
  using TGroupPath = std::vector<Variant>;
  std::vector<TGroupPath> SaveExpandedGroups();
  void RestoreExpandedGroups(const std::vector<TGroupPath>& Expanded);
  void SaveSelection();
  void RestoreSelection(TdxDBGridNode* Node);

  std::unique_ptr<TdxDBTreeListControlDataLink> dataLink_;
  std::vector<TdxDBTreeListColumn*> groupColumns_;
  std::vector<TWeakComponent<TField>> groupSummaryFields_;
  std::unique_ptr<TdxDBGridSummaryGroups> summaryGroups_;
  // The summary group of each level, bound before a pass.
  std::vector<TdxDBGridSummaryGroup*> levelSummaryGroups_;
  std::vector<std::vector<int>> groupSummaryCellMap_;
  int groupLockCount_ = 0;
  // Inside the load of a stored layout (its group levels are read before its visibility).
  int layoutLoadDepth_ = 0;
  int lockMode_ = 0;
  std::vector<String> lockedGroupFieldNames_;
  bool groupingChanged_ = false;
  bool forceFullReload_ = false;
  bool regrouping_ = false;
  bool showGroupPanel_ = false;
  TColor groupPanelColor_ = clBtnShadow;
  TColor groupPanelFontColor_ = clBtnFace;
  TWeakComponent<TdxDBTreeListColumn> pressedGroupColumn_;
  bool groupDragPending_ = false;
  bool recordDoubleClick_ = false;  // while a left double click on a record row is handled
  POINT groupPressPoint_{};
  AnsiString rangeAnchorBookmark_;
  std::vector<AnsiString> savedSelectionBookmarks_;
  std::vector<Variant> savedSelectionKeys_;
  TdxDBGridOptionsBehavior optionsBehavior_;
  TdxDBGridOptionsCustomize optionsCustomize_;
  TdxDBGridOptionsDB optionsDB_;
  TdxDBGridOptionsView optionsView_;
  UInt64 options_ = 0;
  UInt64 optionsEx_ = 0;
  bool defaultFields_ = false;
  bool internalChange_ = false;
  bool locatingByKey_ = false;
  bool skipRecordSync_ = false;
  bool syncingFocus_ = false;
  bool syncingRows_ = false;
  int nodeReadDepth_ = 0;
  int savedActiveRecord_ = -1;
  bool inPartialLoad_ = false;
  bool bofLoaded_ = false;
  bool eofLoaded_ = false;
  int partialLoadBufferCount_ = 100;
  int recordCount_ = 0;
  String summarySeparator_ = u", ";
  TdxDBGridNode* changingNode_ = nullptr;
  // Whether a field of the record being inserted changed since the grid put the group values in.
  bool newRecordTouched_ = false;
  bool prefillingGroupValues_ = false;
  // The registry's "Filter" value of the stored layout (dxDBGridFilterLayout.cpp).
  void LoadFilterLayout(TdxRegIniWrapper* Wrapper, const String& Path);
  void SaveFilterLayout(TdxRegIniWrapper* Wrapper, const String& Path);
  // A column leaving the grid takes its conditions along.
  void ForgetFilterColumn(TdxTreeListColumn* Column);
  bool RouteFilterDropDownMessage(TMessage& Message);
  mutable std::unique_ptr<TdxDBGridFilter> filter_;
  std::unique_ptr<TdxDBGridFilterPopupListBox> filterDropDown_;
  bool filterDropDownVisible_ = false;
  bool nodeFilterActive_ = false;
  // Set by a complete load-all walk; what its nodes were filled from.
  std::optional<TdxDBGridLoadedContent> loadedContent_;
  // From the dataset's close to its next opening: a refresh's nodes take the rooms of the ones before.
  std::optional<TdxNodeRoomsKept> roomsKept_;
  bool reorderingNodes_ = false;
  UInt64 nodesMade_ = 0;
  // Columns bound since the load whose values the record rows still lack (dxDBGridColumnFill.cpp).
  std::vector<TdxDBTreeListColumn*> pendingColumnFills_;
  void SetPendingColumnFills(std::vector<TdxDBTreeListColumn*> Columns);
  // A read of pending columns found the records no longer matching the rows: the next place that
  // may reload does.
  bool reloadOwed_ = false;
  bool CanFillColumnInPlace(TdxDBTreeListColumn* Column);
  // A column bound to a field while the rows stand for unchanged records: its values are read into
  // them when first needed (with summaries: now, or at the end of the update bracket) instead of a
  // reload. False when a reload is due.
  bool FillColumnInPlace(TdxDBTreeListColumn* Column);
  // Where the pending columns are read: inside a read of a node or before a paint (no reload, no
  // layout, no summaries), or where a reload may follow.
  enum class TPendingFillPlace { NodeRead, MayReload };
  void FillPendingColumns(TPendingFillPlace Place);
  bool ReadColumnsIntoRecordRows(const std::vector<TdxDBTreeListColumn*>& Columns, TPendingFillPlace Place);
  bool HasSummaries();
};

class TdxDBGrid : public TCustomdxDBGrid {
  TRENVIK_CLASS(TdxDBGrid, TCustomdxDBGrid);

 public:
  explicit TdxDBGrid(TComponent* AOwner) : TCustomdxDBGrid(AOwner) {}
};

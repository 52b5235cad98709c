// The data-aware tree-list control: the common base of the data-aware grid and the data-aware tree.
// It routes a dataset's notifications from its data link to virtual operations, binds columns to
// fields by name (or builds them from the fields), fills nodes from the current record and writes
// in-place edits back into the record. The derived controls own the link and decide how records
// become nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dx/dbgrid/dxDBColumn.h"
#include "dx/dbgrid/dxDBNodeValues.h"
#include "dx/treelist/dxTLControl.h"
#include "dx/treelist/dxTLSharedTexts.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/DataLink.h"
#include "platform/data/RecordStore.h"

class TCustomdxDBTreeListControl;
class TDataSource;

// One node's stored value of one column, beside the cell's display text.
struct TNodeVariantData {
  bool HasFieldValue = false;
  bool HasLookupKey = false;
  // The cell's text is the field's text of FieldValue, made when asked for instead of stored.
  bool TextFromValue = false;
  Variant FieldValue = Null();
  Variant LookupKeyValue = Null();
};

class TdxDBTreeListControlNode : public TdxTreeListTextNode {
  TRENVIK_CLASS(TdxDBTreeListControlNode, TdxTreeListTextNode);

 public:
  explicit TdxDBTreeListControlNode(TCustomdxTreeList* Owner) : TdxTreeListTextNode(Owner) {}
  // OnDeletion handlers still read the key and the values.
  ~TdxDBTreeListControlNode() override { ReleaseFromOwner(); }
  // Deletes the node's record(s) from the dataset; the derived nodes know how.
  virtual void DeleteRecord() {}

  Variant KeyValue = Null();
  // Asks the caches for the node's stored values and texts: a walk over scattered nodes calls it for
  // a node some steps ahead of the one it reads. Always inlined, or the call would be dropped as one
  // without effects.
  [[gnu::always_inline]] void PrefetchStorage() const {
    __builtin_prefetch(values_.Room());
    __builtin_prefetch(Strings.Block());
  }

 private:
  friend class TCustomdxDBTreeListControl;
  // Sparse: only columns whose value differs from "no flags, both Null" keep an entry, so a million
  // nodes of mostly text columns stay small.
  [[no_unique_address]] TdxNodeValueList values_;
};

class TdxDBTreeListControlDataLink : public TDataLink {
  TRENVIK_CLASS(TdxDBTreeListControlDataLink, TDataLink);

 public:
  explicit TdxDBTreeListControlDataLink(TCustomdxDBTreeListControl* Control);
  ~TdxDBTreeListControlDataLink() override;
  TCustomdxDBTreeListControl* Control() const { return control_; }

  bool Modified() const { return modified_; }
  void SetModified() { modified_ = true; }
  // Reloads an edited record into the control, or cancels the dataset's pending change.
  void Reset();

  // The field map: entry i is a dataset field index, -1 for a name that found no field.
  void AddFieldToMap(const String& FieldName);
  void ClearFieldMap() { fieldMap_.clear(); }
  int FieldMapCount() const { return static_cast<int>(fieldMap_.size()); }
  TField* GetMappedField(int Index) const;

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(int Distance) override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;
  void LayoutChanged() override;
  void FocusControl(TField*& Field) override;

 private:
  TCustomdxDBTreeListControl* control_;
  std::vector<int> fieldMap_;
  bool modified_ = false;
};

using TdxGetEditColor = std::function<void(TObject* Sender, TdxTreeListNode* ANode,
                                           TdxDBTreeListColumn* AColumn, TColor& AColor)>;
using TdxGetPreviewTextEvent = std::function<void(TObject* Sender, TdxTreeListNode* Node, String& Text)>;

class TCustomdxDBTreeListControl : public TCustomdxTreeListControl {
  TRENVIK_CLASS(TCustomdxDBTreeListControl, TCustomdxTreeListControl);
  TRENVIK_MESSAGES(TCustomdxDBTreeListControl);

 public:
  explicit TCustomdxDBTreeListControl(TComponent* AOwner);
  ~TCustomdxDBTreeListControl() override;

  // --- What the derived controls decide ---
  virtual TdxDBTreeListControlDataLink* GetDataLink() const = 0;
  TDataSource* GetDataSource() const { return GetDataLink()->DataSource(); }
  TDataSet* GetDataSet() const { return GetDataLink()->DataSet(); }
  virtual bool GetDefaultFields() = 0;
  virtual bool IsCancelOnExit() { return true; }
  // Whether the record being inserted holds no change of the user's (leaving the control cancels
  // it then); values the control itself gave the record do not count where it says so.
  virtual bool IsNewRecordUntouched();
  // OnChangeNodeEx (dxDBCtrlChangeNode.cpp): a selection bracket reports at its end what changed in it.
  void BeginSelection() override;
  void EndSelection() override;
  virtual bool CanInsertRecords() = 0;
  virtual bool CanNavigate() = 0;
  virtual bool IsKeyFieldMissing() = 0;
  virtual bool IsLoadAllRecords() = 0;
  virtual bool IsUseBookmarks() = 0;
  virtual void SetInternalChange(bool Value) = 0;
  virtual bool IsInternalChange() { return false; }
  virtual TClass GetDefaultColumnClass() const { return TdxDBTreeListColumn::StaticClass(); }
  // Every column reads a field: plain tree-list columns are refused.
  TClass ColumnBaseClass() const override { return TdxDBTreeListColumn::StaticClass(); }
  virtual TClass GetColumnClassForField(TField* Field) const;

  // --- Notifications from the data link ---
  // Before a change of the dataset is handled: the values the nodes owe are read while the records
  // may still match them, or the nodes loaded again.
  virtual void SettleOwedNodeValues() {}
  virtual void DoDataChanged() {}
  virtual void DoLinkActive(bool) {}
  virtual void DoRecordChanged(TField*) {}
  virtual void DoScroll(int) {}
  virtual void DoUpdateData() { CloseEditor(); }
  virtual void DoLayoutChanged() {}
  virtual void RefreshNodeFromRecord(TdxTreeListNode*&) {}
  virtual void ColumnFieldChanged(TdxDBTreeListColumn*) {}
  virtual void ColumnNameChanged(const String&, const String&) {}
  virtual void RefreshDataLayout() { LayoutChanged(); }
  // PreviewMaxLength changed while a preview field is bound: nodes holding previews cut to the old
  // length fill them again.
  virtual void PreviewLengthChanged() {}
  // A summary's kind, field, format or group changed: the summaries shown are computed anew.
  virtual void SummaryDefinitionChanged() {}
  // A column's GroupIndex set outside loading; controls without grouping just store it.
  virtual void ChangeColumnGroupIndex(TdxDBTreeListColumn* Column, int NewIndex) {
    Column->StoreGroupIndex(NewIndex);
    Column->Changed(true);
  }

  // --- Properties ---
  const String& KeyField() const { return keyField_; }
  void SetKeyField(const String& Value);
  const String& PreviewFieldName() const { return previewFieldName_; }
  void SetPreviewFieldName(const String& Value);
  int PreviewMaxLength() const { return previewMaxLength_; }
  void SetPreviewMaxLength(int Value);
  int GrIndicatorWidth() const { return grIndicatorWidth_; }
  void SetGrIndicatorWidth(int Value);
  int GetGrIndicatorWidth() override { return grIndicatorWidth_; }
  TdxDBTreeListColumn* Columns(int Index) const { return GetDBColumn(Index); }
  TdxDBTreeListColumn* GetDBColumn(int Index) const;
  TField* BoundKeyField() const { return boundKeyField_; }
  TField* BoundPreviewField() const { return boundPreviewField_; }

  // --- Columns ---
  TdxDBTreeListColumn* FindColumnByFieldName(const String& FieldName) const;
  TdxDBTreeListColumn* FindDBColumnByName(const String& Name) const;
  TField* GetFocusedField();
  void FocusFieldColumn(TField* Field);
  TdxDBTreeListColumn* CreateColumnEx(TClass ColumnClass, TComponent* Owner);
  void AddColumnsFromDataSet(TDataSet* DataSet, TComponent* Owner);
  void DestroyColumns() override;
  void RefreshColumns() override;
  virtual void BuildFieldMap();
  virtual void BindColumnFields();
  // The footer summaries of a load pass: each record taken as it is walked, then the counts and
  // averages finished over RecordCount records and OnCalcSummary fired.
  void AccumulateFooter();
  void FinishFooter(int RecordCount);
  // A column with a footer summary has a cell in the footer, showing its summary's text.
  bool IsExistFooterCell(int Column) override;
  String GetFooterCellText(TdxTreeListNode* Node, int Column, int FooterIndex) override;

  // --- Nodes and values ---
  // Columns bound since the load may owe the nodes their values: the data-aware grid reads them
  // all in one walk of the dataset when they are first needed (dxDBGridColumnFill.cpp). Every read
  // of a node's values or texts asks for them first.
  void SetNodeValuesOwed(bool Value) { nodeValuesOwed_ = Value; }
  void ServeOwedNodeValues() const {
    if (nodeValuesOwed_) const_cast<TCustomdxDBTreeListControl*>(this)->ReadOwedNodeValues();
  }
  // Called while a node is being read: no reload, no layout, no change of the node structure.
  virtual void ReadOwedNodeValues() {}
  virtual void FillNodeValues(TdxTreeListNode* Node);
  // While a load fills its nodes, what each bound column's fill needs is worked out once, not once a
  // cell: its data index and whether its cells are the stored text, copied in place
  // (TdxColumnFillPlanScope pairs them). A change of the column list plans again.
  friend class TdxColumnFillPlanScope;
  void PlanColumnFills();
  void ForgetColumnFills() { columnFills_.reset(); }
  // Whether the planned fills may read every node's cells straight from DataSet's store, as
  // FillNodeFromStore does (dxDBCtrlStoreFill.cpp): each bound column's cells its field's stored
  // text or value as it is, the key field's value too, and no preview. Plans the store's columns.
  bool PlanStoreFills(const TDataSet& DataSet);
  // FillNodeValues for the record stored in Row, without the dataset's cursor on it: the same
  // texts, values and key. Only after PlanStoreFills said yes, while nothing changed the columns.
  void FillNodeFromStore(TdxTreeListNode* Node, const TRecordStore& Store, TRecordId Row);
  void BindPreviewField();
  String CutPreviewText(const String& Text) const;
  void WatchNode(TdxTreeListNode* Node);
  bool IsNodeWatched(TdxTreeListNode* Node) const;
  void UnwatchNode(TdxTreeListNode* Node);
  void GetNodeValueData(TdxTreeListNode* Node, int ColumnIndex, TNodeVariantData& Data) const;
  void SetNodeValueData(TdxTreeListNode* Node, int ColumnIndex, const TNodeVariantData& Data);
  size_t NodeValueCount(TdxTreeListNode* Node) const;
  // Room for Count stored values in the node: a walk adding many columns grows each node once.
  void ReserveNodeValues(TdxTreeListNode* Node, size_t Count);
  void GetNodeColumnValue(TdxTreeListNode* Node, TdxDBTreeListColumn* Column, Variant& Value);
  // The column's value in Node when it is the stored text itself (no field value kept), in place:
  // false when the node keeps a value for the column or its value is read elsewhere.
  virtual bool GetNodeStoredText(TdxTreeListNode* Node, TdxDBTreeListColumn* Column, std::u16string_view& Text);
  // A cell's value: the stored field value when the node keeps one, else its text.
  void GetNodeVariant(TdxTreeListNode* Node, int Column, Variant& Value) override;
  // The stored text (or the text of the stored value), offered to the column's OnGetText.
  void GetNodeString(TdxTreeListNode* Node, int Column, String& Text) override;
  // The cell's text before OnGetText: stored, or made from the stored value.
  void GetNodeCellText(TdxTreeListNode* Node, int Column, String& Text);
  // A text set on a cell replaces the one its value would give.
  void SetNodeString(TdxTreeListNode* Node, int Column, const String& Text) override;
  // Stored values follow their columns as the texts do.
  void MoveColumnValues(int OldIndex, int NewIndex) override;
  void DeleteColumnValues(TdxTreeListNode* Node, int Index) override;
  long double GetNodeColumnFloat(TdxTreeListNode* Node, TdxDBTreeListColumn* Column);
  // Visits every node, each before its children, until Visit answers true; answers that node.
  // Children are reached by index: a sibling walk would search the parent's list at every step.
  template <class F>
  TdxTreeListNode* FindNodeInTreeOrder(F&& Visit) const {
    std::vector<std::pair<const TdxTreeListNode*, int>> stack;
    for (int i = 0; i < GetCount(); ++i) {
      TdxTreeListNode* root = GetItem(i);
      if (Visit(root)) return root;
      stack.assign(1, {root, 0});
      while (!stack.empty()) {
        auto& [parent, next] = stack.back();
        if (next >= parent->GetCount()) {
          stack.pop_back();
          continue;
        }
        TdxTreeListNode* child = parent->GetItem(next++);
        if (Visit(child)) return child;
        if (child->GetCount()) stack.push_back({child, 0});
      }
    }
    return nullptr;
  }
  // Frees Node, or its nearest ancestor that would be left without children.
  void FreeNodeWithEmptyParents(TdxTreeListNode* Node);
  // Equal keys fall back to node order; a missing key compares equal.
  int CompareEqualNodes(TdxTreeListNode* Node1, TdxTreeListNode* Node2) override;
  // The sort marks of the columns that are not grouped go with the sorted-column list.
  void ClearSortedColumns() override;
  // An automatic sort by a column that is not grouped replaces the sort, unless Shift adds to it.
  void PrepareColumnSort(TdxTreeListColumn* Column) override;
  // Without multi-column sort only the first sorted column that is not grouped keeps its mark (a
  // form may store several).
  void KeepSingleSortColumn();
  // The column the nodes are sorted by: the first sorted column that is not grouped; with
  // multi-column sort the first of the sorted-column list (which that column starts when empty).
  TdxDBTreeListColumn* GetPrimarySortColumn();
  int GetIndicatorKind(TdxTreeListNode* Node, bool Selected) override;
  // The new-item row holds a record only while the focused node's record is being inserted.
  bool IsNewItemRowEditing() override;
  // Editing in the new-item row starts a new record: the dataset inserts (dxDBCtrlNewItemRow.cpp),
  // so the typed values never land in the record that was current.
  void BeginNewItemRowEditing(bool& Allow) override;
  void ActivateNewItemRow() override;
  // The new-item row shows the record being inserted, and nothing else.
  String GetNewItemRowText(int Column) override;
  // The framework's dataset actions (first, next, post...) that the control does not take itself
  // act on its dataset (dxDBCtrlActions.cpp).
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  bool IsEmptyReadOnlyDataSet();
  // Read-only, its new editors too, also while the dataset is empty and takes no new records, or a
  // field that ties nodes to records is missing.
  bool IsReadOnly() override;
  // Repaints Node's row when it is on screen.
  void InvalidateNode(TdxTreeListNode* Node);

  // --- Editing ---
  bool CanEditModify() override;
  bool CanEditAcceptChar(Char Key) override;
  const Variant& SavedEditValue() const { return savedEditValue_; }
  void SyncEditorWithField();
  void RefreshCurrentRecord(TField* Field, TdxTreeListNode*& Node);

  // --- Selection (held by record bookmark, or by node) and dataset search ---
  int GetSelectedCount() override { return static_cast<int>(selection_.size()); }
  TdxTreeListNode* GetSelectedNode(int Index) const;
  // The engine's question (its first selected node, its copies of the selection) is the same one.
  TdxTreeListNode* GetSelectedNode(int Index) override { return std::as_const(*this).GetSelectedNode(Index); }
  AnsiString GetSelectedBookmark(int Index) const;
  bool IsNodeSelected(TdxTreeListNode* Node) override;
  // The caller has made Node's record current (bookmark mode reads the current bookmark).
  void SetNodeSelected(TdxTreeListNode* Node, bool Value) override;
  void ClearSelection() override;
  // Nothing while a record is edited; with bookmarks each row of the range is focused in turn, so
  // that its own record's bookmark is the one kept.
  void SelectRange(TdxTreeListNode* Node1, TdxTreeListNode* Node2) override;
  // True hands range selection to the engine (the grid's dataset-window rows).
  virtual bool IsNodeRangeSelect() { return false; }
  // The dataset moved from outside (the control and its editor unfocused): the new current record's
  // row becomes the whole selection.
  void SyncSelection();
  // The control's sync-selection option.
  virtual bool IsSyncSelection() { return false; }
  // The key of the focused row's record; Null without one.
  Variant FocusedRecordKey();
  // A move of the dataset that arrives as a change of its data (Locate, a bookmark) is followed as
  // a scroll is: Before is the focused row's key before the change.
  void SyncSelectionAfterDataChange(const Variant& Before);
  int CompareBookmarkStrings(const AnsiString& A, const AnsiString& B) const;
  bool FindBookmark(const AnsiString& Bookmark, int& Index);
  // Incremental search. With every record loaded, the engine's search over the rows, which gives
  // the found node. Otherwise the dataset is walked to the next record whose column text starts
  // with Text, ignoring case and going round the dataset once (Direction 0 from the current record
  // forward, 1 from the previous one backward, 2 from the next one forward); Node stays nil and
  // the dataset's move focuses the found row.
  bool FindNodeByText(int ColumnIndex, const String& Text, int Direction, TdxTreeListNode*& Node) override;

  // --- The process-wide list of data-aware controls ---
  static void RegisterDBTreeListControl(TCustomdxDBTreeListControl* Control);
  static void UnregisterDBTreeListControl(TCustomdxDBTreeListControl* Control);
  static bool IsDataSetChangingByControls(TDataSet* DataSet);

  TdxGetEditColor OnGetEditColor;
  TNotifyEvent OnChangeNodeEx;
  TTLExpandedEvent OnRefreshNodeData;
  TNotifyEvent OnBeforeCalcSummary;
  TNotifyEvent OnCalcSummary;
  TdxGetPreviewTextEvent OnGetPreviewText;

  bool InKeyDown = false;

  // --- The columns' custom drawing, ahead of the engine's (dxDBCtrlCustomDraw.cpp) ---
  void DoCustomDrawCell(TCanvas* Canvas, const RECT& Rect, bool& Done, TAlignment& Alignment, TFont* Font,
                        TColor& Color, String& Text, bool IsLastCell, bool IsFirstCell, bool NewItemRow,
                        bool IsFocusedCell, bool Selected, int Column, TdxTreeListNode* Node) override;
  bool IsCustomDrawHeader(int Column) override;
  void DoCustomDrawHeader(int Column, TCanvas* Canvas, const RECT& Rect, String& Text, TColor& Color,
                          TFont* Font, TAlignment& Alignment, TdxTreeListColumnSort& Sorted,
                          bool& Done) override;
  bool IsCustomDrawFooter(TdxTreeListNode* Node, int Column, int FooterIndex) override;
  void DoCustomDrawFooter(TCanvas* Canvas, const RECT& Rect, bool& Done, TAlignment& Alignment, TFont* Font,
                          TColor& Color, String& Text, int FooterIndex, int Column,
                          TdxTreeListNode* Node) override;

 protected:
  bool IsLoadingControl() const { return loading_ || IsLoading(); }
  // Set while the control finishes reading its form (held by a TValueScope).
  bool& LoadingControlFlag() { return loading_; }
  void BindKeyField();
  void ClearBoundKeyField() { boundKeyField_ = nullptr; }
  virtual void DoChangeNodeEx();
  void DoSelectedCountChange() override;
  // Fires OnChangeNodeEx when the current record's key or the focused node's selected state (and
  // what CurrentChangeInfo adds) differs from the one last reported.
  // False when OnChangeNodeEx freed the control.
  [[nodiscard]] bool ReportNodeChange();
  // The application's OnKeyDown sees every key first and once, the record keys included (the
  // engine's handling, the one that would call it, never gets those); a key it clears goes no
  // further. HandleRecordKeys acts on the rest.
  void KeyDown(WORD& Key, TShiftState Shift) override;
  // The control's record keys, then the engine's; the base has none of its own.
  virtual void HandleRecordKeys(WORD& Key, TShiftState Shift);
  struct TdxChangeNodeInfo {
    Variant Key = Null();
    int Level = -1;
    bool Selected = false;
  };
  virtual TdxChangeNodeInfo CurrentChangeInfo();
  virtual void DoRefreshNodeData(TdxTreeListNode* Node);
  virtual void DoBeforeCalcSummary();
  TdxTreeListNode* CreateNode() override;
  bool FocusNode(TdxTreeListNode* Node) override;
  // Leaving the control: a new record nobody touched is cancelled (IsCancelOnExit), otherwise an
  // edited cell's value is written into the record.
  void DoExit() override;
  // A record being edited or inserted is posted before a drag starts, so that whoever the drag
  // reaches (a drop handler reading the records) sees it stored.
  void DoStartDrag(TDragObject*& DragObject) override;
  // The hot-tracked cell's column chooses the cursor before OnHotTrackNode has its say.
  void DoHotTrackNode(const TdxTreeListHotTrackInfo& Info, TCursor& Cursor) override;
  void DoDeletion(TdxTreeListNode* Node, TdxTreeListNode* Prior, bool Refocus, bool IsLast,
                  TdxTreeListNode* Next) override;
  void InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) override;
  void SaveEditValue(TdxTreeListNode* Node, int Column, Variant& Value, TdxInplaceEdit* Editor) override;
  // The engine's colour, then OnGetEditColor for the focused node and column.
  TColor GetEditColor() override;
  bool CanPlaceEditor() override;
  void DoEditing(TdxTreeListNode* Node, bool& Allow) override;
  void FillNodePreview(TdxDBTreeListControlNode* Node);
  // Puts a reloaded node back into the selection, at its bookmark's place (or its node's place).
  void RestoreSelectionEntry(const AnsiString& Bookmark, TdxTreeListNode* Node);
  // Selects the records of Bookmarks, given in the dataset's order, as RestoreSelectionEntry does
  // each; a run that all follows the selection is appended at once instead of searched entry by entry.
  void RestoreSelectionRun(std::vector<AnsiString> Bookmarks);
  // Takes the record of Bookmark out of the selection; false when it was not selected.
  bool RemoveSelectionBookmark(const AnsiString& Bookmark);

 private:
  TdxChangeNodeInfo lastChangeInfo_;
  bool nodeValuesOwed_ = false;
  void RebuildDefaultColumns();

  // Horizontal scrolling by whole columns: the line codes step to the previous or next column edge,
  // the thumb lands on the edge nearest its position.
  void WMHScroll(TMessage& Message);
  // Regional settings changed: the cells formatted from values are painted again.
  void CMWinIniChange(TMessage& Message);
  // The left edges of the columns in the first header row of the scrollable bands, in order, and
  // the scrollable bands' width after them.
  std::vector<int> ScrollableColumnEdges();
  int ThumbColumnEdge(int Pos);

  String keyField_;
  String previewFieldName_;
  int previewMaxLength_ = 0;
  int grIndicatorWidth_ = 12;
  std::vector<TdxTreeListNode*> watchedNodes_;
  Variant savedEditValue_ = Unassigned();
  TWeakComponent<TField> boundKeyField_;
  TWeakComponent<TField> boundPreviewField_;
  size_t valueEntriesHint_ = 0;
  enum class TColumnFillKind : std::uint8_t { ByColumn, StoredText, ValueAlone };
  struct TColumnFill {
    TdxDBTreeListColumn* Column;
    // The field bound at the plan: a column bound to another since fills its cells itself.
    TField* Field;
    TColumnFillKind Kind;
    int DataIndex;
    bool NullTextFollowsValue;
    // The dataset's store column the cells are read from by FillNodeFromStore, and whether the
    // store numbers that column's distinct texts.
    int StoreColumn = -1;
    bool StoreNumbersTexts = false;
  };
  struct TColumnFillPlan {
    unsigned ColumnListVersion = 0;
    std::vector<TColumnFill> Fills;
    // The key field's store column for FillNodeFromStore; -1 without a key field.
    int KeyStoreColumn = -1;
    // By fill, the shared numbers of the texts the store numbers, learnt as the nodes are written.
    std::vector<TdxSharedTextMap> StoreTexts;
    // The node's texts whose shared numbers are to be learnt once its block is written: fill, key.
    std::vector<std::pair<size_t, uint32_t>> Unlearnt;
  };
  std::optional<TColumnFillPlan> columnFills_;
  // FillNodeValue's stored-text path with the record's text in place; false when the text is not
  // in the dataset's store as it is (the column then fills the cell itself).
  bool FillStoredText(TdxTreeListNode* Node, const TColumnFill& Fill);
  void FillValueAlone(TdxTreeListNode* Node, const TColumnFill& Fill);
  // What both kinds of fill give a cell, from the field or from the store.
  // Shared, when not kNotShared, is Text's shared number, held: the node takes it as it is.
  void PutStoredText(TdxTreeListNode* Node, const TColumnFill& Fill, std::u16string_view Text, bool IsNull,
                     uint32_t Shared = TdxSharedTexts::kNotShared);
  void PutValueAlone(TdxTreeListNode* Node, const TColumnFill& Fill, const Variant& Value);
  // Adds a value entry for the column, a node's first entry making room for as many as the nodes
  // before it took.
  void AddNodeValue(TdxNodeValueList& Values, int ColumnIndex, bool LookupKey, bool TextFromValue,
                    const Variant& Value);
  // Fills Node's cells by the plan; false when there is none or it stopped holding midway.
  bool FillNodeByPlan(TdxTreeListNode* Node);
  void SetNodeStoredText(TdxTreeListNode* Node, int Column, std::u16string_view Text);
  void KeepCellTextOverValue(TdxTreeListNode* Node, int Column);
  bool loading_ = false;
  bool destroyingDefaultColumns_ = false;
  struct TSelectionEntry {
    AnsiString Bookmark;
    TdxTreeListNode* Node;
  };
  std::vector<TSelectionEntry> selection_;
  struct TFindCache {
    AnsiString Bookmark;
    bool Found = false;
    int Index = -1;
  } findCache_;
  void SelectionChanged() { findCache_.Index = -1; }
  bool MatchesSearch(TField* Field, const String& Text) const;
};

// A walk of the dataset puts it back where it stood (its record, at BOF or EOF) on every exit.
class TDataSetPlaceScope {
 public:
  explicit TDataSetPlaceScope(TDataSet* DataSet);
  ~TDataSetPlaceScope();
  TDataSetPlaceScope(const TDataSetPlaceScope&) = delete;
  TDataSetPlaceScope& operator=(const TDataSetPlaceScope&) = delete;

 private:
  TDataSet* dataSet_;
  AnsiString bookmark_;  // the dataset's bookmark
  bool wasBof_, wasEof_;
};

// Runs the engine's work with the dataset's controls disabled, enabling them again on every exit.
class TDisableControlsScope {
 public:
  explicit TDisableControlsScope(TDataSet* DataSet);
  ~TDisableControlsScope();
  TDisableControlsScope(const TDisableControlsScope&) = delete;
  TDisableControlsScope& operator=(const TDisableControlsScope&) = delete;

 private:
  TDataSet* dataSet_;
};

// Plans the control's column fills for the nodes a load fills, and forgets the plan at its end.
class TdxColumnFillPlanScope {
 public:
  explicit TdxColumnFillPlanScope(TCustomdxDBTreeListControl* Control) : control_(Control) {
    control_->PlanColumnFills();
  }
  ~TdxColumnFillPlanScope() { control_->ForgetColumnFills(); }
  TdxColumnFillPlanScope(const TdxColumnFillPlanScope&) = delete;
  TdxColumnFillPlanScope& operator=(const TdxColumnFillPlanScope&) = delete;

 private:
  TCustomdxDBTreeListControl* control_;
};

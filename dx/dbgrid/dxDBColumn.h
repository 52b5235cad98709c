// The column of the data-aware controls: a tree-list column bound to one dataset field by name. It
// takes its defaults from the field, stores each record's text and value into the node, writes an
// editor's text back into the field and carries the summary and grouping settings of the grid.
#pragma once

#include <memory>

#include "dx/dbgrid/dxDBSummary.h"
#include "dx/treelist/dxTLColumn.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/Field.h"

class TCustomdxDBTreeListControl;
class TdxDBTreeListColumn;

using TColumnGetText = std::function<void(TObject* Sender, TdxTreeListNode* ANode, String& AText)>;
using TdxSummaryEvent = std::function<void(TObject* Sender, TDataSet* DataSet, long double& Value)>;
using TCustomDrawEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, const RECT& ARect, TdxTreeListNode* ANode,
                       TdxDBTreeListColumn* AColumn, const String& AText, TFont* AFont, TColor& AColor,
                       bool ASelected, bool AFocused, bool& ADone)>;
using TCustomDrawHeaderEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, RECT& ARect,
                                                  TdxDBTreeListColumn* AColumn, bool& ADone)>;
using TdxDrawSummaryFooter =
    std::function<void(TObject* Sender, TCanvas* ACanvas, const RECT& ARect, String& AText,
                       TAlignment& AAlignment, TFont* AFont, TColor& AColor, bool& ADone)>;

// The dialog operators of columns whose values are codes (a check state, an image, a lookup key):
// equals, does not equal, blanks and non-blanks.
constexpr int kdxFilterOperatorsOfValues = 195;

class TdxDBTreeListColumn : public TdxTreeListColumn {
  TRENVIK_CLASS(TdxDBTreeListColumn, TdxTreeListColumn);

 public:
  explicit TdxDBTreeListColumn(TComponent* AOwner);
  ~TdxDBTreeListColumn() override;

  TCustomdxDBTreeListControl* GetControl() const;
  // A column read from a form names its control as its parent component.
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader* Reader) override;
  // A renamed column takes the summary items shown under it along.
  void SetName(const String& NewName) override;
  // From another data-aware column: the engine's settings, then its binding and summary group.
  void Assign(TPersistent* Source) override;
  TField* GetBoundField() const { return field_; }
  TField* Field() const { return field_; }
  void SetBoundField(TField* Value) { field_ = Value; }

  const String& FieldName() const { return fieldName_; }
  virtual void SetFieldName(const String& Value);
  // Stores the name without rebinding (the control's automatic column set).
  void SetFieldNameDirect(const String& Value) { fieldName_ = Value; }
  virtual bool StoresFieldValue() { return false; }
  virtual bool HandlesBlobValue() { return false; }
  virtual void FillNodeValue(TdxTreeListNode* Node);
  // Whether FillNodeValue gives each cell its field's stored text (a Null cell keeping its Null
  // value) and nothing else: a load may then copy the text in place for the column.
  virtual bool FillsStoredFieldText() { return ReadsPlainFieldText() && !StoresFieldValue(); }
  // Whether FillNodeValue keeps each cell's field value alone, its text made from it when painted
  // (a number or a date of the record itself).
  virtual bool FillsFieldValueAlone() const;
  // Whether a node keeps only the value of the column's cell and its text is the field's text of
  // that value. Kinds that show another text than the field's (GetFieldCellText) answer false.
  virtual bool TextFollowsValue() const;
  // The cell text of a record whose field holds Value, for a node that kept only the value.
  String CellTextOfValue(const Variant& Value);
  virtual String ValueToText(const Variant& Value);
  // ValueToText of a display text; the text itself unless a kind maps texts (and then overrides both).
  virtual String CellTextOfDisplayText(String Text) { return Text; }
  // A cell text as a row that names the value shows it (a group row): the text itself unless the
  // kind gives its values texts of their own there.
  virtual String GetDisplayTextOf(const String& Text) const { return Text; }
  // The text a cell shows for the bound field's current record.
  virtual String GetFieldCellText();
  // Whether that text is the field's own text as it is; kinds that cut or map it answer false.
  virtual bool CellTextIsFieldText() const { return true; }
  // The field's value kind; varUnboundColumn (the variant "unknown" code) without a bound field.
  virtual TVarType GetValueVarType();
  static constexpr TVarType varUnboundColumn = 0x000D;
  virtual bool IsFieldValueEqual(const Variant& Value);
  virtual bool IsValidFieldChar(Char Key);
  virtual void GetSummaryFooterText(String& Text);
  // The cursor over the column's cell of Node while it is hot-tracked; kinds that want another
  // cursor than the control's normal one change Cursor.
  virtual void GetHotTrackCursor(TdxTreeListNode*, TCursor&) {}
  // The value the node keeps for the column: its stored field value, else its text (Null when empty).
  Variant GetNodeValue(TdxTreeListNode* Node);
  // Reports a change of a setting that affects the binding: of this column, or of all when AllColumns.
  void NotifyFieldChanged(bool AllColumns);
  // The slot of the column's cell values; another column's while it works for a wrapper column.
  int GetDataIndex() const override {
    return borrowedDataIndex_ >= 0 ? borrowedDataIndex_ : inherited::GetDataIndex();
  }
  void SetBorrowedDataIndex(int Value) { borrowedDataIndex_ = Value; }

  // --- The custom filter dialog's value editor (dxDBColumnFilterEdit.cpp) ---
  // A new stand-alone editor of the kind's filter editor class, prepared for filter values.
  TdxInplaceEdit* CreateFilterEdit(TComponent* Owner);
  virtual TdxInplaceEdit* NewFilterEdit(TComponent* Owner);
  virtual void GetFilterEditValue(TdxInplaceEdit* Editor, Variant& Value, String& Text);
  virtual void SetFilterEditValue(TdxInplaceEdit* Editor, const Variant& Value);
  // The dialog operators offered, one bit per operator index (255: all eight).
  virtual int GetFilterOperators() { return 255; }
  virtual void PrepareFilterEdit(TdxInplaceEdit* Editor);

  // --- Engine overrides ---
  void InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) override;
  void SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) override;
  TAlignment GetDefaultAlignment() override;
  String GetDefaultCaption() override;
  int GetDefaultMaxLength() override;
  bool GetDefaultReadOnly() override;
  int GetDefaultWidth() override;
  void RestoreDefaults() override;
  // With the control's automatic column set the field moves with its column, so that the columns,
  // which follow the fields' order, keep the place the column was given.
  void SetIndex(int Value) override;

  // --- Grouping and summaries (the grid's) ---
  int GroupIndex() const { return groupIndex_; }
  // Through the control, which groups or ungroups the column; stored as it is while loading.
  void SetGroupIndex(int Value);
  // The control's renumbering of its grouped columns: stores the level, nothing more.
  void StoreGroupIndex(int Value) { groupIndex_ = Value; }
  bool DisableGrouping() const { return disableGrouping_; }
  void SetDisableGrouping(bool Value);
  TdxSummaryType SummaryType() const { return summaryType_; }
  void SetSummaryType(TdxSummaryType Value);
  bool SortBySummary() const { return sortBySummary_ && summaryType_ != cstNone; }
  void SetSortBySummary(bool Value) { sortBySummary_ = Value && summaryType_ != cstNone; }
  const String& SummaryFormat() const { return summaryFormat_; }
  void SetSummaryFormat(const String& Value) { ChangeSummarySetting(summaryFormat_, Value); }
  const String& SummaryField() const { return summaryField_; }
  void SetSummaryField(const String& Value) { ChangeSummarySetting(summaryField_, Value); }
  const String& SummaryGroupName() const { return summaryGroupName_; }
  void SetSummaryGroupName(const String& Value) { ChangeSummarySetting(summaryGroupName_, Value); }
  TdxSummaryType SummaryFooterType() const { return summaryFooterType_; }
  void SetSummaryFooterType(TdxSummaryType Value);
  const String& SummaryFooterFormat() const { return summaryFooterFormat_; }
  void SetSummaryFooterFormat(const String& Value) { ChangeSummarySetting(summaryFooterFormat_, Value); }
  const String& SummaryFooterField() const { return summaryFooterField_; }
  void SetSummaryFooterField(const String& Value) { ChangeSummarySetting(summaryFooterField_, Value); }
  TField* FooterSummaryField() const { return footerField_; }
  void SetFooterSummaryField(TField* Value) { footerField_ = Value; }
  // The footer accumulator of a load pass.
  void ResetFooter() { footer_ = {}; }
  void AddFooterValue(long double Value) { footer_.Add(summaryFooterType_, Value); }
  void SetFooterValue(long double Value) { footer_.Value = Value; }
  long double FooterValue() const { return footer_.Value; }
  bool FooterHasValue() const { return footer_.HasValue; }

  TColumnGetText OnGetText;
  TdxSummaryEvent OnSummary;
  TdxSummaryEvent OnSummaryFooter;
  // Before the engine's cell drawing and events, which follow only while ADone stays false.
  TCustomDrawEvent OnCustomDraw;
  TCustomDrawHeaderEvent OnCustomDrawHeader;
  TdxDrawSummaryFooter OnDrawSummaryFooter;
  bool HasCustomDraw() override { return TdxTreeListColumn::HasCustomDraw() || OnCustomDraw; }

 protected:
  // Stores a differing value of a summary setting; the control shows the summaries it gives at once.
  template <class V>
  void ChangeSummarySetting(V& Field, const V& Value) {
    if (Field == Value) return;
    Field = Value;
    SummaryChanged();
  }
  void SummaryChanged();
  // Stores a differing value of a kind's setting and reports the change (of the layout when Layout).
  template <class V>
  void ChangeSetting(V& Field, const V& Value, bool Layout) {
    if (Field == Value) return;
    Field = Value;
    Changed(Layout);
  }
  // As ChangeSetting for a setting the cell texts are made with when a record is read: the rows
  // read before it read their texts again.
  template <class V>
  void ChangeTextSetting(V& Field, const V& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed(true);
    NotifyFieldChanged(false);
  }

 private:
  // Whether a load may copy the field's text straight from the record (see FillNodeValue).
  bool ReadsPlainFieldText() const;

  int borrowedDataIndex_ = -1;
  // The cell text of the record being loaded: its room serves every record of a load.
  String loadedCellText_;
  String fieldName_;
  TWeakComponent<TField> field_;
  TWeakComponent<TField> footerField_;
  int groupIndex_ = -1;
  bool disableGrouping_ = false;
  bool sortBySummary_ = false;
  TdxSummaryType summaryType_ = cstNone;
  TdxSummaryType summaryFooterType_ = cstNone;
  String summaryFormat_, summaryField_, summaryGroupName_;
  String summaryFooterFormat_, summaryFooterField_;
  TdxSummaryAccumulator footer_;
};

// A published setting of a column kind, kept in the kind's settings record: its getter and a setter
// that stores a differing value and reports the change (of the whole layout when Layout is true).
#define TRENVIK_COLUMN_SETTING(Record, Type, Name, Layout) \
  Type Name() const { return Record.Name; }                \
  void Set##Name(Type Value) { ChangeSetting(Record.Name, Value, Layout); }

// A setting the cell texts are made from (see ChangeTextSetting).
#define TRENVIK_COLUMN_TEXT_SETTING(Record, Type, Name) \
  Type Name() const { return Record.Name; }             \
  void Set##Name(Type Value) { ChangeTextSetting(Record.Name, Value); }

// The operations every column kind overrides: copying its settings from a column of its kind, its
// editor class, the settings it gives that editor and its defaults.
#define TRENVIK_COLUMN_KIND_OPERATIONS(EditorClass)                                        \
  void Assign(TPersistent* Source) override;                                               \
  TdxInplaceEditClass GetEditorClass() override { return EditorClass::StaticEditClass(); } \
  void InitEditProperties(TdxInplaceEdit* Editor) override;                                \
  void RestoreDefaults() override

// The kinds that convert between their editor and the field themselves.
#define TRENVIK_COLUMN_KIND_VALUE_OPERATIONS                                                  \
  void InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) override; \
  void SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) override

// A persistent sub-object in a kind's settings record: copying the record (Assign, RestoreDefaults)
// assigns into it, so the object a form reader or a caller holds stays the column's own.
template <class T>
class TColumnSubObject {
 public:
  TColumnSubObject() : object_(std::make_unique<T>()) {}
  TColumnSubObject(const TColumnSubObject& Other) : TColumnSubObject() { object_->Assign(Other.Get()); }
  TColumnSubObject& operator=(const TColumnSubObject& Other) {
    object_->Assign(Other.Get());
    return *this;
  }
  T* Get() const { return object_.get(); }

 private:
  std::unique_ptr<T> object_;
};

// Copies the handlers of a kind's own events.
template <class Kind, class... Events>
void CopyColumnEvents(Kind& To, const Kind& From, Events Kind::*... Members) {
  ((To.*Members = From.*Members), ...);
}

// Assign of a kind whose own settings are the record Record and whose own events are the members
// listed after it: inside the tree list's update bracket the inherited settings, then, from a
// column of the same kind, the record and the events.
#define TRENVIK_COLUMN_KIND_ASSIGN(Kind, Record, ...)                \
  void Kind::Assign(TPersistent* Source) {                           \
    TdxTreeListUpdateScope update(TreeList());                       \
    inherited::Assign(Source);                                       \
    if (auto* source = dynamic_cast<Kind*>(Source)) {                \
      Record = source->Record;                                       \
      CopyColumnEvents<Kind>(*this, *source __VA_OPT__(, ) __VA_ARGS__); \
    }                                                                \
  }

// A column whose cells are edited through an input mask, the field's unless one is set.
class TdxDBTreeListMaskColumn : public TdxDBTreeListColumn {
  TRENVIK_CLASS(TdxDBTreeListMaskColumn, TdxDBTreeListColumn);

 public:
  explicit TdxDBTreeListMaskColumn(TComponent* AOwner) : TdxDBTreeListColumn(AOwner) {}
  void Assign(TPersistent* Source) override;
  String EditMask() const;
  void SetEditMask(const String& Value);
  bool IsEditMaskStored() const;
  bool IgnoreMaskBlank() const { return ignoreMaskBlank_; }
  void SetIgnoreMaskBlank(bool Value) { ignoreMaskBlank_ = Value; }
  TdxInplaceEditClass GetEditorClass() override;
  void InitEditProperties(TdxInplaceEdit* Editor) override;
  void RestoreDefaults() override;
  bool IsFieldValueEqual(const Variant& Value) override;

 private:
  bool editMaskAssigned_ = false;
  String editMask_;
  bool ignoreMaskBlank_ = false;
};

// True for the field types whose value a node keeps beside its text.
bool IsValueFieldType(TFieldType Type);

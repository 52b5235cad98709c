// The BLOB and picture column kinds.
#pragma once

#include <memory>

#include "dx/dbgrid/dxDBColumnDropDown.h"

using TdxColumnGetGraphicClassEvent =
    std::function<void(TObject* Sender, TdxTreeListNode* Node, TGraphicClass& GraphicClass)>;
using TdxColumnAssignPictureEvent = std::function<void(TObject* Sender, TPicture*& Picture)>;

// A drop-down column for memo and picture fields. Its cells show a text made by GetFieldCellText,
// while the full content is read from the field only when an editor opens.
class TdxDBTreeListBlobColumn : public TdxDBTreeListDropDownColumn {
  TRENVIK_CLASS(TdxDBTreeListBlobColumn, TdxDBTreeListDropDownColumn);

 public:
  explicit TdxDBTreeListBlobColumn(TComponent* AOwner);

  TRENVIK_COLUMN_SETTING(blob_, bool, AlwaysSaveText, false)
  TRENVIK_COLUMN_SETTING(blob_, TdxBlobKind, BlobKind, true)
  TdxBlobPaintStyle BlobPaintStyle() const { return blob_.BlobPaintStyle; }
  // Written out instead of using the setting macro because a new style makes the values of all
  // columns be read again, not just this column's.
  void SetBlobPaintStyle(TdxBlobPaintStyle Value);
  // A text setting, since cell texts are cut to this length when a record is read: rows already
  // loaded have to read theirs again. Zero gives empty texts and a negative value turns the
  // cutting off.
  TRENVIK_COLUMN_TEXT_SETTING(blob_, int, MaxDisplayLength)
  TRENVIK_COLUMN_SETTING(blob_, TEditCharCase, MemoCharCase, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, MemoHideScrollBars, false)
  TRENVIK_COLUMN_SETTING(blob_, int, MemoMaxLength, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, MemoOEMConvert, false)
  TRENVIK_COLUMN_SETTING(blob_, TScrollStyle, MemoScrollBars, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, MemoSelectionBar, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, MemoWantReturns, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, MemoWantTabs, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, MemoWordWrap, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, PictureAutoSize, false)
  TRENVIK_COLUMN_SETTING(blob_, String, PictureFilter, false)
  TRENVIK_COLUMN_SETTING(blob_, TdxGraphicEditTransparency, PictureTransparency, false)
  TRENVIK_COLUMN_SETTING(blob_, int, PopupHeight, false)
  TRENVIK_COLUMN_SETTING(blob_, int, PopupWidth, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, ShowExPopupItems, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, ShowPicturePopup, false)
  TRENVIK_COLUMN_SETTING(blob_, bool, SizeablePopup, false)
  TdxColumnAssignPictureEvent OnAssignPicture;
  TdxColumnGetGraphicClassEvent OnGetGraphicClass;

  // The kind the editor works as: BlobKind, or the field's when automatic.
  TdxBlobEditKind EffectiveBlobKind() const;
  // Asks OnGetGraphicClass about Node; null means that no class was named.
  TGraphicClass GetGraphicClass(TdxTreeListNode* Node);
  // Keeps the pop-up size the user left.
  void StorePopupSize(TdxInplaceBlobEdit* Editor);

  bool HandlesBlobValue() override { return true; }
  String GetFieldCellText() override;
  // False because under bpsText the cell shows the field's content cut to MaxDisplayLength. For
  // the same reason the text cannot be made again from a kept value, so TextFollowsValue is false
  // as well.
  bool CellTextIsFieldText() const override { return false; }
  bool TextFollowsValue() const override { return false; }
  void PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) override;

  TRENVIK_COLUMN_KIND_OPERATIONS(TdxInplaceDBTreeListBlobEdit);
  TRENVIK_COLUMN_KIND_VALUE_OPERATIONS;

 private:
  // All the settings of this kind in one record, so that Assign copies them and RestoreDefaults
  // resets them in a single assignment. The initializers are the defaults and have to agree with
  // those of the published properties.
  struct TSettings {
    bool AlwaysSaveText = false;
    TdxBlobKind BlobKind = bkAuto;
    TdxBlobPaintStyle BlobPaintStyle = bpsIcon;
    int MaxDisplayLength = 255;
    TEditCharCase MemoCharCase = ecNormal;
    bool MemoHideScrollBars = true;
    int MemoMaxLength = 0;
    bool MemoOEMConvert = false;
    TScrollStyle MemoScrollBars = ssBoth;
    bool MemoSelectionBar = false;
    bool MemoWantReturns = true;
    bool MemoWantTabs = true;
    bool MemoWordWrap = true;
    bool PictureAutoSize = true;
    String PictureFilter;
    TdxGraphicEditTransparency PictureTransparency = gtDefault;
    int PopupHeight = 140;
    int PopupWidth = 200;
    bool ShowExPopupItems = false;
    bool ShowPicturePopup = false;
    bool SizeablePopup = true;
  } blob_;
};

// A column that draws its field's picture in the cell. It keeps the field value in each node, so
// rows can be painted from their nodes, and loads it into one shared picture when a cell is
// prepared or measured.
class TdxDBTreeListGraphicColumn : public TdxDBTreeListColumn {
  TRENVIK_CLASS(TdxDBTreeListGraphicColumn, TdxDBTreeListColumn);

 public:
  explicit TdxDBTreeListGraphicColumn(TComponent* AOwner);
  ~TdxDBTreeListGraphicColumn() override;

  TRENVIK_COLUMN_SETTING(graphic_, bool, Center, false)
  TRENVIK_COLUMN_SETTING(graphic_, String, CustomFilter, false)
  TRENVIK_COLUMN_SETTING(graphic_, bool, CustomGraphic, false)
  TRENVIK_COLUMN_SETTING(graphic_, bool, DblClickActivate, false)
  TRENVIK_COLUMN_SETTING(graphic_, TdxGraphicEditTransparency, GraphicTransparency, false)
  // The editor's commands: a context menu, or a tool window and what it shows.
  TdxPopupToolBarWindow* PopupToolBar() const { return graphic_.PopupToolBar.Get(); }
  // Copies the settings of Value into the column's own object; Value itself is not kept and stays
  // the caller's. No change is reported to the control.
  void SetPopupToolBar(TdxPopupToolBarWindow* Value) { graphic_.PopupToolBar.Get()->Assign(Value); }
  TRENVIK_COLUMN_SETTING(graphic_, bool, PopupToolbarPosStored, false)
  TRENVIK_COLUMN_SETTING(graphic_, bool, QuickDraw, false)
  TRENVIK_COLUMN_SETTING(graphic_, bool, ShadowSelection, false)
  TRENVIK_COLUMN_SETTING(graphic_, bool, Stretch, true)
  TdxColumnAssignPictureEvent OnAssignPicture;
  TNotifyEvent OnCustomClick;
  TdxColumnGetGraphicClassEvent OnGetGraphicClass;

  // The editor's events arrive here and are passed on with the column as Sender. An override that
  // does not call this version keeps OnAssignPicture from firing.
  virtual void DoAssignPicture(TPicture*& Picture);
  virtual void DoCustomClick();
  TGraphicClass GetGraphicClass(TdxTreeListNode* Node);
  // The class for the open editor, asked for with the focused node.
  TGraphicClass GetEditorGraphicClass();

  // CellPicture depends on this: it takes the picture's data from the node through GetNodeValue.
  // It also makes FillsStoredFieldText false, so a load does not treat the column as plain text.
  bool StoresFieldValue() override { return true; }
  bool HandlesBlobValue() override { return true; }
  // Gives 0 for a stretched picture, otherwise the picture's own width; the canvas is not used.
  int GetBestFitWidth(TCanvas* Canvas, TdxTreeListNode* Node) override;
  void PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) override;

  TRENVIK_COLUMN_KIND_OPERATIONS(TdxInplaceDBTreeListGraphicEdit);
  TRENVIK_COLUMN_KIND_VALUE_OPERATIONS;

 private:
  // The picture of the node's value, read for painting.
  TPicture* CellPicture(TdxTreeListNode* Node);

  struct TSettings {
    bool Center = true;
    String CustomFilter;
    bool CustomGraphic = false;
    bool DblClickActivate = true;
    TdxGraphicEditTransparency GraphicTransparency = gtDefault;
    // Wrapped so that copying the record assigns into this object instead of replacing it. A plain
    // unique_ptr here would make the record impossible to copy, and Assign with it.
    TColumnSubObject<TdxPopupToolBarWindow> PopupToolBar;
    bool PopupToolbarPosStored = true;
    bool QuickDraw = false;
    bool ShadowSelection = true;
    bool Stretch = true;
  } graphic_;
  // Created once in the constructor and reused for each cell, so its contents belong to the node
  // asked for last.
  std::unique_ptr<TPicture> cellPicture_;
};

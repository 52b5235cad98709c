// The pop-up row kind: a text whose drop-down is a control of the application shown in a pop-up form.
#pragma once

#include "dx/editors/dxPopupEdit.h"
#include "dx/inspector/dxInspRwDropDown.h"
#include "platform/classes/WeakComponent.h"

// The editor class that a pop-up row names in GetEditorClass. The constructor gives the base this
// type's own class record.
class TdxInspectorPopupEdit : public TdxInplacePopupEdit {
  TRENVIK_CLASS(TdxInspectorPopupEdit, TdxInplacePopupEdit);

 public:
  explicit TdxInspectorPopupEdit(TComponent* AOwner) : TdxInplacePopupEdit(AOwner, StaticEditClass()) {}
  static TdxInplaceEditClass StaticEditClass();
};

// Holds the pop-up's settings between edits; an editor receives them when InitEditProperties runs.
// Of the setters here only SetHideEditCursor calls Changed. The others just store their value, so
// an editor set up earlier keeps what it was given until it is set up again.
class TdxInspectorPopupRow : public TdxInspectorDropDownRow {
  TRENVIK_CLASS(TdxInspectorPopupRow, TdxInspectorDropDownRow);

 public:
  using TdxInspectorDropDownRow::TdxInspectorDropDownRow;
  ~TdxInspectorPopupRow() override;

  bool HideEditCursor() const { return hideEditCursor_; }
  // Draws: an open editor takes it at once (its edit field comes or goes).
  void SetHideEditCursor(bool Value) {
    // Writing the value already held stops here, so it does not cause a needless Changed.
    if (hideEditCursor_ == Value) return;
    hideEditCursor_ = Value;
    Changed();
  }
  bool PopupAutoSize() const { return popupAutoSize_; }
  void SetPopupAutoSize(bool Value) { popupAutoSize_ = Value; }
  TdxPopupEditFormBorderStyle PopupFormBorderStyle() const { return popupFormBorderStyle_; }
  void SetPopupFormBorderStyle(TdxPopupEditFormBorderStyle Value) { popupFormBorderStyle_ = Value; }
  const String& PopupFormCaption() const { return popupFormCaption_; }
  void SetPopupFormCaption(const String& Value) { popupFormCaption_ = Value; }
  bool PopupFormClientEdge() const { return popupFormClientEdge_; }
  void SetPopupFormClientEdge(bool Value) { popupFormClientEdge_ = Value; }
  bool PopupFormFlatBorder() const { return popupFormFlatBorder_; }
  void SetPopupFormFlatBorder(bool Value) { popupFormFlatBorder_ = Value; }
  bool PopupFormSizeable() const { return popupFormSizeable_; }
  void SetPopupFormSizeable(bool Value) { popupFormSizeable_ = Value; }
  // Not owned: its removal clears it.
  TControl* PopupControl() const { return popupControl_; }
  void SetPopupControl(TControl* Value);
  // Never below the minimum size.
  int PopupHeight() const { return popupHeight_; }
  // A height of 50 under the minimum of 100 is stored as 100, and the caller is not told. Read the
  // property back if the real size matters.
  void SetPopupHeight(int Value) { popupHeight_ = std::max(Value, popupMinHeight_); }
  int PopupWidth() const { return popupWidth_; }
  void SetPopupWidth(int Value) { popupWidth_ = std::max(Value, popupMinWidth_); }
  // Negative minimums count as 0; the size is raised to a new minimum.
  int PopupMinHeight() const { return popupMinHeight_; }
  // Together with the size setters this keeps popupHeight_ at or above popupMinHeight_, and the
  // width pair follows the same rule. Code that writes these fields directly has to keep that
  // order itself.
  void SetPopupMinHeight(int Value);
  int PopupMinWidth() const { return popupMinWidth_; }
  void SetPopupMinWidth(int Value);
  TdxPopupCloseQueryEvent OnCloseQuery;
  TdxPopupCloseUpEvent OnCloseUp;
  TNotifyEvent OnInitPopup;
  TdxPopupEvent OnPopup;

  // The editor's events arrive in these four Do methods. Without a handler CanClose goes back as
  // it came in. An override that does not call this version keeps the assigned handler from
  // running.
  virtual void DoCloseQuery(bool& CanClose) {
    if (OnCloseQuery) OnCloseQuery(this, CanClose);
  }
  // Text and Accept are references, so a handler can change the text or refuse it; with no handler
  // both return unchanged.
  virtual void DoPopupCloseUp(String& Text, bool& Accept) {
    if (OnCloseUp) OnCloseUp(this, Text, Accept);
  }
  virtual void DoInitPopup() {
    if (OnInitPopup) OnInitPopup(this);
  }
  // Here the text is read-only: a handler can use it to prepare the pop-up's control but cannot
  // replace it.
  virtual void DoPopup(const String& EditText) {
    if (OnPopup) OnPopup(this, EditText);
  }
  TdxInplaceEditClass GetEditorClass() override { return TdxInspectorPopupEdit::StaticEditClass(); }
  void InitEditProperties(TdxInplaceEdit* Editor) override;
  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;

 private:
  bool hideEditCursor_ = false;
  bool popupAutoSize_ = true;
  TdxPopupEditFormBorderStyle popupFormBorderStyle_ = pbsDialog;
  String popupFormCaption_;
  bool popupFormClientEdge_ = false;
  bool popupFormFlatBorder_ = true;
  bool popupFormSizeable_ = true;
  // Can turn null between two uses when the control is freed elsewhere, so code reading it must
  // allow for null.
  TWeakComponent<TControl> popupControl_;
  int popupHeight_ = 200;
  int popupWidth_ = 250;
  int popupMinHeight_ = 100;
  int popupMinWidth_ = 100;
};

// Adds the text value through TdxTextValueRow; all pop-up behaviour stays in TdxInspectorPopupRow.
class TdxInspectorTextPopupRow : public TdxTextValueRow<TdxInspectorPopupRow> {
  TRENVIK_CLASS(TdxInspectorTextPopupRow, TdxTextValueRow<TdxInspectorPopupRow>);

 public:
  using TdxTextValueRow::TdxTextValueRow;
};

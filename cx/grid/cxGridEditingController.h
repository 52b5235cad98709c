// The in-place editor of the focused cell of a record-based view: opens it (at once, by a key, by
// the mouse, or after the double-click time), places it, moves values between it and the data
// controller through the item, and closes it on Enter, Esc and focus loss.
#pragma once

#include <memory>

#include "cx/editors/cxEdit.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Timers.h"

class TcxCustomGridTableController;
class TcxCustomGridTableItem;

class TcxGridEditingController : public TObject {
  TRENVIK_CLASS(TcxGridEditingController, TObject);

 public:
  explicit TcxGridEditingController(TcxCustomGridTableController* AController);
  ~TcxGridEditingController() override;

  TcxCustomGridTableController* Controller() const { return controller_; }
  TcxInplaceEditList* EditList() const { return editList_.get(); }
  TcxCustomGridTableItem* EditingItem() const { return editingItem_; }
  TcxCustomEdit* Edit() const { return edit_; }
  bool IsEditing() const { return editingItem_ != nullptr; }
  // The open editor's properties; without one, the editing item's for the focused record.
  TcxCustomEditProperties* EditingProperties() const;
  // Closing the editor when the focus left it failed: the editor keeps the focus.
  bool IsErrorOnEditExit() const { return errorOnEditExit_; }
  bool IsShowTimerRunning() const { return showTimer_ != nullptr; }

  virtual void UpdateEditorAfterLayout();
  virtual void ResetEditPlaced() { placed_ = false; }
  virtual bool CanHideEditOnFocusGained();
  virtual bool CanUpdateEditOnExit();
  // With AlwaysShowEditor the open editor may stay across records and only reload its value.
  virtual bool MustHideEditOnRecordChange();
  virtual bool ShowEditor(TcxCustomGridTableItem* AItem, bool AByMouse);
  virtual void HideEditor(bool AAccept);
  virtual void PropertiesRemoved(TcxCustomEditProperties* AProperties);
  // The editing item's settings changed: the open editor takes them at once.
  void EditingPropertiesChanged();

  // The item's Editing property goes here.
  void SetActiveItem(TcxCustomGridTableItem* AItem);
  void PlaceEditor();
  void PlaceEditorIfPending();
  // Gives the editor its cell's colour, font and text colour.
  void ApplyCellStyle();
  void LoadEditorValue();
  // A data change reaching the open editor: it shows the record's new value, unless the user has
  // typed into it (that text is the record's pending value, written when the record is posted).
  void ReloadEditorValue();
  void StoreEditorValue();
  // The focused record is still the one the open editor was placed on: the data controller also
  // reports its focus after a reload that kept it.
  bool IsEditRecordFocused();
  void RememberEditRecord();
  void ShowEditAndActivate(TcxCustomGridTableItem* AItem = nullptr);
  void ShowEditByKey(TcxCustomGridTableItem* AItem, Char AKey);
  void ShowEditByMouse(TcxCustomGridTableItem* AItem, TShiftState AShift, int X, int Y);
  // Opens AItem's editor after the double-click time, unless a press stops the timer first.
  void StartShowTimer(TcxCustomGridTableItem* AItem);
  void StopShowTimer();

 protected:
  virtual void AttachEditor();
  void EditAfterKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void EditChanged(TObject* Sender);
  void EditCanModify(TObject* Sender, bool& AAllow);
  void EditorExit(TObject* Sender);
  void EditFocusChanged(TObject* Sender);
  void EditorKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void EditPostEditValue(TObject* Sender);
  void EditValueChanged(TObject* Sender);

 private:
  void DetachEditorHooks();
  // Closing the editor as the focus left it failed: it stays open and takes the focus back.
  void KeepEditorAfterRefusal();
  void ShowTimerTick(TObject* Sender);

  TcxCustomGridTableController* controller_;
  std::unique_ptr<TcxInplaceEditList> editList_;
  TcxCustomGridTableItem* editingItem_ = nullptr;
  TcxCustomEdit* edit_ = nullptr;
  // The properties the open editor was made for: the focused record may have moved on since.
  TcxCustomEditProperties* editProperties_ = nullptr;
  // The editor's record as its index and the record count then: a reload that deletes the record
  // may leave another one at the same index, never with the same count.
  int editRecordIndex_ = -1;
  int editRecordCount_ = -1;
  bool preparing_ = false;
  bool hiding_ = false;
  bool settingItem_ = false;
  bool initiating_ = false;
  bool placed_ = false;
  bool placementPending_ = false;
  bool errorOnEditExit_ = false;
  TNotifyEvent savedOnChange_;
  TNotifyEvent savedOnEditValueChanged_;
  std::unique_ptr<TTimer> showTimer_;
  // Read nil once the item is freed: its wait ends with it.
  TWeakComponent<TcxCustomGridTableItem> showTimerItem_;
};

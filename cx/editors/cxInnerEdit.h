// IcxCustomInnerEdit for the framework's edit controls: the single-line and the multi-line inner
// edits of the text editors share it.
#pragma once

#include <utility>

#include "cx/editors/cxEdit.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"
#include "platform/win/MessageIds.h"
#include "platform/win/Messages.h"

// A window control's window made again by AChange (a new alignment, a new way of showing the
// selection) keeps the caret and the selection where they were, rather than where a new window or
// the focus coming back puts them.
template <class F>
void cxKeepingSelection(TCustomEdit* AEdit, F AChange) {
  if (!AEdit->HandleAllocated()) {
    AChange();
    return;
  }
  const int start = AEdit->SelStart(), length = AEdit->SelLength();
  AChange();
  if (!AEdit->HandleAllocated()) return;
  AEdit->SetSelStart(start);
  AEdit->SetSelLength(length);
}

template <class TEditBase>
class TcxInnerEditControl : public TEditBase, public IcxCustomInnerEdit {
 public:
  explicit TcxInnerEditControl(TcxCustomEdit* AOwner) : TEditBase(AOwner), owner_(AOwner) {}

  TcxContainer* GetContainer() override { return owner_; }
  TWinControl* GetControl() override { return this; }
  void GetEditValue(Variant& Value) override { Value = Variant(this->Text()); }
  TNotifyEvent GetOnChange() override { return this->OnChange; }
  bool GetReadOnly() override { return this->ReadOnly(); }
  void LockBounds(bool ALock) override {
    if (ALock)
      ++boundsLock_;
    else if (boundsLock_ > 0)
      --boundsLock_;
  }
  bool SafelySetFocus() override {
    const bool autoSelect = this->AutoSelect();
    this->SetAutoSelect(false);
    TScopeExit restore([this, autoSelect] { this->SetAutoSelect(autoSelect); });
    if (this->CanFocus()) this->SetFocus();
    return autoSelect;
  }
  void SetEditValue(const Variant& Value) override { this->SetText(VarToStr(Value)); }
  void SetParent(TWinControl* AParent) override { TEditBase::SetParent(AParent); }
  void SetOnChange(TNotifyEvent Value) override { this->OnChange = std::move(Value); }
  void SetReadOnly(bool Value) override { TEditBase::SetReadOnly(Value); }

  // The edit's menu, so a right click on the text shows what one on the frame shows.
  TComponent* GetPopupMenu() override { return owner_->GetPopupMenu(); }

 protected:
  // The edit decides about every key, as if it had received it itself. Its handlers may free it,
  // and this control with it: the key then goes no further.
  void KeyDown(WORD& Key, TShiftState Shift) override {
    const TWeakComponent<TControl> self(this);
    owner_->KeyDown(Key, Shift);
    if (!self) Key = 0;
    if (Key != 0) TEditBase::KeyDown(Key, Shift);
    if (self && Key == 0) keyHandled_ = true;
  }
  void KeyPress(Char& Key) override {
    const TWeakComponent<TControl> self(this);
    owner_->KeyPress(Key);
    if (!self) Key = 0;
    if (Key != 0) OwnerKeyPressed(Key);
    if (Key != 0) TEditBase::KeyPress(Key);
  }
  // Enter and Esc in an edit whose popup is open close the popup, and Esc in an edit the user
  // changed since entering it takes the change back; the form's default and cancel buttons do not
  // hear them then.
  // A key that neither the edit nor the window control used (no character typed, the text and the
  // selection as they were: Insert, Left at the start of the text) goes on to the container of an
  // in-place edit.
  void WndProc(TMessage& Message) override {
    if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && owner_->InnerControlPressStartsDrag())
      return;
    if (Message.Msg != WM_KEYDOWN || !owner_->OnInplaceKeyDown) {
      DispatchToControl(Message);
      return;
    }
    const String text = this->Text();
    const int selStart = this->SelStart(), selLength = this->SelLength();
    keyHandled_ = false;
    const TWeakComponent<TControl> self(this);
    DispatchToControl(Message);
    if (!self || keyHandled_ || Message.WParam == 0 || !this->HandleAllocated() || !owner_->OnInplaceKeyDown) return;
    WORD key = static_cast<WORD>(Message.WParam);
    if (!GivesUnusedKeyToContainer(key)) return;
    if (this->SelStart() != selStart || this->SelLength() != selLength || this->Text() != text) return;
    // A key that types a character is used by its character message, still waiting in the queue.
    MSG typed;
    if (PeekMessage(&typed, this->Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE)) return;
    owner_->OnInplaceKeyDown(owner_, key, KeyDataToShiftState(static_cast<LONG>(Message.LParam)));
  }
  // Whether a key the control did not use goes on to the container (a memo keeps Up and Down).
  virtual bool GivesUnusedKeyToContainer(WORD) { return true; }
  void DispatchToControl(TMessage& Message) {
    // A cut the edit cannot make copies, as one sent to the edit itself does; the window control
    // alone would do nothing.
    if (Message.Msg == WM_CUT && this->ReadOnly()) {
      TMessage copy = Message;
      copy.Msg = WM_COPY;
      TEditBase::WndProc(copy);
      Message.Result = copy.Result;
      return;
    }
    if (Message.Msg == CM_WANTSPECIALKEY &&
        (((Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) && owner_->HasPopupWindow()) ||
         (Message.WParam == VK_ESCAPE && owner_->ModifiedAfterEnter()))) {
      Message.Result = 1;
      return;
    }
    const HWND from = reinterpret_cast<HWND>(Message.WParam);
    const HWND own = this->HandleAllocated() ? this->Handle() : nullptr;
    TEditBase::WndProc(Message);
    // What the message ran may have freed the edit (a command of its context menu, a loop it
    // opened): its window's control is looked up, not read, and nothing of it is touched then.
    if (own && FindControl(own) != this) return;
    if (Message.Msg == WM_GETDLGCODE) {
      Message.Result = DialogCode(Message.Result);
      return;
    }
    // The focus comes and goes through this control: the edit's focused look follows it here.
    if (cxContainerDestroying(owner_) || cxContainerDestroying(this)) return;
    const bool fromOwner = owner_->HandleAllocated() && from == owner_->Handle();
    if ((Message.Msg == WM_SETFOCUS && !fromOwner) || Message.Msg == WM_KILLFOCUS)
      static_cast<TcxContainer*>(owner_)->FocusChanged();
  }
  // A character the edit let through; the control may still keep it from the window control.
  virtual void OwnerKeyPressed(Char&) {}
  // The keys the control asks the dialog manager for, given those of the window control: Tab
  // (unless with Ctrl) comes to the edit, which moves the focus or hands it to its container.
  virtual LRESULT DialogCode(LRESULT ABaseCode) {
    return GetKeyState(VK_CONTROL) < 0 ? ABaseCode : ABaseCode | DLGC_WANTTAB;
  }
  void KeyUp(WORD& Key, TShiftState Shift) override {
    const TWeakComponent<TControl> self(this);
    owner_->KeyUp(Key, Shift);
    if (!self) Key = 0;
    if (Key != 0) TEditBase::KeyUp(Key, Shift);
  }
  // A click and a double click on the text are the edit's (its OnClick and OnDblClick). Their
  // handlers may free the edit, and this control with it.
  void Click() override {
    const TWeakComponent<TControl> self(this);
    TEditBase::Click();
    if (self) owner_->InnerControlClick();
  }
  void DblClick() override {
    const TWeakComponent<TControl> self(this);
    TEditBase::DblClick();
    if (self) owner_->InnerControlDblClick();
  }
  // A press, a move and a release on the text are the edit's too (its OnMouseDown, OnMouseMove,
  // OnMouseUp, hot tracking), at the point in the edit. Their handlers may free the edit.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    const TWeakComponent<TControl> self(this);
    TEditBase::MouseDown(Button, Shift, X, Y);
    if (self) owner_->InnerControlMouseDown(this, Button, Shift, X, Y);
  }
  void MouseMove(TShiftState Shift, int X, int Y) override {
    const TWeakComponent<TControl> self(this);
    TEditBase::MouseMove(Shift, X, Y);
    if (self) owner_->InnerControlMouseMove(this, Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    const TWeakComponent<TControl> self(this);
    TEditBase::MouseUp(Button, Shift, X, Y);
    if (self) owner_->InnerControlMouseUp(this, Button, Shift, X, Y);
  }

 public:
  template <class F>
  void KeepingSelection(F AChange) {
    cxKeepingSelection(this, AChange);
  }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override {
    if (boundsLock_ > 0) return;
    TEditBase::SetBounds(ALeft, ATop, AWidth, AHeight);
  }

 protected:
  TcxCustomEdit* Owner() const { return owner_; }

 private:
  TcxCustomEdit* owner_;
  int boundsLock_ = 0;
  // The edit or the control's handlers cleared the key going down.
  bool keyHandled_ = false;
};

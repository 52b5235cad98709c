// TCustomdxVTreeViewEdit: the box (height, painting, mouse and keys) and the drop-down's opening,
// placement and closing.
#include <algorithm>

#include "dx/dbtree/dxdbtrel.h"
#include "dx/dbtree/dxdbtrelHideWatch.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

// Shows one line of text with a drop-down button and lets the user pick a node from a tree in a
// window of its own. Mouse, keyboard, focus, capture, disabling and hiding all lead to DropDown or
// CloseUp, and droppedDown_ makes a repeated call of either do nothing. CloseUp(true) turns the
// selected node into the box's text through AcceptSelection; CloseUp(false) leaves the text alone.
// Moving the focus or the capture sends messages back into these methods, so the flags change
// before the calls that send them.
TRENVIK_IMPLEMENT_CLASS(TCustomdxVTreeViewEdit)

TRENVIK_MESSAGE_MAP(TCustomdxVTreeViewEdit) {
  M.On(WM_GETDLGCODE, &TCustomdxVTreeViewEdit::WMGetDlgCode);
  M.On(WM_CANCELMODE, &TCustomdxVTreeViewEdit::WMCancelMode);
  M.On(WM_CAPTURECHANGED, &TCustomdxVTreeViewEdit::WMCaptureChanged);
  M.On(WM_SETFOCUS, &TCustomdxVTreeViewEdit::WMFocusChanged);
  M.On(WM_KILLFOCUS, &TCustomdxVTreeViewEdit::WMFocusChanged);
  M.On(CM_MOUSELEAVE, &TCustomdxVTreeViewEdit::CMMouseLeave);
  M.On(CM_ENABLEDCHANGED, &TCustomdxVTreeViewEdit::CMEnabledChanged);
  M.On(CM_VISIBLECHANGED, &TCustomdxVTreeViewEdit::CMVisibleChanged);
  M.On(CM_FONTCHANGED, &TCustomdxVTreeViewEdit::CMFontChanged);
  M.On(CM_CTL3DCHANGED, &TCustomdxVTreeViewEdit::CMCtl3DChanged);
  M.On(CM_WININICHANGE, &TCustomdxVTreeViewEdit::CMWinIniChange);
}

TCustomdxVTreeViewEdit::TCustomdxVTreeViewEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csOpaque, csReplicatable});
  SetParentColor(false);
  SetTabStop(true);
  buttonWidth_ = GetSystemMetrics(SM_CXVSCROLL);
  SetBounds(Left(), Top(), 145, 0);
}

// The watch list keeps a plain pointer to an open box, so a box destroyed while open has to leave
// it, or the hooks would call a freed object.
TCustomdxVTreeViewEdit::~TCustomdxVTreeViewEdit() { dxStopWatchingDropDownOwner(this); }

void TCustomdxVTreeViewEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (Ctl3D())
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
}

int TCustomdxVTreeViewEdit::TextHeight() {
  // The screen's device context serves here because the box may have no window yet, as when the
  // constructor sets the bounds.
  HDC dc = GetDC(nullptr);
  TScopeExit release([dc] { ReleaseDC(nullptr, dc); });
  HGDIOBJ old = SelectObject(dc, Font()->Handle());
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  return tm.tmHeight;
}

// The height always follows the font: text height, the border the styles give, and 4.
void TCustomdxVTreeViewEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  (void)AHeight;
  // The styles come from CreateParams, so the border is known before the window exists. An empty
  // rectangle grown by AdjustWindowRectEx is as high as both borders together: text of 13 and
  // borders of 2 give 13 + 4 + 4 = 21.
  TCreateParams params;
  CreateParams(params);
  RECT border{0, 0, 0, 0};
  AdjustWindowRectEx(&border, params.Style, FALSE, params.ExStyle);
  inherited::SetBounds(ALeft, ATop, AWidth, TextHeight() + (border.bottom - border.top) + 4);
}

void TCustomdxVTreeViewEdit::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  SetBounds(Left(), Top(), Width(), 0);
}

// The border the 3-D look chooses is part of the height.
void TCustomdxVTreeViewEdit::CMCtl3DChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  SetBounds(Left(), Top(), Width(), 0);
}

// The drop-down is a window of its own, not among the form's controls that hear of a change of the
// regional settings: the box passes it on, so an open drop-down shows its texts in the new form.
void TCustomdxVTreeViewEdit::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  if (treeView_ && !treeView_->Parent()) treeView_->Perform(Message.Msg, Message.WParam, Message.LParam);
}

void TCustomdxVTreeViewEdit::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TCustomdxVTreeViewEdit::SetText(const String& Value) {
  if (text_ == Value) return;
  text_ = Value;
  Invalidate();
}

void TCustomdxVTreeViewEdit::SetDividedChar(Char Value) {
  dividedChar_ = Value;
  TextLookChanged();
}

void TCustomdxVTreeViewEdit::SetTextStyle(TTVTextStyle Value) {
  if (textStyle_ == Value) return;
  textStyle_ = Value;
  TextLookChanged();
}

void TCustomdxVTreeViewEdit::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  Invalidate();
}

RECT TCustomdxVTreeViewEdit::ButtonRect() {
  return RECT{ClientWidth() - buttonWidth_, 0, ClientWidth(), ClientHeight()};
}

void TCustomdxVTreeViewEdit::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  bool focusLook = Focused() && !droppedDown_ && !ControlState().Contains(csPaintCopy);
  if (focusLook) {
    canvas->Font()->SetColor(clHighlightText);
    canvas->Brush()->SetColor(clHighlight);
  }
  String text = PaintedText();
  // With a client width of 141 and a button of 17 the text part is 124 wide, so a text of 40
  // starts at 81 right-aligned, at 42 centred and at 2 otherwise.
  int textRight = ClientWidth() - buttonWidth_;
  int textWidth = canvas->TextWidth(text);
  int left = alignment_ == taRightJustify ? textRight - textWidth - 3
             : alignment_ == taCenter     ? (textRight - textWidth) / 2
                                          : 2;
  RECT clip{1, 1, textRight - 1, ClientHeight() - 1};
  canvas->FillRect(RECT{0, 0, textRight, ClientHeight()});
  canvas->TextRect(clip, left, 2, text);
  if (focusLook) canvas->DrawFocusRect(clip);
  RECT button = ButtonRect();
  UINT state = DFCS_SCROLLCOMBOBOX | (buttonPressed_ ? DFCS_PUSHED | DFCS_FLAT : 0);
  DrawFrameControl(canvas->Handle(), &button, DFC_SCROLL, state);
}

void TCustomdxVTreeViewEdit::WMFocusChanged(TMessage& Message) {
  // A click on another control while the list is open activates the form, which gives the box the
  // focus back before the control takes it: the list then closes unchosen as the focus leaves the
  // box, before the leaving writes anything. The focus stays where it goes.
  if (Message.Msg == WM_KILLFOCUS && droppedDown_) {
    HWND next = reinterpret_cast<HWND>(Message.WParam);
    HWND tree = treeView_ && treeView_->HandleAllocated() ? treeView_->Handle() : nullptr;
    bool toList = tree && next && (next == tree || IsChild(tree, next));
    if (!toList) {
      // Tells CloseUp not to call SetFocus, which would pull the focus back from the control it is
      // going to.
      TValueScope<bool> leaving(focusLeaving_, true);
      CloseUp(false);
    }
  }
  inherited::Dispatch(Message);
  Invalidate();
}

void TCustomdxVTreeViewEdit::KeyDown(WORD& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (Key == VK_DOWN && Shift.Contains(ssAlt)) {
    DropDown();
    Key = 0;
  }
}

void TCustomdxVTreeViewEdit::SetButtonPressed(bool Value) {
  if (buttonPressed_ == Value) return;
  buttonPressed_ = Value;
  RECT r = ButtonRect();
  if (HandleAllocated()) InvalidateRect(Handle(), &r, FALSE);
}

void TCustomdxVTreeViewEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Closing or opening the drop-down runs handlers that may free the box.
  const TWeakComponent<TCustomdxVTreeViewEdit> self(this);
  if (Button == mbLeft) {
    // Taking the focus may already close the drop-down; the press then only closes it.
    bool wasOpen = droppedDown_;
    if (CanFocus()) SetFocus();
    if (!self) return;
    if (wasOpen) {
      POINT screen = ClientToScreen(POINT{X, Y});
      RECT popup{};
      GetWindowRect(treeView_->Handle(), &popup);
      // A press that lies over the list is passed to the tree in the tree's own coordinates. If
      // SetFocus already closed the list, CloseUp returns at once.
      if (droppedDown_ && PtInRect(&popup, screen)) {
        POINT p = treeView_->ScreenToClient(screen);
        SendMessage(treeView_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      } else {
        CloseUp(false);
      }
    } else {
      POINT p{X, Y};
      RECT button = ButtonRect();
      SetButtonPressed(PtInRect(&button, p) != 0);
      DropDown();
      // DropDown may leave the list closed, for instance without a tree. The capture brings the
      // release to the box even when the mouse is let go elsewhere.
      if (self && droppedDown_) {
        openingPress_ = true;
        SetCapture(Handle());
      }
    }
  }
  if (self) inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomdxVTreeViewEdit::MouseMove(TShiftState Shift, int X, int Y) {
  if (buttonPressed_) {
    POINT p{X, Y};
    RECT button = ButtonRect();
    // Leaving the button ends its pressed look for good: returning with the mouse still down does
    // not press it again.
    if (!PtInRect(&button, p)) SetButtonPressed(false);
  }
  inherited::MouseMove(Shift, X, Y);
}

void TCustomdxVTreeViewEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SetButtonPressed(false);
  if (openingPress_) {
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED: with the flag still set,
    // WMCaptureChanged would take the normal end of the press for an interruption and close the
    // list just opened.
    openingPress_ = false;
    if (GetCapture() == Handle()) ReleaseCapture();
  }
  inherited::MouseUp(Button, Shift, X, Y);
}

void TCustomdxVTreeViewEdit::DoStartDrag(TDragObject*& DragObject) {
  if (!StartDockDrag(this, DragObject)) inherited::DoStartDrag(DragObject);
}

void TCustomdxVTreeViewEdit::DoEndDragInternal(TObject* Target, int X, int Y) {
  if (!EndDockDrag(this, Target, X, Y)) inherited::DoEndDragInternal(Target, X, Y);
}

// Whatever cuts the opening press short, or leaves the box unusable, closes the drop-down unchosen:
// the system cancelling every mode, another window taking the mouse, the box disabled or hidden.
void TCustomdxVTreeViewEdit::WMCancelMode(TMessage& Message) {
  inherited::Dispatch(Message);
  CloseUp(false);
}

void TCustomdxVTreeViewEdit::WMCaptureChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!openingPress_) return;
  openingPress_ = false;
  SetButtonPressed(false);
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  // LParam is the window taking the mouse, null when it is merely released. Only the tree taking
  // it keeps the list open, as the user is then working in the list.
  if (!treeView_ || !treeView_->HandleAllocated() || taker != treeView_->Handle()) CloseUp(false);
}

void TCustomdxVTreeViewEdit::CMEnabledChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!Enabled()) CloseUp(false);
}

void TCustomdxVTreeViewEdit::CMVisibleChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!Visible()) CloseUp(false);
}

void TCustomdxVTreeViewEdit::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  SetButtonPressed(false);
}

void TCustomdxVTreeViewEdit::InitTreeView() {
  treeView_->SetVisible(false);
  treeView_->SetShowNodeHint(false);
  treeView_->OnChanging = [this](TObject* Sender, TTreeNode* Node, bool& Allow) {
    TreeViewChanging(Sender, Node, Allow);
  };
  treeView_->OnDblClick = [this](TObject* Sender) { TreeViewDblClick(Sender); };
}

void TCustomdxVTreeViewEdit::ApplyTreeViewStyle() {
  treeView_->OnGetImageIndex = OnGetImageIndex;
  treeView_->OnGetSelectedIndex = OnGetSelectedIndex;
}

void TCustomdxVTreeViewEdit::TreeViewChanging(TObject*, TTreeNode* Node, bool& AllowChange) {
  AllowChange = canSelectParents_ || !Node || !Node->HasChildren();
  // Kept for the double-click: when a parent is refused, the earlier selection stays, say leaf A,
  // and a double-click on the parent would otherwise close the list with A chosen.
  lastChangeAllowed_ = AllowChange;
}

void TCustomdxVTreeViewEdit::TreeViewDblClick(TObject*) {
  POINT p;
  GetCursorPos(&p);
  p = treeView_->ScreenToClient(p);
  THitTests hit = treeView_->GetHitTestInfoAt(p.x, p.y);
  // Blank space, the indent and the expand button do not choose: a double-click there leaves the
  // list open.
  bool onItem = hit.Contains(htOnIcon) || hit.Contains(htOnLabel) || hit.Contains(htOnStateIcon);
  if (lastChangeAllowed_ && onItem) CloseUp(true);
}

HWND TCustomdxVTreeViewEdit::OwnerFormWindow() const {
  TWinControl* top = const_cast<TCustomdxVTreeViewEdit*>(this);
  if (TCustomForm* form = GetParentForm(top)) return form->HandleAllocated() ? form->Handle() : nullptr;
  while (top->Parent()) top = top->Parent();
  return top->HandleAllocated() ? top->Handle() : nullptr;
}

void TCustomdxVTreeViewEdit::AcceptSelection() {
  TTreeNode* node = treeView_ ? treeView_->Selected() : nullptr;
  if (!node) return;
  String text = node->Text();
  // Walks up to the root, putting each ancestor in front: Paris under France under Europe, divided
  // by a dot, becomes Europe.France.Paris. An empty text adds no divider, so an unnamed France
  // gives Europe.Paris.
  if (textStyle_ == tvtsFull)
    for (TTreeNode* up = node->Parent(); up; up = up->Parent()) {
      String above = up->Text();
      if (!above.empty() && !text.empty())
        text = above + String(1, dividedChar_) + text;
      else if (text.empty())
        text = above;
    }
  SetText(text);
}

void TCustomdxVTreeViewEdit::DropDown() {
  if (droppedDown_ || !treeView_) return;
  if (OnDropDown) OnDropDown(this);
  ApplyTreeViewStyle();
  // The window's top-left: the client edge lies inside it.
  RECT window{};
  GetWindowRect(Handle(), &window);
  POINT p{window.left, window.top};
  int screenHeight = Screen->Height(), screenWidth = Screen->Width();
  int boxHeight = Height();
  int y = p.y + boxHeight;
  int h = TextHeight() * dropDownRows_ + kDropDownExtraHeight;
  // A list that fits neither below nor above is cut to the roomier side. On a screen 600 high, a
  // box at 300, 20 high, with a list of 400 has y = 320, so h becomes 300 and the next line moves
  // the list to 0, above the box. A box at 200 has y = 220 and h = 360, and the list stays below.
  if (y + h > screenHeight && y - h - boxHeight < 0)
    h = screenHeight / 2 < y ? y - boxHeight : screenHeight - y - boxHeight;
  if (y + h > screenHeight) y = p.y - h;
  int w = dropDownWidth_ > 0 ? dropDownWidth_ : Width();
  if (p.x + w > screenWidth) p.x = screenWidth - w;
  treeView_->HandleNeeded();
  // Set before the window is shown and focused, since those calls send messages that must already
  // find the list open: WMFocusChanged recognises the tree as the focus's goal, and Paint drops
  // the highlight.
  droppedDown_ = true;
  dxWatchDropDownOwnerHidden(this);
  SetWindowPos(treeView_->Handle(), HWND_TOP, p.x, y, w, h, SWP_NOACTIVATE);
  SetWindowPos(treeView_->Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(treeView_->Handle(), SW_SHOWNOACTIVATE);
  treeView_->SetVisible(true);
  ::SetFocus(treeView_->Handle());
  // With the focus in another top-level window the form's caption would look inactive; this
  // message has it drawn as active.
  if (HWND form = OwnerFormWindow()) SendMessage(form, WM_NCACTIVATE, TRUE, 0);
  Invalidate();
}

void TCustomdxVTreeViewEdit::CloseUp(bool Accept) {
  if (!droppedDown_) return;
  HWND tree = treeView_->Handle();
  RECT r{};
  GetWindowRect(tree, &r);
  // The list's present size is kept for the next opening. The height becomes whole rows, at least
  // 2, so 7 rows and part of an eighth reopen as 7.
  dropDownWidth_ = r.right - r.left;
  int th = std::max(TextHeight(), 1);
  dropDownRows_ = std::max((r.bottom - r.top - kDropDownExtraHeight) / th, 2);
  if (GetCapture() == tree) ReleaseCapture();
  // Cleared before the window is hidden and the focus moved: what these calls send may lead to
  // CloseUp again, which then returns at the top.
  droppedDown_ = false;
  dxStopWatchingDropDownOwner(this);
  if (IsWindowVisible(tree)) {
    SetWindowPos(tree, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    treeView_->SetVisible(false);
    // The box takes the focus back (the form's window when it cannot), unless it is leaving the box.
    if (!focusLeaving_) {
      if (CanFocus())
        SetFocus();
      else if (HWND form = OwnerFormWindow())
        ::SetFocus(form);
    }
  }
  Invalidate();
  // The tree still has its selection here; TdxDBLookupTreeView empties it only after this method
  // returns. OnCloseUp comes last, as its handler may free the box.
  if (Accept) AcceptSelection();
  if (OnCloseUp) OnCloseUp(this, Accept);
}

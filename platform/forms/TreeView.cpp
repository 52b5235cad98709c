// TCustomTreeView: the window's styles from the properties, image lists, the view's state, and the
// nodes kept across a remade window.
#include <unordered_map>

#include "platform/classes/Published.h"
#include "platform/forms/ComCtrls.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

// Wraps the system tree view: properties become window styles and messages, and the virtual hooks
// raise the events. CreateParams() and SetStyleFlag() both take the styles from TreeStyle(), so a
// new window and a live one agree. The node objects outlive the window. DestroyWnd() records their
// order, nesting and state in saved_ while the items can still be read, and CreateWnd() makes new
// items for the same objects once colours, indent and images are set. Lookups turn an item handle
// from the window into a node through items_.
TRENVIK_IMPLEMENT_CLASS(TCustomTreeView)

TRENVIK_PUBLISHED(TTreeView) {
  P.Property("AutoExpand", &TTreeView::AutoExpand, &TTreeView::SetAutoExpand).Default(false);
  P.Property("BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle).Default(bsSingle);
  P.Property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection).Default(true);
  P.Property("HotTrack", &TTreeView::HotTrack, &TTreeView::SetHotTrack).Default(false);
  // Listed without a default; while the window exists, Indent() answers with the window's own
  // value.
  P.Property("Indent", &TTreeView::Indent, &TTreeView::SetIndent);
  P.Property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly).Default(false);
  P.Property("RightClickSelect", &TTreeView::RightClickSelect, &TTreeView::SetRightClickSelect)
      .Default(false);
  P.Property("RowSelect", &TTreeView::RowSelect, &TTreeView::SetRowSelect).Default(false);
  P.Property("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons).Default(true);
  P.Property("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines).Default(true);
  P.Property("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot).Default(true);
  P.Property("SortType", &TTreeView::SortType, &TTreeView::SetSortType).Default(stNone);
  P.Property("ToolTips", &TTreeView::ToolTips, &TTreeView::SetToolTips).Default(true);
  P.Event("OnChange", &TTreeView::OnChange);
  P.Event("OnChanging", &TTreeView::OnChanging);
  P.Event("OnCollapsed", &TTreeView::OnCollapsed);
  P.Event("OnCollapsing", &TTreeView::OnCollapsing);
  P.Event("OnCompare", &TTreeView::OnCompare);
  P.Event("OnDeletion", &TTreeView::OnDeletion);
  P.Event("OnEdited", &TTreeView::OnEdited);
  P.Event("OnEditing", &TTreeView::OnEditing);
  P.Event("OnExpanded", &TTreeView::OnExpanded);
  P.Event("OnExpanding", &TTreeView::OnExpanding);
  P.Event("OnGetImageIndex", &TTreeView::OnGetImageIndex);
  P.Event("OnGetSelectedIndex", &TTreeView::OnGetSelectedIndex);
}

TCustomTreeView::TCustomTreeView(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  items_ = std::make_unique<TTreeNodes>(this);
  // The window lets go of a freed list's images.
  images_.SetOnFreed([this] { ApplyImages(); });
  stateImages_.SetOnFreed([this] { ApplyImages(); });
  canvas_ = std::make_unique<TControlCanvas>();
  canvas_->SetControl(this);
}

TCustomTreeView::~TCustomTreeView() {
  // The nodes go while the view is whole, so OnDeletion still sees it.
  items_->Clear();
  // The records hold plain pointers to nodes, which are gone by now.
  saved_.clear();
}

// Three flags work in reverse: readOnly_, hideSelection_ and toolTips_ add their style when false.
// A style added here must also be added to kOwn in SetStyleFlag(), or it could be switched on in a
// live window but not off.
DWORD TCustomTreeView::TreeStyle() const {
  DWORD s = 0;
  if (showButtons_) s |= TVS_HASBUTTONS;
  if (showLines_) s |= TVS_HASLINES;
  if (showRoot_) s |= TVS_LINESATROOT;
  if (!readOnly_) s |= TVS_EDITLABELS;
  if (!hideSelection_) s |= TVS_SHOWSELALWAYS;
  if (!toolTips_) s |= TVS_NOTOOLTIPS;
  if (rowSelect_) s |= TVS_FULLROWSELECT;
  if (hotTrack_) s |= TVS_TRACKSELECT;
  return s;
}

void TCustomTreeView::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  CreateSubClass(Params, kTreeViewClassName);
  Params.Style |= TreeStyle();
  if (borderStyle_ == bsSingle) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

// A new window knows none of the earlier settings, so they are sent again. The nodes come last,
// into a window that is otherwise ready.
void TCustomTreeView::CreateWnd() {
  inherited::CreateWnd();
  HWND h = WindowHandle();
  SendMessage(h, TVM_SETINDENT, static_cast<WPARAM>(indent_), 0);
  ApplyColors();
  ApplyImages();
  RestoreNodes();
}

// The window paints in the control's colour and its font's colour; the window's own defaults while
// they are the system's window colours, which it follows as the system's colours change.
void TCustomTreeView::ApplyColors() {
  if (!HandleAllocated()) return;
  auto own = [](TColor color, TColor system) {
    // The value -1 tells the window to go back to the system colour.
    return static_cast<LPARAM>(color == system ? static_cast<COLORREF>(-1) : ColorToColorRef(color));
  };
  SendMessage(WindowHandle(), TVM_SETBKCOLOR, 0, own(Color(), clWindow));
  SendMessage(WindowHandle(), TVM_SETTEXTCOLOR, 0, own(Font()->Color(), clWindowText));
}

void TCustomTreeView::CMColorsChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  ApplyColors();
}

// SaveNodes() has to run first, because it reads the items from the window. detaching_ is true
// only during the inherited call, in which the window drops its items while the node objects live
// on in saved_.
void TCustomTreeView::DestroyWnd() {
  if (HandleAllocated()) {
    SaveNodes();
    canvas_->FreeHandle();
    TValueScope<bool> detaching(detaching_, true);
    inherited::DestroyWnd();
  }
}

// The window's styles follow the properties without remaking it.
void TCustomTreeView::SetStyleFlag(bool& flag, bool value) {
  if (flag == value) return;
  // flag refers to one of the members TreeStyle() reads, so it has to change before the new style
  // is worked out.
  flag = value;
  if (!HandleAllocated()) return;
  HWND h = WindowHandle();
  constexpr DWORD kOwn = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                         TVS_SHOWSELALWAYS | TVS_NOTOOLTIPS | TVS_FULLROWSELECT | TVS_TRACKSELECT;
  DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  // Clears the view's own styles and sets the wanted ones again, leaving bits such as the border
  // alone. When showLines_ turns false, TVS_HASLINES is masked out and TreeStyle() does not put it
  // back.
  SetWindowLong(h, GWL_STYLE, static_cast<LONG>((style & ~kOwn) | TreeStyle()));
  InvalidateRect(h, nullptr, TRUE);
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  // The border is decided in CreateParams(), so a new window is needed; the nodes are carried over
  // by SaveNodes() and RestoreNodes().
  RecreateWnd();
}

void TCustomTreeView::SetSortType(TSortType Value) {
  if (sortType_ == Value) return;
  sortType_ = Value;
  // Sorts the nodes already there; InternalAdd() places later ones. Going back to stNone leaves
  // the present order.
  if ((Value == stText || Value == stBoth) && HandleAllocated()) AlphaSort(true);
}

// Asks the window, which may have raised a value below its minimum, and keeps the answer for the
// next window.
int TCustomTreeView::Indent() {
  if (HandleAllocated()) indent_ = static_cast<int>(SendMessage(WindowHandle(), TVM_GETINDENT, 0, 0));
  return indent_;
}

void TCustomTreeView::SetIndent(int Value) {
  indent_ = Value;
  if (HandleAllocated()) SendMessage(WindowHandle(), TVM_SETINDENT, static_cast<WPARAM>(Value), 0);
}

// A missing list is sent as null, which detaches the old one from the window. The callbacks set in
// the constructor use this when a list is freed.
void TCustomTreeView::ApplyImages() {
  if (!HandleAllocated()) return;
  HWND h = WindowHandle();
  SendMessage(h, TVM_SETIMAGELIST, TVSIL_NORMAL,
              reinterpret_cast<LPARAM>(images_ ? images_->Handle() : nullptr));
  SendMessage(h, TVM_SETIMAGELIST, TVSIL_STATE,
              reinterpret_cast<LPARAM>(stateImages_ ? stateImages_->Handle() : nullptr));
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
  images_ = Value;
  ApplyImages();
}

void TCustomTreeView::SetStateImages(TCustomImageList* Value) {
  stateImages_ = Value;
  ApplyImages();
}

TTreeNode* TCustomTreeView::Selected() const {
  if (!HandleAllocated()) return nullptr;
  return items_->GetNode(
      reinterpret_cast<HTREEITEM>(SendMessage(WindowHandle(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
  if (Value)
    Value->SetSelected(true);
  else if (HandleAllocated())
    SendMessage(WindowHandle(), TVM_SELECTITEM, TVGN_CARET, 0);
}

TTreeNode* TCustomTreeView::TopItem() const {
  if (!HandleAllocated()) return nullptr;
  return items_->GetNode(
      reinterpret_cast<HTREEITEM>(SendMessage(WindowHandle(), TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
  if (Value && HandleAllocated())
    SendMessage(WindowHandle(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(Value->ItemId()));
}

TTreeNode* TCustomTreeView::DropTarget() const {
  if (!HandleAllocated()) return nullptr;
  return items_->GetNode(
      reinterpret_cast<HTREEITEM>(SendMessage(WindowHandle(), TVM_GETNEXTITEM, TVGN_DROPHILITE, 0)));
}

void TCustomTreeView::SetDropTarget(TTreeNode* Value) {
  if (!HandleAllocated()) return;
  SendMessage(WindowHandle(), TVM_SELECTITEM, TVGN_DROPHILITE,
              reinterpret_cast<LPARAM>(Value ? Value->ItemId() : nullptr));
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) {
  TVHITTESTINFO info;
  info.pt = POINT{X, Y};
  // A point on no item gives a null handle, and GetNode() turns that into a null node.
  return items_->GetNode(
      reinterpret_cast<HTREEITEM>(SendMessage(Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info))));
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) {
  TVHITTESTINFO info;
  info.pt = POINT{X, Y};
  SendMessage(Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
  static const std::pair<UINT, THitTest> kMap[] = {
      {TVHT_ABOVE, htAbove},           {TVHT_BELOW, htBelow},         {TVHT_NOWHERE, htNowhere},
      {TVHT_ONITEMBUTTON, htOnButton}, {TVHT_ONITEMICON, htOnIcon},   {TVHT_ONITEMINDENT, htOnIndent},
      {TVHT_ONITEMLABEL, htOnLabel},   {TVHT_ONITEMRIGHT, htOnRight}, {TVHT_ONITEMSTATEICON, htOnStateIcon},
      {TVHT_TOLEFT, htToLeft},         {TVHT_TORIGHT, htToRight}};
  THitTests result;
  for (auto [flag, test] : kMap)
    if (info.flags & flag) result += THitTests{test};
  // TVHT_ONITEM combines the icon, label and state icon bits, so it is tested apart from the
  // single flags: a hit on the label yields both htOnLabel and htOnItem.
  if (info.flags & TVHT_ONITEM) result += THitTests{htOnItem};
  return result;
}

bool TCustomTreeView::IsEditing() const {
  return HandleAllocated() && SendMessage(WindowHandle(), TVM_GETEDITCONTROL, 0, 0) != 0;
}

void TCustomTreeView::FullExpand() {
  // Visits only the root nodes; Expand(true) goes down into each branch.
  for (TTreeNode* n = items_->GetFirstNode(); n; n = n->getNextSibling()) n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* n = items_->GetFirstNode(); n; n = n->getNextSibling()) n->Collapse(true);
}

// Sorts from the root, where TTreeNode::AlphaSort() starts at one node. The callback converts to a
// plain function pointer and so cannot capture the view, which travels through lParam instead.
bool TCustomTreeView::AlphaSort(bool ARecurse) {
  if (!HandleAllocated()) return false;
  TVSORTCB cb;
  cb.hParent = TVI_ROOT;
  struct TContext {
    TCustomTreeView* view;
  } context{this};
  cb.lParam = reinterpret_cast<LPARAM>(&context);
  cb.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM c) {
    auto* view = reinterpret_cast<TContext*>(c)->view;
    auto* na = reinterpret_cast<TTreeNode*>(a);
    auto* nb = reinterpret_cast<TTreeNode*>(b);
    int result = AnsiCompareText(na->Text(), nb->Text());
    // The handler starts from the result of the text comparison and may replace it.
    if (view->OnCompare) view->OnCompare(view, na, nb, 0, result);
    return result;
  };
  return SendMessage(WindowHandle(), TVM_SORTCHILDRENCB, ARecurse, reinterpret_cast<LPARAM>(&cb)) != 0;
}

// --- Virtual hooks with the events ---

TTreeNode* TCustomTreeView::CreateNode() { return new TTreeNode(items_.get()); }

bool TCustomTreeView::CanChange(TTreeNode* Node) {
  // Starts as true, so without a handler the change is allowed; the other Can hooks work the same
  // way.
  bool allow = true;
  if (OnChanging) OnChanging(this, Node, allow);
  return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
  if (OnChange) OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
  bool allow = true;
  if (OnExpanding) OnExpanding(this, Node, allow);
  return allow;
}

// Raises the event and nothing more: TTreeNode::ExpandItem() calls it after sending the message
// that opens the item.
void TCustomTreeView::Expand(TTreeNode* Node) {
  if (OnExpanded) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
  bool allow = true;
  if (OnCollapsing) OnCollapsing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
  if (OnCollapsed) OnCollapsed(this, Node);
}

bool TCustomTreeView::CanEdit(TTreeNode* Node) {
  bool allow = true;
  if (OnEditing) OnEditing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Edit(const TVITEM& Item) {
  // The window passes a null text when the edit was cancelled, and the node then keeps its old
  // text.
  if (!Item.pszText) return;
  String s = Item.pszText;
  TTreeNode* node = GetNodeFromItem(Item);
  // The handler works on the copy s, so what it leaves there is what SetText() stores in the node
  // and sends to the item.
  if (OnEdited) OnEdited(this, node, s);
  if (node) node->SetText(s);
}

// Announces the deletion without freeing the node.
void TCustomTreeView::Delete(TTreeNode* Node) {
  if (OnDeletion) OnDeletion(this, Node);
}

void TCustomTreeView::GetImageIndex(TTreeNode* Node) {
  if (OnGetImageIndex) OnGetImageIndex(this, Node);
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* Node) {
  if (OnGetSelectedIndex) OnGetSelectedIndex(this, Node);
}

TTreeNode* TCustomTreeView::GetNodeFromItem(const TVITEM& Item) const {
  if (Item.mask & TVIF_PARAM) {
    // lParam is valid only if the mask says so, and it counts only if it is a registered node;
    // otherwise the item handle is looked up.
    auto* node = reinterpret_cast<TTreeNode*>(Item.lParam);
    if (items_->nodes_.count(node)) return node;
  }
  return items_->GetNode(Item.hItem);
}

// --- The nodes across a remade window ---

void TCustomTreeView::SaveNodes() {
  saved_.clear();
  savedSelected_ = Selected();
  std::unordered_map<TTreeNode*, int> index;
  for (TTreeNode* n = items_->GetFirstNode(); n; n = n->GetNext()) {
    TVITEM tv;
    tv.mask = TVIF_CHILDREN | TVIF_HANDLE;
    tv.hItem = n->ItemId();
    SendMessage(WindowHandle(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    TTreeNode* parent = n->Parent();
    // Depth-first order puts a parent ahead of its children, so its index is known when they need
    // it. A with child A1, followed by B, is saved with parents -1, 0 and -1.
    index[n] = static_cast<int>(saved_.size());
    // The fourth value marks an item flagged as having children while none exist, as
    // SetHasChildren() allows. Real children need no mark, since they are inserted again.
    saved_.push_back(TSavedNode{n, parent ? index[parent] : -1, n->Expanded(),
                                tv.cChildren != 0 && !n->getFirstChild(), tv.cChildren});
  }
  // Done in a separate pass, because the walk above needs the item handles to find the next node.
  for (TSavedNode& s : saved_) s.node->itemId_ = nullptr;
}

void TCustomTreeView::RestoreNodes() {
  if (saved_.empty()) return;
  // Taken into a local list, so saved_ is empty again and a second call does nothing.
  std::vector<TSavedNode> saved = std::move(saved_);
  saved_.clear();
  for (TSavedNode& s : saved) {
    // The parent stands earlier in the list and already has its new item. TVI_LAST then rebuilds
    // the siblings in their saved order.
    HTREEITEM parent = s.parent >= 0 ? saved[static_cast<size_t>(s.parent)].node->itemId_ : TVI_ROOT;
    s.node->itemId_ = items_->InsertItem(s.node, parent, TVI_LAST);
    if (s.hasChildrenSet) s.node->SetHasChildren(true);
  }
  // Waits until all items exist, so an expanded node has its children in place. The bits are set
  // directly, not through Expand(), so the view's expand hooks are not called here.
  for (TSavedNode& s : saved)
    if (s.expanded) s.node->SetState(TVIS_EXPANDED | TVIS_EXPANDEDONCE, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
  if (savedSelected_) savedSelected_->SetSelected(true);
  savedSelected_ = nullptr;
}

// TCustomdxTreeView: Del key, dropping nodes (move inside the tree, copy of a subtree, move between
// trees), and the node class's move through a placeholder.
#include "dx/dbtree/dxtree.h"

#include <optional>
#include <unordered_map>

#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

// Carries out key deletion and node drops on a tree. AcceptDrop settles whether a drop may happen
// and whether it copies; DropNodes then does the work without repeating those checks. Inside one
// tree the node itself moves, while other drops rebuild the subtree from a parent-first list and
// may delete the source afterwards. The copying and placeholder steps run with the tree's
// internal-operation flag raised, and virtual hooks supply the nodes, texts and data for a copy.
TRENVIK_IMPLEMENT_CLASS(TdxTreeNode)

TInternalOperationScope::TInternalOperationScope(TCustomdxTreeView* View)
    : view_(View), old_(std::exchange(View->internalOperation_, true)) {}

// Puts back the earlier value, not false, so scopes can nest: when DropNodes has raised the flag,
// the scopes inside MoveTo end with it still raised.
TInternalOperationScope::~TInternalOperationScope() { view_->internalOperation_ = old_; }

void TdxTreeNode::MoveTo(TTreeNode* Destination, TNodeAttachMode Mode) {
  auto* view = dynamic_cast<TCustomdxTreeView*>(TreeView());
  if (!view || !Destination || (Mode != naAddChild && Mode != naAddChildFirst)) {
    TTreeNode::MoveTo(Destination, Mode);
    return;
  }
  TTreeNode* placeholder = nullptr;
  {
    // The inner block ends this scope before the move, so MoveTo marks only the placeholder's
    // creation and removal as internal; the move itself sees the flag as the caller left it.
    TInternalOperationScope internal(view);
    placeholder = Mode == naAddChild ? view->Items()->AddChild(Destination, String())
                                     : view->Items()->AddChildFirst(Destination, String());
  }
  // A tree that makes no nodes now (a data-aware one without its fields) moves the plain way.
  if (!placeholder) {
    TTreeNode::MoveTo(Destination, Mode);
    return;
  }
  // The placeholder goes however the move ends, without reaching the data.
  TScopeExit dropPlaceholder([&] {
    TInternalOperationScope internal(view);
    delete placeholder;
  });
  // Inserting before the placeholder gives the requested place. With children A and B, naAddChild
  // makes A, B, placeholder and the node ends up last; naAddChildFirst makes placeholder, A, B and
  // it ends up first.
  TTreeNode::MoveTo(placeholder, naInsert);
}

TCustomdxTreeView::TCustomdxTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}

TCustomdxTreeView::~TCustomdxTreeView() = default;

void TCustomdxTreeView::SetSelectedIndex(int Value) {
  if (selectedIndex_ == Value) return;
  selectedIndex_ = Value;
  for (TTreeNode* n = Items()->GetFirstNode(); n; n = n->GetNext()) n->SetSelectedIndex(Value);
}

void TCustomdxTreeView::SetFocus() {
  // A tree with neither a form nor a parent window ignores the request.
  if (GetParentForm(this) || ParentWindow()) TCustomTreeView::SetFocus();
}

TTreeNode* TCustomdxTreeView::CreateNode() {
  auto* node = new TdxTreeNode(Items());
  // At -1 a new node keeps its own index, though SetSelectedIndex does pass -1 on to the nodes
  // already there.
  if (selectedIndex_ != -1) node->SetSelectedIndex(selectedIndex_);
  return node;
}

void TCustomdxTreeView::KeyDown(WORD& Key, TShiftState Shift) {
  // DeleteSelectedByKey stands last because it acts: it runs only once the other conditions hold.
  // After it returns false the object is gone, so no member may be touched, the inherited KeyDown
  // included. After a deletion or a refusal the key still goes on to the inherited handling.
  if (Key == VK_DELETE && (deleteFlags_ & kDeleteByKey) && !ReadOnly() && Selected() && !IsEditing() &&
      !DeleteSelectedByKey()) {
    Key = 0;  // the tree went while its question was up: the key is spent
    return;
  }
  TCustomTreeView::KeyDown(Key, Shift);
}

bool TCustomdxTreeView::DeleteSelectedByKey() {
  TTreeNode* node = Selected();
  String text = u"Do you want to delete the item \"" + node->Text() + u"\"";
  if (!(deleteFlags_ & kDeleteConfirm)) {
    Items()->Delete(node);
    return true;
  }
  // The question runs a modal loop, in which the tree may be freed.
  const TWeakComponent<TCustomdxTreeView> self(this);
  const bool confirmed = MessageDlg(text, mtConfirmation, mbOKCancel) != mrCancel;
  // Must come before Items() or node is used, since both go with the tree.
  if (!self) return false;
  if (confirmed) Items()->Delete(node);
  return true;
}

void TCustomdxTreeView::DoCustomDraw(TTreeNode* Node, TFont* Font, TColor& Color, TColor& BkColor) {
  if (OnCustomDraw) OnCustomDraw(this, Node, Font, Color, BkColor);
}

void TCustomdxTreeView::GetNodeCopyText(TTreeNode* Node, String& Text) {
  if (Node) Text = Node->Text();
}

// The base tree has no data beyond the text already copied, so it reports success, which lets a
// move between trees delete its source.
bool TCustomdxTreeView::CopyNodeData(const TTreeNodeList&, const TTreeNodeList&, bool) { return true; }

void TCustomdxTreeView::DoDragDropTreeNode(TTreeNode* Destination, TTreeNode* Source, bool& Accept) {
  if (OnDragDropTreeNode) OnDragDropTreeNode(Destination, Source, Accept);
}

void TCustomdxTreeView::DoDragDropIsCopy(TTreeNode* Destination, TTreeNode* Source, bool& IsCopy) {
  if (OnDragDropIsCopy) OnDragDropIsCopy(Destination, Source, IsCopy);
}

void TCustomdxTreeView::CollectNodes(TTreeNode* Node, TTreeNodeList& List) {
  // Adding a node before its children gives a parent-first list, which CopySubtree depends on. A
  // with children B and D, where B has child C, gives A, B, C, D.
  List.push_back(Node);
  for (TTreeNode* c = Node->getFirstChild(); c; c = c->getNextSibling()) CollectNodes(c, List);
}

bool TCustomdxTreeView::CanEdit(TTreeNode* Node) {
  if (!TCustomTreeView::CanEdit(Node)) return false;
  if (HWND editor = reinterpret_cast<HWND>(SendMessage(Handle(), TVM_GETEDITCONTROL, 0, 0)))
    LabelEditBegun(Node, editor);
  return true;
}

void TCustomdxTreeView::LabelEditBegun(TTreeNode* Node, HWND Editor) {
  if (!OnGetEditText || !Node) return;
  String text = Node->Text();
  // The handler changes a local copy, so its text reaches the edit control and not the node.
  OnGetEditText(this, Node, text);
  SetWindowText(Editor, text.c_str());
}

bool TCustomdxTreeView::IsCustomDraw() { return static_cast<bool>(OnCustomDraw); }

bool TCustomdxTreeView::AcceptDrop(TTreeNode* Source, TTreeNode* Target, bool& IsCopy) {
  if (!Source) return false;
  bool accept = false;
  // On empty space the answer starts as false, so such a drop needs a handler's consent.
  if (!Target) {
    DoDragDropIsCopy(Source, nullptr, IsCopy);
    DoDragDropTreeNode(nullptr, Source, accept);
    return accept;
  }
  // A node cannot land on itself or inside its own subtree, not even as a copy.
  if (Target == Source || Target->HasAsParent(Source)) return false;
  DoDragDropIsCopy(Source, Target, IsCopy);
  // Moving a node to the parent it already has is refused, unless the drop copies or an
  // OnEndDragTreeNode handler is there to choose another attach mode.
  if (Target != Source->Parent() || IsCopy || OnEndDragTreeNode) {
    accept = true;
    DoDragDropTreeNode(Target, Source, accept);
  }
  return accept;
}

void TCustomdxTreeView::CopySubtree(const TTreeNodeList& SourceNodes, TTreeNode* Target, TNodeAttachMode Mode,
                                    TTreeNodeList& NewNodes) {
  // The copy of a source node's parent, by the parent's place in SourceNodes.
  std::unordered_map<TTreeNode*, TTreeNode*> copyOf;
  for (TTreeNode* source : SourceNodes) {
    String text;
    GetNodeCopyText(source, text);
    TTreeNode* made = nullptr;
    // Only the first node is placed by Mode relative to Target; each later one goes under its
    // parent's copy. For A, B, C, D above, B and D go under the copy of A, and C under the copy of
    // B. A parent absent from the list makes at() throw.
    if (NewNodes.empty()) {
      switch (Mode) {
        case naAdd:
          made = Items()->Add(Target, text);
          break;
        case naAddFirst:
          made = Items()->AddFirst(Target, text);
          break;
        case naAddChild:
          made = Items()->AddChild(Target, text);
          break;
        case naAddChildFirst:
          made = Items()->AddChildFirst(Target, text);
          break;
        case naInsert:
          made = Items()->Insert(Target, text);
          break;
      }
    } else {
      made = Items()->AddChild(copyOf.at(source->Parent()), text);
    }
    copyOf[source] = made;
    NewNodes.push_back(made);
  }
}

TTreeNode* TCustomdxTreeView::DropNodes(TTreeNode* Source, TTreeNode* Target, bool IsCopy) {
  TCustomTreeView* sourceView = Source->TreeView();
  bool sameTreeMove = !IsCopy && sourceView == this;
  TTreeNodeList sourceNodes;
  {
    std::optional<TInternalOperationScope> internal;
    if (!sameTreeMove) internal.emplace(this);
    if (auto* dxSource = dynamic_cast<TCustomdxTreeView*>(sourceView)) {
      std::optional<TInternalOperationScope> sourceInternal;
      // Raised separately only for a second tree; when source and destination are the same, the
      // scope above already covers it.
      if (!sameTreeMove && dxSource != this) sourceInternal.emplace(dxSource);
      dxSource->CollectNodes(Source, sourceNodes);
    } else {
      // A source tree of another class has no CollectNodes, so the base walk is called by
      // qualified name, bypassing any override in this tree.
      TCustomdxTreeView::CollectNodes(Source, sourceNodes);
    }
  }
  TNodeAttachMode mode = Target ? naAddChild : naAdd;
  // The handler may replace the default mode, so mode is not final until this returns.
  if (OnEndDragTreeNode) OnEndDragTreeNode(Target, Source, mode);
  if ((mode == naAddChild || mode == naAddChildFirst) && Target) Target->SetHasChildren(true);
  if (sameTreeMove) {
    {
      TInternalOperationScope internal(this);
      Source->MoveTo(Target, mode);
    }
    return Source;
  }
  TTreeNodeList newNodes;
  bool copied = false;
  {
    TInternalOperationScope internal(this);
    CopySubtree(sourceNodes, Target, mode, newNodes);
    copied = CopyNodeData(sourceNodes, newNodes, true);
  }
  TTreeNode* result = newNodes.empty() ? nullptr : newNodes.front();
  if (result && Target) Target->SetHasChildren(true);
  // A move between trees is a copy followed by deletion of the source; a copy that made nothing
  // leaves the source where it is.
  if (sourceView != this && !sourceView->ReadOnly() && !IsCopy && result && copied) delete Source;
  return result;
}

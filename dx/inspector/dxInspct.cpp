/*
 * Runs the inspector's tree of nodes, its layout, scrolling, focus and window set-up. Node changes
 * arrive through NodeAdded, NodeRemoved and NodeChanged; changed settings go through
 * LayoutChanged, which measures again and then corrects scroll bars, top node and painting. Rows
 * form one column scrolled by topNode_ or, with inoAutoBandCount, side-by-side bands scrolled by
 * firstBand_, and CalcBands lays out both. While lockCount_ is above 0 this work is held back, and
 * the last EndUpdate catches up. Indexes come from visibleNodes_, a cached list of the visible
 * rows in order.
 */
#include "dx/inspector/dxInspct.h"

#include <algorithm>
#include <utility>

#include "dx/editors/dxDrawUtils.h"
#include "dx/inspector/dxInspctDrag.h"
#include "platform/forms/ImgList.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/Extent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TCustomdxInspector)

TRENVIK_MESSAGE_MAP(TCustomdxInspector) {
  M.On(WM_SIZE, &TCustomdxInspector::WMSize);
  M.On(WM_GETDLGCODE, &TCustomdxInspector::WMGetDlgCode);
  M.On(WM_SETFOCUS, &TCustomdxInspector::WMSetFocus);
  M.On(WM_KILLFOCUS, &TCustomdxInspector::WMKillFocus);
  M.On(WM_TIMER, &TCustomdxInspector::WMTimer);
  M.On(WM_SETCURSOR, &TCustomdxInspector::WMSetCursor);
  M.On(WM_CANCELMODE, &TCustomdxInspector::WMCancelMode);
  M.On(CM_CANCELMODE, &TCustomdxInspector::CMCancelMode);
  M.On(WM_CAPTURECHANGED, &TCustomdxInspector::WMCaptureChanged);
  M.On(CM_SHOWINGCHANGED, &TCustomdxInspector::CMShowingChanged);
  M.On(WM_LBUTTONDOWN, &TCustomdxInspector::WMLButtonDown);
  M.On(WM_NCCALCSIZE, &TCustomdxInspector::WMNCCalcSize);
  M.On(WM_NCPAINT, &TCustomdxInspector::WMNCPaint);
  M.On(WM_PAINT, &TCustomdxInspector::WMPaint);
  M.On(CM_SYSCOLORCHANGE, &TCustomdxInspector::CMSysColorChange);
  M.On(CM_CTL3DCHANGED, &TCustomdxInspector::CMCtl3DChanged);
  M.On(CM_MOUSELEAVE, &TCustomdxInspector::CMMouseLeave);
  M.On(CM_SHOWHINTCHANGED, &TCustomdxInspector::CMShowHintChanged);
  M.On(WM_VSCROLL, &TCustomdxInspector::WMVScroll);
  M.On(WM_HSCROLL, &TCustomdxInspector::WMHScroll);
  M.On(WM_ERASEBKGND, &TCustomdxInspector::WMEraseBkgnd);
  M.On(CM_FONTCHANGED, &TCustomdxInspector::CMFontChanged);
  M.On(CM_COLORCHANGED, &TCustomdxInspector::CMColorChanged);
}

namespace {

// TColor keeps blue in the high byte, so this is a half-strength blue and not a red.
constexpr TColor kNavy = TColor(0x800000);
// MinColumnWidth is never set below this.
constexpr int kLeastColumnWidth = 20;

// A canvas to measure text with the control's font: the control's own with a window, else one
// over the screen's device context, released when measuring ends.
class TMeasureCanvas {
 public:
  explicit TMeasureCanvas(TCustomControl* Control) {
    if (Control->HandleAllocated()) {
      canvas_ = Control->Canvas();
    } else {
      // The screen's context lets the layout be measured before the control has a window.
      dc_ = GetDC(nullptr);
      own_.SetHandle(dc_);
      canvas_ = &own_;
    }
    canvas_->SetFont(Control->Font());
  }
  ~TMeasureCanvas() {
    if (dc_) {
      // The canvas lets go of the context before it is released, so own_ is not destroyed while
      // still holding a dead handle.
      own_.SetHandle(nullptr);
      ReleaseDC(nullptr, dc_);
    }
  }
  TCanvas* operator->() const { return canvas_; }
  TCanvas* get() const { return canvas_; }

 private:
  TCanvas own_;
  TCanvas* canvas_ = nullptr;
  HDC dc_ = nullptr;
};

// Styles in one group share default colours, so SetPaintStyle swaps colours only when a change
// crosses between the groups.
bool IsFirstStyleGroup(TdxInspectorPaintStyle S) {
  return S == ipsStandard || S == ipsExtended || S == ipsCategorized;
}

}  // namespace

// Rows end where the separator strip begins, so a row's rectangle does not cover the line between
// two bands.
RECT TdxInspectorBand::RowArea() const {
  RECT r = Bounds;
  if (HasSeparator) r.right -= TCustomdxInspector::BandSeparatorWidth;
  return r;
}

TCustomdxInspector::TCustomdxInspector(TComponent* AOwner)
    : TCustomdxContainer(AOwner), imagesLink_(std::make_unique<TChangeLink>()) {
  // New sizes of the images change the row heights and the indents.
  imagesLink_->OnChange = [this](TObject* Sender) {
    // A notice from a list other than the one now assigned is ignored.
    if (Sender == images_) LayoutChanged();
  };
  SetBounds(Left(), Top(), 150, 250);
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csDisplayDragImage});
  SetTabStop(true);
}

TCustomdxInspector::~TCustomdxInspector() {
  // Comes first so that the IsDestroying tests in NodeRemoved, NodeChanged and LayoutChanged hold
  // back layout and painting while the nodes are deleted.
  Destroying();
  if (Dragging()) EndDrag(false);
  DeleteAllNodes();
  // The member is null before the form's destructor runs, so code called from there does not find
  // a half-destroyed form.
  delete std::exchange(customizeForm_, nullptr);
}

void TCustomdxInspector::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // WS_CLIPCHILDREN keeps the painting of rows from drawing over child windows such as an open
  // editor.
  Params.Style |= WS_CLIPCHILDREN | WS_TABSTOP | WS_VSCROLL;
  Params.WindowClass.style |= CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // A flat border is the control's own one-pixel frame (non-client size and paint below).
  if (borderStyle_ == bsSingle && !flat_) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

bool TCustomdxInspector::HasFlatBorder() const { return borderStyle_ == bsSingle && flat_; }

void TCustomdxInspector::WMNCCalcSize(TMessage& Message) {
  // The default calculation runs first; the own border is then taken off the client rectangle it
  // produced.
  inherited::Dispatch(Message);
  if (HasFlatBorder()) InsetClientByOwnBorder(Message.LParam);
}

void TCustomdxInspector::WMNCPaint(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!HasFlatBorder() || !HandleAllocated()) return;
  PaintOwnBorder(Handle(), [](HDC DC, const RECT& R) {
    RECT r = R;
    DrawEdge(DC, &r, BDR_SUNKENOUTER, BF_RECT);
  });
}

// The single border without the flat look depends on the 3-D look: the window is made again.
void TCustomdxInspector::CMCtl3DChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (borderStyle_ == bsSingle && !flat_ && HandleAllocated()) {
    // Must come before RecreateWnd, which takes the editor's window away together with any text
    // still being typed.
    SavePendingValue();
    RecreateWnd();
  }
}

void TCustomdxInspector::Loaded() {
  inherited::Loaded();
  // The divider read was kept as stored: its bounds are only known now that every value is in.
  SetDividerPos(dividerPos_);
  LayoutChanged();
}

// --- Nodes ---

TdxInspectorNode* TCustomdxInspector::AddNode() {
  std::unique_ptr<TdxInspectorNode> node(CreateNode());
  TdxInspectorNode* raw = node.get();
  // Ownership passes to the tree here and node is empty afterwards, which is why raw was taken
  // first. NodeAdded follows because it needs the node's index and parent to be in place.
  raw->Attach(std::move(node), nullptr, -1);
  NodeAdded(raw);
  return raw;
}

TdxInspectorNode* TCustomdxInspector::Items(int Index) const {
  // Null for a bad index lets the walks start from Items(0) even when the tree is empty.
  if (Index < 0 || Index >= Count()) return nullptr;
  return topNodes_[Index].get();
}

const std::vector<TdxInspectorNode*>& TCustomdxInspector::VisibleNodes() const {
  // Code that changes which nodes are visible, or their order, must clear this flag, or indexes
  // and the scroll range would go on describing the old rows.
  if (!visibleNodesValid_) {
    visibleNodes_.clear();
    for (TdxInspectorNode* n = Items(0); n; n = n->GetNext()) {
      // Writing the position into the node spares GetAbsoluteIndex a search through the list.
      n->absoluteIndex_ = static_cast<int>(visibleNodes_.size());
      visibleNodes_.push_back(n);
    }
    visibleNodesValid_ = true;
  }
  return visibleNodes_;
}

int TCustomdxInspector::GetAbsoluteCount() const { return static_cast<int>(VisibleNodes().size()); }

int TCustomdxInspector::GetAbsoluteIndex(const TdxInspectorNode* Node) const {
  if (!Node || Node->Destroying() || !Node->IsVisible()) return -1;
  // Fetched before absoluteIndex_ is read, because this call may rebuild the list and renumber the
  // nodes.
  const std::vector<TdxInspectorNode*>& nodes = VisibleNodes();
  const int i = Node->absoluteIndex_;
  // The stored index may be left over from an earlier list, so it counts only if this very node
  // stands at that place.
  return i >= 0 && i < static_cast<int>(nodes.size()) && nodes[i] == Node ? i : -1;
}

TdxInspectorNode* TCustomdxInspector::GetNodeByAbsoluteIndex(int Index) const {
  const std::vector<TdxInspectorNode*>& nodes = VisibleNodes();
  return Index >= 0 && Index < static_cast<int>(nodes.size()) ? nodes[Index] : nullptr;
}

TdxInspectorNode* TCustomdxInspector::GetLastVisibleNode() const {
  return topNodes_.empty() ? nullptr : topNodes_.back()->GetLastVisibleDescendant();
}

void TCustomdxInspector::FullCollapse() {
  // One lock around the loop saves a layout for each node; EndUpdate does a single one.
  BeginUpdate();
  for (auto& node : topNodes_) node->Collapse(true);
  EndUpdate();
}

void TCustomdxInspector::EndUpdate() {
  // With nested locks LayoutChanged returns at once until the outermost call brings the count to
  // 0. The test keeps an unmatched call from making the count negative.
  if (lockCount_ > 0) --lockCount_;
  LayoutChanged();
}

bool TCustomdxInspector::IsFocusInside() {
  if (!HandleAllocated()) return false;
  HWND focus = GetFocus();
  return focus && (focus == Handle() || IsChild(Handle(), focus));
}

// A pop-up of the editor (a calendar, a calculator) holding the focus keeps the control active.
bool TCustomdxInspector::IsActive() { return IsFocusInside() || (inplaceEditor_ && inplaceEditor_->IsFocused()); }

// Deleting a node takes it out of topNodes_, so the loop deletes the front one until none is left.
// Iterating over the vector would fail as it shrinks.
void TCustomdxInspector::DeleteAllNodes() {
  const bool destroying = IsDestroying();
  if (!destroying) BeginUpdate();
  while (!topNodes_.empty()) delete topNodes_.front().get();
  if (!destroying) EndUpdate();
}

void TCustomdxInspector::NodeAdded(TdxInspectorNode* Node) {
  HideEditor();
  if (!topNode_) topNode_ = Node;
  if (!focusedNode_) focusedNode_ = topNode_;
  // Repainting starts at the sibling before the new node or, for a first child, at the parent. A
  // first top-level node has neither and stands for itself.
  TdxInspectorNode* previous = Node->Index() > 0 ? topNodes_[Node->Index() - 1].get() : Node->Parent();
  NodeChanged(previous ? previous : Node, true);
}

void TCustomdxInspector::NodeRemoved(TdxInspectorNode* Node, TdxInspectorNode* Previous,
                                     TdxInspectorNode* Next, bool, bool WasVisible) {
  if (hintNode_ == Node) ResetRowHint();
  // With no rows left there is no node to hand to NodeChanged, so the pointers are cleared
  // together and the scroll bars and the window are refreshed directly.
  if (topNodes_.empty()) {
    topNode_ = focusedNode_ = editingNode_ = hotNode_ = sizingNode_ = pressedNode_ = nullptr;
    ResetRowHint();
    if (!IsLocked() && !IsDestroying()) {
      HideEditor();
      UpdateScrollBars();
      Invalidate();
    }
    return;
  }
  TdxInspectorNode* replacement = Previous ? Previous : Next;
  // The ancestor test covers a top or focused node deeper in the removed branch. Without it the
  // pointer would still lead to a node that goes away with its parent.
  if (topNode_ == Node || (topNode_ && Node->IsAncestorOf(topNode_))) topNode_ = replacement;
  if (focusedNode_ == Node || (focusedNode_ && Node->IsAncestorOf(focusedNode_))) focusedNode_ = replacement;
  if (sizingNode_ == Node) sizingNode_ = nullptr;
  if (hotNode_ == Node) hotNode_ = nullptr;
  if (pressedNode_ == Node) pressedNode_ = nullptr;
  HideEditor();
  if (WasVisible) {
    TdxInspectorNode* changed = focusedNode_ ? focusedNode_ : topNode_;
    NodeChanged(changed ? changed : replacement, true);
  }
}

void TCustomdxInspector::NodeChanged(TdxInspectorNode* Node, bool Structural) {
  // Nothing is lost under a lock, since EndUpdate lays out and repaints everything. An invisible
  // node takes no room, so its change needs no painting.
  if (!Node || Node->Destroying() || IsLocked() || IsDestroying() || !Node->IsVisible()) return;
  if (Structural) {
    UpdateScrollBars();
    AdjustTopNode();
  }
  InvalidateNode(Node, Structural);
}

void TCustomdxInspector::InvalidateNode(TdxInspectorNode* Node, bool Structural) {
  if (!HandleAllocated()) return;
  const bool bands = HasOption(inoAutoBandCount);
  // A structural change can push rows from one band into the next, and no rectangle from this node
  // downwards would cover that.
  if (bands && Structural) {
    Invalidate();
    return;
  }
  RECT r = Structural ? GetNodeRectToBottom(Node) : GetNodeRect(Node);
  if (IsRectEmpty(&r)) return;
  if (paintStyle_ == ipsStandard || paintStyle_ == ipsExtended) r.top -= 2;  // the focus frame
  if (bands) InflateRect(&r, 2, 0);
  InvalidateRect(Handle(), &r, FALSE);
}

void TCustomdxInspector::DoChangeNode(TdxInspectorNode* OldNode, TdxInspectorNode* Node) {
  if (OnChangeNode) OnChangeNode(this, OldNode, Node);
}

void TCustomdxInspector::FocusedNodeChanged() { CheckComplexItemIndex(focusedComplexItem_); }

void TCustomdxInspector::SetFocusedComplexItem(int Value) {
  CheckComplexItemIndex(Value);
  if (Value == focusedComplexItem_) return;
  int shown = focusedComplexItem_;  // -1 shows the first place
  CheckComplexItemIndex(shown);
  // A stored -1 and a request for 0 show the same place. The index is then updated, but nothing is
  // repainted and the editor stays as it is.
  const bool moves = shown != Value && focusedNode_ && IsComplexNode(focusedNode_) && !IsLocked();
  const bool editing = moves && inplaceEditor_ && inplaceEditor_->IsVisible();
  // The open place keeps what was typed into it before the editor leaves it.
  if (editing) PostEditor();
  focusedComplexItem_ = Value;
  if (!moves) return;
  InvalidateNode(focusedNode_, false);
  // Runs after the index has changed, so the editor is updated for the new place and not for the
  // one it left.
  if (editing) UpdateEditor(false, false);
}

// Under a lock only the pointer moves, with no scrolling or painting against an outdated layout.
// Otherwise the node is made visible before it takes the focus. In both cases HideEditor comes
// before DoChangeNode, so handlers run after the old row's editing has ended. Null clears the
// focus.
void TCustomdxInspector::SetFocusedNode(TdxInspectorNode* Node) {
  TdxInspectorNode* old = focusedNode_;
  if (IsLocked()) {
    focusedNode_ = Node;
  } else {
    if (Node) Node->MakeVisible();
    if (Node != old) {
      focusedNode_ = Node;
      if (old) InvalidateNode(old, false);
      if (Node) InvalidateNode(Node, false);
    }
  }
  if (focusedNode_ != old) {
    HideEditor();
    FocusedNodeChanged();
    DoChangeNode(old, focusedNode_);
  }
}

void TCustomdxInspector::SetFocusedAbsoluteIndex(int Index) {
  const int count = GetAbsoluteCount();
  if (count == 0 || Index == GetFocusedAbsoluteIndex()) return;
  // A step past either end stops on the nearest row: with 10 visible rows, index 12 becomes 9.
  Index = std::clamp(Index, 0, count - 1);
  TdxInspectorNode* node = GetNodeByAbsoluteIndex(Index);
  if (node != focusedNode_) SetFocusedNode(node);
  Click();
}

void TCustomdxInspector::SetHotNode(TdxInspectorNode* Node) {
  // Hot rows belong to the categorized style alone, and only while no other mouse action is under
  // way and the control is not being designed.
  if (paintStyle_ != ipsCategorized || state_ != insIdle || ComponentState().Contains(csDesigning)) return;
  if (Node == hotNode_) return;
  TdxInspectorNode* old = hotNode_;
  hotNode_ = Node;
  if (old) InvalidateNode(old, false);
  if (Node) InvalidateNode(Node, false);
}

bool TCustomdxInspector::HasImage(TdxInspectorNode* Node) {
  if (paintStyle_ == ipsCategorized && IsCategory(Node)) return false;
  return GetImageIndex(Node) != -1;
}

TColor TCustomdxInspector::GetValueTextColor() {
  // On a black button face navy text would vanish.
  if (GetSysColor(COLOR_BTNFACE) == 0) return TColor(ColorToRGB(valueTextColor_) ^ 0xFFFFFF);
  return valueTextColor_;
}

// The high bit of GetKeyState makes it negative while the key is down, so holding Ctrl gives Tab
// back to normal navigation even with inoTabs on.
bool TCustomdxInspector::WantTabs() { return HasOption(inoTabs) && !(GetKeyState(VK_CONTROL) < 0); }

int TCustomdxInspector::CalcCaptionTextHeight(TCanvas* Canvas) { return Canvas->TextHeight(u"Wg") + 3; }

int TCustomdxInspector::GetRowHeight(TdxInspectorNode* Node) {
  // Rows can differ by 2 pixels, so layout and scrolling code must sum these heights and not
  // multiply rowHeight_ by a count.
  if (paintStyle_ == ipsCategorized && IsCategory(Node)) return rowHeight_ - 2;
  return rowHeight_;
}

// --- Layout ---

void TCustomdxInspector::LayoutChanged() {
  if (IsLocked() || ComponentState().Contains(csLoading) || IsDestroying()) return;
  // Held while laying out, so that a nested call to LayoutChanged returns at once and does not
  // recurse. The scope restores the count on leaving, by an exception too.
  const TValueScope locked(lockCount_, lockCount_ + 1);
  RecalcLayout();
}

void TCustomdxInspector::RecalcLayout() {
  {
    // The inner block ends the canvas's life early, so a borrowed screen context is released
    // before scroll bars and painting are dealt with.
    TMeasureCanvas canvas(this);
    indentWidth_ = paintStyle_ == ipsStandard                                      ? canvas->TextWidth(u"+")
                   : (paintStyle_ == ipsExtended || paintStyle_ == ipsCategorized) ? 14
                                                                                   : 15;
    captionSeparatorWidth_ = canvas->TextWidth(complexRowSeparator_ + u"_");
    valueSeparatorWidth_ = paintStyle_ == ipsCategorized ? 4 : captionSeparatorWidth_;
    rowLineWidth_ = paintStyle_ == ipsCategorized ? 0 : 1;
    rowMargin_ = paintStyle_ == ipsCategorized ? 2 : 0;
    captionTextHeight_ = CalcCaptionTextHeight(canvas.get());
    minRowHeight_ = CalcRowTextHeight(canvas.get()) + rowLineWidth_ + 2 * rowMargin_;
  }
  // A height nobody assigned follows the font both up and down, while an assigned one is only
  // raised to the minimum.
  if (!rowHeightAssigned_) rowHeight_ = minRowHeight_;
  rowHeight_ = std::max(rowHeight_, minRowHeight_);
  // An assigned height equal to the minimum counts as unassigned from now on and will shrink again
  // with a smaller font.
  if (rowHeight_ == minRowHeight_) rowHeightAssigned_ = false;
  imageWidth_ = images_ ? images_->Width() : 0;
  imageHeight_ = images_ ? images_->Height() : 0;
  // Images have the last word. With a line of 1, no margin and images 24 high, a row of 18 grows
  // to 25.
  if (rowHeight_ - rowLineWidth_ - 2 * rowMargin_ < imageHeight_)
    rowHeight_ = imageHeight_ + rowLineWidth_ + 2 * rowMargin_;
  AfterLayoutChanged();
  // Goes before AdjustTopNode, which in bands mode relies on the band counts refreshed here.
  UpdateScrollBars();
  AdjustTopNode();
  Invalidate();
}

// One-column mode uses the outer Width, so the divider's limit does not shift when a scroll bar
// comes or goes.
int TCustomdxInspector::ColumnWidth() {
  return HasOption(inoAutoBandCount) ? bandWidth_ - BandSeparatorWidth : Width();
}

void TCustomdxInspector::UpdateBandCounts() {
  const int cw = ClientWidth(), ch = ClientHeight();
  fullyVisibleBandCount_ = cw / bandWidth_;
  visibleBandCount_ = fullyVisibleBandCount_;
  // A client 500 wide with bands of 200 has 2 whole bands and part of a third, so 3 are visible.
  // The part is not counted when the first shown band is already the last one.
  if (cw % bandWidth_ != 0 && firstBand_ != bandCount_ - 1) ++visibleBandCount_;
  int count = 1, sum = 0;
  // Only bands mode shows more than one band; one-band mode never walks the rows for it.
  TdxInspectorNode* first = HasOption(inoAutoBandCount) ? Items(0) : nullptr;
  for (TdxInspectorNode* n = first; n; n = n->GetNext()) {
    const int h = GetRowHeight(n);
    // With a client height of 50 and rows of 20, the third row brings the sum to 60, so it opens
    // band 2 and the sum restarts at 20.
    sum += h;
    if (sum >= ch) {
      ++count;
      // The overflowing row opens the next band unless it was alone in its band; an exact fit
      // still counts a band of its own.
      sum = (sum != h && sum > ch) ? h : 0;
    }
  }
  bandCount_ = std::max(count, fullyVisibleBandCount_);
  // Even a client narrower than one band counts one as whole, so paging still moves by at least a
  // band.
  fullyVisibleBandCount_ = std::max(fullyVisibleBandCount_, 1);
  visibleBandCount_ = std::clamp(visibleBandCount_, 1, bandCount_);
}

std::vector<TdxInspectorBand> TCustomdxInspector::CalcBands() {
  std::vector<TdxInspectorBand> bands;
  const RECT client = ClientRect();
  if (!HasOption(inoAutoBandCount)) {
    TdxInspectorBand band;
    band.Bounds = client;
    int y = client.top;
    // The last row laid out may hang over the bottom edge. It keeps its full height, which is how
    // CalcVisibleRowCount recognises it.
    for (TdxInspectorNode* n = topNode_; n && y < client.bottom; n = n->GetNext()) {
      const int bottom = SaturatedSum(y, GetRowHeight(n));
      band.Rows.push_back({n, RECT{client.left, y, client.right, bottom}});
      y = bottom;
    }
    bands.push_back(std::move(band));
    return bands;
  }
  // Bands are filled from the first top-level node; those left of FirstBand are only walked.
  const int lastShown = firstBand_ + visibleBandCount_;
  int index = 0, y = 0;
  TdxInspectorBand current;
  auto startBand = [&](int i) {
    current = TdxInspectorBand{};
    current.Index = i;
    // Bands scrolled off to the left get a negative position. They are built just to find where
    // the first shown band starts and are not added to the result.
    const int left = (i - firstBand_) * bandWidth_;
    current.Bounds = RECT{left, client.top, left + bandWidth_, client.bottom};
    current.HasSeparator = true;
    y = 0;
  };
  startBand(0);
  for (TdxInspectorNode* n = Items(0); n; n = n->GetNext()) {
    const int h = GetRowHeight(n);
    // A row taller than the client is still placed when its band is empty; otherwise it would open
    // new bands without ever being placed.
    if (y + h > client.bottom && !current.Rows.empty()) {
      if (index >= firstBand_) bands.push_back(std::move(current));
      if (++index >= lastShown) return bands;
      startBand(index);
    }
    const RECT area = current.RowArea();
    current.Rows.push_back({n, RECT{area.left, y, area.right, y + h}});
    y += h;
  }
  // The rows have run out: this adds the band still being filled, then empty ones up to the last
  // shown, so the area beside the rows is covered too.
  while (index < lastShown) {
    if (index >= firstBand_) bands.push_back(std::move(current));
    if (++index >= std::min(lastShown, bandCount_)) break;
    startBand(index);
  }
  return bands;
}

void TCustomdxInspector::CalcVisibleRowCount() {
  UpdateBandCounts();
  const std::vector<TdxInspectorBand> bands = CalcBands();
  int full = 0, part = 0;
  if (HasOption(inoAutoBandCount)) {
    for (const TdxInspectorBand& b : bands) {
      part += static_cast<int>(b.Rows.size());
      // Rows in a band cut off at the right edge count as partly visible only.
      if (b.Index < firstBand_ + fullyVisibleBandCount_) full += static_cast<int>(b.Rows.size());
    }
  } else if (!bands.empty()) {
    part = full = static_cast<int>(bands[0].Rows.size());
    // Only the last row can be cut off, so at most one is taken away. With a client height of 50
    // and rows of 20, three are laid out and the last ends at 60: two are fully visible, three
    // partly.
    if (!bands[0].Rows.empty() && bands[0].Rows.back().Bounds.bottom > ClientHeight()) --full;
  }
  visibleRowCount_ = std::max(full, 1);
  partVisibleRowCount_ = std::max(part, 1);
}

// Walks upwards from the given row because heights differ; the number that fits at the present top
// need not fit at the end of the list.
int TCustomdxInspector::CountRowsThatFitBackwards(int LastIndex) {
  int fit = 0, sum = 0;
  for (TdxInspectorNode* n = GetNodeByAbsoluteIndex(LastIndex); n; n = n->GetPrev()) {
    sum += GetRowHeight(n);
    if (sum > ClientHeight()) break;
    ++fit;
  }
  return std::max(fit, 1);
}

void TCustomdxInspector::AdjustTopNode() {
  if (topNodes_.empty()) return;
  if (HasOption(inoAutoBandCount)) {
    if (firstBand_ + fullyVisibleBandCount_ > bandCount_) SetFirstBand(bandCount_ - fullyVisibleBandCount_);
    return;
  }
  const int count = GetAbsoluteCount();
  const int fit = CountRowsThatFitBackwards(count - 1);
  const int top = GetTopIndex();
  // Closes the gap below the last row after rows vanish or the window grows. With 10 rows, 4
  // fitting at the end and the top at 8, 8 + 4 exceeds 10 and the top moves to 6.
  if (top + fit > count) {
    topNode_ = GetNodeByAbsoluteIndex(std::max(count - fit, 0));
    UpdateScrollBars();
    if (!IsLocked()) Invalidate();
  }
}

void TCustomdxInspector::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  // Callers rely on this to renew the row and band counts. Without a window the method has already
  // returned and the counts stay as they were.
  CalcVisibleRowCount();
  SCROLLINFO none{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (HasOption(inoAutoBandCount)) {
    info.nMax = fullyVisibleBandCount_ >= bandCount_ ? 0 : bandCount_ - 1;
    info.nPage = fullyVisibleBandCount_;
    info.nPos = firstBand_;
    SetScrollInfo(SB_HORZ, info, true);
    // The bar of the other mode is given an empty range, so it does not linger after the option is
    // switched.
    SetScrollInfo(SB_VERT, none, true);
  } else {
    const int count = GetAbsoluteCount();
    // Windows lets the thumb reach nMax - nPage + 1. With 10 rows and 4 visible that is 9 - 4 + 1
    // = 6, the same limit SetTopIndex applies.
    info.nMax = visibleRowCount_ >= count ? 0 : count - 1;
    info.nPage = visibleRowCount_;
    info.nPos = std::max(GetTopIndex(), 0);
    SetScrollInfo(SB_VERT, info, true);
    SetScrollInfo(SB_HORZ, none, true);
  }
}

void TCustomdxInspector::SetTopIndex(int Index) {
  const int count = GetAbsoluteCount();
  if (count == 0) return;
  Index = std::clamp(Index, 0, count - 1);
  if (HasOption(inoAutoBandCount)) {
    // The band holding the node becomes the first shown band.
    SetFirstBand(std::max(BandOfNode(GetNodeByAbsoluteIndex(Index)), 0));
    return;
  }
  Index = std::max(std::min(Index, count - visibleRowCount_), 0);
  if (Index == GetTopIndex()) return;
  // A shown row hint would stay over whichever row scrolled under it.
  HideRowHint();
  ResetRowHint();
  topNode_ = GetNodeByAbsoluteIndex(Index);
  UpdateScrollBars();
  if (!IsLocked()) Invalidate();
}

void TCustomdxInspector::SetFirstBand(int Value) {
  Value = std::max(std::min(Value, bandCount_ - fullyVisibleBandCount_), 0);
  // An unchanged value skips only the hint reset. The rest still runs, so the call also refreshes
  // the top node, scroll bars and painting.
  if (Value != firstBand_) {
    HideRowHint();
    ResetRowHint();
  }
  firstBand_ = Value;
  const std::vector<TdxInspectorBand> bands = CalcBands();
  // Keeps topNode_ on the first row shown, so GetTopIndex has a meaning in bands mode as well.
  if (!bands.empty() && !bands[0].Rows.empty()) topNode_ = bands[0].Rows[0].Node;
  UpdateScrollBars();
  // UpdateScrollBars has just recounted the bands, so a value clamped with the old counts may now
  // lie too far right.
  if (firstBand_ + fullyVisibleBandCount_ > bandCount_)
    firstBand_ = std::max(bandCount_ - fullyVisibleBandCount_, 0);
  Invalidate();
}

int TCustomdxInspector::BandOfNode(TdxInspectorNode* Node) {
  // Lay out every band from the first, then restore the shown ones.
  const int saved = firstBand_;
  firstBand_ = 0;
  // Makes CalcBands return every band. Both fields are borrowed for this, so nothing may paint or
  // scroll until they are set back. A node found in no band gives -1.
  visibleBandCount_ = bandCount_;
  int band = -1;
  for (const TdxInspectorBand& b : CalcBands())
    for (const TdxInspectorBandRow& r : b.Rows)
      if (r.Node == Node) band = b.Index;
  // Restored before the recount, because UpdateBandCounts reads firstBand_ to decide whether a
  // partly visible band exists.
  firstBand_ = saved;
  UpdateBandCounts();
  return band;
}

void TCustomdxInspector::ScrollNodeIntoView(TdxInspectorNode* Node) {
  if (IsLocked()) return;
  UpdateBandCounts();
  if (HasOption(inoAutoBandCount)) {
    const int band = BandOfNode(Node);
    if (band < 0) return;
    // Scrolls by the least amount. With 3 whole bands shown, band 5 becomes the last of them by
    // making band 3 the first; a band already in view moves nothing.
    if (band < firstBand_)
      SetFirstBand(band);
    else if (band >= firstBand_ + fullyVisibleBandCount_)
      SetFirstBand(band - fullyVisibleBandCount_ + 1);
    return;
  }
  CalcVisibleRowCount();
  const int index = GetAbsoluteIndex(Node);
  const int top = GetTopIndex();
  // The same rule by rows: with 5 rows visible, index 12 below the view sets the top to 8.
  if (index < top)
    SetTopIndex(index);
  else if (index >= top + visibleRowCount_)
    SetTopIndex(index - visibleRowCount_ + 1);
}

// --- Scrolling messages ---

void TCustomdxInspector::WMVScroll(TMessage& Message) {
  if (CanScroll()) ScrollVertical(LOWORD(Message.WParam), ScrollMessageThumbPos(Handle(), SB_VERT, Message.WParam));
}

void TCustomdxInspector::WMHScroll(TMessage& Message) {
  if (CanScroll()) ScrollHorizontal(LOWORD(Message.WParam), ScrollMessageThumbPos(Handle(), SB_HORZ, Message.WParam));
}

void TCustomdxInspector::ScrollVertical(int Code, int Position) {
  const int top = GetTopIndex();
  switch (Code) {
    case SB_LINEUP:
      SetTopIndex(top - 1);
      break;
    case SB_LINEDOWN:
      SetTopIndex(top + 1);
      break;
    case SB_PAGEUP:
      SetTopIndex(top - visibleRowCount_);
      break;
    case SB_PAGEDOWN:
      SetTopIndex(top + visibleRowCount_);
      break;
    // Rows follow the thumb while it is dragged, so the final SB_THUMBPOSITION has nothing left to
    // do and falls to the default case.
    case SB_THUMBTRACK:
      SetTopIndex(std::min(Position, GetAbsoluteCount() - 1));
      break;
    default:
      break;
  }
}

void TCustomdxInspector::ScrollHorizontal(int Code, int Position) {
  if (!HasOption(inoAutoBandCount)) return;
  switch (Code) {
    case SB_LINEUP:
      SetFirstBand(firstBand_ - 1);
      break;
    case SB_LINEDOWN:
      SetFirstBand(firstBand_ + 1);
      break;
    case SB_PAGEUP:
      SetFirstBand(firstBand_ - fullyVisibleBandCount_);
      break;
    case SB_PAGEDOWN:
      SetFirstBand(firstBand_ + fullyVisibleBandCount_);
      break;
    case SB_THUMBTRACK:
      SetFirstBand(Position);
      break;
    default:
      break;
  }
}

// --- Property setters ---

void TCustomdxInspector::SetBandWidth(int Value) {
  Value = std::max(Value, minBandWidth_);
  if (bandWidth_ == Value) return;
  bandWidth_ = Value;
  LayoutChanged();
  // Runs the size handling without a real resize: in bands mode the column width comes from the
  // band width, so the divider has to be scaled again.
  if (HandleAllocated()) Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(), Height()));
}

void TCustomdxInspector::SetDividerPos(int Value) {
  const int w = ColumnWidth();
  // The upper bound comes before the lower one, so the minimum wins in a narrow control. With a
  // width of 30 and a minimum of 20, a position of 25 is cut to 10 and then raised to 20.
  if (HandleAllocated() && w > 0) Value = std::min(Value, w - minColumnWidth_);
  // A form file may give MinColumnWidth after the divider; Loaded applies the bounds then.
  Value = std::max(Value, ComponentState().Contains(csLoading) ? kLeastColumnWidth : minColumnWidth_);
  if (dividerPos_ != Value) {
    dividerPos_ = Value;
    Invalidate();
  }
  // Position and width are kept as a pair that WMSize scales from. Leaving the pair alone during a
  // resize stops rounding errors from adding up over many size messages.
  if (!inSizeHandling_) {
    dividerRefPos_ = dividerPos_;
    dividerRefWidth_ = w;
  }
  UpdateScrollBars();
  AdjustTopNode();
}

void TCustomdxInspector::SetMinBandWidth(int Value) {
  minBandWidth_ = std::max(Value, 43);
  // Passing the present width back applies the new minimum; a width that is already large enough
  // changes nothing.
  SetBandWidth(bandWidth_);
}

void TCustomdxInspector::SetMinColumnWidth(int Value) {
  minColumnWidth_ = std::max(Value, kLeastColumnWidth);
  // The divider is bounded again at once, since both of its limits depend on the minimum just
  // stored.
  SetDividerPos(dividerPos_);
}

void TCustomdxInspector::SetMaxRowTextLineCount(int Value) {
  maxRowTextLineCount_ = std::max(Value, 0);
  LayoutChanged();
}

void TCustomdxInspector::SetGridColor(TColor Value) {
  gridColor_ = Value;
  LayoutChanged();
}

void TCustomdxInspector::SetComplexRowSeparator(const String& Value) {
  complexRowSeparator_ = Value;
  LayoutChanged();
}

void TCustomdxInspector::SetRowHeight(int Value) {
  // A height from a form file is held to a window's extent: rows are summed down the bands. While
  // the file is read the least height is not known yet (the font may come later): the layout after
  // loading raises it.
  rowHeight_ = RangedExtent(Value);
  if (!ComponentState().Contains(csLoading)) rowHeight_ = std::max(rowHeight_, minRowHeight_);
  // Set before the layout runs, so RecalcLayout keeps this height and does not replace it with the
  // minimum.
  rowHeightAssigned_ = true;
  LayoutChanged();
}

void TCustomdxInspector::SetPaintStyle(TdxInspectorPaintStyle Value) {
  if (paintStyle_ == Value) return;
  // Both groups are worked out before paintStyle_ is overwritten, as the old style is needed to
  // see whether the group changes.
  const bool wasFirst = IsFirstStyleGroup(paintStyle_), isFirst = IsFirstStyleGroup(Value);
  paintStyle_ = Value;
  // Defaults the user left alone follow the style group; changed values stay. A form file holds
  // the grid and background colours as they were written (one the user chose may be the other
  // group's default): only the text colour, which is not stored, follows the style read.
  const bool colorsStored = ComponentState().Contains(csLoading);
  if (wasFirst && !isFirst) {
    // A colour counts as untouched when it equals the old group's default: navy on this side, the
    // font's colour on the way back.
    if (valueTextColor_ == kNavy) valueTextColor_ = Font()->Color();
    if (!colorsStored) {
      if (gridColor_ == clBtnShadow) gridColor_ = clBtnFace;
      if (Color() == clBtnFace) SetColor(clWindow);
    }
  } else if (!wasFirst && isFirst) {
    if (valueTextColor_ == Font()->Color()) valueTextColor_ = kNavy;
    if (!colorsStored) {
      if (gridColor_ == clBtnFace) gridColor_ = clBtnShadow;
      if (Color() == clWindow) SetColor(clBtnFace);
    }
  }
  LayoutChanged();
}

// The window made anew ends the editing as leaving the control does, but its editor's window goes
// first: what was typed is given to its row before (a value the row refuses changes nothing).
void TCustomdxInspector::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  if (HandleAllocated()) SavePendingValue();
  borderStyle_ = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomdxInspector::SetFlat(bool Value) {
  if (flat_ == Value) return;
  if (HandleAllocated()) SavePendingValue();
  flat_ = Value;
  SetScrollBarStyle(Value ? 1 : 0);
  if (HandleAllocated()) RecreateWnd();
}

void TCustomdxInspector::SetImages(TImageList* Value) {
  // The lock joins the change of list and any notices it causes into one layout, done by
  // EndUpdate.
  BeginUpdate();
  // The old list must lose the link before images_ changes, or it would go on calling the handler.
  if (images_) images_->UnRegisterChanges(imagesLink_.get());
  images_ = Value;
  if (Value) Value->RegisterChanges(imagesLink_.get());
  // A list being freed has let go of its change links already.
  images_.SetOnFreed([this] { LayoutChanged(); });
  EndUpdate();
}

void TCustomdxInspector::SetShowRowHint(bool Value) {
  showRowHint_ = Value;
  // Turning row hints on switches ordinary hints off, and CMShowHintChanged does the reverse.
  // Turning either one off does not bring the other back.
  if (Value) SetShowHint(false);
}

void TCustomdxInspector::SetOptionFlags(WORD Value) {
  if (optionFlags_ == Value) return;
  optionFlags_ = Value;
  // inoAutoBandCount changes what ColumnWidth returns, so the divider is bounded again before the
  // layout.
  SetDividerPos(dividerPos_);
  LayoutChanged();
  UpdateEditor(false, false);
}

// --- Window messages ---

void TCustomdxInspector::WMSize(TWMSize& Message) {
  inherited::Dispatch(Message);
  // Tells SetDividerPos to keep its reference pair while this message is handled.
  const TValueScope sizing(inSizeHandling_, true);
  UpdateScrollBars();
  if (!HasOption(inoAutoWidth) || ComponentState().Contains(csLoading) || loading_) {
    SetDividerPos(dividerPos_);
  } else {
    const int w = ColumnWidth();
    if (dividerRefWidth_ == -1) dividerRefWidth_ = w;
    // A reference width of 0 cannot be divided by. It is marked as unknown, and the next size
    // message takes the width it finds as the new reference.
    if (dividerRefWidth_ == 0) {
      dividerRefWidth_ = -1;
      SetDividerPos(0);
    } else {
      // A divider at 100 in a column of 200 moves to 300 * 100 / 200 = 150 when the column becomes
      // 300. Multiplying first keeps the integer division from losing the ratio.
      SetDividerPos(w * dividerRefPos_ / dividerRefWidth_);
    }
  }
  AdjustTopNode();
  UpdateEditor(false, false);
}

// A nonzero result tells Windows the background is done, which avoids flicker but leaves the
// painting code to cover the whole client area.
void TCustomdxInspector::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TCustomdxInspector::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // An open editor keeps what was typed in it but takes the new font before it follows its cell.
  if (inplaceEditor_ && !IsDestroying()) inplaceEditor_->Font()->Assign(GetEditFont());
  LayoutChanged();
}

// The framework's hints and row hints exclude each other.
void TCustomdxInspector::CMShowHintChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (ShowHint()) showRowHint_ = false;
}

void TCustomdxInspector::CMColorChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  Invalidate();
}

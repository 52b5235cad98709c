// The feedback of sizing and dragging that is not part of the painting: the sizing line, the drop
// arrows drawn straight on the screen over a saved background, and the drag image on the desktop.
// All of it is hidden around every paint and scroll and shown again from the state at that moment.
#include <algorithm>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {


bool IsHeaderOrBandDrag(TdxTreeListState State) { return State == tsColumnDragging || State == tsBandDragging; }

// A screen DC released at the end of the scope.
struct TScreenDC {
  HDC DC = GetDC(nullptr);
  ~TScreenDC() { ReleaseDC(nullptr, DC); }
};

}  // namespace

// The list pointer is used at once, so it must not be null here; the destructor tests the member
// again before it shows the feedback.
TdxDragFeedbackHider::TdxDragFeedbackHider(TCustomdxTreeList* TreeList) : treeList_(TreeList) {
  treeList_->HideDragFeedback();
}

TdxDragFeedbackHider::~TdxDragFeedbackHider() {
  if (treeList_) treeList_->ShowDragFeedback();
}

// Calls nest through feedbackCount_: only the outermost hide removes anything, and each hide needs
// its own show. The drag image goes first, because the unguarded arrow toggle below does not look
// for an image lying over the arrows.
void TCustomdxTreeList::HideDragFeedback() {
  // The count rises before the handle is tested, so hides and shows stay paired even while there
  // is no window.
  if (feedbackCount_++ != 0 || !HandleAllocated()) return;
  if (dragImages_ && dragImages_->Dragging()) dragImages_->HideDragImage();
  if (IsSizingState(state_)) DrawSizingLine();
  // This clears arrowsShown_ but leaves arrowsPos_ alone, which is how ShowDragFeedback knows
  // where to draw the arrows again.
  if (IsHeaderOrBandDrag(state_) && arrowsShown_) ToggleDropArrows(false);
  if (TDragObject* drag = DragObject()) drag->HideDragImage();
}

// Works only when the count falls back to zero. The arrows are drawn before the image returns;
// otherwise the background they save would contain pieces of the image.
void TCustomdxTreeList::ShowDragFeedback() {
  if (--feedbackCount_ != 0 || !HandleAllocated()) return;
  if (IsSizingState(state_)) DrawSizingLine();
  if (IsHeaderOrBandDrag(state_) && !arrowsShown_ && arrowsPos_.x != kNoPlace.x) ToggleDropArrows(false);
  if (dragImages_ && dragImages_->Dragging()) dragImages_->ShowDragImage();
  if (TDragObject* drag = DragObject()) drag->ShowDragImage();
}

void TCustomdxTreeList::SetDropArrowsBox(bool IsBand) {
  // The box reaches 9 pixels above and 9 below the item: a row 20 high gives a box 38 high. The 11
  // pixels of width hold the arrow shape, whose points run from x to x + 10.
  arrowsBox_ = SIZE{11, (IsBand ? layout_.BandPanelHeight : layout_.HeaderRowHeight) + 18};
  if (!arrowsBackground_) arrowsBackground_ = std::make_unique<TBitmap>();
  // The bitmap only grows, so it can be larger than the box; the copies in ToggleDropArrows
  // therefore use the size of the box, not of the bitmap.
  if (arrowsBackground_->Width() < arrowsBox_.cx || arrowsBackground_->Height() < arrowsBox_.cy)
    arrowsBackground_->SetSize(std::max(arrowsBackground_->Width(), int(arrowsBox_.cx)),
                               std::max(arrowsBackground_->Height(), int(arrowsBox_.cy)));
}

// Flips the arrows at arrowsPos_: shown ones are erased by putting back the saved background,
// hidden ones are drawn after saving it. The position and box must not change while they are
// shown, or the background would return to the wrong place. Guarded takes an overlapping drag
// image off the screen meanwhile.
void TCustomdxTreeList::ToggleDropArrows(bool Guarded) {
  if (!arrowsBackground_) SetDropArrowsBox(state_ == tsBandDragging);
  const int x = arrowsPos_.x, y = arrowsPos_.y, w = arrowsBox_.cx, h = arrowsBox_.cy, b = y + h;
  bool imageHidden = false;
  if (Guarded && dragImages_ && dragImages_->Dragging()) {
    POINT pos{}, hot{};
    ImageList_GetDragImage(&pos, &hot);
    // The image's corner is the drag position less the hot spot: position (200, 100), hot spot
    // (40, 10) and an 80 x 20 image give the rectangle 160, 90 to 240, 110.
    RECT image{pos.x - hot.x, pos.y - hot.y, pos.x - hot.x + dragImages_->Width(),
               pos.y - hot.y + dragImages_->Height()};
    RECT arrows{x, y, x + w, b}, overlap;
    if (IntersectRect(&overlap, &image, &arrows)) {
      dragImages_->HideDragImage();
      imageHidden = true;
    }
  }
  {
    // The DC lives only in this inner block, so it is released before the drag image is shown
    // again.
    TScreenDC screen;
    HDC saved = arrowsBackground_->Canvas()->Handle();
    if (arrowsShown_) {
      BitBlt(screen.DC, x, y, w, h, saved, 0, 0, SRCCOPY);
      arrowsShown_ = false;
    } else {
      // The screen must be copied before the polygons are drawn, or erasing would put the arrows
      // back.
      BitBlt(saved, 0, 0, w, h, screen.DC, x, y, SRCCOPY);
      arrowsShown_ = true;
      // The tips lie in column x + 5, the place itself. The down arrow ends at y + 8, just above
      // the item's top at y + 9; the up arrow mirrors it and starts at b - 9, just below the item.
      const POINT down[] = {{x + 5, y + 8}, {x, y + 3},     {x + 3, y + 3},  {x + 3, y},
                            {x + 7, y},     {x + 7, y + 3}, {x + 10, y + 3}};
      const POINT up[] = {{x + 5, b - 9},  {x + 10, b - 4}, {x + 7, b - 4}, {x + 7, b - 1},
                          {x + 3, b - 1}, {x + 3, b - 4},  {x, b - 4}};
      HBRUSH brush = CreateSolidBrush(ColorToRGB(arrowsColor_));
      HGDIOBJ oldBrush = SelectObject(screen.DC, brush);
      HGDIOBJ oldPen = SelectObject(screen.DC, GetStockObject(BLACK_PEN));
      Polygon(screen.DC, down, 7);
      Polygon(screen.DC, up, 7);
      // The old pen and brush go back first, since a brush must not be deleted while it is
      // selected into a DC.
      SelectObject(screen.DC, oldPen);
      SelectObject(screen.DC, oldBrush);
      DeleteObject(brush);
    }
  }
  if (imageHidden) dragImages_->ShowDragImage();
}

// --- Drag images ---

namespace {

// A bitmap of W x H filled with Color, for one drag image.
std::unique_ptr<TBitmap> MakeDragBitmap(int W, int H, TColor Color) {
  auto bitmap = std::make_unique<TBitmap>();
  // A width or height of zero or less becomes 1, so there is always a bitmap to draw on.
  bitmap->SetSize(std::max(W, 1), std::max(H, 1));
  bitmap->Canvas()->Brush()->SetColor(Color);
  RECT all{0, 0, bitmap->Width(), bitmap->Height()};
  bitmap->Canvas()->FillRect(all);
  return bitmap;
}

}  // namespace

void TCustomdxTreeList::FreeDragImages() {
  // A running drag is ended before its image list is destroyed.
  if (dragImages_ && dragImages_->Dragging()) dragImages_->EndDrag();
  dragImages_.reset();
}

TCustomImageList* TCustomdxTreeList::GetDragImages() { return dragImages_.get(); }

void TCustomdxTreeList::AddDragImage(TBitmap* Bitmap, TColor MaskColor) {
  // The first bitmap fixes the size of the list, so a new drag has to call FreeDragImages before
  // it adds an image of another size.
  if (!dragImages_) {
    dragImages_ = std::make_unique<TImageList>(nullptr);
    dragImages_->SetWidth(Bitmap->Width());
    dragImages_->SetHeight(Bitmap->Height());
  }
  dragImages_->AddMasked(Bitmap, MaskColor);
}

void TCustomdxTreeList::MakeBandDragImage(int Band) {
  int v = GetBandVisibleIndex(Band);
  // A band that is not visible has index -1 and uses its item width. The first visible band also
  // covers the group indent: 120 wide with an indent of 16 gives 136.
  int width = v >= 0 ? GetBandWidth(v) + (v == 0 ? GetGroupIndent() : 0) : GetBandItemWidth(Band);
  width = std::min(width, GetSystemMetrics(SM_CXSCREEN));
  auto bitmap = MakeDragBitmap(width, layout_.BandPanelHeight, bandColor_);
  RECT r{0, 0, bitmap->Width(), bitmap->Height()};
  HBRUSH brush = CreateSolidBrush(ColorToRGB(bandColor_));
  DrawHeaderCell(bitmap->Canvas()->Handle(), r, r, brush, lookAndFeel_, 0, csNone,
                 v >= 0 ? GetVisibleBandAlignment(v) : taCenter, layout_.BandRowCount > 1, false,
                 v >= 0 ? GetVisibleBandCaption(v) : String(), bandFont_->Handle(), bandFont_->Color());
  DeleteObject(brush);
  AddDragImage(bitmap.get(), clNone);
}

void TCustomdxTreeList::MakeHeaderDragImage(int Column) {
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  const TdxTreeListHeaderItem* h = info.FindHeader(Column);
  // A column without a header in the draw information falls back on its column width.
  int width = h ? h->Rect.right - h->Rect.left : GetColumnWidth(Column);
  if (width < 1) width = 20;
  width = std::min(width, GetSystemMetrics(SM_CXSCREEN));
  auto bitmap = MakeDragBitmap(width, layout_.HeaderRowHeight, headerColor_);
  RECT r{0, 0, bitmap->Width(), bitmap->Height()};
  HBRUSH brush = CreateSolidBrush(ColorToRGB(headerColor_));
  DrawHeaderCell(bitmap->Canvas()->Handle(), r, r, brush, lookAndFeel_, 0, GetColumnSorted(Column),
                 GetColumnHeaderAlignment(Column), false, false, GetColumnHeaderText(Column), headerFont_->Handle(),
                 headerFont_->Color());
  DeleteObject(brush);
  AddDragImage(bitmap.get(), clNone);
}

void TCustomdxTreeList::GetNodeDragText(TdxTreeListNode* Node, int Column, String& Text) {
  Text = GetCellText(Node, Column);
}

void TCustomdxTreeList::MakeNodeDragImage(TdxTreeListNode* Node, int Column) {
  if (Column < 0) Column = 0;
  RECT frame{0, 0, defaultRowHeight_, 16};
  String text;
  if (GetVisibleColumnCount() > 0) {
    GetCellRect(Node, Column, frame);
    // The text handler can free the list, so the weak reference is tested before any member is
    // used again.
    const TWeakComponent<TCustomdxTreeList> self(this);
    GetNodeDragText(Node, GetAbsoluteColumnIndex(Column), text);
    if (!self) return;  // freed by OnGetNodeDragText
  }
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  // The extra 26 by 6 pixels hold a 20 pixel margin on the left and three nested focus frames. A
  // 100 x 17 cell gives a 126 x 23 bitmap; the rectangle shrinks from 20..126 to 23..123 and from
  // 0..23 to 3..20, leaving exactly 100 x 17 inside.
  auto bitmap = MakeDragBitmap(w + 26, h + 6, Color());
  TCanvas* canvas = bitmap->Canvas();
  canvas->SetFont(Font());
  HDC dc = canvas->Handle();
  RECT r{20, 0, bitmap->Width(), bitmap->Height()};
  for (int i = 0; i < 3; ++i) {
    DrawFocusRect(dc, &r);
    InflateRect(&r, -1, -1);
  }
  // Each image drawn moves r.left past itself, so the text gets what is left. A missing list or a
  // negative index takes no room.
  auto drawImage = [&](TCustomImageList* List, int Index) {
    if (!List || Index < 0) return;
    List->Draw(canvas, r.left, r.top + (r.bottom - r.top - List->Height()) / 2, Index);
    r.left += List->Width();
  };
  drawImage(StateImages(), GetStateIndex(Node));
  drawImage(Images(), GetImageIndex(Node));
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_END_ELLIPSIS | DT_EXPANDTABS | DT_NOPREFIX);
  // The mask is the colour the bitmap was filled with, so the untouched background drops out of
  // the image.
  AddDragImage(bitmap.get(), Color());
}

/*
 * Keeps same-sized images in a native image list that Handle() makes on demand, and edits, draws,
 * streams and drags them. Methods that add or draw go through that handle, while Count() and the
 * drawing checks read the field directly so that asking creates nothing. Changes to the images or
 * their look end in Change(), which tells the registered links before the list's own event. A link
 * and its list point at each other, so whichever is destroyed first must clear the other's
 * pointer. A drag has its own state: BeginDrag starts it, DragLock ties it to a window, and
 * EndDrag undoes both.
 */
#include "platform/forms/ImgList.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Icons.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StillListed.h"

namespace {

// clNone and clDefault are markers, not colours, so they map to the image list's own markers
// before ColorToColorRef can treat them as a colour.
COLORREF ListColor(TColor Color) {
  if (Color == clNone) return CLR_NONE;
  if (Color == clDefault) return CLR_DEFAULT;
  return ColorToColorRef(Color);
}

// The table is indexed by the enum's value, so its order must follow TDrawingStyle: dsNormal is 2
// and picks ILD_NORMAL. itMask adds ILD_MASK on top of the style.
UINT StyleFlags(TDrawingStyle Style, TImageType Type) {
  static constexpr UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  return kStyles[Style] | (Type == itMask ? ILD_MASK : 0);
}

// A 32-bit bitmap in a memory DC for the length of a scope.
class TWorkBitmap {
 public:
  // The members are initialised in the order they are declared, and old_ must stay last because
  // selecting needs both the DC and the bitmap.
  TWorkBitmap(int w, int h)
      : dc_(CreateCompatibleDC(nullptr)),
        bitmap_(CreateBitmap(w, h, 1, 32, nullptr)),
        old_(SelectObject(dc_, bitmap_)) {}
  ~TWorkBitmap() {
    // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
    // is still selected.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A copy would release the same DC and bitmap twice.
  TWorkBitmap(const TWorkBitmap&) = delete;
  TWorkBitmap& operator=(const TWorkBitmap&) = delete;
  HDC dc() const { return dc_; }
  void Fill(int w, int h, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    const RECT r{0, 0, w, h};
    ::FillRect(dc_, &r, b);
    DeleteObject(b);
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// D AND NOT S: keeps the destination where the source is black.
constexpr DWORD kDSna = 0x00220326;

}  // namespace

// --- TChangeLink ---

TRENVIK_IMPLEMENT_CLASS(TChangeLink)

TChangeLink::~TChangeLink() {
  // Without this the list would keep a dangling pointer in clients_ and call it at its next
  // change.
  if (sender_) sender_->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  // The handler receives the list as its sender, not the link.
  if (OnChange) OnChange(sender_);
}

// --- TCustomImageList ---

TRENVIK_IMPLEMENT_CLASS(TCustomImageList)

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::TCustomImageList(TComponent* AOwner, int AWidth, int AHeight)
    : TComponent(AOwner), width_(AWidth), height_(AHeight) {}

TCustomImageList::~TCustomImageList() {
  // The drag ends while the native list it was started from still exists.
  if (dragging_) EndDrag();
  // Links may outlive the list; with a null sender their destructors do not call back into it.
  for (TChangeLink* link : clients_) link->SetSender(nullptr);
  clients_.clear();
  FreeHandle();
}

void TCustomImageList::FreeHandle() {
  // A shared list is only forgotten here, because someone else destroys it.
  if (handle_ && !shareImages_) ImageList_Destroy(handle_);
  handle_ = nullptr;
}

HIMAGELIST TCustomImageList::Handle() {
  if (!handle_) {
    // The current size, mask setting and allocBy_ are fixed at this point. A later SetAllocBy
    // therefore counts only for the next list created.
    handle_ = ImageList_Create(width_, height_, ILC_COLOR32 | (masked_ ? ILC_MASK : 0), allocBy_, allocBy_);
    ImageList_SetBkColor(handle_, ListColor(bkColor_));
  }
  return handle_;
}

void TCustomImageList::SetHandle(HIMAGELIST Value) {
  if (Value == handle_) return;
  // Runs before the new handle is stored, so that an owned old list is destroyed rather than lost.
  FreeHandle();
  handle_ = Value;
  if (Value) {
    // The component adopts the size and background of the list it is given. A null Value leaves
    // both as they were, and Handle() then creates an empty list from them.
    ImageList_GetIconSize(Value, &width_, &height_);
    const COLORREF bk = ImageList_GetBkColor(Value);
    bkColor_ = bk == CLR_NONE ? clNone : static_cast<TColor>(bk);
  }
  Change();
}

// Reads the field and not Handle(), so counting never creates a list.
int TCustomImageList::Count() { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

void TCustomImageList::Change() {
  // A link may unregister itself while told.
  TellEachStillListed(clients_, [](TChangeLink* Link) { Link->Change(); });
  if (OnChange) OnChange(this);
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  if (!Value) return;
  // A link belongs to one list at a time. Leaving the old list resets the sender to null, so this
  // has to come before SetSender(this).
  if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
  Value->SetSender(this);
  // Registering the same link twice keeps a single entry, so it is told once per change.
  if (std::find(clients_.begin(), clients_.end(), Value) == clients_.end()) clients_.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  auto it = std::find(clients_.begin(), clients_.end(), Value);
  // A link that is not registered here is left untouched, as its sender may be another list.
  if (it == clients_.end()) return;
  clients_.erase(it);
  Value->SetSender(nullptr);
}

// Builds the replacement by clearing handle_, storing the new settings and letting Handle() create
// a list from them. Without images to carry over, creation waits until the next use. The callers
// send the change notice.
void TCustomImageList::Recreate(int AWidth, int AHeight, bool AMasked) {
  // Images of the old size cannot be kept; a mask change keeps them, drawn with their masks.
  const bool keep = handle_ && AWidth == width_ && AHeight == height_ && Count() > 0;
  HIMAGELIST old = handle_;
  const bool oldShared = shareImages_;
  // Handle() creates a list only while the field is null; `old` keeps the previous one reachable
  // for copying.
  handle_ = nullptr;
  width_ = AWidth;
  height_ = AHeight;
  masked_ = AMasked;
  if (keep) {
    HIMAGELIST fresh = Handle();
    const int n = ImageList_GetImageCount(old);
    TBitmap image, mask;
    image.SetSize(width_, height_);
    mask.SetSize(width_, height_);
    mask.SetMonochrome(true);
    for (int i = 0; i < n; ++i) {
      ImageList_Draw(old, i, image.Canvas()->Handle(), 0, 0, ILD_NORMAL);
      ImageList_Draw(old, i, mask.Canvas()->Handle(), 0, 0, ILD_MASK);
      ImageList_Add(fresh, image.Handle(), masked_ ? mask.Handle() : nullptr);
    }
  }
  if (old && !oldShared) ImageList_Destroy(old);
}

void TCustomImageList::SetWidth(int Value) {
  // Returning early matters here: Recreate drops the images when the size differs, and setting the
  // same width must not disturb them.
  if (Value == width_) return;
  Recreate(Value, height_, masked_);
  Change();
}

void TCustomImageList::SetHeight(int Value) {
  if (Value == height_) return;
  Recreate(width_, Value, masked_);
  Change();
}

void TCustomImageList::SetMasked(bool Value) {
  if (Value == masked_) return;
  // The size stays the same, so Recreate carries the images across.
  Recreate(width_, height_, Value);
  Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
  if (Value == imageType_) return;
  imageType_ = Value;
  Change();
}

void TCustomImageList::SetBkColor(TColor Value) {
  if (Value == bkColor_) return;
  bkColor_ = Value;
  // A list not yet created gets the colour from Handle() instead.
  if (handle_) ImageList_SetBkColor(handle_, ListColor(Value));
  Change();
}

void TCustomImageList::SetBlendColor(TColor Value) {
  if (Value == blendColor_) return;
  // DoDraw passes this colour with each drawing call, so the native list needs no update.
  blendColor_ = Value;
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (Value == drawingStyle_) return;
  drawingStyle_ = Value;
  Change();
}

void TCustomImageList::CheckIndex(int Index) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation("Invalid ImageList Index");
}

// The native list cuts the bitmap into images of its own width. With 16 x 16 images, a 48 x 16
// bitmap added to a list of 4 gives images 4, 5 and 6, and the result is 4.
int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  if (!Image || Image->Empty()) return -1;
  const int result =
      ImageList_Add(Handle(), Image->Handle(), Mask && !Mask->Empty() && masked_ ? Mask->Handle() : nullptr);
  Change();
  return result;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  if (!Image || Image->Empty()) return -1;
  int result;
  // An unmasked list ignores MaskColor and stores the pixels as they are.
  if (!masked_ || MaskColor == clNone)
    result = ImageList_Add(Handle(), Image->Handle(), nullptr);
  else
    result = ImageList_AddMasked(Handle(), Image->Handle(), ListColor(MaskColor));
  Change();
  return result;
}

int TCustomImageList::AddIcon(TIcon* Image) {
  if (!Image || Image->Empty()) return -1;
  const int result = ImageList_AddIcon(Handle(), Image->Handle());
  Change();
  return result;
}

void TCustomImageList::AddImages(TCustomImageList* Value) {
  if (!Value || Value == this) return;
  const int n = Value->Count();
  for (int i = 0; i < n; ++i) ImageList_Copy(Handle(), -1, Value->Handle(), i, ILCF_MOVE);
  // One notice covers the whole batch, and an empty source sends none.
  if (n) Change();
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
  // The index is checked first, so a bad one throws even when Image is null.
  CheckIndex(Index);
  if (!Image) return;
  ImageList_Replace(Handle(), Index, Image->Handle(), Mask && masked_ ? Mask->Handle() : nullptr);
  Change();
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor) {
  CheckIndex(Index);
  if (!NewImage) return;
  if (!masked_ || MaskColor == clNone) {
    ImageList_Replace(Handle(), Index, NewImage->Handle(), nullptr);
  } else {
    // The mask of the colour, made the way AddMasked makes it.
    TBitmap copy;
    // The transparent colour is set on a copy, which leaves the caller's bitmap as it was.
    copy.Assign(NewImage);
    copy.SetTransparentColor(MaskColor == clDefault ? NewImage->TransparentColor() : MaskColor);
    ImageList_Replace(Handle(), Index, copy.Handle(), copy.MaskHandle());
  }
  Change();
}

void TCustomImageList::ReplaceIcon(int Index, TIcon* Image) {
  // In the Win32 API an index of -1 makes ImageList_ReplaceIcon append, so the check keeps this
  // call to replacing.
  CheckIndex(Index);
  if (!Image || Image->Empty()) return;
  ImageList_ReplaceIcon(Handle(), Index, Image->Handle());
  Change();
}

void TCustomImageList::Delete(int Index) {
  // ImageList_Remove takes -1 to mean all images; the check stops Delete(-1) from emptying the
  // list. Images after the deleted one move down by one index.
  CheckIndex(Index);
  ImageList_Remove(Handle(), Index);
  Change();
}

void TCustomImageList::Clear() {
  if (handle_) ImageList_RemoveAll(handle_);
  Change();
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
  Draw(Canvas, X, Y, Index, drawingStyle_, imageType_, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
  // Unlike the editing methods, drawing skips a bad index silently, so a control may pass -1 for
  // no image.
  if (!handle_ || Index < 0 || Index >= Count()) return;
  DoDraw(Index, Canvas, X, Y, StyleFlags(ADrawingStyle, AImageType), Enabled);
}

// Both Draw overloads end here, which makes this the one place for a descendant to change drawing.
// Zero for the two size arguments draws the whole image. Style has no effect on a disabled image.
void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled) {
  if (Enabled)
    ImageList_DrawEx(Handle(), Index, Canvas->Handle(), X, Y, 0, 0, ListColor(bkColor_),
                     ListColor(blendColor_), Style);
  else
    DrawDisabled(Index, Canvas, X, Y);
}

void TCustomImageList::DrawDisabled(int Index, TCanvas* Canvas, int X, int Y) {
  // The image's shape: black where it is opaque, white where masked.
  TWorkBitmap shape(width_, height_);
  shape.Fill(width_, height_, RGB(255, 255, 255));
  ImageList_Draw(Handle(), Index, shape.dc(), 0, 0, ILD_MASK);
  HDC dest = Canvas->Handle();
  // The shape in the highlight colour one pixel down and right, then in the shadow colour.
  const struct {
    int dx;
    TColor color;
  } passes[] = {{1, clBtnHighlight}, {0, clBtnShadow}};
  // The highlight goes first, so the shadow covers it except along the lower right edges. At X =
  // 10 the highlight starts at 11 and the shadow at 10.
  for (const auto& pass : passes) {
    TWorkBitmap ink(width_, height_);
    ink.Fill(width_, height_, ColorToColorRef(pass.color));
    // Leaves the colour where the image is opaque and black elsewhere.
    BitBlt(ink.dc(), 0, 0, width_, height_, shape.dc(), 0, 0, kDSna);
    // AND with the shape blackens the opaque pixels of the destination and keeps the rest.
    BitBlt(dest, X + pass.dx, Y + pass.dx, width_, height_, shape.dc(), 0, 0, SRCAND);
    // OR then puts the colour into the blackened pixels; the black parts of `ink` change nothing.
    BitBlt(dest, X + pass.dx, Y + pass.dx, width_, height_, ink.dc(), 0, 0, SRCPAINT);
  }
}

bool TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
  if (!Image || !handle_ || Index < 0 || Index >= Count()) return false;
  Image->SetSize(width_, height_);
  Draw(Image->Canvas(), 0, 0, Index);
  return true;
}

void TCustomImageList::GetIcon(int Index, TIcon* Image) {
  if (!Image || !handle_ || Index < 0 || Index >= Count()) return;
  // ImageList_GetIcon makes a new icon, and SetHandle passes its ownership to Image.
  Image->SetHandle(ImageList_GetIcon(handle_, Index, ILD_NORMAL));
}

void TCustomImageList::Assign(TPersistent* Source) {
  if (auto* list = dynamic_cast<TCustomImageList*>(Source)) {
    if (list == this) return;
    // Must run before shareImages_ is reset below, because that flag decides whether the old
    // native list is destroyed.
    FreeHandle();
    width_ = list->width_;
    height_ = list->height_;
    masked_ = list->masked_;
    imageType_ = list->imageType_;
    bkColor_ = list->bkColor_;
    blendColor_ = list->blendColor_;
    drawingStyle_ = list->drawingStyle_;
    allocBy_ = list->allocBy_;
    // The duplicate made next belongs to this component alone, even when the source shares its
    // list.
    shareImages_ = false;
    if (list->handle_) handle_ = ImageList_Duplicate(list->handle_);
    OnChange = list->OnChange;
    Change();
    return;
  }
  if (!Source) {
    Clear();
    return;
  }
  inherited::Assign(Source);
}

void TCustomImageList::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // The last argument keeps an empty list from storing any image data.
  Filer->DefineBinaryProperty(
      u"Bitmap", [this](TStream* s) { ReadImages(s); }, [this](TStream* s) { WriteImages(s); }, Count() > 0);
}

void TCustomImageList::WriteImages(TStream* Stream) {
  const Integer count = Count();
  Stream->WriteBuffer(&count, 4);
  TBitmap strip;
  strip.SetPixelFormat(pf24bit);
  strip.Canvas()->Brush()->SetColor(clBlack);
  // Three 16 x 16 images give a 48 x 16 strip, with image 1 drawn at x = 16.
  strip.SetSize(width_ * count, height_);
  TBitmap mask;
  mask.SetMonochrome(true);
  mask.SetSize(width_ * count, height_);
  for (int i = 0; i < count; ++i) {
    ImageList_Draw(handle_, i, strip.Canvas()->Handle(), i * width_, 0, ILD_NORMAL);
    ImageList_Draw(handle_, i, mask.Canvas()->Handle(), i * width_, 0, ILD_MASK);
  }
  strip.SaveToStream(Stream);
  // No flag in the data says whether masks follow, so the reader must have the same Masked
  // setting.
  if (masked_) mask.SaveToStream(Stream);
}

// Width, Height and Masked must already hold the values used for writing, since they decide how
// the data is read and checked. A count of zero or less leaves the list empty.
void TCustomImageList::ReadImages(TStream* Stream) {
  Integer count = 0;
  Stream->ReadBuffer(&count, 4);
  if (handle_) ImageList_RemoveAll(handle_);
  if (count > 0) {
    TBitmap strip, mask;
    strip.LoadFromStream(Stream);
    if (masked_) mask.LoadFromStream(Stream);
    // For a count of 3 and 16 x 16 images the strip must be exactly 48 x 16; otherwise the native
    // list would cut it at the wrong places.
    if (strip.Width() != width_ * count || strip.Height() != height_)
      throw EInvalidGraphic("Image list data does not match its image size");
    ImageList_Add(Handle(), strip.Handle(), masked_ && !mask.Empty() ? mask.Handle() : nullptr);
  }
  Change();
}

bool TCustomImageList::SetDragImage(int Index, int HotSpotX, int HotSpotY) {
  dragIndex_ = Index;
  dragHotspot_ = POINT{HotSpotX, HotSpotY};
  // Before a drag the values are only remembered for BeginDrag; during one the image is swapped at
  // once.
  if (dragging_) return ImageList_SetDragCursorImage(Handle(), Index, HotSpotX, HotSpotY);
  return true;
}

bool TCustomImageList::BeginDrag(HWND Window, int X, int Y) {
  if (dragging_) return true;
  if (!ImageList_BeginDrag(Handle(), dragIndex_, dragHotspot_.x, dragHotspot_.y)) return false;
  // Set before DragLock, which refuses to work while no drag is running.
  dragging_ = true;
  DragLock(Window, X, Y);
  return true;
}

bool TCustomImageList::DragLock(HWND Window, int XPos, int YPos) {
  if (!dragging_) return false;
  // Locking the same window again does nothing. A null dragWindow_ stands for no lock, so it
  // always goes on to enter.
  if (Window != dragWindow_ || !dragWindow_) {
    DragUnlock();
    dragWindow_ = Window;
    return ImageList_DragEnter(Window, XPos, YPos);
  }
  return true;
}

void TCustomImageList::DragUnlock() {
  if (dragging_ && dragWindow_) ImageList_DragLeave(dragWindow_);
  dragWindow_ = nullptr;
}

bool TCustomImageList::DragMove(int X, int Y) { return dragging_ && ImageList_DragMove(X, Y); }

bool TCustomImageList::EndDrag() {
  if (!dragging_) return false;
  // DragUnlock tests dragging_, so the flag may be cleared only after it has run.
  DragUnlock();
  ImageList_EndDrag();
  dragging_ = false;
  return true;
}

void TCustomImageList::ShowDragImage() {
  // Does nothing outside a drag, so callers can wrap their painting in HideDragImage and
  // ShowDragImage without testing first.
  if (dragging_) ImageList_DragShowNolock(TRUE);
}

void TCustomImageList::HideDragImage() {
  if (dragging_) ImageList_DragShowNolock(FALSE);
}

// --- TImageList ---

TRENVIK_PUBLISHED(TImageList) {
  // Each default repeats the initial value of the matching field in TCustomImageList; change the
  // two together.
  P.Property("AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy).Default(4);
  P.Property("BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor)
      .Default(clNone)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("BkColor", &TImageList::BkColor, &TImageList::SetBkColor)
      .Default(clNone)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle).Default(dsNormal);
  P.Property("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
  P.Property("ImageType", &TImageList::ImageType, &TImageList::SetImageType).Default(itImage);
  P.Property("Masked", &TImageList::Masked, &TImageList::SetMasked).Default(true);
  P.Property("ShareImages", &TImageList::ShareImages, &TImageList::SetShareImages).Default(false);
  P.Property("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
  P.Event("OnChange", &TImageList::OnChange);
}

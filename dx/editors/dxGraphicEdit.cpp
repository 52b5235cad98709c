/*
 * An editor that shows, loads, saves and exchanges a picture with the clipboard, together with the
 * code that paints such a cell without an editor instance. CreateViewData gathers picture and
 * options into view data, from which the metaclass measures and paints. Changes of the picture
 * arrive through its OnChange in PictureChanged, which repaints, resizes and, unless
 * internalChange_ is set or the editor is loading, reports an edit. Keys and toolbar buttons end
 * in the same few command methods, which check for themselves whether the editor may change.
 */
#include "dx/editors/dxGraphicEdit.h"

#include "dx/editors/dxDrawUtils.h"
#include "platform/classes/Published.h"
#include "platform/forms/PictureValues.h"
#include "dx/editors/dxPopupToolBar.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Menus.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

// Where the picture goes inside Content. Stretch keeps the proportions and puts the result at the
// top left, without regard to Center. The result may be larger than Content when not stretched, so
// the caller has to clip.
RECT GraphicPictureRect(const RECT& Content, int PictureWidth, int PictureHeight, bool Stretch, bool Center) {
  const int cw = Content.right - Content.left, ch = Content.bottom - Content.top;
  // The size test also guards the divisions below against a zero width or height.
  if (Stretch && PictureWidth > 0 && PictureHeight > 0) {
    // Compare the ratios in integers: content wider (by ratio) than the picture fits the height.
    if (static_cast<Int64>(cw) * PictureHeight >= static_cast<Int64>(ch) * PictureWidth)
      return RECT{Content.left, Content.top,
                  Content.left + static_cast<int>(static_cast<Int64>(PictureWidth) * ch / PictureHeight),
                  Content.bottom};
    // The picture is the wider one and takes the full width: 200 by 100 in a content of 100 by 100
    // gives a height of 100 * 100 / 200 = 50.
    return RECT{Content.left, Content.top, Content.right,
                Content.top + static_cast<int>(static_cast<Int64>(PictureHeight) * cw / PictureWidth)};
  }
  RECT r{Content.left, Content.top, Content.left + PictureWidth, Content.top + PictureHeight};
  // A 40 by 20 picture in 140 by 100 moves by (50, 40). One 200 wide moves by -30, so that both
  // sides are cut equally.
  if (Center) OffsetRect(&r, (cw - PictureWidth) / 2, (ch - PictureHeight) / 2);
  return r;
}

bool ClipboardHasPicture(Word Format) {
  if (Clipboard()->HasFormat(Format)) return true;
  // The picture format stands for the bitmaps the clipboard keeps as device-independent bitmaps.
  return Format == CF_PICTURE && (Clipboard()->HasFormat(CF_BITMAP) || Clipboard()->HasFormat(CF_DIB));
}

// --- Class painting ---

TRENVIK_IMPLEMENT_CLASS(TdxGraphicEditViewData)

std::unique_ptr<TdxEditViewData> TdxGraphicEditMetaClass::CreateViewDataObject() const {
  // The methods of this class cast the view data to this type without a check, so a descendant's
  // object has to derive from it.
  return std::make_unique<TdxGraphicEditViewData>();
}

void TdxGraphicEditMetaClass::GetContentSize(TdxEditViewData* ViewData, RECT& Rect) const {
  auto* v = static_cast<TdxGraphicEditViewData*>(ViewData);
  if (PictureIsEmpty(v->Picture)) {
    TdxInplaceEditMetaClass::GetContentSize(ViewData, Rect);
    return;
  }
  // The natural size, whatever Stretch says.
  Rect = RECT{0, 0, v->Picture->Width(), v->Picture->Height()};
}

namespace {

void DrawEmptyCell(HDC DC, RECT Cell, TdxGraphicEditViewData* v) {
  // Null and empty variants are sorted out before AsString is called.
  const String text = v->Data.Type() == varEmpty || VarIsNull(v->Data) ? String() : v->Data.AsString();
  if (text.empty()) {
    // A transparent cell without text is left untouched, so what lies behind it stays visible.
    if (!v->Transparent) FillRect(DC, &Cell, v->Brush);
    return;
  }
  DrawCellText(DC, text.c_str(), static_cast<int>(text.size()), nullptr, v->TextColor, v->BkColor, v->Font,
               v->Transparent ? nullptr : v->Brush, dxCellCenter | dxCellVCenter, Cell, Cell);
}

void DrawPicture(HDC DC, const RECT& Cell, TdxGraphicEditViewData* v) {
  TGraphic* graphic = v->Picture->Graphic();
  // This sets the flag on the shown bitmap itself, and it stays set after painting.
  if (v->QuickDraw)
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) bitmap->SetIgnorePalette(true);
  TSavedDCState state(DC);
  IntersectClipRect(DC, Cell.left, Cell.top, Cell.right, Cell.bottom);
  const RECT content{Cell.left + v->TextOffsets.left, Cell.top + v->TextOffsets.top,
                     Cell.right - v->TextOffsets.right, Cell.bottom - v->TextOffsets.bottom};
  const RECT target = GraphicPictureRect(content, graphic->Width(), graphic->Height(), v->Stretch, v->Center);
  TCanvas canvas;
  canvas.SetHandle(DC);
  // The canvas only borrows the DC. Declared after the canvas, this runs before the canvas is
  // destroyed, also when drawing throws.
  TScopeExit detach([&] { canvas.SetHandle(nullptr); });
  if (graphic->Transparent()) {
    // The background shows through a transparent picture, so it has to be painted first and under
    // the whole cell.
    FillRect(DC, &Cell, v->Brush);
    canvas.StretchDraw(target, graphic);
    return;
  }
  canvas.StretchDraw(target, graphic);
  // An opaque picture is drawn first and then cut out of the clip region, so the fill touches only
  // the margins. No pixel is painted twice, which avoids flicker. The saved DC state undoes the
  // clipping.
  ExcludeClipRect(DC, target.left, target.top, target.right, target.bottom);
  FillRect(DC, &Cell, v->Brush);
}

}  // namespace

bool TdxGraphicEditMetaClass::DrawContent(HDC DC, const RECT& Rect, bool, TdxEditViewData* ViewData) const {
  auto* v = static_cast<TdxGraphicEditViewData*>(ViewData);
  const bool empty = PictureIsEmpty(v->Picture);
  if (v->MeasureOnly) {
    // A stretched picture adapts to the cell and an empty one has no size, so both report 0,
    // meaning no height of their own. Nothing is painted while measuring.
    v->MeasuredHeight = empty || v->Stretch ? 0 : v->Picture->Height();
    return true;
  }
  RECT cell = Rect;
  // A focused stand-alone editor shows a frame, the cell inside it.
  if (!IsInplace() && v->Focused) {
    HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
    FrameRect(DC, &cell, frame);
    InflateRect(&cell, -1, -1);
  }
  if (empty)
    DrawEmptyCell(DC, cell, v);
  else
    DrawPicture(DC, cell, v);
  // Comes last, since the dither pattern has to lie over the picture and its margins.
  if (v->ShadowSelection) DitherRect(DC, cell, v->ShadowColor);
  return true;
}

// --- The editor ---

// The constructor turns AutoSize off: the stream default says so, or the value turned on would read off.
TRENVIK_PUBLISHED(TdxInplaceGraphicEdit) {
  P.Property("AutoSize", &TdxInplaceGraphicEdit::AutoSize, &TdxInplaceGraphicEdit::SetAutoSize).Default(false);
  P.Property("Stretch", &TdxInplaceGraphicEdit::Stretch, &TdxInplaceGraphicEdit::SetStretch).Default(false);
}

TRENVIK_MESSAGE_MAP(TdxInplaceGraphicEdit) {
  M.On(WM_GETDLGCODE, &TdxInplaceGraphicEdit::WMGetDlgCode);
  M.On(WM_CONTEXTMENU, &TdxInplaceGraphicEdit::WMContextMenu);
}

TdxInplaceEditClass TdxInplaceGraphicEdit::StaticEditClass() {
  // A local static is built on first use and lives on, so its address can serve as the class
  // reference.
  static const TdxEditClassOf<TdxInplaceGraphicEdit, TdxGraphicEditMetaClass> c("TdxInplaceGraphicEdit");
  return &c;
}

TdxInplaceGraphicEdit::TdxInplaceGraphicEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceEdit(AOwner, Class),
      ClipboardFormat(CF_PICTURE),
      picture_(std::make_unique<TPicture>()),
      toolBarWindow_(std::make_unique<TdxPopupToolBarWindow>(this)) {
  SetControlStyle(ControlStyle() + TControlStyle{csClickEvents, csSetCaption, csDoubleClicks});
  // Set before the size below, so that the editor keeps 140 by 100 instead of following its still
  // empty picture.
  SetAutoSize(false);
  SetParentColor(false);
  SetBounds(Left(), Top(), 140, 100);
  // Connected only now, so nothing before this line can report an edit.
  picture_->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
  toolBar_ = new TdxPopupToolBar(this);
  toolBar_->OnButtonClick = [this](TdxPopupToolBar*, int Index) { DoToolbarClick(Index); };
}

// The members are destroyed after this body; a late change notice would otherwise call into an
// editor that is partly gone.
TdxInplaceGraphicEdit::~TdxInplaceGraphicEdit() { picture_->OnChange = nullptr; }

void TdxInplaceGraphicEdit::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  // Added to the result the inherited handling left. In a host the arrows and all other keys must
  // reach KeyDown instead of being used for dialog navigation.
  if (IsInplace()) Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}

void TdxInplaceGraphicEdit::DoCustomClick() {
  if (OnCustomClick) OnCustomClick(this);
}

void TdxInplaceGraphicEdit::DoAssignPicture(TPicture*& Picture) {
  // Picture is passed by reference: a handler may put another picture in its place, or null.
  if (OnAssignPicture) OnAssignPicture(this, Picture);
}

TGraphicClass TdxInplaceGraphicEdit::GetGraphicClass() {
  // Null when no handler names a class; the loading code receives it as it is.
  TGraphicClass result = nullptr;
  if (OnGetGraphicClass) OnGetGraphicClass(this, result);
  return result;
}

TPicture* TdxInplaceGraphicEdit::TemporaryPicture() {
  // Made on first use and then kept, so the pointer stays valid as long as the editor.
  if (!temporaryPicture_) temporaryPicture_ = std::make_unique<TPicture>();
  return temporaryPicture_.get();
}

void ApplyGraphicTransparency(TPicture* Picture, TdxGraphicEditTransparency Transparency) {
  if (Transparency == gtDefault || PictureIsEmpty(Picture)) return;
  // Changing the transparency can raise OnChange, which leads to PictureChanged and from there
  // back to here. The handler is taken off to break that circle and put back on every way out.
  TNotifyEvent handler = std::exchange(Picture->OnChange, nullptr);
  TScopeExit reattach([&] { Picture->OnChange = std::move(handler); });
  Picture->Graphic()->SetTransparent(Transparency == gtTransparent);
}

void TdxInplaceGraphicEdit::SetEditValue(const Variant& Value) {
  // Loading a value is not an edit: internalChange_ keeps PictureChanged from calling Change, and
  // the former modified state is put back at the end, even if loading throws.
  const bool wasModified = GetModified();
  TValueScope<bool> internal(internalChange_, true);
  TScopeExit restore([&] { SetModified(wasModified); });
  // The type is tested first, so AsAnsiString is called for strings only. An empty string clears
  // the picture instead of being parsed as picture data.
  const bool emptyString = (Value.Type() & varTypeMask) == varString && Value.AsAnsiString().empty();
  if ((CustomGraphic && IsDesigning()) || emptyString)
    picture_->Assign(nullptr);
  else
    LoadPictureFromVariant(picture_.get(), GetGraphicClass(), Value);
}

void TdxInplaceGraphicEdit::GetEditValue(Variant& Value, bool FromDefinition) {
  // The variant only ever gets the text. The picture of the data definition is a side result, left
  // in the temporary picture, where CreateViewData picks it up.
  Value = Variant(Text());
  // A stand-alone editor shows its data definition's value in the temporary picture.
  if (!FromDefinition || !CreateDataDefinition()) return;
  TPicture* picture = TemporaryPicture();
  if (CustomGraphic && IsDesigning()) {
    picture->Assign(nullptr);
    return;
  }
  Variant stored;
  inherited::GetEditValue(stored, true);
  LoadPictureFromVariant(picture, GetGraphicClass(), stored);
  if (picture->Graphic()) picture->Graphic()->SetTransparent(transparency_ == gtTransparent);
}

void TdxInplaceGraphicEdit::GetEditingValue(Variant& Value) {
  // A local pointer, so a picture put in by the handler is used for this value only and the
  // editor's own stays. Without a graphic the value is 0, not null.
  TPicture* picture = picture_.get();
  DoAssignPicture(picture);
  TGraphic* graphic = picture ? picture->Graphic() : nullptr;
  Value = graphic ? Variant(graphic) : Variant(0);
}

std::unique_ptr<TdxEditViewData> TdxInplaceGraphicEdit::CreateViewData(bool FromDefinition) {
  auto v = TdxInplaceEdit::CreateViewData(FromDefinition);
  // Relies on the metaclass's CreateViewDataObject having made the object.
  auto* d = static_cast<TdxGraphicEditViewData*>(v.get());
  d->Center = center_;
  d->QuickDraw = QuickDraw;
  d->Stretch = stretch_;
  // The view data borrows the picture, so it must not be used after the editor is gone. The
  // temporary picture serves only if it has been made already.
  d->Picture = FromDefinition && temporaryPicture_ ? temporaryPicture_.get() : picture_.get();
  return v;
}

void TdxInplaceGraphicEdit::PictureChanged(TObject*) {
  InvalidateEditor();
  if (EffectiveAutoSize()) UpdateBounds();  // an auto-sized editor takes each new picture's size
  // Repeated on each change because a newly assigned graphic brings its own transparency setting.
  ApplyGraphicTransparency(picture_.get(), transparency_);
  // Everything above concerns the display and runs in any case; from here on it is an edit, which
  // loading and internal changes are not.
  if (internalChange_ || IsLoading()) return;
  Change();
  SetModified(true);
}

void TdxInplaceGraphicEdit::SetCenter(bool Value) {
  if (center_ == Value) return;
  center_ = Value;
  PictureChanged(picture_.get());
}

void TdxInplaceGraphicEdit::SetStretch(bool Value) {
  if (stretch_ == Value) return;
  stretch_ = Value;
  PictureChanged(picture_.get());
}

void TdxInplaceGraphicEdit::SetGraphicTransparency(TdxGraphicEditTransparency Value) {
  if (transparency_ == Value) return;
  transparency_ = Value;
  // A different transparency is a matter of display, so the flag makes PictureChanged stop before
  // Change and SetModified.
  TValueScope<bool> internal(internalChange_, true);
  PictureChanged(picture_.get());
}

// --- Commands ---

bool TdxInplaceGraphicEdit::CommandEnabled(TdxPopupToolBarButton Command) {
  // Copy and save need only a picture, so they work on a read-only editor too. Cut and delete need
  // a picture and an editable editor, load just the latter.
  const bool empty = PictureIsEmpty(picture_.get());
  const bool editable = IsEditable();
  switch (Command) {
    case ptbCut: return !empty && editable;
    case ptbCopy: return !empty;
    case ptbPaste: return editable && ClipboardHasPicture(ClipboardFormat);
    case ptbDelete: return !empty && editable;
    case ptbLoad: return editable;
    case ptbSave: return !empty;
    case ptbCustom: return true;
  }
  return false;
}

void TdxInplaceGraphicEdit::CopyToClipboard() {
  // Without a graphic the clipboard keeps what it holds.
  if (picture_->Graphic()) Clipboard()->Assign(picture_.get());
}

void TdxInplaceGraphicEdit::CutToClipboard() {
  CopyToClipboard();
  // On an editor that cannot be edited a cut is just a copy.
  if (IsEditable()) ClearPicture();
}

void TdxInplaceGraphicEdit::PasteFromClipboard() {
  // CanModify comes last, so it is asked only when there is something to paste.
  if (!IsEditable() || !ClipboardHasPicture(ClipboardFormat) || !CanModify()) return;
  picture_->Assign(Clipboard());
}

void TdxInplaceGraphicEdit::ClearPicture() {
  if (CanModify()) picture_->SetGraphic(nullptr);
}

void TdxInplaceGraphicEdit::LoadFromFile() {
  // Asked before the dialog opens, so the user does not choose a file in vain.
  if (!CanModify()) return;
  TOpenPictureDialog dialog(nullptr);
  if (!CustomFilter.empty()) dialog.SetFilter(CustomFilter);
  if (dialog.Execute()) picture_->LoadFromFile(dialog.FileName());
}

void TdxInplaceGraphicEdit::SaveToFile() {
  TGraphic* graphic = picture_->Graphic();
  if (!graphic) return;
  TSavePictureDialog dialog(Application);
  const TGraphicClass graphicClass = graphic->ClassType();
  // Unless the host sets a filter, the dialog offers the file types of the graphic's own class, as
  // the picture is written in the format it has.
  dialog.SetFilter(CustomFilter.empty() ? GraphicFilter(graphicClass) : CustomFilter);
  dialog.SetDefaultExt(GraphicExtension(graphicClass));
  if (dialog.Execute()) picture_->SaveToFile(dialog.FileName());
}

void TdxInplaceGraphicEdit::DoToolbarClick(int Index) {
  // Index is compared with the ptb values, so the buttons of the bar must be in the order of that
  // enumeration.
  switch (Index) {
    case ptbCut: CutToClipboard(); break;
    case ptbCopy: CopyToClipboard(); break;
    case ptbPaste: PasteFromClipboard(); break;
    case ptbDelete: ClearPicture(); break;
    case ptbLoad: LoadFromFile(); break;
    case ptbSave: SaveToFile(); break;
    case ptbCustom: DoCustomClick(); break;
    default: break;
  }
  if (!toolBar_) return;
  // The command may have changed the picture or the clipboard, on which CommandEnabled depends, so
  // the bar is prepared again.
  PrepareToolbar();
  toolBar_->UpdateLayout();
}

void TdxInplaceGraphicEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // A picture has no caret, so plain arrows move between the host's columns. Clearing Key marks
  // the press as used; with a modifier the arrows go on to the base.
  if (IsInplace() && (Key == VK_LEFT || Key == VK_RIGHT) && Shift.Empty()) {
    MoveToAdjacentColumn(Key == VK_LEFT);
    Key = 0;
    return;
  }
  const bool shift = Shift == TShiftState{ssShift}, ctrl = Shift == TShiftState{ssCtrl};
  // Noted before the base call, which may set Key to 0 and so hide that it was Shift+Delete.
  const bool cut = Key == VK_DELETE && shift;
  TdxInplaceEdit::KeyDown(Key, Shift);
  // Key is tested after the base call, so a key that was used up there triggers no command.
  if (Key == VK_INSERT && shift) PasteFromClipboard();
  if (Key == VK_INSERT && ctrl) CopyToClipboard();
  // The base stops Delete on an editor that cannot change; a cut still copies there, as Ctrl+X does.
  if (cut && (Key == VK_DELETE || !IsEditable())) CutToClipboard();
}

void TdxInplaceGraphicEdit::KeyPress(Char& Key) {
  TdxInplaceEdit::KeyPress(Key);
  switch (Key) {
    // 3, 22 and 24 are the characters that Ctrl+C, Ctrl+V and Ctrl+X produce. The base runs first
    // and can suppress the command by changing Key.
    case 3: CopyToClipboard(); break;
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
    default: break;
  }
}

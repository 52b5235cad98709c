// The BLOB pop-up's context menu and picture files: undo, redo and the clipboard for the memo;
// the clipboard, delete, load and save for the picture.
#include "dx/editors/dxBlobPopup.h"
#include "dx/editors/dxEditConsts.h"
#include "dx/editors/dxInplaceEdit.h"
#include "dx/editors/dxPopupToolBar.h"
#include "platform/forms/PictureValues.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Menus.h"
#include "platform/forms/native/EditControls.h"
#include "platform/win/Windows.h"

// Appends to contextMenu_, so PrepareContextMenu must have created the menu before a filler calls
// this. With a null Command the item gets no click handler, as the separator lines do.
void TCustomdxBlobPopup::AddMenuItem(const String& Caption, bool Enabled, std::function<void()> Command,
                                     int ImageIndex) {
  auto* item = new TMenuItem(contextMenu_.get());
  item->SetCaption(Caption);
  item->SetImageIndex(ImageIndex);
  item->SetEnabled(Enabled);
  if (Command) item->OnClick = [Command = std::move(Command)](TObject*) { Command(); };
  contextMenu_->Items()->Add(item);
}

// Reads the edit window's state once, while the menu is being built. The enabled flags are
// therefore right only for a menu filled just before it is shown.
void TCustomdxBlobPopup::FillMemoMenu() {
  HWND window = Handle();
  DWORD start = 0, end = 0;
  SendMessage(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // With a bare caret EM_GETSEL returns equal ends, which turns off Cut, Copy and Delete.
  const bool selection = end > start;
  const bool canUndo = SendMessage(window, EM_CANUNDO, 0, 0) != 0;
  const bool canRedo = SendMessage(window, EM_CANREDO, 0, 0) != 0;
  const bool canPaste = !readOnly_ && SendMessage(window, EM_CANPASTE, 0, 0) != 0;
  // The handler asks for Handle() at the click instead of keeping the window value read above, so
  // it also reaches a window recreated in between.
  const auto send = [this](UINT Msg) { return [this, Msg] { SendMessage(Handle(), Msg, 0, 0); }; };
  AddMenuItem(LoadResString(dxSMenuUndo), canUndo, send(EM_UNDO));
  AddMenuItem(LoadResString(dxSMenuRedo), canRedo, send(EM_REDO));
  AddMenuItem(cLineCaption, true, nullptr);
  AddMenuItem(LoadResString(dxSMenuCut), selection && !readOnly_, send(WM_CUT));
  AddMenuItem(LoadResString(dxSMenuCopy), selection, send(WM_COPY));
  AddMenuItem(LoadResString(dxSMenuPaste), canPaste, send(WM_PASTE));
  AddMenuItem(LoadResString(dxSMenuDelete), selection && !readOnly_, send(WM_CLEAR));
  AddMenuItem(cLineCaption, true, nullptr);
  const auto length = static_cast<DWORD>(GetWindowTextLength(window));
  // Disabled when the selection already spans the text: with 10 characters selected from 0 to 10,
  // 10 equals 10. An empty memo gives 0 and 0 and is disabled too.
  AddMenuItem(LoadResString(dxSMenuSelectAll), end - start != length,
              [this] { SendMessage(Handle(), EM_SETSEL, 0, -1); });
}

void TCustomdxBlobPopup::FillPictureMenu() {
  const bool empty = PictureIsEmpty(picture_.get());
  // Each command shows its caption and picture of the graphic editor's tools.
  const auto add = [this](int Command, bool Enabled, std::function<void()> Run) {
    // The command number serves both as an offset from the first caption's resource id and as the
    // image index, so the ptb constants, the caption strings and the tool images must keep the
    // same order.
    AddMenuItem(LoadResString(dxSToolCaptionFirst + Command), Enabled, std::move(Run), Command);
  };
  add(ptbCut, !empty && !readOnly_, [this] { CutToClipboard(); });
  add(ptbCopy, !empty, [this] { CopyToClipboard(); });
  add(ptbPaste, !readOnly_ && ClipboardHasPicture(ClipboardFormat), [this] { PasteFromClipboard(); });
  add(ptbDelete, !empty && !readOnly_, [this] { ClearPicture(); });
  if (!ShowExPopupItems) return;
  AddMenuItem(cLineCaption, true, nullptr);
  add(ptbLoad, !readOnly_, [this] { LoadPicture(); });
  add(ptbSave, !empty, [this] { SavePicture(); });
}

// The menu object is made once and kept by contextMenu_, while its items are rebuilt on every call
// so that they match the current selection, picture and read-only state. The caller must not
// delete the result.
TPopupMenu* TCustomdxBlobPopup::PrepareContextMenu() {
  if (!contextMenu_) {
    contextMenu_ = std::make_unique<TPopupMenu>(nullptr);
    contextMenu_->SetImages(dxToolImages());
  }
  contextMenu_->Items()->Clear();
  if (!HandleAllocated()) return contextMenu_.get();
  if (IsMemo())
    FillMemoMenu();
  else
    FillPictureMenu();
  return contextMenu_.get();
}

void TCustomdxBlobPopup::WMContextMenu(TMessage& Message) {
  inherited::Dispatch(Message);
  // The inherited handler goes first. A non-zero result or an assigned PopupMenu takes precedence
  // over the built-in menu, and a picture also needs ShowPicturePopup.
  if (Message.Result != 0 || PopupMenu() || (!IsMemo() && !ShowPicturePopup)) return;
  POINT at{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  // A keyboard request opens the menu at the pop-up's top-left corner.
  if (at.x == -1 && at.y == -1) at = ClientToScreen(POINT{0, 0});
  PrepareContextMenu()->Popup(at.x, at.y);
  Message.Result = 1;
}

void TCustomdxBlobPopup::LoadPicture() {
  if (readOnly_ || IsMemo()) return;
  TOpenPictureDialog dialog(nullptr);
  if (!PictureFilter.empty()) dialog.SetFilter(PictureFilter);
  // CanModify is asked only after a file was chosen, so cancelling the dialog does not start an
  // edit. Without an owner control the load goes ahead.
  if (dialog.Execute() && (!OwnerControl() || OwnerControl()->CanModify())) {
    try {
      Picture()->LoadFromFile(dialog.FileName());
    } catch (...) {
      // A file that fails to load closes the pop-up without accepting, and the exception still
      // reaches the caller. PictureEdited is skipped then.
      ClosePopup(false);
      throw;
    }
    PictureEdited();
  }
  // Shows the pop-up again after the dialog, whether it was confirmed or cancelled, provided the
  // window still exists.
  if (HandleAllocated()) ShowPopup();
}

void TCustomdxBlobPopup::SavePicture() {
  if (IsMemo() || !picture_ || !picture_->Graphic()) return;
  TSavePictureDialog dialog(nullptr);
  const TGraphicClass graphicClass = picture_->Graphic()->ClassType();
  // Without a configured filter the dialog offers the formats of the current graphic's class. The
  // default extension comes from that class in either case.
  dialog.SetFilter(PictureFilter.empty() ? GraphicFilter(graphicClass) : PictureFilter);
  dialog.SetDefaultExt(GraphicExtension(graphicClass));
  if (dialog.Execute()) picture_->SaveToFile(dialog.FileName());
  if (HandleAllocated()) ShowPopup();
}

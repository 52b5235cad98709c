// The graphic editor's command settings and its command menu.
#include "dx/editors/dxEditConsts.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxPopupToolBar.h"
#include "platform/classes/Published.h"
#include "platform/forms/PictureValues.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Menus.h"
#include "platform/win/Windows.h"

namespace {

// Separators carry a tag no command has.
constexpr Integer kSeparatorTag = 2147483647;

}  // namespace

// --- Settings ---

TRENVIK_PUBLISHED(TdxPopupToolBarWindow) {
  using W = TdxPopupToolBarWindow;
  // Each default has to equal the member's initial value: a property left out of the form file
  // because it is at its default is read back as whatever the object starts with.
  P.Property("Alignment", &W::GetAlignment, &W::SetAlignment).Default(ptaBottom);
  P.Property("Buttons", &W::GetButtons, &W::SetButtons)
      .Default(TdxPopupToolBarButtons{ptbCut, ptbCopy, ptbPaste, ptbDelete, ptbLoad, ptbSave});
  P.Property("CustomButtonCaption", &W::GetCustomButtonCaption, &W::SetCustomButtonCaption);
  // Reading the glyph creates an empty bitmap, so glyph_ may be set without a picture; the stored
  // check looks at Empty() as well for that reason.
  P.Property("CustomButtonGlyph", &W::CustomButtonGlyph, &W::SetCustomButtonGlyph)
      .Stored(&W::IsCustomButtonGlyphStored);
  P.Property("IsPopupMenu", &W::IsPopupMenu, &W::SetIsPopupMenu).Default(true);
  P.Property("ShowCaptions", &W::GetShowCaptions, &W::SetShowCaptions).Default(true);
  P.Property("Visible", &W::GetVisible, &W::SetVisible).Default(true);
}

TdxPopupToolBarWindow::~TdxPopupToolBarWindow() = default;

TBitmap* TdxPopupToolBarWindow::CustomButtonGlyph() {
  if (!glyph_) glyph_ = std::make_unique<TBitmap>();
  return glyph_.get();
}

bool TdxPopupToolBarWindow::IsCustomButtonGlyphStored() const { return glyph_ && !glyph_->Empty(); }

// After nullptr HasCustomButtonGlyph() is false again, which assigning an empty bitmap would not
// achieve.
void TdxPopupToolBarWindow::SetCustomButtonGlyph(TBitmap* Value) {
  if (!Value) {
    glyph_.reset();
    return;
  }
  CustomButtonGlyph()->Assign(Value);
}

// Copies the settings but not owner_, so each object stays tied to its own editor. A source of
// another class goes to the base.
void TdxPopupToolBarWindow::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TdxPopupToolBarWindow*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  Alignment = other->Alignment;
  Buttons = other->Buttons;
  CustomButtonCaption = other->CustomButtonCaption;
  // Reads the source's glyph_ directly, because its getter would create an empty bitmap there. A
  // source without a glyph frees this one.
  SetCustomButtonGlyph(other->glyph_.get());
  SetIsPopupMenu(other->IsPopupMenu());
  ShowCaptions = other->ShowCaptions;
  Visible = other->Visible;
}

// --- Command menu ---

TPopupMenu* TdxInplaceGraphicEdit::PrepareCommandMenu() {
  // The items are built once; their visibility, enabled state and the custom caption and glyph are
  // refreshed on each call, so later changes to the settings show up.
  if (!commandMenu_) {
    commandMenu_ = std::make_unique<TPopupMenu>(nullptr);
    commandMenu_->SetImages(dxToolImages());
    // Cut, copy, paste, delete, a line, load, save, a line, custom.
    const int layout[] = {ptbCut, ptbCopy, ptbPaste, ptbDelete, -1, ptbLoad, ptbSave, -1, ptbCustom};
    for (int command : layout) {
      auto* item = new TMenuItem(commandMenu_.get());
      item->SetCaption(command < 0 ? cLineCaption : String());
      // The tag, not the position, names the command: with the first line at position 4, ptbLoad
      // has tag 4 but sits at position 5.
      item->SetTag(command < 0 ? kSeparatorTag : command);
      // The custom command gets no resource caption or tool picture here; both come from the
      // settings below.
      if (command >= 0 && command < ptbCustom) {
        item->SetCaption(LoadResString(dxSToolCaptionFirst + command));
        item->SetImageIndex(command);  // the tool pictures are in command order
      }
      item->OnClick = [this](TObject* Sender) { DoToolbarClick(static_cast<TMenuItem*>(Sender)->Tag()); };
      commandMenu_->Items()->Add(item);
    }
  }
  const TdxPopupToolBarButtons buttons = toolBarWindow_->Buttons;
  TMenuItem* items = commandMenu_->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    if (item->Tag() == kSeparatorTag) continue;
    const auto command = static_cast<TdxPopupToolBarButton>(item->Tag());
    item->SetVisible(buttons.Contains(command));
    item->SetEnabled(CommandEnabled(command));
  }
  // Positions 4, 7 and 8 are the two lines and the custom item, so they must follow any change to
  // layout. With Buttons {ptbCut, ptbSave} the first line shows; with {ptbCut} alone it is hidden.
  items->Items(4)->SetVisible(buttons.Contains(ptbLoad) || buttons.Contains(ptbSave));
  items->Items(7)->SetVisible(buttons.Contains(ptbCustom));
  TMenuItem* custom = items->Items(8);
  custom->SetCaption(toolBarWindow_->CustomButtonCaption);
  // Asks HasCustomButtonGlyph() first, since the getter would make an empty bitmap and the item
  // would be given that.
  custom->SetBitmap(toolBarWindow_->HasCustomButtonGlyph() ? toolBarWindow_->CustomButtonGlyph() : nullptr);
  if (custom->HasBitmap()) custom->Bitmap()->SetTransparent(true);
  return commandMenu_.get();
}

// The inherited handling goes first: a nonzero result or an assigned PopupMenu() takes precedence
// over the command menu. Result 1 then marks the message as handled.
void TdxInplaceGraphicEdit::WMContextMenu(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Message.Result != 0 || PopupMenu() || !toolBarWindow_->IsPopupMenu()) return;
  POINT at{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  // A keyboard request opens the menu at the editor's top-left corner.
  if (at.x == -1 && at.y == -1) at = ClientToScreen(POINT{0, 0});
  PrepareCommandMenu()->Popup(at.x, at.y);
  Message.Result = 1;
}

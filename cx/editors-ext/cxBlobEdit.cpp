// The BLOB edit control: the popup's memo or image made at each opening with its OK and Cancel
// buttons, the character typed while closed, and the value the popup gives back when it closes.
#include "cx/editors-ext/cxBlobEdit.h"

#include <utility>

#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/foundation/cxClasses.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"
#include "platform/win/Metrics.h"

TRENVIK_IMPLEMENT_CLASS(TcxPopupMemo)
TRENVIK_IMPLEMENT_CLASS(TcxPopupImage)
TRENVIK_IMPLEMENT_CLASS(TcxCustomBlobEdit)
TRENVIK_PUBLISHED(TcxBlobEdit) {
  PublishAutoSize(P);
  PublishBeepOnEnter(P);
  PublishEditControl(P, false);
}

// --- The popup's editors ---

template <class TEditor>
void TcxBlobPopupEditorOf<TEditor>::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  // The owning edit sees the key before the memo or image does. Returning early keeps the editor
  // from acting on a key that closes the popup; with no edit attached, the key takes the ordinary
  // path.
  if (edit_ && edit_->HandlePopupKey(Key, Shift)) {
    // The key that closes the popup is consumed, with what it typed (Ctrl+Enter's line break):
    // the popup closes after the queued character would have reached the memo.
    TEditor::DiscardTypedCharacter(GetFocus());
    Key = 0;
    return;
  }
  TEditor::DoEditKeyDown(Key, Shift);
}

// The member template is defined in this source file, so other files can link to it only for the
// editors instantiated here. Another kind of popup editor needs its own line.
template class TcxBlobPopupEditorOf<TcxMemo>;
template class TcxBlobPopupEditorOf<TcxImage>;

// --- The edit ---

TcxCustomBlobEdit::TcxCustomBlobEdit(TComponent* AOwner) : TcxCustomPopupEdit(AOwner) {
  CreateProperties();
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  SetTabStop(true);
  // The value is drawn by the view, never typed: the inner edit stays hidden.
  if (TWinControl* inner = InnerControl()) inner->SetVisible(false);
  // If the base constructor already made the window, it could not reach this class's
  // CreatePopupWindow, because virtual calls do not go to a derived class during base
  // construction. The setting is therefore repeated here.
  if (PopupWindow()) PopupWindow()->SetOwnLoop(false);
}

// The popup controls go while the base part is still whole, since removing them calls back into
// the popup edit and its properties.
TcxCustomBlobEdit::~TcxCustomBlobEdit() { DestroyPopupControls(); }

void TcxCustomBlobEdit::CreatePopupWindow() {
  inherited::CreatePopupWindow();
  // The popup's keys and buttons close it themselves.
  PopupWindow()->SetOwnLoop(false);
}

void TcxCustomBlobEdit::InitializeViewData(TcxCustomEditViewData* AViewData) {
  inherited::InitializeViewData(AViewData);
  AViewData->Edit = this;
}

// Nothing shows the value but the view: each change repaints it.
void TcxCustomBlobEdit::SynchronizeDisplayValue() {
  CalculateViewInfoAtCursor();
  Invalidate();
}

void TcxCustomBlobEdit::PropertiesChanged(TObject* Sender) {
  if (IsDestroying()) return;
  inherited::PropertiesChanged(Sender);
  // Hides the inner edit again after the inherited handling, so the rule set in the constructor
  // holds whatever that did to it.
  if (TWinControl* inner = InnerControl()) inner->SetVisible(false);
  SynchronizeDisplayValue();
}

// Control characters, a read-only edit and an already open popup skip the capture. Otherwise the
// character is put into pendingTyped_ before the inherited call, because the popup opens inside
// that call and CreatePopupMemo picks the text up from there.
void TcxCustomBlobEdit::DoEditKeyPress(Char& Key) {
  if (Key >= 32 && ActiveProperties()->ImmediateDropDown() && !ActiveProperties()->ReadOnly() && !HasPopupWindow()) {
    // A character outside the basic plane opens the popup once, when its second half has come, and
    // goes into it whole; a second half without its first opens nothing.
    pendingTyped_ = typedUnits_.Take(Key);
    // Empty means there is no complete character yet, so the key is swallowed and the popup stays
    // closed.
    if (pendingTyped_.empty()) {
      Key = 0;
      return;
    }
  }
  inherited::DoEditKeyPress(Key);
  // A character that opened nothing is forgotten.
  if (!HasPopupWindow()) pendingTyped_.clear();
}

// The controls are built before the inherited step, so the popup control that AdoptPopupEditor
// stores in the properties is in place when that step runs. They last for one opening;
// PopupWindowClosed removes them.
void TcxCustomBlobEdit::DoInitPopup() {
  CreatePopupControls();
  inherited::DoInitPopup();
}

TWinControl* TcxCustomBlobEdit::GetPopupFocusedControl() {
  return popupEditor_ ? popupEditor_.get() : inherited::GetPopupFocusedControl();
}

void TcxCustomBlobEdit::CalculatePopupSize(SIZE& ASize) {
  TcxCustomBlobEditProperties* properties = ActiveProperties();
  auto* image = dynamic_cast<TcxPopupImage*>(popupEditor_.get());
  // An auto-sized picture sets the popup's size itself, with 4 pixels added each way: 100 by 50
  // gives 104 by 54. Memos and other images use the inherited size.
  if (image && properties->PictureAutoSize()) {
    ASize = {image->Picture()->Width() + 4, image->Picture()->Height() + 4};
    return;
  }
  inherited::CalculatePopupSize(ASize);
}

int TcxCustomBlobEdit::ButtonHeight() {
  TcxCanvas* canvas = cxGetScreenCanvas();
  canvas->SetFont(Style()->Font());
  // Scales the button with the font: a text height of 13 gives 20, and 16 gives 24 after integer
  // division. The multiplication has to come first, as 20 / 13 alone would be 1.
  return canvas->TextHeight(u"Wg") * 20 / 13;
}

void TcxCustomBlobEdit::CreatePopupControls() {
  DestroyPopupControls();
  switch (ActiveProperties()->ResolveBlobEditKind()) {
    case bekMemo:
      CreatePopupMemo();
      break;
    case bekPict:
      CreatePopupImage();
      break;
    default:
      // Without a memo or image no buttons are made either. The null cancelButton_ then tells
      // SetupPopupWindow and PositionPopupContent that there is nothing to lay out.
      return;
  }
  // The buttons come last because the OK button starts from popupModified_, which the memo or
  // image has just set.
  CreatePopupButtons();
}

void TcxCustomBlobEdit::CreatePopupMemo() {
  TcxCustomBlobEditProperties* properties = ActiveProperties();
  auto memo = std::make_unique<TcxPopupMemo>(nullptr, this);
  memo->SetVisible(false);
  memo->SetParent(PopupWindow());
  memo->Style()->SetBorderStyle(ebsNone);
  TcxCustomMemoProperties* memoProperties = memo->ActiveProperties();
  memoProperties->SetCharCase(properties->MemoCharCase());
  memoProperties->SetMaxLength(properties->MemoMaxLength());
  memoProperties->SetOEMConvert(properties->MemoOEMConvert());
  memoProperties->SetScrollBars(properties->MemoScrollBars());
  memoProperties->SetWantReturns(properties->MemoWantReturns());
  memoProperties->SetWantTabs(properties->MemoWantTabs());
  memoProperties->SetWordWrap(properties->MemoWordWrap());
  memoProperties->SetReadOnly(properties->ReadOnly());
  memo->Style()->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
  memo->Style()->Font()->Assign(Style()->Font());
  const Variant& value = EditValue();
  // Text typed on the closed edit counts as a change already. With the value "abc" and "X" typed,
  // the memo opens with "Xabc", or with just "X" when MemoAutoReplace is set or the value is not a
  // string.
  if (!pendingTyped_.empty()) {
    // Taking the text also empties the field, so the next opening does not insert it again.
    const String typed = std::exchange(pendingTyped_, String());
    const bool prepend = !properties->MemoAutoReplace() && VarIsStr(value);
    memo->SetEditValue(prepend ? typed + VarToStr(value) : typed);
    // Puts the caret behind what was typed, so further typing continues there. The size counts
    // UTF-16 units, so a character outside the basic plane moves it by 2.
    memo->SetSelStart(static_cast<int>(typed.size()));
    popupModified_ = true;
  } else {
    memo->SetEditValue(value);
    popupModified_ = false;
  }
  memo->SetModifiedAfterEnter(popupModified_);
  // Attached after the value is loaded, so that loading does not count as a change by the user.
  memo->Properties()->OnChange = [this](TObject*) { PopupEditorChanged(); };
  AdoptPopupEditor(std::move(memo), false);
}

void TcxCustomBlobEdit::CreatePopupImage() {
  TcxCustomBlobEditProperties* properties = ActiveProperties();
  auto image = std::make_unique<TcxPopupImage>(nullptr, this);
  image->SetVisible(false);
  image->SetParent(PopupWindow());
  image->Style()->SetBorderStyle(ebsNone);
  TcxCustomImageProperties* imageProperties = image->ActiveProperties();
  imageProperties->SetShowFocusRect(false);
  imageProperties->SetStretch(true);
  imageProperties->SetCustomFilter(properties->PictureFilter());
  imageProperties->SetGraphicTransparency(properties->PictureTransparency());
  TcxPopupMenuItems items = imageProperties->PopupMenuLayout()->MenuItems();
  // Without ShowPicturePopup the menu is emptied. With it, but without ShowExPopupItems, just
  // loading and saving are taken out of the layout's items.
  if (!properties->ShowPicturePopup())
    items = {};
  else if (!properties->ShowExPopupItems())
    items = items - TcxPopupMenuItems{pmiLoad, pmiSave};
  imageProperties->PopupMenuLayout()->SetMenuItems(items);
  imageProperties->SetReadOnly(properties->ReadOnly());
  imageProperties->SetGraphicClassName(properties->PictureGraphicClassName());
  // A class name takes precedence; the class itself is used only where no name is set.
  if (imageProperties->GraphicClassName().empty() && properties->PictureGraphicClass())
    imageProperties->SetGraphicClass(properties->PictureGraphicClass());
  imageProperties->OnAssignPicture = properties->OnAssignPicture;
  image->Style()->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
  image->SetEditValue(EditValue());
  image->SetModifiedAfterEnter(false);
  popupModified_ = false;
  // An image has no use for typed text, so it is dropped here and does not turn up in a later
  // memo.
  pendingTyped_.clear();
  imageProperties->OnChange = [this](TObject*) { PopupEditorChanged(); };
  AdoptPopupEditor(std::move(image), properties->PictureAutoSize());
}

// The properties get a plain pointer and popupEditor_ takes ownership, so DestroyPopupControls
// must clear that pointer before it frees the editor.
void TcxCustomBlobEdit::AdoptPopupEditor(std::unique_ptr<TcxCustomEdit> AEditor, bool AAutoSize) {
  TcxCustomBlobEditProperties* properties = ActiveProperties();
  properties->ChangeSilently([&] {
    properties->SetPopupSysPanelStyle(true);
    properties->SetPopupAutoSize(AAutoSize);
    properties->SetPopupControl(AEditor.get());
  });
  // The move comes last, since AEditor.get() would be null after it.
  popupEditor_ = std::move(AEditor);
}

void TcxCustomBlobEdit::CreatePopupButtons() {
  TcxCustomBlobEditProperties* properties = ActiveProperties();
  const bool readOnly = properties->ReadOnly();
  const int height = ButtonHeight();
  auto makeButton = [&](int ACaption, int AModalResult) {
    auto button = std::make_unique<TcxButton>(nullptr);
    button->SetParent(PopupWindow());
    button->Font()->Assign(Style()->Font());
    button->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
    button->SetUseSystemPaint(false);
    button->SetCaption(cxGetResourceString(ACaption));
    button->SetModalResult(AModalResult);
    button->SetHeight(height);
    // The handler keeps its own copy of the modal result, because it runs long after makeButton's
    // arguments are gone.
    button->OnClick = [this, AModalResult](TObject*) { ClosePopupWith(AModalResult); };
    return button;
  };
  // A read-only edit gets a single button, labelled as Close but still ending with mrCancel, so
  // nothing is written back.
  cancelButton_ = makeButton(readOnly ? cxSBlobButtonClose : cxSBlobButtonCancel, mrCancel);
  cancelButton_->SetCancel(true);
  if (!readOnly) {
    okButton_ = makeButton(cxSBlobButtonOK, mrOk);
    // OK is enabled from the start only if a typed character opened the popup; otherwise
    // PopupEditorChanged enables it at the first change.
    okButton_->SetEnabled(popupModified_);
    okButton_->SetDefault(popupModified_);
  }
  TcxCanvas* canvas = cxGetScreenCanvas();
  canvas->SetFont(Style()->Font());
  // Two zeros stand in for the padding around the caption. Both buttons share the wider of the two
  // widths.
  buttonWidth_ = canvas->TextWidth(cancelButton_->Caption() + u"00");
  if (okButton_) buttonWidth_ = std::max(buttonWidth_, canvas->TextWidth(okButton_->Caption() + u"00"));
  const int gap = height / 3;
  // Leaves room for the buttons, their gaps and a scroll bar's width. With a height of 24 and a
  // button width of 50, two buttons need 2 * (8 + 50) + 12 = 128 plus the scroll bar.
  const int minWidth = GetSystemMetrics(SM_CXVSCROLL) + (gap + buttonWidth_) * (okButton_ ? 2 : 1) + height / 2;
  properties->ChangeSilently([&] { properties->SetPopupMinWidth(minWidth); });
}

void TcxCustomBlobEdit::SetupPopupWindow() {
  inherited::SetupPopupWindow();
  if (cancelButton_) PopupWindow()->SetMinSysPanelHeight(ButtonHeight() / 3 + ButtonHeight());
}

void TcxCustomBlobEdit::PositionPopupContent(const RECT& AClientRect) {
  inherited::PositionPopupContent(AClientRect);
  if (!cancelButton_) return;
  const RECT panel = PopupWindow()->EditViewInfo()->SysPanelRect;
  const int height = cancelButton_->Height(), gap = height / 3;
  const int top = panel.top + (panel.bottom - panel.top - height) / 2;
  // Buttons are placed from the right edge inwards, Cancel first. With the edge at 300, a gap of 8
  // and a width of 50, Cancel starts at 242 and OK at 184. When read-only there is no OK button
  // and its turn is skipped.
  int right = panel.right - gap;
  for (TcxButton* button : {cancelButton_.get(), okButton_.get()}) {
    if (!button) continue;
    button->SetBounds(right - buttonWidth_, top, buttonWidth_, height);
    button->SetVisible(true);
    right -= buttonWidth_ + gap;
  }
}

// A memo that shows the value again in new regional settings holds no change of the user's.
bool TcxCustomBlobEdit::PopupMemoShowsTheValue() {
  auto* memo = dynamic_cast<TcxPopupMemo*>(popupEditor_.get());
  if (!memo) return false;
  Variant display;
  memo->ActiveProperties()->PrepareDisplayValue(EditValue(), display, true);
  return memo->Text() == VarToStr(display);
}

void TcxCustomBlobEdit::PopupEditorChanged() {
  // The text is compared only until the first real change. After that the popup stays modified,
  // even if the user types the original text back.
  if (!popupModified_ && PopupMemoShowsTheValue()) return;
  popupModified_ = true;
  if (!okButton_) return;
  okButton_->SetEnabled(true);
  okButton_->SetDefault(true);
}

// The close is posted and not carried out at once: the caller is a click or key handler of a
// control in the popup, and closing frees those controls.
void TcxCustomBlobEdit::ClosePopupWith(int AModalResult) {
  if (!HasPopupWindow()) return;
  PopupWindow()->SetModalResult(AModalResult);
  PopupWindow()->PostClosePopup();
}

bool TcxCustomBlobEdit::HandlePopupKey(WORD AKey, TShiftState AShift) {
  TcxCustomBlobEditProperties* properties = ActiveProperties();
  const bool isMemo = dynamic_cast<TcxPopupMemo*>(popupEditor_.get()) != nullptr;
  const int result =
      cxBlobPopupCloseResult(AKey, AShift, properties->AlwaysSaveData(), isMemo, properties->MemoWantReturns());
  // mrNone means that the key does not close the popup, and false lets the editor handle it as
  // usual.
  if (result == mrNone) return false;
  ClosePopupWith(result);
  return true;
}

void TcxCustomBlobEdit::PopupWindowClosed(TObject* Sender) {
  // OnCloseUp may free the edit, and its popup's editor with it.
  const TWeakComponent<TcxCustomBlobEdit> self(this);
  inherited::PopupWindowClosed(Sender);
  if (!self) return;
  TcxCustomBlobEditProperties* properties = ActiveProperties();
  const int result = PopupWindow()->ModalResult();
  // OK keeps the change and Cancel drops it. A popup closed in any other way keeps it only with
  // AlwaysSaveData.
  const bool keep = result == mrOk || (result != mrCancel && properties->AlwaysSaveData());
  // DoEditing comes last, so the edit is asked to start editing only when there is a change to
  // store.
  if (popupEditor_ && popupModified_ && keep && DoEditing()) {
    if (auto* memo = dynamic_cast<TcxPopupMemo*>(popupEditor_.get())) {
      InternalSetEditValue(memo->Lines()->Text(), false);
    } else if (auto* image = dynamic_cast<TcxPopupImage*>(popupEditor_.get())) {
      Variant value;
      image->GetEditValue(value);
      // Remembers the class of the graphic while the popup's image, which owns the picture, still
      // exists.
      if (image->Picture()->Graphic()) lastGraphicClass_ = image->Picture()->Graphic()->ClassType();
      InternalSetEditValue(value, false);
    }
    // The new value's change handlers may free the edit.
    if (!self) return;
    SetModifiedAfterEnter(true);
    if (properties->ImmediatePost() && CanPostEditValue() && ValidateEdit(true)) PostEditValue();
    // Validation and posting can run handlers too, so the edit is checked again before its members
    // are touched.
    if (!self) return;
  }
  // Reached whether or not the value was kept, and only after it was read, since the memo or image
  // that held it is freed here.
  DestroyPopupControls();
  SynchronizeDisplayValue();
}

void TcxCustomBlobEdit::DestroyPopupControls() {
  // A control still in the open popup is handed back before it is freed (the popup edit would hand
  // back a freed one when it goes).
  if (HasPopupWindow()) RestorePopupControl();
  if (Properties()) {
    TcxCustomBlobEditProperties* properties = ActiveProperties();
    // The properties drop their pointer before the editor is freed further down, so they are not
    // left pointing at a destroyed control.
    properties->ChangeSilently([&] { properties->SetPopupControl(nullptr); });
  }
  okButton_.reset();
  cancelButton_.reset();
  // The null pointers also mark the popup as having no content: GetPopupFocusedControl falls back
  // to the inherited control once popupEditor_ is empty.
  popupEditor_.reset();
}

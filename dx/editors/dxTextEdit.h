// The single-line text editor over the layer's rich edit control in plain-text mode, and the base of
// every editor that shows editable text: character case, password masking, a maximum length, and the
// painting of text cells for hosts.
#pragma once

#include "dx/editors/dxInplaceEdit.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/native/EditControls.h"

class TdxTextEditViewData : public TdxEditViewData {
  TRENVIK_CLASS(TdxTextEditViewData, TdxEditViewData);

 public:
  TdxTextEditViewData() = default;
  TEditCharCase CharCase = ecNormal;
  bool EndEllipsis = false;
  Char PasswordChar = 0;
  bool SelectionBar = false;
};

// The class operations of text cells.
class TdxTextEditMetaClass : public TdxInplaceEditMetaClass {
 public:
  bool DrawContent(HDC DC, const RECT& Rect, bool LiveWindow, TdxEditViewData* ViewData) const override;
  std::unique_ptr<TdxEditViewData> CreateViewDataObject() const override;
  bool IsEditClass() const override { return true; }
};

class TdxInplaceTextEdit : public TdxInplaceEdit {
  TRENVIK_CLASS(TdxInplaceTextEdit, TdxInplaceEdit);
  TRENVIK_MESSAGES(TdxInplaceTextEdit);

 public:
  explicit TdxInplaceTextEdit(TComponent* AOwner, TdxInplaceEditClass Class = StaticEditClass());
  ~TdxInplaceTextEdit() override;
  static TdxInplaceEditClass StaticEditClass();

  // --- Overridable operations added by the text editor ---
  virtual void UpdateCharCase();                          // 1
  virtual void SetEditLimit(int Limit);                   // 2
  virtual int GetSelectionLength();                       // 3
  virtual int GetSelectionStart();                        // 4
  virtual void GetSelectedText(String& Text);             // 5
  virtual bool UsesOleCallback() { return false; }        // 6
  virtual void SelectionChanged();                        // 7
  virtual void SetMaxLengthValue(int Value);              // 8
  virtual void SetSelectionLength(int Length);            // 9
  virtual void SetSelectionStart(int Start);              // 10
  virtual int GetDefaultMaxLength() { return 0; }         // 11
  virtual int GetSelectedTextBuffer(Char* Buffer, int Size);  // 12

  // --- Overrides of the base ---
  void SetEditValue(const Variant& Value) override;
  void UpdateDataDefaults() override;
  std::unique_ptr<TdxEditViewData> CreateViewData(bool FromDefinition) override;
  bool GetModified() override;
  void SetModified(bool Value) override;
  void ApplyReadOnly(bool Value) override;
  void CaretToEnd() override;
  void RestoreDefaults() override;
  void SelectAll() override;

  // --- Text operations on the window ---
  void ClearText();
  void DeleteSelection();
  void CopySelection();
  void CutSelection();
  void PasteText();
  void UndoEdit();
  void RedoEdit();
  void ClearUndo();
  bool CanUndoEdit();
  bool CanRedoEdit();
  bool CanPasteText();
  void GetSelectionRange(int& Start, int& End);
  void SetSelectionRange(int Start, int End);
  // Selects what a completion added after the Typed characters: from the text's own spelling of
  // them (a letter and its mark may be one precomposed character there) to the end.
  void SelectCompletedTail(const String& Typed);
  int GetEditTextLength();

  // --- Properties ---
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool Value) { autoSelect_ = Value; }
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase Value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool Value);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int Value);
  bool OEMConvert() const { return oemConvert_; }
  void SetOEMConvert(bool Value);
  Char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(Char Value);
  bool SelectionBar() const { return selectionBar_; }
  void SetSelectionBar(bool Value);
  bool IsMaxLengthStored() const { return StoredValues() & dxsvMaxLength; }
  // Also when not stated: left out, the length would read back as the default one.
  bool IsMaxLengthWritten() const;

  TNotifyEvent OnSelectionChange;

 protected:
  // The whole text's colour and underlining in the live window, set again whenever they may have
  // changed: the font's colour and no underlining here.
  void ApplyFontColor();
  virtual TColor LiveTextColor() { return Font()->Color(); }
  virtual bool LiveTextUnderlined() { return false; }
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Loaded() override;
  // A text shown again in new regional settings stays selected whole when it was, whichever
  // editor's handler of the change replaced it.
  void WndProc(TMessage& Message) override;
  bool WritesUnstatedValue() const override;
  void DoEnter() override;
  void EditKeyPress(Char& Key) override;
  void SetTextValue(const String& Value) override;
  // Sets the window text with the assigning-text flag (no Change).
  void AssignText(const String& Value);
  // The rich-edit formatting rectangle for the client size.
  virtual void UpdateTextArea();
  bool assigningText_ = false;
  bool creating_ = false;

 private:
  class TOleCallback;
  void CNCommand(TWMCommand& Message);
  void CNNotify(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMSysColorChange(TMessage& Message);
  void WMSize(TWMSize& Message);
  void WMSetFont(TMessage& Message);
  void WMMouseButtonDown(TWMMouse& Message);
  void WMRButtonUp(TWMMouse& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMContextMenu(TWMMouse& Message);
  // The rich edit keeps its background and text colours as values, resolved when given.
  void ApplyBackgroundColor();
  // The built-in context menu of English edit commands: made once, owned by the editor.
  TPopupMenu* ContextMenu();
  void UpdateContextMenuItems();
  void ContextMenuClick(TObject* Sender);
  // Focused with its whole text selected, as the focus coming in leaves it.
  bool FocusedWithWholeTextSelected();

  bool autoSelect_ = true;
  TEditCharCase charCase_ = ecNormal;
  bool caseChanging_ = false;
  bool hideSelection_ = true;
  int maxLength_ = 0;
  // The length last set through MaxLength: applied again once a form file is read, so that a mask
  // read after it does not decide the length the file states.
  int statedMaxLength_ = 0;
  // A form file being read set the length: applied again once read, whatever the stored values say.
  bool maxLengthRead_ = false;
  bool modifiedWithoutWindow_ = false;
  bool oemConvert_ = false;
  Char passwordChar_ = 0;
  bool selectionBar_ = false;
  // The edit window holds its own reference to the callback: a handler that frees the editor
  // while the window is busy leaves the window to go after it, releasing the callback last.
  struct TOleCallbackRelease {
    void operator()(TOleCallback* Callback) const;
  };
  std::unique_ptr<TOleCallback, TOleCallbackRelease> oleCallback_;
  TPopupMenu* contextMenu_ = nullptr;
};

// The text in upper or lower case (the locale's case mapping), else unchanged.
String ApplyCharCase(const String& Text, TEditCharCase CharCase);
// Gives a rich edit window its default text colour: automatic for the window-text and default
// colours (the rich edit follows the system's), else Color; underlined or not.
void SetRichEditTextColor(HWND Window, TColor Color, bool Underlined);
// True when the control or one of its parents has a pop-up menu.
bool HasPopupMenu(TControl* Control);

void InitTextEditModule();
void FinalizeTextEditModule();

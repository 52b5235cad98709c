// The open and save dialogs: a form listing a folder's sub-folders and the files of the chosen
// filter, usable from the keyboard (Tab between the parts, Enter to open a folder or accept).
#include "platform/classes/Published.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Picture.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/UserLanguage.h"
#include "platform/win/Windows.h"

// Runs the file dialogs as an ordinary modal form over a model that holds the folder, the filter
// and the entries. Execute picks a starting folder, builds the model and then the form, and copies
// the results back only on acceptance. In the form, list clicks write into the name box, and Open
// either enters the chosen folder or reads the name box and lets the model decide what each name
// means. After a change of folder, filter or mask, Fill rebuilds the list, whose rows are one
// ahead of the model's entries except at the root.
TRENVIK_IMPLEMENT_CLASS(TCommonDialog)

TRENVIK_PUBLISHED(TOpenDialog) {
  P.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  P.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  P.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
      .EmptyWritten()
      .Stored(&TOpenDialog::IsFilterStored);
  P.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  P.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  P.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions);
  P.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  P.Event("OnCanClose", &TOpenDialog::OnCanClose);
  P.Event("OnClose", &TOpenDialog::OnClose);
  P.Event("OnFolderChange", &TOpenDialog::OnFolderChange);
  P.Event("OnSelectionChange", &TOpenDialog::OnSelectionChange);
  P.Event("OnShow", &TOpenDialog::OnShow);
  P.Event("OnTypeChange", &TOpenDialog::OnTypeChange);
}

TRENVIK_IMPLEMENT_CLASS(TSaveDialog)
TRENVIK_IMPLEMENT_CLASS(TOpenPictureDialog)
TRENVIK_IMPLEMENT_CLASS(TSavePictureDialog)

namespace {

const char16_t kUp[] = u"..";

// The dialog's window. The entries of the list are the model's, after ".." (unless at the root).
class TFileDialogForm : public TForm {
 public:
  // The form has no owner and keeps references to the dialog and model, so both must outlive it;
  // Execute sees to that and frees the form.
  TFileDialogForm(TOpenDialog& Dialog, TFileDialogModel& Model, bool Save, const String& Title)
      : TForm(nullptr), dialog_(Dialog), model_(Model), save_(Save) {
    SetCaption(Title);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(440);
    SetClientHeight(310);
    folderLabel_ = Label(InUserLanguage(u"Look &in:", u"&Папка:"), 8, 12);
    folder_ = new TEdit(this);
    Place(folder_, 96, 8, 336, 21);
    folder_->SetReadOnly(true);
    folder_->SetTabStop(false);
    list_ = new TListBox(this);
    Place(list_, 8, 36, 424, 180);
    list_->SetMultiSelect(Dialog.Options().Contains(ofAllowMultiSelect));
    list_->OnClick = [this](TObject*) { ListSelected(); };
    list_->OnDblClick = [this](TObject*) { Open(); };
    list_->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
      if (Key == VK_BACK) {
        // Clearing the key marks it as handled, so Backspace only goes up a folder.
        Key = 0;
        Navigate(u"..");
      }
    };
    nameLabel_ = Label(InUserLanguage(u"File &name:", u"&Имя файла:"), 8, 230);
    name_ = new TEdit(this);
    Place(name_, 96, 226, 240, 21);
    nameLabel_->SetFocusControl(name_);
    typeLabel_ = Label(Save ? InUserLanguage(u"Save as &type:", u"&Тип файла:")
                            : InUserLanguage(u"Files of &type:", u"&Тип файлов:"),
                       8, 258);
    types_ = new TListBox(this);
    Place(types_, 96, 254, 240, 48);
    typeLabel_->SetFocusControl(types_);
    for (const TFileFilter& f : model_.Filters()) types_->Items()->Add(f.Description);
    types_->OnClick = [this](TObject*) { TypeSelected(); };
    ok_ = new TButton(this);
    Place(ok_, 352, 224, 80, 25);
    ok_->SetCaption(Save ? InUserLanguage(u"&Save", u"&Сохранить") : InUserLanguage(u"&Open", u"&Открыть"));
    ok_->SetDefault(true);
    ok_->OnClick = [this](TObject*) { Open(); };
    cancel_ = new TButton(this);
    Place(cancel_, 352, 256, 80, 25);
    cancel_->SetCaption(InUserLanguage(u"Cancel", u"Отмена"));
    cancel_->SetCancel(true);
    cancel_->SetModalResult(mrCancel);
    // The folder box is read-only and outside the tab order, so the label's access key leads to
    // the list instead.
    folderLabel_->SetFocusControl(list_);
    // Tab order: the name, the list, the types, the buttons.
    name_->SetTabOrder(0);
    list_->SetTabOrder(1);
    types_->SetTabOrder(2);
    ok_->SetTabOrder(3);
    cancel_->SetTabOrder(4);
    // The model counts filters from 1 and the list box counts rows from 0.
    if (!model_.Filters().empty()) types_->SetItemIndex(model_.FilterIndex() - 1);
    // Runs once all the controls exist, because the list's click handler writes to the name box.
    Fill();
    SetActiveControl(name_);
  }

  void SetInitialName(const String& Name) { name_->SetText(Name); }
  const std::vector<String>& Accepted() const { return accepted_; }

 private:
  TLabel* Label(const String& Caption, int X, int Y) {
    auto* l = new TLabel(this);
    l->SetParent(this);
    l->SetLeft(X);
    l->SetTop(Y);
    l->SetCaption(Caption);
    return l;
  }

  void Place(TControl* C, int X, int Y, int W, int H) {
    C->SetParent(this);
    C->SetBounds(X, Y, W, H);
  }

  bool AtRoot() const { return model_.Folder() == u"/"; }

  // The model's entry at a list index (nullptr for "..").
  const TFolderEntry* Entry(int Index) const {
    // Below the root, row 0 is ".." and row 1 is entry 0; at the root, row 0 is entry 0. A null
    // result also covers -1 and rows past the end, so callers check the index to tell ".." from no
    // selection.
    int offset = AtRoot() ? 0 : 1;
    if (Index < offset || Index - offset >= static_cast<int>(model_.Entries().size())) return nullptr;
    return &model_.Entries()[static_cast<size_t>(Index - offset)];
  }

  void Fill() {
    folder_->SetText(model_.Folder());
    TStrings* items = list_->Items();
    items->BeginUpdate();
    items->Clear();
    if (!AtRoot()) items->Add(kUp);
    // The brackets are for display only. Folder names are taken from the model's entry, not from
    // the row's text.
    for (const TFolderEntry& e : model_.Entries()) items->Add(e.IsFolder ? u"[" + e.Name + u"]" : e.Name);
    items->EndUpdate();
    if (items->Count() > 0) list_->SetItemIndex(0);
  }

  void Navigate(const String& Folder) {
    // Text equal to ".." goes up a level, whether it comes from the list, Backspace or a resolved
    // name.
    bool moved = Folder == kUp ? model_.GoUp() : model_.SetFolder(Folder);
    // If the model refuses the folder, the list stays as it was and no event is sent.
    if (!moved) return;
    Fill();
    if (dialog_.OnFolderChange) dialog_.OnFolderChange(&dialog_);
  }

  void ListSelected() {
    const TFolderEntry* e = Entry(list_->ItemIndex());
    // Selecting a folder or ".." leaves the name box alone, so a name already typed there is kept.
    if (e && !e->IsFolder) {
      // Several files are written as quoted names, such as "a.txt" "b.txt", the form that Open
      // takes apart again. Folders in the selection are left out.
      if (list_->MultiSelect() && list_->SelCount() > 1) {
        String names;
        for (int i = 0; i < list_->Count(); ++i)
          if (list_->Selected(i))
            if (const TFolderEntry* s = Entry(i); s && !s->IsFolder) names += u"\"" + s->Name + u"\" ";
        name_->SetText(Trim(names));
      } else {
        name_->SetText(e->Name);
      }
    }
    if (dialog_.OnSelectionChange) dialog_.OnSelectionChange(&dialog_);
  }

  void TypeSelected() {
    if (types_->ItemIndex() < 0) return;
    // Row 0 is filter 1. The list is refilled because the entries depend on the filter.
    model_.SetFilterIndex(types_->ItemIndex() + 1);
    Fill();
    if (dialog_.OnTypeChange) dialog_.OnTypeChange(&dialog_);
  }

  int Warn(const String& Text, UINT Buttons) {
    return MessageBox(Handle(), Text, Caption(), Buttons | MB_ICONWARNING);
  }

  // Enter, the Open/Save button or a double click.
  void Open() {
    // A folder chosen in the list opens.
    if (ActiveControl() == list_ || list_->Focused()) {
      // With the focus on the list, a folder row is entered and ends the call; a file row falls
      // through to the name box.
      int index = list_->ItemIndex();
      const TFolderEntry* e = Entry(index);
      // A valid row without an entry can only be "..".
      if (index >= 0 && !e) {
        Navigate(kUp);
        return;
      }
      if (e && e->IsFolder) {
        // The delimiter is added only where it is missing, so "/" gives "/docs" and "/home" gives
        // "/home/docs".
        Navigate(IncludeTrailingPathDelimiter(model_.Folder()) + e->Name);
        return;
      }
    }
    std::vector<String> chosen;
    String typed = Trim(name_->Text());
    // Only a leading quote in a multi-select dialog means a list; otherwise the whole text is one
    // name, spaces included.
    if (list_->MultiSelect() && !typed.empty() && typed[0] == u'"') {
      // Takes the text between each pair of quotes. For "a.txt" "b.txt" the first pair is at 0 and
      // 6 and the search resumes at 7, finding the next at 8 and 14. An unmatched last quote ends
      // the list.
      for (size_t i = 0; i < typed.size();) {
        size_t open = typed.find(u'"', i);
        if (open == String::npos) break;
        size_t close = typed.find(u'"', open + 1);
        if (close == String::npos) break;
        chosen.push_back(typed.substr(open + 1, close - open - 1));
        i = close + 1;
      }
    } else {
      chosen.push_back(typed);
    }
    std::vector<String> paths;
    for (const String& name : chosen) {
      // Names are resolved in order, and the first that is not a plain file ends the attempt;
      // paths gathered before it are dropped.
      TFileNameAction a = model_.Resolve(name, dialog_.DefaultExt(), dialog_.Options(), save_);
      switch (a.Kind) {
        case TFileNameAction::Navigate:
          // The typed text was a folder and has been used up, so the box is emptied for a file
          // name.
          name_->SetText(String());
          Navigate(a.Path);
          return;
        case TFileNameAction::SetMask:
          // A typed mask narrows the list and keeps the dialog open.
          model_.SetMask(a.Mask);
          Fill();
          return;
        case TFileNameAction::Invalid:
          if (!a.Message.empty()) Warn(a.Message, MB_OK);
          return;
        case TFileNameAction::Accept:
          paths.push_back(a.Path);
          break;
      }
    }
    // Questions are asked only after all names have resolved. Any answer but Yes returns to the
    // form with nothing accepted from this attempt.
    for (const String& p : paths) {
      if (save_ && dialog_.Options().Contains(ofOverwritePrompt) && FileExists(p) &&
          Warn(p + InUserLanguage(u" already exists.\r\nDo you want to replace it?",
                                  u" уже существует.\r\nЗаменить его?"),
               MB_YESNO) != IDYES)
        return;
      if (!save_ && dialog_.Options().Contains(ofCreatePrompt) && !FileExists(p) &&
          Warn(p + InUserLanguage(u" does not exist.\r\nDo you want to create it?",
                                  u" не существует.\r\nСоздать его?"),
               MB_YESNO) != IDYES)
        return;
    }
    // Stored before OnCanClose is asked. If the handler refuses, the form stays open, and Execute
    // reads the list only once the result is mrOk.
    accepted_ = paths;
    bool canClose = true;
    if (dialog_.OnCanClose) dialog_.OnCanClose(&dialog_, canClose);
    if (!canClose) return;
    SetModalResult(mrOk);
  }

  // Both belong to the caller. The control pointers below are made with this form as their owner,
  // so nothing here deletes them.
  TOpenDialog& dialog_;
  TFileDialogModel& model_;
  bool save_;
  TLabel* folderLabel_ = nullptr;
  TLabel* nameLabel_ = nullptr;
  TLabel* typeLabel_ = nullptr;
  TEdit* folder_ = nullptr;
  TListBox* list_ = nullptr;
  TEdit* name_ = nullptr;
  TListBox* types_ = nullptr;
  TButton* ok_ = nullptr;
  TButton* cancel_ = nullptr;
  std::vector<String> accepted_;
};

}  // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

// A filter equal to the class's own default is not stored.
bool TOpenDialog::IsFilterStored() const { return filter_ != DefaultFilter(); }

String TOpenDialog::DefaultTitle() const { return InUserLanguage(u"Open", u"Открытие"); }

// One string for the whole process, shared by the open and save dialogs and returned by reference
// so that Execute can assign to it.
String& TOpenDialog::LastFolder() {
  static String folder;
  return folder;
}

bool TOpenDialog::Execute() {
  // The first non-empty choice wins: the initial folder, then the folder part of the file name,
  // then the folder last accepted from.
  String start = initialDir_;
  if (start.empty() && !ExtractFileDir(fileName_).empty()) start = ExtractFileDir(fileName_);
  if (start.empty()) start = LastFolder();
  // Declared before the form so that it is destroyed after it, as the form refers to it.
  TFileDialogModel model(filter_, filterIndex_, start);
  std::unique_ptr<TFileDialogForm> form(
      new TFileDialogForm(*this, model, IsSaveDialog(), title_.empty() ? DefaultTitle() : title_));
  // Only the name part is shown; its folder part may already have served as the starting folder.
  form->SetInitialName(ExtractFileName(fileName_));
  if (OnShow) OnShow(this);
  int result = form->ShowModal();
  if (OnClose) OnClose(this);
  // The chosen filter is kept even after a cancel, while the file names and last folder change
  // only on acceptance.
  filterIndex_ = model.FilterIndex();
  if (result != mrOk || form->Accepted().empty()) return false;
  files_->Clear();
  for (const String& f : form->Accepted()) files_->Add(f);
  // The single name is the first of the accepted files; the full set is in files_.
  fileName_ = form->Accepted().front();
  LastFolder() = model.Folder();
  return true;
}

String TSaveDialog::DefaultTitle() const { return InUserLanguage(u"Save As", u"Сохранение"); }

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  // Inside a constructor this runs this class's DefaultFilter, even while a derived dialog is
  // being built.
  SetFilter(DefaultFilter());
}

String TOpenPictureDialog::DefaultFilter() const { return GraphicFilter(TGraphic::StaticClass()); }

String TSavePictureDialog::DefaultTitle() const { return InUserLanguage(u"Save As", u"Сохранение"); }

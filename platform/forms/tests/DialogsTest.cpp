// The file dialogs (their filters, folder listings and name resolution, and the dialogs driven by
// simulated keys over a temporary folder) and the database login dialog.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/gdi/Font.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder with some files, removed afterwards.
class TTempFolder {
 public:
  TTempFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a named, writable string
    // and not a temporary or a literal.
    std::string pattern = (fs::temp_directory_path() / "filedialogXXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TTempFolder() {
    // With an error_code, remove_all reports a file system failure through it instead of throwing,
    // which matters in a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // The unnamed stream is destroyed at the end of the statement, so the file is closed and holds
  // its one byte on return. A stream creates no folders: "sub/d.xls" needs Folder("sub") first.
  void File(const std::string& name) { std::ofstream(path_ / name) << "x"; }
  void Folder(const std::string& name) { fs::create_directories(path_ / name); }
  String Path() const { return Utf8ToString(path_.string()); }
  String Path(const std::string& name) const { return Utf8ToString((path_ / name).string()); }

 private:
  fs::path path_;
};

// Folders go in brackets, so a single comparison checks names, kinds and order together.
std::vector<std::string> Names(const std::vector<TFolderEntry>& entries) {
  std::vector<std::string> out;
  for (const TFolderEntry& e : entries)
    out.push_back((e.IsFolder ? "[" : "") + StringToUtf8(e.Name) + (e.IsFolder ? "]" : ""));
  return out;
}

// What a dialog showed: its caption, its labels and the lists' items, when it became active.
struct TShown {
  std::string caption;
  std::vector<std::string> labels;
  std::vector<std::vector<std::string>> lists;
  // One entry per edit in the order found; 0 stands for an edit that shows its text plainly.
  std::vector<Char> passwordChars;
  std::vector<std::string> buttons;
};

// Walks the control tree depth first, so the texts come out in control order, with a panel's
// children at the panel's place. It only appends, so the caller passes a fresh TShown.
void Collect(TWinControl* parent, TShown& s) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (auto* l = dynamic_cast<TLabel*>(c)) s.labels.push_back(StringToUtf8(l->Caption()));
    if (auto* list = dynamic_cast<TListBox*>(c)) {
      std::vector<std::string> items;
      for (int k = 0; k < list->Count(); ++k) items.push_back(StringToUtf8(list->Items()->Strings(k)));
      s.lists.push_back(items);
    }
    if (auto* e = dynamic_cast<TEdit*>(c)) s.passwordChars.push_back(e->PasswordChar());
    if (auto* b = dynamic_cast<TButton*>(c)) s.buttons.push_back(StringToUtf8(b->Caption()));
    // A separate test rather than an else: a windowed control already recorded above is still
    // searched for children.
    if (auto* w = dynamic_cast<TWinControl*>(c)) Collect(w, s);
  }
}

}  // namespace

TEST(FileDialogLogicTest, FiltersAndMasks) {
  auto filters = ParseFileFilter(u"Excel|*.xls|Pictures|*.bmp; *.jpg|All files|*.*");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].Description, u"Excel");
  EXPECT_EQ(filters[1].Masks, (std::vector<String>{u"*.bmp", u"*.jpg"}));
  // An empty filter yields no entries at all, not one entry with empty masks.
  EXPECT_TRUE(ParseFileFilter(u"").empty());
  // Case is ignored, in the file name's extension too, and a mask must cover the whole name:
  // "*.xls" refuses "report.xlsx", and also "xls", which lacks the dot. "*.*" is the exception, as
  // it accepts a name without a dot.
  struct {
    const char16_t* name;
    const char16_t* mask;
    bool match;
  } cases[] = {
      {u"report.xls", u"*.xls", true},
      {u"REPORT.XLS", u"*.xls", true},
      {u"report.xlsx", u"*.xls", false},
      {u"a.b.xls", u"*.xls", true},
      {u"noext", u"*.*", true},
      {u"data1.txt", u"data?.txt", true},
      {u"data12.txt", u"data?.txt", false},
      {u"фото.JPG", u"*.jpg", true},
      {u"xls", u"*.xls", false},
      {u"abc", u"a*c*", true},
  };
  for (auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << StringToUtf8(c.name);
  // The default extension is added only to a name that has none, and an empty default adds
  // nothing, not even a dot.
  EXPECT_EQ(ApplyDefaultExt(u"/t/book", u"xls"), u"/t/book.xls");
  EXPECT_EQ(ApplyDefaultExt(u"/t/book.csv", u"xls"), u"/t/book.csv");
  EXPECT_EQ(ApplyDefaultExt(u"/t/book", u""), u"/t/book");
}

TEST(FileDialogLogicTest, ListingAndResolvingNamesInAFolder) {
  TTempFolder tmp;
  for (auto* f : {"b.XLS", "a.xls", "c.txt", ".hidden.xls"}) tmp.File(f);
  tmp.Folder("Zeta");
  tmp.Folder("alpha");
  // The mask applies to files only; folders are listed whatever it is, and come first. The order
  // ignores case: by character code "Zeta" would precede "alpha".
  EXPECT_EQ(Names(ListFolder(tmp.Path(), {u"*.xls"})),
            (std::vector<std::string>{"[alpha]", "[Zeta]", "a.xls", "b.XLS"}));
  // No masks means no filtering: two folders and three files. The dot file is still left out,
  // otherwise there would be 6.
  EXPECT_EQ(Names(ListFolder(tmp.Path(), {})).size(), 5u);

  // Filter indexes count from 1. Index 1 is Excel, giving two folders and two .xls files, 4
  // entries; index 2 adds c.txt and makes 5.
  TFileDialogModel m(u"Excel|*.xls|All|*.*", 1, tmp.Path());
  EXPECT_EQ(m.Folder(), tmp.Path());
  EXPECT_EQ(m.Entries().size(), 4u);
  m.SetFilterIndex(2);
  EXPECT_EQ(m.Entries().size(), 5u);
  // A mask set directly takes the place of the chosen filter's masks until something changes it;
  // the folders stay listed.
  m.SetMask(u"*.txt");
  EXPECT_EQ(Names(m.Entries()), (std::vector<std::string>{"[alpha]", "[Zeta]", "c.txt"}));

  // The rows share one model and Resolve only reports what to do: after "alpha" gives Navigate,
  // "alpha/.." still resolves from the temporary folder. The default extension is added before a
  // file is looked for, so "a" finds a.xls and "missing" is reported as missing.xls.
  struct {
    const char16_t* typed;
    TOpenOptions options;
    bool save;
    TFileNameAction::TKind kind;
    String path;
  } cases[] = {
      {u"a", {}, false, TFileNameAction::Accept, tmp.Path("a.xls")},
      {u"new", {}, true, TFileNameAction::Accept, tmp.Path("new.xls")},
      {u"c.txt", {ofFileMustExist}, false, TFileNameAction::Accept, tmp.Path("c.txt")},
      {u"missing", {ofFileMustExist}, false, TFileNameAction::Invalid, tmp.Path("missing.xls")},
      {u"nowhere/x", {ofPathMustExist}, false, TFileNameAction::Invalid, tmp.Path("nowhere/x.xls")},
      {u"alpha", {}, false, TFileNameAction::Navigate, tmp.Path("alpha")},
      {u"alpha/..", {}, false, TFileNameAction::Navigate, tmp.Path()},
      {u"*.x?s", {}, false, TFileNameAction::SetMask, String()},
      {u"  ", {}, false, TFileNameAction::Invalid, String()},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.typed));
    TFileNameAction a = m.Resolve(c.typed, u"xls", c.options, c.save);
    EXPECT_EQ(a.Kind, c.kind);
    // The mask and blank rows have no expected path, so only their kind is checked.
    if (!c.path.empty()) {
      EXPECT_EQ(a.Path, c.path);
    }
  }
  EXPECT_NE(m.Resolve(u"missing", u"xls", {ofFileMustExist}, false).Message.find(u"Файл не найден"),
            String::npos);
  // Up to the parent and back.
  m.SetFolder(tmp.Path("alpha"));
  EXPECT_TRUE(m.GoUp());
  EXPECT_EQ(m.Folder(), tmp.Path());
}

class DialogsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    owner = MakeForm(100, 100, 300, 200);
    owner->Show();
    Pump();
    // Execute returns only after the dialog has closed, so its contents have to be copied while it
    // is active. The owner is skipped because it becomes active too, and would add an entry that
    // is no dialog.
    Screen->OnActiveFormChange = [this](TObject*) {
      TCustomForm* f = Screen->ActiveForm();
      if (!f || f == owner) return;
      TShown s;
      s.caption = StringToUtf8(f->Caption());
      Collect(f, s);
      shown.push_back(s);
    };
  }
  void TearDown() override {
    // Both callbacks capture by reference or through this, so they are removed before the base
    // class takes the forms down and before the fixture itself goes.
    Screen->OnActiveFormChange = nullptr;
    SetMessageBoxHook(nullptr);
    FormsTest::TearDown();
  }
  // The keys are queued before the dialog exists and are consumed by its modal loop. Each script
  // must therefore end with a key that closes the dialog, or Execute would not return.
  static void Keys(std::initializer_list<UINT> keys) {
    for (UINT k : keys) SimulateKeyPress(k);
  }

  TForm* owner = nullptr;
  std::vector<TShown> shown;
};

TEST_F(DialogsTest, OpenDialogListsAndFiltersAFolderAndIsDrivenByKeys) {
  TTempFolder tmp;
  for (auto* f : {"a.xls", "b.XLS", "c.txt"}) tmp.File(f);
  tmp.Folder("sub");
  tmp.File("sub/d.xls");
  TOpenDialog d(owner);
  d.SetFilter(u"Excel|*.xls|All files|*.*");
  d.SetDefaultExt(u"xls");
  d.SetInitialDir(tmp.Path());

  // A name typed with Enter.
  SimulateText(u"a");
  Keys({VK_RETURN});
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), tmp.Path("a.xls"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Открытие");
  ASSERT_EQ(shown[0].lists.size(), 2u);
  // The brackets here are the dialog's own, as Collect adds none. The parent entry ".." comes
  // first, and c.txt is held back by the Excel filter.
  EXPECT_EQ(shown[0].lists[0], (std::vector<std::string>{"..", "[sub]", "a.xls", "b.XLS"}));
  EXPECT_EQ(shown[0].lists[1], (std::vector<std::string>{"Excel", "All files"}));

  // The next pick: the last name comes back selected in the focused name box, as the system's
  // does, so a typed path replaces it instead of being added to it.
  SimulateText(tmp.Path("sub/d.xls"));
  Keys({VK_RETURN});
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), tmp.Path("sub/d.xls"));

  // Into the sub-folder from the list, then a file there.
  int folderChanges = 0;
  d.OnFolderChange = [&](TObject*) { ++folderChanges; };
  // Tab goes from the name box to the list, where Down passes ".." and reaches [sub], and Enter
  // opens it. In there Down passes ".." again, reaches d.xls, and the last Enter accepts it.
  Keys({VK_TAB, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), tmp.Path("sub/d.xls"));
  // Just the step into sub counts; opening the dialog in its first folder raises no event.
  EXPECT_EQ(folderChanges, 1);

  // Another filter shows the text file; its index comes back.
  d.SetInitialDir(tmp.Path());
  // Two Tabs reach the filter list and Down picks "All files". The two Tabs with a modifier go
  // back to the name box, where the text must be typed.
  Keys({VK_TAB, VK_TAB, VK_DOWN});
  SimulateKeyPress(VK_TAB, 1);
  SimulateKeyPress(VK_TAB, 1);
  SimulateText(u"c.txt");
  Keys({VK_RETURN});
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), tmp.Path("c.txt"));
  EXPECT_EQ(d.FilterIndex(), 2);

  // Escape cancels and keeps the file name.
  Keys({VK_ESCAPE});
  // A cancelled run returns false and leaves the result of the last accepted one in place.
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(d.FileName(), tmp.Path("c.txt"));
}

// The file dialog speaks the user's language, as the desktop's own does; another locale, its own.
TEST_F(DialogsTest, TheFileDialogSpeaksTheUsersLanguage) {
  struct {
    const char* locale;
    std::string caption;
    std::vector<std::string> labels, buttons;
  } cases[] = {
      {"ru-RU", "Открытие", {"&Папка:", "&Имя файла:", "&Тип файлов:"}, {"&Открыть", "Отмена"}},
      {"en-US", "Open", {"Look &in:", "File &name:", "Files of &type:"}, {"&Open", "Cancel"}},
  };
  const std::string before = StringToUtf8(FormatSettings().LocaleName);
  // Runs on an early return from a failed ASSERT as well, so later tests that compare Russian
  // captions are not left in the other locale.
  TScopeExit restore([&] { SetLocale(before); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    SetLocale(c.locale);
    // The fixture's list grows with each dialog shown, so it is emptied for the size check below
    // to count this one alone.
    shown.clear();
    TOpenDialog d(owner);
    Keys({VK_ESCAPE});
    EXPECT_FALSE(d.Execute());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, c.caption);
    EXPECT_EQ(shown[0].labels, c.labels);
    EXPECT_EQ(shown[0].buttons, c.buttons);
  }
}

TEST_F(DialogsTest, MissingFilesAndOverwritingAreAskedAbout) {
  TTempFolder tmp;
  tmp.File("book.xls");
  std::vector<std::string> asked;
  // The hook captures this by reference: changing it later changes the reply without setting the
  // hook again.
  int answer = IDNO;
  SetMessageBoxHook([&](const String& Text, const String&, UINT) {
    asked.push_back(StringToUtf8(Text));
    return answer;
  });
  TOpenDialog open(owner);
  open.SetFilter(u"Excel|*.xls");
  open.SetDefaultExt(u"xls");
  open.SetInitialDir(tmp.Path());
  open.SetOptions(TOpenOptions{ofFileMustExist});
  SimulateText(u"nothing");
  // Enter brings up the message and leaves the dialog open, so Escape is needed to end Execute,
  // which then returns false.
  Keys({VK_RETURN, VK_ESCAPE});
  EXPECT_FALSE(open.Execute());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("Файл не найден"), std::string::npos);

  TSaveDialog save(owner);
  save.SetFilter(u"Excel|*.xls");
  save.SetDefaultExt(u"xls");
  save.SetInitialDir(tmp.Path());
  save.SetOptions(TOpenOptions{ofOverwritePrompt});
  asked.clear();
  SimulateText(u"book");
  Keys({VK_RETURN, VK_ESCAPE});
  EXPECT_FALSE(save.Execute());  // "No" keeps the dialog open
  ASSERT_EQ(asked.size(), 1u);
  // The question names the full path with the default extension already added, though just "book"
  // was typed.
  EXPECT_EQ(asked[0], StringToUtf8(tmp.Path("book.xls")) + " уже существует.\r\nЗаменить его?");
  answer = IDYES;
  SimulateText(u"book");
  // No Escape this time: the answer "Yes" lets Enter close the dialog.
  Keys({VK_RETURN});
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), tmp.Path("book.xls"));
  // The last entry is taken because the open dialog and the earlier save dialog were recorded
  // before it.
  EXPECT_EQ(shown.back().caption, "Сохранение");
  // A new name is not asked about.
  asked.clear();
  SimulateText(u"fresh");
  Keys({VK_RETURN});
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), tmp.Path("fresh.xls"));
  EXPECT_TRUE(asked.empty());
}

TEST_F(DialogsTest, PictureDialogsFilterTheRegisteredPictureFormats) {
  TOpenPictureDialog d(owner);
  // Looks for single masks, not the whole filter text, so registering further formats does not
  // break the test.
  EXPECT_NE(d.Filter().find(u"*.bmp"), String::npos);
  EXPECT_NE(d.Filter().find(u"*.jpg"), String::npos);
}

TEST_F(DialogsTest, LoginDialogAnsweredByKeys) {
  String user, password;
  SimulateText(u"admin");
  // With an empty user name the typing starts in the name edit, so a Tab is needed to reach the
  // password.
  Keys({VK_TAB});
  SimulateText(u"secret");
  Keys({VK_RETURN});
  ASSERT_TRUE(LoginDialog(u"Trenvik", user, password));
  EXPECT_EQ(user, u"admin");
  EXPECT_EQ(password, u"secret");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Database Login");
  EXPECT_EQ(shown[0].labels, (std::vector<std::string>{"Database:", "Trenvik", "User Name", "Password"}));
  // The name edit comes first and shows its text; the password edit masks its own with asterisks.
  EXPECT_EQ(shown[0].passwordChars, (std::vector<Char>{0, u'*'}));

  // A known user name: the password is typed straight away.
  password.clear();
  SimulateText(u"pw2");
  Keys({VK_RETURN});
  ASSERT_TRUE(LoginDialog(u"Trenvik", user, password));
  EXPECT_EQ(user, u"admin");
  EXPECT_EQ(password, u"pw2");

  // Escape cancels and leaves both as they were.
  SimulateText(u"typed");
  Keys({VK_ESCAPE});
  EXPECT_FALSE(LoginDialog(u"Trenvik", user, password));
  // The typed text is dropped: the caller's password is written only when the dialog is accepted.
  EXPECT_EQ(password, u"pw2");
}

// Each label of the login dialog shows all of its text in the dialog's font: as wide as the text
// measured on a canvas, inside its panel and clear of the edits beside it, whatever the font.
TEST_F(DialogsTest, LoginDialogLabelsFitTheirTextAtAnyFont) {
  struct {
    const char16_t* face;  // nullptr: the dialog's own font
    int height;
  } fonts[] = {{nullptr, 0}, {kFixedTestFontName, -16}, {kFixedTestFontName, -24}, {u"MS Sans Serif", -20}};
  for (auto& font : fonts) {
    SCOPED_TRACE(font.face ? StringToUtf8(font.face) + " " + std::to_string(font.height) : "default font");
    // Counts the labels seen, and also makes the handler run its checks once per dialog, since it
    // returns at once when the count is no longer zero.
    int checkedLabels = 0;
    Screen->OnActiveFormChange = [&](TObject*) {
      TCustomForm* f = Screen->ActiveForm();
      if (!f || f == owner || checkedLabels) return;
      // The font changes on the already active form and is measured right after, so the layout has
      // to follow within these calls, with no message processing in between.
      if (font.face) {
        f->Font()->SetName(font.face);
        f->Font()->SetHeight(font.height);
      }
      TBitmap measure;
      measure.SetSize(1, 1);
      RECT client = f->ClientRect();
      // A std::function, because the lambda has to call itself by name for nested panels.
      std::function<void(TWinControl*)> check = [&](TWinControl* parent) {
        RECT inside = parent->ClientRect();
        for (int i = 0; i < parent->ControlCount(); ++i) {
          TControl* c = parent->Controls(i);
          RECT r = c->BoundsRect(), common;
          // Only the form's direct children are compared with its client area, as BoundsRect is
          // relative to the parent; deeper labels are compared with their own parent below.
          if (parent == f) {
            EXPECT_TRUE(r.right <= client.right && r.bottom <= client.bottom) << StringToUtf8(c->ClassName());
          }
          auto* l = dynamic_cast<TLabel*>(c);
          if (!l) {
            if (auto* w = dynamic_cast<TWinControl*>(c)) check(w);
            continue;
          }
          ++checkedLabels;
          std::string what = StringToUtf8(l->Caption());
          if (font.face) {
            EXPECT_EQ(l->Font()->Height(), font.height) << what;
          }
          // Measured in the label's own font, so a label that did not take over the dialog's font
          // is still judged by what it draws.
          measure.Canvas()->Font()->Assign(l->Font());
          SIZE text = measure.Canvas()->TextExtent(l->Caption());
          EXPECT_GE(l->Width(), text.cx) << what;
          EXPECT_GE(l->Height(), text.cy) << what;
          EXPECT_TRUE(r.left >= inside.left && r.right <= inside.right && r.bottom <= inside.bottom) << what;
          for (int k = 0; k < parent->ControlCount(); ++k) {
            auto* w = dynamic_cast<TWinControl*>(parent->Controls(k));
            RECT edit = w ? w->BoundsRect() : RECT{};
            // IntersectRect is true only for an overlap with some area, so a label that just
            // touches an edit passes.
            if (w && IntersectRect(&common, &r, &edit))
              ADD_FAILURE() << what << " is covered by " << StringToUtf8(w->ClassName());
          }
        }
      };
      check(f);
    };
    String user, password;
    Keys({VK_ESCAPE});
    // The long path makes the database label the widest case; Escape ends the dialog once the
    // checks have run on activation.
    EXPECT_FALSE(LoginDialog(u"/srv/trenvik/database/edu.db", user, password));
    // The caption, the database name, "User Name" and "Password". A count of 0 would mean that the
    // handler never checked the dialog.
    EXPECT_EQ(checkedLabels, 4);
  }
}

// A stored toolbar layout read back into a form whose items, bars, sub-items or categories changed
// since it was stored, and a stored layout whose sections and values come in another order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarSubItem.h"
#include "platform/classes/RegistryStore.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace layout_changed_since_stored {

namespace fs = std::filesystem;

// Stores a form's bar layout, changes the same form, reads the layout back and compares the result
// as text. TStoredForm builds the form and hides the choice between INI file and registry behind
// Save and Load; LinksText, BarText and ManagerText turn its state into strings. The parameterized
// fixture points the registry store at a file in a temporary folder before the form exists, and
// puts the old name back afterwards. The last test instead rewrites the INI file in reverse order
// between saving and loading.
enum class TStoreKind { Ini, Registry };

// A form with two toolbars, a sub-item and four named buttons in two categories, stored in a file of
// its own (the INI file, or the registry store's file) that goes with the fixture.
class TStoredForm {
 public:
  // Builds the state the expected strings rest on: Standard links subFile, btnOpen and btnSave,
  // the edit bar links btnCut and btnPaste, and subFile links btnOpen and btnCut.
  explicit TStoredForm(const fs::path& Folder) : folder_(Folder) {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetName(u"MainForm");
    manager_ = new TdxBarManager(form_.get());
    manager_->SetName(u"BarManager1");
    // This category gets index 1, since index 0 is already there; btnCut and btnPaste go into it.
    manager_->Categories()->Add(u"Edit");
    open_ = AddButton(u"btnOpen", 0);
    save_ = AddButton(u"btnSave", 0);
    cut_ = AddButton(u"btnCut", 1);
    paste_ = AddButton(u"btnPaste", 1);
    sub_ = new TdxBarSubItem(form_.get());
    sub_->SetName(u"subFile");
    sub_->SetCaption(u"&Файл");
    Link(sub_->ItemLinks(), open_);
    Link(sub_->ItemLinks(), cut_);
    standard_ = AddBar(u"Standard", dsTop, {sub_, open_, save_});
    edit_ = AddBar(u"Edit bar", dsLeft, {cut_, paste_});
    standard_->ItemLinks()->Items(2)->SetBeginGroup(true);
    // The caption mixes Cyrillic with a character that takes two UTF-16 units, so it survives only
    // if the store keeps full Unicode.
    edit_->ItemLinks()->Items(1)->SetUserCaption(u"Вставить 😀");
  }
  // The manager, buttons and sub-item were created with the form as owner, so freeing the form
  // frees them and they are not deleted here.
  ~TStoredForm() {
    manager_ = nullptr;
    form_.reset();
  }

  TdxBarButton* AddButton(const String& Name, int Category) {
    auto* button = new TdxBarButton(form_.get());
    button->SetName(Name);
    button->SetCaption(u"&" + Name);
    button->SetCategory(Category);
    return button;
  }
  static void Link(TdxBarItemLinks* Links, TdxBarItem* Item) { Links->Add()->SetItem(Item); }
  TdxBar* AddBar(const String& Caption, TdxBarDockingStyle Style, std::initializer_list<TdxBarItem*> Items) {
    TdxBar* bar = manager_->Bars()->Add();
    bar->SetCaption(Caption);
    bar->SetDockingStyle(Style);
    // Links are added in the order given, and the tests rely on those positions.
    for (TdxBarItem* item : Items) Link(bar->ItemLinks(), item);
    bar->SetVisible(true);
    return bar;
  }

  // The registry path is saved with a trailing backslash and loaded with a leading one instead;
  // both spellings must reach the same key.
  void Save(TStoreKind Kind) {
    if (Kind == TStoreKind::Ini)
      manager_->SaveToIniFile(IniFile());
    else
      manager_->SaveToRegistry(u"Software\\Trenvik\\LayoutChanged\\");
  }
  void Load(TStoreKind Kind) {
    if (Kind == TStoreKind::Ini)
      manager_->LoadFromIniFile(IniFile());
    else
      manager_->LoadFromRegistry(u"\\Software\\Trenvik\\LayoutChanged");
  }
  String IniFile() const { return Utf8ToString((folder_ / "layout.ini").string()); }

  TForm* Form() const { return form_.get(); }
  TdxBarManager* Manager() const { return manager_; }

  std::unique_ptr<TForm> form_;
  // These pointers do not follow deletions: a test that frees one of the objects sets its pointer
  // to null itself.
  TdxBarManager* manager_;
  TdxBarButton* open_;
  TdxBarButton* save_;
  TdxBarButton* cut_;
  TdxBarButton* paste_;
  TdxBarSubItem* sub_;
  TdxBar* standard_;
  TdxBar* edit_;

 private:
  fs::path folder_;
};

// What a layout restores, written out so that a failure shows the difference.
std::string LinksText(TdxBarItemLinks* Links) {
  // Each link ends with a space, so an empty list gives "" and a full one reads like "subFile
  // btnOpen btnSave|group ".
  std::ostringstream out;
  for (int i = 0; i < Links->Count(); ++i) {
    TdxBarItemLink* link = Links->Items(i);
    out << (link->Item() ? StringToUtf8(link->Item()->Name()) : std::string("<none>"));
    if (link->BeginGroup()) out << "|group";
    if (!link->Visible()) out << "|hidden";
    // The caption is written only when the link has one of its own, so a plain link shows just its
    // item's name.
    if (link->UserDefine().Contains(udCaption)) out << "|caption=" << StringToUtf8(link->UserCaption());
    out << ' ';
  }
  return out.str();
}

// The docking style appears as its number, so a bar docked with dsLeft reads "style 1". Floating
// coordinates are left out and need their own check.
std::string BarText(TdxBar* Bar) {
  std::ostringstream out;
  out << StringToUtf8(Bar->Caption()) << (Bar->Visible() ? " shown" : " hidden") << " style "
      << static_cast<int>(Bar->DockingStyle()) << " row " << Bar->Row() << " links " << LinksText(Bar->ItemLinks());
  return out.str();
}

// Bars come in index order, then the sub-items in the manager's item order. Plain buttons show up
// only through the links that name them.
std::string ManagerText(TdxBarManager* Manager) {
  std::ostringstream out;
  for (int i = 0; i < Manager->Bars()->Count(); ++i) out << "bar" << i << ": " << BarText(Manager->Bars()->Items(i)) << '\n';
  for (int i = 0; i < Manager->ItemCount(); ++i)
    if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(Manager->Items(i)))
      out << StringToUtf8(sub->Name()) << ": " << LinksText(sub->ItemLinks()) << '\n';
  return out.str();
}

class BarLayoutChangedSinceStored : public testing::TestWithParam<TStoreKind> {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("dxbar-layout-changed-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    previousRegistry_ = TRegistryStore::FileName();
    SetRegistryStoreFileName(Utf8ToString((folder_ / "registry.txt").string()));
    stored_ = std::make_unique<TStoredForm>(folder_);
  }
  void TearDown() override {
    // The form goes first, while its store is still in place; then the registry file name is
    // restored and the folder removed. The error code keeps a failed removal from throwing.
    stored_.reset();
    SetRegistryStoreFileName(previousRegistry_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Stores the form's layout, lets Change alter the form, and reads the layout back.
  void StoreChangeAndLoad(const std::function<void(TStoredForm&)>& Change) {
    // Change works on the very form that was stored, so whatever it leaves alone is still there
    // when the layout is read.
    stored_->Save(GetParam());
    Change(*stored_);
    stored_->Load(GetParam());
  }

  fs::path folder_;
  String previousRegistry_;
  std::unique_ptr<TStoredForm> stored_;
};

TEST_P(BarLayoutChangedSinceStored, RestoresTheSameFormAsItWasStored) {
  const std::string before = ManagerText(stored_->Manager());
  StoreChangeAndLoad([](TStoredForm& f) {
    f.standard_->SetVisible(false);
    f.edit_->SetDockingStyle(dsBottom);
    // Deleting a link takes it out of its list. This removes btnCut from the edit bar and the next
    // line removes it from subFile; loading must bring both back.
    delete f.edit_->ItemLinks()->Items(0);
    delete f.sub_->ItemLinks()->Items(1);
  });
  EXPECT_EQ(before, ManagerText(stored_->Manager()));
}

TEST_P(BarLayoutChangedSinceStored, DropsTheLinksOfAnItemRenamedOrFreedSinceAndKeepsTheRest) {
  StoreChangeAndLoad([](TStoredForm& f) {
    f.save_->SetName(u"btnSaveAs");
    delete f.cut_;
    f.cut_ = nullptr;
  });
  // The layout still says btnSave, which no item is called any more, so that link is dropped even
  // though the renamed button exists.
  EXPECT_EQ("subFile btnOpen ", LinksText(stored_->standard_->ItemLinks()));
  // btnPaste moves up to the first position and keeps its own caption, so the caption follows the
  // item and not the index.
  EXPECT_EQ("btnPaste|caption=Вставить 😀 ", LinksText(stored_->edit_->ItemLinks()));
  EXPECT_EQ("btnOpen ", LinksText(stored_->sub_->ItemLinks()));
  EXPECT_TRUE(stored_->standard_->Visible());
}

TEST_P(BarLayoutChangedSinceStored, LeavesOutALinkAddedSinceAndKeepsABarAddedSince) {
  StoreChangeAndLoad([](TStoredForm& f) {
    TdxBarButton* added = f.AddButton(u"btnPrint", 0);
    TStoredForm::Link(f.standard_->ItemLinks(), added);
    TStoredForm::Link(f.sub_->ItemLinks(), added);
    f.AddBar(u"Added", dsTop, {added});
  });
  // btnPrint is not in the stored layout, so loading removes its links from the old bar and from
  // subFile.
  EXPECT_EQ("subFile btnOpen btnSave|group ", LinksText(stored_->standard_->ItemLinks()));
  EXPECT_EQ("btnOpen btnCut ", LinksText(stored_->sub_->ItemLinks()));
  // Two bars were stored. The third lies beyond them, so it stays and keeps its link.
  ASSERT_EQ(3, stored_->Manager()->Bars()->Count());
  EXPECT_EQ("btnPrint ", LinksText(stored_->Manager()->Bars()->Items(2)->ItemLinks()));
  EXPECT_TRUE(stored_->edit_->Visible());
}

TEST_P(BarLayoutChangedSinceStored, MakesABarFreedSinceAgainWithItsCaptionAndLinks) {
  StoreChangeAndLoad([](TStoredForm& f) {
    delete f.edit_;
    f.edit_ = nullptr;
  });
  ASSERT_EQ(2, stored_->Manager()->Bars()->Count());
  // The layout holds a second bar that the form lacks, so loading creates one. The test must look
  // it up, as edit_ stays null.
  TdxBar* made = stored_->Manager()->Bars()->Items(1);
  EXPECT_EQ("Edit bar shown style 1 row 0 links btnCut btnPaste|caption=Вставить 😀 ", BarText(made));
  EXPECT_EQ(made, stored_->Manager()->BarByCaption(u"Edit bar"));
}

TEST_P(BarLayoutChangedSinceStored, KeepsTheLinksOfASubItemRenamedSince) {
  StoreChangeAndLoad([](TStoredForm& f) {
    f.sub_->SetName(u"subDocument");
    delete f.sub_->ItemLinks()->Items(0);
  });
  // Nothing was stored under the new name, so the list stays as the change left it: btnOpen
  // deleted, btnCut still present.
  EXPECT_EQ("btnCut ", LinksText(stored_->sub_->ItemLinks()));
  // The toolbar's link named the sub-item's old name.
  EXPECT_EQ("btnOpen btnSave|group ", LinksText(stored_->standard_->ItemLinks()));
}

TEST_P(BarLayoutChangedSinceStored, DropsTheLinksOfACategoryDeletedSince) {
  StoreChangeAndLoad([](TStoredForm& f) {
    f.Manager()->DeleteCategory(1);  // frees btnCut and btnPaste
    f.cut_ = nullptr;
    f.paste_ = nullptr;
  });
  // Both stored links name freed buttons, so the bar comes back empty but still visible.
  EXPECT_EQ("", LinksText(stored_->edit_->ItemLinks()));
  EXPECT_EQ("btnOpen ", LinksText(stored_->sub_->ItemLinks()));
  EXPECT_TRUE(stored_->edit_->Visible());
  // The items of the deleted category are gone from the manager.
  EXPECT_EQ(nullptr, stored_->Manager()->ItemByName(u"btnCut"));
}

// Runs every TEST_P above twice, once for each store, with Ini or Registry as the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Stores, BarLayoutChangedSinceStored, testing::Values(TStoreKind::Ini, TStoreKind::Registry),
                         [](const testing::TestParamInfo<TStoreKind>& Info) {
                           return Info.param == TStoreKind::Ini ? std::string("Ini") : std::string("Registry");
                         });

// An INI layout is read by section and key names: the same file with its sections, and the values
// inside each section, in the opposite order gives the same form.
struct TIniSection {
  std::string Header;
  std::vector<std::string> Lines;
};

// A file holding text outside the code page starts with the UTF-8 mark, which stays in front.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Keeps each header with its brackets and the lines below it, and drops blank lines and anything
// ahead of the first header.
std::vector<TIniSection> ReadSections(const fs::path& File) {
  std::ifstream in(File);
  std::vector<TIniSection> sections;
  std::string line;
  while (std::getline(in, line)) {
    // The mark has to go before the test for '[', or the first header would not be recognized and
    // its section would be lost.
    if (line.starts_with(kUtf8Mark)) line.erase(0, kUtf8Mark.size());
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[')
      sections.push_back({line, {}});
    else if (!sections.empty())
      sections.back().Lines.push_back(line);
  }
  return sections;
}

// Takes the sections by value because it reverses them in place. Sections [A] x, y and [B] z come
// out as [B] z and [A] y, x.
void WriteReversed(const fs::path& File, std::vector<TIniSection> Sections) {
  std::reverse(Sections.begin(), Sections.end());
  std::ofstream out(File, std::ios::trunc);
  out << kUtf8Mark;
  for (TIniSection& section : Sections) {
    std::reverse(section.Lines.begin(), section.Lines.end());
    out << section.Header << "\r\n";
    for (const std::string& line : section.Lines) out << line << "\r\n";
    out << "\r\n";
  }
}

TEST(BarIniLayoutInAnyOrder, SectionsAndValuesInTheOppositeOrderRestoreTheSameForm) {
  const fs::path folder = fs::temp_directory_path() / ("dxbar-layout-order-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::unique_ptr<TStoredForm> stored = std::make_unique<TStoredForm>(folder);
  // A floating bar and a hidden link put more kinds of values into the file than the default form
  // has.
  stored->edit_->SetDockingStyle(dsNone);
  stored->edit_->SetFloatLeft(40);
  stored->edit_->ItemLinks()->Items(0)->SetVisible(false);
  const std::string expected = ManagerText(stored->Manager());
  stored->Save(TStoreKind::Ini);
  const fs::path file = StringToUtf8(stored->IniFile());
  const std::vector<TIniSection> sections = ReadSections(file);
  // Two bars with five links alone need more than five sections, so a smaller count means the file
  // was not read properly and reversing it would prove little.
  ASSERT_GT(sections.size(), 5u);
  WriteReversed(file, sections);

  // These changes make the form differ from expected, so a load that did nothing would fail the
  // comparison.
  stored->standard_->SetVisible(false);
  stored->edit_->SetDockingStyle(dsRight);
  stored->edit_->ItemLinks()->Items(0)->SetVisible(true);
  stored->sub_->ItemLinks()->Clear();
  stored->Load(TStoreKind::Ini);
  EXPECT_EQ(expected, ManagerText(stored->Manager()));
  EXPECT_EQ(40, stored->edit_->FloatLeft());
  stored.reset();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace layout_changed_since_stored

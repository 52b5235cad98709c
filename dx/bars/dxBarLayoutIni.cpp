// The user's layout in an INI file: sections named after the owner form and the manager.
#include <memory>
#include <optional>
#include <unordered_map>

#include "dx/bars/dxBarLayoutStore.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/IniFiles.h"
#include "platform/forms/Forms.h"

namespace {

class TIniLayoutStore : public TBarLayoutStore {
 public:
  TIniLayoutStore(TCustomIniFile& Ini, String Prefix) : ini_(Ini), prefix_(std::move(Prefix)) {}

  // Every section of this manager goes, so that no part of a larger old layout stays.
  void EraseLayout() {
    auto sections = std::make_unique<TStringList>();
    ini_.ReadSections(sections.get());
    for (int i = 0; i < sections->Count(); ++i)
      if (sections->Strings(i).starts_with(prefix_)) ini_.EraseSection(sections->Strings(i));
  }

  String Child(const String& Section, const String& Name) const override {
    return Section.empty() ? Name : Section + u"." + Name;
  }
  std::vector<int> ChildNumbers(const String& Section, const String& Prefix) override {
    auto found = NumberedSections().find(At(Child(Section, Prefix)));
    return found == numbered_->end() ? std::vector<int>() : found->second;
  }
  // A bar section without its row (read with a default no layout writes) is no bar.
  bool HoldsBar(const String& Section) override {
    return ReadInteger(Section, u"Row", kMissingRow) > kMissingRow;
  }
  void CheckBarValue(const String&, const String&, TValueType) override {}
  String ReadString(const String& Section, const String& Name, const String& Default) override {
    return ini_.ReadString(At(Section), Name, Default);
  }
  int ReadInteger(const String& Section, const String& Name, int Default) override {
    return ini_.ReadInteger(At(Section), Name, Default);
  }
  bool ReadBool(const String& Section, const String& Name, bool Default) override {
    return ini_.ReadBool(At(Section), Name, Default);
  }
  void WriteString(const String& Section, const String& Name, const String& Value) override {
    ini_.WriteString(At(Section), Name, Value);
  }
  void WriteInteger(const String& Section, const String& Name, int Value) override {
    ini_.WriteInteger(At(Section), Name, Value);
  }
  void WriteBool(const String& Section, const String& Name, bool Value) override {
    ini_.WriteBool(At(Section), Name, Value);
  }
  int ReadFlags(const String& Section, const String& Name) override { return ReadInteger(Section, Name, 0); }
  void WriteFlags(const String& Section, const String& Name, int Value) override {
    WriteInteger(Section, Name, Value);
  }

 private:
  static constexpr int kMissingRow = -1000;

  String At(const String& Section) const { return prefix_ + (Section.empty() ? String(u"Main") : Section); }
  // Each section named a name followed by a number, under that name: the file's sections are
  // listed once for a load, however many collections it reads.
  const std::unordered_map<String, std::vector<int>>& NumberedSections() {
    if (numbered_) return *numbered_;
    numbered_.emplace();
    auto sections = std::make_unique<TStringList>();
    ini_.ReadSections(sections.get());
    for (int i = 0; i < sections->Count(); ++i) {
      const String& name = sections->Strings(i);
      if (!name.starts_with(prefix_)) continue;
      size_t digits = name.size();
      while (digits > prefix_.size() && name[digits - 1] >= u'0' && name[digits - 1] <= u'9') --digits;
      String named = name.substr(0, digits);
      if (int n = LayoutChildNumber(name, named); n >= 0) (*numbered_)[named].push_back(n);
    }
    return *numbered_;
  }

  TCustomIniFile& ini_;
  String prefix_;
  // The sections as they were when first asked; a store is either read or written.
  std::optional<std::unordered_map<String, std::vector<int>>> numbered_;
};

String LayoutPrefix(TdxBarManager* Manager) {
  TCustomForm* form = Manager->ParentForm();
  return (form ? form->Name() : String()) + u"." + Manager->Name() + u".";
}

}  // namespace

void TdxBarManager::SaveToIniFile(const String& FileName) {
  if (FileName.empty()) return;
  TMemIniFile ini(FileName);
  TIniLayoutStore store(ini, LayoutPrefix(this));
  store.EraseLayout();
  SaveBarLayout(this, store);
  // Everything is in memory: the file is replaced whole, or not at all.
  ini.UpdateFile();
}

void TdxBarManager::LoadFromIniFile(const String& FileName) {
  if (FileName.empty()) return;
  TMemIniFile ini(FileName);
  TIniLayoutStore store(ini, LayoutPrefix(this));
  LoadBarLayout(this, store);
}

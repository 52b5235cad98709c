/*
 * Keeps an INI file in memory as its own lines, so that values can be looked up and changed by
 * section and key and the rest written back as it was. Loading decodes the file and parses it into
 * sections; saving joins the stored lines and replaces the file. Typed reads and writes convert to
 * and from text and go through the string ones. Public calls run BeforeAccess before they touch
 * the data, and calls that change it end with AfterChange. The write-through class uses these two
 * to reload a file that changed on disk and to save at once, while the in-memory class loads in
 * its constructor and saves on request.
 */
#include "platform/classes/IniFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/classes/AtomicFile.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Updating.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

TRENVIK_IMPLEMENT_CLASS(TCustomIniFile)
TRENVIK_IMPLEMENT_CLASS(TIniFile)
TRENVIK_IMPLEMENT_CLASS(TMemIniFile)

// The file as lines. Lines read from the file are written back as they were unless changed, so
// comments, blank lines, spacing and lines the format does not know survive.
class TIniData {
 public:
  // Saving uses text alone and lookups use folded and value, so a change has to set both sides.
  // Lines that are not keys leave key, folded and value empty.
  struct Line {
    String text;  // as in the file, or as built for a changed value
    bool isKey = false;
    String key;     // trimmed
    String folded;  // key in upper case, for lookups
    String value;   // trimmed
  };
  struct Section {
    String header;  // the header line as in the file
    String name;
    String folded;
    std::vector<Line> lines;
    bool repeated = false;  // another section of the file has the same name
  };

  void Parse(const String& text);
  String Compose() const;
  void Clear() {
    preamble_.clear();
    sections_.clear();
    firstByName_.clear();
  }

  // The pointer leads into sections_ and holds only until a section is added or removed.
  Section* FindSection(const String& name);
  // The key must come already trimmed and folded. A null section gives null, so the result of
  // FindSection can be passed straight in.
  Line* FindKey(Section* section, const String& folded);
  void Write(const String& section, const String& key, const String& value);
  bool EraseSection(const String& name);
  bool DeleteKey(const String& section, const String& key);
  const std::vector<Section>& Sections() const { return sections_; }
  // The first section of the file under its name (the one found by it).
  bool First(const Section& section) const {
    // A name that occurs once needs no lookup. For a repeated one the address is compared with the
    // section the index points to.
    return !section.repeated || &sections_[firstByName_.at(section.folded)] == &section;
  }

  bool utf8Bom = false;

 private:
  std::vector<String> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  // The first section of each folded name: layouts write hundreds of sections, and a walk of the
  // list for every value made their saves and loads quadratic.
  std::unordered_map<String, size_t> firstByName_;
  // Rebuilds the index and the repeated flags after a parse. Write and EraseSection keep both up
  // to date themselves.
  void Reindex();
};

namespace {

String FoldKeyName(const String& s) { return AnsiUpperCase(s); }

// Trim's blanks taken off a part of the text: a file is read without a string for every step.
std::u16string_view Trimmed(std::u16string_view s) {
  // Every character up to and including the space counts as blank, so tabs and control characters
  // go too. Text of blanks alone gives an empty view.
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  // The result points into the caller's text and must not outlive it.
  return s.substr(b, e - b);
}

// Key=Value lines with their parts trimmed; false for other lines.
bool SplitKeyLine(std::u16string_view trimmed, String& key, String& value) {
  if (trimmed.empty() || trimmed[0] == u';') return false;
  // The first '=' splits the line: "a = b = c" gives the key "a" and the value "b = c".
  const size_t eq = trimmed.find(u'=');
  if (eq == String::npos) return false;
  key = Trimmed(trimmed.substr(0, eq));
  value = Trimmed(trimmed.substr(eq + 1));
  return true;
}

bool HasLineBreak(const String& s) { return s.find_first_of(u"\r\n") != String::npos; }

// What cannot be written back as it was read would change other entries of the file.
void CheckWritable(const String& section, const String& ident, const String& value) {
  // The key is tested as it will be stored, so line breaks at its ends do no harm. The section and
  // value are tested untrimmed, and there a line break at the end raises too.
  const String key = Trim(ident);
  // Key "a=b" with value "c" would read back as key "a" with value "b=c". Key "[a" with value "b]"
  // would make the line "[a=b]", a section header, and a leading ';' would turn the entry into a
  // comment.
  const bool badKey = HasLineBreak(key) || key.find(u'=') != String::npos ||
                      (!key.empty() && (key[0] == u'[' || key[0] == u';'));
  if (HasLineBreak(section) || badKey || HasLineBreak(value))
    throw EIniFileException(u"Cannot store the value of [" + section + u"] " + ident +
                            u" in an INI file: line breaks, or a key with '=' or starting with '[' or ';'");
}

bool IsHeader(std::u16string_view trimmed) {
  // The size is tested first because an empty view has no front or back. "[]" passes and gives a
  // section with an empty name.
  return trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']';
}

}  // namespace

// Replaces the whole content but leaves utf8Bom alone; LoadFromDisk sets it afterwards.
void TIniData::Parse(const String& text) {
  Clear();
  std::vector<String>* loose = &preamble_;
  Section* current = nullptr;
  const size_t n = text.size();
  size_t p = 0;
  while (p < n) {
    const size_t start = p;
    while (p < n && text[p] != u'\r' && text[p] != u'\n') ++p;
    String raw = text.substr(start, p - start);
    // CR LF, a lone CR and a lone LF each end one line. Compose writes CR LF for all of them.
    if (p < n && text[p] == u'\r') ++p;
    if (p < n && text[p] == u'\n') ++p;

    // The view looks into raw, so the name, key and value are copied out of it before raw is moved
    // away.
    const std::u16string_view trimmed = Trimmed(raw);
    if (IsHeader(trimmed)) {
      Section section;
      section.name = Trimmed(trimmed.substr(1, trimmed.size() - 2));
      section.header = std::move(raw);
      section.folded = FoldKeyName(section.name);
      sections_.push_back(std::move(section));
      // Taken anew after each push_back, since growing the vector may move the sections.
      current = &sections_.back();
      loose = nullptr;
      continue;
    }
    // A Key=Value line above the first header is kept as plain text, and lookups do not find it.
    if (!current) {
      loose->push_back(std::move(raw));
      continue;
    }
    Line line;
    line.isKey = SplitKeyLine(trimmed, line.key, line.value);
    if (line.isKey) line.folded = FoldKeyName(line.key);
    line.text = std::move(raw);
    current->lines.push_back(std::move(line));
  }
  Reindex();
}

void TIniData::Reindex() {
  firstByName_.clear();
  firstByName_.reserve(sections_.size());
  for (size_t i = 0; i < sections_.size(); ++i) {
    // emplace leaves an existing entry alone, so the first section keeps the name. For the headers
    // A, B, a, the third is not added, and sections 0 and 2 are both marked repeated.
    const auto [first, added] = firstByName_.emplace(sections_[i].folded, i);
    sections_[i].repeated = !added;
    if (!added) sections_[first->second].repeated = true;
  }
}

// Ends every line with CR LF, also the last one when the file had no break there.
String TIniData::Compose() const {
  String out;
  for (const String& line : preamble_) out += line + u"\r\n";
  for (const Section& section : sections_) {
    out += section.header + u"\r\n";
    for (const Line& line : section.lines) out += line.text + u"\r\n";
  }
  return out;
}

TIniData::Section* TIniData::FindSection(const String& name) {
  const auto it = firstByName_.find(FoldKeyName(Trim(name)));
  return it == firstByName_.end() ? nullptr : &sections_[it->second];
}

TIniData::Line* TIniData::FindKey(Section* section, const String& folded) {
  if (!section) return nullptr;
  for (Line& line : section->lines)
    if (line.isKey && line.folded == folded) return &line;
  return nullptr;
}

void TIniData::Write(const String& sectionName, const String& key, const String& value) {
  // Trimmed as Parse trims, so the values in memory are those that a reload would give.
  const String name = Trim(sectionName), ident = Trim(key), trimmedValue = Trim(value);
  Section* section = FindSection(name);
  if (!section) {
    // A new section goes last, after a blank line.
    const bool needsGap = sections_.empty() ? !preamble_.empty() && !Trim(preamble_.back()).empty()
                                            : sections_.back().lines.empty() ||
                                                  !Trim(sections_.back().lines.back().text).empty();
    // A gap is needed when the last line of the text is not blank. A header with nothing under it
    // counts as such a line; an empty file needs no gap.
    if (needsGap) {
      if (sections_.empty())
        preamble_.push_back(String());
      else
        sections_.back().lines.push_back(Line{});
    }
    Section fresh;
    fresh.header = u"[" + name + u"]";
    fresh.name = name;
    fresh.folded = FoldKeyName(name);
    // The size before push_back is the index the new section will get, so this has to come first.
    firstByName_.emplace(fresh.folded, sections_.size());
    sections_.push_back(std::move(fresh));
    section = &sections_.back();
  }
  const String folded = FoldKeyName(ident);
  if (Line* line = FindKey(section, folded)) {
    line->value = trimmedValue;
    // The key keeps its spelling from the file, but blanks around '=' go: "Width = 10" set to 20
    // becomes "Width=20".
    line->text = line->key + u"=" + trimmedValue;
    return;
  }
  Line line;
  line.isKey = true;
  line.key = ident;
  line.folded = folded;
  line.value = trimmedValue;
  line.text = ident + u"=" + trimmedValue;
  // After the section's last key, before the blank lines and comments that lead to the next one.
  size_t at = 0;
  // With the lines key, comment, key, blank, at ends as 3 and the new key goes before the blank.
  // Without a key it stays 0, directly under the header.
  for (size_t i = 0; i < section->lines.size(); ++i)
    if (section->lines[i].isKey) at = i + 1;
  section->lines.insert(section->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

// Removes every section of that name. If only the first went, the next one of the same name would
// have to take its place in the index.
bool TIniData::EraseSection(const String& name) {
  const String folded = FoldKeyName(Trim(name));
  const auto found = firstByName_.find(folded);
  if (found == firstByName_.end()) return false;
  const size_t first = found->second;
  firstByName_.erase(found);
  // Stays in ascending order, which the backward erase and the binary search below rely on. With 1
  // and 3 removed, index 2 becomes 1 and index 4 becomes 2.
  std::vector<size_t> removed{first};
  if (sections_[first].repeated)
    for (size_t i = first + 1; i < sections_.size(); ++i)
      if (sections_[i].folded == folded) removed.push_back(i);
  // Erased from the back, so the positions still to be erased do not shift.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it)
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(*it));
  // The sections after a removed one move down; no name is looked at again.
  for (auto& [key, index] : firstByName_)
    index -= static_cast<size_t>(std::lower_bound(removed.begin(), removed.end(), index) - removed.begin());
  return true;
}

bool TIniData::DeleteKey(const String& sectionName, const String& key) {
  Section* section = FindSection(sectionName);
  if (!section) return false;
  const String folded = FoldKeyName(Trim(key));
  const size_t before = section->lines.size();
  // Takes out every line of this key, or a second one would show up as its value. Only the first
  // section of the name is searched.
  std::erase_if(section->lines, [&](const Line& l) { return l.isKey && l.folded == folded; });
  return section->lines.size() != before;
}

// TCustomIniFile

TCustomIniFile::TCustomIniFile(const String& FileName)
    : fileName_(FileName), path_(ExpandFileName(FileName)), data_(std::make_unique<TIniData>()) {}

// Defined here because the header only declares TIniData, and unique_ptr needs the full type to
// delete it.
TCustomIniFile::~TCustomIniFile() = default;

void TCustomIniFile::LoadFromDisk() {
  std::string bytes;
  if (!ReadFileBytes(path_, bytes)) {
    // Cleared so that nothing from an earlier load remains when the file has gone or cannot be
    // read.
    data_->Clear();
    data_->utf8Bom = false;
    return;
  }
  bool bom = false;
  const String text = DecodeFileText(bytes, &bom);
  data_->Parse(text);
  data_->utf8Bom = bom;
}

bool TCustomIniFile::SaveToDisk(String& reason) {
  return TryWriteFileAtomically(path_, EncodeFileText(data_->Compose(), data_->utf8Bom), reason);
}

String TCustomIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  // This may reload the file and replace all sections, so the lookup has to come after it.
  BeforeAccess();
  const TIniData::Line* line = data_->FindKey(data_->FindSection(Section), FoldKeyName(Trim(Ident)));
  // Default stands in for a missing key only; a key with nothing after '=' returns an empty
  // string.
  return line ? line->value : Default;
}

void TCustomIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  // Checked first, so that refused input raises before the data or the file is touched.
  CheckWritable(Section, Ident, Value);
  BeforeAccess();
  data_->Write(Section, Ident, Value);
  AfterChange();
}

Integer TCustomIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
  return StrToIntDef(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  // Default passes through as 1 or 0 and comes back unchanged when the key is missing. A value
  // such as "yes" is no integer and also gives Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteString(Section, Ident, Value ? u"1" : u"0");
}

double TCustomIniFile::ReadFloat(const String& Section, const String& Ident, double Default) {
  double value = Default;
  const String text = ReadString(Section, Ident, String());
  if (!text.empty() && TryStrToFloat(text, value)) return value;
  return Default;
}

void TCustomIniFile::WriteFloat(const String& Section, const String& Ident, double Value) {
  WriteString(Section, Ident, FloatToStr(Value));
}

namespace {

// Shared by the three date readers, which differ only in the parse function they pass. Missing,
// empty and unreadable text all give Default.
TDateTime ReadDateText(const String& text, TDateTime Default, bool (*parse)(const String&, TDateTime&)) {
  TDateTime value = Default;
  if (!text.empty() && parse(text, value)) return value;
  return Default;
}

}  // namespace

TDateTime TCustomIniFile::ReadDate(const String& Section, const String& Ident, TDateTime Default) {
  return ReadDateText(ReadString(Section, Ident, String()), Default, &TryStrToDate);
}

TDateTime TCustomIniFile::ReadDateTime(const String& Section, const String& Ident, TDateTime Default) {
  return ReadDateText(ReadString(Section, Ident, String()), Default, &TryStrToDateTime);
}

TDateTime TCustomIniFile::ReadTime(const String& Section, const String& Ident, TDateTime Default) {
  return ReadDateText(ReadString(Section, Ident, String()), Default, &TryStrToTime);
}

void TCustomIniFile::WriteDate(const String& Section, const String& Ident, TDateTime Value) {
  WriteString(Section, Ident, DateToStr(Value));
}

void TCustomIniFile::WriteDateTime(const String& Section, const String& Ident, TDateTime Value) {
  WriteString(Section, Ident, DateTimeToStr(Value));
}

void TCustomIniFile::WriteTime(const String& Section, const String& Ident, TDateTime Value) {
  WriteString(Section, Ident, TimeToStr(Value));
}

bool TCustomIniFile::SectionExists(const String& Section) {
  BeforeAccess();
  return data_->FindSection(Section) != nullptr;
}

bool TCustomIniFile::ValueExists(const String& Section, const String& Ident) {
  BeforeAccess();
  return data_->FindKey(data_->FindSection(Section), FoldKeyName(Trim(Ident))) != nullptr;
}

// A missing section leaves the list empty. A key that occurs twice is listed twice.
void TCustomIniFile::ReadSection(const String& Section, TStrings* Strings) {
  BeforeAccess();
  WithUpdate(*Strings, [&] {
    Strings->Clear();
    if (const TIniData::Section* section = data_->FindSection(Section))
      for (const TIniData::Line& line : section->lines)
        if (line.isKey) Strings->Add(line.key);
  });
}

// A repeated section name is listed once, at the place of its first section, which is the one
// lookups use.
void TCustomIniFile::ReadSections(TStrings* Strings) {
  BeforeAccess();
  WithUpdate(*Strings, [&] {
    Strings->Clear();
    for (const TIniData::Section& section : data_->Sections())
      if (data_->First(section)) Strings->Add(section.name);
  });
}

void TCustomIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  BeforeAccess();
  WithUpdate(*Strings, [&] {
    Strings->Clear();
    // The lines are rebuilt from the trimmed parts, so "a = 1" in the file is listed as "a=1".
    if (const TIniData::Section* section = data_->FindSection(Section))
      for (const TIniData::Line& line : section->lines)
        if (line.isKey) Strings->Add(line.key + u"=" + line.value);
  });
}

void TCustomIniFile::EraseSection(const String& Section) {
  BeforeAccess();
  // A name that is not there changes nothing, so a write-through file is not rewritten for it.
  if (data_->EraseSection(Section)) AfterChange();
}

void TCustomIniFile::DeleteKey(const String& Section, const String& Ident) {
  BeforeAccess();
  if (data_->DeleteKey(Section, Ident)) AfterChange();
}

// TIniFile

TIniFile::TIniFile(const String& FileName) : TCustomIniFile(FileName) { Reload(); }

TIniFile::FileIdentity TIniFile::CurrentIdentity() const {
  struct stat st {};
  FileIdentity id;
  // A missing file gives the default identity. Two of these compare equal, so a file that stays
  // missing is not loaded again at each access.
  if (::stat(StringToUtf8(Path()).c_str(), &st) != 0) return id;
  id.exists = true;
  // Device and inode tell a file that was replaced by another one, even when size and time agree.
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = static_cast<UInt64>(st.st_size);
  id.modified = static_cast<Int64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return id;
}

void TIniFile::Reload() {
  // Taken before the read: if the file changes in between, the stored identity is the older one
  // and the next access reloads. Taken after it, that change would go unnoticed.
  const FileIdentity id = CurrentIdentity();
  LoadFromDisk();
  loaded_ = id;
  stale_ = false;
}

void TIniFile::BeforeAccess() {
  if (stale_ || CurrentIdentity() != loaded_) Reload();
}

void TIniFile::AfterChange() {
  String reason;
  if (!SaveToDisk(reason)) {
    // The change never reached the file: the next access reads the file again.
    stale_ = true;
    throw EIniFileException(u"Unable to write to " + FileName() + u". " + reason);
  }
  // The save itself changed the file's identity. Without this the next access would take it for
  // someone else's change and reload.
  loaded_ = CurrentIdentity();
}

// TMemIniFile

TMemIniFile::TMemIniFile(const String& FileName) : TCustomIniFile(FileName) { LoadFromDisk(); }

// Writes all of the content held in memory, which takes the place of anything others wrote to the
// file since it was loaded.
void TMemIniFile::UpdateFile() {
  String reason;
  if (!SaveToDisk(reason)) throw EFCreateError(u"Cannot create file \"" + FileName() + u"\". " + reason);
}

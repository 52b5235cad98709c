// The file dialogs' logic: filters, masks, folder listings and what typed names mean.
#include <algorithm>
#include <filesystem>

#include "platform/forms/Dialogs.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"
#include "platform/rtl/UserLanguage.h"

namespace fs = std::filesystem;

namespace {

String Trimmed(const String& s) { return Trim(s); }

bool HasWildcards(const String& s) { return s.find_first_of(u"*?") != String::npos; }

fs::path ToPath(const String& s) { return fs::path(StringToUtf8(s)); }

// Matches from pattern position p and name position n, '*' by backtracking.
bool Match(const String& pat, size_t p, const String& name, size_t n) {
  // starP remembers the latest '*' and starN the name position it has absorbed up to. Only the
  // latest star is retried, because an earlier one never needs to take more once a later star has
  // been reached.
  size_t starP = String::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == u'?' || AnsiUpperChar(pat[p]) == AnsiUpperChar(name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != String::npos) {
      // On a mismatch the last '*' takes one more character and matching resumes just after it.
      // With "*.txt" and "a.b.txt", the first '.' fits but 't' fails on 'b', so the star grows
      // until it covers "a.b".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == u'*') ++p;
  return p == pat.size();
}

}  // namespace

// Splits on '|' into description and mask pairs: "Text|*.txt;*.log|All|*.*" gives two filters, the
// first with two masks. A last description without masks is dropped, and an empty Filter gives no
// filters.
std::vector<TFileFilter> ParseFileFilter(const String& Filter) {
  std::vector<TFileFilter> out;
  std::vector<String> parts;
  size_t start = 0;
  while (start <= Filter.size()) {
    size_t bar = Filter.find(u'|', start);
    if (bar == String::npos) bar = Filter.size();
    parts.push_back(Filter.substr(start, bar - start));
    start = bar + 1;
  }
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    TFileFilter f;
    f.Description = parts[i];
    size_t s = 0;
    const String& masks = parts[i + 1];
    while (s <= masks.size()) {
      size_t semi = masks.find(u';', s);
      if (semi == String::npos) semi = masks.size();
      String m = Trimmed(masks.substr(s, semi - s));
      if (!m.empty()) f.Masks.push_back(m);
      s = semi + 1;
    }
    out.push_back(std::move(f));
  }
  return out;
}

bool MatchesMask(const String& FileName, const String& Mask) {
  // "*.*" has to be taken here, since Match would demand a dot and reject a name such as
  // "Makefile".
  if (Mask == u"*.*" || Mask == u"*") return true;
  return Match(Mask, 0, FileName, 0);
}

// Folders come first and ignore the masks, so the user can still navigate while a filter is on.
// Names starting with a dot are left out, and an empty Masks lets every file through.
std::vector<TFolderEntry> ListFolder(const String& Folder, const std::vector<String>& Masks) {
  std::vector<TFolderEntry> folders, files;
  std::error_code ec;
  for (fs::directory_iterator it(ToPath(Folder), fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    String name = Utf8ToString(it->path().filename().string());
    if (name.empty() || name[0] == u'.') continue;
    // Its own error code keeps a failed type query from ending the loop through ec; such an entry
    // is treated as a file.
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      folders.push_back({name, true});
      continue;
    }
    if (Masks.empty() ||
        std::any_of(Masks.begin(), Masks.end(), [&](const String& m) { return MatchesMask(name, m); }))
      files.push_back({name, false});
  }
  auto byName = [](const TFolderEntry& a, const TFolderEntry& b) {
    int c = AnsiCompareText(a.Name, b.Name);
    // Names equal but for case fall back to an exact comparison, which keeps their order fixed.
    return c != 0 ? c < 0 : a.Name < b.Name;
  };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

// "report" with either "xls" or ".xls" becomes "report.xls"; a name that already has an extension
// is returned unchanged.
String ApplyDefaultExt(const String& FileName, const String& DefaultExt) {
  if (DefaultExt.empty() || !ExtractFileExt(FileName).empty()) return FileName;
  String ext = DefaultExt[0] == u'.' ? DefaultExt.substr(1) : DefaultExt;
  return FileName + u"." + ext;
}

// --- TFileDialogModel ---

TFileDialogModel::TFileDialogModel(const String& Filter, int FilterIndex, const String& InitialDir)
    : filters_(ParseFileFilter(Filter)) {
  // The index is 1-based. The inner max keeps the upper bound at 1 when there are no filters, as
  // clamp needs bounds in order. It is set before SetFolder, whose Refresh reads it.
  filterIndex_ = std::clamp(FilterIndex, 1, std::max<int>(1, static_cast<int>(filters_.size())));
  if (InitialDir.empty() || !SetFolder(InitialDir)) SetFolder(GetCurrentDir());
}

// On failure the current folder and its entries stay as they were.
bool TFileDialogModel::SetFolder(const String& Folder) {
  String full = ExcludeTrailingPathDelimiter(ExpandFileName(Folder));
  if (full.empty()) full = u"/";
  if (!DirectoryExists(full)) return false;
  folder_ = full;
  Refresh();
  return true;
}

bool TFileDialogModel::GoUp() {
  if (folder_ == u"/") return false;
  String parent = ExtractFileDir(folder_);
  return SetFolder(parent.empty() ? String(u"/") : parent);
}

void TFileDialogModel::SetFilterIndex(int Index) {
  if (filters_.empty()) return;
  filterIndex_ = std::clamp(Index, 1, static_cast<int>(filters_.size()));
  // A typed mask takes precedence in Masks(), so it must be cleared before Refresh for the chosen
  // filter to show.
  typedMask_.clear();
  Refresh();
}

void TFileDialogModel::SetMask(const String& Mask) {
  typedMask_ = Mask;
  Refresh();
}

std::vector<String> TFileDialogModel::Masks() const {
  if (!typedMask_.empty()) return {typedMask_};
  if (filters_.empty()) return {};
  return filters_[static_cast<size_t>(filterIndex_ - 1)].Masks;
}

void TFileDialogModel::Refresh() { entries_ = ListFolder(folder_, Masks()); }

// Changes nothing in the model: the caller carries out the returned action. Wildcards are tested
// first, then existing folders, and only then is the text taken as a file name.
TFileNameAction TFileDialogModel::Resolve(const String& Typed, const String& DefaultExt, TOpenOptions Options,
                                          bool Save) const {
  TFileNameAction a;
  String name = Trimmed(Typed);
  if (name.empty()) {
    a.Kind = TFileNameAction::Invalid;
    return a;
  }
  if (HasWildcards(name)) {
    a.Kind = TFileNameAction::SetMask;
    a.Mask = name;
    return a;
  }
  String full = name[0] == u'/' ? name : IncludeTrailingPathDelimiter(folder_) + name;
  full = ExpandFileName(full);
  // Tested before the default extension is added, so typing the name of a subfolder opens it, even
  // when saving.
  if (DirectoryExists(full)) {
    a.Kind = TFileNameAction::Navigate;
    a.Path = full;
    return a;
  }
  String withExt = ApplyDefaultExt(full, DefaultExt);
  // Opening "report" finds "report" itself when there is no "report.xls".
  if (!Save && !FileExists(withExt) && FileExists(full)) withExt = full;
  a.Path = withExt;
  String dir = ExtractFileDir(withExt);
  // Saving needs an existing folder whatever the options say.
  if ((Options.Contains(ofPathMustExist) || Options.Contains(ofFileMustExist) || Save) && !dir.empty() &&
      !DirectoryExists(dir)) {
    a.Kind = TFileNameAction::Invalid;
    a.Message = ExtractFileName(withExt) +
                InUserLanguage(u"\r\nPath does not exist.\r\nCheck the path and try again.",
                               u"\r\nПуть не найден.\r\nПроверьте путь и повторите попытку.");
    return a;
  }
  if (Options.Contains(ofFileMustExist) && !FileExists(withExt)) {
    a.Kind = TFileNameAction::Invalid;
    a.Message = ExtractFileName(withExt) +
                InUserLanguage(u"\r\nFile not found.\r\nCheck the file name and try again.",
                               u"\r\nФайл не найден.\r\nПроверьте имя файла и повторите попытку.");
    return a;
  }
  a.Kind = TFileNameAction::Accept;
  return a;
}

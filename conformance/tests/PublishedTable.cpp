/*
 * Gathers the rows of the tab-separated files in a folder, keeping for each its file name and line
 * number. Problems it detects are added to Errors as text while reading goes on, so a caller must
 * look there as well as at Rows.
 */
#include "PublishedTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Empty fields are kept, so two tabs in a row yield an empty field between them and the count is
// the number of tabs plus one.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

// Strips the carriage return that files with Windows line ends may leave after getline. Tabs stay,
// so a line of tabs alone is not blank.
std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \r") - first + 1);
}

}  // namespace

std::string PublishedTableFolder() { return std::string(TRENVIK_TEST_DATA_DIR) + "/../../published"; }

TPublishedTable ReadPublishedTable(const std::string& Folder) {
  TPublishedTable table;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error))
    if (entry.path().extension() == ".tsv") table.Files.push_back(entry.path().string());
  if (error) table.Errors.push_back(Folder + ": " + error.message());
  // Directory order is unspecified; sorting keeps rows and errors in the same order from run to
  // run.
  std::sort(table.Files.begin(), table.Files.end());
  for (const std::string& path : table.Files) {
    const std::string file = std::filesystem::path(path).filename().string();
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      // Skipped lines still advance the number. A comment needs its # in the first column.
      if (Trimmed(line).empty() || line[0] == '#') continue;
      const std::vector<std::string> fields = SplitTabs(line);
      const std::string where = file + ":" + std::to_string(number) + ": ";
      if (fields.size() < 3 || fields.size() > 4) {
        table.Errors.push_back(where + "a row has 3 or 4 fields separated by tabs, this one " +
                               std::to_string(fields.size()));
        continue;
      }
      TPublishedRow row{file, number, Trimmed(fields[0]), Trimmed(fields[1]), Trimmed(fields[2]),
                        fields.size() > 3 ? Trimmed(fields[3]) : std::string()};
      // The optional fourth field may be empty, which reads the same as leaving it out.
      if (row.Class.empty() || row.Name.empty() || row.Default.empty())
        table.Errors.push_back(where + "the class, the name and the default may not be empty");
      else
        table.Rows.push_back(std::move(row));
    }
  }
  return table;
}

// The published-names table: conformance/published/*.tsv, one row a name a class publishes, with
// the default its description gives. Each line "Class<TAB>Name<TAB>Default<TAB>Note"; '#' starts a
// comment line; blank lines are skipped.
#pragma once

#include <string>
#include <vector>

struct TPublishedRow {
  std::string File;  // the file's name, for the report
  int Line = 0;
  std::string Class;
  std::string Name;     // "Color", "OptionsView.ShowGrid", "OnClick"
  std::string Default;  // as a form file writes it; "-" for none
  std::string Note;     // "", "not stored: ...", "left out: ...", "not yet built: ..."

  bool LeftOut() const { return Note.rfind("left out:", 0) == 0; }
  bool NotStored() const { return Note.rfind("not stored:", 0) == 0; }
  // Described as published and buildable, but not built yet: checked all the same, and a row that
  // holds while so marked fails, so that the list only shrinks.
  bool NotYetBuilt() const { return Note.rfind("not yet built:", 0) == 0; }
};

struct TPublishedTable {
  std::vector<std::string> Files;
  std::vector<TPublishedRow> Rows;
  std::vector<std::string> Errors;  // "file:line: what is wrong with the line"
};

// The folder of the table in the source tree.
std::string PublishedTableFolder();
// Every row of every .tsv file of the folder, the files in name order.
TPublishedTable ReadPublishedTable(const std::string& Folder);

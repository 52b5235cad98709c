// Writes the regression inputs too large to keep in the tree, each into the folder of the target
// that reads it: fuzz_large_inputs <folder> makes <folder>/<target>/<input>.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kButtons[] = {"OpenCmd", "SaveCmd", "PrintCmd"};

void Write(const fs::path& Folder, const char* Target, const char* Name,
           const std::function<void(std::ofstream&)>& Contents) {
  fs::create_directories(Folder / Target);
  std::ofstream out(Folder / Target / Name, std::ios::binary);
  Contents(out);
}

// The fuzz form's bar manager (MainForm.Bars): the main menu bar, the docked bar Tools with Links
// links to its three buttons in turn, the bar Find; the sub item FileMenu with MenuLinks links.
void BarsIni(std::ofstream& Out, int Links, int MenuLinks) {
  Out << "[MainForm.Bars.Main]\nBarCount=3\n";
  Out << "[MainForm.Bars.Bar0]\nCaption=Menu\nDockingStyle=1\nRow=0\nVisible=1\n";
  Out << "[MainForm.Bars.Bar0.ItemLink0]\nItemName=FileMenu\n";
  Out << "[MainForm.Bars.Bar1]\nCaption=Tools\nDockingStyle=1\nRow=1\nVisible=1\nItemLinkCount=" << Links << "\n";
  for (int j = 0; j < Links; ++j)
    Out << "[MainForm.Bars.Bar1.ItemLink" << j << "]\nItemName=" << kButtons[j % 3] << "\n";
  Out << "[MainForm.Bars.Bar2]\nCaption=Find\nDockingStyle=0\nRow=0\nVisible=1\n";
  if (MenuLinks == 0) return;
  Out << "[MainForm.Bars.SubItem_FileMenu]\nItemLinkCount=" << MenuLinks << "\n";
  for (int j = 0; j < MenuLinks; ++j)
    Out << "[MainForm.Bars.SubItem_FileMenu.ItemLink" << j << "]\nItemName=" << kButtons[j % 3] << "\n";
}

// The same layout in the registry store's file, under \Software\Trenvik\Bars.
void BarsRegistry(std::ofstream& Out, int Links, int MenuLinks) {
  const std::string root = "[HKEY_CURRENT_USER\\Software\\Trenvik\\Bars";
  auto dword = [](int Value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(Value));
    return std::string("dword:") + text;
  };
  auto bar = [&](int N, const char* Caption, int Docking, int Row) {
    Out << root << "\\Bar" << N << "]\n\"Caption\"=\"" << Caption << "\"\n";
    for (const char* name : {"DockedDockingStyle", "DockedLeft", "DockedTop", "OneOnRow"})
      Out << "\"" << name << "\"=" << dword(0) << "\n";
    Out << "\"Row\"=" << dword(Row) << "\n";
    for (const char* name : {"FloatLeft", "FloatTop", "FloatClientWidth", "FloatClientHeight"})
      Out << "\"" << name << "\"=" << dword(40) << "\n";
    Out << "\"DockingStyle\"=" << dword(Docking) << "\n\"Visible\"=" << dword(1) << "\n";
  };
  auto links = [&](const std::string& Key, int Count) {
    for (int j = 0; j < Count; ++j)
      Out << root << Key << "\\ItemLink" << j << "]\n\"ItemName\"=\"" << kButtons[j % 3] << "\"\n";
  };
  Out << root << "]\n\"BarCount\"=" << dword(3) << "\n";
  bar(0, "Menu", 1, 0);
  Out << root << "\\Bar0\\ItemLink0]\n\"ItemName\"=\"FileMenu\"\n";
  bar(1, "Tools", 1, 1);
  links("\\Bar1", Links);
  bar(2, "Find", 0, 0);
  Out << root << "\\SubItem_FileMenu]\n\"ItemLinkCount\"=" << dword(MenuLinks) << "\n";
  links("\\SubItem_FileMenu", MenuLinks);
}

// The cx grid's layout: Columns columns made afresh, each of them moved by its stored index.
void GridColumns(std::ofstream& Out, int Columns) {
  Out << "[View]\nSummaryOptions=[]\n";
  for (int i = 0; i < Columns; ++i)
    Out << "[Column" << i << "]\nClassName=TcxGridColumn\nIndex=" << (Columns - i) << "\nWidth=20\n";
}

// The fuzz form (MainForm) with Count controls of one class on it, each with its own place.
void FormOfControls(std::ofstream& Out, int Count, const char* ClassName, const char* Extra) {
  Out << "object MainForm: TMainForm\n  Left = 0\n  Top = 0\n  Width = 800\n  Height = 600\n";
  for (int i = 0; i < Count; ++i)
    Out << "  object Control" << i + 1 << ": " << ClassName << "\n    Left = " << 8 + i % 40 * 12
        << "\n    Top = " << 8 + i / 40 % 40 * 12 << "\n    Width = 121\n    Height = 21\n"
        << Extra << "  end\n";
  Out << "end\n";
}

// A masked edit whose mask is Groups groups of four digits and a dash, with a text filling it.
void FormOfLongMask(std::ofstream& Out, int Groups) {
  Out << "object MainForm: TMainForm\n  Left = 0\n  Top = 0\n  Width = 800\n  Height = 600\n";
  Out << "  object LongMask: TdxInplaceMaskEdit\n    Left = 8\n    Top = 8\n    Width = 300\n    Height = 21\n";
  Out << "    EditMask = \n";
  for (int i = 0; i < Groups; i += 100) {
    Out << "      '";
    for (int j = i; j < std::min(Groups, i + 100); ++j) Out << "0000-";
    Out << "'" << (i + 100 < Groups ? " +" : "") << "\n";
  }
  Out << "    Text = \n";
  for (int i = 0; i < Groups; i += 100) {
    Out << "      '";
    for (int j = i; j < std::min(Groups, i + 100); ++j) Out << "1234-";
    Out << "'" << (i + 100 < Groups ? " +" : "") << "\n";
  }
  Out << "  end\nend\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  Write(folder, "bars", "links-40000-in-a-docked-bar.ini", [](auto& out) { BarsIni(out, 40000, 0); });
  Write(folder, "bars", "links-50000-in-a-bar-and-50000-in-a-menu.ini",
        [](auto& out) { BarsIni(out, 50000, 50000); });
  Write(folder, "barsregistry", "links-50000-in-a-bar-and-50000-in-a-menu.registry",
        [](auto& out) { BarsRegistry(out, 50000, 50000); });
  Write(folder, "gridlayout", "columns-10000-each-moved.ini", [](auto& out) { GridColumns(out, 10000); });
  Write(folder, "form", "edits-12800.dfm",
        [](auto& out) { FormOfControls(out, 12800, "TEdit", "    TabOrder = 0\n    Text = 'Edit'\n"); });
  Write(folder, "form", "labels-20000.dfm",
        [](auto& out) { FormOfControls(out, 20000, "TLabel", "    Caption = 'Label'\n"); });
  Write(folder, "form", "mask-of-64000-characters.dfm", [](auto& out) { FormOfLongMask(out, 12800); });
  return 0;
}

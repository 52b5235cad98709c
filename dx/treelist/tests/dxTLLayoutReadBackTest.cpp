// A stored layout read back: sections in any order and state, stale sections, unknown bands,
// paths given loosely, the header panel's automatic height and the sort keys of several columns.
#include <gtest/gtest.h>

#include <filesystem>

#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "platform/classes/Classes.h"
#include "platform/classes/IniFiles.h"

namespace {

String TempIniPath(const char* Name) {
  auto path = std::filesystem::temp_directory_path() / (std::string("tl3_") + Name + ".ini");
  std::filesystem::remove(path);
  return String(path.u16string());
}

struct TLayoutList : TShownSelectingList {
  TLayoutList() : TShownSelectingList(3) {
    for (int i = 0; i < 3; ++i) list->GetColumn(i)->SetName(u"C" + IntToStr(i));
  }
  String ColumnOrder() {
    String names;
    for (int i = 0; i < list->GetColumnCount(); ++i) names += list->GetColumn(i)->Name() + u" ";
    return names;
  }
};

std::vector<String> Sections(TCustomIniFile& Ini) {
  TStringList list;
  Ini.ReadSections(&list);
  std::vector<String> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.Strings(i));
  return names;
}

TEST(dxTLLayoutReadBack, SavingAfterARenameLeavesNoSectionOfTheOldName) {
  TLayoutList s;
  TMemIniFile ini(TempIniPath("rename"));
  s.list->SaveLayout(&ini, u"Grid");
  s.list->GetColumn(1)->SetName(u"Renamed");
  s.list->SaveLayout(&ini, u"Grid");
  auto names = Sections(ini);
  EXPECT_NE(std::find(names.begin(), names.end(), u"\\Grid\\Columns\\Renamed"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), u"\\Grid\\Columns\\C1"), names.end());
}

TEST(dxTLLayoutReadBack, LoosePathIsNormalisedForSavingAndLoading) {
  TLayoutList s;
  TMemIniFile ini(TempIniPath("path"));
  s.list->GetColumn(0)->SetWidth(140);
  s.list->SaveLayout(&ini, u"Software\\App\\Grid\\\\");
  EXPECT_TRUE(ini.SectionExists(u"\\Software\\App\\Grid"));
  EXPECT_EQ(ini.ReadInteger(u"\\Software\\App\\Grid\\Columns\\C0", u"Width", 0), 140);

  s.list->GetColumn(0)->SetWidth(60);
  s.list->LoadLayout(&ini, u"\\Software\\App\\Grid");
  EXPECT_EQ(s.list->GetColumn(0)->Width(), 140);
}

TEST(dxTLLayoutReadBack, ColumnsComeBackInStoredIndexOrderAndColIndexIsIgnored) {
  TLayoutList s;
  TMemIniFile ini(TempIniPath("order"));
  ini.WriteInteger(u"\\G\\Columns\\C0", u"Index", 2);
  ini.WriteInteger(u"\\G\\Columns\\C0", u"ColIndex", 0);
  ini.WriteInteger(u"\\G\\Columns\\C1", u"Index", 0);
  ini.WriteInteger(u"\\G\\Columns\\C1", u"ColIndex", 2);
  ini.WriteInteger(u"\\G\\Columns\\C2", u"Index", 1);
  s.list->LoadLayout(&ini, u"G");
  EXPECT_EQ(s.ColumnOrder(), u"C1 C2 C0 ");
}

TEST(dxTLLayoutReadBack, HeaderPanelRowCountMinusOneKeepsTheAutomaticHeight) {
  TLayoutList s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::AutoHeaderPanelHeight);
  TMemIniFile ini(TempIniPath("panel"));
  ini.WriteInteger(u"\\G", u"HeaderPanelRowCount", -1);
  s.list->LoadLayout(&ini, u"G");
  EXPECT_TRUE(s.list->OptionFlagsEx() & dxtlox::AutoHeaderPanelHeight);

  ini.WriteInteger(u"\\G", u"HeaderPanelRowCount", 2);
  s.list->LoadLayout(&ini, u"G");
  EXPECT_FALSE(s.list->OptionFlagsEx() & dxtlox::AutoHeaderPanelHeight);
  EXPECT_EQ(s.list->HeaderPanelRowCount(), 2);
}

TEST(dxTLLayoutReadBack, SortKeysOfSeveralColumnsComeBackInStoredOrder) {
  TLayoutList s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::MultiSort);
  s.list->GetColumn(2)->SetSorted(csUp);
  TMemIniFile ini(TempIniPath("sort"));
  ini.WriteInteger(u"\\G\\Columns\\C0", u"Sorted", 2);
  ini.WriteInteger(u"\\G\\Columns\\C0", u"SortedOrder", 1);
  ini.WriteInteger(u"\\G\\Columns\\C1", u"Sorted", 1);
  ini.WriteInteger(u"\\G\\Columns\\C1", u"SortedOrder", 0);
  ini.WriteInteger(u"\\G\\Columns\\C2", u"Sorted", 0);
  ini.WriteInteger(u"\\G\\Columns\\C2", u"SortedOrder", -1);
  s.list->LoadLayout(&ini, u"G");
  ASSERT_EQ(s.list->GetSortedColumnCount(), 2);
  EXPECT_EQ(s.list->GetSortedColumn(0), s.list->GetColumn(1));
  EXPECT_TRUE(s.list->IsSortedColumnDescending(0));
  EXPECT_EQ(s.list->GetSortedColumn(1), s.list->GetColumn(0));
  EXPECT_FALSE(s.list->IsSortedColumnDescending(1));
  EXPECT_FALSE(s.list->IsSortLocked());
  EXPECT_EQ(s.list->LockCount(), 0);
}

TEST(dxTLLayoutReadBack, UnknownBandIsSkippedAndTheOthersKeepTheirStoredOrder) {
  TLayoutList s;
  s.list->SetDefaultLayout(false);
  TdxTreeListBands* bands = s.list->Bands();
  while (bands->Count() < 3) bands->Add();
  int ids[3];
  for (int i = 0; i < 3; ++i) {
    bands->Items(i)->SetCaption(u"B" + IntToStr(i));
    ids[i] = bands->Items(i)->ID();
  }
  TMemIniFile ini(TempIniPath("bands"));
  ini.WriteInteger(u"\\G\\Band\\Band0", u"ID", ids[0]);
  ini.WriteInteger(u"\\G\\Band\\Band0", u"Index", 5);
  ini.WriteInteger(u"\\G\\Band\\Band1", u"ID", 999);
  ini.WriteInteger(u"\\G\\Band\\Band1", u"Index", 0);
  ini.WriteInteger(u"\\G\\Band\\Band2", u"ID", ids[2]);
  ini.WriteInteger(u"\\G\\Band\\Band2", u"Index", 1);
  ini.WriteInteger(u"\\G\\Band\\Band2", u"Width", 77);
  s.list->LoadLayout(&ini, u"G");

  String captions;
  for (int i = 0; i < bands->Count(); ++i) captions += bands->Items(i)->Caption();
  // B2 (stored 1) before B0 (stored 5); B1, without a section, keeps its place among them.
  EXPECT_EQ(captions.find(u"B2") < captions.find(u"B0"), true);
  EXPECT_EQ(bands->Items(captions.find(u"B2") / 2)->Width(), 77);
}

TEST(dxTLLayoutReadBack, RoundTripIntoAListWithOtherSettings) {
  TMemIniFile ini(TempIniPath("round"));
  {
    TLayoutList from;
    from.list->SetShowGrid(true);
    from.list->SetShowPreviewGrid(false);
    from.list->GetColumn(0)->SetWidth(130);
    from.list->GetColumn(1)->SetVisible(false);
    from.list->GetColumn(2)->SetSorted(csDown);
    from.list->GetColumn(2)->SetIndex(0);
    from.list->SaveLayout(&ini, u"G");
  }
  TLayoutList to;
  to.AddRow(u"x");
  to.list->LoadLayout(&ini, u"G");
  EXPECT_TRUE(to.list->ShowGrid());
  EXPECT_FALSE(to.list->ShowPreviewGrid());
  EXPECT_EQ(to.ColumnOrder(), u"C2 C0 C1 ");
  EXPECT_EQ(to.list->FindColumnByName(u"C0")->Width(), 130);
  EXPECT_FALSE(to.list->FindColumnByName(u"C1")->Visible());
  EXPECT_EQ(to.list->FindColumnByName(u"C2")->Sorted(), csDown);
  EXPECT_EQ(to.list->LockCount(), 0);
}

// With the storage option the layout is saved when the control goes with its form, under the
// form's name that it remembered.
TEST(dxTLLayoutReadBack, LayoutIsSavedUnderTheFormNameWhenTheFormGoes) {
  String path = TempIniPath("stored");
  {
    TLayoutList s;
    // The form's name is taken when the control is placed on it, as a form file places it.
    s.form->SetName(u"Form1");
    s.list->SetParent(nullptr);
    s.list->SetParent(s.form.get());
    s.list->SetIniFileName(path);
    s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::StoreToIniFile);
    s.list->GetColumn(1)->SetWidth(155);
  }
  TMemIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger(u"\\Form1_List\\Columns\\C1", u"Width", 0), 155);
}

}  // namespace

// A tree list read from a form file with its layout stored in an INI file: the form gives its
// columns, bands and multi-sort, then the stored layout, read at the end of loading, wins.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "dx/treelist/dxTLPublished.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/testing/FormText.h"

class TStoredLayoutTreeList : public TTestTreeList {
  TRENVIK_CLASS(TStoredLayoutTreeList, TTestTreeList);

 public:
  explicit TStoredLayoutTreeList(TComponent* AOwner) : TTestTreeList(AOwner) {
    SetOptionFlags(OptionFlags() | dxtlo::StoreToIniFile);
    SetOptionFlagsEx(OptionFlagsEx() | dxtlox::MultiSort);
  }
};

TRENVIK_PUBLISHED(TStoredLayoutTreeList) { dxtl_published::PublishEngineProperties(P); }

namespace dxtl_stored_over_form {

std::string Columns(TCustomdxTreeListControl* tl) {
  std::string s;
  for (int c = 0; c < tl->GetColumnCount(); ++c) s += (c ? " " : "") + StringToUtf8(tl->GetColumn(c)->Name());
  return s;
}

std::string SortList(TCustomdxTreeListControl* tl) {
  std::string s;
  for (int i = 0; i < tl->GetSortedColumnCount(); ++i)
    s += (i ? " " : "") + StringToUtf8(tl->GetSortedColumn(i)->Name()) + (tl->IsSortedColumnDescending(i) ? "-" : "+");
  return s;
}

std::string BandList(TCustomdxTreeListControl* tl) {
  std::string s;
  for (int b = 0; b < tl->Bands()->Count(); ++b)
    s += (b ? " " : "") + StringToUtf8(tl->Bands()->Items(b)->Caption()) + std::to_string(tl->Bands()->Items(b)->Width());
  return s;
}

}  // namespace dxtl_stored_over_form

using namespace dxtl_stored_over_form;

// The layout is saved when a control read from the form goes, and read back when the form is read
// again, over what the form itself gives.
TEST_F(DxTreeListTest, StoredLayoutReadAfterTheFormWins) {
  const auto ini = std::filesystem::temp_directory_path() / ("dxtl-over-form-" + std::to_string(::getpid()) + ".ini");
  std::filesystem::remove(ini);
  // The form as designed: A, B, C; B down then A up; band L then R.
  auto* tl = MakeTreeListOf<TStoredLayoutTreeList>(400, 200);
  TComponent* form = tl->Owner();
  form->SetName(u"Form1");
  tl->SetIniFileName(Utf8ToString(ini.string()));
  tl->SetIniSectionName(u"Stored");
  tl->SetDefaultLayout(false);
  tl->Bands()->Items(0)->SetCaption(u"L");
  tl->Bands()->Add()->SetCaption(u"R");
  for (int i = 0; i < 3; ++i)
    tl->CreateColumn(TdxTreeListColumn::StaticClass(), form)->SetName(Utf8ToString(std::string("Col") + "ABC"[i]));
  tl->GetColumn(2)->SetBandIndex(1);
  tl->GetColumn(1)->SetSorted(csDown);
  tl->GetColumn(0)->SetSorted(csUp);
  ASSERT_EQ(SortList(tl), "ColB- ColA+");
  const String text = FormText(form);
  tl->SetIniFileName(String());  // the designer's control stores nothing
  delete form;
  forms_.pop_back();
  RegisterClass(TStoredLayoutTreeList::StaticClass());

  // A run of the program: the user moves C first, sorts C up then B down, puts band R first and
  // narrows L; the layout is stored when the form goes.
  {
    TForm* run = NewForm<TForm>(nullptr);
    ReadFormText(text, run);
    auto* user = dynamic_cast<TStoredLayoutTreeList*>(run->FindComponent(u"Grid1"));
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(SortList(user), "ColB- ColA+");
    user->FindColumnByName(u"ColC")->SetIndex(0);
    user->FindColumnByName(u"ColA")->SetSorted(csNone);
    user->FindColumnByName(u"ColB")->SetSorted(csNone);
    user->FindColumnByName(u"ColC")->SetSorted(csUp);
    user->FindColumnByName(u"ColB")->SetSorted(csDown);
    user->Bands()->Items(1)->SetIndex(0);
    user->Bands()->Items(1)->SetWidth(77);
    ASSERT_EQ(Columns(user), "ColC ColA ColB");
    ASSERT_EQ(SortList(user), "ColC+ ColB-");
    ASSERT_EQ(BandList(user), "R250 L77");
    delete run;
  }
  ASSERT_TRUE(std::filesystem::exists(ini));

  // The next run reads the form, then the stored layout over it.
  TForm* copy = NewForm<TForm>(nullptr);
  forms_.push_back(copy);
  ReadFormText(text, copy);
  auto* read = dynamic_cast<TStoredLayoutTreeList*>(copy->FindComponent(u"Grid1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Columns(read), "ColC ColA ColB");
  EXPECT_EQ(SortList(read), "ColC+ ColB-");
  EXPECT_EQ(read->FindColumnByName(u"ColA")->Sorted(), csNone);
  EXPECT_EQ(BandList(read), "R250 L77");
  EXPECT_EQ(read->FindColumnByName(u"ColC")->BandIndex(), 0);
  EXPECT_EQ(read->FindColumnByName(u"ColA")->BandIndex(), 1);
  read->SetIniFileName(String());
  delete copy;
  forms_.pop_back();
  std::filesystem::remove(ini);
}

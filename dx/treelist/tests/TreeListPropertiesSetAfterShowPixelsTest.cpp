// Options and band and column properties set on a shown tree list leave the screen as the same
// setting made before the list was first shown, and change what is drawn.
#include <functional>

#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

struct TSettingCase {
  const char* Name;
  std::function<void(TOnScreenTreeList*)> Set;
};

// Two bands with the last column in the second, fixed at the left.
void FixSecondBandLeft(TOnScreenTreeList* L) {
  L->Bands()->Add();
  L->GetColumn(2)->SetBandIndex(1);
  L->Bands()->Items(1)->SetFixed(bfLeft);
}

const TSettingCase kSettings[] = {
    {"RowSelect", [](TOnScreenTreeList* L) { L->SetOptionFlags(L->OptionFlags() | dxtlo::RowSelect); }},
    {"InvertSelect",
     [](TOnScreenTreeList* L) { L->SetOptionFlagsEx(L->OptionFlagsEx() | dxtlox::InvertSelect); }},
    {"ScrollBarsVerticalOnWideList",
     [](TOnScreenTreeList* L) {
       L->GetColumn(0)->SetWidth(500);
       L->SetScrollBars(ssVertical);
     }},
    {"BorderNone", [](TOnScreenTreeList* L) { L->SetBorderStyle(bsNone); }},
    {"ColumnColor", [](TOnScreenTreeList* L) { L->GetColumn(1)->SetColor(clYellow); }},
    {"ColumnFont", [](TOnScreenTreeList* L) { L->GetColumn(1)->Font()->SetSize(13); }},
    {"ColumnWidth", [](TOnScreenTreeList* L) { L->GetColumn(0)->SetWidth(150); }},
    {"ColumnHidden", [](TOnScreenTreeList* L) { L->GetColumn(1)->SetVisible(false); }},
    {"ColumnAlignment", [](TOnScreenTreeList* L) { L->GetColumn(1)->SetAlignment(taRightJustify); }},
    {"SecondBandFixedLeft", FixSecondBandLeft},
    {"BandCaption",
     [](TOnScreenTreeList* L) {
       L->SetShowBands(true);
       L->Bands()->Items(0)->SetCaption(u"Band");
     }},
    {"BandWidthWithTwoBands",
     [](TOnScreenTreeList* L) {
       L->SetOptionFlagsEx(L->OptionFlagsEx() & ~dxtlox::BandHeaderWidth);
       L->Bands()->Add();
       L->GetColumn(2)->SetBandIndex(1);
       L->Bands()->Items(0)->SetWidth(300);
     }},
    {"FixedBandLine",
     [](TOnScreenTreeList* L) {
       FixSecondBandLeft(L);
       L->SetFixedBandLineColor(clRed);
       L->SetFixedBandLineWidth(4);
     }},
};

void PrintTo(const TSettingCase& Case, std::ostream* Out) { *Out << Case.Name; }

class TreeListSettingAfterShow : public TreeListOnScreen, public ::testing::WithParamInterface<TSettingCase> {
 protected:
  // The client pixels of a list whose second row has two children, expanded; Before runs before
  // the list is shown, After once it is.
  std::vector<COLORREF> Shot(const std::function<void(TOnScreenTreeList*)>& Before,
                             const std::function<void(TOnScreenTreeList*)>& After) {
    MakeList(3, 6, 90, [&](TOnScreenTreeList* L) {
      TdxTreeListNode* parent = L->GetItem(1);
      for (int i = 0; i < 2; ++i) parent->AddChild()->SetString(0, u"child");
      parent->Expand(false);
      if (Before) Before(L);
    });
    if (After) After(list_);
    Pump();
    auto pixels = ClientPixels();
    FreeForm();
    return pixels;
  }
};

TEST_P(TreeListSettingAfterShow, DrawsAsWhenSetBeforeShowAndChangesThePicture) {
  const auto plain = Shot(nullptr, nullptr);
  const auto before = Shot(GetParam().Set, nullptr);
  const auto after = Shot(nullptr, GetParam().Set);
  EXPECT_NE(plain, before) << "the setting draws nothing";
  EXPECT_EQ(before, after) << "set after Show the list shows another picture";
}

INSTANTIATE_TEST_SUITE_P(Settings, TreeListSettingAfterShow, ::testing::ValuesIn(kSettings),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

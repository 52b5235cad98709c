// Settings that make an open in-place editor's window again (alignment, text offsets): the editor
// stays over its cell, focused, with the text typed and its modified state, and the screen shows
// the new setting. (The caret starts again at the text's start, as a new edit window's does.)
#include <functional>
#include <string>
#include <vector>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace window_remade {

struct Remake {
  const char* name;
  std::function<void(TdxInplaceEdit*)> apply;
};

const std::vector<Remake> kRemakes{
    {"AlignmentRight", [](TdxInplaceEdit* e) { e->SetAlignment(taRightJustify); }},
    {"AlignmentCentre", [](TdxInplaceEdit* e) { e->SetAlignment(taCenter); }},
    {"TextOffsets",
     [](TdxInplaceEdit* e) {
       e->SetTextOffsets(RECT{20, 2, 0, 0});
     }},
};

class WindowRemade : public DxEditorsTest, public ::testing::WithParamInterface<Remake> {};

TEST_P(WindowRemade, AnOpenTextEditorKeepsItsPlaceFocusAndTextAndShowsTheSetting) {
  auto* e = ShowOnNewHost<TdxInplaceTextEdit>([](TdxInplaceTextEdit* t) { t->SetText(u"ab"); });
  Key(VK_END);
  Type("cd");
  RECT before{};
  GetWindowRect(e->Handle(), &before);
  const std::vector<COLORREF> shown = ClientPixels(e);

  GetParam().apply(e);
  Pump();
  EXPECT_TRUE(e->IsVisible());
  EXPECT_TRUE(IsWindowVisible(e->Handle()));
  RECT after{};
  GetWindowRect(e->Handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(GetFocus(), e->Handle());
  EXPECT_EQ(StringToUtf8(e->Text()), "abcd");
  EXPECT_TRUE(e->GetModified());
  EXPECT_NE(ClientPixels(e), shown) << "the setting shows";
  Key(VK_END);
  Type("x");
  EXPECT_EQ(StringToUtf8(e->Text()), "abcdx") << "the new window takes the keys";
}

INSTANTIATE_TEST_SUITE_P(Each, WindowRemade, ::testing::ValuesIn(kRemakes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxEditorsTest, AnOpenCheckBoxRealignedKeepsItsPlaceFocusAndToggledState) {
  auto* e = ShowOnNewHost<TdxInplaceCheckEdit>();
  Key(VK_SPACE);
  ASSERT_EQ(e->State(), cbsChecked);
  const std::vector<COLORREF> shown = ClientPixels(e);
  e->SetAlignment(taCenter);
  Pump();
  EXPECT_TRUE(IsWindowVisible(e->Handle()));
  EXPECT_EQ(GetFocus(), e->Handle());
  EXPECT_EQ(e->State(), cbsChecked);
  EXPECT_TRUE(e->GetModified());
  EXPECT_NE(ClientPixels(e), shown);
  Key(VK_SPACE);
  EXPECT_EQ(e->State(), cbsUnchecked);
}

}  // namespace window_remade

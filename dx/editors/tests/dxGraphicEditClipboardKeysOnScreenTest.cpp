// The picture cell editor in its host: each clipboard key through the input path as the screen and
// the clipboard show it, and the transparency set on the shown editor.
#include <string>
#include <vector>

#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace graphic_clipboard_keys {

class GraphicKeys : public DxEditorsTest {
 protected:
  // A picture editor of 140 x 100 client pixels over a cell, holding a 20 x 10 picture of Colour.
  TdxInplaceGraphicEdit* Open(TColor Colour) {
    return ShowOnNewHost<TdxInplaceGraphicEdit>(
        [&](TdxInplaceGraphicEdit* e) {
          e->SetEditValue(BitmapValue(20, 10, Colour));
          e->OnChange = [this](TObject*) { ++changes_; };
        },
        RECT{10, 10, 154, 114});
  }
  // The clipboard holds a 20 x 10 picture of Colour.
  static void ClipboardHolds(TColor Colour) {
    TPicture p;
    LoadPictureFromVariant(&p, nullptr, BitmapValue(20, 10, Colour));
    Clipboard()->Assign(&p);
  }
  // The colour of the clipboard's picture, clNone when it holds none.
  static TColor ClipboardColour() {
    if (!Clipboard()->HasFormat(CF_BITMAP)) return clNone;
    TPicture p;
    p.Assign(Clipboard());
    return p.Bitmap()->Canvas()->Pixels(5, 5);
  }
  static int Shown(TdxInplaceGraphicEdit* e, TColor Colour) {
    Pump();
    return CountClientPixels(e->Handle(), RECT{0, 0, e->ClientWidth(), e->ClientHeight()}, Colour);
  }
  int changes_ = 0;
};

struct KeyCase {
  const char* name;
  UINT vk;
  UINT modifiers;
  bool emptiesPicture;  // when it may change the picture
  bool copies;
  bool pastes;
};

const std::vector<KeyCase> kKeys{
    {"CtrlC", 'C', 2, false, true, false}, {"CtrlInsert", VK_INSERT, 2, false, true, false},
    {"CtrlX", 'X', 2, true, true, false},  {"ShiftDelete", VK_DELETE, 1, true, true, false},
    {"CtrlV", 'V', 2, false, false, true}, {"ShiftInsert", VK_INSERT, 1, false, false, true},
};

class GraphicKeyCases : public GraphicKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GraphicKeyCases, AnEditorThatMayChangeItsPictureDoesWhatTheKeySays) {
  const KeyCase& k = GetParam();
  TdxInplaceGraphicEdit* e = Open(clRed);
  ClipboardHolds(clBlue);
  Key(k.vk, k.modifiers);
  const TColor shown = k.pastes ? clBlue : k.emptiesPicture ? clNone : clRed;
  if (shown == clNone) {
    EXPECT_TRUE(PictureIsEmpty(e->Picture()));
    EXPECT_EQ(Shown(e, clRed), 0);
  } else {
    EXPECT_EQ(Shown(e, shown), 200);
  }
  EXPECT_EQ(ClipboardColour(), k.copies ? clRed : clBlue);
  const bool changed = k.pastes || k.emptiesPicture;
  EXPECT_EQ(e->GetModified(), changed);
  EXPECT_EQ(changes_, changed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, GraphicKeyCases, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicKeys, TransparencySetOnTheShownEditorChangesThePixelsButNotTheValue) {
  // A white picture with a red middle: transparent, its corner colour (white) shows the cell.
  TdxInplaceGraphicEdit* e = ShowOnNewHost<TdxInplaceGraphicEdit>(
      [&](TdxInplaceGraphicEdit* ed) {
        ed->SetEditValue(VarFromAnsiString(BitmapBytes(40, 40, clWhite, clRed)));
        ed->SetColor(clYellow);
        ed->OnChange = [this](TObject*) { ++changes_; };
      },
      RECT{10, 10, 154, 114});
  const int whiteOpaque = Shown(e, clWhite);
  EXPECT_EQ(whiteOpaque, 40 * 40 - 20 * 20);
  e->SetGraphicTransparency(gtTransparent);
  EXPECT_EQ(Shown(e, clWhite), 0);
  EXPECT_EQ(Shown(e, clRed), 20 * 20);
  e->SetGraphicTransparency(gtOpaque);
  EXPECT_EQ(Shown(e, clWhite), whiteOpaque);
  EXPECT_FALSE(e->GetModified());
  EXPECT_EQ(changes_, 0);
}

}  // namespace graphic_clipboard_keys

// Part fonts read from a form text in each order against the fonts they relate to: the control's
// own font, its ParentFont switch and the form's font given before them.
#include <string>
#include <vector>

#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"

namespace {

class DxTLPartFontsInFormText : public TreeListOnScreen {
 protected:
  // A form whose own font differs from the list's; ListLines are the list's property lines.
  static String Form(const std::vector<std::string>& ListLines) {
    std::string s =
        "object ListForm: TForm\n  Left = 100\n  Top = 100\n  Width = 460\n  Height = 280\n"
        "  Font.Color = clWindowText\n  Font.Height = -16\n  Font.Name = 'Arial'\n  ParentFont = False\n"
        "  object List: TOnScreenTreeList\n    Left = 0\n    Top = 0\n    Width = 420\n    Height = 220\n";
    // The lines go in unchanged and in the order given, ahead of the list's bands, so the caller's
    // order is the order in which the reader sets the fonts.
    for (const std::string& l : ListLines) s += "    " + l + "\n";
    s += "    ShowBands = True\n    Bands = <\n      item\n        Caption = 'People'\n      end>\n";
    // The columns are nested objects, and form text puts an object's own properties before its
    // children, so they come after everything in ListLines.
    for (int c = 0; c < 2; ++c)
      s += "    object Col" + std::to_string(c) + ": TdxTreeListColumn\n      Caption = 'Column" +
           std::to_string(c) + "'\n      Width = 120\n    end\n";
    return Utf8ToString(s + "  end\nend\n");
  }
};

TEST_F(DxTLPartFontsInFormText, PartFontsHoldWhereverTheControlFontLinesStand) {
  const std::vector<std::string> own = {"Font.Color = clWindowText", "Font.Height = -11",
                                        "Font.Name = 'MS Sans Serif'", "ParentFont = False"};
  // No part shares the control's height: -19, -14 and -13 against -11. A part overwritten by the
  // control's font would therefore fail its height check. Only the header also has a face of its
  // own, which is why its name is the one compared.
  const std::vector<std::string> parts = {"HeaderFont.Color = clRed",   "HeaderFont.Height = -19",
                                          "HeaderFont.Name = 'Courier New'", "BandFont.Color = clGreen",
                                          "BandFont.Height = -14",      "BandFont.Name = 'MS Sans Serif'",
                                          "PreviewFont.Color = clBlue", "PreviewFont.Height = -13",
                                          "PreviewFont.Name = 'MS Sans Serif'"};
  std::vector<std::string> ownFirst = own, partsFirst = parts;
  ownFirst.insert(ownFirst.end(), parts.begin(), parts.end());
  // Here the control's font arrives when the parts are already set, with ParentFont = False as the
  // very last of the thirteen lines. Neither the new control font nor the switch may run over the
  // parts.
  partsFirst.insert(partsFirst.end(), own.begin(), own.end());
  std::vector<COLORREF> firstPicture;
  for (const auto* lines : {&ownFirst, &partsFirst}) {
    // The loop walks pointers to the two local vectors, so comparing addresses tells which order
    // is being read.
    SCOPED_TRACE(lines == &ownFirst ? "control font first" : "part fonts first");
    ReadShown(Form(*lines));
    EXPECT_FALSE(list_->ParentFont());
    EXPECT_EQ(list_->Font()->Height(), -11);
    EXPECT_EQ(list_->HeaderFont()->Color(), clRed);
    EXPECT_EQ(list_->HeaderFont()->Height(), -19);
    EXPECT_EQ(list_->HeaderFont()->Name(), u"Courier New");
    EXPECT_EQ(list_->BandFont()->Color(), clGreen);
    EXPECT_EQ(list_->BandFont()->Height(), -14);
    EXPECT_EQ(list_->PreviewFont()->Color(), clBlue);
    EXPECT_EQ(list_->PreviewFont()->Height(), -13);
    const std::vector<COLORREF> picture = ClientPixels();
    // The first order stores its picture and the second is held against it, which also catches
    // differences in drawing that the font properties checked above do not show.
    if (firstPicture.empty())
      firstPicture = picture;
    else
      EXPECT_EQ(picture, firstPicture);
    // Each order gets a form of its own; this one goes before the next is read, so nothing set in
    // the first pass carries into the second.
    FreeForm();
  }
}

TEST_F(DxTLPartFontsInFormText, AListWithoutFontsTakesTheFormsFontIntoItsParts) {
  // With neither a Font nor a ParentFont line, every height of -16 expected below can only come
  // from the form's Arial font. The single colour line shows that setting one attribute of a part
  // does not cut its height off from the form's.
  ReadShown(Form({"PreviewFont.Color = clBlue"}));
  EXPECT_TRUE(list_->ParentFont());
  EXPECT_EQ(list_->Font()->Height(), -16);
  EXPECT_EQ(list_->HeaderFont()->Height(), -16);
  EXPECT_EQ(list_->HeaderFont()->Name(), u"Arial");
  EXPECT_EQ(list_->BandFont()->Height(), -16);
  EXPECT_EQ(list_->PreviewFont()->Height(), -16);
  EXPECT_EQ(list_->PreviewFont()->Color(), clBlue) << "the preview keeps its own colour";
}

}  // namespace

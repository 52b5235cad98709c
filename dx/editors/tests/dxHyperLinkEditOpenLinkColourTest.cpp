// The hyperlink editor while it is open over a cell: its text drawn underlined in the link colour,
// also after the colour or the font changes, and the link started by the start key and a click.
#include <string>
#include <vector>

#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Colors.h"
#include "platform/win/Shell.h"

class DxHyperLinkEditOpenColourTest : public DxEditorsTest {
 protected:
  void TearDown() override {
    SetShellLauncher(nullptr);
    DxEditorsTest::TearDown();
  }
  TdxInplaceHyperLinkEdit* ShowLink(const char* Text, TColor Link) {
    return ShowOnNewHost<TdxInplaceHyperLinkEdit>([Text, Link](TdxInplaceHyperLinkEdit* e) {
      e->SetLinkColor(Link);
      e->SetEditValue(Variant(Utf8ToString(Text)));
    });
  }
  static int CountOf(const std::vector<COLORREF>& Pixels, TColor Colour) {
    const COLORREF want = ColorToRGB(Colour);
    return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), want));
  }
  // The longest horizontal run of the colour in the client area: an underline is a long one, the
  // letters' strokes are short.
  static int LongestRunOf(TControl* C, TColor Colour) {
    const std::vector<COLORREF> px = ClientPixels(C);
    const COLORREF want = ColorToRGB(Colour);
    int best = 0;
    for (int y = 0; y < C->Height(); ++y) {
      int run = 0;
      for (int x = 0; x < C->Width(); ++x) {
        run = px[y * C->Width() + x] == want ? run + 1 : 0;
        best = std::max(best, run);
      }
    }
    return best;
  }
  void RecordLaunches() {
    SetShellLauncher([this](const std::vector<std::string>& argv) {
      launched_.push_back(argv.empty() ? std::string() : argv.back());
      return true;
    });
  }
  std::vector<std::string> launched_;
};

TEST_F(DxHyperLinkEditOpenColourTest, OpenEditorDrawsItsTextUnderlinedInTheLinkColour) {
  TdxInplaceHyperLinkEdit* edit = ShowLink("http://example.org/page", clRed);
  ASSERT_TRUE(edit->Focused());
  EXPECT_GT(CountOf(ClientPixels(edit), clRed), 20);
  EXPECT_GT(LongestRunOf(edit, clRed), 40);
  // No letter in the plain text colour (the caret, one column, at most).
  EXPECT_LE(CountOf(ClientPixels(edit), clWindowText), edit->Height());
}

TEST_F(DxHyperLinkEditOpenColourTest, LinkColourSetOnTheOpenEditorRepaintsItsText) {
  TdxInplaceHyperLinkEdit* edit = ShowLink("http://example.org/page", clRed);
  edit->SetLinkColor(clLime);
  EXPECT_EQ(CountOf(ClientPixels(edit), clRed), 0);
  EXPECT_GT(CountOf(ClientPixels(edit), clLime), 20);
  EXPECT_GT(LongestRunOf(edit, clLime), 40);
}

TEST_F(DxHyperLinkEditOpenColourTest, FontChangedOnTheOpenEditorKeepsTheLinkLook) {
  TdxInplaceHyperLinkEdit* edit = ShowLink("http://example.org/page", clRed);
  edit->Font()->SetColor(clBlue);
  edit->Font()->SetSize(edit->Font()->Size() + 2);
  EXPECT_EQ(CountOf(ClientPixels(edit), clBlue), 0);
  EXPECT_GT(LongestRunOf(edit, clRed), 40);
  EXPECT_EQ(edit->LinkFont()->Color(), clRed);
  EXPECT_TRUE(edit->LinkFont()->Style().Contains(fsUnderline));
}

TEST_F(DxHyperLinkEditOpenColourTest, TypedTextOnTheOpenEditorIsDrawnAsALinkToo) {
  TdxInplaceHyperLinkEdit* edit = ShowLink("", clRed);
  Type("http://example.org/typed");
  EXPECT_GT(LongestRunOf(edit, clRed), 40);
}

TEST_F(DxHyperLinkEditOpenColourTest, StartKeyAndClickCallTheStartHandlerInsteadOfTheDesktop) {
  RecordLaunches();
  int starts = 0;
  TdxInplaceHyperLinkEdit* edit = ShowLink("http://example.org", clBlue);
  edit->OnStartLink = [&starts](TObject*) { ++starts; };
  Key(VK_RETURN, 2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(StringToUtf8(edit->Text()), "http://example.org");
  Click(edit, 5, 5);  // an in-place editor starts its link on a click
  EXPECT_EQ(starts, 2);
  EXPECT_TRUE(launched_.empty());
}

TEST_F(DxHyperLinkEditOpenColourTest, StartKeyOpensTheLinkWithTheDesktopAndBlanksOpenNothing) {
  RecordLaunches();
  TdxInplaceHyperLinkEdit* edit = ShowLink("http://example.org/a", clBlue);
  Key(VK_RETURN, 2);
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_NE(launched_[0].find("http://example.org/a"), std::string::npos);
  edit->SetEditValue(Variant(String(u"   ")));
  Key(VK_RETURN, 2);
  EXPECT_EQ(launched_.size(), 1u);
  // Another start key is an ordinary key.
  edit->StartKey = 0x4000 | VK_F5;
  edit->SetEditValue(Variant(String(u"http://example.org/b")));
  Key(VK_RETURN, 2);
  EXPECT_EQ(launched_.size(), 1u);
  Key(VK_F5, 2);
  EXPECT_EQ(launched_.size(), 2u);
}

/*
 * Checks which texts a hyperlink editor will open, what starts a link and how the link look is
 * drawn. The fixture swaps the shell launcher for one that only records its arguments, so a test
 * reads what would have been opened from launched_. Keys go to the focused editor that MakeEditor
 * leaves behind, and the outcome shows as a recorded launch, a beep or a call of OnStartLink. The
 * look is checked through the view data and by counting red pixels on screen.
 */
#include "dx/editors/dxHyperLinkEdit.h"

#include "dx/editors/dxEditorRoutines.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/win/Shell.h"

namespace {

class DxHyperLinkEditTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    SetShellLauncher([this](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The recording launcher captures this fixture, so it is removed before the fixture goes away.
    SetShellLauncher(nullptr);
    DxEditorsTest::TearDown();
  }
  // The text is set after ShowAt, and the editor is focused last so that Key and Type reach it.
  TdxInplaceHyperLinkEdit* MakeEditor(const char* Text) {
    host_ = MakeHost();
    auto* edit = new TdxInplaceHyperLinkEdit(host_);
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 200, 30});
    edit->SetText(Utf8ToString(Text));
    edit->SetFocus();
    Pump();
    return edit;
  }

  TTestContainer* host_ = nullptr;
  std::vector<std::vector<std::string>> launched_;
};

}  // namespace

// Outer blanks and the case of the scheme do not matter, but a scheme with nothing after it, a
// line break inside or a bare host name is refused.
TEST(DxHyperLinks, OnlyWebAndMailAddressesAreOpenable) {
  struct Case {
    const char* link;
    bool openable;
  } cases[] = {
      {"http://example.org", true},   {"  HTTPS://example.org/a?b=c  ", true},
      {"mailto:hr@example.org", true}, {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},       {"C:\\Windows\\calc.exe", false},
      {"javascript:alert(1)", false},  {"http://", false},
      {"http://a\nb", false},          {"", false},
      {"example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableLink(Utf8ToString(c.link)), c.openable) << c.link;
}

TEST_F(DxHyperLinkEditTest, StartKeyOpensTheTrimmedLinkAsOneArgument) {
  auto* edit = MakeEditor("  https://example.org/x y  ");
  Key(VK_RETURN, 2);
  ASSERT_EQ(launched_.size(), 1u);
  // Only the outer blanks go: the inner one stays and does not split the link into two arguments.
  EXPECT_EQ(launched_[0].back(), "https://example.org/x y");
  EXPECT_EQ(StringToUtf8(edit->Text()), "  https://example.org/x y  ") << "no line break typed";
}

TEST_F(DxHyperLinkEditTest, OtherTextsAreRefusedWithABeep) {
  MakeEditor("/usr/bin/xterm");
  // Beeps() is a running count, so the test compares the difference.
  const int beeps = Beeps();
  Key(VK_RETURN, 2);
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(Beeps() - beeps, 1);
}

TEST_F(DxHyperLinkEditTest, TypingNeverStartsALinkButAClickDoes) {
  auto* edit = MakeEditor("");
  Type("http://example.org");
  Key(VK_RETURN);
  EXPECT_TRUE(launched_.empty());
  Click(edit, 5, 5);  // an in-place editor starts its link on a click
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(launched_[0].back(), "http://example.org");
}

// Blank text is ignored without the beep that a refused text gives.
TEST_F(DxHyperLinkEditTest, BlankTextStartsNothingAndTheCallbackReplacesTheShell) {
  auto* edit = MakeEditor("   ");
  const int beeps = Beeps();
  edit->StartLink();
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(Beeps(), beeps);
  int started = 0;
  edit->OnStartLink = [&](TObject*) { ++started; };
  edit->SetText(u"http://example.org");
  edit->StartLink();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(launched_.empty());
}

TEST_F(DxHyperLinkEditTest, LinkLookAndCursor) {
  auto* edit = MakeEditor("http://example.org");
  edit->SetLinkColor(clRed);
  auto v = edit->CreateViewData(false);
  EXPECT_EQ(v->TextColor, clRed);
  EXPECT_TRUE(edit->LinkFont()->Style().Contains(fsUnderline));
  EXPECT_EQ(edit->EditClass()->GetCursorAt(1, 1, v.get()), crdxHandPoint);
  edit->Font()->SetSize(14);
  EXPECT_EQ(edit->LinkFont()->Size(), 14) << "follows the editor's font";
}

// The open editor draws its text as a link: in the link colour and underlined, whether the colour
// was set before it opened or while it is open. A plain text editor with a red font gives the same
// glyphs without the underline.
TEST_F(DxHyperLinkEditTest, TheOpenEditorShowsTheLinkLook) {
  // Rectangle and text are the same for each editor, so red pixels beyond the plain editor's count
  // come from the underline. WhileOpen runs once the editor is on screen, and the second Pump lets
  // its change be painted before counting.
  const auto shownRedPixels = [this](TdxInplaceTextEdit* Edit, const std::function<void()>& WhileOpen) {
    Edit->ShowAt(RECT{10, 10, 200, 30});
    Edit->SetText(u"http://x.org");
    Edit->SetFocus();
    Pump();
    WhileOpen();
    Pump();
    RECT client;
    GetClientRect(Edit->Handle(), &client);
    return CountClientPixels(Edit->Handle(), client, clRed);
  };
  // The pointer argument only tells the lambda which editor type to create; it is null and never
  // read.
  const auto make = [this]<class TEditor>(TEditor*) {
    TTestContainer* host = MakeHost();
    auto* edit = new TEditor(host);
    edit->SetParent(host);
    return edit;
  };
  auto* plain = make(static_cast<TdxInplaceTextEdit*>(nullptr));
  plain->Font()->SetColor(clRed);
  const int glyphs = shownRedPixels(plain, [] {});
  ASSERT_GT(glyphs, 0);

  auto* before = make(static_cast<TdxInplaceHyperLinkEdit*>(nullptr));
  before->SetLinkColor(clRed);
  EXPECT_GT(shownRedPixels(before, [] {}), glyphs) << "colour set before it opened";
  auto* during = make(static_cast<TdxInplaceHyperLinkEdit*>(nullptr));
  EXPECT_GT(shownRedPixels(during, [during] { during->SetLinkColor(clRed); }), glyphs)
      << "colour set while it is open";
}

// The hyperlink edit started by a user's clicks and keys: which gestures open the link with and
// without SingleClick, and a start key of its own.
#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"
#include "platform/win/Shell.h"

namespace cx_hyper_link_edit_clicks_and_keys_test {

// Simulated mouse and key input drives a hyperlink edit on a shown form, and a replacement shell
// launcher records what would have been opened. The launcher stores the last argument of each
// launch in opened_ and reports success, so no program starts. It captures the fixture, which is
// why TearDown removes it first. Both tests clear opened_ before each input and compare it
// afterwards. The second edit only takes the focus away from the link between gestures.
class CxHyperLinkEditClicksAndKeysTest : public CxShownFormTest {
 public:
  void SetUp() override {
    CxShownFormTest::SetUp();
    link_ = Add<TcxHyperLinkEdit>(form_, 10, 10, 200, 21);
    other_ = Add<TcxHyperLinkEdit>(form_, 10, 60, 200, 21);
    link_->SetText(u"https://example.org/report");
    SetShellLauncher([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.empty() ? std::string() : argv.back());
      return true;
    });
    Pump();
  }
  void TearDown() override {
    SetShellLauncher(nullptr);
    CxShownFormTest::TearDown();
  }
  void DoubleClickLink(int X) {
    // Moving the clock on keeps the first click from pairing with one made by an earlier gesture.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, At(link_, X, 10));
    SimulateClick(TSimButton::Left, At(link_, X, 10));
    Pump();
  }
  void Drag(int X0, int X1) {
    clock_->Advance(1000);
    Down(link_, X0, 10);
    // The pointer passes through the midpoint, 70 for a drag from 20 to 120, so the edit sees
    // movement with the button down before the release.
    MoveTo(link_, (X0 + X1) / 2, 10);
    MoveTo(link_, X1, 10);
    Up(link_, X1, 10);
  }
  TcxHyperLinkEdit* link_ = nullptr;
  TcxHyperLinkEdit* other_ = nullptr;
  std::vector<std::string> opened_;
};

TEST_F(CxHyperLinkEditClicksAndKeysTest, EachGestureOpensTheLinkOnlyWhenItShould) {
  struct Gesture {
    const char* name;
    std::function<void(CxHyperLinkEditClicksAndKeysTest*)> give;
    // Expected number of launches for the gesture with SingleClick off and on.
    int withoutSingleClick, withSingleClick;
  };
  const std::vector<Gesture> gestures = {
      {"a click", [this](auto*) { this->Click(this->link_, 40, 10); }, 0, 1},
      {"a double click", [this](auto*) { this->DoubleClickLink(40); }, 1, 1},
      {"a drag selecting text", [this](auto*) { this->Drag(20, 120); }, 0, 0},
      {"pressed inside, released outside", [this](auto*) {
         this->Down(this->link_, 40, 10);
         // The release lands on the form, so no click is completed on the link even with
         // SingleClick.
         this->MoveTo(this->form_, 300, 200);
         this->Up(this->form_, 300, 200);
       }, 0, 0},
      {"pressed, cut short by Esc, released", [this](auto*) {
         this->Down(this->link_, 40, 10);
         Key(VK_ESCAPE);
         this->Up(this->link_, 40, 10);
       }, 0, 0},
      {"Ctrl+Enter", [this](auto*) {
         this->link_->SetFocus();
         Pump();
         Key(VK_RETURN, 2);
       }, 1, 1},
  };
  for (const Gesture& g : gestures) {
    for (const bool single : {false, true}) {
      SCOPED_TRACE(std::string(g.name) + (single ? ", SingleClick" : ""));
      link_->ActiveProperties()->SetSingleClick(single);
      // Each gesture starts with the link unfocused, so no selection or focus from the previous
      // one helps it along.
      other_->SetFocus();
      Pump();
      opened_.clear();
      g.give(this);
      // A double click with SingleClick on must give 1, not 2: its two clicks open the link once.
      EXPECT_EQ(static_cast<int>(opened_.size()), single ? g.withSingleClick : g.withoutSingleClick);
      for (const std::string& text : opened_) EXPECT_EQ(text, "https://example.org/report");
    }
  }
}

TEST_F(CxHyperLinkEditClicksAndKeysTest, AStartKeyOfItsOwnStartsTheLinkAndTypesNothing) {
  link_->SetFocus();
  Pump();
  struct Case {
    const char16_t* text;
    TcxShortCut startKey;
    UINT key, modifiers;
    std::vector<std::string> opened;
  };
  // The cases run in turn on the same focused edit, each with its own text and start key. The
  // third repeats the second's settings but presses the former key.
  const std::vector<Case> cases = {
      {u"\t ", scCxCtrl | VK_RETURN, VK_RETURN, 2, {}},  // blanks and control characters open nothing
      {u"https://b", VK_F5, VK_F5, 0, {"https://b"}},
      {u"https://b", VK_F5, VK_RETURN, 2, {}},  // Ctrl+Enter is no start key any more
      {u"https://c", scCxShift | VK_INSERT, VK_INSERT, 1, {"https://c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    link_->ActiveProperties()->SetStartKey(c.startKey);
    link_->SetText(c.text);
    opened_.clear();
    Key(c.key, c.modifiers);
    EXPECT_EQ(opened_, c.opened);
    EXPECT_EQ(StringToUtf8(link_->Text()), StringToUtf8(c.text)) << "the start key types nothing";
  }
}

}  // namespace cx_hyper_link_edit_clicks_and_keys_test

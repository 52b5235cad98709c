// The name dialog for toolbars and categories: its captions, an empty name, and which names a
// toolbar may not take.
#include <vector>

#include "dx/bars/dxBarCategories.h"
#include "dx/bars/dxBarNameEditor.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarNameDialogTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    SetMessageBoxHook([this](const String& Text, const String& Caption, UINT Type) {
      boxes.push_back({Text, Caption, Type});
      return IDOK;
    });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    DxBarUiTest::TearDown();
  }
  // The dialog run with Name typed over the proposal and Enter pressed (then Escape, which ends a
  // dialog that refused to close).
  bool RunTyped(String& Name, const String& Typed, TdxBarNameKind Kind, TdxBarNameMode Mode, TdxBar* Bar) {
    SimulateKeyPress(VK_HOME);
    SimulateKeyPress(VK_END, 1);
    if (Typed.empty())
      SimulateKeyPress(VK_DELETE);
    else
      SimulateText(Typed);
    SimulateKeyPress(VK_RETURN);
    SimulateKeyPress(VK_ESCAPE);
    const bool confirmed = ExecuteNameEditor(Name, Kind, Mode, Bar, manager);
    // An Escape the dialog did not need is not left for the next one.
    Pump();
    FlushSimulatedInput();
    return confirmed;
  }

  struct Box {
    String text, caption;
    UINT type;
  };
  std::vector<Box> boxes;
};

TEST_F(DxBarNameDialogTest, TheCaptionAndPromptFollowTheKindAndTheMode) {
  const struct {
    TdxBarNameKind kind;
    TdxBarNameMode mode;
    const char16_t* caption;
    const char16_t* prompt;
  } cases[] = {
      {nkCategory, nmNew, u"Add Category", u"&Category name:"},
      {nkCategory, nmInsert, u"Insert Category", u"&Category name:"},
      {nkCategory, nmRename, u"Rename Category", u"&Category name:"},
      {nkToolbar, nmNew, u"Custom ", u"&Toolbar name:"},
      {nkToolbar, nmRename, u"Rename Toolbar", u"&Toolbar name:"},
  };
  for (const auto& c : cases) {
    TdxBarNameEd dialog(c.kind, c.mode, nullptr, manager, nullptr);
    EXPECT_EQ(dialog.Caption(), c.caption) << c.kind << " " << c.mode;
    EXPECT_EQ(dialog.LName->Caption(), c.prompt) << c.kind << " " << c.mode;
    EXPECT_EQ(dialog.BOK->Caption(), u"OK");
    EXPECT_EQ(dialog.BCancel->Caption(), u"Cancel");
  }
}

TEST_F(DxBarNameDialogTest, AnEmptiedNameCannotBeConfirmed) {
  for (TdxBarNameKind kind : {nkToolbar, nkCategory}) {
    // Enter on an emptied name closes nothing; Escape then cancels and the name is kept.
    String name = u"Tools";
    EXPECT_FALSE(RunTyped(name, u"", kind, nmRename, nullptr)) << kind;
    EXPECT_EQ(name, u"Tools");
    EXPECT_TRUE(boxes.empty());
  }
  // Nor can an empty name be confirmed as it comes.
  String empty;
  SimulateKeyPress(VK_RETURN);
  SimulateKeyPress(VK_ESCAPE);
  EXPECT_FALSE(ExecuteNameEditor(empty, nkCategory, nmNew, nullptr, manager));
}

TEST_F(DxBarNameDialogTest, OnlyAToolbarNameUsedByAnotherToolbarIsRefused) {
  TdxBar* tools = MakeTopBar(u"Tools", 0);
  MakeTopBar(u"Format", 1);
  manager->Categories()->Add(u"Tools");
  Application->SetTitle(u"Card index");

  const struct {
    const char16_t* typed;
    TdxBarNameKind kind;
    TdxBarNameMode mode;
    TdxBar* bar;
    bool accepted;
  } cases[] = {
      {u"Tools", nkToolbar, nmRename, tools, true},    // its own caption
      {u"Format", nkToolbar, nmRename, tools, false},  // another toolbar's
      {u"Format", nkToolbar, nmNew, nullptr, false},
      {u"Tools", nkToolbar, nmNew, nullptr, false},
      {u"Edit", nkToolbar, nmNew, nullptr, true},
      {u"Tools", nkCategory, nmNew, nullptr, true},  // categories are not compared
      {u"Format", nkCategory, nmRename, nullptr, true},
  };
  for (const auto& c : cases) {
    boxes.clear();
    String name = u"Old";
    const bool accepted = RunTyped(name, c.typed, c.kind, c.mode, c.bar);
    EXPECT_EQ(accepted, c.accepted) << StringToUtf8(c.typed) << " " << c.kind << " " << c.mode;
    if (c.accepted) {
      EXPECT_EQ(name, c.typed);
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u) << StringToUtf8(c.typed);
      EXPECT_EQ(boxes[0].text, u"A toolbar named '" + String(c.typed) + u"' already exists. Type another name.");
      EXPECT_EQ(boxes[0].caption, u"Card index");
      EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
  }
}

}  // namespace

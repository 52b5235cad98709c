// The mask beside the text editor's other settings on one editor, in each order: character case,
// read-only from the editor and from its host through every editing path, the password character
// and a maximum length.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/win/Input.h"

namespace {

class DxMaskCombinedTest : public DxEditorsTest {
 protected:
  // Runs SetUp before the value is assigned, so the value already passes through the mask and case
  // settings. The modified flag is cleared after the value, so a later GetModified reports only
  // what the test itself did.
  TdxInplaceMaskEdit* ShowMasked(const std::function<void(TdxInplaceMaskEdit*)>& SetUp, const char* Value) {
    return ShowOnNewHost<TdxInplaceMaskEdit>([&](TdxInplaceMaskEdit* e) {
      SetUp(e);
      e->SetEditValue(Variant(Utf8ToString(Value)));
      e->SetModified(false);
      e->SetActive(true);
    });
  }
  static std::string Raw(TdxInplaceMaskEdit* Edit) { return StringToUtf8(Edit->GetEditText()); }
};

// The value "x" must come out as "X___" whichever setting came first. Home and Right then put the
// caret on index 1, so "ab" fills indexes 1 and 2 in upper case, and Text leaves out the unfilled
// last position.
TEST_F(DxMaskCombinedTest, CaseAndMaskInEachOrderGiveTheSameText) {
  using SetUp = std::function<void(TdxInplaceMaskEdit*)>;
  const std::pair<const char*, SetUp> orders[] = {
      {"mask first",
       [](TdxInplaceMaskEdit* e) {
         e->SetEditMask(u"cccc;0;_");
         e->SetCharCase(ecUpperCase);
       }},
      {"case first",
       [](TdxInplaceMaskEdit* e) {
         e->SetCharCase(ecUpperCase);
         e->SetEditMask(u"cccc;0;_");
       }},
  };
  for (const auto& [name, setUp] : orders) {
    SCOPED_TRACE(name);
    TdxInplaceMaskEdit* edit = ShowMasked(setUp, "x");
    EXPECT_EQ(Raw(edit), "X___");
    Key(VK_HOME);
    Key(VK_RIGHT);
    Type("ab");
    EXPECT_EQ(Raw(edit), "XAB_");
    EXPECT_EQ(StringToUtf8(edit->Text()), "XAB");
  }
}

TEST_F(DxMaskCombinedTest, ReadOnlyFromEachSourceRefusesEveryEditingPath) {
  struct Source {
    const char* name;
    std::function<void(TdxInplaceMaskEdit*, TTestContainer*)> apply;
    // True applies the source inside the set-up callback, before the value is assigned; false
    // applies it to the editor already shown.
    bool beforeShow;
  };
  const Source sources[] = {
      {"editor before show", [](TdxInplaceMaskEdit* e, TTestContainer*) { e->SetReadOnly(true); }, true},
      {"editor while editing", [](TdxInplaceMaskEdit* e, TTestContainer*) { e->SetReadOnly(true); }, false},
      {"host while editing", [](TdxInplaceMaskEdit*, TTestContainer* h) { h->AllowModify = false; }, false},
  };
  struct Path {
    const char* name;
    std::function<void(TdxInplaceMaskEdit*)> act;
  };
  // Covers typed keys, both generations of clipboard shortcuts, and the editor's own methods
  // called directly, since a block on the keyboard alone would let the direct calls change the
  // text.
  const Path paths[] = {
      {"typing", [](TdxInplaceMaskEdit*) { Type("9"); }},
      {"Backspace", [](TdxInplaceMaskEdit*) { Key(VK_BACK); }},
      {"Delete", [](TdxInplaceMaskEdit*) { Key(VK_DELETE); }},
      {"Ctrl+V", [](TdxInplaceMaskEdit*) { Key('V', 2); }},
      {"Shift+Insert", [](TdxInplaceMaskEdit*) { Key(VK_INSERT, 1); }},
      {"Ctrl+X", [](TdxInplaceMaskEdit*) { Key('X', 2); }},
      {"Shift+Delete", [](TdxInplaceMaskEdit*) { Key(VK_DELETE, 1); }},
      {"clear", [](TdxInplaceMaskEdit* e) { e->DeleteSelection(); }},
      {"paste", [](TdxInplaceMaskEdit* e) { e->PasteText(); }},
      {"cut", [](TdxInplaceMaskEdit* e) { e->CutSelection(); }},
  };
  for (const Source& s : sources) {
    for (const Path& p : paths) {
      SCOPED_TRACE(testing::Message() << s.name << ", " << p.name);
      TdxInplaceMaskEdit* edit = ShowMasked(
          [&](TdxInplaceMaskEdit* e) {
            e->SetEditMask(u"(000) 000;0;_");
            // The host is passed as null here, so a source that uses its host argument must have
            // beforeShow false.
            if (s.beforeShow) s.apply(e, nullptr);
          },
          "123456");
      if (!s.beforeShow) s.apply(edit, shownHost_);
      // Digits fit every input position, so a paste that slipped through would show up in the
      // text.
      Clipboard()->SetAsText(u"777777");
      // Home and Right reach the second digit, and the two Shift+Right presses widen the
      // selection, so that delete and cut have several characters to act on.
      Key(VK_HOME);
      Key(VK_RIGHT);
      Key(VK_RIGHT, 1);
      Key(VK_RIGHT, 1);
      // The beep count runs on across the cases, so it is compared with its value just before the
      // action: a read-only editor refuses silently.
      const int beeps = Beeps();
      p.act(edit);
      Pump();
      EXPECT_EQ(Raw(edit), "(123) 456");
      EXPECT_FALSE(edit->GetModified());
      EXPECT_EQ(Beeps(), beeps);
      EXPECT_TRUE(exceptions_.empty());
      exceptions_.clear();
    }
  }
}

// Escape goes back to the text the editor was entered with, not one step: in the typed case the
// text runs from "(123) 456" to "(923) 456" to all blanks, and Escape still gives "(123) 456".
TEST_F(DxMaskCombinedTest, ClearingAMaskedTextIsUndoneByEscapeToTheTextOfEntering) {
  for (bool typedFirst : {false, true}) {
    SCOPED_TRACE(typedFirst ? "typed before clearing" : "cleared untouched");
    TdxInplaceMaskEdit* edit =
        ShowMasked([](TdxInplaceMaskEdit* e) { e->SetEditMask(u"(000) 000;1;_"); }, "(123) 456");
    if (typedFirst) {
      // Home skips the opening bracket and lands on index 1, so "9" replaces the "1".
      Key(VK_HOME);
      Type("9");
      ASSERT_EQ(Raw(edit), "(923) 456");
    }
    edit->DeleteSelection();  // the context menu's Delete
    Pump();
    EXPECT_EQ(Raw(edit), "(___) ___");
    EXPECT_TRUE(edit->GetModified());
    Key(VK_ESCAPE);
    EXPECT_EQ(Raw(edit), "(123) 456");
    EXPECT_FALSE(edit->GetModified());
  }
}

// Compares pictures: an unprotected editor that really holds "****" gives the reference pixels,
// and an editor holding "abcd" behind the password character must look identical. Both are
// captured after End, so the caret stands at the same place.
TEST_F(DxMaskCombinedTest, PasswordOverAMaskHidesTheTextButKeepsIt) {
  TdxInplaceMaskEdit* plain = ShowMasked([](TdxInplaceMaskEdit* e) { e->SetEditMask(u"cccc;0;_"); }, "****");
  Key(VK_END);
  const std::vector<COLORREF> stars = ClientPixels(plain);
  FreeForm(GetParentForm(plain));
  for (bool afterShow : {false, true}) {
    SCOPED_TRACE(afterShow ? "password set after show" : "password set before show");
    TdxInplaceMaskEdit* edit = ShowMasked(
        [&](TdxInplaceMaskEdit* e) {
          e->SetEditMask(u"cccc;0;_");
          if (!afterShow) e->SetPasswordChar(u'*');
        },
        "ab");
    if (afterShow) edit->SetPasswordChar(u'*');
    // The text is "ab__" and End stands behind index 3, so two Lefts reach index 2 and "cd" fills
    // the two blanks.
    Key(VK_END);
    Key(VK_LEFT);
    Key(VK_LEFT);
    Type("cd");
    Key(VK_END);
    EXPECT_EQ(Raw(edit), "abcd");
    EXPECT_EQ(ClientPixels(edit), stars);
    FreeForm(GetParentForm(edit));
  }
}

// The mask has five positions, so MaxLength reads 5 both after an earlier setting of 2 and after a
// later one of 3.
TEST_F(DxMaskCombinedTest, MaskDecidesTheLengthWhateverLengthIsSetAroundIt) {
  TdxInplaceMaskEdit* edit = ShowMasked(
      [](TdxInplaceMaskEdit* e) {
        e->SetMaxLength(2);
        e->SetEditMask(u"00000;0;_");
      },
      "");
  EXPECT_EQ(edit->MaxLength(), 5);
  edit->SetMaxLength(3);
  EXPECT_EQ(edit->MaxLength(), 5);
  Key(VK_HOME);
  Type("12345");
  EXPECT_EQ(Raw(edit), "12345");
  // With the caret behind the last position there is nothing to type over, so a sixth digit leaves
  // the text as it was.
  Key(VK_END);
  Type("6");
  EXPECT_EQ(Raw(edit), "12345");
}

}  // namespace

// Test support: the text, mask and memo editors driven through the screen's input path inside a host
// (tree list, data-aware grid, inspector), each host answering the same few questions, so that one
// table of cases runs in every container with the editor open and closed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dx/editors/dxInplaceEdit.h"
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MenuLoop.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/String.h"
#include "platform/win/Input.h"

// The cells every host offers: a plain text cell holding "abc", a cell with the mask "000;0;_"
// holding "123", and a memo cell holding "one" (the tree list has no memo cells). Each sits in a
// place the host can leave downwards.
enum class TEditorCell { Text, Mask, Memo };

class TEditorHost {
 public:
  virtual ~TEditorHost() = default;
  // Whether the host closes the editor on Esc and on Enter, or shows it again on the same cell
  // reloaded (the inspector).
  virtual bool KeysCloseEditor() { return true; }
  // The cell focused, its editor closed, the host holding the keyboard focus.
  virtual void FocusCell(TEditorCell Cell) = 0;
  virtual TdxInplaceEdit* OpenEditor() = 0;
  virtual TdxInplaceEdit* Editor() = 0;
  // The value the host keeps for the cell (what a closed editor saved), as text.
  virtual String Stored(TEditorCell Cell) = 0;
  // The focus is still on the cell FocusCell chose.
  virtual bool CellStillFocused() = 0;
  virtual void SetCellReadOnly(TEditorCell Cell, bool Value) = 0;
  virtual void SetTextCharCase(TEditCharCase Value) = 0;
  virtual void SetMemoWantTabs(bool) {}
  virtual void SetTextMaxLength(int Value) = 0;
  // The index of the first row shown (hosts that scroll rows).
  virtual int TopRow() { return 0; }
  // A screen point over the host's rows.
  virtual POINT InsideHost() { return POINT{}; }
  // A screen point on the host's form outside the host.
  virtual POINT Elsewhere() = 0;
};

// A button at the bottom right of the host's form, where Tab can take the focus.
inline void AddNextControl(TForm* Form) {
  auto* next = new TButton(Form);
  next->SetParent(Form);
  next->SetBounds(Form->ClientWidth() - 90, Form->ClientHeight() - 30, 80, 24);
}

inline void PumpInput() {
  for (int i = 0; i < 4; ++i) Application->ProcessMessages();
}

inline void Press(UINT Vk, UINT Modifiers = 0) {
  SimulateKeyPress(Vk, Modifiers);
  PumpInput();
}

inline void Type(const String& Text) {
  SimulateText(Text);
  PumpInput();
}

inline bool EditorOpen(TEditorHost& Host) {
  TdxInplaceEdit* editor = Host.Editor();
  return editor && editor->IsVisible();
}

// The editor's raw window text (a mask editor's blanks and literals included).
inline String EditorWindowText(TdxInplaceEdit* Editor) {
  if (auto* mask = dynamic_cast<TdxInplaceMaskEdit*>(Editor)) return mask->GetEditText();
  return Editor->Text();
}

// Exceptions that reach the application's handler while a case runs.
class TCaughtExceptions {
 public:
  TCaughtExceptions() {
    Application->OnException = [this](TObject*, Exception& E) { Messages.push_back(E.Message()); };
  }
  ~TCaughtExceptions() { Application->OnException = nullptr; }
  TCaughtExceptions(const TCaughtExceptions&) = delete;
  TCaughtExceptions& operator=(const TCaughtExceptions&) = delete;
  std::vector<String> Messages;
};

inline const char* CellName(TEditorCell Cell) {
  switch (Cell) {
    case TEditorCell::Text:
      return "text";
    case TEditorCell::Mask:
      return "mask";
    case TEditorCell::Memo:
      return "memo";
  }
  return "?";
}

inline String InitialText(TEditorCell Cell) {
  switch (Cell) {
    case TEditorCell::Text:
      return u"abc";
    case TEditorCell::Mask:
      return u"123";
    case TEditorCell::Memo:
      return u"one";
  }
  return String();
}

// Escape in a changed editor puts the text back and closes it without storing anything.
inline void CheckEscapeAbandonsTyping(TEditorHost& Host, TEditorCell Cell) {
  SCOPED_TRACE(CellName(Cell));
  Host.FocusCell(Cell);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  Type(u"7");
  EXPECT_NE(EditorWindowText(editor), InitialText(Cell));
  Press(VK_ESCAPE);
  if (Host.KeysCloseEditor()) {
    EXPECT_FALSE(EditorOpen(Host));
  } else if (EditorOpen(Host)) {
    EXPECT_EQ(EditorWindowText(Host.Editor()), InitialText(Cell));
  }
  EXPECT_EQ(Host.Stored(Cell), InitialText(Cell));
  EXPECT_TRUE(Host.CellStillFocused());
}

// A character typed on a cell whose editor is closed opens it and is its first text, whole: an
// emoji or a letter with a combining mark arrives as one character; leaving stores it.
struct TTypedOpening {
  TEditorCell Cell;
  const char* Typed;
  const char* Shown;   // the editor's window text after typing
  const char* Stored;  // what leaving with Ctrl+Enter stores
};

inline void CheckTypingOpensEditor(TEditorHost& Host, const TTypedOpening& Case) {
  SCOPED_TRACE(std::string(CellName(Case.Cell)) + " typed " + Case.Typed);
  Host.FocusCell(Case.Cell);
  if (Host.KeysCloseEditor()) {
    ASSERT_FALSE(EditorOpen(Host));
  }
  Type(S(Case.Typed));
  ASSERT_TRUE(EditorOpen(Host));
  EXPECT_EQ(EditorWindowText(Host.Editor()), S(Case.Shown));
  Press(VK_RETURN, 2);
  if (Host.KeysCloseEditor()) {
    EXPECT_FALSE(EditorOpen(Host));
  }
  EXPECT_EQ(Host.Stored(Case.Cell), S(Case.Stored));
}

// Backspace after an emoji takes the whole emoji, never half of it.
inline void CheckBackspaceTakesWholeEmoji(TEditorHost& Host) {
  Host.FocusCell(TEditorCell::Text);
  Type(S("a\xF0\x9F\x98\x80"));
  ASSERT_TRUE(EditorOpen(Host));
  ASSERT_EQ(Host.Editor()->Text(), S("a\xF0\x9F\x98\x80"));
  Press(VK_BACK);
  EXPECT_EQ(Host.Editor()->Text(), u"a");
}

// The value loaded into the editor is not an edit: Undo right after opening changes nothing.
inline void CheckUndoAfterOpeningKeepsValue(TEditorHost& Host, TEditorCell Cell) {
  SCOPED_TRACE(CellName(Cell));
  Host.FocusCell(Cell);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  const String shown = EditorWindowText(editor);
  Press('Z', 2);
  EXPECT_EQ(EditorWindowText(editor), shown);
  EXPECT_FALSE(editor->GetModified());
}

// A read-only cell's editor takes no editing key or character, and copying still works.
// WhileOpen: the cell is made read-only with its editor already open.
inline void CheckReadOnlyCellRefusesEditingKeys(TEditorHost& Host, TEditorCell Cell, bool WhileOpen = false) {
  SCOPED_TRACE(std::string(CellName(Cell)) + (WhileOpen ? " made read-only while open" : ""));
  if (!WhileOpen) Host.SetCellReadOnly(Cell, true);
  Clipboard()->SetAsText(u"99");
  Host.FocusCell(Cell);
  TdxInplaceEdit* editor = Host.OpenEditor();
  if (WhileOpen) {
    Host.SetCellReadOnly(Cell, true);
    PumpInput();
    editor = Host.Editor();
  }
  if (editor && editor->IsVisible()) {
    const String shown = EditorWindowText(editor);
    struct TKey {
      UINT Vk, Modifiers;
      const char* Name;
    };
    const TKey keys[] = {
        {VK_DELETE, 0, "Delete"}, {VK_BACK, 0, "Backspace"},      {'X', 2, "Ctrl+X"},
        {'V', 2, "Ctrl+V"},       {VK_INSERT, 1, "Shift+Insert"}, {VK_DELETE, 1, "Shift+Delete"},
        {'Z', 2, "Ctrl+Z"}};
    for (const TKey& key : keys) {
      SCOPED_TRACE(key.Name);
      Press(key.Vk, key.Modifiers);
      ASSERT_TRUE(EditorOpen(Host));
      EXPECT_EQ(EditorWindowText(editor), shown);
    }
    Type(u"5q");
    EXPECT_EQ(EditorWindowText(editor), shown);
    if (auto* text = dynamic_cast<TdxInplaceTextEdit*>(editor)) text->SelectAll();
    Press('C', 2);
    EXPECT_EQ(Clipboard()->AsText(), shown);
    Press(VK_ESCAPE);
  } else {
    Type(u"5q");
  }
  EXPECT_EQ(Host.Stored(Cell), InitialText(Cell));
}

// Enter in an open memo breaks the line and keeps the editor; Up inside the text moves the caret
// and keeps the cell; Ctrl+Enter hands Enter to the host, which stores both lines.
inline void CheckMemoEnterBreaksLine(TEditorHost& Host) {
  Host.FocusCell(TEditorCell::Memo);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  Press(VK_END, 2);
  Press(VK_RETURN);
  ASSERT_TRUE(EditorOpen(Host));
  Type(u"two");
  auto* memo = dynamic_cast<TdxInplaceMemoEdit*>(editor);
  ASSERT_NE(memo, nullptr);
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(0), u"one");
  EXPECT_EQ(memo->Lines()->Strings(1), u"two");
  Press(VK_UP);
  EXPECT_TRUE(EditorOpen(Host));
  EXPECT_TRUE(Host.CellStillFocused());
  Press(VK_RETURN, 2);
  if (Host.KeysCloseEditor()) {
    EXPECT_FALSE(EditorOpen(Host));
  }
  const String stored = Host.Stored(TEditorCell::Memo);
  EXPECT_TRUE(stored == u"one\r\ntwo" || stored == u"one\rtwo") << StringToUtf8(stored);
}

// Down with the memo's whole text selected leaves the cell, storing nothing new.
inline void CheckMemoDownWithWholeTextLeavesCell(TEditorHost& Host) {
  Host.FocusCell(TEditorCell::Memo);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  Press(VK_DOWN);
  EXPECT_FALSE(Host.CellStillFocused());
  EXPECT_EQ(Host.Stored(TEditorCell::Memo), u"one");
}

// An incomplete masked text keeps the editor open on its cell with the mask error; Escape then
// abandons it.
inline void CheckIncompleteMaskKeepsCell(TEditorHost& Host, UINT LeavingKey) {
  SCOPED_TRACE(LeavingKey);
  TCaughtExceptions caught;
  Host.FocusCell(TEditorCell::Mask);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  Type(u"4");
  ASSERT_EQ(EditorWindowText(editor), u"4__");
  Press(LeavingKey);
  ASSERT_EQ(caught.Messages.size(), 1u);
  EXPECT_EQ(caught.Messages[0], u"Invalid input value.  Use escape key to abandon changes");
  EXPECT_TRUE(EditorOpen(Host));
  EXPECT_TRUE(Host.CellStillFocused());
  EXPECT_EQ(EditorWindowText(editor), u"4__");
  Press(VK_ESCAPE);
  EXPECT_EQ(Host.Stored(TEditorCell::Mask), u"123");
}

// The column's or row's character case reaches the editor: typed letters show and store converted.
inline void CheckUpperCaseTyping(TEditorHost& Host) {
  Host.SetTextCharCase(ecUpperCase);
  Host.FocusCell(TEditorCell::Text);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  EXPECT_EQ(editor->Text(), u"ABC");
  EXPECT_TRUE(editor->IsFocused());
  if (auto* text = dynamic_cast<TdxInplaceTextEdit*>(editor)) {
    EXPECT_EQ(text->GetSelectionStart(), 0);
    EXPECT_EQ(text->GetSelectionLength(), 3);
  }
  Type(u"xy");
  ASSERT_TRUE(EditorOpen(Host));
  EXPECT_EQ(Host.Editor()->Text(), u"XY");
  Press(VK_RETURN, 2);
  EXPECT_EQ(Host.Stored(TEditorCell::Text), u"XY");
}

// F2 in an open editor puts the caret after the text: what is typed next is appended.
inline void CheckF2MovesCaretToEnd(TEditorHost& Host, TEditorCell Cell) {
  SCOPED_TRACE(CellName(Cell));
  Host.FocusCell(Cell);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  Press(VK_F2);
  ASSERT_TRUE(EditorOpen(Host));
  Type(u"z");
  EXPECT_EQ(editor->Text(), InitialText(Cell) + u"z");
}

// Ctrl+A in an open masked editor selects the whole text and types nothing.
inline void CheckMaskCtrlASelectsAll(TEditorHost& Host) {
  Host.FocusCell(TEditorCell::Mask);
  auto* editor = dynamic_cast<TdxInplaceMaskEdit*>(Host.OpenEditor());
  ASSERT_TRUE(editor && editor->IsVisible());
  Press(VK_HOME);
  Press('A', 2);
  ASSERT_TRUE(EditorOpen(Host));
  EXPECT_EQ(editor->GetEditText(), u"123");
  EXPECT_EQ(editor->GetSelectionStart(), 0);
  EXPECT_EQ(editor->GetSelectionLength(), 3);
  Type(u"9");
  EXPECT_EQ(editor->GetEditText(), u"9__");
}

// A memo that wants tabs takes Tab as a character, even inside a host that does not want tabs.
inline void CheckMemoWantTabsTakesTab(TEditorHost& Host) {
  Host.SetMemoWantTabs(true);
  Host.FocusCell(TEditorCell::Memo);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  Press(VK_END, 2);
  Press(VK_TAB);
  ASSERT_TRUE(EditorOpen(Host));
  EXPECT_TRUE(Host.CellStillFocused());
  EXPECT_EQ(editor->Text(), u"one\t");
}

// The editor's built-in context menu, once it was made (on first use).
inline TPopupMenu* EditorContextMenu(TdxInplaceEdit* Editor) {
  for (int i = 0; i < Editor->ComponentCount(); ++i)
    if (auto* menu = dynamic_cast<TPopupMenu*>(Editor->Components(i))) return menu;
  return nullptr;
}

// A point over the first characters of an editor's text.
inline POINT OverFirstCharacters(TControl* Control) {
  return Control->ClientToScreen(POINT{6, Control->Height() / 2});
}

// A right click in the open editor shows its own menu (Select All off with everything selected,
// the editing commands off in a read-only cell); a click elsewhere closes it without taking an item.
inline void CheckContextMenuClosedByClickElsewhere(TEditorHost& Host, TEditorCell Cell, bool ReadOnly) {
  SCOPED_TRACE(std::string(CellName(Cell)) + (ReadOnly ? " read-only" : ""));
  Host.SetCellReadOnly(Cell, ReadOnly);
  Clipboard()->SetAsText(u"99");
  Host.FocusCell(Cell);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  const String shown = EditorWindowText(editor);
  SimulateClick(TSimButton::Right, OverFirstCharacters(editor));
  SimulateClick(TSimButton::Left, Host.Elsewhere());
  PumpInput();
  EXPECT_FALSE(MenuLoopActive());
  TPopupMenu* menu = EditorContextMenu(editor);
  ASSERT_NE(menu, nullptr) << "no context menu was shown";
  auto enabled = [menu](const char16_t* Caption) {
    TMenuItem* item = menu->Items()->Find(Caption);
    return item && item->Enabled();
  };
  EXPECT_FALSE(enabled(u"Select &All"));
  EXPECT_TRUE(enabled(u"&Copy"));
  EXPECT_EQ(enabled(u"Cu&t"), !ReadOnly);
  EXPECT_EQ(enabled(u"&Paste"), !ReadOnly);
  EXPECT_EQ(enabled(u"&Delete"), !ReadOnly);
  EXPECT_EQ(EditorWindowText(editor), shown);
  if (EditorOpen(Host)) Press(VK_ESCAPE);
  EXPECT_EQ(Host.Stored(Cell), InitialText(Cell));
  Host.SetCellReadOnly(Cell, false);
}

// One wheel notch scrolls the host by the system's wheel lines, whether the wheel turns over a
// closed cell or over the open editor (which hands it to the host).
inline void CheckWheelNotchScrollsHost(TEditorHost& Host, bool OverOpenEditor) {
  SCOPED_TRACE(OverOpenEditor ? "over the open editor" : "over a closed cell");
  Host.FocusCell(TEditorCell::Text);
  ASSERT_EQ(Host.TopRow(), 0);
  POINT over{};
  if (OverOpenEditor) {
    TdxInplaceEdit* editor = Host.OpenEditor();
    ASSERT_TRUE(editor && editor->IsVisible());
    over = OverFirstCharacters(editor);
  } else {
    over = Host.InsideHost();
  }
  SimulateMouseMove(over);
  SimulateWheel(-120, over);
  PumpInput();
  EXPECT_EQ(Host.TopRow(), Mouse->WheelScrollLines());
  if (EditorOpen(Host)) Press(VK_ESCAPE);
}

// The editing and clipboard keys reach the open editor's text, with a selection and without, and
// none of them is taken by the host.
struct TClipboardStep {
  UINT Vk, Modifiers;
  const char* Name;
  std::string Text;       // the editor's window text after the key
  std::string Clipboard;  // the clipboard's text after it
};

inline void CheckClipboardKeys(TEditorHost& Host, TEditorCell Cell,
                               const std::vector<TClipboardStep>& Steps) {
  SCOPED_TRACE(CellName(Cell));
  Clipboard()->SetAsText(u"-");
  Host.FocusCell(Cell);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  for (const TClipboardStep& step : Steps) {
    SCOPED_TRACE(step.Name);
    Press(step.Vk, step.Modifiers);
    ASSERT_TRUE(EditorOpen(Host));
    EXPECT_TRUE(Host.CellStillFocused());
    EXPECT_EQ(EditorWindowText(editor), S(step.Text));
    EXPECT_EQ(Clipboard()->AsText(), S(step.Clipboard));
  }
  Press(VK_ESCAPE);
  EXPECT_EQ(Host.Stored(Cell), InitialText(Cell));
}

// The steps over a cell's three letters ("abc" in a text cell, "one" in a memo) opened with the
// whole text selected.
inline std::vector<TClipboardStep> TextClipboardSteps(TEditorCell Cell) {
  const std::string all = StringToUtf8(InitialText(Cell));
  const std::string first = all.substr(0, 1), firstTwo = all.substr(0, 2);
  const std::string second = all.substr(1, 1), last = all.substr(2);
  return {{'C', 2, "Ctrl+C", all, all},
          {VK_END, 0, "End", all, all},
          {VK_LEFT, 1, "Shift+Left", all, all},
          {VK_DELETE, 1, "Shift+Delete", firstTwo, last},
          {VK_HOME, 0, "Home", firstTwo, last},
          {VK_INSERT, 1, "Shift+Insert", last + firstTwo, last},
          {'Z', 2, "Ctrl+Z", firstTwo, last},
          {VK_END, 0, "End", firstTwo, last},
          {VK_LEFT, 1, "Shift+Left", firstTwo, last},
          {'X', 2, "Ctrl+X", first, second},
          {'V', 2, "Ctrl+V", firstTwo, second},
          {VK_BACK, 0, "Backspace", first, second},
          {VK_HOME, 0, "Home", first, second},
          {VK_DELETE, 0, "Delete", "", second}};
}

// The steps over the masked "123" ("000;0;_") opened with the whole text selected: the text keeps
// its length, cut and deleted places go blank, a paste fills them again.
inline std::vector<TClipboardStep> MaskClipboardSteps() {
  return {{'C', 2, "Ctrl+C", "123", "123"},
          {VK_HOME, 0, "Home", "123", "123"},
          {VK_DELETE, 1, "Shift+Delete", "_23", "1"},
          {VK_INSERT, 1, "Shift+Insert", "123", "1"},
          {VK_HOME, 0, "Home", "123", "1"},
          {'X', 2, "Ctrl+X", "_23", "1"},
          {'V', 2, "Ctrl+V", "123", "1"},
          {VK_HOME, 0, "Home", "123", "1"},
          {VK_DELETE, 0, "Delete", "_23", "1"}};
}

// The column's or row's maximum length limits typed and pasted text alike.
inline void CheckMaxLengthLimitsTypingAndPasting(TEditorHost& Host) {
  Host.SetTextMaxLength(2);
  Host.FocusCell(TEditorCell::Text);
  Type(u"xyz");
  ASSERT_TRUE(EditorOpen(Host));
  EXPECT_EQ(Host.Editor()->Text(), u"xy");
  Press(VK_RETURN, 2);
  EXPECT_EQ(Host.Stored(TEditorCell::Text), u"xy");
  Clipboard()->SetAsText(u"12345");
  Host.FocusCell(TEditorCell::Text);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  Press('V', 2);
  EXPECT_EQ(editor->Text(), u"12");
}

// Typing over the whole text the opened editor selects replaces it.
inline void CheckTypingReplacesWholeSelectedText(TEditorHost& Host, TEditorCell Cell) {
  SCOPED_TRACE(CellName(Cell));
  Host.FocusCell(Cell);
  TdxInplaceEdit* editor = Host.OpenEditor();
  ASSERT_TRUE(editor && editor->IsVisible());
  Type(u"58");
  EXPECT_EQ(EditorWindowText(editor), Cell == TEditorCell::Mask ? String(u"58_") : String(u"58"));
  Press(VK_ESCAPE);
}

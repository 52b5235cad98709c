// The open list of a pick row and of an image row in a shown inspector, ended the ways a user ends it:
// a click elsewhere, Escape, the inspector or its form hidden, the inspector freed. None of them takes
// the item the mouse highlighted; Enter does.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspctControl.h"
#include "platform/classes/StringList.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/WindowTree.h"

namespace {

void PumpEndings() { Application->ProcessMessages(); }

class TPickListInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

POINT EndingsScreenPoint(HWND Window, int X, int Y) {
  POINT p{X, Y};
  ClientToScreen(Window, &p);
  return p;
}

enum class TEndingsListRow { Pick, Image };

std::unique_ptr<TStringList> EndingsStrings(std::initializer_list<const char16_t*> Texts) {
  auto list = std::make_unique<TStringList>();
  for (const char16_t* text : Texts) list->Add(text);
  return list;
}

class DropDownListEndings : public ::testing::TestWithParam<TEndingsListRow> {
 protected:
  void SetUp() override {
    ResetInputState();
    FlushSimulatedInput();
    form_ = new TForm(nullptr);
    form_->SetBounds(100, 100, 420, 320);
    inspector_ = new TPickListInspector(form_);
    inspector_->SetParent(form_);
    inspector_->SetBounds(8, 8, 300, 200);
    if (GetParam() == TEndingsListRow::Pick) {
      auto* row = static_cast<TdxInspectorTextPickRow*>(inspector_->AddRow(TdxInspectorTextPickRow::StaticClass()));
      row->SetItems(EndingsStrings({u"Alpha", u"Beta", u"Gamma", u"Delta"}).get());
      row->SetText(u"Alpha");
      row_ = row;
      text_ = [row] { return row->Text(); };
    } else {
      auto* row = static_cast<TdxInspectorTextImageRow*>(inspector_->AddRow(TdxInspectorTextImageRow::StaticClass()));
      row->SetValues(EndingsStrings({u"Alpha", u"Beta", u"Gamma", u"Delta"}).get());
      row->SetDescriptions(EndingsStrings({u"first", u"second", u"third", u"fourth"}).get());
      row->SetText(u"Alpha");
      row_ = row;
      text_ = [row] { return row->Text(); };
    }
    row_->SetCaption(u"Kind");
    form_->Show();
    inspector_->SetFocus();
    inspector_->SetFocusedNode(row_->Node());
    PumpEndings();
  }
  void TearDown() override {
    delete form_;
    PumpEndings();
    ResetInputState();
  }

  TdxInplaceDropDownEdit* OpenList() {
    inspector_->ShowEditor();
    PumpEndings();
    auto* editor = dynamic_cast<TdxInplaceDropDownEdit*>(inspector_->InplaceEditor());
    EXPECT_NE(editor, nullptr);
    if (!editor) return nullptr;
    SimulateKeyPress(VK_DOWN, 4);  // Alt+Down
    PumpEndings();
    EXPECT_TRUE(editor->IsDroppedDown());
    return editor;
  }
  // Points the mouse at the list's third item, which hot tracking highlights.
  static TCustomListBox* List(TdxInplaceDropDownEdit* Editor) {
    return dynamic_cast<TCustomListBox*>(Editor->DropDownWindow);
  }
  void HighlightThirdItem(TdxInplaceDropDownEdit* Editor) {
    auto* list = List(Editor);
    ASSERT_NE(list, nullptr);
    RECT item = list->ItemRect(2);
    SimulateMouseMove(EndingsScreenPoint(list->Handle(), item.left + 5, (item.top + item.bottom) / 2));
    PumpEndings();
    EXPECT_EQ(list->ItemIndex(), 2);
  }

  VirtualClockScope clock_;
  TForm* form_ = nullptr;
  TPickListInspector* inspector_ = nullptr;
  TdxInspectorRow* row_ = nullptr;
  std::function<String()> text_;
};

TEST_P(DropDownListEndings, AClickElsewhereOnTheFormClosesTheListKeepingTheValue) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  HWND list = List(editor)->Handle();
  SimulateClick(TSimButton::Left, EndingsScreenPoint(form_->Handle(), 380, 280));
  PumpEndings();
  EXPECT_FALSE(editor->IsDroppedDown());
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(editor->Text(), u"Alpha");
  inspector_->HideEditor();
  PumpEndings();
  EXPECT_EQ(text_(), u"Alpha");
}

TEST_P(DropDownListEndings, HidingTheInspectorClosesTheListKeepingTheValue) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  HWND list = List(editor)->Handle();
  inspector_->Hide();
  PumpEndings();
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(text_(), u"Alpha");
}

TEST_P(DropDownListEndings, HidingTheFormClosesTheListKeepingTheValue) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  HWND list = List(editor)->Handle();
  form_->Hide();
  PumpEndings();
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(text_(), u"Alpha");
}

TEST_P(DropDownListEndings, FreeingTheInspectorWithTheListOpenTakesTheListAway) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  HWND list = List(editor)->Handle();
  delete inspector_;
  inspector_ = nullptr;
  PumpEndings();
  EXPECT_FALSE(IsWindow(list) && IsWindowVisible(list));
  SimulateClick(TSimButton::Left, EndingsScreenPoint(form_->Handle(), 380, 280));
  PumpEndings();
}

TEST_P(DropDownListEndings, EscapeClosesTheListKeepingTheValueAndTheEditorOpen) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  SimulateKeyPress(VK_ESCAPE);
  PumpEndings();
  EXPECT_FALSE(editor->IsDroppedDown());
  EXPECT_EQ(editor->Text(), u"Alpha");
  EXPECT_EQ(inspector_->InplaceEditor(), editor);
}

TEST_P(DropDownListEndings, EnterTakesTheHighlightedItem) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  SimulateKeyPress(VK_RETURN);
  PumpEndings();
  EXPECT_FALSE(editor->IsDroppedDown());
  EXPECT_EQ(editor->Text(), u"Gamma");
}

INSTANTIATE_TEST_SUITE_P(Rows, DropDownListEndings, ::testing::Values(TEndingsListRow::Pick, TEndingsListRow::Image),
                         [](const auto& Info) { return Info.param == TEndingsListRow::Pick ? "Pick" : "Image"; });

}  // namespace

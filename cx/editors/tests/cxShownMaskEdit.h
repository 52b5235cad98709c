// Test support: a mask edit on a shown form on the virtual clock, typed into through the screen's
// input path, with the mode's split checked against the text the user sees.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMaskEditRegExprMode.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/rtl/String.h"
#include "platform/win/Input.h"

namespace shown_mask_edit {

inline std::string U8(const String& s) { return StringToUtf8(s); }
inline String U16(std::string_view s) { return Utf8ToString(s); }

class ShownMaskEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushSimulatedInput();
    ResetInputState();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(100, 100, 320, 160);
    edit_ = MakeEdit(10, 10);
  }
  void TearDown() override {
    form_.reset();
    FlushSimulatedInput();
    ResetInputState();
  }

  TcxMaskEdit* MakeEdit(int left, int top) {
    auto* edit = new TcxMaskEdit(form_.get());
    edit->SetParent(form_.get());
    edit->SetBounds(left, top, 200, 24);
    return edit;
  }
  TcxMaskEditProperties* Props(TcxMaskEdit* edit = nullptr) {
    return static_cast<TcxMaskEditProperties*>((edit ? edit : edit_)->Properties());
  }
  void ShowAndFocus() {
    form_->Show();
    edit_->SetFocus();
    Settle();
  }
  void Settle() { Application->ProcessMessages(); }
  void Type(std::string_view text) {
    SimulateText(U16(text));
    Settle();
  }
  void Press(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Settle();
  }
  void Select(int start, int length) {
    edit_->SetSelStart(start);
    edit_->SetSelLength(length);
    Settle();
  }
  std::string Text() { return U8(edit_->Text()); }
  // The split a regular-expression mode keeps must be the text shown, once it is made.
  void ExpectSplitIsText() {
    auto* mode = dynamic_cast<TcxMaskEditRegExprMode*>(edit_->Mode());
    ASSERT_NE(mode, nullptr);
    if (mode->Left.empty() && mode->Right.empty()) return;
    EXPECT_EQ(U8(mode->Left + mode->Right), Text());
    // The completing mode places its split lazily, at its next key.
    if (!dynamic_cast<TcxMaskEditRegExprExMode*>(mode) && edit_->SelLength() == 0) {
      EXPECT_EQ(static_cast<int>(mode->Left.size()), edit_->SelStart()) << U8(mode->Left);
    }
  }

  VirtualClockScope clock_;
  std::unique_ptr<TForm> form_;
  TcxMaskEdit* edit_ = nullptr;
};

}  // namespace shown_mask_edit

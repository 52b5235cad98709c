// Test support: a tree list on a shown form, typed into through the screen's input path on the
// virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "dx/treelist/dxTLControl.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/String.h"
#include "platform/win/Windows.h"

class DxTLUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreenSize(1024, 768);
    ResetInputState();
    FlushSimulatedInput();
    SetCursorPos(1020, 760);
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 520, 340);
    list_ = new TCustomdxTreeListControl(form_);
    list_->SetParent(form_);
    list_->SetBounds(10, 10, 460, 260);
  }
  void TearDown() override {
    delete form_;
    Pump();
    ResetInputState();
    FlushSimulatedInput();
  }

  // Columns of 100 pixels captioned Name, City, Code.
  void AddColumns(int Count) {
    static const char* captions[] = {"Name", "City", "Code"};
    for (int i = 0; i < Count; ++i) {
      TdxTreeListColumn* c = list_->CreateColumnOf<TdxTreeListColumn>(form_);
      c->SetCaption(Utf8ToString(captions[i % 3]));
      c->SetWidth(100);
    }
  }
  // A row (a child of Parent when given) with the texts of its cells.
  TdxTreeListNode* AddRow(std::initializer_list<const char*> Texts, TdxTreeListNode* Parent = nullptr) {
    TdxTreeListNode* n = Parent ? Parent->AddChild() : list_->Add();
    int c = 0;
    for (const char* t : Texts) n->SetString(c++, Utf8ToString(t));
    return n;
  }
  void Show() {
    form_->Show();
    Pump();
  }
  // Shows the form and gives the tree list the keyboard focus.
  void ShowFocused() {
    Show();
    list_->SetFocus();
    Pump();
  }

  static void Pump() { Application->ProcessMessages(); }
  static void Key(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Pump();
  }
  static void Type(const char* utf8) {
    SimulateText(Utf8ToString(utf8));
    Pump();
  }

  VirtualClockScope clock_;
  TForm* form_ = nullptr;
  TCustomdxTreeListControl* list_ = nullptr;
};

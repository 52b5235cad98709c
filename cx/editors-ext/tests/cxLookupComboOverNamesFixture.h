// Test support: a lookup combo box on a shown form over a list of named records (ID 1, 2, ... in the
// order given), with a text edit below it to click on, driven through the screen's input path.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"

class LookupComboOverNamesTest : public CxControlsTest {
 protected:
  void ShowOver(std::initializer_list<const char16_t*> ANames) {
    form_ = MakeForm(100, 100, 400, 300);
    list_ = new TMemoryDataSet(form_);
    list_->AddFieldDef(u"ID", ftInteger);
    list_->AddFieldDef(u"NAME", ftWideString, 40);
    int id = 0;
    for (const char16_t* name : ANames) list_->AddRow({++id, Variant(String(name))});
    list_->Open();
    source_ = new TDataSource(form_);
    source_->SetDataSet(list_);
    combo_ = Add<TcxLookupComboBox>(form_, 10, 10, 200, 24);
    TcxLookupComboBoxProperties* p = combo_->Properties();
    p->SetListSource(source_);
    p->SetKeyFieldNames(u"ID");
    p->SetListFieldNames(u"NAME");
    elsewhere_ = Add<TcxTextEdit>(form_, 10, 200, 200, 24);
    form_->Show();
    Settle();
    Click(combo_, 8, combo_->Height() / 2);
  }

  static void Settle() {
    for (int i = 0; i < 4; ++i) Pump();
  }
  // AKeys typed as a user types them: u'\b' is Backspace, u'\x7f' Delete, anything else a character.
  static void Perform(const String& AKeys) {
    String run;
    auto flush = [&] {
      if (!run.empty()) SimulateText(run);
      run.clear();
      Settle();
    };
    for (Char c : AKeys) {
      if (c == u'\b' || c == u'\x7f') {
        flush();
        SimulateKeyPress(c == u'\b' ? VK_BACK : VK_DELETE);
        Settle();
      } else {
        run += c;
      }
    }
    flush();
  }
  TcxLookupDBGrid* List() { return combo_->Properties()->Grid(); }
  // The screen point in the middle of the list's laid-out row ARow.
  POINT ListRowPoint(int ARow) {
    const RECT r = List()->ViewInfo()->Rows.at(ARow)->Bounds;
    return List()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  void ClickElsewhere() { Click(elsewhere_, 20, elsewhere_->Height() / 2); }

  TForm* form_ = nullptr;
  TMemoryDataSet* list_ = nullptr;
  TDataSource* source_ = nullptr;
  TcxLookupComboBox* combo_ = nullptr;
  TcxTextEdit* elsewhere_ = nullptr;
};

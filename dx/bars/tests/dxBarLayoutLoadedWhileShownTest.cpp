// A stored toolbar layout loaded while the bars are on the screen: with a sub-item's menu open, and
// with the customizing form open, whose lists and options show what the layout brought.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarSubItem.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"

namespace layout_loaded_while_shown {

namespace fs = std::filesystem;

// Loads a saved layout into bars that are already drawn, and checks that the open menu or
// customizing form follows it. SetUp builds a form whose manager has one docked toolbar linking a
// three-button sub-item and the first button; each button's click appends its name to clicked_.
// The tests save to an INI file, change the live bars, load the file back, and then compare.
// Clicks are simulated at link centres, so the bars must be shown and messages pumped before a
// link's position is asked for.
class BarLayoutLoadedWhileShown : public testing::Test {
 protected:
  void SetUp() override {
    FlushSimulatedInput();
    ResetInputState();
    // The process id keeps test processes running at the same time from sharing one file.
    file_ = fs::temp_directory_path() / ("dxbar-layout-shown-" + std::to_string(::getpid()) + ".ini");
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetName(u"ShownForm");
    form_->SetBounds(40, 40, 600, 400);
    manager_ = new TdxBarManager(form_.get());
    manager_->SetName(u"Bars");
    sub_ = new TdxBarSubItem(form_.get());
    sub_->SetName(u"subFile");
    sub_->SetCaption(u"&Файл");
    for (const char16_t* name : {u"btnOpen", u"btnSave", u"btnPrint"}) {
      auto* button = new TdxBarButton(form_.get());
      button->SetName(name);
      button->SetCaption(String(u"&") + name);
      button->OnClick = [this, button](TObject*) { clicked_.push_back(button->Name()); };
      buttons_.push_back(button);
      sub_->ItemLinks()->Add()->SetItem(button);
    }
    toolbar_ = manager_->Bars()->Add();
    toolbar_->SetCaption(u"Стандартная");
    toolbar_->SetDockingStyle(dsTop);
    toolbar_->ItemLinks()->Add()->SetItem(sub_);
    toolbar_->ItemLinks()->Add()->SetItem(buttons_[0]);
    toolbar_->SetVisible(true);
    form_->Show();
    Pump();
  }
  void TearDown() override {
    // Customizing ends while the manager still exists; resetting the form afterwards frees the
    // components it owns, so the raw pointers below dangle from then on.
    if (manager_) manager_->SetCustomizing(false);
    Pump();
    form_.reset();
    std::error_code ignored;
    fs::remove(file_, ignored);
    FlushSimulatedInput();
    ResetInputState();
  }
  static void Pump() {
    Application->ProcessMessages();
    Application->ProcessMessages();
  }
  String File() const { return Utf8ToString(file_.string()); }
  // ItemRect is relative to the bar control, so its centre is converted to screen coordinates: a
  // rect from (10, 0) to (50, 20) gives (30, 10) before the conversion. The link's collection must
  // have a bar control at the time.
  POINT OnScreen(TdxBarItemLink* Link) {
    RECT r = Link->ItemRect();
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(Link->Owner()->BarControl()->Handle(), &p);
    return p;
  }
  void ClickAt(POINT P) {
    // Virtual time moves on before each click, so that two clicks at one place are not
    // simultaneous.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, P);
    Pump();
  }

  VirtualClockScope clock_;
  fs::path file_;
  std::unique_ptr<TForm> form_;
  TdxBarManager* manager_ = nullptr;
  TdxBarSubItem* sub_ = nullptr;
  std::vector<TdxBarButton*> buttons_;
  TdxBar* toolbar_ = nullptr;
  std::vector<String> clicked_;
};

TEST_F(BarLayoutLoadedWhileShown, SubItemMenuOpenWhileItsLinksAreReadStillWorksAfterwards) {
  manager_->SaveToIniFile(File());
  // The higher index goes first: deleting link 0 first would move btnPrint to index 1 and leave
  // nothing at 2. Only btnSave remains in the menu that is opened.
  delete sub_->ItemLinks()->Items(2);
  delete sub_->ItemLinks()->Items(0);
  ClickAt(OnScreen(toolbar_->ItemLinks()->Items(0)));
  ASSERT_NE(nullptr, sub_->ItemLinks()->BarControl()) << "the sub-item's menu is open";
  manager_->LoadFromIniFile(File());
  Pump();
  // Three, not four: the links read replace the one left in the menu instead of following it.
  ASSERT_EQ(3, sub_->ItemLinks()->Count());
  // Open or closed by the load, the menu offers the links read, and the last one runs its item.
  if (!sub_->ItemLinks()->BarControl()) ClickAt(OnScreen(toolbar_->ItemLinks()->Items(0)));
  ASSERT_NE(nullptr, sub_->ItemLinks()->BarControl());
  TdxBarItemLink* print = sub_->ItemLinks()->Items(2);
  ASSERT_NE(nullptr, print->Control());
  ClickAt(OnScreen(print));
  // Comparing the whole list also proves that the click ran once and that opening the menu ran no
  // button.
  EXPECT_EQ(std::vector<String>{u"btnPrint"}, clicked_);
  EXPECT_EQ(nullptr, sub_->ItemLinks()->BarControl());
}

TEST_F(BarLayoutLoadedWhileShown, CustomizingFormListsTheBarsAndShowsTheOptionsALayoutBrings) {
  TdxBar* format = manager_->Bars()->Add();
  format->SetCaption(u"Формат 😀");
  format->SetDockingStyle(dsTop);
  format->ItemLinks()->Add()->SetItem(buttons_[2]);
  format->SetVisible(true);
  manager_->SetLargeIcons(true);
  manager_->SaveToIniFile(File());
  // The bar and the large icons are undone after saving, so whatever the form shows later can only
  // come from the load.
  delete format;
  manager_->SetLargeIcons(false);
  Pump();
  manager_->SetCustomizing(true);
  Pump();
  TdxBarCustomizingForm* customizing = GetCustomizingForm();
  ASSERT_NE(nullptr, customizing);
  ASSERT_EQ(1, customizing->BarsListBox->Count());
  manager_->LoadFromIniFile(File());
  Pump();
  ASSERT_EQ(2, manager_->Bars()->Count());
  EXPECT_TRUE(manager_->LargeIcons());
  EXPECT_TRUE(customizing->CBLargeIconsEx->Checked() || customizing->CBLargeIcons->Checked());
  ASSERT_EQ(2, customizing->BarsListBox->Count());
  // The caption holds a surrogate pair, so this also checks that such text survives the file and
  // the list.
  EXPECT_EQ(u"Формат 😀", customizing->BarsListBox->Items()->Strings(1));
  EXPECT_EQ(manager_->Bars()->Items(1), customizing->BarsListBox->Bars(1));
}

}  // namespace layout_loaded_while_shown

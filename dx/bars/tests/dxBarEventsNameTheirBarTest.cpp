// The bar events of the manager with the bars they name, in the order a user's changes fire them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarManager.h"
#include "platform/forms/Forms.h"

namespace {

struct TBarsForm {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TdxBarManager* Manager = new TdxBarManager(Form.get());
  TdxBar* Add() { return Manager->Bars()->Add(); }
};

// Each event names the bar it is about; deleting a bar tells, freeing the manager does not.
TEST(dxBarEvents, AddVisibleChangeAndDeleteNameTheirBar) {
  auto f = std::make_unique<TBarsForm>();
  f->Form->SetBounds(0, 0, 400, 300);
  std::vector<std::pair<std::u16string, TdxBar*>> log;
  auto record = [&log](const char16_t* what) {
    return [&log, what](TObject* Sender, TdxBar* Bar) {
      (void)Sender;
      log.emplace_back(what, Bar);
    };
  };
  f->Manager->OnBarAdd = record(u"add");
  f->Manager->OnBarVisibleChange = record(u"visible");
  f->Manager->OnBarDelete = record(u"delete");
  TdxBar* bar = f->Add();
  bar->SetDockingStyle(dsTop);
  bar->SetVisible(true);
  bar->SetVisible(true);
  delete bar;
  TdxBar* kept = f->Add();
  const auto expected = std::vector<std::pair<std::u16string, TdxBar*>>{
      {u"add", bar}, {u"visible", bar}, {u"delete", bar}, {u"visible", bar}, {u"add", kept}};
  EXPECT_EQ(log, expected);
  log.clear();
  f.reset();
  for (const auto& [what, who] : log) EXPECT_NE(what, u"delete");
}

}  // namespace

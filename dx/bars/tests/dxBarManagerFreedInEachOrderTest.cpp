// A shown form's manager, its items, a placed dock holding a bar, and an image list, freed one by
// one in each order before the form: what is left keeps working and the form goes cleanly.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/ImgList.h"

namespace {

class DxBarManagerFreedInEachOrderTest : public DxBarUiTest {};

TEST_F(DxBarManagerFreedInEachOrderTest, AnyOrderBeforeTheForm) {
  enum TPart { Manager, Item, Dock, Images };
  std::vector<TPart> order{Manager, Item, Dock, Images};
  std::sort(order.begin(), order.end());
  do {
    std::string name;
    for (TPart p : order) name += "MIDL"[p];
    SCOPED_TRACE(name);
    if (!form) {
      MakeForm();
      form->Show();
      Pump();
    }
    auto* images = new TImageList(form);
    manager->SetImages(images);
    auto* dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetBounds(0, 200, 400, 40);
    dock->SetBarManager(manager);
    TdxBar* top = MakeTopBar(u"Top", 0);
    TdxBarButton* shared = AddButton(top, u"Shared");
    shared->SetImageIndex(0);
    top->SetVisible(true);
    TdxBar* placed = manager->Bars()->Add();
    placed->SetCaption(u"Placed");
    placed->ItemLinks()->Add()->SetItem(shared);
    placed->SetDockControl(dock);
    placed->SetVisible(true);
    Pump();

    TdxBarManager* alive = manager;
    for (TPart p : order) {
      switch (p) {
        case Manager:
          delete manager;
          manager = alive = nullptr;
          break;
        case Item:
          if (alive) delete shared;
          break;
        case Dock:
          delete dock;
          break;
        case Images:
          delete images;
          break;
      }
      Pump();
      if (alive) {
        // The bar the manager still has stays shown.
        EXPECT_TRUE(top->Visible());
        EXPECT_NE(top->Control(), nullptr);
      }
    }
    EXPECT_TRUE(exceptions.empty());
    delete form;
    form = nullptr;
    Pump();
    EXPECT_FALSE(dxbars_internal::BarHooksInstalled());
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace

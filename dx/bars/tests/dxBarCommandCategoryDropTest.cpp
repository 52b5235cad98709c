// At design time a command dragged from the customizing form's command list onto another entry of
// its category list changes its category and moves it behind that category's last command.
#include <vector>

#include "dx/bars/dxBarCategories.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarCommandCategoryDropTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    while (manager->Categories()->Count() < 1) manager->Categories()->Add(u"File");
    manager->Categories()->Add(u"Edit");
    manager->Categories()->Add(u"View");
    // The tests count on Open and Save being in category 0. The commands made below go to 1 and 2,
    // so the items start out grouped by category.
    MakeFloatingBar(20, 20, {u"Open", u"Save"});
    NewItem(u"Cut", 1);
    NewItem(u"Paste", 1);
    NewItem(u"Zoom", 2);
    customizing = StartDesignTimeCustomizing(manager);
    ASSERT_NE(customizing, nullptr);
    Pump();
  }
  void TearDown() override {
    // Customizing has to end while the manager still exists, so it comes before the base class's
    // teardown.
    EndDesignTimeCustomizing(manager);
    DxBarUiTest::TearDown();
  }
  void NewItem(const String& Caption, int Category) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(Caption);
    button->SetCategory(Category);
  }
  // This is the manager's own order of items, across all categories, and so shows where a moved
  // command was put.
  std::vector<String> ItemOrder() const {
    std::vector<String> captions;
    for (int i = 0; i < manager->ItemCount(); ++i) captions.push_back(manager->Items(i)->Caption());
    return captions;
  }
  // An unknown caption gives null, which the tests do not check, so they must ask only for
  // captions created in SetUp.
  TdxBarItem* Item(const String& Caption) const {
    for (int i = 0; i < manager->ItemCount(); ++i)
      if (manager->Items(i)->Caption() == Caption) return manager->Items(i);
    return nullptr;
  }
  POINT CategoryEntry(int Index) const {
    return customizing->LCategories->ClientToScreen(CentreOf(customizing->LCategories->ItemRect(Index)));
  }
  // Presses on the first command of the selected category, drags it to Target and releases there.
  void DragFirstCommandTo(POINT Target) {
    // The command list shows the selected category, so a test has to click a category entry first.
    // Row 0 must exist there.
    const POINT press =
        customizing->LCommands->ClientToScreen(CentreOf(customizing->LCommands->ItemRect(0)));
    // The simulated clock moves on, so this press is separated in time from the click that
    // selected the category.
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, press);
    // The first move takes the pointer 8 pixels away in both directions to turn the press into a
    // drag. The target is then approached from one pixel beside it, so a move still arrives when
    // the pointer gets there.
    SimulateMouseMove(POINT{press.x + 8, press.y + 8});
    SimulateMouseMove(POINT{Target.x + 1, Target.y});
    SimulateMouseMove(Target);
    SimulateMouseUp(TSimButton::Left, Target);
    Pump();
  }

  TdxBarCustomizingForm* customizing = nullptr;
};

TEST_F(DxBarCommandCategoryDropTest, ACommandDroppedOnAnotherCategoryMovesBehindItsLastCommand) {
  ASSERT_EQ(ItemOrder(), (std::vector<String>{u"Open", u"Save", u"Cut", u"Paste", u"Zoom"}));
  ClickAt(CategoryEntry(0));
  DragFirstCommandTo(CategoryEntry(1));
  EXPECT_FALSE(manager->Dragging());
  EXPECT_EQ(Item(u"Open")->Category(), 1);
  // Open lands directly behind Paste, the last command of category 1, and not at the end of the
  // list, so Zoom stays behind it.
  EXPECT_EQ(ItemOrder(), (std::vector<String>{u"Save", u"Cut", u"Paste", u"Open", u"Zoom"}));

  // Onto the last category: to the end of the items.
  ClickAt(CategoryEntry(0));
  // Save is now the only command left in category 0, and therefore the first row. It goes behind
  // Zoom.
  DragFirstCommandTo(CategoryEntry(2));
  EXPECT_EQ(Item(u"Save")->Category(), 2);
  EXPECT_EQ(ItemOrder(), (std::vector<String>{u"Cut", u"Paste", u"Open", u"Zoom", u"Save"}));
}

TEST_F(DxBarCommandCategoryDropTest, ADropOnItsOwnCategoryOrBelowTheEntriesChangesNothing) {
  ClickAt(CategoryEntry(1));
  // Cut is the first of two commands in its category. A drop treated as a move would put it behind
  // Paste, which the comparison of the order below would reveal.
  DragFirstCommandTo(CategoryEntry(1));
  EXPECT_EQ(Item(u"Cut")->Category(), 1);

  TListBox* list = customizing->LCategories;
  const RECT last = list->ItemRect(list->Count() - 1);
  // The drop point lies 5 pixels under the last entry and must still be inside the list. Without
  // that room the test would drop somewhere else.
  ASSERT_LT(last.bottom + 6, list->ClientHeight());
  DragFirstCommandTo(list->ClientToScreen(POINT{last.left + 10, last.bottom + 5}));
  EXPECT_EQ(Item(u"Cut")->Category(), 1);
  EXPECT_EQ(ItemOrder(), (std::vector<String>{u"Open", u"Save", u"Cut", u"Paste", u"Zoom"}));
  // Nothing was put onto a bar either.
  EXPECT_EQ(manager->Bars()->Items(0)->ItemLinks()->Count(), 2);
}

TEST_F(DxBarCommandCategoryDropTest, OverTheCategoriesTheCursorTellsWhereTheCommandCanGo) {
  ClickAt(CategoryEntry(0));
  TListBox* list = customizing->LCategories;
  const RECT last = list->ItemRect(list->Count() - 1);
  const POINT belowEntries = list->ClientToScreen(POINT{last.left + 10, last.bottom + 5});
  const POINT press = customizing->LCommands->ClientToScreen(CentreOf(customizing->LCommands->ItemRect(0)));
  // Cursors and selected indexes share this one vector, which works because a cursor is a number.
  // The expected values are therefore read in pairs: a cursor, then the index selected at that
  // moment.
  std::vector<TCursor> seen;
  auto look = [&] { seen.push_back(Screen->Cursor()); };
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, press);
  SimulateMouseMove(POINT{press.x + 8, press.y + 8});
  // Moving and looking are separate steps, so the drag gets to handle a move before its cursor and
  // selection are read. The last step releases the button, which the drag needs in order to end.
  OnIdleSteps({[&] { SimulateMouseMove(CategoryEntry(2)); }, look,
               [&] { seen.push_back(list->ItemIndex()); },
               [&] { SimulateMouseMove(belowEntries); }, look,
               [&] { seen.push_back(list->ItemIndex()); },
               [&] { SimulateMouseUp(TSimButton::Left, belowEntries); }});
  RunIdleDrivenDrag(manager);
  // DXBARDRAGCURSOR on an entry, which is selected; DXBARDRAGNODROPCURSOR below them, where the
  // command's own category is selected again.
  EXPECT_EQ(seen, (std::vector<TCursor>{1041, 2, 1043, 0}));
  // The entry for category 2 was selected on the way, but passing over it must not change the
  // command. Only a drop does.
  EXPECT_EQ(Item(u"Open")->Category(), 0);
}

}  // namespace

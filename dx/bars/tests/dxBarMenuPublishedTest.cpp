// What popup menus and sub-items publish comes back from the form file: their handlers, named there
// and bound to the form's methods when it is read, their manager, and the items' glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/Published.h"

namespace {

// A form that logs each handler call with the sender's name, so one list shows which handler ran,
// for which component and in what order. The handlers cast the sender to TComponent unchecked, so
// they may be bound only to events sent by components.
class TDxBarMenuPublishedForm : public TForm {
  TRENVIK_CLASS(TDxBarMenuPublishedForm, TForm);

 public:
  explicit TDxBarMenuPublishedForm(TComponent* AOwner) : TForm(AOwner) {}

  void MenuPopup(TObject* Sender) { Calls.push_back(u"popup " + static_cast<TComponent*>(Sender)->Name()); }
  void MenuCloseUp(TObject* Sender) { Calls.push_back(u"close " + static_cast<TComponent*>(Sender)->Name()); }
  void MenuDetaching(TObject* Sender) {
    Calls.push_back(u"detach " + static_cast<TComponent*>(Sender)->Name());
  }

  std::vector<String> Calls;
};

// These names are what MethodAddress looks up and what the form file carries. Changing one means
// changing the strings in the builder and in the expected lines too.
TRENVIK_PUBLISHED(TDxBarMenuPublishedForm) {
  P.Method("MenuPopup", &TDxBarMenuPublishedForm::MenuPopup);
  P.Method("MenuCloseUp", &TDxBarMenuPublishedForm::MenuCloseUp);
  P.Method("MenuDetaching", &TDxBarMenuPublishedForm::MenuDetaching);
}

// A form whose manager has a sub-item, and a popup menu, each with its handlers bound by name.
std::unique_ptr<TDxBarMenuPublishedForm> DxBarMenuPublishedDesigned() {
  // The form owns every component made below, so the returned pointer is all a caller has to keep.
  auto form = std::make_unique<TDxBarMenuPublishedForm>(nullptr);
  form->SetName(u"HandlersForm");
  auto* manager = new TdxBarManager(form.get());
  manager->SetName(u"BarManager");
  auto* file = new TdxBarSubItem(form.get());
  file->SetName(u"FileMenu");
  file->SetCaption(u"&File");
  file->SetCategory(0);
  // The handlers are bound by their published names and not with lambdas, since the first test
  // expects those names in the form's text.
  file->OnPopup = MethodAddress<void(TObject*)>(form.get(), u"MenuPopup");
  file->OnCloseUp = MethodAddress<void(TObject*)>(form.get(), u"MenuCloseUp");
  file->OnDetaching = MethodAddress<void(TObject*)>(form.get(), u"MenuDetaching");
  // No manager is handed to the menu here. The tests on its manager rely on it having taken the
  // form's BarManager by itself.
  auto* context = new TdxBarPopupMenu(form.get());
  context->SetName(u"ContextMenu");
  context->OnPopup = MethodAddress<void(TObject*)>(form.get(), u"MenuPopup");
  context->OnCloseUp = MethodAddress<void(TObject*)>(form.get(), u"MenuCloseUp");
  return form;
}

TEST(DxBarMenuPublishedTest, TheMenusHandlersAreWrittenByNameAndBoundWhenTheFormIsRead) {
  // The designed form is gone after this statement; only its text is left to build the second form
  // from.
  const String text = FormText(DxBarMenuPublishedDesigned().get());
  // The leading space keeps a longer property name that merely ends in Glyph.Data from matching.
  EXPECT_EQ(text.find(u" Glyph.Data"), String::npos) << "an empty glyph is not written\n"
                                                     << StringToUtf8(text);
  for (const char16_t* line :
       {u"OnPopup = MenuPopup", u"OnCloseUp = MenuCloseUp", u"OnDetaching = MenuDetaching"})
    EXPECT_NE(text.find(line), String::npos) << StringToUtf8(line) << "\n" << StringToUtf8(text);

  std::unique_ptr<TDxBarMenuPublishedForm> read(ReadBarsForm<TDxBarMenuPublishedForm>(text));
  auto* file = dynamic_cast<TdxBarSubItem*>(read->FindComponent(u"FileMenu"));
  auto* context = dynamic_cast<TdxBarPopupMenu*>(read->FindComponent(u"ContextMenu"));
  ASSERT_NE(file, nullptr);
  ASSERT_NE(context, nullptr);
  // The sub-item raises its events through its own methods. The popup menu's handlers are called
  // directly further down, because showing that menu would run its modal loop.
  file->Popup();
  file->CloseUp();
  file->Detaching();
  // Checked before the calls, so a handler that was not bound fails here and is not called while
  // empty.
  ASSERT_TRUE(context->OnPopup);
  ASSERT_TRUE(context->OnCloseUp);
  context->OnPopup(context);
  context->OnCloseUp(context);
  // The read form started with an empty log, so these five entries, in this order, come from the
  // calls above alone.
  EXPECT_EQ(read->Calls, (std::vector<String>{u"popup FileMenu", u"close FileMenu", u"detach FileMenu",
                                              u"popup ContextMenu", u"close ContextMenu"}));
}

// The items that show a glyph keep it in the form file: buttons, edits and sub-items.
TEST(DxBarMenuPublishedTest, GlyphsOfButtonsEditsAndSubItemsComeBackFromTheFormFile) {
  std::unique_ptr<TDxBarMenuPublishedForm> designed = DxBarMenuPublishedDesigned();
  auto* button = new TdxBarButton(designed.get());
  button->SetName(u"PrintButton");
  auto* edit = new TdxBarEdit(designed.get());
  edit->SetName(u"FindEdit");
  TBitmap glyph;
  // A solid 16 by 16 square is enough: an empty glyph fails on the width, and a glyph with lost
  // pixels fails on the colour at its middle.
  glyph.SetSize(16, 16);
  glyph.Canvas()->Brush()->SetColor(clBlue);
  glyph.Canvas()->FillRect(RECT{0, 0, 16, 16});
  const char16_t* names[] = {u"FileMenu", u"PrintButton", u"FindEdit"};
  for (const char16_t* name : names) {
    auto* item = static_cast<TdxBarItem*>(designed->FindComponent(name));
    item->SetCategory(0);
    item->SetGlyph(&glyph);
  }
  const String text = FormText(designed.get());

  std::unique_ptr<TDxBarMenuPublishedForm> read(ReadBarsForm<TDxBarMenuPublishedForm>(text));
  for (const char16_t* name : names) {
    auto* item = static_cast<TdxBarItem*>(read->FindComponent(name));
    ASSERT_NE(item, nullptr) << StringToUtf8(name);
    // The width is asserted first, so that the pixel at (8, 8) is read only from a glyph wide
    // enough to have it.
    ASSERT_EQ(item->Glyph()->Width(), 16) << StringToUtf8(name) << "\n" << StringToUtf8(text);
    EXPECT_EQ(item->Glyph()->Canvas()->Pixels(8, 8), clBlue) << StringToUtf8(name);
  }
}

// The popup menu names its manager; the reference comes back to the read form's manager.
TEST(DxBarMenuPublishedTest, APopupMenuNamesItsManagerInTheFormFile) {
  const String text = FormText(DxBarMenuPublishedDesigned().get());
  const size_t menu = text.find(u"object ContextMenu: TdxBarPopupMenu");
  ASSERT_NE(menu, String::npos) << StringToUtf8(text);
  // The search starts at the menu's own object, so a match in an object written before it does not
  // count. The first BarManager is the property, the second the name of the component it refers
  // to.
  EXPECT_NE(text.find(u"BarManager = BarManager", menu), String::npos) << StringToUtf8(text);
  std::unique_ptr<TDxBarMenuPublishedForm> read(ReadBarsForm<TDxBarMenuPublishedForm>(text));
  auto* context = static_cast<TdxBarPopupMenu*>(read->FindComponent(u"ContextMenu"));
  // Compared by address: the name must lead to the manager in the form just read, not merely to
  // one with the same name.
  EXPECT_EQ(context->BarManager(), read->FindComponent(u"BarManager"));
}

// Given another form's manager, the menu's links and font follow that one; none is refused.
TEST(DxBarMenuPublishedTest, APopupMenuMovesToTheManagerItIsGiven) {
  std::unique_ptr<TDxBarMenuPublishedForm> form = DxBarMenuPublishedDesigned();
  auto* context = static_cast<TdxBarPopupMenu*>(form->FindComponent(u"ContextMenu"));
  auto* file = static_cast<TdxBarSubItem*>(form->FindComponent(u"FileMenu"));
  // The link and the recent-items setting give the move something to lose; both are checked again
  // afterwards.
  context->ItemLinks()->Add()->SetItem(file);
  context->SetUseRecentItems(true);
  auto* own = static_cast<TdxBarManager*>(form->FindComponent(u"BarManager"));
  std::unique_ptr<TForm> other(new TForm(nullptr));
  auto* otherManager = new TdxBarManager(other.get());
  // Unscaled, the managers' fonts keep the sizes given.
  own->SetScaled(false);
  otherManager->SetScaled(false);
  // A font name set only on the other manager shows whose font the menu uses after the move.
  otherManager->Font()->SetName(u"Courier New");

  context->SetBarManager(nullptr);
  EXPECT_EQ(context->BarManager(), own);
  context->SetBarManager(otherManager);
  EXPECT_EQ(context->BarManager(), otherManager);
  EXPECT_EQ(context->ItemLinks()->BarManager(), otherManager);
  ASSERT_EQ(context->ItemLinks()->Count(), 1);
  EXPECT_EQ(context->ItemLinks()->Items(0)->Item(), file);
  EXPECT_TRUE(context->UseRecentItems());
  EXPECT_EQ(context->Font()->Name(), u"Courier New");
  // The new manager's size, 14, must reach the menu, while the 20 given to the old manager
  // afterwards must not. This shows that the menu took up the new font and also let go of the old
  // one.
  otherManager->Font()->SetSize(14);
  EXPECT_EQ(context->Font()->Size(), 14);
  own->Font()->SetSize(20);
  EXPECT_EQ(context->Font()->Size(), 14);
  // Following a manager's font must not count as the menu having a font of its own.
  EXPECT_FALSE(context->UseOwnFont());
}

// A shown menu closes before its links go to the other manager.
using DxBarMenuPublishedUiTest = DxBarUiTest;
TEST_F(DxBarMenuPublishedUiTest, AShownPopupMenuClosesWhenItMovesToAnotherManager) {
  auto* popup = new TdxBarPopupMenu(form);
  popup->SetNonModal(true);  // shown without its loop, so the test can look at it
  auto* open = new TdxBarButton(form);
  open->SetCaption(u"&Open");
  popup->ItemLinks()->Add()->SetItem(open);
  // Counted and not just flagged, so that a menu closed twice by the move would fail as well.
  int closeUps = 0;
  popup->OnCloseUp = [&closeUps](TObject*) { ++closeUps; };
  popup->Popup(300, 200);
  Pump();
  // Without a menu on the screen the checks after the move would pass with nothing having been
  // closed.
  ASSERT_NE(popup->MenuControl(), nullptr);
  std::unique_ptr<TForm> other(new TForm(nullptr));
  auto* otherManager = new TdxBarManager(other.get());
  popup->SetBarManager(otherManager);
  // Lets messages left over from the closing run first, so a second close-up arriving late would
  // still be counted.
  Pump();
  EXPECT_EQ(popup->MenuControl(), nullptr);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(popup->BarManager(), otherManager);
  // Closing must not cost the menu its entries: the one link is still there and still leads to the
  // same button.
  ASSERT_EQ(popup->ItemLinks()->Count(), 1);
  EXPECT_EQ(popup->ItemLinks()->Items(0)->Item(), open);
}

// A manager freed before its popup menus frees them, as it frees its items.
TEST(DxBarMenuPublishedTest, AFreedManagerFreesItsPopupMenus) {
  std::unique_ptr<TDxBarMenuPublishedForm> form = DxBarMenuPublishedDesigned();
  // The menu is owned by the form, not by the manager, so nothing but the manager's own clean-up
  // can remove it here. Once freed it is no longer among the form's components, and the form does
  // not free it again.
  delete form->FindComponent(u"BarManager");
  EXPECT_EQ(form->FindComponent(u"ContextMenu"), nullptr);
}

}  // namespace

// Container items asked to hold themselves, directly or through other sub-items and drop-down
// menus, refuse, in code and in a form file.
#include <functional>
#include <memory>

#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarContainerHoldingItselfTest : public DxBarUiTest {
 protected:
  // Looks at direct links only and does not follow nested containers.
  static bool Holds(TdxBarItemLinks* Links, TdxBarItem* Item) {
    for (int i = 0; i < Links->Count(); ++i)
      if (Links->Items(i)->Item() == Item) return true;
    return false;
  }
};

TEST_F(DxBarContainerHoldingItselfTest, AContainerRefusesToHoldItselfAtAnyDepth) {
  struct Case {
    const char* name;
    // Builds the chain under the container and returns the item to put into it.
    std::function<TdxBarItem*(TdxBarContainerItem*)> chain;
  };
  const Case cases[] = {
      {"itself", [](TdxBarContainerItem* C) -> TdxBarItem* { return C; }},
      {"a container holding it",
       [this](TdxBarContainerItem* C) -> TdxBarItem* {
         auto* other = new TdxBarContainerItem(form);
         // This link is legal when it is made, since the container does not hold the other one
         // yet. In these chains it is the later link, from the container to the offered item, that
         // closes the circle.
         other->ItemLinks()->Add()->SetItem(C);
         return other;
       }},
      {"a sub-item holding a sub-item holding it",
       [this](TdxBarContainerItem* C) -> TdxBarItem* {
         auto* inner = new TdxBarSubItem(form);
         inner->ItemLinks()->Add()->SetItem(C);
         auto* outer = new TdxBarSubItem(form);
         outer->ItemLinks()->Add()->SetItem(inner);
         return outer;
       }},
      {"a button whose drop-down menu holds it",
       [this](TdxBarContainerItem* C) -> TdxBarItem* {
         auto* popup = new TdxBarPopupMenu(form);
         // Here the circle does not run through item links alone: it passes from the button to its
         // drop-down menu and from there to the container, so the check has to follow that menu as
         // well.
         popup->ItemLinks()->Add()->SetItem(C);
         auto* button = new TdxBarButton(form);
         button->SetButtonStyle(bsDropDown);
         button->SetDropDownMenu(popup);
         return button;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* container = new TdxBarContainerItem(form);
    container->SetCaption(u"Recent");
    auto* kept = new TdxBarButton(form);
    // An ordinary link is put in first, to show that a refusal leaves the container's other
    // contents alone.
    container->ItemLinks()->Add()->SetItem(kept);
    TdxBarItem* offered = c.chain(container);
    // Taken after the chain is built and before the attempt, because building it may already have
    // put links on the offered item.
    const int linksOfOffered = offered->LinkCount();
    String message;
    try {
      // Add has already made a link when SetItem throws, so the checks below ask whether that link
      // still refers to the offered item.
      container->ItemLinks()->Add()->SetItem(offered);
    } catch (const Exception& E) {
      message = E.Message();
    }
    // The message stays empty if nothing was thrown, so this comparison also fails when the link
    // is accepted.
    EXPECT_EQ(String(u"You cannot create recursive subitems"), message);
    EXPECT_FALSE(Holds(container->ItemLinks(), offered));
    EXPECT_EQ(linksOfOffered, offered->LinkCount()) << "the refused link is not left on the item";
    EXPECT_TRUE(Holds(container->ItemLinks(), kept));
  }
}

// A file naming a container inside itself is refused as the designer would have refused it.
TEST_F(DxBarContainerHoldingItselfTest, AFormFileNamingAContainerInsideItselfIsRefused) {
  // The first link is a legal one, to a button defined only further down in the text. The second
  // names the container that is still being described, so the refusal has to work for references
  // found while a form is read.
  const String text =
      u"object Form1: TForm\n"
      u"  object BarManager1: TdxBarManager\n"
      u"    Categories.Strings = (\n      'Default')\n"
      u"    object cntRecent: TdxBarContainerItem\n"
      u"      Caption = 'Recent'\n      Category = 0\n      Visible = ivAlways\n"
      u"      ItemLinks = <\n"
      u"        item\n          Item = btnOne\n        end\n"
      u"        item\n          Item = cntRecent\n        end>\n"
      u"    end\n"
      u"    object btnOne: TdxBarButton\n      Caption = 'One'\n      Category = 0\n      Visible = ivAlways\n    end\n"
      u"  end\n"
      u"end\n";
  String message;
  // The form is held outside the try block, so it is freed at the end of the test even though
  // reading it stops halfway with an exception.
  auto read = std::make_unique<TForm>(nullptr);
  try {
    ReadFormText(text, read.get());
  } catch (const Exception& E) {
    message = E.Message();
  }
  EXPECT_EQ(String(u"You cannot create recursive subitems"), message);
}

}  // namespace

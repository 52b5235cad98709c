// Item links read from form files whose values and components come in another order than the
// writer's: the same links, flags and user values whichever comes first.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarFormText.h"

namespace {

// Builds form text out of string pieces, reads it into a real form and checks the links that come
// out. The wrapper here supplies the form and the manager, and its body must be whole lines
// indented as the manager's own content. Each test joins the same pieces in several orders and
// holds every order to the same expectations, so a value that depends on something read later
// shows up as a difference.
String ManagerForm(const String& Body) {
  return u"object Form1: TForm\n"
         u"  object BarManager1: TdxBarManager\n"
         u"    Categories.Strings = (\n      'Default')\n" +
         Body +
         u"  end\n"
         u"end\n";
}

// The caption goes between the quotes as it is, so one with an apostrophe would end the string
// early.
String Button(const String& Name, const String& Caption) {
  return u"    object " + Name + u": TdxBarButton\n      Caption = '" + Caption +
         u"'\n      Category = 0\n      Visible = ivAlways\n    end\n";
}

// Values must end with a line break, since the closing end follows it directly.
String Link(const String& Values) { return u"          item\n" + Values + u"          end\n"; }

TEST(DxBarLinksReadInEachOrderTest, ALinksFlagsAndOwnCaptionReadTheSameBeforeOrAfterItsItem) {
  const String item = u"            Item = btnSave\n";
  const String hidden = u"            Visible = False\n";
  const String group = u"            BeginGroup = True\n";
  const String caption = u"            UserCaption = 'Keep'\n";
  const String defines = u"            UserDefine = [udCaption]\n";
  // The second order is the first one reversed: the flag comes before the caption it covers, and
  // the item comes last. The third puts the caption before the item and the flag after it.
  const String orders[] = {item + hidden + group + caption + defines, defines + caption + group + hidden + item,
                           caption + item + defines + hidden + group};
  // The items declared in another order than the links name them.
  const String buttons = Button(u"btnPrint", u"Print") + Button(u"btnSave", u"Save") + Button(u"btnOpen", u"Open");
  for (const String& values : orders) {
    String bars = u"    Bars = <\n      item\n        Caption = 'Tools'\n        ItemLinks = <\n" +
                        Link(u"            Item = btnOpen\n") + Link(values) +
                        Link(u"            Item = btnPrint\n            UserCaption = 'Out'\n");
    // Drops the line break after the last link's end, so that the bracket closing ItemLinks stands
    // right behind it, as in end>. The next line then closes the bar and the Bars collection.
    bars.resize(bars.size() - 1);
    bars += u">\n      end>\n";
    {
      // The bars come first, so each Item names a button that the reader has not met yet.
      const String body = bars + buttons;
      SCOPED_TRACE(StringToUtf8(body));
      std::unique_ptr<TForm> form(ReadBarsForm(ManagerForm(body)));
      TdxBarManager* manager = BarManagerByForm(form.get());
      ASSERT_NE(manager, nullptr);
      TdxBarItemLinks* links = manager->Bars()->Items(0)->ItemLinks();
      ASSERT_EQ(3, links->Count());
      TdxBarItemLink* save = links->Items(1);
      EXPECT_EQ(form->FindComponent(u"btnSave"), save->Item());
      EXPECT_FALSE(save->Visible());
      EXPECT_EQ(String(u"Keep"), save->UserCaption());
      EXPECT_TRUE(save->UserDefine().Contains(udCaption));
      // Open and Print remain; the hidden Save link is left out.
      EXPECT_EQ(2, static_cast<int>(links->CanVisibleItems().size()));
      // The text gives this link no BeginGroup, so the value can come only from the hidden link
      // before it.
      EXPECT_TRUE(links->Items(2)->BeginGroup()) << "the hidden link's separator goes to the next one shown";
      EXPECT_EQ(String(u"Out"), links->Items(2)->UserCaption());
      // The text sets no UserDefine here either: reading UserCaption alone has to raise the flag.
      EXPECT_TRUE(links->Items(2)->UserDefine().Contains(udCaption));
    }
  }
}

TEST(DxBarLinksReadInEachOrderTest, NestedSubItemsLinkTheirEntriesWhicheverIsDeclaredFirst) {
  const String outer =
      u"    object subFile: TdxBarSubItem\n      Caption = 'File'\n      Category = 0\n      Visible = ivAlways\n"
      u"      ItemLinks = <\n"
      u"        item\n          Item = btnOpen\n        end\n"
      u"        item\n          Item = subRecent\n          BeginGroup = True\n        end>\n"
      u"    end\n";
  const String inner =
      u"    object subRecent: TdxBarSubItem\n      Caption = 'Recent'\n      Category = 0\n      Visible = ivAlways\n"
      u"      ItemLinks = <\n"
      u"        item\n          Item = btnOne\n        end>\n"
      u"    end\n";
  const String empty =
      u"    object subEmpty: TdxBarSubItem\n      Caption = 'Empty'\n      Category = 0\n      Visible = ivAlways\n"
      u"      ItemLinks = <>\n    end\n";
  const String buttons = Button(u"btnOpen", u"Open") + Button(u"btnOne", u"One");
  // In the first order subFile names subRecent and btnOpen before they are declared; in the second
  // every name is already known when a link uses it.
  for (const String& body : {outer + inner + empty + buttons, buttons + empty + inner + outer}) {
    std::unique_ptr<TForm> form(ReadBarsForm(ManagerForm(body)));
    auto* file = dynamic_cast<TdxBarSubItem*>(form->FindComponent(u"subFile"));
    auto* recent = dynamic_cast<TdxBarSubItem*>(form->FindComponent(u"subRecent"));
    auto* emptyItem = dynamic_cast<TdxBarSubItem*>(form->FindComponent(u"subEmpty"));
    ASSERT_TRUE(file && recent && emptyItem);
    ASSERT_EQ(2, file->ItemLinks()->Count());
    EXPECT_EQ(form->FindComponent(u"btnOpen"), file->ItemLinks()->Items(0)->Item());
    EXPECT_EQ(recent, file->ItemLinks()->Items(1)->Item());
    EXPECT_TRUE(file->ItemLinks()->Items(1)->BeginGroup());
    ASSERT_EQ(1, recent->ItemLinks()->Count());
    EXPECT_EQ(form->FindComponent(u"btnOne"), recent->ItemLinks()->Items(0)->Item());
    EXPECT_EQ(0, emptyItem->ItemLinks()->Count());
    // Only subFile links to it; a reference resolved twice would count 2.
    EXPECT_EQ(1, recent->LinkCount());
  }
}

}  // namespace

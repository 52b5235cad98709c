// What the manager publishes comes back from a form file: its docking and floating switches, its
// handlers (bound by name to the read form's methods, then set off as a person would), the hidden
// links of sub-items and container items, and a dock control's own colour.
#include <memory>
#include <vector>

#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/Published.h"

namespace {

// Writes a form built in code as form-file text, reads that text into a new form and checks that
// the settings came back, in one test by clicking on the form that was read. This form class
// records each handler call as a line of text and publishes its methods by name, which lets an
// event be bound by name in code and again from the text. Designed() gives most tests their common
// start, and they add their own components before the text is taken. The test of default values
// uses a plain form, because Designed() changes the very switches it looks at.
class TDxBarManagerHandlersForm : public TForm {
  TRENVIK_CLASS(TDxBarManagerHandlersForm, TForm);

 public:
  explicit TDxBarManagerHandlersForm(TComponent* AOwner) : TForm(AOwner) {}

  void ItemClicked(TObject* Sender, TdxBarItem* ClickedItem) {
    // The sender is taken to be a component without a check, which holds for the manager that
    // raises these events.
    Calls.push_back(u"click " + static_cast<TComponent*>(Sender)->Name() + u" " + ClickedItem->Name());
  }
  void BarClosed(TObject* Sender, TdxBar* ABar) {
    Calls.push_back(u"close " + static_cast<TComponent*>(Sender)->Name() + u" " + ABar->Caption());
  }
  void BarVisibleChanged(TObject*, TdxBar* ABar) {
    // The state is read during the event, so the line shows what the bar has just changed to.
    Calls.push_back(u"visible " + ABar->Caption() + (ABar->Visible() ? u" on" : u" off"));
  }

  // All handlers write to one list, so the order between different events can be checked too.
  std::vector<String> Calls;
};

// Only the names listed here can be found by MethodAddress or by the reader of a form file. A new
// handler has to be added here before it can be bound by name.
TRENVIK_PUBLISHED(TDxBarManagerHandlersForm) {
  P.Method("ItemClicked", &TDxBarManagerHandlersForm::ItemClicked);
  P.Method("BarClosed", &TDxBarManagerHandlersForm::BarClosed);
  P.Method("BarVisibleChanged", &TDxBarManagerHandlersForm::BarVisibleChanged);
}

class DxBarManagerPublishedTest : public DxBarUiTest {
 protected:
  // A form whose manager floats one bar "Tools" with the button PrintButton, handlers bound by name.
  static std::unique_ptr<TDxBarManagerHandlersForm> Designed() {
    // The caller owns the form, and the form owns the manager and the button made below, so
    // releasing the form frees them all.
    auto form = std::make_unique<TDxBarManagerHandlersForm>(nullptr);
    form->SetName(u"HandlersForm");
    form->SetBounds(100, 100, 400, 300);
    auto* designedManager = new TdxBarManager(form.get());
    designedManager->SetName(u"BarManager");
    // A fixed font and no scaling keep the layout the same on every machine. The system font is
    // switched off first, and the font is chosen after that.
    designedManager->SetUseSystemFont(false);
    designedManager->SetScaled(false);
    designedManager->Font()->SetName(kFixedTestFontName);
    designedManager->Font()->SetHeight(-16);
    designedManager->SetHideFloatingBarsWhenInactive(false);
    designedManager->SetNotDocking(TdxBarDockingStyles{dsLeft, dsRight});
    // Bound through the published name and not with a lambda, since only a method that has a name
    // can be written to the form file.
    designedManager->OnClickItem = MethodAddress<void(TObject*, TdxBarItem*)>(form.get(), u"ItemClicked");
    designedManager->OnBarClose = MethodAddress<void(TObject*, TdxBar*)>(form.get(), u"BarClosed");
    designedManager->OnBarVisibleChange =
        MethodAddress<void(TObject*, TdxBar*)>(form.get(), u"BarVisibleChanged");
    auto* button = new TdxBarButton(form.get());
    button->SetName(u"PrintButton");
    button->SetCaption(u"Печать");
    button->SetCategory(0);
    TdxBar* bar = designedManager->Bars()->Add();
    bar->SetCaption(u"Tools");
    bar->SetFloatLeft(300);
    bar->SetFloatTop(300);
    bar->ItemLinks()->Add()->SetItem(button);
    bar->SetVisible(true);
    return form;
  }
};

TEST_F(DxBarManagerPublishedTest, TheSwitchesAndHandlersComeBackAndTheHandlersRunWhenAPersonActs) {
  // The designed form lasts only for this statement, so everything checked on the read form has to
  // come from the text.
  const String text = FormText(Designed().get());
  for (const char16_t* line :
       {u"HideFloatingBarsWhenInactive = False", u"NotDocking = [dsLeft, dsRight]",
        u"OnClickItem = ItemClicked", u"OnBarClose = BarClosed", u"OnBarVisibleChange = BarVisibleChanged"})
    EXPECT_NE(text.find(line), String::npos) << StringToUtf8(line) << "\n" << StringToUtf8(text);

  std::unique_ptr<TDxBarManagerHandlersForm> read(ReadBarsForm<TDxBarManagerHandlersForm>(text));
  auto* readManager = static_cast<TdxBarManager*>(read->FindComponent(u"BarManager"));
  ASSERT_NE(readManager, nullptr);
  EXPECT_FALSE(readManager->HideFloatingBarsWhenInactive());
  EXPECT_EQ(readManager->NotDocking(), (TdxBarDockingStyles{dsLeft, dsRight}));
  TdxBar* bar = readManager->Bars()->Items(0);
  // The sides that were read must also take effect: the left is refused and the top, which is not
  // listed, is allowed.
  EXPECT_FALSE(readManager->CanDock(bar, dsLeft));
  EXPECT_TRUE(readManager->CanDock(bar, dsTop));

  read->Show();
  Pump();
  // Shown with the form, the bar has already reported itself visible.
  EXPECT_EQ(read->Calls, std::vector<String>{u"visible Tools on"});
  // Drops the report from showing the form, leaving only what the two clicks cause.
  read->Calls.clear();
  ASSERT_TRUE(bar->Visible());
  ASSERT_NE(bar->Control(), nullptr);
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  ClickAt(CloseButtonOf(bar));
  EXPECT_FALSE(bar->Visible());
  // Closing hides the bar first and reports the close afterwards, so a close handler finds the bar
  // already invisible.
  EXPECT_EQ(read->Calls, (std::vector<String>{u"click BarManager PrintButton", u"visible Tools off",
                                              u"close BarManager Tools"}));
}

// The default of each switch is left out of the file and is what a new manager has.
TEST_F(DxBarManagerPublishedTest, TheSwitchesAtTheirDefaultsAreNotWritten) {
  auto fresh = std::make_unique<TForm>(nullptr);
  auto* freshManager = new TdxBarManager(fresh.get());
  // The default is checked on the object as well as in the text: a value left out of the file
  // comes back only if a new manager starts with it.
  EXPECT_TRUE(freshManager->HideFloatingBarsWhenInactive());
  EXPECT_TRUE(freshManager->NotDocking().Empty());
  const String text = FormText(fresh.get());
  EXPECT_EQ(text.find(u"HideFloatingBarsWhenInactive"), String::npos) << StringToUtf8(text);
  EXPECT_EQ(text.find(u"NotDocking"), String::npos) << StringToUtf8(text);
}

// A link hidden in a sub-item's or a container item's list stays hidden after the form is read.
TEST_F(DxBarManagerPublishedTest, HiddenLinksOfSubItemsAndContainerItemsStayHidden) {
  std::unique_ptr<TDxBarManagerHandlersForm> designed = Designed();
  auto* print = static_cast<TdxBarItem*>(designed->FindComponent(u"PrintButton"));
  auto* file = new TdxBarSubItem(designed.get());
  file->SetName(u"FileMenu");
  file->SetCategory(0);
  auto* recent = new TdxBarContainerItem(designed.get());
  recent->SetName(u"RecentItems");
  recent->SetCategory(0);
  // Each list links the same item twice, once shown and once hidden. The shown link proves that
  // reading does not simply hide everything, and the shared item that visibility belongs to the
  // link.
  for (TdxBarItemLinks* links : {file->ItemLinks(), recent->ItemLinks()}) {
    links->Add()->SetItem(print);
    TdxBarItemLink* hidden = links->Add();
    hidden->SetItem(print);
    hidden->SetVisible(false);
  }
  const String text = FormText(designed.get());

  std::unique_ptr<TDxBarManagerHandlersForm> read(ReadBarsForm<TDxBarManagerHandlersForm>(text));
  for (const char16_t* name : {u"FileMenu", u"RecentItems"}) {
    SCOPED_TRACE(StringToUtf8(name));
    // Sub-items and container items share this base, so one cast serves both names; it gives null
    // if the component is absent or of another type.
    auto* item = dynamic_cast<TCustomdxBarSubItem*>(read->FindComponent(name));
    ASSERT_NE(item, nullptr);
    TdxBarItemLinks* links = item->ItemLinks();
    // Stops here if a link was lost, because the checks below index both of them.
    ASSERT_EQ(links->Count(), 2) << StringToUtf8(text);
    EXPECT_TRUE(links->Items(0)->Visible());
    EXPECT_FALSE(links->Items(1)->Visible()) << StringToUtf8(text);
  }
}

// A dock control declares the window colour; an own colour other than that is written and read.
TEST_F(DxBarManagerPublishedTest, ADockControlsOwnColourComesBack) {
  const TPropInfo* color = GetPropInfo(TdxBarDockControl::StaticClass(), u"Color");
  ASSERT_NE(color, nullptr);
  EXPECT_TRUE(color->HasDefault);
  // A colour equal to the declared default is left out of the file, so the test needs one that
  // differs from the window colour.
  EXPECT_EQ(color->OrdDefault, clWindow);

  std::unique_ptr<TDxBarManagerHandlersForm> designed = Designed();
  auto* dock = new TdxBarDockControl(designed.get());
  dock->SetName(u"SideDock");
  dock->SetParent(designed.get());
  dock->SetBarManager(static_cast<TdxBarManager*>(designed->FindComponent(u"BarManager")));
  dock->SetColor(clRed);
  const String text = FormText(designed.get());
  // Nothing else on the form was made red, so this text can only come from the dock.
  EXPECT_NE(text.find(u"Color = clRed"), String::npos) << StringToUtf8(text);

  std::unique_ptr<TDxBarManagerHandlersForm> read(ReadBarsForm<TDxBarManagerHandlersForm>(text));
  auto* readDock = static_cast<TdxBarDockControl*>(read->FindComponent(u"SideDock"));
  ASSERT_NE(readDock, nullptr);
  // Reading the colour must also mark it as the dock's own.
  EXPECT_TRUE(readDock->UseOwnColor());
  EXPECT_EQ(readDock->Color(), clRed);
}

}  // namespace

// A link's own glyph: shown in place of its item's, copied with the link, kept by the form file
// and the registry layout (an INI file keeps only its flag), and brought back by a reset from the design.
#include <fstream>
#include <memory>

#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarCustomizingPopup.h"
#include "dx/bars/dxBarLayoutStore.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/classes/RegistryStore.h"
#include "platform/gdi/BmpFormat.h"
#include "platform/rtl/FileUtils.h"

namespace {

constexpr COLORREF kDxBarUserGlyphRed = RGB(255, 0, 0);
constexpr COLORREF kDxBarUserGlyphBlue = RGB(0, 0, 255);
constexpr COLORREF kDxBarUserGlyphGreen = RGB(0, 128, 0);

// A 16 x 16 glyph of one colour.
std::unique_ptr<TBitmap> DxBarUserGlyphSolid(TColor Color) {
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(16, 16);
  glyph->Canvas()->Brush()->SetColor(Color);
  glyph->Canvas()->FillRect(RECT{0, 0, 16, 16});
  return glyph;
}

// A floating bar showing the red "Cut" button twice: the first link with the item's glyph, the
// second to be given one of its own.
class DxBarUserGlyphTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    form->SetName(u"GlyphForm");
    manager->SetName(u"Bars");
    bar = MakeFloatingBar(200, 150, {u"Cut"});
    cut = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
    cut->SetName(u"CutCmd");
    cut->SetGlyph(DxBarUserGlyphSolid(clRed).get());
    bar->ItemLinks()->Add()->SetItem(cut);
    Pump();
  }
  TdxBarItemLink* Link(int Index) const { return bar->ItemLinks()->Items(Index); }
  // The middle of the glyph cell of a link shown on a bar.
  COLORREF GlyphCentre(TdxBarItemLink* ShownLink) const {
    RECT r = ScreenRectOf(ShownLink);
    return ScreenPixel(r.left + manager->ButtonWidth() / 2, (r.top + r.bottom) / 2);
  }
  COLORREF GlyphCentre(int Index) const { return GlyphCentre(Link(Index)); }

  TdxBar* bar = nullptr;
  TdxBarButton* cut = nullptr;
};

TEST_F(DxBarUserGlyphTest, ALinksOwnGlyphShowsInPlaceOfTheItemsUntilItsFlagGoes) {
  EXPECT_EQ(GlyphCentre(1), kDxBarUserGlyphRed);
  Link(1)->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
  Pump();
  EXPECT_TRUE(Link(1)->UserDefine().Contains(udGlyph));
  EXPECT_EQ(GlyphCentre(0), kDxBarUserGlyphRed);
  EXPECT_EQ(GlyphCentre(1), kDxBarUserGlyphBlue);
  KeepCheckedScreen("own");

  // The item's new glyph reaches only the link showing the item's.
  cut->SetGlyph(DxBarUserGlyphSolid(clGreen).get());
  Pump();
  EXPECT_EQ(GlyphCentre(0), kDxBarUserGlyphGreen);
  EXPECT_EQ(GlyphCentre(1), kDxBarUserGlyphBlue);

  // Drawing on the own glyph is assigning it too.
  Link(0)->UserGlyph()->SetSize(16, 16);
  Link(0)->UserGlyph()->Canvas()->Brush()->SetColor(clBlue);
  Link(0)->UserGlyph()->Canvas()->FillRect(RECT{0, 0, 16, 16});
  Pump();
  EXPECT_TRUE(Link(0)->UserDefine().Contains(udGlyph));
  EXPECT_EQ(GlyphCentre(0), kDxBarUserGlyphBlue);

  // Removing the flag drops the glyph: the link shows the item's again.
  Link(1)->SetUserDefine(TdxBarUserDefines{});
  Pump();
  EXPECT_TRUE(Link(1)->UserGlyph()->Empty());
  EXPECT_EQ(GlyphCentre(1), kDxBarUserGlyphGreen);
}

// A standard button on a toolbar shows its glyph when the link's effective glyph has one, else
// its caption: the flag with an empty own glyph hides the item's glyph.
TEST_F(DxBarUserGlyphTest, AStandardButtonShowsItsCaptionWhenTheEffectiveGlyphIsEmpty) {
  struct TCase {
    bool itemGlyph;
    bool ownGlyph;
    bool flagOnly;
    bool showsCaption;
  };
  const TCase cases[] = {
      {false, false, false, true},
      {false, true, false, false},
      {true, false, true, true},
      {true, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.itemGlyph << c.ownGlyph << c.flagOnly);
    cut->Glyph()->Assign(c.itemGlyph ? DxBarUserGlyphSolid(clRed).get() : nullptr);
    Link(1)->SetUserDefine(TdxBarUserDefines{});
    if (c.ownGlyph) Link(1)->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
    if (c.flagOnly) Link(1)->SetUserDefine(TdxBarUserDefines{udGlyph});
    Pump();
    auto* control = static_cast<TdxBarButtonControl*>(Link(1)->Control());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ShowsCaption(), c.showsCaption);
    RECT r = Link(1)->ItemRect();
    if (c.showsCaption)
      EXPECT_GT(r.right - r.left, manager->ButtonWidth());
    else
      EXPECT_EQ(r.right - r.left, manager->ButtonWidth());
    EXPECT_EQ(cut->HasAccelerator(Link(1)), c.showsCaption);
  }
}

// Links assigned to another bar take their own glyphs as copies of their own.
TEST_F(DxBarUserGlyphTest, AssignedLinksCopyTheOwnGlyph) {
  Link(1)->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
  TdxBar* copy = manager->Bars()->Add();
  copy->SetCaption(u"Copy");
  copy->SetFloatLeft(200);
  copy->SetFloatTop(300);
  copy->ItemLinks()->Assign(bar->ItemLinks());
  copy->SetVisible(true);
  Pump();
  TdxBarItemLink* copied = copy->ItemLinks()->Items(1);
  EXPECT_TRUE(copied->UserDefine().Contains(udGlyph));
  EXPECT_EQ(GlyphCentre(copied), kDxBarUserGlyphBlue);
  EXPECT_FALSE(copy->ItemLinks()->Items(0)->UserDefine().Contains(udGlyph));
  Link(1)->UserGlyph()->Canvas()->Brush()->SetColor(clGreen);
  Link(1)->UserGlyph()->Canvas()->FillRect(RECT{0, 0, 16, 16});
  Pump();
  EXPECT_EQ(GlyphCentre(1), kDxBarUserGlyphGreen);
  EXPECT_EQ(GlyphCentre(copied), kDxBarUserGlyphBlue);
}

// While customizing, the link's menu "&Reset" takes the own glyph away with the rest.
TEST_F(DxBarUserGlyphTest, TheCustomizingMenusResetShowsTheItemsGlyphAgain) {
  Link(1)->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
  manager->SetCustomizing(true);
  Pump();
  ShowCustomizingPopup(Link(1), POINT{400, 300});
  Pump();
  TdxBarCustomizingPopup* popup = OpenCustomizingPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->ItemLinks()->Items(0)->Item()->Caption(), u"&Reset");
  ClickAt(popup->ClientToScreen(CentreOf(popup->ItemLinks()->Items(0)->ItemRect())));
  EXPECT_EQ(OpenCustomizingPopup(), nullptr);
  EXPECT_TRUE(Link(1)->UserDefine().Empty());
  EXPECT_TRUE(Link(1)->UserGlyph()->Empty());
  // Looked at once the customizing form, which may lie over the bar, has gone.
  manager->SetCustomizing(false);
  Pump();
  EXPECT_EQ(GlyphCentre(1), kDxBarUserGlyphRed);
}

// Sub items draw their effective glyph too: on a toolbar in the button-wide cell before the
// caption, in a menu in the square at the row's start.
TEST_F(DxBarUserGlyphTest, ASubItemDrawsItsLinksGlyphOnTheBarAndInAMenu) {
  auto* recent = new TdxBarSubItem(form);
  recent->SetCaption(u"Recent");
  recent->SetCategory(0);
  recent->ItemLinks()->Add()->SetItem(cut);
  TdxBarItemLink* onBar = bar->ItemLinks()->Add();
  onBar->SetItem(recent);
  Pump();
  const int plainWidth = onBar->ItemRect().right - onBar->ItemRect().left;
  onBar->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
  Pump();
  EXPECT_EQ(GlyphCentre(onBar), kDxBarUserGlyphBlue);
  // The glyph's cell replaces the caption's indent.
  EXPECT_GT(onBar->ItemRect().right - onBar->ItemRect().left, plainWidth);

  auto* popup = new TdxBarPopupMenu(form);
  popup->SetNonModal(true);
  TdxBarItemLink* inMenu = popup->ItemLinks()->Add();
  inMenu->SetItem(recent);
  inMenu->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
  popup->Popup(400, 300);
  Pump();
  ASSERT_NE(popup->MenuControl(), nullptr);
  const RECT row = ScreenRectOf(inMenu);
  const int side = row.bottom - row.top;
  EXPECT_EQ(ScreenPixel(row.left + side / 2, row.top + side / 2), kDxBarUserGlyphBlue);
  KeepCheckedScreen("sub items");
  SendMessage(popup->MenuControl()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
}

// A blue glyph of the size and depth given as the link's stored glyph value.
// Marked: the index of a pixel made white, so that pictures of one size differ.
void DxBarWriteStoredGlyph(TRegistry& Registry, int Width, int Height, int BitCount, int Marked = -1) {
  std::vector<Pixel> pixels(static_cast<size_t>(Width) * Height, BitCount == 1 ? 0xFF000000u : 0xFF0000FFu);
  if (Marked >= 0) pixels[static_cast<size_t>(Marked)] = 0xFFFFFFFFu;
  TMemoryStream stream;
  WriteBmpFile(&stream, pixels.data(), Width, Height, BitCount);
  Registry.WriteBinaryData(u"UserGlyph", stream.Memory(), static_cast<int>(stream.Size()));
}

class DxBarUserGlyphLayoutTest : public DxBarUserGlyphTest {
 protected:
  void SetUp() override {
    DxBarUserGlyphTest::SetUp();
    SetRegistryStoreFileName(Utf8ToString(temp.Path() + "/registry.txt"));
    iniFile = Utf8ToString(temp.Path() + "/layout.ini");
    Link(1)->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
    Link(1)->SetUserCaption(u"Mine");
    Link(1)->SetUserPaintStyle(psCaptionGlyph);
  }
  void TearDown() override {
    SetRegistryStoreFileName(String());
    DxBarUserGlyphTest::TearDown();
  }
  static inline const String kRoot = u"\\Software\\GlyphTest";
  static inline const String kLinkKey = kRoot + u"\\Bar0\\ItemLink1";

  TTempFolder temp;
  String iniFile;
};

TEST_F(DxBarUserGlyphLayoutTest, TheRegistryKeepsTheOwnGlyphAndAnIniFileDoesNot) {
  manager->SaveToRegistry(kRoot);
  manager->SaveToIniFile(iniFile);
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kLinkKey));
    ASSERT_EQ(registry.GetDataType(u"UserGlyph"), rdBinary);
    // The picture as the bitmap writes itself into a stream.
    std::string bytes(static_cast<size_t>(registry.GetDataSize(u"UserGlyph")), '\0');
    registry.ReadBinaryData(u"UserGlyph", bytes.data(), static_cast<int>(bytes.size()));
    TMemoryStream expected;
    Link(1)->UserGlyph()->SaveToStream(&expected);
    EXPECT_EQ(bytes, std::string(static_cast<const char*>(expected.Memory()), static_cast<size_t>(expected.Size())));
    ASSERT_TRUE(registry.OpenKeyReadOnly(kRoot + u"\\Bar0\\ItemLink0"));
    EXPECT_FALSE(registry.ValueExists(u"UserGlyph"));
  }
  TMemIniFile ini(iniFile);
  EXPECT_FALSE(ini.ValueExists(u"GlyphForm.Bars.Bar0.ItemLink1", u"UserGlyph"));
  EXPECT_EQ(ini.ReadString(u"GlyphForm.Bars.Bar0.ItemLink1", u"UserCaption", u""), u"Mine");

  Link(1)->SetUserDefine(TdxBarUserDefines{});
  manager->LoadFromRegistry(kRoot);
  Pump();
  EXPECT_TRUE(Link(1)->UserDefine().Contains(udGlyph));
  EXPECT_EQ(GlyphCentre(1), kDxBarUserGlyphBlue);
  KeepCheckedScreen("registry");

  // The INI file keeps the flag but no glyph: the link's own glyph is empty, so it shows neither
  // its item's glyph nor the one it had.
  manager->LoadFromIniFile(iniFile);
  Pump();
  EXPECT_TRUE(Link(1)->UserDefine().Contains(udGlyph));
  EXPECT_TRUE(Link(1)->UserGlyph()->Empty());
  EXPECT_EQ(Link(1)->Caption(), u"Mine");
  EXPECT_EQ(GlyphCentre(0), kDxBarUserGlyphRed);
  EXPECT_NE(GlyphCentre(1), kDxBarUserGlyphRed);
  EXPECT_NE(GlyphCentre(1), kDxBarUserGlyphBlue);
  KeepCheckedScreen("ini");
}

// A glyph value that is missing, not binary or no picture costs the link its glyph only: what the
// user set besides it is read.
TEST_F(DxBarUserGlyphLayoutTest, ABadGlyphInTheRegistryLeavesTheItemsAndTheRestOfTheLink) {
  const std::function<void(TRegistry&)> damages[] = {
      [](TRegistry& r) { r.DeleteValue(u"UserGlyph"); },
      [](TRegistry& r) { r.WriteString(u"UserGlyph", u"BM"); },
      [](TRegistry& r) { r.WriteBinaryData(u"UserGlyph", "BMnot a picture", 15); },
      // Pictures larger than a button shows: in few bytes (one bit a pixel), and in more bytes
      // than such a glyph can take.
      [](TRegistry& r) { DxBarWriteStoredGlyph(r, kMostStoredGlyphSide * 4, 2, 1); },
      [](TRegistry& r) { DxBarWriteStoredGlyph(r, 2, kMostStoredGlyphSide + 1, 1); },
      [](TRegistry& r) { DxBarWriteStoredGlyph(r, kMostStoredGlyphSide + 1, kMostStoredGlyphSide + 1, 32); },
  };
  int n = 0;
  for (const auto& damage : damages) {
    SCOPED_TRACE(n++);
    Link(1)->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
    Link(1)->SetUserCaption(u"Mine");
    Link(1)->SetUserPaintStyle(psCaptionGlyph);
    manager->SaveToRegistry(kRoot);
    {
      TRegistry registry;
      ASSERT_TRUE(registry.OpenKey(kLinkKey, false));
      damage(registry);
    }
    Link(1)->SetUserDefine(TdxBarUserDefines{});
    manager->LoadFromRegistry(kRoot);
    Pump();
    EXPECT_FALSE(Link(1)->UserDefine().Contains(udGlyph));
    EXPECT_EQ(Link(1)->Caption(), u"Mine");
    EXPECT_EQ(Link(1)->PaintStyle(), psCaptionGlyph);
    EXPECT_EQ(GlyphCentre(1), kDxBarUserGlyphRed);
  }
}

// The largest glyph a stored layout gives is read whole.
TEST_F(DxBarUserGlyphLayoutTest, TheLargestStoredGlyphIsRead) {
  manager->SaveToRegistry(kRoot);
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kLinkKey, false));
    DxBarWriteStoredGlyph(registry, kMostStoredGlyphSide, kMostStoredGlyphSide, 32);
  }
  Link(1)->SetUserDefine(TdxBarUserDefines{});
  manager->LoadFromRegistry(kRoot);
  EXPECT_TRUE(Link(1)->UserDefine().Contains(udGlyph));
  EXPECT_EQ(Link(1)->UserGlyph()->Width(), kMostStoredGlyphSide);
  EXPECT_EQ(Link(1)->UserGlyph()->Height(), kMostStoredGlyphSide);
  EXPECT_EQ(Link(1)->Caption(), u"Mine");
}

// A layout whose links each carry a glyph of their own of the largest size (in one bit a pixel: few
// bytes stored, all its pixels decoded), more of them than the layout's glyphs may hold:
// the first links get theirs, the ones past the bound show their item's and keep the rest of what
// the user set, and what the links' glyphs hold together stays within the bound.
TEST_F(DxBarUserGlyphLayoutTest, TheOwnGlyphsOfOneLayoutStayWithinTheirBound) {
  constexpr Int64 kLargestGlyphPixels = Int64(kMostStoredGlyphSide) * kMostStoredGlyphSide * 4;
  const int links = static_cast<int>(kMostLayoutGlyphBytes / kLargestGlyphPixels) + 2;
  for (int j = bar->ItemLinks()->Count(); j < links; ++j) bar->ItemLinks()->Add()->SetItem(cut);
  Link(links - 1)->SetUserCaption(u"Last");
  manager->SaveToRegistry(kRoot);
  {
    TRegistry registry;
    const auto flags = static_cast<unsigned char>(TdxBarUserDefines{udGlyph, udCaption}.Bits());
    for (int j = 0; j < links; ++j) {
      ASSERT_TRUE(registry.OpenKey(kRoot + u"\\Bar0\\ItemLink" + IntToStr(j), false));
      registry.WriteBinaryData(u"UserDefine", &flags, 1);
      DxBarWriteStoredGlyph(registry, kMostStoredGlyphSide, kMostStoredGlyphSide, 1, j);
    }
  }
  manager->LoadFromRegistry(kRoot);
  Int64 held = 0;
  for (int j = 0; j < links; ++j)
    if (Link(j)->UserDefine().Contains(udGlyph))
      held += Int64(Link(j)->UserGlyph()->Width()) * Link(j)->UserGlyph()->Height() * 4;
  EXPECT_LE(held, kMostLayoutGlyphBytes);
  EXPECT_GT(held, kMostLayoutGlyphBytes / 2);
  EXPECT_EQ(Link(0)->UserGlyph()->Width(), kMostStoredGlyphSide);
  EXPECT_FALSE(Link(links - 1)->UserDefine().Contains(udGlyph));
  EXPECT_EQ(Link(links - 1)->Caption(), u"Last");
}

// One picture carried by more links than copies of it would fit in the layout's glyph bound: the
// links share it, and every one shows it.
TEST_F(DxBarUserGlyphLayoutTest, ARepeatedGlyphIsGivenToEveryLinkThatCarriesIt) {
  constexpr Int64 kLargestGlyphPixels = Int64(kMostStoredGlyphSide) * kMostStoredGlyphSide * 4;
  const int links = static_cast<int>(kMostLayoutGlyphBytes / kLargestGlyphPixels) + 2;
  for (int j = bar->ItemLinks()->Count(); j < links; ++j) bar->ItemLinks()->Add()->SetItem(cut);
  manager->SaveToRegistry(kRoot);
  {
    TRegistry registry;
    const auto flags = static_cast<unsigned char>(TdxBarUserDefines{udGlyph}.Bits());
    for (int j = 0; j < links; ++j) {
      ASSERT_TRUE(registry.OpenKey(kRoot + u"\\Bar0\\ItemLink" + IntToStr(j), false));
      registry.WriteBinaryData(u"UserDefine", &flags, 1);
      DxBarWriteStoredGlyph(registry, kMostStoredGlyphSide, kMostStoredGlyphSide, 1);
    }
  }
  manager->LoadFromRegistry(kRoot);
  for (int j : {0, links / 2, links - 1}) {
    SCOPED_TRACE(j);
    EXPECT_TRUE(Link(j)->UserDefine().Contains(udGlyph));
    EXPECT_EQ(Link(j)->UserGlyph()->Width(), kMostStoredGlyphSide);
  }
}

// The designed own glyph is written with the form and comes back when the user resets the bar.
TEST(DxBarUserGlyphResetTest, AResetBringsBackTheDesignedOwnGlyph) {
  String text;
  {
    std::unique_ptr<TForm> designed(NewForm<TForm>(nullptr));
    designed->SetName(u"GlyphForm");
    auto* bars = new TdxBarManager(designed.get());
    bars->SetName(u"BarManager");
    auto* button = new TdxBarButton(designed.get());
    button->SetName(u"btnCut");
    button->SetCaption(u"Cut");
    button->SetCategory(0);
    TdxBar* bar = bars->Bars()->Add();
    bar->SetCaption(u"Tools");
    bar->ItemLinks()->Add()->SetItem(button);
    bar->ItemLinks()->Items(0)->SetUserGlyph(DxBarUserGlyphSolid(clBlue).get());
    text = FormText(designed.get());
  }
  EXPECT_NE(text.find(u"UserGlyph.Data"), String::npos) << StringToUtf8(text);
  TTempFolder temp;
  std::ofstream(temp.Path() + "/TForm.dfm") << StringToUtf8(text);
  SetResourceDirectory(Utf8ToString(temp.Path()));
  std::unique_ptr<TForm> form(ReadBarsForm(text));
  TdxBarItemLink* link = BarManagerByForm(form.get())->Bars()->Items(0)->ItemLinks()->Items(0);
  EXPECT_TRUE(link->UserDefine().Contains(udGlyph));
  ASSERT_EQ(link->UserGlyph()->Width(), 16);
  EXPECT_EQ(link->UserGlyph()->Canvas()->Pixels(8, 8), clBlue);
  link->SetUserDefine(TdxBarUserDefines{});
  BarManagerByForm(form.get())->Bars()->Items(0)->Reset();
  link = BarManagerByForm(form.get())->Bars()->Items(0)->ItemLinks()->Items(0);
  EXPECT_TRUE(link->UserDefine().Contains(udGlyph));
  ASSERT_EQ(link->UserGlyph()->Width(), 16);
  EXPECT_EQ(link->UserGlyph()->Canvas()->Pixels(8, 8), clBlue);
  SetResourceDirectory(String());
}

}  // namespace

// Alt accelerators of link captions: which key and shift state open a link, and which link of a
// menu the search finds next.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

namespace {

struct MenuOfCaptions {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TdxBarManager* manager = new TdxBarManager(form.get());
  TdxBarPopupMenu* menu = new TdxBarPopupMenu(form.get());

  TdxBarItemLink* Add(const char* caption) {
    auto* button = new TdxBarButton(form.get());
    button->SetCaption(S(caption));
    TdxBarItemLink* link = menu->ItemLinks()->Add();
    link->SetItem(button);
    return link;
  }
};

struct AcceleratorCase {
  const char* caption;
  WORD key;
  TShiftState shift;
  bool matches;
};

class AcceleratorMatch : public testing::TestWithParam<AcceleratorCase> {};

TEST_P(AcceleratorMatch, ByKeyAndShift) {
  const AcceleratorCase& c = GetParam();
  MenuOfCaptions menu;
  TdxBarItemLink* link = menu.Add(c.caption);
  EXPECT_EQ(TdxBarItemLinks::MatchesAccelerator(link, c.key, c.shift), c.matches)
      << c.caption << " key " << c.key;
}

INSTANTIATE_TEST_SUITE_P(Captions, AcceleratorMatch,
                         testing::Values(AcceleratorCase{"&Alpha", 'A', {ssCtrl}, false},
                                         // The last single ampersand counts, after a doubled one too.
                                         AcceleratorCase{"&One &Two", 'T', {}, true},
                                         AcceleratorCase{"&One &Two", 'O', {}, false},
                                         AcceleratorCase{"Salt && &Pepper", 'P', {}, true},
                                         AcceleratorCase{"Salt && &Pepper", 'S', {}, false},
                                         AcceleratorCase{"", 'A', {}, false},
                                         // A combining mark after the letter leaves the letter the
                                         // accelerator; an emoji is no key's character.
                                         AcceleratorCase{"Caf&e\u0301", 'E', {}, true},
                                         AcceleratorCase{"&\U0001F600 Smile", 'S', {}, false},
                                         AcceleratorCase{"&\U0001F600 Smile", ' ', {}, false}));

TEST(AcceleratorSearchInAMenu, GoesOnAfterTheStartLinkAndWrapsAround) {
  MenuOfCaptions menu;
  TdxBarItemLink* copy = menu.Add("&Copy");
  TdxBarItemLink* paste = menu.Add("&Paste");
  TdxBarItemLink* cut = menu.Add("&Cut");
  TdxBarItemLinks* links = menu.menu->ItemLinks();

  EXPECT_EQ(links->FindAccelerated('C', {}, copy), cut);
  EXPECT_EQ(links->FindAccelerated('C', {}, cut), copy);
  // Alt, held to type accelerators, does not count.
  EXPECT_EQ(links->FindAccelerated('P', {ssAlt}, cut), paste);
  // The start link itself is found last.
  EXPECT_EQ(links->FindAccelerated('P', {}, paste), paste);
  EXPECT_EQ(links->FindAccelerated('X', {}, copy), nullptr);

  // A hidden link is not found.
  cut->SetVisible(false);
  EXPECT_EQ(links->FindAccelerated('C', {}, copy), copy);
}

TEST(CyrillicAccelerator, MatchesItsKeyOfTheRussianLayout) {
  MenuOfCaptions menu;
  TdxBarItemLink* file = menu.Add("&Файл");
  TdxBarItemLink* edit = menu.Add("&правка");
  const HKL previous = GetKeyboardLayout(0);
  TScopeExit restore([previous] { ActivateKeyboardLayout(previous, 0); });
  {
    ActivateKeyboardLayout(HKL_RUSSIAN, 0);
    // Ф and П sit on the A and G keys.
    EXPECT_TRUE(TdxBarItemLinks::MatchesAccelerator(file, 'A', {}));
    EXPECT_TRUE(TdxBarItemLinks::MatchesAccelerator(file, 'A', {ssShift}));
    EXPECT_TRUE(TdxBarItemLinks::MatchesAccelerator(edit, 'G', {}));
    EXPECT_FALSE(TdxBarItemLinks::MatchesAccelerator(edit, 'G', {ssShift}));
    EXPECT_EQ(menu.menu->ItemLinks()->FindAccelerated('G', {ssAlt}, file), edit);
  }
  ActivateKeyboardLayout(HKL_US, 0);
  EXPECT_FALSE(TdxBarItemLinks::MatchesAccelerator(file, 'A', {}));
}

}  // namespace

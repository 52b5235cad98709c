// Sizes and positions at the int range's ends, as a form file may give them: read, laid out, shown
// and painted without an overflow (the sanitizers stop the test on one), and held where they are
// read to what a screen shows.
#include <limits>
#include <string>

#include "platform/classes/testing/FormText.h"
#include "platform/forms/Bars.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/rtl/Extent.h"

namespace {

class EdgeValuesRead : public FormsTest {};

// Each case's text, with $ standing for the value.
const char* const kEdgeCases[] = {
    // Cool bar bands of edge sizes, three in a row and one on a row of its own.
    "  object Cool: TCoolBar\n    Width = $\n    Height = $\n    Bands = <\n"
    "      item\n        MinHeight = $\n        MinWidth = $\n        Width = $\n        Break = False\n      end\n"
    "      item\n        MinHeight = $\n        MinWidth = $\n        Width = $\n        Break = False\n      end\n"
    "      item\n        MinHeight = $\n        Width = $\n      end>\n  end\n",
    // A tool bar of edge button sizes holding a control of edge bounds and buttons after it.
    "  object Tools: TToolBar\n    Width = $\n    Height = $\n    ButtonWidth = $\n    ButtonHeight = $\n"
    "    object Wide: TPanel\n      Left = $\n      Top = $\n      Width = $\n      Height = $\n    end\n"
    "    object Other: TPanel\n      Left = $\n      Top = $\n      Width = $\n      Height = $\n    end\n"
    "    object Button: TToolButton\n      Caption = 'a'\n    end\n  end\n",
    // Aligned panels of edge sizes, side by side and one over the other, and an anchored one.
    "  object Top1: TPanel\n    Left = $\n    Top = $\n    Width = $\n    Height = $\n    Align = alTop\n"
    "    object Left1: TPanel\n      Width = $\n      Align = alLeft\n    end\n"
    "    object Right1: TPanel\n      Width = $\n      Align = alRight\n    end\n  end\n"
    "  object Top2: TPanel\n    Height = $\n    Align = alTop\n  end\n"
    "  object Bottom1: TPanel\n    Height = $\n    Align = alBottom\n  end\n"
    "  object Anchored: TPanel\n    Left = $\n    Top = $\n    Width = $\n    Height = $\n"
    "    Anchors = [akLeft, akTop, akRight, akBottom]\n  end\n",
    // Windows inside windows, each at the edge: their origins add up.
    "  object Outer: TPanel\n    Left = $\n    Top = $\n    Width = $\n    Height = $\n"
    "    object Middle: TPanel\n      Left = $\n      Top = $\n      Width = $\n      Height = $\n"
    "      object Inner: TEdit\n        Left = $\n        Top = $\n        Width = $\n        Height = $\n"
    "      end\n    end\n  end\n",
};

std::string WithValue(std::string Text, const char* Value) {
  for (size_t at = Text.find('$'); at != std::string::npos; at = Text.find('$', at)) Text.replace(at, 1, Value);
  return Text;
}

TEST_F(EdgeValuesRead, ControlsOfEdgeSizesAreLaidOutShownAndPainted) {
  for (const char* value : {"2147483647", "-2147483648"}) {
    for (const char* edgeCase : kEdgeCases) {
      const std::string text = "object Edges: TForm\n  Width = 400\n  Height = 300\n" + WithValue(edgeCase, value) + "end\n";
      SCOPED_TRACE(text);
      TForm* form = MakeForm();
      ReadFormText(Utf8ToString(text), form);
      form->Show();
      Pump();
      form->Repaint();
      Pump();
      for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(form->Components(i))) {
          (void)control->ClientToScreen(POINT{control->Width(), control->Height()});
          (void)control->ScreenToClient(POINT{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
        }
      form->SetBounds(0, 0, 200, 100);
      Pump();
    }
  }
}

TEST_F(EdgeValuesRead, BandAndButtonSizesAreHeldToWhatAScreenShows) {
  TForm* form = MakeForm();
  ReadFormText(Utf8ToString("object Edges: TForm\n" + WithValue(kEdgeCases[0], "2147483647") +
                            WithValue(kEdgeCases[1], "-2147483648") + "end\n"),
               form);
  auto* cool = static_cast<TCoolBar*>(form->FindComponent(u"Cool"));
  EXPECT_EQ(cool->Bands()->Items(0)->Width(), kLargestExtent);
  EXPECT_EQ(cool->Bands()->Items(0)->MinHeight(), kLargestExtent);
  auto* tools = static_cast<TToolBar*>(form->FindComponent(u"Tools"));
  EXPECT_EQ(tools->ButtonWidth(), -kLargestExtent);
}

}  // namespace

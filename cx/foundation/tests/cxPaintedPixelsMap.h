// Test support: a painter's drawing read back as a map of letters, one letter per pixel, under a
// system colour scheme in which every colour the classic looks use is distinct.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cx/foundation/cxGraphics.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/forms/Graphics.h"
#include "platform/win/SysColors.h"

namespace cxpaintedpixels {

// Magenta: a colour no look draws with, left wherever the painter draws nothing.
constexpr TColor kUntouched = 0xFF00FF;

// The scheme's colours, each distinct from the others, with the letter a map shows for it.
struct SchemeColour {
  int index;
  COLORREF rgb;
  char letter;
};
inline const std::vector<SchemeColour>& Scheme() {
  static const std::vector<SchemeColour> scheme = {
      {COLOR_BTNFACE, RGB(212, 208, 200), 'F'},      {COLOR_BTNSHADOW, RGB(128, 128, 128), 'S'},
      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255), 'H'}, {COLOR_3DLIGHT, RGB(230, 230, 150), 'L'},
      {COLOR_3DDKSHADOW, RGB(64, 64, 64), 'D'},      {COLOR_BTNTEXT, RGB(10, 10, 90), 'T'},
      {COLOR_WINDOWFRAME, RGB(90, 10, 10), 'W'},     {COLOR_HIGHLIGHT, RGB(10, 36, 106), 'h'},
      {COLOR_HIGHLIGHTTEXT, RGB(250, 250, 10), 't'}, {COLOR_WINDOW, RGB(240, 255, 240), 'w'},
  };
  return scheme;
}

// Puts the distinct scheme in place for a test and the classic one back afterwards.
class DistinctSchemeScope {
 public:
  DistinctSchemeScope() {
    std::vector<int> indexes;
    std::vector<COLORREF> colours;
    for (const SchemeColour& c : Scheme()) {
      indexes.push_back(c.index);
      colours.push_back(c.rgb);
    }
    SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colours.data());
  }
  ~DistinctSchemeScope() { ResetSysColors(); }
  DistinctSchemeScope(const DistinctSchemeScope&) = delete;
  DistinctSchemeScope& operator=(const DistinctSchemeScope&) = delete;
};

// The folder's test canvas on kUntouched, read back as a map of letters.
class PaintedBitmap : public TTestCanvas {
 public:
  PaintedBitmap(int AWidth, int AHeight) : TTestCanvas(AWidth, AHeight, kUntouched) {}

  // Lifts the clipping a painter left behind: the canvas reads nothing outside it.
  void Unclip() { SelectClipRgn(Cx()->Handle(), nullptr); }

  // Rows of letters separated by '\n': a scheme colour's letter, '.' for untouched, 'K' for
  // black, 'B' for blue, an extra colour's letter, '?' for anything else.
  std::string Map(const std::vector<std::pair<TColor, char>>& AExtra = {}) {
    Unclip();
    std::string map;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) map += Letter(ColorToRGB(Pixel(x, y)), AExtra);
      map += '\n';
    }
    return map;
  }

 private:
  static char Letter(TColor AColor, const std::vector<std::pair<TColor, char>>& AExtra) {
    for (const auto& [colour, letter] : AExtra)
      if (ColorToRGB(colour) == AColor) return letter;
    for (const SchemeColour& c : Scheme())
      if (static_cast<TColor>(c.rgb) == AColor) return c.letter;
    if (AColor == kUntouched) return '.';
    if (AColor == 0) return 'K';
    if (AColor == clBlue) return 'B';
    return '?';
  }
};

// The rows of a map written one string per row, as tests spell them.
inline std::string Rows(std::initializer_list<const char*> ARows) {
  std::string map;
  for (const char* row : ARows) (map += row) += '\n';
  return map;
}

}  // namespace cxpaintedpixels

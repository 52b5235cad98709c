// The font of a bar or a popup menu: a copy of the manager's font that follows it until the
// program sets a font of its own (UseOwnFont turns on by itself then).
#pragma once

#include <functional>
#include <memory>

#include "platform/forms/GraphicsObjects.h"
#include "platform/win/Windows.h"

class TdxBarManager;

class TdxBarOwnFont {
 public:
  // Changed runs after every change of the font, the manager's included.
  TdxBarOwnFont(TdxBarManager* Manager, std::function<void()> Changed);
  ~TdxBarOwnFont();
  TdxBarOwnFont(const TdxBarOwnFont&) = delete;
  TdxBarOwnFont& operator=(const TdxBarOwnFont&) = delete;

  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* Value) { font_->Assign(Value); }
  bool UseOwnFont() const { return useOwnFont_; }
  // Off: the manager's font again and no handle of its own.
  void SetUseOwnFont(bool Value);
  // The handle measured with while UseOwnFont (an exact copy of Font), else none.
  HFONT Handle() const { return handle_; }
  // The manager's font changed: taken unless the font is its own.
  void ManagerFontChanged();

 private:
  void FontChanged();
  void TakeManagerFont();
  void RebuildHandle();
  void DeleteHandle();

  TdxBarManager* manager_;
  std::function<void()> changed_;
  std::unique_ptr<TFont> font_;
  HFONT handle_ = nullptr;
  bool useOwnFont_ = false;
  bool fromManager_ = false;
};

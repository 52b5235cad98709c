/*
 * Keeps a font that mirrors the manager's until it is changed directly. Changes of font_ arrive in
 * FontChanged, where fromManager_ tells a copy of the manager's font from a change by the program.
 * Only an own font has a handle.
 */
#include "dx/bars/dxBarOwnFont.h"

#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarServices.h"
#include "platform/rtl/ScopeExit.h"

TdxBarOwnFont::TdxBarOwnFont(TdxBarManager* Manager, std::function<void()> Changed)
    : manager_(Manager), changed_(std::move(Changed)), font_(std::make_unique<TFont>()) {
  if (manager_) font_->Assign(manager_->Font());
  // Hooked up after the first Assign, which would otherwise count as an own font.
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

TdxBarOwnFont::~TdxBarOwnFont() {
  font_->OnChange = nullptr;
  DeleteHandle();
}

void TdxBarOwnFont::SetUseOwnFont(bool Value) {
  if (useOwnFont_ == Value) return;
  useOwnFont_ = Value;
  if (useOwnFont_) {
    RebuildHandle();
    return;
  }
  DeleteHandle();
  TakeManagerFont();
}

void TdxBarOwnFont::ManagerFontChanged() {
  if (useOwnFont_)
    RebuildHandle();
  else
    TakeManagerFont();
}

void TdxBarOwnFont::TakeManagerFont() {
  if (!manager_) return;
  // Without this flag, FontChanged would turn useOwnFont_ on for the manager's font.
  TValueScope fromManager(fromManager_, true);
  font_->Assign(manager_->Font());
}

void TdxBarOwnFont::FontChanged() {
  if (!fromManager_) useOwnFont_ = true;
  if (useOwnFont_) RebuildHandle();
  if (changed_) changed_();
}

void TdxBarOwnFont::RebuildHandle() { CreateBarFont(font_.get(), handle_, false); }

void TdxBarOwnFont::DeleteHandle() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

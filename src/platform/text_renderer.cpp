/*
 * Renders each pairing of words and style once and answers from a cache afterwards, opening one
 * font per size on first use.
 */
#include "platform/text_renderer.h"

namespace brakmor {

TextRenderer::TextRenderer(FontFile font) : font_(std::move(font)) {}

TTF_Font* TextRenderer::font_at(int size) {
  auto& slot = sizes_[size];
  if (!slot) {
    slot.reset(TTF_OpenFontIndex(font_.path.c_str(), size, font_.index));
    if (!slot) throw std::runtime_error(font_.path + ": " + TTF_GetError());
  }
  return slot.get();
}

const Picture& TextRenderer::render(const std::string& words, TextStyle style) {
  auto key = std::make_tuple(words, style);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Picture picture;
  // SDL_ttf reports text of zero width as an error, so empty words are cached as an empty picture.
  if (!words.empty()) {
    // Solid rendering is the unsmoothed look; its colour key becomes alpha in the conversion.
    SurfacePtr raw(TTF_RenderUTF8_Solid(font_at(style.size), words.c_str(), SDL_Color{style.r, style.g, style.b, 255}));
    if (!raw) throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
    picture = from_surface(std::move(raw));
    if (style.opacity != 255) SDL_SetSurfaceAlphaMod(picture.surface(), style.opacity);
  }
  // Map nodes do not move, so references returned earlier stay valid as texts are added.
  return cache_.emplace(key, std::move(picture)).first->second;
}

}  // namespace brakmor

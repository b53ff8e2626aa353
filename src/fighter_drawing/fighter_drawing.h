#pragma once
#include <memory>
#include <vector>

#include "common/canvas.h"
#include "fighter/tick_events.h"
#include "fighter_drawing/gallery.h"

namespace brakmor {

class Fighter;

// A fighter's own copy of its gallery's health bar: each frame re-stretches the fighter's bar, never the
// gallery's.
std::shared_ptr<const Picture> fresh_health_bar(const Gallery& gallery);

// Draws a fighter as it stands: its frame, its health bar (stretching last frame's `health_bar`) and,
// for a kind with a rifle, the rifle over the frames that show it. The frame comes from `second_colours`
// when given (the second fighter of a match of one kind), else from the gallery.
void output(const Fighter& fighter, const Gallery& gallery, std::shared_ptr<const Picture>& health_bar, Canvas& screen,
            const std::vector<Picture>* second_colours = nullptr);

// Draws what a tick's strikes showed, in the order they happened: fists, bullets and hit flashes.
void draw_shown(const TickEvents& events, const Galleries& galleries, const Picture& hit_flash, Canvas& screen);

}  // namespace brakmor

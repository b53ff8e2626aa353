#pragma once
#include <cairo.h>

namespace brakmor::art {

class Canvas;

// The small pictures of menus and fights, each drawn onto a canvas of its file's size.
void draw_pointer_arrow(const Canvas& c);  // choise.png
void draw_floor_marker(const Canvas& c);   // position.png
void draw_health_bar(const Canvas& c);     // health.png: identical columns, so any width looks right
void draw_strike_spark(const Canvas& c);   // punch.png
void draw_impact_flash(const Canvas& c);   // hit.png
void draw_rifle_picture(const Canvas& c);  // rifle.png
void draw_bullet(const Canvas& c);         // bullet.png
void draw_icon(const Canvas& c);           // cop.ico
// The icon's badge on any cairo surface, in its own units (32 x 32 for cop.ico; scale the context for
// other sizes, so every size shows the same design).
void draw_icon_badge(cairo_t* cr, double w, double h);

}  // namespace brakmor::art

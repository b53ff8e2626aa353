#pragma once

namespace brakmor::art {

class Canvas;

void draw_arena(const Canvas& c);       // bg1.jpg: the fight's scrolling place, floor at y 650
void draw_menu_scene(const Canvas& c);  // bg2.jpg: main menu, calm on the left for the items
void draw_select_hall(const Canvas& c); // bg3.jpg: fighter selection and settings

}  // namespace brakmor::art

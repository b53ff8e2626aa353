#include "sim/trace.h"

#include "igra/game.h"

namespace brakmor::sim {

nlohmann::ordered_json trace_fighter(const Fighter& f) {
  nlohmann::ordered_json j;
  j["name"] = f.name;
  j["x"] = f.x;
  j["y"] = f.y;
  j["dno"] = f.dno;
  j["speed"] = f.speed;
  j["speedD"] = f.speedD;
  j["right"] = f.right;
  j["move"] = f.move;
  j["hit"] = f.hit;
  j["cadr"] = f.cadr;
  j["cadr_jump"] = f.cadr_jump;
  j["health"] = f.health;
  j["damage"] = f.damage;
  j["xp"] = f.xp;
  j["yp"] = f.yp;
  j["heart"] = {f.heart_position.x, f.heart_position.y};
  j["frame"] = f.frame;
  j["a"] = f.a;
  j["aa"] = f.aa;
  j["press"] = f.press;
  j["shot"] = f.shot ? nlohmann::ordered_json(*f.shot) : nlohmann::ordered_json(nullptr);
  j["is_II"] = f.is_II;
  j["is_sec_player"] = f.is_sec_player;
  return j;
}

nlohmann::ordered_json trace_tick(long tick, const Game& game, const std::vector<std::string>& out) {
  nlohmann::ordered_json j;
  j["tick"] = tick;
  j["current"] = game.current;
  j["running"] = game.running;
  j["width"] = game.width;
  j["height"] = game.height;
  j["onetime"] = game.onetime;
  j["frame_menu_1"] = game.frame_menu_1;
  j["chousen_character_first"] = game.chousen_character_first;
  j["chousen_character_second"] = game.chousen_character_second;
  j["is_II"] = game.is_II;
  j["is_sec_player"] = game.is_sec_player;
  j["turn_for_width_and_height"] = game.turn_for_width_and_height;
  j["out"] = out;
  j["bg_x"] = game.camera ? nlohmann::ordered_json(game.camera->bg_x) : nlohmann::ordered_json(nullptr);
  j["p1"] = game.mycharacter ? trace_fighter(*game.mycharacter) : nlohmann::ordered_json(nullptr);
  j["p2"] = game.hischaracter ? trace_fighter(*game.hischaracter) : nlohmann::ordered_json(nullptr);
  auto sounds = nlohmann::ordered_json::array();
  for (std::string_view name : game.sound_cues.started) sounds.push_back(std::string(name));
  j["sounds"] = sounds;
  const auto& music = game.sound_cues.music;
  j["music"] = music ? nlohmann::ordered_json(std::string(*music)) : nlohmann::ordered_json(nullptr);
  j["paused"] = game.paused;
  const std::string highlight = game.highlighted_entry();
  j["highlight"] = highlight.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(highlight);
  return j;
}

}  // namespace brakmor::sim

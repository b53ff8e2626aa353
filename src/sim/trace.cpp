#include "sim/trace.h"

#include "common/terminal_text.h"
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
  j["is_II"] = f.is_II();
  j["is_sec_player"] = f.is_sec_player();
  return j;
}

nlohmann::ordered_json trace_tick(long tick, const Game& game, const std::vector<std::string>& out) {
  const GameState& s = game.state();
  nlohmann::ordered_json j;
  j["tick"] = tick;
  j["current"] = s.current;
  j["running"] = s.running;
  j["width"] = s.width;
  j["height"] = s.height;
  j["onetime"] = s.onetime;
  j["frame_menu_1"] = s.selection.frame_menu_1;
  j["chousen_character_first"] = s.selection.chousen_character_first;
  j["chousen_character_second"] = s.selection.chousen_character_second;
  j["is_II"] = s.is_II();
  j["is_sec_player"] = s.is_sec_player();
  j["turn_for_width_and_height"] = s.settings.turn_for_width_and_height;
  j["out"] = out;
  j["bg_x"] = game.camera() ? nlohmann::ordered_json(game.camera()->bg_x) : nlohmann::ordered_json(nullptr);
  j["p1"] = game.mycharacter() ? trace_fighter(*game.mycharacter()) : nlohmann::ordered_json(nullptr);
  j["p2"] = game.hischaracter() ? trace_fighter(*game.hischaracter()) : nlohmann::ordered_json(nullptr);
  auto sounds = nlohmann::ordered_json::array();
  for (std::string_view name : game.state().sound_cues.started) sounds.push_back(std::string(name));
  j["sounds"] = sounds;
  const auto& music = game.state().sound_cues.music;
  j["music"] = music ? nlohmann::ordered_json(std::string(*music)) : nlohmann::ordered_json(nullptr);
  j["paused"] = game.state().pause.paused;
  const std::string highlight = game.highlighted_entry();
  j["highlight"] = highlight.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(highlight);
  // Only on the Replays screen: the rows listed and the highlighted one; while a replay is watched, how
  // far it has run, at which speed, paused or not.
  if (const auto& r = game.state().replays) {
    const ReplaysScreen& screen = game.replays_screen();
    auto rows = nlohmann::ordered_json::array();
    for (const ShelfEntry& e : screen.entries())
      rows.push_back({{"file", quoted_for_terminal(e.file)},
                      {"when", e.when},
                      {"fighters", e.fighters},
                      {"outcome", e.outcome},
                      {"length", e.length},
                      {"online", e.online},
                      {"kept", e.kept},
                      {"unreadable", e.unreadable}});
    j["replays"] = {{"rows", rows},
                    {"row", r->row},
                    {"top", r->top},
                    {"confirming_delete", r->confirming_delete},
                    {"message", screen.message()}};
    if (const auto watched = screen.watched_tick())
      j["watching"] = {{"tick", *watched}, {"speed", screen.speed_name()}, {"paused", r->paused}};
  }
  // Only on the settings' Controls and Sound pages: which page, whether it waits for a key and the line
  // it shows under the keys, and the volumes as the Sound page sets them.
  if (const auto& pages = s.settings_pages) {
    j["settings_page"] = {{"page", pages->page == kControlsSettingsPage ? "Controls" : "Sound"},
                          {"listening", pages->listening},
                          {"message", game.settings_message()},
                          {"volumes", {s.audio.master, s.audio.music, s.audio.effects}},
                          {"muted", s.audio.muted}};
  }
  // Only on the Online screen: its page, the Join field's text, the line saying why a try failed, and
  // whether a join waits for its host.
  if (const auto& o = game.state().online) {
    constexpr const char* kPages[] = {"choice", "hosting", "join"};
    j["online"] = {{"page", kPages[static_cast<int>(o->page)]},
                   {"address", quoted_for_terminal(o->address)},
                   {"problem", quoted_for_terminal(o->problem)},
                   {"connecting", o->connecting}};
  }
  // Only while the training fight runs: the dummy's mode, whether the player records it, and how many
  // ticks back from the newest kept one a rewind shows (0 when not rewinding).
  if (const auto& t = s.training; t && t->fighting) {
    j["training"] = {{"dummy", std::string(dummy_mode_name(t->rules.dummy))},
                     {"recording", t->rules.recording},
                     {"rewind", t->rewind}};
  }
  // A match's account, once options other than the plain fight's are in use.
  if (const MatchState& match = s.match; match.in_use()) {
    j["round"] = match.round;
    j["wins"] = {match.wins[0], match.wins[1]};
    j["clock"] = match.clock ? nlohmann::ordered_json(*match.clock) : nlohmann::ordered_json(nullptr);
  }
  j["checksum"] = checksum_hex(game.checksum());
  return j;
}

bool open_trace(const std::string& file, std::ofstream& trace, std::ostream& err) {
  if (file.empty()) return true;
  trace.open(file);
  if (trace) return true;
  err << "brakmor-sim: cannot write the trace to " << quoted_file_name(file) << '\n';
  return false;
}

}  // namespace brakmor::sim

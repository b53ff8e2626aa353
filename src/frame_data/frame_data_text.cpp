/*
 * Writes measured moves out as JSON or as a markdown table. A value that was not measured becomes
 * null in JSON and the word none in the table, never 0, because 0 is a real result such as an
 * instant recovery.
 */
#include "frame_data/frame_data_text.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace brakmor::frame_data {

namespace {

nlohmann::ordered_json value(const std::optional<int>& v) { return v ? nlohmann::ordered_json(*v) : nullptr; }

// ordered_json keeps keys as inserted, so the order of these lines is the order in the output. The
// landing key is left out altogether for a ground move.
nlohmann::ordered_json move_json(const MoveData& m, bool air) {
  nlohmann::ordered_json j;
  j["first_strike"] = value(m.first_strike);
  j["strikes"] = m.strikes;
  j["damage"] = value(m.damage);
  j["reach"] = {{"facing_right", value(m.reach_facing_right)}, {"facing_left", value(m.reach_facing_left)}};
  j["recovery"] = value(m.recovery);
  if (air) j["landing"] = value(m.landing);
  return j;
}

std::string cell(const std::optional<int>& v) { return v ? std::to_string(*v) : "none"; }

std::string strike_list(const std::vector<int>& strikes) {
  if (strikes.empty()) return "none";
  std::string s;
  // The separator goes before all but the first number: 3, 9 and 15 become "3, 9, 15".
  for (int t : strikes) s += (s.empty() ? "" : ", ") + std::to_string(t);
  return s;
}

}  // namespace

std::string as_json(const std::vector<KindData>& kinds) {
  // One kind a line, so that a reader (or grep) finds a kind's whole row on its line.
  std::string text = "[";
  for (const KindData& k : kinds) {
    nlohmann::ordered_json j;
    j["kind"] = std::string(k.kind);
    j["ground"] = move_json(k.ground, false);
    j["air"] = move_json(k.air, true);
    // text starts as the single character "[", so anything longer means a row is already in and
    // needs a comma after it.
    text += (text.size() > 1 ? ",\n " : "\n ") + j.dump();
  }
  return text + "\n]\n";
}

std::string as_markdown(const std::vector<KindData>& kinds) {
  std::ostringstream out;
  out << "| Kind | Move | First strike | Strikes in the held second | Damage | Reach right / left (px) | Landing | "
         "Recovery |\n"
      << "|---|---|---|---|---|---|---|---|\n";
  for (const KindData& k : kinds) {
    for (bool air : {false, true}) {
      const MoveData& m = air ? k.air : k.ground;
      out << "| " << k.kind << " | " << (air ? "air" : "ground") << " | " << cell(m.first_strike) << " | "
          << strike_list(m.strikes) << " | " << cell(m.damage) << " | " << cell(m.reach_facing_right) << " / "
          << cell(m.reach_facing_left) << " | " << (air ? cell(m.landing) : "-") << " | " << cell(m.recovery) << " |\n";
    }
  }
  return out.str();
}

}  // namespace brakmor::frame_data

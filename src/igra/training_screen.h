#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fighter_drawing/gallery.h"
#include "igra/fight_objects.h"
#include "igra/fight_screen.h"
#include "igra/game_state.h"
#include "igra/pause_screen.h"
#include "igra/rewind_ring.h"
#include "igra/screen_kit.h"
#include "igra/selection_screen.h"

namespace brakmor {

// What the rewind needs of the whole game: the ring of kept ticks, a snapshot of the game as it stands, and
// a kept tick's state made the game's again.
struct TrainingTimeline {
  RewindRing& ring;
  std::function<Snapshot()> take;
  std::function<void(const Snapshot&)> show;
};

// Training: the selection picks player one's fighter and the dummy's, then a fight that nobody wins runs
// against the dummy in the mode the player sets (Dummy key), with a recording of it (Record) and both
// fighters put back (Reset). Held, Rewind walks the fight back in time, up to ten seconds. Escape pauses
// it; the pause's Quit leaves for the main menu.
class TrainingScreen {
 public:
  TrainingScreen(GameState& game, const ScreenKit& kit, const Galleries& galleries, FightObjects& objects,
                 SelectionScreen& selection, FightScreen& fight, PauseScreen& pause,
                 std::function<void()> start_training, TrainingTimeline timeline)
      : game_(game),
        kit_(kit),
        galleries_(galleries),
        objects_(objects),
        selection_(selection),
        fight_(fight),
        pause_(pause),
        start_training_(std::move(start_training)),
        timeline_(std::move(timeline)) {}

  // One tick of the selection or of the training fight; the main menu once it is left.
  std::optional<int> training(const Picture& selection_bg, const Picture& fight_bg);
  // The entry the keys point at, by name: the selection's, the pause's, or none while the fight runs.
  std::string highlighted_entry() const;

 private:
  std::optional<int> train(const Picture& bg);
  // One tick of the rewind key held: the kept tick before the one shown becomes the game's state and its
  // frame is drawn again; at the oldest kept tick it stays there.
  void rewind(const Picture& bg);
  // Play goes on after a rewind from the tick shown, the ticks after it forgotten.
  void go_on_from_shown();
  // The player's commands of this tick: a mode by word, the Dummy, Record and Reset keys.
  void take_commands();
  // The dummy's mode and, while recording, the time left, over the fight.
  void draw_training_lines();
  void fresh_health_bar_of(int side);

  GameState& game_;
  const ScreenKit& kit_;
  const Galleries& galleries_;
  FightObjects& objects_;
  SelectionScreen& selection_;
  FightScreen& fight_;
  PauseScreen& pause_;
  std::function<void()> start_training_;
  TrainingTimeline timeline_;
  // The recording's time left, stretched each frame to its length.
  std::shared_ptr<const Picture> time_bar_;
};

}  // namespace brakmor

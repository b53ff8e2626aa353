// Two games in one process, each on its own window, over 127.0.0.1: the online selection (each player
// picks in their own cell, the other follows, START waits for both), a decided fight with the same
// winner on both sides, Space on both for the rematch, and Escape telling the other side.
#include "online_game/online_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

#include "common/output.h"
#include "igra/game.h"
#include "install_layout.h"
#include "online_game/online_replay.h"
#include "platform/sdl_session.h"
#include "router/fake_router.h"
#include "support/game_fixture.h"
#include "support/recording_frontend.h"

namespace brakmor::online {
namespace {

std::size_t at(Key k) { return static_cast<std::size_t>(k); }

struct Side {
  test::RecordingFrontend frontend;
  SeededRandom random{3};
  DiscardedOutput output;
  std::unique_ptr<Game> game;
  std::unique_ptr<OnlinePlay> play;
  OnlinePlay::Outcome outcome = OnlinePlay::Outcome::Going;
  std::vector<PlayedFight> fights;  // every fight this side handed over for its replay

  Side(const Galleries& galleries, bool hosting, std::uint16_t port, const std::string& version = kVersion,
       LinkConditions link = {}, const router::RouterSetup& router = {}, int input_delay = 2) {
    game = std::make_unique<Game>(galleries, GameServices{frontend, random, output});
    OnlinePlaySetup setup;
    setup.hosting = hosting;
    setup.address = {hosting ? "" : "127.0.0.1", port};
    setup.seed = 99;
    setup.version = version;
    setup.tick_ms = link.any() ? 20 : 10;
    setup.link = link;
    setup.link_seed = hosting ? 5 : 6;
    setup.router = router;
    setup.input_delay = input_delay;
    setup.fight_over = [this](const PlayedFight& fight) { fights.push_back(fight); };
    play = std::make_unique<OnlinePlay>(*game, setup, clock_ms());
  }
  void step() {
    frontend.canvas.draws.clear();
    if (outcome == OnlinePlay::Outcome::Going) outcome = play->step(clock_ms());
  }
  void hold(std::initializer_list<Key> keys) {
    frontend.next = Input{};
    for (Key k : keys) frontend.next.keys[at(k)] = true;
  }
  // The words were drawn since the last step: in the menus' letters, or in a session line's (which
  // takes the largest of its sizes that fits).
  bool drew(const std::string& words) {
    for (int size : {50, 30, 24, 20, 16}) {
      const Picture* wanted = &game->text().render(words, TextStyle{size, 255, 255, 255});
      if (std::ranges::any_of(frontend.canvas.draws, [&](const auto& d) { return d.picture == wanted; })) return true;
    }
    return false;
  }
};

// A fight's limit: both fights of the bad-link test fit within CTest's limit of 600 s.
constexpr int kFightLimitMs = 200000;

class OnlinePlayTest : public test::SpritesSuite {
 protected:
  // Steps both sides until `done` holds; false after the time is up.
  static bool steps_until(Side& a, Side& b, const std::function<bool()>& done, int limit_ms = 8000) {
    const std::int64_t end = clock_ms() + limit_ms;
    while (clock_ms() < end) {
      a.step();
      b.step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Both sides connected, on the selection.
  static bool both_ready(Side& host, Side& guest) {
    return steps_until(host, guest, [&] {
      return host.play->match().state() == OnlineMatch::State::Ready &&
             guest.play->match().state() == OnlineMatch::State::Ready;
    });
  }
  // A fresh press of one key on one side: down for a step, then up.
  static void press(Side& side, Side& other, Key key) {
    side.hold({key});
    side.step();
    other.step();
    side.hold({});
    side.step();
    other.step();
  }
};

TEST_F(OnlinePlayTest, PicksFollowStartWaitsForBothFightIsSharedRematchAndLeave) {
  Side host(*galleries_, true, 0);
  Side guest(*galleries_, false, host.play->match().port());
  ASSERT_TRUE(both_ready(host, guest));
  EXPECT_EQ(host.game->state().current, kCharacterSelection);
  EXPECT_EQ(guest.game->state().current, kCharacterSelection);
  host.step();
  guest.step();
  EXPECT_TRUE(host.drew("online player"));
  EXPECT_TRUE(guest.drew("online player"));
  // The host's fixed delay, on both sides.
  EXPECT_TRUE(host.drew("input delay 2"));
  EXPECT_TRUE(guest.drew("input delay 2"));

  // The guest steps its own (right) fighter: Glaid to Rak and back, each step seen on the host's right cell.
  press(guest, host, Key::Right);
  EXPECT_EQ(guest.game->state().selection.chousen_character_second, kRosterRak);
  EXPECT_EQ(guest.game->state().selection.chousen_character_first, kRosterRak) << "the guest never picks the left cell";
  ASSERT_TRUE(
      steps_until(host, guest, [&] { return host.game->state().selection.chousen_character_second == kRosterRak; }));
  press(guest, host, Key::Left);
  EXPECT_EQ(guest.game->state().selection.chousen_character_second, kRosterGlaid);
  ASSERT_TRUE(
      steps_until(host, guest, [&] { return host.game->state().selection.chousen_character_second == kRosterGlaid; }));

  // The host says START (Down to START, Return): ready, waiting, no fight yet.
  press(host, guest, Key::Down);
  press(host, guest, Key::Return);
  EXPECT_TRUE(host.game->online_ready());
  EXPECT_FALSE(steps_until(
      host, guest, [&] { return host.play->in_fight(); }, 300));
  host.step();
  EXPECT_TRUE(host.drew("waiting for the other player"));
  EXPECT_FALSE(host.drew("START!"));

  press(guest, host, Key::Down);
  press(guest, host, Key::Return);
  ASSERT_TRUE(steps_until(host, guest, [&] { return host.play->in_fight() && guest.play->in_fight(); }));
  for (Side* s : {&host, &guest}) {
    EXPECT_EQ(s->game->mycharacter()->name, "Rak");
    EXPECT_EQ(s->game->hischaracter()->name, "Glaid");
  }

  // The host's Rak walks to Glaid's reach (x 625, Glaid stands at 800), then claws until the fight is
  // decided on both sides, the same way.
  host.hold({Key::H});
  ASSERT_TRUE(steps_until(host, guest, [&] { return host.game->mycharacter()->x >= 625; }));
  host.hold({Key::X});
  const auto decided = [](Side& s) {
    return s.game->mycharacter()->health <= 0 || s.game->hischaracter()->health <= 0;
  };
  // The fight runs at the clock's pace, so on a loaded machine it takes more of the clock's time: the
  // limit only catches a fight that never ends.
  ASSERT_TRUE(steps_until(
      host, guest, [&] { return decided(host) && decided(guest); }, kFightLimitMs))
      << "healths " << host.game->mycharacter()->health << " " << host.game->hischaracter()->health << " at x "
      << host.game->mycharacter()->x << " and " << host.game->hischaracter()->x << ", guest sees "
      << guest.game->mycharacter()->health << " " << guest.game->hischaracter()->health;
  host.hold({});
  EXPECT_EQ(host.game->mycharacter()->health, guest.game->mycharacter()->health);
  EXPECT_EQ(host.game->hischaracter()->health, guest.game->hischaracter()->health);
  EXPECT_LE(host.game->hischaracter()->health, 0) << "Rak struck Glaid down";

  // Both keep the same replay of the fight, to its end.
  ASSERT_TRUE(steps_until(host, guest, [&] { return host.fights.size() == 1 && guest.fights.size() == 1; }));
  EXPECT_EQ(online_replay_text(host.fights[0]), online_replay_text(guest.fights[0]));
  EXPECT_EQ(host.fights[0].kinds, (std::array<std::uint8_t, 2>{kRosterRak, kRosterGlaid}));
  EXPECT_GT(host.fights[0].inputs.size(), 25u);

  // Space on both: back to the selection together, neither ready.
  press(host, guest, Key::Space);
  EXPECT_FALSE(steps_until(
      host, guest, [&] { return !host.play->in_fight(); }, 500))
      << "one Space is not both";
  press(guest, host, Key::Space);
  ASSERT_TRUE(steps_until(host, guest, [&] { return !host.play->in_fight() && !guest.play->in_fight(); }));
  EXPECT_EQ(host.game->state().current, kCharacterSelection);
  EXPECT_EQ(guest.game->state().current, kCharacterSelection);
  EXPECT_FALSE(host.game->online_ready());

  // Escape on the guest: it leaves for the main menu, and the host is told, on the selection where it
  // waits for the next guest.
  press(guest, host, Key::Escape);
  EXPECT_EQ(guest.outcome, OnlinePlay::Outcome::BackToMenu);
  EXPECT_EQ(guest.game->state().current, kMainMenu);
  ASSERT_TRUE(steps_until(host, guest, [&] { return host.play->match().state() == OnlineMatch::State::Connecting; }));
  EXPECT_EQ(host.outcome, OnlinePlay::Outcome::Going);
  EXPECT_EQ(host.game->state().current, kCharacterSelection);
  host.frontend.canvas.draws.clear();
  host.game->tick();
  EXPECT_TRUE(host.drew("the other player left"));
}

// Both press START (Down to it, Return) and the fight begins on both sides.
void start_both(Side& host, Side& guest, const std::function<void(Side&, Side&, Key)>& press,
                const std::function<bool(std::function<bool()>, int)>& until) {
  for (Side* s : {&host, &guest}) {
    Side& other = s == &host ? guest : host;
    press(*s, other, Key::Down);
    press(*s, other, Key::Return);
  }
  ASSERT_TRUE(until([&] { return host.play->in_fight() && guest.play->in_fight(); }, 8000));
}

// How a guest goes: Escape (the host is told), or silence (it stops answering, as a machine that went
// away would).
enum class GuestGoes { Leaves, FallsSilent };

class HostingAgain : public OnlinePlayTest, public testing::WithParamInterface<GuestGoes> {};

// A host whose guest is gone says what became of it and waits on the same port: the next guest's fight
// starts there.
TEST_P(HostingAgain, AfterItsGuestIsGoneTheHostTakesTheNextOnTheSamePort) {
  Side host(*galleries_, true, 0);
  const std::uint16_t port = host.play->match().port();
  auto first = std::make_unique<Side>(*galleries_, false, port);
  ASSERT_TRUE(both_ready(host, *first));

  std::string news;
  if (GetParam() == GuestGoes::Leaves) {
    press(*first, host, Key::Escape);
    news = "the other player left";
  } else {
    news = "connection lost";
  }
  // Only the host is stepped now: a guest that left is done, a silent one never answers again.
  bool told = false;
  // What became of the guest is said until the next one joins (no key is pressed here).
  const std::int64_t until = clock_ms() + 3 * OnlineMatch::kLostAfterMs;
  while (clock_ms() < until && host.play->match().state() != OnlineMatch::State::Connecting) {
    host.step();
    told = told || host.drew(news);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(host.play->match().state(), OnlineMatch::State::Connecting) << "the host never waited again";
  EXPECT_EQ(host.outcome, OnlinePlay::Outcome::Going);
  EXPECT_EQ(host.game->state().current, kCharacterSelection);
  host.step();
  EXPECT_TRUE(told || host.drew(news)) << "the host never said " << news;
  first.reset();  // a silent guest goes for good only now (its goodbye comes to a host that moved on)

  Side second(*galleries_, false, port);
  ASSERT_TRUE(both_ready(host, second));
  host.step();
  EXPECT_FALSE(host.drew(news)) << "the news stays after the next guest joined";
  EXPECT_EQ(host.play->match().port(), port);
  ASSERT_NO_FATAL_FAILURE(start_both(host, second, press, [&](std::function<bool()> done, int limit_ms) {
    return steps_until(host, second, done, limit_ms);
  }));
  for (Side* s : {&host, &second}) {
    EXPECT_EQ(s->game->state().current, kFightScreen);
    EXPECT_EQ(s->game->mycharacter()->name, "Rak");
  }
}

INSTANTIATE_TEST_SUITE_P(Guests, HostingAgain, testing::Values(GuestGoes::Leaves, GuestGoes::FallsSilent),
                         [](const testing::TestParamInfo<GuestGoes>& info) {
                           return info.param == GuestGoes::Leaves ? std::string("Leaves") : std::string("FallsSilent");
                         });

// Escape in an online fight asks first: the box is drawn over the fight, which goes on under it on
// both machines alike (this player's fight keys still act, the session never goes out of step); Escape
// again or No keeps the match; Yes leaves, and the other side reads "the other player left", which
// stays on its main menu until its player acts.
TEST_F(OnlinePlayTest, EscapeInAFightAsksBeforeLeavingAndTheFightGoesOnUnderTheBox) {
  Side host(*galleries_, true, 0);
  Side guest(*galleries_, false, host.play->match().port());
  ASSERT_TRUE(both_ready(host, guest));
  ASSERT_NO_FATAL_FAILURE(start_both(host, guest, press, [&](std::function<bool()> done, int limit_ms) {
    return steps_until(host, guest, done, limit_ms);
  }));
  const auto confirmed = [](Side& s) { return s.play->match().session()->confirmed_ticks(); };

  press(host, guest, Key::Escape);
  ASSERT_TRUE(host.game->leave_box().is_open());
  EXPECT_TRUE(host.play->in_fight());
  EXPECT_EQ(host.game->leave_box().highlighted(), LeaveMatchBox::Entry::No);
  // Under the open box the host's Rak walks on, and both machines see it.
  const std::uint32_t opened_at = confirmed(host);
  const int x_before = host.game->mycharacter()->x;
  host.hold({Key::H});
  ASSERT_TRUE(steps_until(host, guest, [&] {
    return confirmed(host) > opened_at + 30 && confirmed(guest) > opened_at + 30 &&
           guest.game->mycharacter()->x > x_before + 100;
  }));
  // Each shown tick draws the box over the fight, on this machine only.
  bool guest_drew_box = false;
  EXPECT_TRUE(steps_until(host, guest, [&] {
    guest_drew_box = guest_drew_box || guest.drew("Leave the match?");
    return host.drew("Leave the match?") && host.game->mycharacter()->x > x_before + 100;
  }));
  EXPECT_FALSE(guest_drew_box) << "the box is this machine's own";
  EXPECT_TRUE(host.game->leave_box().is_open());
  host.hold({});

  // Escape again: No. Then the box's No by Return, then by a click on it.
  press(host, guest, Key::Escape);
  EXPECT_FALSE(host.game->leave_box().is_open());
  press(host, guest, Key::Escape);
  ASSERT_TRUE(host.game->leave_box().is_open());
  press(host, guest, Key::Return);
  EXPECT_FALSE(host.game->leave_box().is_open());
  press(host, guest, Key::Escape);
  const LeaveMatchBox::Area no = LeaveMatchBox::entry_area(LeaveMatchBox::Entry::No, host.game->state().width);
  host.frontend.next = Input{};
  host.frontend.next.pointer_x = (no.left + no.right) / 2;
  host.frontend.next.pointer_y = (no.top + no.bottom) / 2;
  host.frontend.next.button_held = true;
  host.step();
  guest.step();
  host.hold({});
  EXPECT_FALSE(host.game->leave_box().is_open());
  EXPECT_TRUE(host.play->in_fight());
  EXPECT_TRUE(guest.play->in_fight());
  EXPECT_EQ(host.outcome, OnlinePlay::Outcome::Going);

  // Yes (Left from No, Return) leaves; the guest is told.
  press(host, guest, Key::Escape);
  press(host, guest, Key::Left);
  EXPECT_EQ(host.game->leave_box().highlighted(), LeaveMatchBox::Entry::Yes);
  press(host, guest, Key::Return);
  EXPECT_EQ(host.outcome, OnlinePlay::Outcome::BackToMenu);
  EXPECT_EQ(host.game->state().current, kMainMenu);
  ASSERT_TRUE(steps_until(host, guest, [&] { return guest.outcome == OnlinePlay::Outcome::BackToMenu; }));
  // The fight both kept is the same fight, as far as both confirmed it.
  ASSERT_EQ(host.fights.size(), 1u);
  ASSERT_EQ(guest.fights.size(), 1u);
  const std::size_t both = std::min(host.fights[0].inputs.size(), guest.fights[0].inputs.size());
  EXPECT_GT(both, 30u);
  for (std::size_t t = 0; t < both; ++t) ASSERT_EQ(host.fights[0].inputs[t].keys, guest.fights[0].inputs[t].keys);

  // The guest's news stays over its main menu after well over 3 s of ticks, and goes at a key.
  for (int t = 0; t < 100; ++t) {
    guest.frontend.canvas.draws.clear();
    guest.game->tick();
  }
  EXPECT_TRUE(guest.drew("the other player left"));
  guest.hold({Key::Down});
  guest.frontend.canvas.draws.clear();
  guest.game->tick();
  EXPECT_FALSE(guest.drew("the other player left"));
}

// A host whose guest left reads so until it acts, however long that takes, then sees what it waits for.
TEST_F(OnlinePlayTest, TheHostsNewsStaysUntilItsPlayerActs) {
  Side host(*galleries_, true, 0);
  const std::uint16_t port = host.play->match().port();
  {
    Side guest(*galleries_, false, port);
    ASSERT_TRUE(both_ready(host, guest));
    press(guest, host, Key::Escape);
  }
  const std::int64_t until = clock_ms() + 3 * OnlineMatch::kLostAfterMs;
  while (clock_ms() < until && host.play->match().state() != OnlineMatch::State::Connecting) {
    host.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(host.play->match().state(), OnlineMatch::State::Connecting);
  const std::string waiting = "waiting for a player to join on port " + std::to_string(port);
  // Five seconds of ticks at the game's pace, no input.
  for (int t = 0; t < 100; ++t) host.step();
  EXPECT_TRUE(host.drew("the other player left"));
  EXPECT_FALSE(host.drew(waiting)) << "one line at the top of the selection: the news first";
  press(host, host, Key::Down);
  host.step();
  EXPECT_FALSE(host.drew("the other player left"));
  EXPECT_TRUE(host.drew(waiting));
}

// Over a bad link (delay, jitter, loss and duplicates both ways) a fight and its rematch are the same
// fights on both machines: the same healths at the end and the same replays, one per fight.
TEST_F(OnlinePlayTest, AFightAndItsRematchOverABadLinkAreTheSameOnBothSides) {
  const LinkConditions bad{60, 20, 5, 5};
  Side host(*galleries_, true, 0, kVersion, bad);
  Side guest(*galleries_, false, host.play->match().port(), kVersion, bad);
  const auto until = [&](std::function<bool()> done, int limit_ms) { return steps_until(host, guest, done, limit_ms); };
  ASSERT_TRUE(until(
      [&] {
        return host.play->match().state() == OnlineMatch::State::Ready &&
               guest.play->match().state() == OnlineMatch::State::Ready;
      },
      8000));
  const auto decided = [](Side& s) {
    return s.game->mycharacter()->health <= 0 || s.game->hischaracter()->health <= 0;
  };
  for (std::size_t fight = 1; fight <= 2; ++fight) {
    SCOPED_TRACE("fight " + std::to_string(fight));
    ASSERT_NO_FATAL_FAILURE(start_both(host, guest, press, until));
    // The host's Rak walks to Glaid's reach and claws; the guest's Glaid jumps now and then.
    host.hold({Key::H});
    ASSERT_TRUE(until([&] { return host.game->mycharacter()->x >= 625; }, 20000));
    host.hold({Key::X});
    guest.hold({Key::T});
    ASSERT_TRUE(until([&] { return decided(host) && decided(guest); }, kFightLimitMs))
        << "healths " << host.game->mycharacter()->health << " " << host.game->hischaracter()->health << " at x "
        << host.game->mycharacter()->x << " and " << host.game->hischaracter()->x << "; the guest sees "
        << guest.game->mycharacter()->health << " " << guest.game->hischaracter()->health << " at x "
        << guest.game->mycharacter()->x << " and " << guest.game->hischaracter()->x;
    host.hold({});
    guest.hold({});
    ASSERT_TRUE(until([&] { return host.fights.size() == fight && guest.fights.size() == fight; }, 8000));
    EXPECT_EQ(host.game->mycharacter()->health, guest.game->mycharacter()->health);
    EXPECT_EQ(host.game->hischaracter()->health, guest.game->hischaracter()->health);
    EXPECT_EQ(online_replay_text(host.fights.back()), online_replay_text(guest.fights.back()));
    // Space on both: back to the selection for the rematch.
    press(host, guest, Key::Space);
    press(guest, host, Key::Space);
    ASSERT_TRUE(until([&] { return !host.play->in_fight() && !guest.play->in_fight(); }, 8000));
    EXPECT_EQ(host.game->state().current, kCharacterSelection);
  }
  // Two fights, each kept once on each side.
  EXPECT_EQ(host.fights.size(), 2u);
  EXPECT_EQ(guest.fights.size(), 2u);
}

// Another version on the other side: neither plays; both are back on the main menu, saying what the other runs.
TEST_F(OnlinePlayTest, AnotherVersionEndsBothSessionsOnTheMainMenuNamingIt) {
  Side host(*galleries_, true, 0);
  Side guest(*galleries_, false, host.play->match().port(), "0.0.1");
  ASSERT_TRUE(steps_until(host, guest, [&] {
    return host.outcome != OnlinePlay::Outcome::Going && guest.outcome != OnlinePlay::Outcome::Going;
  }));
  for (Side* s : {&host, &guest}) {
    EXPECT_EQ(s->outcome, OnlinePlay::Outcome::BackToMenu);
    EXPECT_EQ(s->game->state().current, kMainMenu);
    EXPECT_FALSE(s->play->in_fight());
  }
  guest.frontend.canvas.draws.clear();
  guest.game->tick();
  EXPECT_TRUE(guest.drew(std::string("the other player runs Brakmor ") + kVersion));
}

TEST_F(OnlinePlayTest, AHostAsksItsRouterShowsWhatItSaidAndTakesThePortBackWhenHostingEnds) {
  test::FakeUpnpRouter router(test::FakeUpnpRouter::Mood::Forwards);
  router::RouterSetup asks;
  asks.ask = true;
  asks.upnp_description_url = router.description_url();
  asks.natpmp = false;
  Side host(*galleries_, true, 0, kVersion, {}, asks);
  const std::string port = std::to_string(host.play->match().port());
  const std::string said = "the router forwards UDP port " + port + " here (UPnP): tell a friend 203.0.113.7:" + port;
  // The player waits on the selection while the router is asked; its answer shows there.
  const std::int64_t end = clock_ms() + 60000;
  bool shown = false;
  while (!shown && clock_ms() < end) {
    host.step();
    shown = host.drew(said);
  }
  EXPECT_TRUE(shown) << "last news: " << host.game->session_lines().news();
  EXPECT_EQ(host.game->state().current, kCharacterSelection);
  EXPECT_TRUE(router.heard().wait_for("AddPortMapping UDP " + port + " -> 127.0.0.1:" + port));
  // Hosting ends: the forwarding is taken back before the session is gone.
  host.play.reset();
  EXPECT_TRUE(router.heard().wait_for("DeletePortMapping UDP " + port, std::chrono::milliseconds(0)));
}

// F3 shows the link's figures on this machine only, on the selection and in the fight; over a slow link
// the host sees its corrections counted; the fight stays the same on both machines.
TEST_F(OnlinePlayTest, F3ShowsTheLinkOnThisMachineOnlyAndCountsTheCorrectionsOfASlowLink) {
  Side host(*galleries_, true, 0);
  LinkConditions slow;
  slow.delay_ms = 80;
  slow.jitter_ms = 20;
  Side guest(*galleries_, false, host.play->match().port(), kVersion, slow);
  ASSERT_TRUE(both_ready(host, guest));
  press(host, guest, Key::Connection);
  EXPECT_TRUE(host.game->connection_overlay().shown());
  EXPECT_FALSE(guest.game->connection_overlay().shown());
  ASSERT_NO_FATAL_FAILURE(start_both(host, guest, press, [&](std::function<bool()> done, int limit_ms) {
    return steps_until(host, guest, done, limit_ms);
  }));
  // The guest walks and stops by turns, so the host's guesses of its keys keep going wrong.
  int steps = 0, corrected = 0;
  bool guest_drew = false;
  const auto& overlay = host.game->connection_overlay();
  const std::optional<ConnectionFigures>* counted = nullptr;
  ASSERT_TRUE(steps_until(
      host, guest,
      [&] {
        if (++steps % 15 == 0)
          guest.hold(steps % 30 == 0 ? std::initializer_list<Key>{} : std::initializer_list<Key>{Key::F});
        guest_drew = guest_drew || guest.drew("round trip ");
        if (overlay.latest() && overlay.latest()->corrected_per_second)
          corrected += *overlay.latest()->corrected_per_second;
        counted = &overlay.latest();
        return corrected > 0 && host.drew("round trip ") && host.drew("corrected ");
      },
      kFightLimitMs))
      << "corrected " << corrected;
  EXPECT_FALSE(guest_drew) << "the overlay is this machine's own";
  ASSERT_TRUE(counted && *counted);
  EXPECT_EQ((*counted)->input_delay, 2);
  EXPECT_TRUE((*counted)->ticks_ahead.has_value());
  EXPECT_GE((*counted)->loss_percent, 0);
  EXPECT_LE((*counted)->loss_percent, 100);
  EXPECT_LE(overlay.round_trips().size(), static_cast<std::size_t>(ConnectionOverlay::kGraphSeconds));

  // F3 again hides it; the fight went on alike on both machines.
  guest.hold({});
  press(host, guest, Key::Connection);
  EXPECT_FALSE(overlay.shown());
  host.step();
  EXPECT_FALSE(host.drew("round trip "));
  EXPECT_FALSE(host.play->match().session()->out_of_step());
  EXPECT_FALSE(guest.play->match().session()->out_of_step());
}

// A host's auto delay: each side's selection shows the delay its own round trip calls for, the slow
// side's (80 ms, 20 ms ticks) the longest, and each side's fight takes the one shown there as it began;
// F3 shows the one in use. The fight is the same on both machines.
TEST_F(OnlinePlayTest, AnAutoDelayIsEachSidesOwnShownOnTheSelectionAndTakenByTheFight) {
  Side host(*galleries_, true, 0, kVersion, {}, {}, kAutoInputDelay);
  LinkConditions slow;
  slow.delay_ms = 80;
  Side guest(*galleries_, false, host.play->match().port(), kVersion, slow);
  ASSERT_TRUE(both_ready(host, guest));
  EXPECT_TRUE(host.play->match().input_delay_is_auto());
  EXPECT_TRUE(guest.play->match().input_delay_is_auto()) << "the host's choice reaches the guest";
  // The guest holds its packets 80 ms: 160 ms of round trip at least, 4 ticks of 20 ms each way.
  ASSERT_TRUE(steps_until(host, guest, [&] { return guest.drew("input delay auto: 3"); }));
  ASSERT_TRUE(steps_until(host, guest, [&] {
    const std::optional<int> delay = host.play->match().input_delay();
    return delay && host.drew("input delay auto: " + std::to_string(*delay));
  }));
  EXPECT_FALSE(host.drew("input delay 2"));
  press(host, guest, Key::Connection);
  ASSERT_NO_FATAL_FAILURE(start_both(host, guest, press, [&](std::function<bool()> done, int limit_ms) {
    return steps_until(host, guest, done, limit_ms);
  }));
  EXPECT_EQ(guest.play->match().session()->input_delay(), 3);
  EXPECT_EQ(host.play->match().session()->input_delay(),
            auto_input_delay(host.play->match().fight_round_trip_ms(), 10));
  const auto& overlay = host.game->connection_overlay();
  ASSERT_TRUE(steps_until(
      host, guest, [&] { return overlay.latest() && overlay.latest()->corrected_per_second.has_value(); }, 20000));
  EXPECT_EQ(overlay.latest()->input_delay, host.play->match().session()->input_delay());
  // The host's Rak walks, as the guest sees it.
  const double start_x = guest.game->mycharacter()->x;
  host.hold({Key::H});
  ASSERT_TRUE(steps_until(
      host, guest, [&] { return guest.game->mycharacter()->x > start_x + 50; }, kFightLimitMs));
  host.hold({});
  EXPECT_FALSE(host.play->match().session()->out_of_step());
  EXPECT_FALSE(guest.play->match().session()->out_of_step());
}

}  // namespace
}  // namespace brakmor::online

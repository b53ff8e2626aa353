// The roster is the one list of kinds: each entry's rules, pictures and name agree, and the pictures the
// generator draws and the game reads follow it.
#include "roster/roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/catalog.h"
#include "data/game_files.h"
#include "fighter/fighter_kind.h"

namespace brakmor {
namespace {

TEST(Roster, EachEntryAgreesWithItsKind) {
  std::vector<const GalleryLayout*> layouts;
  for (const RosterEntry& e : kRoster) {
    SCOPED_TRACE(std::string(e.name));
    EXPECT_EQ(e.kind->name, e.name);
    EXPECT_EQ(e.layout->folder, e.name) << "the kind's sprites live in a folder of its name";
    // The rifle and the bullet are drawn for the kind that aims and shoots, and only for it.
    EXPECT_EQ(e.with_rifle_and_bullet, e.kind->rifle.has_value());
    EXPECT_EQ(e.with_rifle_and_bullet, e.kind->shot.has_value());
    EXPECT_EQ(&e.kind->gallery, e.layout) << "the kind's rules and the roster name the same pictures";
    EXPECT_EQ(std::ranges::count(layouts, e.layout), 0) << "two kinds share a gallery";
    layouts.push_back(e.layout);
    EXPECT_GT(e.preview.frames, 0);
    EXPECT_LE(e.preview.frames, e.layout->length(Pose::Idle)) << "the preview shows the idle block only";
    EXPECT_FALSE(e.sounds.ground.empty()) << "every ground attack is heard";
  }
}

TEST(Roster, GalleriesLoadRakGlaidRumble) {
  std::vector<std::string> loaded;
  for (const KindFiles& k : fighter_kind_files()) loaded.emplace_back(k.layout.folder);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Rak", "Glaid", "Rumble"}));
  std::vector<std::string> by_rank;
  for (const int i : roster_in_gallery_order()) by_rank.emplace_back(kRoster[i].name);
  EXPECT_EQ(by_rank, loaded);
}

TEST(Roster, TheGeneratorDrawsEveryKindInLoadingOrder) {
  const std::vector<art::FighterArt> drawn = art::fighter_kinds();
  ASSERT_EQ(drawn.size(), std::size(kRoster));
  std::size_t nth = 0;
  for (const int i : roster_in_gallery_order()) {
    const art::FighterArt& a = drawn[nth++];
    EXPECT_EQ(a.kind, kRoster[i].kind) << kRoster[i].name;
    EXPECT_EQ(a.layout.folder, kRoster[i].layout->folder) << kRoster[i].name;
  }
}

TEST(Roster, IndicesAndNamesLookUp) {
  for (int i = 0; i < kRosterSize; ++i) {
    EXPECT_EQ(roster_index(kRoster[i].name), i);
    EXPECT_EQ(roster_index(*kRoster[i].kind), i);
    EXPECT_EQ(roster_entry(i), &kRoster[i]);
  }
  EXPECT_EQ(roster_index("Zorg"), -1);
  EXPECT_EQ(roster_entry(-1), nullptr);
  EXPECT_EQ(roster_entry(kRosterSize), nullptr);
}

}  // namespace
}  // namespace brakmor

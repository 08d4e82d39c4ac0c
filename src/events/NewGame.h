#pragma once
// A new game began: the first run's reset wrote a new game's values into the store (no
// achievement, no score, a level bar of 0..100, full lives). Told by dateHealth (src/lives) at
// every start until the first run ends; heard by Score, whose set-up read the store before.
namespace events {

struct NewGame {};

}  // namespace events

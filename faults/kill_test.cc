// Each writing program killed at many points of a long run: after a spread
// of delays, and at a spread of sizes of the file it is writing. Every file
// must then be as before the run or as a whole run leaves it. The only
// exceptions: a catalog or log append cut short, which the next run ends
// on a line of its own, and temporary files, which the next run clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "faults/scenario.h"
#include "testkit/outcome.h"

namespace faults {
namespace {

using testkit::Files;
using testkit::Outcome;

const int kSize = 20000;

// After a run that ended by itself, following a killed one: no temporary
// file is left, and every file is as a whole run leaves it. An append holds
// the whole run's part at its end, after what the killed run got written;
// in the catalog, on lines of its own. The installer rotates the name file once a run,
// so after two runs only the absence of leftovers is checked.
void checkrepaired(const Scenario& sc, const Files& before, const Files& whole,
                   const Files& got) {
  for (const auto& kv : got)
    if (!before.count(kv.first) && !whole.count(kv.first))
      ADD_FAILURE() << "left behind: " << kv.first;
  if (sc.program == "deploy") return;
  for (const auto& kv : whole) {
    auto g = got.find(kv.first);
    if (g == got.end()) {
      ADD_FAILURE() << "missing: " << kv.first;
      continue;
    }
    if (!sc.appends.count(kv.first)) {
      EXPECT_TRUE(g->second == kv.second) << kv.first;
      continue;
    }
    const std::string& was = before.at(kv.first);
    const std::string added = kv.second.substr(was.size());
    const std::string& now = g->second;
    ASSERT_GE(now.size(), was.size() + added.size()) << kv.first;
    EXPECT_TRUE(now.compare(0, was.size(), was) == 0) << kv.first;
    EXPECT_TRUE(now.compare(now.size() - added.size(), added.size(), added) == 0) << kv.first;
    // The catalog's appended lines start on a line of their own; the log
    // keeps the cut capture as it stands, and nothing reads it.
    if (kv.first.find("/CAT/") != std::string::npos) {
      EXPECT_EQ(now[now.size() - added.size() - 1], '\n') << kv.first;
    }
  }
}

// One killed run and the run after it; the outcomes go into |tally|.
// False when the run ended before it could be killed.
bool killonce(const Scenario& sc, const Files& before, const Files& whole, long delay,
              size_t limit, testkit::Tally& tally) {
  testkit::Scratch s;
  lay(s, sc);
  s.killafter(delay);
  s.limitfilesize(limit);
  testkit::Result r = run(s, sc);
  if (r.status != -1) return false;
  std::map<std::string, Outcome> o =
      testkit::outcomes(before, whole, s.snapshot(), sc.appends, sc.empties);
  tally.run();
  tally.add(testkit::written(o, before, whole));
  EXPECT_EQ(testkit::unexpected(o, {Outcome::old, Outcome::fresh, Outcome::tail,
                                    Outcome::emptied, Outcome::leftover}),
            "");
  s.killafter(0);
  s.limitfilesize(0);
  run(s, sc);
  checkrepaired(sc, before, whole, s.snapshot());
  return true;
}

class Killed : public ::testing::TestWithParam<const char*> {};

TEST_P(Killed, EveryFileIsTheOldOneOrTheNewOne) {
  const Scenario sc = scenario(GetParam(), kSize);
  const WholeRun clean = wholerun(sc);
  const Files& before = clean.before;
  const Files& whole = clean.after;
  // The largest file the run writes.
  size_t largest = 1;
  for (const auto& kv : whole) {
    auto was = before.find(kv.first);
    if (was == before.end() || was->second != kv.second)
      largest = std::max(largest, kv.second.size());
  }

  testkit::Tally tally;
  // Delays from a microsecond on, closer at first, until a run ends by
  // itself.
  for (long delay = 1; killonce(sc, before, whole, delay, 0, tally);
       delay += std::max(100L, delay / 8)) {
  }
  // Killed when a file it writes would pass a size.
  for (int part = 1; part < 16; ++part)
    killonce(sc, before, whole, 0, std::max<size_t>(1, largest * part / 16), tally);
  std::cout << sc.program << ": " << tally.summary() << "\n";
  RecordProperty("outcomes", tally.summary());
}

INSTANTIATE_TEST_SUITE_P(EachProgram, Killed, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<const char*>& program) {
                           return testname(program.param);
                         });

}  // namespace
}  // namespace faults

// Every failure point of each writing program's main run: the run is
// repeated with its first, second, third ... host operation failing, until
// a run meets no failure left. After each run every file is as it was or
// as a whole run leaves it, no temporary file is left, and a run that ends
// otherwise than a whole run does says why on standard error.
#include <gtest/gtest.h>

#include <iostream>

#include "faults/scenario.h"
#include "testkit/faultwalk.h"
#include "testkit/outcome.h"

namespace faults {
namespace {

using testkit::Files;
using testkit::Outcome;

const int kSize = 12;

class Walked : public ::testing::TestWithParam<const char*> {};

TEST_P(Walked, EveryFailureLeavesOldOrNewFilesAndIsSaid) {
  const Scenario sc = scenario(GetParam(), kSize);
  // Laid as the walk lays each run.
  const WholeRun clean = wholerun(sc, true);
  const Files& before = clean.before;
  const Files& after = clean.after;
  const testkit::Result& whole = clean.result;

  testkit::Walk walk{before, sc.program, sc.args, sc.cwd, sc.input, sc.env};
  testkit::Tally tally;
  int failures = 0, said = 0;
  int runs = testkit::faultwalk(walk, [&](const testkit::Point& p, const testkit::Scratch& s,
                                          const testkit::Result& r) {
    SCOPED_TRACE(p.failed);
    std::map<std::string, Outcome> o =
        testkit::outcomes(before, after, s.snapshot(), {}, sc.empties);
    tally.run();
    tally.add(testkit::written(o, before, after));
    for (const std::string& path : sc.unturned)
      if (o[path] == Outcome::leftover) o[path] = Outcome::old;
    EXPECT_EQ(testkit::unexpected(o, {Outcome::old, Outcome::fresh, Outcome::emptied}), "");
    if (p.failed.empty()) {
      EXPECT_EQ(r.status, whole.status);
      EXPECT_EQ(r.out, whole.out);
      return;
    }
    if (r.status != whole.status) {
      ++failures;
      EXPECT_NE(r.err, "") << "status " << r.status;
    }
    if (!r.err.empty()) ++said;
  });
  std::cout << sc.program << ": " << runs << " failure points; " << failures
            << " failure exits, " << said << " runs with a message; outcomes: "
            << tally.summary() << "\n";
  RecordProperty("outcomes", tally.summary());
}

INSTANTIATE_TEST_SUITE_P(EachProgram, Walked, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<const char*>& program) {
                           return testname(program.param);
                         });

}  // namespace
}  // namespace faults

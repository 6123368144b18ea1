// Each writing program stopped part way by a signal that a user or the
// system sends to end a run: an interrupt (Ctrl-C), a termination or a
// hang-up. Unlike a kill, such a signal lets the run undo what it began
// before it ends: every file is then as before the run or as a whole run
// leaves it, with no append cut short and no temporary file left.
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

#include "faults/scenario.h"
#include "testkit/outcome.h"

namespace faults {
namespace {

using testkit::Outcome;

// Runs |sc| stopped after a spread of delays, from a microsecond on, each
// half as long again as the last, until a run ends by itself; the signals
// in turn.
void interrupt(const Scenario& sc) {
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  SCOPED_TRACE(sc.program);
  const WholeRun clean = wholerun(sc);
  testkit::Tally tally;
  int turn = 0;
  for (long delay = 1;; delay += std::max(1L, delay / 2), ++turn) {
    int signal = signals[turn % 3];
    SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(delay) +
                 " us");
    testkit::Scratch s;
    lay(s, sc);
    s.killafter(delay, signal);
    testkit::Result r = run(s, sc);
    if (r.status != -1) break;
    std::map<std::string, Outcome> o =
        testkit::outcomes(clean.before, clean.after, s.snapshot(), sc.appends, sc.empties);
    tally.run();
    tally.add(testkit::written(o, clean.before, clean.after));
    // A file stopped before the step that puts it in another's place.
    for (const std::string& path : sc.unturned)
      if (o[path] == Outcome::leftover) o[path] = Outcome::old;
    EXPECT_EQ(testkit::unexpected(o, {Outcome::old, Outcome::fresh, Outcome::emptied}), "");
  }
  std::cout << sc.program << ": " << tally.summary() << "\n";
  testing::Test::RecordProperty(sc.program, tally.summary());
}

class Interrupted : public ::testing::TestWithParam<const char*> {};

TEST_P(Interrupted, EveryFileIsTheOldOneOrTheNewOneAndNothingIsLeft) {
  interrupt(scenario(GetParam(), 4000));
}

INSTANTIATE_TEST_SUITE_P(EachProgram, Interrupted, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<const char*>& program) {
                           return testname(program.param);
                         });

// A capture long enough that the log and the catalog take many writes:
// stopped between them, both get back what they held.
TEST(InterruptedCatadd, AnAppendIsTakenBackWhole) { interrupt(scenario("catadd$", 400000)); }

}  // namespace
}  // namespace faults

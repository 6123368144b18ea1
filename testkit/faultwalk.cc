/*
 * Repeats a program run with a growing failure number, handing each result to the caller's check,
 * until the log of the fault seam says that the number was not reached. The number and the log's
 * path travel to the child in its environment, and the verdict comes back through that log.
 */
#include "testkit/faultwalk.h"

#include <gtest/gtest.h>

namespace testkit {

int faultwalk(const Walk& walk,
              const std::function<void(const Point&, const Scratch&, const Result&)>& check,
              int most) {
  Scratch logs;  // outside the drive, so that no snapshot sees the verdicts
  for (int n = 1; n <= most; ++n) {
    SCOPED_TRACE("failure point " + std::to_string(n));
    std::string verdictfile = logs.path(std::to_string(n));
    Scratch s;
    s.lay(walk.files);
    for (const auto& [name, value] : walk.env) s.set(name, value);
    // Set after the walk's own variables, so those cannot replace the fault. The third run with
    // the default error gets "3:EIO".
    s.set("OMBRIX_FAULT", std::to_string(n) + ":" + walk.error);
    s.set("OMBRIX_FAULT_LOG", verdictfile);
    Result r = s.run(program(walk.program), walk.args, walk.cwd, walk.input);
    EXPECT_LE(0, r.status) << "ended on a signal";
    // "<count> failed <op> <path>" or "<count> unreached", one line.
    std::string verdict = logs.read(std::to_string(n));
    if (verdict.empty()) {
      ADD_FAILURE() << "the run left no verdict of the fault seam (a build without it?)";
      return n;
    }
    // Cuts off the count and the final newline: "2 unreached\n" has 12 characters and its blank at
    // 1, so 9 characters from 2 give "unreached".
    size_t blank = verdict.find(' ');
    std::string rest = verdict.substr(blank + 1, verdict.size() - blank - 2);
    bool reached = rest.compare(0, 7, "failed ") == 0;
    check(Point{n, reached ? rest.substr(7) : ""}, s, r);
    if (!reached) return n;
  }
  ADD_FAILURE() << "the walk did not end within " << most << " runs";
  return most;
}

}  // namespace testkit

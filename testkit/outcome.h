// How the files of a run stand after it failed or was stopped part way,
// measured against the tree before the run and the tree a whole run
// leaves: for the tests that fail or kill a program at many points.
#ifndef OMBRIX_TESTKIT_OUTCOME_H_
#define OMBRIX_TESTKIT_OUTCOME_H_

#include <map>
#include <set>
#include <string>

#include "testkit/testkit.h"

namespace testkit {

enum class Outcome {
  old,       // as before the run (absent before, absent now, included)
  fresh,     // as a whole run leaves it
  tail,      // an append cut short: the old bytes and a first part of the new
  emptied,   // a file that a run empties first of all, still empty
  leftover,  // in neither tree: a run's temporary file
  broken,    // anything else
};

// "old", "fresh", "tail", "emptied", "leftover" or "broken".
const char* outcomename(Outcome outcome);

// The outcome of every path that |before|, |whole| or |got| holds. Only the
// paths in |appends|, the files a run appends to, can be a tail, and only
// those in |empties|, which a run empties before it writes them anew, can
// be emptied.
std::map<std::string, Outcome> outcomes(const Files& before, const Files& whole,
                                        const Files& got,
                                        const std::set<std::string>& appends = {},
                                        const std::set<std::string>& empties = {});

// Those of |outcomes| whose path a whole run changes (from |before| to
// |whole|), or that neither tree holds: the files a tally counts.
std::map<std::string, Outcome> written(const std::map<std::string, Outcome>& outcomes,
                                       const Files& before, const Files& whole);

// The paths of |outcomes| whose outcome is not in |allowed|, one line each
// with the outcome; "" when there is none.
std::string unexpected(const std::map<std::string, Outcome>& outcomes,
                       const std::set<Outcome>& allowed);

// A tally of outcomes by class over many runs.
class Tally {
 public:
  void add(const std::map<std::string, Outcome>& outcomes);
  void run() { ++runs_; }
  // "N runs; old A, fresh B, tail C, leftover D, broken E".
  std::string summary() const;

 private:
  int runs_ = 0;
  std::map<Outcome, int> counts_;
};

}  // namespace testkit

#endif  // OMBRIX_TESTKIT_OUTCOME_H_

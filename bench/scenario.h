// A benchmark scenario: a Telix directory filled with large, deterministic
// inputs for every program of the suite.
//
// The folder's own name is the DOS folder below drive C: (its parent is
// the drive root), so TELIX.CNF names C:\<name>\UP\ and C:\<name>\DOWN\.
// Everything is written for BBS key BENCH, and the capture for the key that
// the runner passes catadd$ (NEWCALL), so that its catalog stays apart.
//
// What the folder holds (N is the scenario's line count):
//   TELIX.CNF        downdir, updir and baud lines
//   LOG\TEMP.OMX     a capture of N listing lines: pages with header lines,
//                    entries, continuation lines and prompts
//   BENCH.LST        another listing of N lines, the input of mklist
//   CAT\BENCH        a catalog of N lines: entry and continuation lines
//   PUSH.LST         10^4 files (F: lines, some with D: lines) and a few
//                    names that exist nowhere
//   UP\, DOWN\       the push list's files, empty, some in both folders
//   WISH.LST         10^4 wanted names and a few comment lines
//   DOWNLOAD         10^5 downloaded names
//   KOVANT.DIR, KOVANT\KOVANT.BBS, KOVANT\BLIST\BLIST.D01 to .D05
//                    the companion program's directory and request files
//   TELIX.FON        255 entries, some of them for Bench BBS
//
// Every line is a fixed-column listing line with an 8.3 name, so that the
// simple rules of a shell pipeline (first field, archive extension cut)
// and the programs' rules agree on it.
#ifndef OMBRIX_BENCH_SCENARIO_H_
#define OMBRIX_BENCH_SCENARIO_H_

#include <cstdint>
#include <string>

namespace bench {

struct Scenario {
  std::string dir;        // host folder, created (emptied when it exists)
  uint64_t lines = 0;     // N
  bool shuffled = false;  // names in random order instead of sorted
  uint64_t seed = 1;
};

// The DOS folder name that |dir| gets below drive C:, or "" when its last
// component is no plain DOS name (1 to 8 letters or digits).
std::string dosname(const std::string& dir);

// Writes the whole scenario. False (with a message on standard error) when
// a file cannot be written.
bool generate(const Scenario& s);

}  // namespace bench

#endif  // OMBRIX_BENCH_SCENARIO_H_

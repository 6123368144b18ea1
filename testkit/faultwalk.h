// A walk over every failure point of one run: the run is repeated with the
// fault seam of the host layer failing its first, second, third ... host
// operation, until a run meets no failure left to inject.
#ifndef OMBRIX_TESTKIT_FAULTWALK_H_
#define OMBRIX_TESTKIT_FAULTWALK_H_

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testkit/testkit.h"

namespace testkit {

// The run to walk.
struct Walk {
  Files files;          // the scratch drive before each run
  std::string program;  // the program's name, as program() takes it
  std::vector<std::string> args;
  std::string cwd;      // the folder the run starts in
  std::string input = "";
  std::map<std::string, std::string> env = {};
  std::string error = "EIO";  // what each failed operation fails with
};

// What one run of the walk met.
struct Point {
  int n;               // the operation that was made to fail, from 1
  std::string failed;  // "<op> <DOS path>" of it; "" for the last run, which
                       // met no failure
};

// Runs |walk| with the Nth host operation failing, for N = 1, 2, 3 ..., each
// time in a fresh scratch drive laid out as |walk.files|, and calls |check|
// with the point, the drive after the run and the result. Stops after the
// first run in which no operation was made to fail (then |failed| is "")
// and gives the number of runs. A run that ends on a signal, or a walk past
// |most| runs, is a test failure.
int faultwalk(const Walk& walk,
              const std::function<void(const Point&, const Scratch&, const Result&)>& check,
              int most = 10000);

}  // namespace testkit

#endif  // OMBRIX_TESTKIT_FAULTWALK_H_

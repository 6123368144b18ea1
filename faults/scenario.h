// The main run of each writing program of the suite, at a size of choice:
// the files it starts from, its command line, and the files it appends to.
#ifndef OMBRIX_FAULTS_SCENARIO_H_
#define OMBRIX_FAULTS_SCENARIO_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "testkit/testkit.h"

namespace faults {

struct Scenario {
  std::string program;  // the program's DOS name
  testkit::Files files;  // the scratch tree before the run
  std::vector<std::string> args;
  std::string cwd;                  // below the scratch root
  std::set<std::string> appends;    // files the run appends to
  std::set<std::string> empties = {};  // files the run empties first
  std::map<std::string, std::string> env = {};
  std::string input = "";
  // Files that a whole run puts in the place of another, and that a run
  // which cannot do so leaves where they are.
  std::set<std::string> unturned = {};
};

// The programs that have a scenario: catadd$, upsift$, dnsift$, fonpick$
// and deploy.
extern const char* const kPrograms[5];

// The scenario of |program|, of about |size| lines or entries of input.
Scenario scenario(const std::string& program, int size);

// A test name for |program|: its letters.
std::string testname(const std::string& program);

// Lays the scenario's files in |s| and sets its environment.
void lay(testkit::Scratch& s, const Scenario& scenario);

// Runs the scenario's program in |s|.
testkit::Result run(const testkit::Scratch& s, const Scenario& scenario);

// A run of the scenario with no fault: the tree before it, the tree after
// it and what it gave.
struct WholeRun {
  testkit::Files before, after;
  testkit::Result result;
};
// With |plain|, the files are laid as the fault walk lays them, without
// their modes, so that the installer's compiler and editor are there but
// do not run.
WholeRun wholerun(const Scenario& scenario, bool plain = false);

}  // namespace faults

#endif  // OMBRIX_FAULTS_SCENARIO_H_

// A scratch installation for the installer's end-to-end tests. Drive C: is
// the scratch root; the distribution is C:\DIST, the current directory of
// every run; the Telix directory is C:\TELIX unless a test says otherwise;
// drive D: is the scratch folder d.
#ifndef OMBRIX_DEPLOY_FIXTURE_H_
#define OMBRIX_DEPLOY_FIXTURE_H_

#include <set>
#include <string>
#include <vector>

#include "deploy/tables.h"
#include "testkit/testkit.h"

namespace deploy {
namespace test {

// The installer's tables as it shows them: lowered, in order.
extern const std::vector<std::string> kScriptFiles;
extern const std::vector<std::string> kTelixFiles;
// The scripts of kScriptFiles, in compiling order.
std::vector<std::string> scripts();

// The bytes the fixture gives the distribution file |name| (any case).
std::string content(const std::string& name);
// FONE.BAR of the distribution, and what FONE.BAT holds after the five
// lines once it is appended.
extern const std::string kFoneBar;
extern const std::string kFoneBarCopied;
// The five lines of FONE.BAT, as written, for a drive letter and path.
std::string fonehead(const std::string& letter, const std::string& path);

// The progress line for a copy.
std::string copyline(const std::string& name, const std::string& to);

// The banner that every run past the usage line starts with.
extern const std::string kBanner;

struct Install {
  testkit::Scratch s;

  Install();
  // The table files (less |missing|, named as in the tables) and FONE.BAR
  // in DIST.
  void dist(const std::set<std::string>& missing = {});
  // TELIX.CNF in the folder |dir| below the root, with these values.
  void cnf(const std::string& dir, const std::string& editor,
           const std::string& scriptdir);
  // A stand-in program at |rel|: it appends "<tag> <arguments> @ <current
  // directory>" to the call log, then runs the shell text |body|.
  void standin(const std::string& rel, const std::string& tag,
               const std::string& body = "exit 0");
  // The call log, a line a call.
  std::vector<std::string> calls() const;
  // Runs the installer in DIST.
  testkit::Result deploy(const std::vector<std::string>& args,
                         const std::string& input = "\n",
                         const std::string& argv0 = "") const;
};

}  // namespace test
}  // namespace deploy

#endif  // OMBRIX_DEPLOY_FIXTURE_H_

/*
 * Works inside the script directory, because the retired files and the scripts are named there
 * without a path. Entering it therefore comes first, then the deletions, then one compiler run for
 * each script. The callback prints a script's result before it announces the next one.
 */
#include "deploy/compile.h"

#include <cerrno>
#include <string>
#include <vector>

#include "deploy/enter.h"
#include "deploy/splitpath.h"
#include "deploy/tables.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/path.h"
#include "dos/process.h"
#include "shared/text.h"

namespace deploy {

namespace {

void removeretired(const State& st) {
  for (std::string name : retiredfiles()) {
    lower(name);
    std::string host;
    // st.fonebat is a host path, so the DOS name is resolved before the two are compared.
    if (!st.fonebat.empty() && dos::hostpath(name, &host).ok() && host == st.fonebat) continue;
    dos::Status removed = dos::remove(name);
    // An absent file, or a folder of that name, is passed over silently; other failures are
    // printed and the loop goes on.
    if (removed.ok())
      dos::print("\"" + name + "\" removed.\n");
    else if (!removed.notfound() && removed.errnum() != EISDIR)
      dos::eprint(removed.message() + "\n");
  }
}

std::string compiling(const std::string& name) {
  return "\rCompiling \"" + name + "\"...\033[K\r";
}

// Reports the compiling of one script; false when the compiler was not
// found.
bool report(const std::string& name, const dos::Status& started, int status) {
  if (started.ok() && status == 0) {
    dos::print("OK\n");
    return true;
  }
  dos::print("\rError when compiling \"" + name + "\"!\n");
  if (started.notfound()) {
    dos::print("(the CS compiler was not found in your PATH.\n"
               "Compilation must be done manually.)\n");
    return false;
  }
  return true;
}

}  // namespace

void compileall(const State& st) {
  if (!enterdir(st.scriptdir)) {
    dos::print("Attempt to change to the script directory failed!\n"
               "The script files must be compiled manually!\n");
    return;
  }
  removeretired(st);
  std::vector<std::string> names;
  // names[i] and runs[i] belong to the same script, so the callback can find the name by its
  // index.
  std::vector<std::vector<std::string>> runs;
  for (const std::string& name : st.scriptfiles)
    if (text::strpos(name, ".slt") >= 0) {
      names.push_back(name);
      runs.push_back({"CS.EXE", name});
    }
  // names[0] is read below, so an empty list must stop here.
  if (names.empty()) return;
  // One start for all the scripts, so that a compiler that runs inside
  // DOSBox starts DOSBox once; each script still has its own result.
  dos::print(compiling(names[0]));
  dos::runeach("CS.EXE", runs, [&names](size_t i, const dos::Status& started, int status) {
    if (!report(names[i], started, status)) return false;
    if (i + 1 < names.size()) dos::print(compiling(names[i + 1]));
    return true;
  });
}

}  // namespace deploy

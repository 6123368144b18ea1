#include "deploy/compile.h"

#include <string>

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
    if (!st.fonebat.empty() && dos::hostpath(name, &host).ok() && host == st.fonebat) continue;
    if (dos::remove(name).ok()) dos::print("\"" + name + "\" removed.\n");
  }
}

// Compiles one script; false when the compiler is not found.
bool compile(const std::string& name) {
  dos::print("\rCompiling \"" + name + "\"...\033[K\r");
  int status;
  dos::Status started = dos::run("CS.EXE", {"CS.EXE", name}, &status);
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
  for (const std::string& name : st.scriptfiles)
    if (text::strpos(name, ".slt") >= 0 && !compile(name)) return;
}

}  // namespace deploy

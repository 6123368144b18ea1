#include "deploy/copy.h"

#include "deploy/splitpath.h"
#include "dos/console.h"
#include "dos/file.h"

namespace deploy {

namespace {

const size_t kMessageMost = 79;

}  // namespace

void showprogress(const std::string& text) { dos::print("\r" + text + "... \033[K\r"); }

void copyinto(State& st, std::string& from, const std::string& to) {
  lower(from);
  if (!dos::exists(from)) {
    dos::print("\nWarning: The file \"" + from + "\" could not be found!\n");
    ++st.errors;
    return;
  }
  showprogress(("Copying \"" + from + "\" to \"" + to + "\"").substr(0, kMessageMost));
  // Always into the directory: a missing directory must not turn the
  // copies into one file of its name.
  dos::copy(from, inside(to, from));
}

void copyall(State& st) {
  lower(st.scriptdir);
  for (std::string& name : st.scriptfiles) copyinto(st, name, st.scriptdir);
  lower(st.telixdir);
  for (std::string& name : st.telixfiles) copyinto(st, name, st.telixdir);
  std::string compiler = inside(st.telixdir, "CS.EXE");
  if (dos::exists(compiler)) dos::copy(compiler, inside(st.scriptdir, "CS.EXE"));
}

}  // namespace deploy

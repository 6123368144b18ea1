#include "deploy/deploy.h"

#include <cerrno>
#include <string>

#include "deploy/compile.h"
#include "deploy/config.h"
#include "deploy/copy.h"
#include "deploy/enter.h"
#include "deploy/fone.h"
#include "deploy/namefile.h"
#include "deploy/splitpath.h"
#include "deploy/tables.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/path.h"
#include "shared/usage.h"

namespace deploy {

namespace {

const char kBanner[] = "Telix_Ombrix version 2.1" "\xE1";

// The drive the installer was started from; a host path names none, so
// that is the current drive.
std::string owndrive(const Parts& self) {
  if (!self.drive.empty()) return self.drive;
  return std::string(1, dos::curdrive()) + ":";
}

// The closing line: how many table files were missing.
void reporterrors(int errors) {
  if (errors == 0) {
    showprogress("Installation complete without any errors.\n");
  } else if (errors == 1) {
    showprogress("Installation complete with only one error.\n");
  } else {
    dos::print("\rInstallation performed, " + std::to_string(errors) +
               " errors were detected.\n");
  }
  dos::print("\r\033[K\n");
}

// Everything after the copying: compiling, the name file, and back.
void finish(State& st) {
  st.start = dos::getcwd();
  compileall(st);
  dos::print("\r\033[K");
  editnamefile(st);
  enterdir(st.start);
  reporterrors(st.errors);
}

// Says why the run could not start the installation and gives the failure
// code. Where the host failed, its reason follows on standard error.
int report(const Outcome& o) {
  switch (o.failure) {
    case Failure::none:
    case Failure::host:
      break;
    case Failure::telixlong:
      dos::print("The TELIX directory " + o.subject + " is longer than 55 characters!\n");
      break;
    case Failure::noconfig:
      dos::print("Couldn't find " + o.subject + "!\n");
      break;
    case Failure::noeditor:
      dos::print("Editor not found in the TELIX.CNF file!\n");
      break;
    case Failure::editorlong:
      dos::print("The editor name in the TELIX.CNF file is longer than 65 characters!\n");
      break;
    case Failure::noscriptdir:
      dos::print("Script directory not found in the TELIX.CNF file!\n");
      break;
    case Failure::scriptdirlong:
      dos::print("The script directory in the TELIX.CNF file is longer than 65 characters!\n");
      break;
    case Failure::fonecreate:
      dos::print("Couldn't create " + o.subject + "!\n");
      break;
  }
  if (!o.host.ok()) dos::eprint(o.host.message() + "\n");
  return -1;
}

}  // namespace

std::string usagetext(const std::string& self) {
  return usage::line(splitpath(self).base, "<TELIX directory>");
}

int run(const std::vector<std::string>& args) {
  Parts self = splitpath(args.empty() ? std::string() : args[0]);
  if (args.size() < 2 || args[1].empty())
    return usage::refuse(usagetext(usage::self(args)));
  dos::print(std::string("\n") + kBanner + " installation program.\n");
  State st;
  st.scriptfiles = scriptfiles();
  st.telixfiles = telixfiles();
  Outcome o = settelixdir(st, args[1], owndrive(self));
  if (o.ok()) o = readconfig(st);
  if (!o.ok()) return report(o);
  // A script directory that is there already is no failure; any other is
  // said, and the copies into it then fail one by one.
  dos::Status made = dos::mkdir(st.scriptdir);
  if (!made.ok() && made.errnum() != EEXIST) dos::eprint(made.message() + "\n");
  o = makefone(st);
  if (!o.ok()) return report(o);
  copyall(st);
  finish(st);
  return st.errors;
}

}  // namespace deploy

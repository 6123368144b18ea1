// The installer: puts the suite's scripts, data files and programs into a
// Telix directory, compiles the scripts and has the user edit the name
// file.
//
// The user runs it from the folder that holds the distribution files and
// names the Telix directory:
//
//   deploy C:\TELIX
//
// It reads the editor and the script directory from TELIX.CNF there,
// writes FONE.BAT, copies the files, removes retired ones, compiles each
// script with CS.EXE, rotates NAME.NEW / NAME.DAT / NAME.OLD, waits for
// ENTER, runs the editor on NAME.DAT and ends with the number of table
// files that were missing from the distribution (-1 when it could not
// start the installation at all).
#ifndef OMBRIX_DEPLOY_DEPLOY_H_
#define OMBRIX_DEPLOY_DEPLOY_H_

#include <string>
#include <vector>

namespace deploy {

// What one installer run knows, filled in as the run goes on.
struct State {
  std::string telixdir;   // the Telix directory, with its drive; ends in no
                          // separator unless it is a drive root ("C:\")
  std::string editor;     // the editor program named in TELIX.CNF
  std::string scriptdir;  // the script directory, no trailing separator
  std::string fonebat;    // host path of the FONE.BAT written
  std::string start;      // the start directory, DOS form
  std::vector<std::string> scriptfiles, telixfiles;  // lowered as they are copied
  int errors = 0;         // table files missing or not copied, CS.EXE not copied
};

// The whole run; |args| is the command line, argument 0 first. Gives the
// exit code.
int run(const std::vector<std::string>& args);

// The usage text, which names the installer by the base name of |self|,
// its program path.
std::string usagetext(const std::string& self);

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_DEPLOY_H_

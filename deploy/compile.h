// The script directory's part of the run: retired files are removed and
// every script is compiled with Telix's script compiler CS.EXE.
#ifndef OMBRIX_DEPLOY_COMPILE_H_
#define OMBRIX_DEPLOY_COMPILE_H_

#include "deploy/deploy.h"

namespace deploy {

// Makes the script directory's drive current and enters st.scriptdir; when
// that fails, says that the scripts must be compiled by hand and returns.
// Otherwise deletes the files of retiredfiles() there, one line for each
// file removed (the FONE.BAT just written is spared when the script
// directory is the Telix directory), then starts "CS.EXE <script>" there
// for each ".slt" entry of st.scriptfiles, in table order, with a line for
// each result.
// A compiler that is not found ends the compiling; any other failure goes
// on with the next script. The current directory is left where it is.
void compileall(const State& st);

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_COMPILE_H_

// The Telix directory's part of the run: the download log takes its name,
// the fresh name file takes the place of the user's, and the user edits
// it.
#ifndef OMBRIX_DEPLOY_NAMEFILE_H_
#define OMBRIX_DEPLOY_NAMEFILE_H_

#include "deploy/deploy.h"

namespace deploy {

// Goes back to st.start and from there into st.telixdir, so that a Telix
// directory given relative to the start directory means what it meant when
// the files were copied; when that fails, says that NAME.DAT must be
// edited by hand and returns. Otherwise renames MYPROGS.LOG to DOWNLOAD
// (never replacing one), deletes NAME.OLD, renames NAME.DAT to NAME.OLD
// and NAME.NEW to NAME.DAT, waits for one character on standard input and
// starts st.editor on NAME.DAT, reporting a failed edit. The current
// directory is left where it is.
void editnamefile(const State& st);

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_NAMEFILE_H_

// Copying the distribution into the script and Telix directories, with a
// progress line for each file.
#ifndef OMBRIX_DEPLOY_COPY_H_
#define OMBRIX_DEPLOY_COPY_H_

#include <string>

#include "deploy/deploy.h"

namespace deploy {

// Prints |text| as a progress line: "\r", the text, "... ", the erase to
// the end of the line and "\r", so that the next output overwrites it.
void showprogress(const std::string& text);

// Lowers |from| (a table entry, a bare file name in the current directory)
// in place and copies it into the directory |to|, replacing a file of the
// same name there. A missing file is reported and counted in st.errors,
// and so is a copy that fails (see copyfile()). The progress line is cut to
// the 79 characters of its work area.
void copyinto(State& st, std::string& from, const std::string& to);

// Copies the file |from| to the file |target|, which a folder must not
// stand in the place of. A copy that fails is said in one line on standard
// error, with the reason, and counted in st.errors; it leaves the old
// target whole. True when the copy was made.
bool copyfile(State& st, const std::string& from, const std::string& target);

// Lowers st.scriptdir and copies st.scriptfiles into it, lowers
// st.telixdir and copies st.telixfiles into it, then copies CS.EXE from the
// Telix directory into the script directory when it is there; that copy
// too counts as an error when it fails.
void copyall(State& st);

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_COPY_H_

// The files that the installer handles, in the order it handles them.
#ifndef OMBRIX_DEPLOY_TABLES_H_
#define OMBRIX_DEPLOY_TABLES_H_

#include <string>
#include <vector>

namespace deploy {

// The 40 files copied into the script directory; the ".SLT" entries are
// the scripts, compiled in this order.
std::vector<std::string> scriptfiles();

// The 10 files copied into the Telix directory: the name-file template,
// the data file and the programs.
std::vector<std::string> telixfiles();

// The retired files removed from the script directory.
std::vector<std::string> retiredfiles();

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_TABLES_H_

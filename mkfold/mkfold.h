// The directory maker: creates the one directory named on its command line.
#ifndef OMBRIX_MKFOLD_MKFOLD_H_
#define OMBRIX_MKFOLD_MKFOLD_H_

#include <string>
#include <vector>

namespace mkfold {

// Creates the directory named by the first argument (one level; the parent
// must exist). Prints nothing, ever. Gives -1 without an argument, else 0,
// whether or not the directory could be created.
int run(const std::vector<std::string>& args);

// The usage text, for the program started as |self|. The program never
// prints it on its own: only "--help" shows it.
std::string usagetext(const std::string& self);

}  // namespace mkfold

#endif  // OMBRIX_MKFOLD_MKFOLD_H_

// DOS path pieces: the drive, the directory, the base name and the
// extension.
#ifndef OMBRIX_DEPLOY_SPLITPATH_H_
#define OMBRIX_DEPLOY_SPLITPATH_H_

#include <string>

namespace deploy {

struct Parts {
  std::string drive;  // a letter and a colon at the start ("C:"), else ""
  std::string dir;    // up to and including the last "\" or "/", else ""
  std::string base;   // what follows the directory, up to its last point
  std::string ext;    // that last point and what follows it, else ""
};

// Splits |path| into its pieces. Nothing is cut: joinpath() of the result
// gives |path| back.
Parts splitpath(const std::string& path);

// Puts the pieces together, adding a "\" after a non-empty directory that
// ends in no separator and a point before an extension that lacks one.
std::string joinpath(const Parts& parts);

// True for "\" and "/".
bool isseparator(char c);

// True when |path| is a drive and nothing else ("C:").
bool isbaredrive(const std::string& path);

// |dir| and |name| with one "\" between them (none added when |dir| ends
// in a separator already, as a drive root does).
std::string inside(const std::string& dir, const std::string& name);

// Lowers the letters A-Z of |s| in place; every other byte stays.
void lower(std::string& s);

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_SPLITPATH_H_

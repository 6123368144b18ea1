// Changing the current drive and directory together, as the DOS drive
// change followed by a directory change does.
#ifndef OMBRIX_DEPLOY_ENTER_H_
#define OMBRIX_DEPLOY_ENTER_H_

#include <string>

namespace deploy {

// Makes the drive of |dir| current, when it names one, then makes |dir| the
// current directory. False when the directory cannot be entered.
bool enterdir(const std::string& dir);

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_ENTER_H_

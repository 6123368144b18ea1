// The push-list maker: reads a BBS file listing and writes push-list lines
// ("F:" for each file entry, "D:" for its description text) to standard
// output, which the user redirects into the push list.
#ifndef OMBRIX_MKLIST_RUN_H_
#define OMBRIX_MKLIST_RUN_H_

#include <string>
#include <vector>

namespace mklist {

// The whole run. |args| is the command line, argument 0 first; the words
// after it name the listing (see listingname()). Every message goes to
// standard error. Gives 1 once the listing was read to its end and every
// push-list line reached standard output; -1 when no word was given, the
// listing cannot be opened, or standard output could not be written.
int run(const std::vector<std::string>& args);

// The usage text, two lines, for the program started as |self|.
std::string usagetext(const std::string& self);

}  // namespace mklist

#endif  // OMBRIX_MKLIST_RUN_H_

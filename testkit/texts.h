// The programs' fixed texts that tests of more than one file expect.
#ifndef OMBRIX_TESTKIT_TEXTS_H_
#define OMBRIX_TESTKIT_TEXTS_H_

#include <string>

namespace testkit {

// What upsift$ prints once it has found TELIX.CNF.
inline const std::string kUpsiftStart =
    "\n\n\n\n\n\nChecking pushlist command file for files\n"
    "already uploaded. Please wait a sec...\n";

// What dnsift$ prints once the wish list gives its first entry.
inline const std::string kDnsiftStart =
    "\n\n\n\n\n\nChecking wishlist command file for files\n"
    "already downloaded. Please wait a sec...\n";

// What upsift$ and dnsift$ print before they read the catalog of MYBBS.
inline const std::string kCheckingMybbs = "\nChecking BBS list file MYBBS.\n";

// What every program prints when an allocation fails.
inline const std::string kMemoryExhausted = "Fatal error - Memory exhausted!\n";

}  // namespace testkit

#endif  // OMBRIX_TESTKIT_TEXTS_H_

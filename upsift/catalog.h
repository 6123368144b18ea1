// The catalog pass: every file name that the BBS's catalog lists marks the
// stored file of that name as already on the BBS, and each mark is named in
// the "Deleted:" report on the screen.
#ifndef OMBRIX_UPSIFT_CATALOG_H_
#define OMBRIX_UPSIFT_CATALOG_H_

#include <string>
#include <string_view>

#include "upsift/lines.h"
#include "upsift/uploadset.h"

namespace upsift {

// Whether the catalog line |line| (as readline() gives it) names a file; if
// so |line| becomes that name, folded to upper case. The name starts after
// a marker (one or two blanks, a blank and "-" or "*", or an "I" followed
// by a blank, "-" or "*"), runs to the first character of code 32 or below,
// holds 1 to 12 characters, none above code 161, and has its first dot
// among its last four characters.
bool catname(std::string& line);

// The name that the catalog line |line| names by the same rule, as it
// stands in the line (not folded); empty when it names none.
std::string_view catalogname(std::string_view line);

// The state of the "Deleted:" report.
struct Report {
  int count = 0;   // names reported so far
  int column = 0;  // the screen column after the last cell
};

// The text that reports |name|: "Deleted:\n" before the first name, then
// the name padded with blanks to a cell of 13 columns, and a line end after
// the sixth cell of a row.
std::string deletedcell(Report& report, const std::string& name);

// Reads the open catalog and marks the stored files that it lists; prints
// the report. A file with an attached text is never marked.
void markcatalogued(LineReader& catalog, UploadSet& set);

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_CATALOG_H_

// Where the installer puts things: the Telix directory from the command
// line, and the editor and the script directory from its TELIX.CNF.
#ifndef OMBRIX_DEPLOY_CONFIG_H_
#define OMBRIX_DEPLOY_CONFIG_H_

#include <string>

#include "deploy/deploy.h"
#include "deploy/failure.h"

namespace deploy {

// Longest Telix directory: "\TELIX.CNF" must still fit in 65 characters.
const size_t kTelixdirMost = 55;
// Longest editor or script directory value.
const size_t kValueMost = 65;

// The Telix directory named by |arg|: |arg| itself when it has a drive,
// else |arg| on |owndrive| (the installer's own drive, "C:"). One trailing
// separator is cut; a bare drive ("C:", "C:\") stands for that drive's
// root and is kept as "C:\".
std::string telixdirfrom(const std::string& arg, const std::string& owndrive);

// Sets st.telixdir from |arg|. Fails when it is longer than kTelixdirMost.
Outcome settelixdir(State& st, const std::string& arg, const std::string& owndrive);

// The value of a TELIX.CNF line: the text from |offset| to the line's end
// or its first zero byte, whichever comes first, trimmed with text::strip.
// Empty when the line is shorter than |offset|.
std::string valueat(const std::string& line, size_t offset);

// Checks a trimmed scriptdir= value and cuts one trailing separator from
// it. False when the value had fewer than 4 characters before the cut.
bool legalscriptdir(std::string& value);

// Reads st.editor and st.scriptdir from TELIX.CNF in st.telixdir: the first
// line holding "editor=", then the first line after it holding
// "scriptdir=", both found case-sensitively in lines read in pieces of at
// most 159 characters. An illegal script directory is reported and
// replaced by the Telix directory's SCRIPT subdirectory. Fails when the
// file, a key or a fitting value is missing, or a read fails.
Outcome readconfig(State& st);

}  // namespace deploy

#endif  // OMBRIX_DEPLOY_CONFIG_H_

/*
 * Holds the installer's fixed name lists, each built anew on every call, so a caller may change
 * its copy freely.
 */
#include "deploy/tables.h"

namespace deploy {

std::vector<std::string> scriptfiles() {
  // The first five names are no scripts; the 35 ".SLT" names after them are.
  return {"README.OMX",   "GLOBALS.TXT",  "TLX_OMX.NEW",  "TLX_OMX.HST",
          "TLX_OMX.DOC",  "PASSWORD.SLT", "MEGAMAIL.SLT", "MARKMAIL.SLT",
          "GRABMAIL.SLT", "JOINCONF.SLT", "NEWFILES.SLT", "CONFLIST.SLT",
          "DIALBACK.SLT", "MBBSREG.SLT",  "OPUSREG.SLT",  "GETNAME.SLT",
          "PUTLINE.SLT",  "UPDOWNF.SLT",  "DISPLAY.SLT",  "RBBSREG.SLT",
          "WILDCAT.SLT",  "TAGLINE.SLT",  "ESCAPE.SLT",   "GLOBAL.SLT",
          "MAILUP.SLT",   "PCBREG.SLT",   "LOGOFF.SLT",   "DNLOAD.SLT",
          "UPLOAD.SLT",   "DCHAR.SLT",    "LOGON.SLT",    "QDIAL.SLT",
          "RING.SLT",     "EXIT.SLT",     "QUIT.SLT",     "MBBS.SLT",
          "RBBS.SLT",     "OPUS.SLT",     "PCB.SLT",      "SSL.SLT"};
}

std::vector<std::string> telixfiles() {
  // Without name.new here, editnamefile() finds no NAME.NEW to turn into NAME.DAT.
  return {"name.new",    "$OMBRIX$.DAT", "fonpick$.exe", "upsift$.exe",
          "dnsift$.exe", "catadd$.exe",  "compile.exe",  "deploy.exe",
          "mkfold.exe",  "mklist.exe"};
}

std::vector<std::string> retiredfiles() {
  // This fone.bat is the script directory's; makefone() writes into the Telix directory.
  return {"fone.bat", "execute.slt", "execute.slc"};
}

}  // namespace deploy

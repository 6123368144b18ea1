/*
 * Passes the command line, the usage text and upsift::run to usage::start.
 */
#include "upsift/run.h"
#include "shared/usage.h"

int main(int argc, char** argv) {
  return usage::start(argc, argv, {"upsift$", upsift::usagetext}, upsift::run);
}

/*
 * Passes the command line, usage text and catadd::run to usage::start().
 */
#include "catadd/catadd.h"
#include "shared/usage.h"

int main(int argc, char** argv) {
  return usage::start(argc, argv, {"catadd$", catadd::usagetext}, catadd::run);
}

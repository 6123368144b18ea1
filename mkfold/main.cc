/*
 * Hands mkfold's usage text and run to the shared program start.
 */
#include "mkfold/mkfold.h"
#include "shared/usage.h"

int main(int argc, char** argv) {
  return usage::start(argc, argv, {"mkfold", mkfold::usagetext}, mkfold::run);
}

/*
 * Hands the command line to mkfold::run by way of dos::guard.
 */
#include "dos/console.h"
#include "mkfold/mkfold.h"

int main(int argc, char** argv) { return dos::guard(argc, argv, mkfold::run); }

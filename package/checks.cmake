# Read by cpack before it makes each package.
if(CPACK_OMBRIX_TESTS)
  message(FATAL_ERROR "This build has the tests and so the fault seam in its programs; "
    "package a build configured with -DOMBRIX_TESTS=OFF")
endif()

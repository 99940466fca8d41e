# What every package says about its makers, on Debian and on Windows alike.
set(VELORIN_HOMEPAGE "https://velorin.org" CACHE STRING "The project's web site, named in the package metadata")
set(CPACK_PACKAGE_VENDOR "The Velorin developers")
set(CPACK_PACKAGE_CONTACT "The Velorin developers <velorin@velorin.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELORIN_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

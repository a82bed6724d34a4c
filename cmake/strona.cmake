# The site's address goes into the program, the uninstall entry and the browser's command line as it is: only
# a plain https root address is accepted. Included by the configuration, and run on its own by scripts/zbuduj
# before an address reaches CMake's cache: cmake -DBRAMOR_STRONA=... -P cmake/strona.cmake
if(NOT BRAMOR_STRONA MATCHES "^https://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
  message(FATAL_ERROR "BRAMOR_STRONA must be the https address of the site's root with no trailing slash, "
                      "such as https://gra.example.pl; got \"${BRAMOR_STRONA}\".")
endif()

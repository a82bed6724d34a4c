# The programs that are no tests, built beside them: the pictures' driver, the benchmark's programs, the
# kit's timings and its finder of what a test left running. Included by tests/CMakeLists.txt, so that they
# land in the same folder as the test programs.
# Drives Bramor.exe into each of its boxes for scripts/obrazki (no test).
add_executable(obrazki WIN32 EXCLUDE_FROM_ALL narzedzia/obrazki.cpp)
target_compile_options(obrazki PRIVATE ${bramor_ostrzezenia})
target_link_libraries(obrazki PRIVATE pomoc shell32)
target_link_options(obrazki PRIVATE -municode)

# The benchmark's programs (scripts/pomiar runs them; they are no tests).
add_executable(minimalny WIN32 narzedzia/pomiar/minimalny.cpp)
add_executable(minimalny_z_manifestem WIN32 EXCLUDE_FROM_ALL narzedzia/pomiar/minimalny.cpp
                                             narzedzia/pomiar/manifest.rc)
# The floor the launcher is measured against is built as the launcher is: for size.
foreach(cel minimalny minimalny_z_manifestem)
  target_include_directories(${cel} PRIVATE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/src/reguly)
  target_compile_options(${cel} PRIVATE -Os)
  target_link_options(${cel} PRIVATE -municode)
endforeach()
# The kit's timings on the machine it runs on (scripts/zestaw).
add_executable(czasy narzedzia/czasy.cpp)
target_compile_options(czasy PRIVATE ${bramor_ostrzezenia})
target_link_libraries(czasy PRIVATE pomoc shell32 ole32 uuid)
target_link_options(czasy PRIVATE -municode)
add_executable(pomiar EXCLUDE_FROM_ALL narzedzia/pomiar/pomiar.cpp)
target_compile_options(pomiar PRIVATE ${bramor_ostrzezenia})
target_link_options(pomiar PRIVATE -municode)
# What a test program left running, for the kit's runner (scripts/zestaw).
add_executable(pozostale narzedzia/pozostale.cpp)
target_compile_options(pozostale PRIVATE ${bramor_ostrzezenia})
target_link_options(pozostale PRIVATE -municode)

# The programs that are no tests, built beside them: the pictures' driver, the timing program and its floors,
# and the kit's finder of what a test left running. Included by tests/CMakeLists.txt, so that they
# land in the same folder as the test programs.
# Drives Bramor.exe into each of its boxes for scripts/obrazki (no test).
add_executable(obrazki WIN32 EXCLUDE_FROM_ALL narzedzia/obrazki.cpp)
target_compile_options(obrazki PRIVATE ${bramor_ostrzezenia})
target_link_libraries(obrazki PRIVATE pomoc shell32)
target_link_options(obrazki PRIVATE -municode)

# The floors of the timing program (czasy): the minimal program, bare and with Bramor.exe's manifest, which
# starts the browser with the launcher's own process starter; built as the launcher is, for size (its options,
# its stripped image and its replacements for the C++ library's throwing paths).
add_executable(minimalny WIN32 narzedzia/pomiar/minimalny.cpp ${CMAKE_SOURCE_DIR}/src/wejscie/bez_wyjatkow.cpp)
add_executable(minimalny_z_manifestem WIN32 narzedzia/pomiar/minimalny.cpp narzedzia/pomiar/manifest.rc
                                             ${CMAKE_SOURCE_DIR}/src/wejscie/bez_wyjatkow.cpp)
foreach(cel minimalny minimalny_z_manifestem)
  target_include_directories(${cel} PRIVATE ${CMAKE_BINARY_DIR})
  target_link_libraries(${cel} PRIVATE bramor_system)
  # The launcher's own options and its stripped image: a floor that loads a bigger file (unstripped, it was
  # seven times the launcher's size) does more than the launcher's start from the shortcut, and came out slower.
  target_compile_options(${cel} PRIVATE ${bramor_opcje} -Os)
  target_link_options(${cel} PRIVATE -municode -s)
endforeach()
# The timing program: the kit's timings (scripts/zestaw) and the benchmark (scripts/pomiar).
add_executable(czasy narzedzia/czasy.cpp)
target_compile_options(czasy PRIVATE ${bramor_ostrzezenia})
# The launcher's own script runner (src/etapy/skrypty.h), for the engine's floors: started as the launcher starts it.
target_link_libraries(czasy PRIVATE pomoc bramor_etapy shell32 ole32 uuid)
target_include_directories(czasy PRIVATE ${CMAKE_SOURCE_DIR}/src/etapy)
target_link_options(czasy PRIVATE -municode)
# What a test program left running, for the kit's runner (scripts/zestaw).
add_executable(pozostale narzedzia/pozostale.cpp)
target_include_directories(pozostale PRIVATE ${CMAKE_SOURCE_DIR}/src/system/windows) # the owned handles
target_compile_options(pozostale PRIVATE ${bramor_ostrzezenia})
target_link_options(pozostale PRIVATE -municode)

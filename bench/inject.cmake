# Adds the benchmark's programs to the client's build without touching its
# top-level list: scripts/bench passes -DCMAKE_PROJECT_velk_INCLUDE=<this
# file>, and targets.cmake is read once the top-level list has defined every
# target (a deferred call may not add a subdirectory, but it may include).
set(VELK_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")
cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL include [[${CMAKE_CURRENT_LIST_DIR}/targets.cmake]])")

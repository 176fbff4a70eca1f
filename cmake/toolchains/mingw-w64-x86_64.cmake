# Cross build for Windows x86-64 with Debian's MinGW-w64 compiler (posix
# thread model, for std::thread and std::mutex). Tests and build-time tools
# run under Wine through run-under-wine.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PEVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PEVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PEVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PEVO_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PEVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Header-only packages of the host serve the target as they are: their
# package configurations are named directly, and /usr/include, where their
# headers live, is searched after the MinGW system headers (never before them,
# where it would shadow the C library's headers with glibc's).
set(nlohmann_json_DIR /usr/share/cmake/nlohmann_json CACHE PATH "nlohmann-json package (header-only)")
set(CLI11_DIR /usr/share/cmake/CLI11 CACHE PATH "CLI11 package (header-only)")
set(CMAKE_CXX_FLAGS_INIT "-idirafter /usr/include")
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-project.cmake)

# The C and C++ runtimes and winpthread are linked statically into every DLL
# and executable, so that they load without MinGW's runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh)

# Run after each project() of the cross build.

# /usr/include counts as a system directory of the cross compiler, so the
# host packages' include directory never becomes an -isystem flag; the
# compiler reaches it through -idirafter instead.
list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)

# DLLs carry the names that Windows hosts load (dral.dll), without MinGW's
# lib prefix; so do their import libraries (dral.dll.a).
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_IMPORT_LIBRARY_PREFIX "")

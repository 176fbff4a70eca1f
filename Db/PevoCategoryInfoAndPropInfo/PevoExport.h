#pragma once
// Export macro of the add-in library.
#if defined(_WIN32)
#  if defined(PEVO_API_BUILDING)
#    define PEVO_API __declspec(dllexport)
#  else
#    define PEVO_API __declspec(dllimport)
#  endif
#else
#  define PEVO_API __attribute__((visibility("default")))
#endif

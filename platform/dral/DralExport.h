#pragma once
// Export macro of the platform-services library.
#if defined(_WIN32)
#  if defined(DRAL_API_BUILDING)
#    define DRAL_API __declspec(dllexport)
#  else
#    define DRAL_API __declspec(dllimport)
#  endif
#else
#  define DRAL_API __attribute__((visibility("default")))
#endif

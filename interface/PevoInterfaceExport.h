#pragma once
// Export macro of the interface module.
#if defined(_WIN32)
#  if defined(PEVO_INTERFACE_API_BUILDING)
#    define PEVO_INTERFACE_API __declspec(dllexport)
#  else
#    define PEVO_INTERFACE_API __declspec(dllimport)
#  endif
#else
#  define PEVO_INTERFACE_API __attribute__((visibility("default")))
#endif

#pragma once
// Export macro of the record-store library.
#if defined(_WIN32)
#  if defined(QBASE_API_BUILDING)
#    define QBASE_API __declspec(dllexport)
#  else
#    define QBASE_API __declspec(dllimport)
#  endif
#else
#  define QBASE_API __attribute__((visibility("default")))
#endif

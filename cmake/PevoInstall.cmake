# Installation: the libraries, their public headers, the tool, the sample
# catalogue and a CMake package, so that a host project writes
#   find_package(PevoCategoryInfo REQUIRED)
#   target_link_libraries(host PRIVATE PevoCategoryInfo::PevoCategoryInfo)
include(CMakePackageConfigHelpers)

# TEMPORARY while the store and the tool are being written.
if(NOT TARGET qbase OR NOT TARGET pevo-catalog)
  return()
endif()

set(PEVO_CMAKE_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/PevoCategoryInfo")

# The one target a host links: the add-in with its interface module and the
# platform services that its headers use.
add_library(PevoCategoryInfo INTERFACE)
target_link_libraries(PevoCategoryInfo INTERFACE PevoCategoryInfoAndPropInfo
                      PevoCategoryInfoAndPropInfoInterface dral)

install(TARGETS PevoCategoryInfo PevoCategoryInfoAndPropInfo PevoCategoryInfoAndPropInfoInterface dral qbase
        EXPORT PevoCategoryInfoTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS pevo-catalog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Public headers keep their paths from the source root.
foreach(dir platform/dral platform/qbase interface Db/PevoCategoryInfoAndPropInfo)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pevo/${dir}
          FILES_MATCHING PATTERN "*.h" PATTERN "writer" EXCLUDE PATTERN "MepDatabase" EXCLUDE)
endforeach()

install(DIRECTORY ${PEVO_DEFAULT_CATALOG_DIR}/ DESTINATION ${PEVO_INSTALL_CATALOG_DIR})

install(EXPORT PevoCategoryInfoTargets NAMESPACE PevoCategoryInfo:: DESTINATION ${PEVO_CMAKE_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/PevoCategoryInfoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PevoCategoryInfoConfig.cmake INSTALL_DESTINATION ${PEVO_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PevoCategoryInfoConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PevoCategoryInfoConfig.cmake
              ${PROJECT_BINARY_DIR}/PevoCategoryInfoConfigVersion.cmake
        DESTINATION ${PEVO_CMAKE_PACKAGE_DIR})

# Installation: the libraries, their public headers, the tool, the sample
# catalogue and a CMake package, so that a host project writes
#   find_package(PevoCategoryInfo REQUIRED)
#   target_link_libraries(host PRIVATE PevoCategoryInfo::PevoCategoryInfo)
include(CMakePackageConfigHelpers)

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

# The tool's completion scripts for bash, zsh and fish, written by the tool
# itself from its command definitions, where each shell looks for them. Not
# for Windows, which has none of these shells.
if(NOT WIN32)
  set(PEVO_COMPLETIONS
    "bash|bash-completion/completions|pevo-catalog"
    "zsh|zsh/site-functions|_pevo-catalog"
    "fish|fish/vendor_completions.d|pevo-catalog.fish")
  set(PEVO_COMPLETION_FILES)
  foreach(entry IN LISTS PEVO_COMPLETIONS)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 shell)
    list(GET entry 1 directory)
    list(GET entry 2 name)
    set(script ${PROJECT_BINARY_DIR}/share/${directory}/${name})
    add_custom_command(
      OUTPUT ${script}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/share/${directory}
      COMMAND pevo-catalog completion ${shell} > ${script}
      DEPENDS pevo-catalog
      COMMENT "Writing the ${shell} completion of pevo-catalog"
      VERBATIM)
    list(APPEND PEVO_COMPLETION_FILES ${script})
    install(FILES ${script} DESTINATION ${CMAKE_INSTALL_DATADIR}/${directory})
  endforeach()
  add_custom_target(pevo_completions ALL DEPENDS ${PEVO_COMPLETION_FILES})
endif()

# Public headers keep their paths from the source root. Each is listed, so
# that the store's and the add-in's internals and the detail headers
# (ModuleLocation.h) stay out. A header that an installed one includes is
# public too: SharedValue.h and ValueTexts.h are part of the property
# record's layout, which a host that constructs or copies the record compiles.
# scripts/installed-headers.sh compiles each installed header alone.
install(FILES platform/dral/DebugMessageMgr.h
              platform/dral/DralExport.h
              platform/dral/OwnerPtr.h
              platform/dral/ParameterTypeIds.h
              platform/dral/StringUtil.h
              platform/dral/UniIdentity.h
              platform/dral/Utf8Step.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pevo/platform/dral)
install(FILES interface/IPevoCategoryInfo.h
              interface/IPevoCategoryInfoFactory.h
              interface/IPevoCategoryInfoUtils.h
              interface/IPevoDisciplineInfo.h
              interface/IPevoPropertyInfo.h
              interface/PevoCategoryInfoFilePath.h
              interface/PevoInterfaceExport.h
              interface/PevoLastStatus.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pevo/interface)
install(FILES platform/qbase/CQbase.h platform/qbase/QbaseExport.h platform/qbase/Status.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pevo/platform/qbase)
install(FILES Db/PevoCategoryInfoAndPropInfo/AddinEntry.h
              Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfo.h
              Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfoUtils.h
              Db/PevoCategoryInfoAndPropInfo/PevoDisciplineInfo.h
              Db/PevoCategoryInfoAndPropInfo/PevoExport.h
              Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h
              Db/PevoCategoryInfoAndPropInfo/SharedValue.h
              Db/PevoCategoryInfoAndPropInfo/ValueTexts.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pevo/Db/PevoCategoryInfoAndPropInfo)

install(DIRECTORY ${PEVO_DEFAULT_CATALOG_DIR}/ DESTINATION ${PEVO_INSTALL_CATALOG_DIR})

install(EXPORT PevoCategoryInfoTargets NAMESPACE PevoCategoryInfo:: DESTINATION ${PEVO_CMAKE_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/PevoCategoryInfoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PevoCategoryInfoConfig.cmake INSTALL_DESTINATION ${PEVO_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PevoCategoryInfoConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PevoCategoryInfoConfig.cmake
              ${PROJECT_BINARY_DIR}/PevoCategoryInfoConfigVersion.cmake
        DESTINATION ${PEVO_CMAKE_PACKAGE_DIR})

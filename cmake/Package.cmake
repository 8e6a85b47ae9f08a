# Installation: the libraries with their public headers, fitx, and the package files that
# let another project find them with find_package(Fitscaler CONFIG).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(FX_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Fitscaler)
set(fx_exported fitscaler fx_vcl fx_win32)
if(TARGET fx_win32_native)
  list(APPEND fx_exported fx_win32_native)
endif()
set_target_properties(fx_vcl PROPERTIES EXPORT_NAME vcl)
set_target_properties(fx_win32 PROPERTIES EXPORT_NAME win32)
if(TARGET fx_win32_native)
  set_target_properties(fx_win32_native PROPERTIES EXPORT_NAME win32_native)
endif()

install(TARGETS ${fx_exported} EXPORT FitscalerTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Each library's public folder holds only what a program includes; the subsystems'
# own headers stay in the source tree.
foreach(dir component/include platform/vcl/include platform/win32/include platform/win32/sim/include)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endforeach()
if(TARGET fx_win32_native)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/win32/native/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()
if(TARGET fitx)
  install(TARGETS fitx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The demo's forms and scenarios, where fitx looks for them (beside its bin folder).
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/forms ${PROJECT_SOURCE_DIR}/examples/scenarios
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fitscaler/examples)
endif()

install(EXPORT FitscalerTargets NAMESPACE Fitscaler:: DESTINATION ${FX_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/FitscalerConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/FitscalerConfig.cmake INSTALL_DESTINATION ${FX_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/FitscalerConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/FitscalerConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/FitscalerConfigVersion.cmake
        DESTINATION ${FX_PACKAGE_DIR})

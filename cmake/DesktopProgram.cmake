# zarn_desktop_program(TARGET [MIME_PACKAGE file.xml])
# What a desktop program of the project needs besides its code: its window icon built in (the
# sizes a window list shows, from assets/icons), and installed the program, its menu entry
# TARGET.desktop (beside the calling CMakeLists.txt), its icon at every hicolor size and, when
# given, the shared-mime-info package of the file types it opens.
include(GNUInstallDirs)

function(zarn_desktop_program target)
  cmake_parse_arguments(ARG "" "MIME_PACKAGE" "" ${ARGN})
  set(icons ${PROJECT_SOURCE_DIR}/assets/icons/hicolor)
  set(built_in)
  foreach(size 16 32 48 64)
    list(APPEND built_in ${icons}/${size}x${size}/apps/${target}.png)
  endforeach()
  # Built in, the icon shows wherever the program was started from; the installed copies are
  # for the desktop's menu.
  qt_add_resources(${target} window_icon PREFIX "/" BASE ${PROJECT_SOURCE_DIR}/assets FILES ${built_in})
  # BuiltInIcon.h loads it.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/assets/icons)

  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${target}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${icons}/${size}x${size}/apps/${target}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  if(ARG_MIME_PACKAGE)
    install(FILES ${ARG_MIME_PACKAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  endif()
endfunction()

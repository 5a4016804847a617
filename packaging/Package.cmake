# The Debian package, `make package`: one .deb with every program defined before this file is
# included, their menu entries, icons, manual pages and AppStream metadata, under /usr.
# Included from the top CMakeLists after all programs, followed by include(CPack).

# Named after the project and its wizard: the menu entry, the AppStream component and the
# manual pages all start from zarn-creator, and the other programs are its companions.
set(ZARN_PACKAGE_NAME zarn-creator)
set(ZARN_PACKAGE_RELEASE 1)
set(ZARN_PACKAGE_VERSION ${PROJECT_VERSION}-${ZARN_PACKAGE_RELEASE})
set(ZARN_PACKAGE_MAINTAINER "Zarn.bin Creator maintainers <maintainers@users.noreply.c-seed-ef3e89a9.example>"
  CACHE STRING "Maintainer field of the Debian package and its changelog")
# A reverse-DNS name is what software centres key the component by.
set(ZARN_APPSTREAM_ID org.zarn.creator CACHE STRING "AppStream component id of the wizard")
set(ZARN_EDITOR_APPSTREAM_ID org.zarn.editor CACHE STRING "AppStream component id of the editor")
# AppStream screenshots are web addresses. Where `make screenshots`' folder is published, with
# its en/ and ru/ folders below this address; empty leaves the screenshots out of the metadata.
set(ZARN_SCREENSHOT_BASE_URL "" CACHE STRING
  "https:// address where the folder written by `make screenshots` is published")

find_program(DPKG dpkg REQUIRED)
execute_process(COMMAND ${DPKG} --print-architecture
  OUTPUT_VARIABLE ZARN_PACKAGE_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# The release date is that of the commit built (or SOURCE_DATE_EPOCH when it is set), so that
# the same sources give the same package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_result)
    if(git_result EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    endif()
  endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ZARN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP ZARN_SOURCE_DATE_EPOCH "%s" UTC)
endif()
string(TIMESTAMP ZARN_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ZARN_RELEASE_YEAR "%Y" UTC)
string(TIMESTAMP ZARN_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(ZARN_PACKAGE_FILE ${ZARN_PACKAGE_NAME}_${ZARN_PACKAGE_VERSION}_${ZARN_PACKAGE_ARCH}.deb)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZARN_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Zarn.bin Creator maintainers")
set(CPACK_PACKAGE_CONTACT ${ZARN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wizard for a game's zarn.bin traffic-network file")
# CPack puts the summary line first; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zarn.bin Creator is a desktop wizard with which a map maker builds, from
scratch, the binary traffic-network file of a game: the intersections with
their positions, how each intersection's four connection points link to
others lane by lane, and the additional points between them. Every record is
written at once to a work file, so a crash loses nothing.")
if(TARGET zarn)
  string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "
.
The zarn command reads, checks, dumps, maps and builds network files, also
from JSON.")
endif()
if(TARGET zarn-editor)
  string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "
.
Zarn.bin Editor shows a network file as a map, a record table and a list of
problems, changes it with undo and one-click repairs, and follows the wizard's
work file while it grows.")
endif()
set(CPACK_DEBIAN_PACKAGE_NAME ${ZARN_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZARN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZARN_PACKAGE_ARCH})
set(CPACK_DEBIAN_FILE_NAME ${ZARN_PACKAGE_FILE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZARN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the programs' own libraries, never from a hand-kept list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The Debian-only files (changelog.Debian, lintian's overrides) are installed as their own
# component, which `cmake --install` leaves out and the package takes in besides the rest.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")

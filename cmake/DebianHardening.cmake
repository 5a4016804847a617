# Builds that ship (the default RelWithDebInfo build that `make run` and `make package` use, and
# Release) take Debian's hardening flags from dpkg-buildflags with every hardening feature on:
# stack protector, _FORTIFY_SOURCE, format checks, full RELRO with immediate binding, and PIE
# (GCC's default on Debian). Debug builds and the sanitizer and fuzzer builds keep their own flags.
#
# The build type's optimisation and debug levels stay as CMake sets them, and the file prefix
# map is left out: it only rewrites paths in debug information, which the package strips, and
# it would make every source folder's objects differ for the compiler cache.
option(ZARN_HARDEN "Build with Debian's hardening flags (not in Debug or sanitizer builds)" ON)

# ZARN_HARDENED says whether this build has them, for the package test that checks them.
set(ZARN_HARDENED OFF)
if(NOT ZARN_HARDEN OR ZARN_SANITIZE OR ZARN_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()

find_program(ZARN_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(zarn_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${ZARN_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O[0-9sgz]*|g[0-9]*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

zarn_debian_flags(CPPFLAGS cppflags)
zarn_debian_flags(CFLAGS cflags)
zarn_debian_flags(CXXFLAGS cxxflags)
zarn_debian_flags(LDFLAGS ldflags)
add_compile_options(${cppflags}
  "$<$<COMPILE_LANGUAGE:C>:${cflags}>"
  "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>")
add_link_options(${ldflags})
message(STATUS "Debian hardening flags: ${cppflags} ${cxxflags} ${ldflags}")
set(ZARN_HARDENED ON)

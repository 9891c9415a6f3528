# Project-wide compiler settings and the test registration helper.

option(ZANFARO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

option(ZANFARO_FUZZ "Build the libFuzzer targets of fuzz/ (clang; every library instrumented)"
       OFF)

add_compile_options(-Wall -Wextra)
# GCC 12 with -O3 (a Release build) reports -Wrestrict inside the standard library's own
# std::string operator+ for every `"text" + std::string(...)`: a false alarm of that release,
# fixed in GCC 13. Off there, so that a Release build is as clean as the others.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
if(ZANFARO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZANFARO_FUZZ needs clang (cmake --preset fuzz)")
  endif()
  # Every library carries the fuzzer's coverage counters and both sanitizers; only the
  # targets of fuzz/ link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ZANFARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The hardening of the Debian build flags (dpkg-buildflags with hardening=+all: fortified
# functions, stack protector, format checks, full RELRO with immediate binding), taken from
# dpkg-buildflags where it exists. Its optimisation and debug flags are left to the build type,
# and the sanitizer and fuzz builds, which instrument the code their own way, go without.
option(ZANFARO_HARDEN "Build with the Debian hardening flags" ON)
if(ZANFARO_HARDEN AND NOT ZANFARO_SANITIZE AND NOT ZANFARO_FUZZ)
  find_program(ZANFARO_DPKG_BUILDFLAGS dpkg-buildflags)
  set(harden_compile -Wdate-time -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                     -Werror=format-security)
  set(harden_link -Wl,-z,relro -Wl,-z,now)
  if(ZANFARO_DPKG_BUILDFLAGS)
    set(harden_compile)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${ZANFARO_DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^(-g|-O.*|-ffile-prefix-map=.*)$")
      if(kind STREQUAL LDFLAGS)
        set(harden_link ${flags})
      else()
        list(APPEND harden_compile ${flags})
      endif()
    endforeach()
  endif()
  add_compile_options(${harden_compile})
  add_link_options(${harden_link})
endif()

include(GNUInstallDirs)
# The installed pictures and sounds: <prefix>/share/zanfaro4/bmp4 and .../wav4.
set(ZANFARO_INSTALL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/zanfaro4)
# The same seen from the installed programs' folder: "../share/zanfaro4" with the usual layout.
file(RELATIVE_PATH ZANFARO_SHARE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${ZANFARO_INSTALL_DATA_DIR})

set(ZANFARO_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin)

# The desktop id of the game: its desktop entry, icon and software catalogue entry.
set(ZANFARO_APP_ID org.zanfaro.Zanfaro4)

# zanfaro_version: "version.h" with kVersionZanfaro, the one version number of every program,
# from project(... VERSION ...).
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/version/version.h
               @ONLY)
add_library(zanfaro_version INTERFACE)
target_include_directories(zanfaro_version INTERFACE ${CMAKE_BINARY_DIR}/generated/version)

# zanfaro_public_folder(target folder [HEADERS h ...]): what code that links target may include.
# Each library has an include root of its own in the build tree that holds a link to its source
# folder only (with HEADERS, links to those headers of the folder only), published with the
# library. A target thus sees the folders of what it links and nothing else: an include of a
# floor above it, or of a library it does not link, does not compile. Includes keep their
# "folder/file.h" form.
function(zanfaro_public_folder target folder)
  cmake_parse_arguments(P "" "" "HEADERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(P_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${P_HEADERS})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# zanfaro_check_floors(): stops the configure when a target of the tree puts the whole source
# tree on an include path, which would let it include any floor; called once at the end of the
# root CMakeLists.txt.
function(zanfaro_check_floors)
  set(folders ${CMAKE_SOURCE_DIR})
  set(offenders)
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      set(paths)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(paths ${target} INCLUDE_DIRECTORIES)
      endif()
      get_target_property(published ${target} INTERFACE_INCLUDE_DIRECTORIES)
      list(APPEND paths ${published})
      list(TRANSFORM paths REPLACE "/$" "")
      if(CMAKE_SOURCE_DIR IN_LIST paths)
        list(APPEND offenders ${target})
      endif()
    endforeach()
  endwhile()
  if(offenders)
    list(JOIN offenders ", " offenders)
    message(FATAL_ERROR "These targets put the whole source tree on their include path: "
                        "${offenders}. A library publishes its own folder with "
                        "zanfaro_public_folder(<target> <folder>); a test, benchmark or fuzz "
                        "target links zanfaro_test_headers for \"tests/...\".")
  endif()
endfunction()

# What tests, benchmarks and fuzz targets share as "tests/...": the tests folder.
add_library(zanfaro_test_headers INTERFACE)
zanfaro_public_folder(zanfaro_test_headers tests)

# zanfaro_add_test(name SOURCES a.cpp ... LIBS lib ... [MAIN widgets|core] [GUI] [TIMEOUT s]
#                  [LABELS l ...])
# One GoogleTest executable per unit, linked with the test support library (tests/support).
# MAIN widgets gives it a main with a QApplication (tests that need fonts or widgets), MAIN core
# one with a QCoreApplication (tests that drive programs through QProcess); GoogleTest's own
# main otherwise. Tests run headless (QT_QPA_PLATFORM=offscreen)
# unless GUI is given: those run on an X display of their own (tests/own_display starts an
# Xvfb for each), so window tests may run side by side.
# ZANFARO_GAME_DIR tells a test where the built programs, bmp4/ and wav4/ are.
function(zanfaro_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT;MAIN" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  find_package(GTest REQUIRED)
  if(T_MAIN)
    set(main zanfaro_test_main_${T_MAIN})
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} zanfaro_test_support GTest::gtest GTest::gmock
                                        ${main})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZANFARO_TEST_BIN_DIR})
  target_compile_definitions(${name} PRIVATE ZANFARO_GAME_DIR="${ZANFARO_GAME_DIR}"
                                             ZANFARO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(T_GUI)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/own_display $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # A data folder of the test's own, never the per-user one of whoever runs the tests.
  # ZFR4_MAPEO=no: no program of a test asks the machine's real router for a port mapping;
  # the test internet (tests/internet) turns it on inside its namespaces.
  set(env "ZANFARO_GAME_DIR=${ZANFARO_GAME_DIR}" "ZFR4_MAPEO=no"
          "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${name}")
  if(NOT T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# zanfaro_add_bench(name SOURCES ... LIBS ...): a benchmark program, built, not run by ctest.
function(zanfaro_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} zanfaro_test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZANFARO_TEST_BIN_DIR})
endfunction()

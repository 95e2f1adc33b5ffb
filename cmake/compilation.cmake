# How the tree is compiled and linked quickly: the compiler cache, the
# fastest linker found and precompiled headers.  Included by the top
# CMakeLists.txt before the folders; gravelune_precompile_all() is called
# once every target exists.

# The compiler cache.  With precompiled headers, ccache needs their macros
# and the time macros unchecked (sloppiness) and, with gcc, the header named
# in the preprocessed text (-fpch-preprocess).
option(GRAVELUNE_PCH "Precompile the standard library, Qt and GoogleTest headers" OFF)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(GRAVELUNE_PCH OFF)
endif()
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CCACHE_PROGRAM})
  if(GRAVELUNE_PCH)
    add_compile_options(-fpch-preprocess)
  endif()
endif()

# The linker: mold, else lld, else the compiler's own.  The test binaries
# (debug information, sanitizers) are hundreds of megabytes, which the
# default linker takes minutes to write.  GRAVELUNE_LINKER names one
# (-fuse-ld=<name>), or "default" for the compiler's own.
set(GRAVELUNE_LINKER "" CACHE STRING "Linker passed to -fuse-ld (empty: mold, else lld, else the default)")
include(CheckLinkerFlag)
if(GRAVELUNE_LINKER STREQUAL "")
  set(candidates mold lld)
elseif(GRAVELUNE_LINKER STREQUAL "default")
  set(candidates)
else()
  set(candidates ${GRAVELUNE_LINKER})
endif()
foreach(linker IN LISTS candidates)
  check_linker_flag(CXX -fuse-ld=${linker} GRAVELUNE_HAS_LD_${linker})
  if(GRAVELUNE_HAS_LD_${linker})
    add_link_options(-fuse-ld=${linker})
    message(STATUS "Linker: ${linker}")
    break()
  elseif(NOT GRAVELUNE_LINKER STREQUAL "")
    message(FATAL_ERROR "The linker ${GRAVELUNE_LINKER} named in GRAVELUNE_LINKER is not usable")
  endif()
endforeach()

# Precompiled headers (GRAVELUNE_PCH, off by default): every target's
# translation units start from the standard library's common headers, Qt's
# widgets when the target links them, and GoogleTest in the test binaries.
# Every source still includes what it uses (the layering test reads the
# sources).  Off by default: in the sanitized debug build the time goes to
# code generation more than to parsing, each target's header costs as much
# as a large source, so a cold build gains little; and gcc writes a
# different header file at each build, so ccache never finds the sources
# compiled with it again.

set(GRAVELUNE_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional>
  <limits> <map> <memory> <numbers> <optional> <set> <sstream> <stdexcept> <string> <string_view>
  <unordered_map> <unordered_set> <utility> <vector>)
set(GRAVELUNE_PCH_QT_GUI <QColor> <QImage> <QPainter> <QPixmap> <QString> <QGuiApplication>)
set(GRAVELUNE_PCH_QT_WIDGETS
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit>
  <QListWidget> <QPushButton> <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)

# gravelune_usage_closure(<property> <target> <out>): the libraries whose
# headers <target> sees: those named in its <property>, and those they pass
# on to their users, recursively.
function(gravelune_usage_closure property target out)
  set(seen ${${out}})
  get_target_property(libraries ${target} ${property})
  foreach(library IN LISTS libraries)
    if(NOT library IN_LIST seen)
      list(APPEND seen ${library})
      # Imported targets are seen only in the folder that found them.
      if(TARGET ${library})
        gravelune_usage_closure(INTERFACE_LINK_LIBRARIES ${library} seen)
      endif()
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(gravelune_precompile target)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  set(closure)
  gravelune_usage_closure(LINK_LIBRARIES ${target} closure)
  set(headers ${GRAVELUNE_PCH_STD})
  if(Qt6::Gui IN_LIST closure OR Qt6::Widgets IN_LIST closure)
    list(APPEND headers ${GRAVELUNE_PCH_QT_GUI})
  endif()
  if(Qt6::Widgets IN_LIST closure)
    list(APPEND headers ${GRAVELUNE_PCH_QT_WIDGETS})
  endif()
  if(GTest::gtest IN_LIST closure OR GTest::GTest IN_LIST closure)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(GTest::gmock IN_LIST closure)
    list(APPEND headers <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# gravelune_precompile_all(<folder>): the precompiled headers of every target
# defined in <folder> and below.
function(gravelune_precompile_all folder)
  if(NOT GRAVELUNE_PCH)
    return()
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    gravelune_precompile(${target})
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS folders)
    gravelune_precompile_all(${sub})
  endforeach()
endfunction()

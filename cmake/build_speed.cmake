# What keeps the build short on a two-core machine: precompiled headers of the libraries' headers
# that most files include, files compiled in batches (unity builds), test code unoptimised, line
# tables instead of full debug information (CMakeLists.txt), and a fast linker where Debian's mold
# or lld is installed. ORBADESK_FAST_BUILD=OFF compiles every file alone, with no precompiled header.
option(ORBADESK_FAST_BUILD "Precompiled headers and unity builds" ON)

# The linker: mold, else lld, else the system's. With the system's, the links of the test programs
# took tens of seconds each.
include(CheckLinkerFlag)
set(ORBADESK_LINKER "auto" CACHE STRING "Linker: auto (mold, lld or the default), mold, lld or default")
if(ORBADESK_LINKER STREQUAL "auto")
  foreach(_ld mold lld)
    check_linker_flag(CXX "-fuse-ld=${_ld}" ORBADESK_HAS_LD_${_ld})
    if(ORBADESK_HAS_LD_${_ld})
      add_link_options("-fuse-ld=${_ld}")
      break()
    endif()
  endforeach()
elseif(NOT ORBADESK_LINKER STREQUAL "default")
  add_link_options("-fuse-ld=${ORBADESK_LINKER}")
endif()

# Headers of the standard library, Qt Core, Gui and Network and protobuf: what the core's files
# include most. Project headers stay out, so that editing one never rebuilds everything.
set(ORBADESK_PCH_CORE
  <algorithm> <cmath> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QColor> <QDateTime> <QFont> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
  <QJsonValue> <QList> <QMap> <QObject> <QPainter> <QPointer> <QRegularExpression> <QSet>
  <QString> <QStringList> <QTimer> <QVariant>
  <google/protobuf/arena.h> <google/protobuf/generated_message_util.h>
  <google/protobuf/io/coded_stream.h> <google/protobuf/message_lite.h>
  <google/protobuf/repeated_field.h>)
set(ORBADESK_PCH_WIDGETS
  <QAbstractButton> <QApplication> <QGridLayout> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit>
  <QMouseEvent> <QPushButton> <QScrollBar> <QStackedWidget> <QTableView> <QVBoxLayout> <QWidget>)
set(ORBADESK_PCH_TESTS <gmock/gmock.h> <gtest/gtest.h>)

# Gives `target` its own precompiled header of the listed groups (CORE, WIDGETS, TESTS), or the
# one of `REUSE_FROM other` when both compile with the same flags.
function(orbadesk_precompile target)
  if(NOT ORBADESK_FAST_BUILD)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REUSE_FROM" "")
  if(arg_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE_FROM})
    return()
  endif()
  set(headers)
  foreach(group IN LISTS arg_UNPARSED_ARGUMENTS)
    list(APPEND headers ${ORBADESK_PCH_${group}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# A library compiled in batches of eight files, each batch as one file: the headers of a batch are
# read and their templates instantiated once. Names in unnamed namespaces must differ between the
# files of a library (a clash fails the build of the batch that holds both, and which files share a
# batch changes as files come and go).
# The GUI library's rule for file-local names, whose views would otherwise repeat layout constants
# and small helpers (`kInset`, `fill`) from file to file:
# - what several files have alike is written once, in a shared header (`ControlPaint::kTextSize`);
# - the rest sits in a namespace named after the file, inside the file's unnamed namespace, and the
#   file's code outside it names each one with that namespace:
#     namespace {
#     namespace tip_dialog {
#     constexpr int kInset = 20;
#     }  // namespace tip_dialog
#     }  // namespace
#     ... column->addSpacing(tip_dialog::kInset);
#   File names are unique within the library, so the namespaces are too. docs/unity_names.md has
#   the whole rule; scripts/check_unity_names.sh checks it.
function(orbadesk_unity target)
  if(ORBADESK_FAST_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A type in an unnamed namespace of an included file is as local as in its own file.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Test code is compiled unoptimised: the code under test is the libraries', built as the program is
# (or as the sanitizer build asks), and a test's own code runs once.
set(ORBADESK_TEST_CODE_OPTIONS -O0)

# A test program: its files are compiled in batches as one file each, with the precompiled header
# of its support library.
function(orbadesk_fast_test target support)
  target_compile_options(${target} PRIVATE ${ORBADESK_TEST_CODE_OPTIONS})
  if(NOT ORBADESK_FAST_BUILD)
    return()
  endif()
  orbadesk_unity(${target})
  orbadesk_precompile(${target} REUSE_FROM ${support})
endfunction()

# Build speed. Included before any target is declared; kaverlon_speed_up_build(), called once
# every target is declared, applies precompiled headers and unity batches to all of them, so new
# files, layers, tools and suites take part without a line of their own.
#
# - The linker: lld, when installed, links the many test executables several times faster than
#   the default linker.
# - Precompiled headers: every target compiles with the Qt headers of the Qt modules it links
#   (and FFmpeg's, when it links FFmpeg) precompiled. The headers are system headers only, never
#   one of this project's, so a layer sees through them nothing it could not include itself.
#   Targets that link the same Qt modules share one precompiled header, made by a small object
#   library of its own (kaverlon_pch_<modules>), since they compile with the same definitions.
# - Unity batches: a target of at least KAVERLON_UNITY_MIN C++ sources compiles them in batches
#   of KAVERLON_UNITY_BATCH, each batch one generated file that includes them. Batches never mix
#   targets, so every file keeps its own layer's include path. A source that cannot share a
#   translation unit (a name of its own at file scope that another source also defines) is kept
#   out with the source property SKIP_UNITY_BUILD_INCLUSION. CMake's own unity builds name each
#   source by its absolute path, which would keep the compiler cache from serving a checkout in
#   another folder; these batch files include their sources by relative paths.
option(KAVERLON_PCH "Compile with the Qt and FFmpeg headers precompiled" ON)
option(KAVERLON_UNITY "Compile the sources of a target in batches" ON)
set(KAVERLON_UNITY_BATCH 8 CACHE STRING "Sources in one unity batch")
set(KAVERLON_UNITY_MIN 4 CACHE STRING "Fewest C++ sources of a target compiled in unity batches")

find_program(KAVERLON_LLD ld.lld)
if(KAVERLON_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The Qt test library adds the absolute build folder to the definitions of every test source
# (for QFINDTESTDATA, which no suite uses); without it those sources compile alike in any folder,
# which lets the compiler cache serve a checkout in another folder.
if(TARGET Qt5::Test)
  set_property(TARGET Qt5::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endif()

# The headers precompiled for each Qt module: those that the sources include most.
set(_kaverlon_pch_Core
  <QByteArray> <QCoreApplication> <QDateTime> <QDebug> <QDir> <QElapsedTimer> <QFile>
  <QFileInfo> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QMutex> <QObject>
  <QPointer> <QProcess> <QRandomGenerator> <QRegularExpression> <QSaveFile> <QSet>
  <QStandardPaths> <QString> <QStringList> <QTemporaryDir> <QTextStream> <QThread> <QTimer> <QUrl>
  <QVariant> <QVector> <algorithm> <atomic> <cmath> <functional> <memory> <vector>)
set(_kaverlon_pch_Gui
  <QClipboard> <QFontMetrics> <QGuiApplication> <QIcon> <QImage> <QKeyEvent> <QMouseEvent>
  <QPainter> <QPixmap> <QTextBlock> <QTextDocument>)
set(_kaverlon_pch_Widgets
  <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QFrame> <QGridLayout> <QHBoxLayout>
  <QLabel> <QLineEdit> <QMenu> <QPushButton> <QScrollArea> <QScrollBar> <QToolTip>
  <QVBoxLayout> <QWidget>)
set(_kaverlon_pch_Sql <QSqlDatabase> <QSqlError> <QSqlQuery>)
set(_kaverlon_pch_Network <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest> <QTcpSocket>)
set(_kaverlon_pch_DBus <QDBusConnection> <QDBusMessage>)
set(_kaverlon_pch_Test <QtTest>)
# FFmpeg's headers are C: kaverlon_ffmpeg.h includes them inside extern "C".
set(_kaverlon_pch_FFMPEG <kaverlon_ffmpeg.h>)
set(_kaverlon_pch_dir ${CMAKE_CURRENT_LIST_DIR}/pch)

# _kaverlon_compiles_against(target out): the Qt modules (Core, Widgets ...) and FFMPEG whose
# headers and definitions the target compiles with, through every library it links.
function(_kaverlon_compiles_against target out)
  get_target_property(_pending ${target} LINK_LIBRARIES)
  set(_seen)
  set(_found)
  while(_pending)
    list(POP_FRONT _pending _lib)
    # Libraries linked for linking only bring no headers.
    if(NOT _lib OR _lib MATCHES "^\\$<LINK_ONLY:" OR _lib IN_LIST _seen OR NOT TARGET ${_lib})
      continue()
    endif()
    list(APPEND _seen ${_lib})
    if(_lib MATCHES "^Qt5::(.+)$")
      list(APPEND _found ${CMAKE_MATCH_1})
    elseif(_lib STREQUAL "PkgConfig::FFMPEG")
      list(APPEND _found FFMPEG)
    endif()
    get_target_property(_links ${_lib} INTERFACE_LINK_LIBRARIES)
    if(_links)
      list(APPEND _pending ${_links})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES _found)
  list(SORT _found)
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# _kaverlon_pch_owner(target out): the name of the object library whose precompiled headers the
# target would use (empty when it links nothing with headers to precompile).
function(_kaverlon_pch_owner target out)
  _kaverlon_compiles_against(${target} _against)
  set(_headers)
  foreach(_m ${_against})
    list(APPEND _headers ${_kaverlon_pch_${_m}})
  endforeach()
  set(${out} "" PARENT_SCOPE)
  if(_headers)
    string(JOIN "_" _name ${_against})
    string(TOLOWER "kaverlon_pch_${_name}" _owner)
    set_property(GLOBAL PROPERTY ${_owner}_modules ${_against})
    set_property(GLOBAL PROPERTY ${_owner}_headers ${_headers})
    set(${out} ${_owner} PARENT_SCOPE)
  endif()
endfunction()

# _kaverlon_pch(target owner): the target compiles with the precompiled headers of owner, which
# is made on first use.
function(_kaverlon_pch target owner)
  if(NOT TARGET ${owner})
    get_property(_modules GLOBAL PROPERTY ${owner}_modules)
    get_property(_headers GLOBAL PROPERTY ${owner}_headers)
    list(TRANSFORM _modules REPLACE "^FFMPEG$" "PkgConfig::FFMPEG")
    list(TRANSFORM _modules PREPEND "Qt5::" REGEX "^[^:]+$")
    set(_source ${PROJECT_BINARY_DIR}/pch/${owner}.cpp)
    file(CONFIGURE OUTPUT ${_source} CONTENT "// The precompiled headers of ${owner}.\n")
    add_library(${owner} OBJECT EXCLUDE_FROM_ALL ${_source})
    target_link_libraries(${owner} PRIVATE ${_modules})
    target_include_directories(${owner} PRIVATE ${_kaverlon_pch_dir})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_precompile_headers(${owner} PRIVATE ${_headers})
  endif()
  # C sources compile without: the headers are C++ headers.
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  foreach(_s ${_sources})
    if(_s MATCHES "\\.c$")
      get_filename_component(_path ${_s} ABSOLUTE BASE_DIR ${_dir})
      set_source_files_properties(${_path} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  # A target that lists no header has its moc output included by its sources, and its
  # mocs_compilation.cpp is empty: reading the precompiled header would be all its compiling.
  _kaverlon_moc_empty(${target} _empty)
  if(_empty)
    get_target_property(_bin ${target} BINARY_DIR)
    set_source_files_properties(${_bin}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # Should the precompiled header be refused, the compiler reads the same headers as text.
  target_include_directories(${target} PRIVATE ${_kaverlon_pch_dir})
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# _kaverlon_moc_empty(target out): whether the target runs moc but lists no header, so that its
# mocs_compilation.cpp compiles nothing.
function(_kaverlon_moc_empty target out)
  get_target_property(_moc ${target} AUTOMOC)
  get_target_property(_sources ${target} SOURCES)
  set(_empty ${_moc})
  foreach(_s ${_sources})
    if(_s MATCHES "\\.h$")
      set(_empty OFF)
    endif()
  endforeach()
  set(${out} ${_empty} PARENT_SCOPE)
endfunction()

# _kaverlon_compiled(target out): how many C++ translation units the target compiles (its own
# sources, or its unity batches, and the one of its moc output when that holds anything).
function(_kaverlon_compiled target out)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_n 0)
  foreach(_s ${_sources})
    if(_s MATCHES "\\.cpp$")
      get_filename_component(_path ${_s} ABSOLUTE BASE_DIR ${_dir})
      get_source_file_property(_only ${_path} TARGET_DIRECTORY ${target} HEADER_FILE_ONLY)
      if(NOT _only)
        math(EXPR _n "${_n} + 1")
      endif()
    endif()
  endforeach()
  get_target_property(_moc ${target} AUTOMOC)
  _kaverlon_moc_empty(${target} _empty)
  if(_moc AND NOT _empty)
    math(EXPR _n "${_n} + 1")
  endif()
  set(${out} ${_n} PARENT_SCOPE)
endfunction()

# _kaverlon_unity(target): the target's C++ sources compile in batches.
function(_kaverlon_unity target)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  get_target_property(_bin ${target} BINARY_DIR)
  set(_members)
  foreach(_s ${_sources})
    if(_s MATCHES "^\\$<" OR NOT _s MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(_path ${_s} ABSOLUTE BASE_DIR ${_dir})
    get_source_file_property(_skip ${_path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(_generated ${_path} TARGET_DIRECTORY ${target} GENERATED)
    if(NOT _skip AND NOT _generated)
      list(APPEND _members ${_path})
    endif()
  endforeach()
  list(LENGTH _members _count)
  if(_count LESS KAVERLON_UNITY_MIN)
    return()
  endif()
  set(_folder ${_bin}/${target}_unity)
  set(_batch 0)
  set(_content "")
  set(_in 0)
  set(_batches)
  foreach(_path ${_members})
    file(RELATIVE_PATH _rel ${_folder} ${_path})
    string(APPEND _content "#include \"${_rel}\"\n")
    math(EXPR _in "${_in} + 1")
    if(_in EQUAL KAVERLON_UNITY_BATCH)
      file(CONFIGURE OUTPUT ${_folder}/unity_${_batch}.cpp CONTENT "${_content}")
      list(APPEND _batches ${_folder}/unity_${_batch}.cpp)
      math(EXPR _batch "${_batch} + 1")
      set(_content "")
      set(_in 0)
    endif()
  endforeach()
  if(_in GREATER 0)
    file(CONFIGURE OUTPUT ${_folder}/unity_${_batch}.cpp CONTENT "${_content}")
    list(APPEND _batches ${_folder}/unity_${_batch}.cpp)
  endif()
  # The members stay sources of the target (automoc reads them) but compile only in a batch.
  set_source_files_properties(${_members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${_batches})
endfunction()

# _kaverlon_targets(dir out): every target declared in dir and the folders under it.
function(_kaverlon_targets dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    _kaverlon_targets(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# A precompiled header pays for itself once this many translation units use it.
set(KAVERLON_PCH_MIN_USERS 4)

function(kaverlon_speed_up_build)
  _kaverlon_targets(${PROJECT_SOURCE_DIR} _all)
  set(_targets)
  set(_owners)
  foreach(_t ${_all})
    get_target_property(_type ${_t} TYPE)
    if(_type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND _targets ${_t})
    endif()
  endforeach()
  foreach(_t ${_targets})
    if(KAVERLON_UNITY)
      _kaverlon_unity(${_t})
    endif()
    if(KAVERLON_PCH)
      _kaverlon_pch_owner(${_t} _owner)
      if(_owner)
        _kaverlon_compiled(${_t} _n)
        set_property(GLOBAL APPEND PROPERTY ${_owner}_users ${_t})
        get_property(_count GLOBAL PROPERTY ${_owner}_count)
        math(EXPR _count "0${_count} + ${_n}")
        set_property(GLOBAL PROPERTY ${_owner}_count ${_count})
        list(APPEND _owners ${_owner})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _owners)
  foreach(_owner ${_owners})
    get_property(_count GLOBAL PROPERTY ${_owner}_count)
    if(_count GREATER_EQUAL KAVERLON_PCH_MIN_USERS)
      get_property(_users GLOBAL PROPERTY ${_owner}_users)
      foreach(_t ${_users})
        _kaverlon_pch(${_t} ${_owner})
      endforeach()
    endif()
  endforeach()
endfunction()

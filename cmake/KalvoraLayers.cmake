# Each folder under src/ is one library whose sources are the folder's files, its topic subfolders
# included. The dependency arrow (numeric <- optim <- engine <- catalogue <- core <- assay <- plate
# <- workbench <- ui; cli on workbench and what it builds on) is enforced by the DEPS each layer
# names: a layer links only to the layers below it. A folder may hold two layers, the upper one
# made of the files and topic subfolders named by ONLY, the lower one of the rest (EXCLUDE names
# them): core's and workbench's parts on Qt Gui sit above their parts on Qt Core alone.
#
# The includes are held to the same arrow: a layer's headers are found only through its own
# include root, a folder in the build tree holding a link to each of its headers under the
# folder's name (core/fit/fit_driver.h -> src/core/fit/fit_driver.h), which the layer hands on to
# those that link it. A file of a lower layer cannot even find a header of a higher one, so an
# upward include fails to compile. MOC: the layer declares Qt meta-objects. NO_UNITY and
# OWN_UNIT: the whole layer, or the files listed, compiled file by file (see kc_unity_by_folder).
function(kc_add_layer target)
  cmake_parse_arguments(ARG "MOC;NO_UNITY" "" "DEPS;EXCLUDE;ONLY;OWN_UNIT" ${ARGN})
  set(folder_path ${CMAKE_CURRENT_SOURCE_DIR})
  set(files)
  if(NOT ARG_ONLY)
    kc_files_under(${folder_path} files)
  endif()
  foreach(path IN LISTS ARG_ONLY)
    kc_files_under(${folder_path}/${path} found)
    list(APPEND files ${found})
  endforeach()
  foreach(path IN LISTS ARG_EXCLUDE)
    kc_files_under(${folder_path}/${path} excluded)
    list(REMOVE_ITEM files ${excluded})
  endforeach()
  add_library(${target} STATIC ${files})
  get_filename_component(folder ${folder_path} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  # Made afresh: a header that left the layer leaves no link behind.
  file(REMOVE_RECURSE ${root})
  foreach(file IN LISTS files)
    if(file MATCHES "\\.h$")
      file(RELATIVE_PATH relative ${folder_path} ${file})
      get_filename_component(link_folder ${root}/${folder}/${relative} DIRECTORY)
      file(MAKE_DIRECTORY ${link_folder})
      file(CREATE_LINK ${file} ${root}/${folder}/${relative} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX AUTOMOC ${ARG_MOC} AUTOUIC OFF)
  if(NOT ARG_NO_UNITY)
    kc_unity_by_folder(${target} ${ARG_OWN_UNIT})
  endif()
endfunction()

# Unity (jumbo) build: the .cpp files of one topic folder are compiled as one unit, so that the
# headers they share (Qt, GoogleTest, Boost, the layers below) are parsed once per folder instead
# of once per file. A unit is a folder rather than a fixed number of files: a new file joins the
# unit of its own folder and moves no other file between units, so a clash between two files'
# anonymous namespaces shows up in the change that puts them together. Names in anonymous
# namespaces are therefore unique within a topic folder; the few files that cannot join their
# folder's unit are listed after the target (relative to its folder), with the reason, where the
# target is made. -DKALVORA_UNITY=OFF compiles every file alone, e.g. to see that each includes
# what it uses.
option(KALVORA_UNITY "Compile each topic folder of sources and tests as one unit" ON)
function(kc_unity_by_folder target)
  if(NOT KALVORA_UNITY)
    return()
  endif()
  foreach(alone IN LISTS ARGN)
    set_property(SOURCE ${alone} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  get_target_property(sources ${target} SOURCES)
  get_target_property(base ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${base})
      get_filename_component(folder ${path} DIRECTORY)
      file(RELATIVE_PATH group ${base} ${folder})
      # The folder itself, and a shared file from elsewhere (the Qt test main), make one unit.
      if(group STREQUAL "" OR group MATCHES "^\\.\\.")
        set(group top)
      endif()
      string(MAKE_C_IDENTIFIER ${group} group)
      set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${group})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The sources and headers of a topic folder, its subfolders included, or the one file named.
function(kc_files_under path out)
  if(IS_DIRECTORY ${path})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${path}/*.cpp ${path}/*.h)
  else()
    set(found ${path})
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One test executable per folder of tests/, from the *_test.cpp files of the folder and its
# topic subfolders (kc_add_test_executable).
function(kc_add_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*_helpers.cpp)
  if(sources)
    kc_add_test_executable(${name} SOURCES ${sources} ${ARGN})
  endif()
endfunction()

# A test executable from the SOURCES given. QT: a main that creates the (offscreen) QApplication,
# hence Widgets for the test executable only; without it gtest_main (the numeric layers). Tests
# that share a resource (LOCK) never run at once. OWN_UNIT: files kept out of their folder's unity
# unit.
#
# CTest runs each executable as one test: one process runs all its cases, where a process per
# case spent more time starting Qt (and, in the sanitizer builds, the sanitizers' runtime) than in
# the cases themselves. A failing case is named in the output ctest shows for the failed
# executable (GoogleTest's "[  FAILED  ]" lines; after a crash, the last "[ RUN      ]" line).
# One case alone: build/tests/<folder>/<folder>_tests --gtest_filter='Suite.Case'.
function(kc_add_test_executable name)
  cmake_parse_arguments(ARG "QT" "LABEL;LOCK" "LIBS;OWN_UNIT;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # The sources only through the include roots of the layers the tests link.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/qt_test_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock Qt6::Test Qt6::Widgets)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  target_compile_definitions(${name} PRIVATE
    KC_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    KC_BENCH_DATA_DIR="${PROJECT_SOURCE_DIR}/bench/data"
    KC_HELP_DIR="${PROJECT_SOURCE_DIR}/help")
  # The test files themselves at -Og, the code under test at the build's level: long functions of
  # assertions compile in about half the time, and debug better. The sanitizer builds keep one
  # level throughout.
  if(NOT KALVORA_SANITIZE AND NOT KALVORA_TSAN)
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
  endif()
  kc_unity_by_folder(${name} ${ARG_OWN_UNIT})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C")
  if(ARG_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${ARG_LOCK})
  endif()
endfunction()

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
# upward include fails to compile. MOC: the layer declares Qt meta-objects.
function(kc_add_layer target)
  cmake_parse_arguments(ARG "MOC" "" "DEPS;EXCLUDE;ONLY" ${ARGN})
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
# topic subfolders. Qt-based folders get a main that creates the (offscreen) QApplication, hence
# Widgets for the test executable only; the numeric layers use gtest_main. Tests that share a resource (LOCK) never run at once.
function(kc_add_tests name)
  cmake_parse_arguments(ARG "QT" "LABEL;LOCK" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*_helpers.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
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
  set(lock)
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  # PROPERTIES is read as key-value pairs up to the environment list, whose semicolon splits it:
  # the lock comes before it.
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL}
               ${lock}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C"
    DISCOVERY_TIMEOUT 60)
endfunction()

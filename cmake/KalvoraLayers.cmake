# Each folder under src/ is one library whose sources are the folder's files, its topic subfolders
# included. The dependency arrow (numeric <- optim <- engine <- catalogue <- core <- assay <- plate
# <- workbench <- ui; cli on workbench and what it builds on) is enforced by the DEPS each layer names: a
# layer links only to the layers below it.
#
# The includes are held to the same arrow: a layer's headers are found only through its own
# include root, a folder in the build tree holding one link (<folder> -> src/<folder>), which the
# layer hands on to those that link it. A file of a lower layer cannot even find a header of a
# higher one, so an upward include fails to compile. MOC: the layer declares Qt meta-objects.
function(kc_add_layer target)
  cmake_parse_arguments(ARG "MOC" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources} ${headers})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX AUTOMOC ${ARG_MOC} AUTOUIC OFF)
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

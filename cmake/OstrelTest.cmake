include(GoogleTest)

# ostrel_add_bare_x_test(<test program>), called by ostrel_add_test.
# The tests whose suite name holds "OnBareX" are about windows on an X display
# without a window manager, where nothing gives a window the activation back
# after a message closes: the entry <name>.bare_x runs them on an X server of
# their own (tools/x11/on_bare_x.sh). Headless they skip themselves
# (OSTREL_ONLY_ON_BARE_X in bare_x.h).
function(ostrel_add_bare_x_test name)
  add_test(NAME ${name}.bare_x
           COMMAND ${CMAKE_SOURCE_DIR}/tools/x11/on_bare_x.sh $<TARGET_FILE:${name}>
                   --gtest_filter=*OnBareX* --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${name}.bare_x PROPERTIES TIMEOUT 1800)
endfunction()

# ostrel_add_test(<name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest program; each of its tests is its own CTest entry, so tests run
# in parallel and each starts in a fresh process. The entry <name>.whole runs
# the program whole in a shuffled order, so that no test leans on running
# alone or after another. The shared main runs them headless with a private
# settings folder.
function(ostrel_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ostrel_testsupport GTest::gtest GTest::gmock)
  # In the sanitizer build (clang) the test programs parse GoogleTest and Qt
  # once each: that build takes a fifth less time. The optimised gcc build
  # gains nothing from it and parses them as written.
  if(OSTREL_SANITIZE)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <QtCore> <QtGui> <QtWidgets>)
  endif()
  # The time limits only end a program that hangs: they hold at four times
  # the load of a machine that runs two whole test runs and a build at once,
  # in the sanitizer build as well.
  # The list of tests is read when ctest starts, on that busy machine too.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 600
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  # A program run whole takes longest: it starts first, also in a build
  # folder with no times of an earlier run (a fresh clone), so that the other
  # entries run beside it rather than after it.
  add_test(NAME ${name}.whole COMMAND ${name} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${name}.whole PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 3600 COST 1000)
  ostrel_add_bare_x_test(${name})
endfunction()

# ostrel_uses_samples(<test program>)
# The program's tests start from the two editions' sample projects, made at
# build time.
function(ostrel_uses_samples name)
  target_compile_definitions(${name} PRIVATE OSTREL_SAMPLE_DIR="${CMAKE_BINARY_DIR}/sample"
                             OSTREL_SAMPLE10_DIR="${CMAKE_BINARY_DIR}/sample10")
  add_dependencies(${name} ostrel_sample ostrel_sample10)
endfunction()

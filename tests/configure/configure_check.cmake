# Configures SOURCE_DIR under WORK_DIR with parts of the machine hidden, and checks what
# configure says and whether it succeeds.

# configure(NAME EXPECT_SUCCESS [ENV VAR=VALUE...] [ARGS -D...]): the output in ${NAME}_output.
function(configure name expect_success)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENV;ARGS")
  set(dir ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${arg_ENV}
            ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX} ${arg_ARGS}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  if(expect_success AND NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: configure failed:\n${text}")
  elseif(NOT expect_success AND status EQUAL 0)
    message(FATAL_ERROR "${name}: configure succeeded, expected it to stop:\n${text}")
  endif()
  set(${name}_output "${text}" PARENT_SCOPE)
  set(${name}_dir ${dir} PARENT_SCOPE)
endfunction()

function(expect_in name fragment)
  string(REGEX REPLACE "[ \n]+" " " flat "${${name}_output}")
  string(FIND "${flat}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: configure does not say '${fragment}':\n${${name}_output}")
  endif()
endfunction()

# No cairo, tests off: the console programs and texture/ without canvas/ and twinplot, and the
# package named.
configure(no_cairo TRUE ENV PKG_CONFIG_LIBDIR=${WORK_DIR}/none PKG_CONFIG_PATH=
          ARGS -DTWIN_BUILD_TESTS=OFF)
expect_in(no_cairo "canvas and twinplot are not built")
expect_in(no_cairo "sudo apt-get install libcairo2-dev libfontconfig-dev fonts-dejavu-core")
if(EXISTS ${no_cairo_dir}/twinplot/CMakeFiles/twinplot.dir)
  message(FATAL_ERROR "no_cairo: twinplot is configured all the same")
endif()
if(EXISTS ${no_cairo_dir}/tests)
  message(FATAL_ERROR "no_cairo: the tests are configured although TWIN_BUILD_TESTS=OFF")
endif()

# No cairo, tests on: configure succeeds, with the tests of texture/ and none of canvas/ or
# twinplot.
configure(no_cairo_tests TRUE ENV PKG_CONFIG_LIBDIR=${WORK_DIR}/none PKG_CONFIG_PATH=)
if(NOT EXISTS ${no_cairo_tests_dir}/tests/texture/CMakeFiles/texture_tests.dir)
  message(FATAL_ERROR "no_cairo_tests: the tests of texture/ are not configured")
endif()
foreach(area canvas twinplot)
  if(EXISTS ${no_cairo_tests_dir}/tests/${area}/CMakeFiles)
    message(FATAL_ERROR "no_cairo_tests: the tests of ${area}/ are configured without cairo")
  endif()
endforeach()

# No pkg-config at all: pkg-config is named too.
configure(no_pkg_config TRUE ARGS -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DTWIN_BUILD_TESTS=OFF)
expect_in(no_pkg_config "sudo apt-get install pkg-config libcairo2-dev libfontconfig-dev")

# No GoogleTest with the tests on: configure stops, naming the package and the way round.
configure(no_gtest FALSE ARGS -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
expect_in(no_gtest "sudo apt-get install libgtest-dev")
expect_in(no_gtest "-DTWIN_BUILD_TESTS=OFF")

file(REMOVE_RECURSE ${WORK_DIR})

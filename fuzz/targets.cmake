# The fuzz targets and what each one drives; included by fuzz/CMakeLists.txt (libFuzzer
# builds) and by tests/faults/CMakeLists.txt (the seed corpus replayed as ordinary tests).
set(TWIN_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(TWIN_FUZZ_TARGETS answer_reader texpole_answers strainsweep_answers axisprobe_answers
  grain_reader texture_readers)

# The program targets run each program's dialogue and then its loop with small counts, from
# the program's own library.
set(twin_fuzz_libs_answer_reader twin_runtime)
set(twin_fuzz_libs_texpole_answers texpole_program)
set(twin_fuzz_libs_strainsweep_answers strainsweep_program)
set(twin_fuzz_libs_axisprobe_answers axisprobe_lib)
# The readers of maps/: lists, maps and tables from memory.
set(twin_fuzz_libs_grain_reader twin_maps)
# The readers of the pictures' numbers (texture/, no cairo): records and ORIENTATIONS.TXT.
set(twin_fuzz_libs_texture_readers twin_texture)
# twinplot's pictures of what the readers read, where twinplot is built.
if(TARGET twinplot_lib)
  list(APPEND TWIN_FUZZ_TARGETS twinplot_readers)
  set(twin_fuzz_libs_twinplot_readers twinplot_lib)
endif()

# twin_fuzz_executable(exe target [sources...]): the target's code and libraries, plus the
# given sources (the replay main, or none for libFuzzer's own).
function(twin_fuzz_executable exe target)
  add_executable(${exe}
    ${TWIN_FUZZ_DIR}/${target}_fuzz.cpp
    ${TWIN_FUZZ_DIR}/fuzz_support.cpp
    ${ARGN})
  target_link_libraries(${exe} PRIVATE ${twin_fuzz_libs_${target}})
endfunction()

# One test per target over its seed corpus, named as the README's replay commands name it: by
# a path relative to the source folder.
function(twin_fuzz_replay_tests prefix)
  foreach(target IN LISTS TWIN_FUZZ_TARGETS)
    twin_fuzz_executable(${prefix}${target} ${target} ${TWIN_FUZZ_DIR}/replay_main.cpp)
    file(RELATIVE_PATH corpus ${CMAKE_SOURCE_DIR} ${TWIN_FUZZ_DIR}/corpus/${target})
    add_test(NAME FuzzCorpus.${target} COMMAND ${prefix}${target} ${corpus}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  endforeach()
endfunction()

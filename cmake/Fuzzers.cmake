# add_fuzzer(name SOURCES file... LIBRARIES target... CORPUS folder)
#
# A libFuzzer target in <builddir>/bin, part of the `fuzzers` target that the fuzz
# build preset builds. CORPUS names the folder of its seed inputs in the source
# tree; <builddir>/fuzzers.txt lists every target with its seed folder, one
# "name folder" pair a line, for scripts/run-fuzzers.sh.
add_custom_target(fuzzers)
set(FUZZER_LIST ${CMAKE_BINARY_DIR}/fuzzers.txt)
file(WRITE ${FUZZER_LIST} "")

function(add_fuzzer name)
  cmake_parse_arguments(FUZZ "" "CORPUS" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${FUZZ_SOURCES})
  target_link_libraries(${name} PRIVATE ${FUZZ_LIBRARIES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  file(APPEND ${FUZZER_LIST} "${name} ${FUZZ_CORPUS}\n")
endfunction()

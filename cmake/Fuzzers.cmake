# add_fuzzer(name SOURCES file... LIBRARIES target... CORPUS folder [OPTIONS flag...])
#
# A libFuzzer target in <builddir>/bin, part of the `fuzzers` target that the fuzz
# build preset builds. CORPUS names the folder of its seed inputs in the source
# tree; OPTIONS are libFuzzer flags the target always runs with (e.g. a larger
# -max_len). <builddir>/fuzzers.txt lists every target, one "name folder flags..."
# line each, for scripts/run-fuzzers.sh.
add_custom_target(fuzzers)
set(FUZZER_LIST ${CMAKE_BINARY_DIR}/fuzzers.txt)
file(WRITE ${FUZZER_LIST} "")

function(add_fuzzer name)
  cmake_parse_arguments(FUZZ "" "CORPUS" "SOURCES;LIBRARIES;OPTIONS" ${ARGN})
  add_executable(${name} ${FUZZ_SOURCES})
  target_link_libraries(${name} PRIVATE ${FUZZ_LIBRARIES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  list(JOIN FUZZ_OPTIONS " " options)
  file(APPEND ${FUZZER_LIST} "${name} ${FUZZ_CORPUS} ${options}\n")
endfunction()

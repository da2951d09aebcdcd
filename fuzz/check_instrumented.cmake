# Fails when an object file or library a fuzz target links holds code compiled without the
# fuzzer's instrumentation: code that defines functions but calls no AddressSanitizer check
# and no coverage counter. Run by the build after each fuzz target is linked:
#   cmake -DNM=nm -DTARGET=fuzz_x -DFILES="a.o|b.o|lib.a" -P check_instrumented.cmake
string(REPLACE "|" ";" files "${FILES}")
set(bare "")
foreach(file ${files})
  execute_process(COMMAND ${NM} ${file} OUTPUT_VARIABLE symbols ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${TARGET}: cannot read the symbols of ${file}")
  endif()
  # Only files that define a function count; one of only data needs no instrumentation.
  if(NOT symbols MATCHES "\n[0-9a-f]+ [TtW] ")
    continue()
  endif()
  if(NOT symbols MATCHES "__sanitizer_cov_" OR NOT symbols MATCHES "__asan_")
    list(APPEND bare ${file})
  endif()
endforeach()
if(bare)
  list(JOIN bare "\n  " shown)
  message(FATAL_ERROR "${TARGET} links code without the fuzzer's instrumentation:\n  ${shown}")
endif()

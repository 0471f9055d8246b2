# The pattern-table reader under libFuzzer. Included from fuzz/CMakeLists.txt;
# the reader is compiled into the target so that it is instrumented too.
add_executable(fuzz_tabla_patrones
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_tabla_patrones.cpp
  ${PROJECT_SOURCE_DIR}/core/io/tabla_patrones.cpp)
target_include_directories(fuzz_tabla_patrones PRIVATE ${PROJECT_SOURCE_DIR}/core)
target_compile_options(fuzz_tabla_patrones PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_tabla_patrones PRIVATE -fsanitize=fuzzer,address,undefined)

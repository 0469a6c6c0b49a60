# The whole-program benchmark starts the programs of the build and the
# shipped configuration.
target_compile_definitions(bench_program PRIVATE MR561_BINARY_DIR="${CMAKE_BINARY_DIR}"
  MR561_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_include_directories(bench_program PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_dependencies(bench_program mr561-module-sim mr561-webservice mr561ci-cli)
if(TARGET mr561ci)
  add_dependencies(bench_program mr561ci)
endif()

# The scan benchmark starts the local web service program of the build and
# uses the build's program folder files.
target_compile_definitions(bench_scan PRIVATE MR561_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_include_directories(bench_scan PRIVATE ${CMAKE_SOURCE_DIR}/tests)
if(TARGET mr561-webservice)
  add_dependencies(bench_scan mr561-webservice)
endif()

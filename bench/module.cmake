# The module benchmark starts the simulated module program of the build.
target_compile_definitions(bench_module PRIVATE MR561_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_module mr561-module-sim)

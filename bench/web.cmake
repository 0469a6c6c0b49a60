# The web benchmark compares against OpenSSL's libcrypto and pugixml; neither
# is used outside benchmarks.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(pugixml REQUIRED)
target_link_libraries(bench_${name} PRIVATE OpenSSL::Crypto pugixml::pugixml)

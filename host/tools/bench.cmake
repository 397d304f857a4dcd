# Benchmarks of the host, built beside it but never run as tests.
add_executable(parcora-bench-store ${CMAKE_SOURCE_DIR}/host/tools/bench_store.cpp)
target_link_libraries(parcora-bench-store PRIVATE parcora-core)

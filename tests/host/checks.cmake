# Checks of the host beyond its unit tests: the Windows resources still compile,
# and the real program starts, shows its page and ends as it should.

# The window layer's rules that need no GTK are tested in the unit test binary.
target_sources(parcora-host-tests PRIVATE
  ${CMAKE_SOURCE_DIR}/host/gtk/host_setup.cpp
  ${CMAKE_SOURCE_DIR}/host/gtk/navigation_policy.cpp
  ${CMAKE_SOURCE_DIR}/host/gtk/page_call.cpp)

# Benchmarks (not tests) of the host.
include(${CMAKE_SOURCE_DIR}/host/tools/bench.cmake)

# The SDL2 window back-end and its tests.
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_keys.cpp
)

qv_test(sdl_backend_tests ${CMAKE_CURRENT_LIST_DIR}/sdl/tests/sdl_backend_test.cpp LIBS PkgConfig::SDL2)

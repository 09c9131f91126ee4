# Global and local heaps, selectors and the flat-memory no-ops.
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/memory/block_heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory/global_heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory/local_heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory/selectors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory/flat_model.cpp
)

qv_test(memory_global_tests ${CMAKE_CURRENT_LIST_DIR}/tests/memory_global_tests.cpp)
qv_test(memory_discard_tests ${CMAKE_CURRENT_LIST_DIR}/tests/memory_discard_tests.cpp)
qv_test(memory_local_tests ${CMAKE_CURRENT_LIST_DIR}/tests/memory_local_tests.cpp)
qv_test(memory_selector_tests ${CMAKE_CURRENT_LIST_DIR}/tests/memory_selector_tests.cpp)

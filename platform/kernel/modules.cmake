# KERNEL modules, instances, version and resources.
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/modules/module_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/module_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/instances.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/dib_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/resource_bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/resource_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/resource_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/resource_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules/resource_accelerators.cpp
)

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

# Tests: the loader with modules of their own, one of them linked directly.
set(module_test_dir ${CMAKE_CURRENT_LIST_DIR}/tests)
qv_module(module_testlib QVTEST.DLL ${module_test_dir}/module_testlib.cpp)
target_compile_definitions(module_testlib PRIVATE MODULE_NAME="QVTEST" MODULE_ACCEPTS_LOAD=1)
qv_resources(module_testlib ${module_test_dir}/module_testlib.rc)
qv_module(module_refuselib QVREFUSE.DLL ${module_test_dir}/module_testlib.cpp)
target_compile_definitions(module_refuselib PRIVATE MODULE_NAME="QVREFUSE" MODULE_ACCEPTS_LOAD=0)
qv_module(module_linkedlib QVLINKED.DLL ${module_test_dir}/module_linkedlib.cpp)
target_compile_definitions(module_linkedlib PRIVATE MODULE_NAME="QVLINKED")
qv_module(module_deplib QVDEP.DLL ${module_test_dir}/module_linkedlib.cpp)
target_compile_definitions(module_deplib PRIVATE MODULE_NAME="QVDEP")
qv_module(module_userlib QVUSER.DLL ${module_test_dir}/module_testlib.cpp)
target_compile_definitions(module_userlib PRIVATE MODULE_NAME="QVUSER" MODULE_ACCEPTS_LOAD=1)
target_link_libraries(module_userlib PRIVATE module_deplib)
target_link_options(module_userlib PRIVATE "LINKER:--no-as-needed")

qv_test(module_tests ${module_test_dir}/module_test.cpp ${module_test_dir}/module_version_test.cpp
  LIBS module_linkedlib)
add_dependencies(module_tests module_testlib module_refuselib module_userlib)

qv_test(resource_tests ${module_test_dir}/resource_test.cpp)
qv_resources(resource_tests ${module_test_dir}/resource_test.rc)

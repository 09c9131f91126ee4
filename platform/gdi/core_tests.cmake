# Tests of the GDI core, and the small driver module they load.
set(QV_GDI_CORE_TESTS ${CMAKE_CURRENT_LIST_DIR}/tests)

qv_module(core_stub_driver CORESTUB.DRV ${QV_GDI_CORE_TESTS}/core_stub_driver.cpp)

foreach(name core_bitmap_test core_blit_test core_dc_test core_dib_test core_palette_test core_rop_test)
  qv_test(${name} ${QV_GDI_CORE_TESTS}/${name}.cpp)
endforeach()

qv_test(core_driver_test ${QV_GDI_CORE_TESTS}/core_driver_test.cpp)
add_dependencies(core_driver_test core_stub_driver)
qv_resources(core_bitmap_test ${QV_GDI_CORE_TESTS}/core_resources.rc)

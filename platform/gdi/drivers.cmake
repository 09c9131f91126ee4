# The built-in display and printer drivers and their tests.
set(QV_GDI_DRIVERS_DIR ${CMAKE_CURRENT_LIST_DIR})

target_sources(qvplatform PRIVATE
  ${QV_GDI_DRIVERS_DIR}/display/rop_engine.cpp
  ${QV_GDI_DRIVERS_DIR}/display/colour_table.cpp
  ${QV_GDI_DRIVERS_DIR}/display/hardware_palette.cpp
  ${QV_GDI_DRIVERS_DIR}/display/device_surface.cpp
  ${QV_GDI_DRIVERS_DIR}/display/physical_objects.cpp
  ${QV_GDI_DRIVERS_DIR}/display/drawing.cpp
  ${QV_GDI_DRIVERS_DIR}/display/display_driver.cpp
  ${QV_GDI_DRIVERS_DIR}/printer/postscript_page.cpp
  ${QV_GDI_DRIVERS_DIR}/printer/print_spool.cpp
  ${QV_GDI_DRIVERS_DIR}/printer/printer_driver.cpp
)
target_include_directories(qvplatform PRIVATE ${QV_GDI_DRIVERS_DIR}/display ${QV_GDI_DRIVERS_DIR}/printer)
# The raster-operation kernels are word loops meant to be vectorised.
set_source_files_properties(${QV_GDI_DRIVERS_DIR}/display/rop_engine.cpp
  PROPERTIES COMPILE_OPTIONS "-O3")

qv_test(display_rop_test ${QV_GDI_DRIVERS_DIR}/tests/display_rop_test.cpp)
target_include_directories(display_rop_test PRIVATE ${QV_GDI_DRIVERS_DIR}/display)

qv_test(display_driver_test ${QV_GDI_DRIVERS_DIR}/tests/display_driver_test.cpp)
qv_test(printer_driver_test ${QV_GDI_DRIVERS_DIR}/tests/printer_driver_test.cpp)
target_include_directories(printer_driver_test PRIVATE ${QV_GDI_DRIVERS_DIR}/display ${QV_GDI_DRIVERS_DIR}/printer)

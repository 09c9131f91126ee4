# QVSCAN's request parsing, its TIFF writer and a scan through SANE's test
# backend, which a configuration folder of our own lists alone.
set(qvscan_sane_config ${CMAKE_CURRENT_BINARY_DIR}/sane-config)
file(MAKE_DIRECTORY ${qvscan_sane_config})
file(WRITE ${qvscan_sane_config}/dll.conf "test\n")

qv_test(scanapp_test ${CMAKE_CURRENT_LIST_DIR}/scanapp_test.cpp LIBS qvscan_core PkgConfig::TIFF)
target_compile_definitions(scanapp_test PRIVATE QVSCAN_SANE_CONFIG="${qvscan_sane_config}")

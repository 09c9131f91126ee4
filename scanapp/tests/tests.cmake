# QVSCAN's request parsing, its TIFF writer and a scan through SANE's test
# backend, which a configuration folder of our own lists alone.
set(qvscan_sane_config ${CMAKE_CURRENT_BINARY_DIR}/sane-config)
file(MAKE_DIRECTORY ${qvscan_sane_config})
file(WRITE ${qvscan_sane_config}/dll.conf "test\n")

# The test backend itself, which the test keeps loaded (see scanapp_test.cpp).
pkg_get_variable(qvscan_sane_libdir sane-backends libdir)
qv_test(scanapp_test ${CMAKE_CURRENT_LIST_DIR}/scanapp_test.cpp LIBS qvscan_core PkgConfig::TIFF ${CMAKE_DL_LIBS})
target_compile_definitions(scanapp_test PRIVATE QVSCAN_SANE_CONFIG="${qvscan_sane_config}"
  QVSCAN_SANE_TEST_BACKEND="${qvscan_sane_libdir}/sane/libsane-test.so.1")

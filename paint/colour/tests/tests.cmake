# Unit tests of the colour model: HLS round trips and the pattern sets.
qv_test(colour_model_tests
  ${CMAKE_CURRENT_LIST_DIR}/colour_model_test.cpp
  LIBS qvwand_core)

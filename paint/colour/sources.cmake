# The colour model: pattern sets and the helpers around the HLS conversions.
set(QV_COLOUR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/colour_model.cpp)

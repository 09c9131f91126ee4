# Printing and halftoning: the halftone and dithering engine.
set(QV_PRINT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_luminance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_matrices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_mono.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_pairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone/halftone_screen.cpp)

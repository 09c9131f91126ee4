# The painting effects (paint/tools/effects/).
set(QV_EFFECTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/effect_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_levels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_sample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smudge_rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tile_mask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tile_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tile_stamp.cpp)

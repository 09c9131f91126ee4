# GDI lines, shapes, flood fill and the rectangle calls, and their tests.
set(QV_GDI_DRAW_DIR ${CMAKE_CURRENT_LIST_DIR})

target_sources(qvplatform PRIVATE
  ${QV_GDI_DRAW_DIR}/draw/span_list.cpp
  ${QV_GDI_DRAW_DIR}/draw/shape_raster.cpp
  ${QV_GDI_DRAW_DIR}/draw/pen_style.cpp
  ${QV_GDI_DRAW_DIR}/draw/draw_output.cpp
  ${QV_GDI_DRAW_DIR}/draw/lines.cpp
  ${QV_GDI_DRAW_DIR}/draw/shapes.cpp
  ${QV_GDI_DRAW_DIR}/draw/rect_calls.cpp
  ${QV_GDI_DRAW_DIR}/draw/flood_fill.cpp
)

qv_test(draw_raster_test ${QV_GDI_DRAW_DIR}/tests/draw_raster_test.cpp)
target_include_directories(draw_raster_test PRIVATE ${QV_GDI_DRAW_DIR}/draw)

qv_test(draw_shapes_test ${QV_GDI_DRAW_DIR}/tests/draw_shapes_test.cpp)
target_include_directories(draw_shapes_test PRIVATE ${QV_GDI_DRAW_DIR})

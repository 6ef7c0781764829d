# Sources compiled alone even when the build compiles in batches: their file-local names clash
# with a neighbour's. Excluding is preferred over renaming; see docs/building.md.
set_source_files_properties(
  foundation/definition_set.cpp
  foundation/pointer_list.cpp
  foundation/ularge_list.cpp
  geo/dec_polyline_shape.cpp
  graphics/di_bitmap.cpp
  graphics/polygon.cpp
  storage/block_buffer_file.cpp
  storage/record_table.cpp
  storage/record_table_report.cpp
  storage/table_cursor.cpp
  ui/dialog.cpp

  foundation/list_cursor_test.cpp
  platform/gdi/mapping_test.cpp
  drawing/command_list_paths_test.cpp
  drawing/command_list_test.cpp
  ui/edit_test.cpp
  graphics/rect_plus_drawing_test.cpp
  foundation/pointer_list_test.cpp
  foundation/string_list_test.cpp
  foundation/time_range_test.cpp
  geo/grid_line_test.cpp
  geo/grid_polygon_merge_test.cpp
  geo/grid_polyline_test.cpp
  geo/grid_rect_arc_test.cpp
  geo/grid_rect_test.cpp
  graphics/gdiplus_graphics_test.cpp
  graphics/gdiplus_tools_test.cpp
  graphics/rect_test.cpp
  graphics/shape_test.cpp
  platform/gdi/raster_test.cpp
  platform/gdi/shapes_test.cpp
  platform/gdi/text_test.cpp
  platform/mfc/dialog_test.cpp
  platform/sys/file_test.cpp
  platform/sys/registry_store_test.cpp
  platform/sys/replacing_file_test.cpp
  storage/path_prompts_test.cpp
  ui/list_box_test.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

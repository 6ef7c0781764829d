# The resources (string table, dialog templates, ...) are data files compiled into the library,
# as resources are linked into a Windows program.
file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/strings/*.txt
  ${CMAKE_SOURCE_DIR}/resources/dialogs/*.txt
  ${CMAKE_SOURCE_DIR}/resources/menus/*.txt
  ${CMAKE_SOURCE_DIR}/resources/bitmaps/*.bmp)
set(generated ${CMAKE_BINARY_DIR}/resources/embedded_resources.cpp)
add_custom_command(
  OUTPUT ${generated}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${generated} -DROOT=${CMAKE_SOURCE_DIR}/resources
          "-DFILES=${resource_files}" -P ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
  DEPENDS ${resource_files} ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
  COMMENT "Embedding resources"
  VERBATIM)
# The base holds them: its string table reads them, and every library stands on it.
target_sources(${SKORVELAN_BASE_SOURCES} PRIVATE ${generated})

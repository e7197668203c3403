# The game's pictures are vector sources under assets/art/ (any sub-folder), rasterised at build time by
# rsvg-convert into <build>/pictures/1x/<name>.png and 2x/<name>.png. Names are unique across folders.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(SOFTLAND_BUILT_PICTURES ${CMAKE_BINARY_DIR}/pictures)
file(GLOB_RECURSE softland_art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*.svg)

set(softland_picture_files)
foreach(source ${softland_art_sources})
  get_filename_component(name ${source} NAME_WE)
  foreach(density 1 2)
    set(output ${SOFTLAND_BUILT_PICTURES}/${density}x/${name}.png)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${SOFTLAND_BUILT_PICTURES}/${density}x
      COMMAND ${RSVG_CONVERT} --zoom ${density} --format png --output ${output} ${source}
      DEPENDS ${source} VERBATIM)
    list(APPEND softland_picture_files ${output})
  endforeach()
endforeach()
add_custom_target(softland_pictures ALL DEPENDS ${softland_picture_files})

# Warnings every target of ours builds with; SOFTLAND_WERROR (on in scripts/test and CI) makes them errors.
option(SOFTLAND_WERROR "Treat compiler warnings as errors" OFF)

function(softland_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
  if(SOFTLAND_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Warnings every target of ours builds with; SOFTLAND_WERROR (on in scripts/test and CI) makes them errors.
option(SOFTLAND_WERROR "Treat compiler warnings as errors" OFF)

function(softland_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
  if(SOFTLAND_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12's optimiser reports overlapping copies inside std::string for "text" + std::string, a known
  # false alarm of that version that only optimised builds raise.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

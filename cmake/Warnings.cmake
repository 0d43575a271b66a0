# CI turns warnings into errors (-DJH_WERROR=ON) so that the build stays free of them.
option(JH_WERROR "Treat compiler warnings as errors" OFF)

function(jh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(JH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

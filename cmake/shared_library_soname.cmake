# The name the dynamic loader knows an imported shared library by (its SONAME, "libcurl.so.4"), read from
# the file find_package found, so a library opened at run time is the one the build compiled against;
# `fallback` when the file cannot be read (a static archive, no readelf).
function(vantoro_shared_library_soname out target fallback)
  set(path "")
  foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_RELWITHDEBINFO
                   IMPORTED_LOCATION_DEBUG IMPORTED_LOCATION_NOCONFIG)
    get_target_property(path ${target} ${property})
    if(path)
      break()
    endif()
  endforeach()
  set(soname ${fallback})
  if(path AND CMAKE_READELF)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CMAKE_READELF} -d ${path}
                    OUTPUT_VARIABLE dynamic ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND dynamic MATCHES "Library soname: \\[([^]]+)\\]")
      set(soname ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${soname} PARENT_SCOPE)
endfunction()

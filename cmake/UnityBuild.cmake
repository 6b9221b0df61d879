# Unity builds (-DCMAKE_UNITY_BUILD=ON) compile a target's sources in batches, which a machine
# without a compiler cache builds in about half the time. These files define helpers under the
# same names as other files of their target and are compiled on their own.
set(PROVIANTOR_UNITY_OWN_FILES)
# Only directories of this configuration (GUI, tests and printing are optional) take properties.
function(proviantor_added_directories dir out)
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  set(all "${dir}")
  foreach(child IN LISTS children)
    proviantor_added_directories("${child}" below)
    list(APPEND all ${below})
  endforeach()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

proviantor_added_directories("${PROJECT_SOURCE_DIR}" added_dirs)
foreach(file IN LISTS PROVIANTOR_UNITY_OWN_FILES)
  get_filename_component(dir "${PROJECT_SOURCE_DIR}/${file}" DIRECTORY)
  if(dir IN_LIST added_dirs)
    set_source_files_properties("${PROJECT_SOURCE_DIR}/${file}" DIRECTORY "${dir}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endforeach()

# Each folder of src/ is one library part; its sources are found by globbing so that adding
# a file needs no edit here.
function(platestack_glob out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Runs one hostile program on an empty data folder and fails when it exits with anything but 0.
# -DDATA_DIR=<folder> -DCOMMAND=<program;args...>; the folder is emptied first and given as --data-dir.
# With -DSAVE_DIR=<folder> it starts as a copy of that saved game instead.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
if(SAVE_DIR)
  file(COPY ${SAVE_DIR}/ DESTINATION ${DATA_DIR})
endif()
execute_process(COMMAND ${COMMAND} --data-dir ${DATA_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(LENGTH "${err}" length)
if(length GREATER 4000)
  math(EXPR from "${length} - 4000")
  string(SUBSTRING "${err}" ${from} 4000 err)
endif()
message("${out}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit ${result}\n${err}")
endif()

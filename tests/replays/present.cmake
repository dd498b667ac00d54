# Fails unless the recorded races and kitchen levels are all there and not empty.
foreach(_name race-won-es race-lost-en race-questions-en kitchen-passed-es kitchen-failed-en kitchen-rush-en
              kitchen-extras-es)
  set(_file ${DIR}/${_name}.txt)
  if(NOT EXISTS ${_file})
    message(FATAL_ERROR "the recorded game ${_name}.txt is missing")
  endif()
  file(SIZE ${_file} _size)
  if(_size LESS 200)
    message(FATAL_ERROR "the recorded game ${_name}.txt is empty")
  endif()
endforeach()

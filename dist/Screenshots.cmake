# Renders the metadata's screenshots offscreen: one script per screenshot, each in a fresh data
# folder so no player's state shows.  cmake -DPROGRAM=... -DSCRIPTS=dir -DOUT=dir -P Screenshots.cmake
file(MAKE_DIRECTORY "${OUT}")
file(GLOB scripts "${SCRIPTS}/*.script")
foreach(script IN LISTS scripts)
  get_filename_component(name "${script}" NAME_WE)
  set(data "${OUT}/.data-${name}")
  file(REMOVE_RECURSE "${data}")
  execute_process(COMMAND "${PROGRAM}" --script "${script}" --data "${data}" --size 1080x1920
    WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE log)
  file(REMOVE_RECURSE "${data}")
  if(NOT rc EQUAL 0 OR NOT EXISTS "${OUT}/${name}.png")
    message(FATAL_ERROR "screenshot ${name} failed (${rc}):\n${log}")
  endif()
endforeach()

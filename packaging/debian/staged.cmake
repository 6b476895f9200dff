# CPack, before it packs the staged files: the program moves from usr/bin to usr/games, and loses
# the sections that its strip kept and Debian's does not (.comment, .note).
set(staged "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(EXISTS "${staged}/bin/pillars")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${staged}/bin/pillars" "${staged}/games/pillars")
  file(GLOB left "${staged}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
  endif()
endif()
find_program(strip_program strip)
if(strip_program)
  execute_process(COMMAND "${strip_program}" --remove-section=.comment --remove-section=.note "${staged}/games/pillars"
    COMMAND_ERROR_IS_FATAL ANY)
endif()

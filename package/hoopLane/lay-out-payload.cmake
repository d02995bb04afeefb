# Lays out Hoop Lane's payload folder for zipwell-pack, afresh each time, with
# fixed permissions (so that the umask of the build leaves no trace).
#   cmake -DPAYLOAD=DIR -DHOOPLANE=FILE -DREGISTER=FILE -DDATA=DIR -DICON=FILE -P lay-out-payload.cmake
foreach(var PAYLOAD HOOPLANE REGISTER DATA ICON)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "lay-out-payload.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${PAYLOAD})
file(MAKE_DIRECTORY ${PAYLOAD})
set(program OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(plain OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY ${HOOPLANE} ${REGISTER} DESTINATION ${PAYLOAD} FILE_PERMISSIONS ${program})
file(COPY ${DATA}/Season.dat ${DATA}/Standings.dat ${DATA}/Roster.dat
  DESTINATION ${PAYLOAD} FILE_PERMISSIONS ${plain})
# The launcher takes the icon named after its program.
file(COPY_FILE ${ICON} ${PAYLOAD}/hoopLane.png)
file(CHMOD ${PAYLOAD}/hoopLane.png PERMISSIONS ${plain})
file(CHMOD ${PAYLOAD} DIRECTORY_PERMISSIONS ${program})

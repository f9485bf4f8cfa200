# Copies the program's resource tree (app/resources) into the program folder
# of a build tree. Run at every build with -DSOURCE=<tree> -DTARGET=<folder>.
# An orbaline.ini already in the target holds the settings of whoever ran the
# program there and is never overwritten; every other file is refreshed when
# it differs.
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(file IN LISTS files)
  if(file STREQUAL "orbaline.ini" AND EXISTS "${TARGET}/orbaline.ini")
    continue()
  endif()
  get_filename_component(folder "${TARGET}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}/${file}" "${TARGET}/${file}" ONLY_IF_DIFFERENT)
endforeach()

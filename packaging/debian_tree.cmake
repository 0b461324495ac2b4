# Run by CPack on the staged files before it makes the Debian package (debian.cmake), to lay them
# out as Debian wants them: the copyright file and the changelog in the package's documentation
# folder, lintian's overrides, the manual pages compressed, and the Python module in the folder
# of Debian's own Python modules, which every Python 3 of Debian reads (cmake --install keeps the
# versioned folder that a Python of its own prefix reads).
set(usr ${CPACK_TEMPORARY_DIRECTORY}/usr)
if(NOT IS_DIRECTORY ${usr}/bin)
  message(FATAL_ERROR "debian_tree.cmake: no staged files in ${usr}")
endif()

set(documentation ${usr}/share/doc/velmora)
configure_file(${CPACK_VELMORA_DEBIAN}/copyright ${documentation}/copyright COPYONLY)
configure_file(${CPACK_VELMORA_DEBIAN}/lintian-overrides ${usr}/share/lintian/overrides/velmora
               COPYONLY)
# gzip -n leaves out the time and the name, so that the same changelog compresses the same.
execute_process(COMMAND gzip -9 -n -c ${CPACK_VELMORA_DEBIAN}/changelog
                OUTPUT_FILE ${documentation}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
file(GLOB pages ${usr}/share/man/man*/*.[1-9])
foreach(page ${pages})
  execute_process(COMMAND gzip -9 -n -f ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(debian_python lib/python3/dist-packages)
if(CPACK_VELMORA_PYTHON_DIR AND NOT CPACK_VELMORA_PYTHON_DIR STREQUAL debian_python)
  file(MAKE_DIRECTORY ${usr}/${debian_python})
  file(RENAME ${usr}/${CPACK_VELMORA_PYTHON_DIR}/velmora ${usr}/${debian_python}/velmora)
  # The folders the module leaves empty (lib/python3.11/dist-packages, lib/python3.11).
  set(folder ${usr}/${CPACK_VELMORA_PYTHON_DIR})
  while(NOT folder STREQUAL ${usr})
    file(GLOB left ${folder}/*)
    if(left)
      break()
    endif()
    file(REMOVE_RECURSE ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endif()

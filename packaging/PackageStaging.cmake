# Run by cpack over the staged files before they are packed. The programs lose their symbols,
# comments and notes, as in Debian's own packages.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
file(GLOB programs LIST_DIRECTORIES false "${staged}/bin/*")
foreach(program IN LISTS programs)
    execute_process(
        COMMAND "${CPACK_TAPESTRYMIX_STRIP}" --remove-section=.comment --remove-section=.note
                --strip-unneeded "${program}"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "strip failed on ${program}")
    endif()
endforeach()

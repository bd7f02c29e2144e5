# Run by cpack over the staged files before they are packed. The programs lose their symbols,
# comments and notes, as in Debian's own packages; the user guide is registered with doc-base,
# which only a package under /usr can do (its entry names the guide's absolute path).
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
file(READ "${CPACK_TAPESTRYMIX_DOC_BASE}" entry)
file(WRITE "${staged}/share/doc-base/tapestrymix" "${entry}")
# The program is Tapestrymix, its manual page tapestrymix.1: the page answers to both names.
file(CREATE_LINK tapestrymix.1.gz "${staged}/share/man/man1/Tapestrymix.1.gz" SYMBOLIC)

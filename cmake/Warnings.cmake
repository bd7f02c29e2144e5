# Warnings for every target of the project; TAPESTRYMIX_WERROR turns them into errors.
function(tapestrymix_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2)
    if(TAPESTRYMIX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Makes the user guide, one HTML file with its pictures inside, from README.md less the section
# for developers. Run as: cmake -DSOURCE_DIR=... -DCMARK=... -DGUIDE=... -P UserGuide.cmake
file(READ "${SOURCE_DIR}/README.md" text)
set(developers "\n## Set up, run and test\n")
string(FIND "${text}" "${developers}" start)
if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no \"Set up, run and test\" section to leave out")
endif()
string(LENGTH "${developers}" length)
math(EXPR after "${start} + ${length}")
string(SUBSTRING "${text}" ${after} -1 rest)
string(FIND "${rest}" "\n## " next)
string(SUBSTRING "${text}" 0 ${start} head)
string(SUBSTRING "${rest}" ${next} -1 rest)
file(WRITE "${GUIDE}.md" "${head}${rest}")

execute_process(COMMAND "${CMARK}" --extension table --to html "${GUIDE}.md"
    OUTPUT_VARIABLE body RESULT_VARIABLE failed)
file(REMOVE "${GUIDE}.md")
if(failed)
    message(FATAL_ERROR "cmark-gfm could not convert README.md")
endif()

# The pictures go inside, so the guide is one file wherever it is copied.
string(REGEX MATCHALL "src=\"docs/[^\"]+\\.png\"" pictures "${body}")
list(REMOVE_DUPLICATES pictures)
foreach(picture IN LISTS pictures)
    string(REGEX REPLACE "^src=\"(.*)\"$" "\\1" file "${picture}")
    execute_process(COMMAND base64 -w0 "${SOURCE_DIR}/${file}"
        OUTPUT_VARIABLE data RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot read ${file}")
    endif()
    string(REPLACE "${picture}" "src=\"data:image/png;base64,${data}\"" body "${body}")
endforeach()

file(WRITE "${GUIDE}.new" [=[<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tapestrymix Help</title>
<style>
body { max-width: 52em; margin: 0 auto; padding: 1em 1.5em; font-family: sans-serif;
       line-height: 1.45; }
img { max-width: 100%; height: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; vertical-align: top; }
code, pre { font-family: monospace; background: rgba(127, 127, 127, 0.12); }
pre { padding: 0.5em; overflow-x: auto; }
</style>
</head>
<body>
]=] "${body}" "</body>\n</html>\n")
file(RENAME "${GUIDE}.new" "${GUIDE}")

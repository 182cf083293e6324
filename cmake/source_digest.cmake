# Writes a C++ source defining NAME() as the SHA-256 of the given files (their paths relative to
# ROOT and their contents), so whatever is keyed by it changes whenever one of them does.
#   cmake -DROOT=dir -DOUT=file.cpp -DHEADER=include -DNAMESPACE=ns -DNAME=fn -DSOURCES="a|b" -P source_digest.cmake
string(REPLACE "|" ";" SOURCES "${SOURCES}")
list(SORT SOURCES)
set(all "")
foreach(source IN LISTS SOURCES)
  file(SHA256 "${source}" digest)
  file(RELATIVE_PATH relative "${ROOT}" "${source}")
  string(APPEND all "${relative} ${digest}\n")
endforeach()
string(SHA256 digest "${all}")
set(text "// Made by cmake/source_digest.cmake at build time.\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n\nstd::string_view ${NAME}() {\n    return \"${digest}\";\n}\n\n}  // namespace ${NAMESPACE}\n")
# Rewritten only when it changes, so nothing is rebuilt for an unchanged digest.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()

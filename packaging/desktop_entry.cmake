# Writes the desktop entry at install time, for the prefix given then. Expects ENTRY_TEMPLATE, ENTRY and BIN_DIR
# (relative to the prefix). In Exec a program path with a space or another character the entry format reserves
# is quoted, with its quote, backtick, dollar and backslash characters escaped inside the quotes, and a percent
# sign is doubled; TryExec takes the plain path. Both are then written as the format's strings are, with each
# backslash twice.
set(program "${CMAKE_INSTALL_PREFIX}/${BIN_DIR}/platestack")
set(exec "${program}")
string(FIND "${exec}" "\\" backslash)
if(exec MATCHES "[ \t\n\"'><~|&;$*?#()`]" OR NOT backslash EQUAL -1)
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" PLATESTACK_INSTALLED_EXEC "${exec}")
string(REPLACE "\\" "\\\\" PLATESTACK_INSTALLED_PROGRAM "${program}")
configure_file("${ENTRY_TEMPLATE}" "${ENTRY}" @ONLY)

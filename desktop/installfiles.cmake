# Run by `cmake --install` after the executable is in place: the files that depend on the
# prefix given at install time.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(app "$ENV{DESTDIR}${prefix}/lib/horalune")

# An empty address book only where there is none: installing again over an earlier install
# must never replace the user's addresses.
message(STATUS "Placing an empty address book unless one is there: ${app}/database.mdb")
execute_process(COMMAND "${HORALUNE_NEWDATABASE}" "${app}/database.mdb" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not place database.mdb in ${app}")
endif()

# Exec holds the executable's path as one quoted argument. Inside the quotes ", `, $ and \
# take a backslash, which the key's own escaping doubles again; % is doubled.
set(exec "${prefix}/lib/horalune/horalune")
string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
string(REPLACE "\"" "\\\\\"" exec "${exec}")
string(REPLACE "`" "\\\\`" exec "${exec}")
string(REPLACE "$" "\\\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(HORALUNE_EXEC "\"${exec}\"")
set(entry "$ENV{DESTDIR}${prefix}/share/applications/horalune.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${HORALUNE_DESKTOP_TEMPLATE}" "${entry}" @ONLY)

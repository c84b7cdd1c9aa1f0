# Writes the manual page cranebase-cli(1) from the tool's own --help and --version, so that it
# cannot fall behind them. The help text is laid out for a terminal already (tables, JSON lines),
# so it is kept line for line in no-fill mode instead of being reflowed.
#
#   cmake -DCLI=... -DDATE=YYYY-MM-DD -DEXTRA=cranebase-cli.1.in -DOUTPUT=... -P CliManPage.cmake

foreach(argument CLI DATE EXTRA OUTPUT)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "CliManPage.cmake needs -D${argument}=...")
  endif()
endforeach()

execute_process(COMMAND ${CLI} --version OUTPUT_VARIABLE version
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)

# Roff reads a backslash as an escape and a line starting with a dot or an apostrophe as a
# request; a plain "-" may be set as a hyphen, which cannot be pasted back into a shell.
function(RoffText text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The usage paragraph is the synopsis; the rest of the help is the description.
string(FIND "${help}" "\n\n" usageEnd)
string(SUBSTRING "${help}" 0 ${usageEnd} usage)
math(EXPR descriptionStart "${usageEnd} + 2")
string(SUBSTRING "${help}" ${descriptionStart} -1 description)
# Continuation lines of the usage are indented past "Usage: ", which the synopsis drops.
string(REGEX REPLACE "^Usage: " "" usage "${usage}")
string(REPLACE "\n       " "\n" usage "${usage}")
string(STRIP "${description}" description)
RoffText("${usage}" usage)
RoffText("${description}" description)

file(READ ${EXTRA} extra)
file(WRITE ${OUTPUT} ".TH CRANEBASE\\-CLI 1 \"${DATE}\" \"${version}\" \"User Commands\"
.SH NAME
cranebase\\-cli \\- check tower\\-crane foundations without a window (JSON Lines)
.SH SYNOPSIS
.nf
${usage}
.fi
.SH DESCRIPTION
.nf
${description}
.fi
${extra}")

# Makes the HTML help (ayuda/orbaline.html) from the text help at every
# build: the same Spanish text, in its own Windows-1252 bytes, as a
# preformatted page. Run with -DSOURCE=<orbaline.txt> -DTARGET=<orbaline.html>.
file(READ "${SOURCE}" text)
string(REPLACE "\r" "" text "${text}")
string(REPLACE "&" "&amp;" text "${text}")
string(REPLACE "<" "&lt;" text "${text}")
string(REPLACE ">" "&gt;" text "${text}")
get_filename_component(folder "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${TARGET}.new" "<!DOCTYPE html>
<html lang=\"es\">
<head>
<meta charset=\"windows-1252\">
<title>Ayuda de ORBALINE</title>
</head>
<body>
<pre>
${text}</pre>
</body>
</html>
")
file(COPY_FILE "${TARGET}.new" "${TARGET}" ONLY_IF_DIFFERENT)
file(REMOVE "${TARGET}.new")

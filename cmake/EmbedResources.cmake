# Builds a module's resources into it, as a resource compiler does on Windows: a list file names
# each resource by type, name and file ("IMAGE 210 FinishButton.bmp"; a number stands for an
# integer type or name, such as 5 for a dialog), and the generated source holds them in the
# module's ".rsrc" section, which FindResourceW reads from the module's file.
#
# Layout of the section: "TRSC", uint32 count, then per resource: uint16 length and bytes of the
# type ("#5" for an integer type), uint16 length and bytes of the name ("#210"), uint32 size and
# the bytes. Numbers little-endian.
#
# Run as a script: cmake -DLIST=<list file> -DOUTPUT=<source> -P EmbedResources.cmake

function(_little_endian out value bytes)
  math(EXPR hex "${value}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  math(EXPR digits "${bytes} * 2")
  string(LENGTH "${hex}" length)
  while(length LESS digits)
    string(PREPEND hex "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(result "")
  math(EXPR last "${bytes} - 1")
  foreach(index RANGE ${last})
    math(EXPR start "${digits} - 2 * (${index} + 1)")
    string(SUBSTRING "${hex}" ${start} 2 pair)
    string(APPEND result "${pair}")
  endforeach()
  string(TOLOWER "${result}" result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(_resource_key out text)
  if(text MATCHES "^[0-9]+$")
    set(text "#${text}")
  endif()
  string(LENGTH "${text}" length)
  _little_endian(prefix ${length} 2)
  string(HEX "${text}" hex)
  set(${out} "${prefix}${hex}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  get_filename_component(folder "${LIST}" DIRECTORY)
  file(STRINGS "${LIST}" lines)
  set(blob "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 0 type)
    list(GET fields 1 name)
    list(GET fields 2 file)
    file(READ "${folder}/${file}" data HEX)
    string(LENGTH "${data}" digits)
    math(EXPR size "${digits} / 2")
    _resource_key(typeKey "${type}")
    _resource_key(nameKey "${name}")
    _little_endian(sizeBytes ${size} 4)
    string(APPEND blob "${typeKey}${nameKey}${sizeBytes}${data}")
    math(EXPR count "${count} + 1")
  endforeach()
  _little_endian(countBytes ${count} 4)
  string(HEX "TRSC" magic)
  set(blob "${magic}${countBytes}${blob}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${blob}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${LIST}; the module's resources, read by FindResourceW.\n"
    "__attribute__((section(\".rsrc\"), used, visibility(\"hidden\"))) extern const unsigned char "
    "kModuleResources[] = {\n${bytes}};\n")
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
endif()

# Turns a file into a C++ source holding its exact bytes as one constant array.
# -DINPUT=file -DOUTPUT=source.cpp -DHEADER=page.hpp -DNAMESPACE=quarnel -DARRAY=pageBytes -DSIZE=pageSize
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty: there is nothing to embed")
endif()
# 16 bytes a line: "0x3c, 0x21, ..."
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${hex}")
string(REGEX REPLACE "((0x.., ){16})" "\\1\n  " bytes "${bytes}")
string(REGEX REPLACE "[ \n]+$" "" bytes "${bytes}")

set(text "// Generated from ${INPUT} when the launcher is built; do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

extern const unsigned char ${ARRAY}[] = {
  ${bytes}
};
extern const std::size_t ${SIZE} = sizeof ${ARRAY};

}  // namespace ${NAMESPACE}
")
file(WRITE "${OUTPUT}" "${text}")

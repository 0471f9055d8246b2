#pragma once
// UTF-8 to Windows-1252 for the exports until the shared file-boundary
// conversion is available; a character that Windows-1252 cannot hold becomes "?".

#include <string>

namespace brumiax::codegen {

std::string utf8AWindows1252(const std::string& texto);

}  // namespace brumiax::codegen

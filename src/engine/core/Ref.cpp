/*
 * Words the error for using an empty or dead handle, from its pointer type.
 */
#include "engine/core/Ref.h"

#include "engine/core/Strings.h"

namespace pelrook {

DeadRefError::DeadRefError(const std::type_info& pointerType)
    : std::logic_error("Use of a missing or destroyed " + TypeName(pointerType)) {}

}  // namespace pelrook

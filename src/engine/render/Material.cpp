/*
 * Binds a material's two flags to the field names that records use.
 */
#include "engine/render/Material.h"

#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(Material);

void Material::Describe(Fields& fields) {
    fields("Greyscale", Greyscale);
    fields("Additive", Additive);
}

}  // namespace pelrook

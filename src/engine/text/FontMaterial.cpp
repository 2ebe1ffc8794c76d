/*
 * Gives the fields of a lettering record to Fields, and refuses an outline out of range.
 */
#include "engine/text/FontMaterial.h"

#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(FontMaterial);

void FontMaterial::Describe(Fields& fields) {
    fields("Face", Face);
    fields("BoldFace", BoldFace);
    fields("FaceColor", FaceColor);
    fields("Outline", Outline);
    fields("OutlineColor", OutlineColor);
    fields("Shadow", Shadow);
    fields("ShadowColor", ShadowColor);
    // Comes after the fields call, which sets Outline; both ends, 0 and 0.2, pass.
    if (fields.IsReading() && (Outline < 0 || Outline > WidestOutline)) {
        fields.Fail(fmt::format("Outline is a share of the font size, from 0 to {}", WidestOutline));
    }
}

}  // namespace pelrook

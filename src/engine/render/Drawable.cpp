/*
 * Enters each drawable in the draw order, a graphic with a second pointer to itself, by which the
 * order can give it its canvas's place.
 */
#include "engine/render/Drawable.h"

#include "engine/render/DrawOrder.h"
#include "engine/scene/Fields.h"

namespace pelrook {

void Drawable::Describe(Fields& fields) {
    Tintable::Describe(fields);
    fields("SortingOrder", SortingOrder);
}

void Drawable::AddTo(DrawOrder& order) {
    order.Add(*this, nullptr);
}

void Graphic::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields("TakesRays", TakesRays);
}

void Graphic::AddTo(DrawOrder& order) {
    order.Add(*this, this);
}

}  // namespace pelrook

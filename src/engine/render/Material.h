// A record that changes how an image or a sprite is drawn, such as "GrayscaleMat". No material is the plain look.
#pragma once

#include "engine/scene/Component.h"

namespace pelrook {

class Material : public Component {
public:
    bool Greyscale = false;
    bool Additive = false;

protected:
    void Describe(Fields& fields) override;
};

}  // namespace pelrook

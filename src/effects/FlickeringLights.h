// Components that make their node's PointLight burn like a fire. The alpha of its colour is left to the template.
#pragma once

#include "engine/scene/Component.h"

namespace pelrook {

class PointLight;

class TorchLight : public Component {
protected:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

    Ref<PointLight> _light;
};

// Flares up once when it is created, and goes out.
class ExplosionLight : public TorchLight {
protected:
    void OnCreate() override;

private:
    Routine ExplosionCR();
    Routine GlideCR(float from, float to, float seconds);
};

}  // namespace pelrook

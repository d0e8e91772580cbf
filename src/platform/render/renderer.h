// What draws in the world: shapes and text labels at their object's position, far (high z) first.
// Disabling a renderer hides it; its object stays and may still move.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/render/draw_list.h"

namespace vantoro {

class Camera;

class Renderer : public Component {
public:
    virtual void render(DrawList& out, const Camera& camera) const = 0;

protected:
    void onEnable() override;
    void onDisable() override;
};

class SpriteRenderer : public ComponentBase<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    SpriteRenderer(Shape spriteShape, Vec2 spriteSize, Color spriteColor)
        : shape(spriteShape), size(spriteSize), color(spriteColor) {}

    Shape shape = Shape::Rect;
    Vec2 size{1, 1};  // world units
    Color color;
    float param = 0;  // world units (corner radius, stroke)

    void render(DrawList& out, const Camera& camera) const override;
};

class TextLabel : public ComponentBase<TextLabel, Renderer> {
public:
    TextLabel() = default;
    TextLabel(std::string labelText, float lineHeight, Color labelColor)
        : text(std::move(labelText)), size(lineHeight), color(labelColor) {}

    std::string text;
    float size = 0.5f;  // height of a line in world units
    Color color;
    // World units the drawn text may take; a wider one is cut with "…" (0: never).
    float maxWidth = 0;
    // A part of the text, such as a name inside a sentence, cut before the rest.
    std::string shortenFirst;

    void render(DrawList& out, const Camera& camera) const override;
};

}  // namespace vantoro

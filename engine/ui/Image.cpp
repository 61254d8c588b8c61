#include "engine/ui/Image.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDrawContext.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct UvBox
{
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // v0 is the top of the picture
};

UvBox SpriteUv(const Sprite& sprite)
{
    const auto& pic = *sprite.picture();
    float w = static_cast<float>(std::max(pic.width(), 1));
    float h = static_cast<float>(std::max(pic.height(), 1));
    Rect r = sprite.rect();
    return {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
}

// Local point in `rect` to the sprite's uv (local y up, uv v down).
Vector2 UvAt(const Rect& rect, const UvBox& uv, Vector2 p)
{
    float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uv.u0 + (uv.u1 - uv.u0) * tx, uv.v1 + (uv.v0 - uv.v1) * ty};
}

void AddQuad(UiDrawContext& ctx, Vector2 min, Vector2 max, Color c, Vector2 uvMin, Vector2 uvMax)
{
    // uvMin belongs to the lower-left local corner.
    int base = ctx.VertexCount();
    ctx.AddVertex({min.x, min.y}, c, {uvMin.x, uvMin.y});
    ctx.AddVertex({max.x, min.y}, c, {uvMax.x, uvMin.y});
    ctx.AddVertex({max.x, max.y}, c, {uvMax.x, uvMax.y});
    ctx.AddVertex({min.x, max.y}, c, {uvMin.x, uvMax.y});
    ctx.AddTriangle(base, base + 1, base + 2);
    ctx.AddTriangle(base, base + 2, base + 3);
}

// Rounded rectangle outline: per corner an arc centre inset by `inset` and a radius.
// Corner order: bottom-left, bottom-right, top-right, top-left (counter-clockwise, y up).
struct Ring
{
    std::vector<Vector2> centre;
    std::vector<Vector2> normal;
};

Ring MakeRing(const Rect& r, float inset, int segments)
{
    Ring ring;
    const Vector2 centres[4] = {{r.x + inset, r.y + inset},
                                {r.x + r.width - inset, r.y + inset},
                                {r.x + r.width - inset, r.y + r.height - inset},
                                {r.x + inset, r.y + r.height - inset}};
    const float startAngle[4] = {kPi, 1.5f * kPi, 0, 0.5f * kPi};
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j <= segments; ++j) {
            float a = startAngle[k] + 0.5f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            ring.centre.push_back(centres[k]);
            ring.normal.push_back({std::cos(a), std::sin(a)});
        }
    }
    return ring;
}

// A band between two radii around the ring, colours fading from `inner` to `outer`.
void AddBand(UiDrawContext& ctx, const Ring& ring, float r0, Color c0, const Ring& ring1, float r1, Color c1)
{
    int n = static_cast<int>(ring.centre.size());
    int base = ctx.VertexCount();
    for (int i = 0; i < n; ++i) {
        ctx.AddVertex(ring.centre[static_cast<std::size_t>(i)] + ring.normal[static_cast<std::size_t>(i)] * r0, c0);
        ctx.AddVertex(ring1.centre[static_cast<std::size_t>(i)] + ring1.normal[static_cast<std::size_t>(i)] * r1, c1);
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int a = base + 2 * i;
        int b = base + 2 * j;
        ctx.AddTriangle(a, a + 1, b + 1);
        ctx.AddTriangle(a, b + 1, b);
    }
}

void DrawRounded(UiDrawContext& ctx, const Rect& r, float radius, float outline, Color color)
{
    float w = std::abs(r.width);
    float h = std::abs(r.height);
    if (w <= 0 || h <= 0) {
        return;
    }
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(w, h));
    float aa = 1.0f / ctx.PixelsPerUnit(); // one screen pixel of edge blend
    float radiusPx = radius * ctx.PixelsPerUnit();
    int segments = std::clamp(static_cast<int>(std::ceil(radiusPx / 3.0f)), 2, 16);
    Color clear = color.WithAlpha(0);

    Ring outer = MakeRing(r, radius, segments);
    float edge = std::max(radius - 0.5f * aa, 0.0f);
    AddBand(ctx, outer, edge, color, outer, radius + 0.5f * aa, clear);

    if (outline <= 0 || outline * 2 >= std::min(w, h)) {
        // Filled: the body as three plain rects (cheap blits), the corners as small fans.
        float x0 = r.x + radius;
        float x1 = r.x + r.width - radius;
        float y0 = r.y + radius;
        float y1 = r.y + r.height - radius;
        // The body reaches the shape's true edge, under the inner half of the edge blend: the
        // renderer puts a fill's edges on the nearest pixel boundary, so a body that stopped at
        // the blend's opaque end (half a pixel in) left the first row of pixels unpainted.
        float left = r.x;
        float right = r.x + r.width;
        float bottom = r.y;
        float top = r.y + r.height;
        if (ctx.Alpha(color) < 1.0f) {
            // Translucent: one fan, since overlapping or rounded-apart blits would show seams.
            int centre = ctx.VertexCount();
            ctx.AddVertex({r.x + 0.5f * r.width, r.y + 0.5f * r.height}, color);
            int n = static_cast<int>(outer.centre.size());
            for (int i = 0; i < n; ++i) {
                auto k = static_cast<std::size_t>(i);
                ctx.AddVertex(outer.centre[k] + outer.normal[k] * edge, color);
            }
            for (int i = 0; i < n; ++i) {
                ctx.AddTriangle(centre, centre + 1 + i, centre + 1 + (i + 1) % n);
            }
            return;
        }
        // Opaque: the rects overlap each other and the corner fans by a pixel, so rounding to
        // whole pixels leaves no seam between them.
        ctx.FillRect({left, y0 - aa}, {right, y1 + aa}, color);
        ctx.FillRect({std::max(x0 - aa, left), y1}, {std::min(x1 + aa, right), top}, color);
        ctx.FillRect({std::max(x0 - aa, left), bottom}, {std::min(x1 + aa, right), y0}, color);
        int perCorner = segments + 1;
        for (int k = 0; k < 4; ++k) {
            std::size_t first = static_cast<std::size_t>(k * perCorner);
            int centre = ctx.VertexCount();
            ctx.AddVertex(outer.centre[first], color);
            for (int j = 0; j < perCorner; ++j) {
                std::size_t i = first + static_cast<std::size_t>(j);
                ctx.AddVertex(outer.centre[i] + outer.normal[i] * edge, color);
            }
            for (int j = 0; j < segments; ++j) {
                ctx.AddTriangle(centre, centre + 1 + j, centre + 2 + j);
            }
        }
        return;
    }
    // Outline: the solid band (out to the true edge, as the filled body), then the inner edge blend.
    float innerInset = std::max(radius, outline);
    float innerRadius = std::max(radius - outline, 0.0f);
    Ring inner = MakeRing(r, innerInset, segments);
    float innerEdge = innerRadius + 0.5f * aa;
    AddBand(ctx, inner, innerEdge, color, outer, radius, color);
    AddBand(ctx, inner, std::max(innerRadius - 0.5f * aa, 0.0f), clear, inner, innerEdge, color);
    if (ctx.Alpha(color) >= 1.0f) {
        // The long straight sides again as plain rects: a band a pixel or two thin along a whole
        // card is a sliver the rasteriser leaves rows of.
        float x0 = std::min(r.x + innerInset - aa, r.x + 0.5f * r.width);
        float x1 = std::max(r.x + r.width - innerInset + aa, r.x + 0.5f * r.width);
        float y0 = std::min(r.y + innerInset - aa, r.y + 0.5f * r.height);
        float y1 = std::max(r.y + r.height - innerInset + aa, r.y + 0.5f * r.height);
        ctx.FillRect({r.x, y0}, {r.x + outline, y1}, color);
        ctx.FillRect({r.x + r.width - outline, y0}, {r.x + r.width, y1}, color);
        ctx.FillRect({x0, r.y}, {x1, r.y + outline}, color);
        ctx.FillRect({x0, r.y + r.height - outline}, {x1, r.y + r.height}, color);
    }
}

// An unrotated rounded rect goes to the renderer as a shape it can keep as a texture, which
// in software is far cheaper than its edge triangles. False: draw the triangles.
bool DrawRoundedFast(UiDrawContext& ctx, const Rect& r, float radius, float outline, Color color)
{
    render::Quad q = ctx.ToScreenQuad({r.x, r.y}, {r.x + r.width, r.y + r.height});
    constexpr float eps = 0.01f;
    float w = q[1][0] - q[0][0];
    float h = q[3][1] - q[0][1];
    bool axisAligned = std::abs(q[0][1] - q[1][1]) < eps && std::abs(q[0][0] - q[3][0]) < eps && w > 0 && h > 0;
    if (!axisAligned) {
        return false;
    }
    float sx = w / std::abs(r.width);
    float sy = h / std::abs(r.height);
    if (std::abs(sx - sy) > 0.01f * std::max(sx, sy)) {
        return false; // squashed: corners would not stay round in one radius
    }
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(std::abs(r.width), std::abs(r.height)));
    render::RoundedRect shape{q[0][0], q[0][1], w, h, radius * sx, outline * sx};
    return ctx.renderer().DrawRoundedRect(shape, ctx.Tint(color));
}

// Where a ray from the centre at `angle` leaves the rect.
Vector2 BoundaryPoint(const Rect& r, float angle)
{
    Vector2 c{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    float dx = std::cos(angle);
    float dy = std::sin(angle);
    float tx = std::abs(dx) > 1e-6f ? 0.5f * r.width / std::abs(dx) : 1e9f;
    float ty = std::abs(dy) > 1e-6f ? 0.5f * r.height / std::abs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

void DrawRadial(UiDrawContext& ctx, const Rect& r, float amount, int origin, bool clockwise, Color color,
                const UvBox& uv)
{
    if (amount <= 0) {
        return;
    }
    const float originAngle[4] = {-0.5f * kPi, 0, 0.5f * kPi, kPi};
    float start = originAngle[std::clamp(origin, 0, 3)];
    float sweep = 2 * kPi * std::min(amount, 1.0f) * (clockwise ? -1.0f : 1.0f);
    // Corners of the rect must be vertices of the fan, so step at least every 45 degrees.
    int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 16))));
    Vector2 c{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    int centre = ctx.VertexCount();
    ctx.AddVertex(c, color, UvAt(r, uv, c));
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i) {
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    }
    // Add the exact corner angles inside the sweep so the edges stay straight.
    float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                             std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
    float lo = std::min(start, start + sweep);
    float hi = std::max(start, start + sweep);
    for (float a : cornerAngles) {
        for (float k = -2; k <= 2; ++k) {
            float candidate = a + k * 2 * kPi;
            if (candidate > lo && candidate < hi) {
                angles.push_back(candidate);
            }
        }
    }
    if (clockwise) {
        std::sort(angles.begin(), angles.end(), std::greater<>());
    } else {
        std::sort(angles.begin(), angles.end());
    }
    for (float a : angles) {
        Vector2 p = BoundaryPoint(r, a);
        ctx.AddVertex(p, color, UvAt(r, uv, p));
    }
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        ctx.AddTriangle(centre, centre + 1 + static_cast<int>(i), centre + 2 + static_cast<int>(i));
    }
}

} // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    sprite_ = std::move(sprite);
    Redraw();
}

void Image::SetType(Type type)
{
    type_ = type;
    Redraw();
}

void Image::SetPreserveAspect(bool value)
{
    preserveAspect_ = value;
    Redraw();
}

void Image::SetFillMethod(FillMethod method)
{
    fillMethod_ = method;
    Redraw();
}

void Image::SetFillAmount(float amount)
{
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (fillAmount_ != amount) {
        fillAmount_ = amount;
        Redraw();
    }
}

void Image::SetFillOrigin(FillOrigin origin)
{
    fillOrigin_ = origin;
    Redraw();
}

void Image::SetFillClockwise(bool value)
{
    fillClockwise_ = value;
    Redraw();
}

void Image::SetCornerRadius(float radius)
{
    cornerRadius_ = std::max(radius, 0.0f);
    Redraw();
}

void Image::SetOutlineWidth(float width)
{
    outlineWidth_ = std::max(width, 0.0f);
    Redraw();
}

void Image::SetRounded(float radius, float outline)
{
    type_ = Type::Rounded;
    cornerRadius_ = std::max(radius, 0.0f);
    outlineWidth_ = std::max(outline, 0.0f);
    Redraw();
}

void Image::SetNativeSize()
{
    if (!sprite_) {
        return;
    }
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect().width);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect().height);
}

void Image::Draw(UiDrawContext& ctx) const
{
    Rect r = rectTransform().rect();
    Color c = color();
    if (ctx.Alpha(c) <= 0 || r.width == 0 || r.height == 0) {
        return;
    }
    if (type_ == Type::Rounded) {
        if (!DrawRoundedFast(ctx, r, cornerRadius_, outlineWidth_, c)) {
            DrawRounded(ctx, r, cornerRadius_, outlineWidth_, c);
            ctx.Flush();
        }
        return;
    }
    const render::Picture* texture = sprite_ && sprite_->picture() ? sprite_->picture().get() : nullptr;
    UvBox uv = texture ? SpriteUv(*sprite_) : UvBox{};

    if (texture && preserveAspect_ && sprite_->rect().height > 0 && r.height != 0) {
        float spriteAspect = sprite_->rect().width / sprite_->rect().height;
        float rectAspect = r.width / r.height;
        if (rectAspect > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += 0.5f * (r.width - w);
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += 0.5f * (r.height - h);
            r.height = h;
        }
    }

    if (!texture && (type_ == Type::Simple || type_ == Type::Sliced)) {
        ctx.FillRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, c);
        return;
    }
    switch (type_) {
    case Type::Simple:
    case Type::Rounded:
        AddQuad(ctx, {r.x, r.y}, {r.x + r.width, r.y + r.height}, c, {uv.u0, uv.v1}, {uv.u1, uv.v0});
        break;
    case Type::Sliced: {
        Sprite::Border b = sprite_ ? sprite_->border() : Sprite::Border{};
        // Borders shrink together when the rect is smaller than they are.
        float sx = b.left + b.right > std::abs(r.width) ? std::abs(r.width) / (b.left + b.right) : 1.0f;
        float sy = b.bottom + b.top > std::abs(r.height) ? std::abs(r.height) / (b.bottom + b.top) : 1.0f;
        float xs[4] = {r.x, r.x + b.left * sx, r.x + r.width - b.right * sx, r.x + r.width};
        float ys[4] = {r.y, r.y + b.bottom * sy, r.y + r.height - b.top * sy, r.y + r.height};
        float pw = texture ? static_cast<float>(texture->width()) : 1;
        float ph = texture ? static_cast<float>(texture->height()) : 1;
        float us[4] = {uv.u0, uv.u0 + b.left / pw, uv.u1 - b.right / pw, uv.u1};
        float vs[4] = {uv.v1, uv.v1 - b.bottom / ph, uv.v0 + b.top / ph, uv.v0};
        if (!texture) {
            us[1] = us[0];
            us[2] = us[3];
            vs[1] = vs[0];
            vs[2] = vs[3];
        }
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] == 0 || ys[j + 1] - ys[j] == 0) {
                    continue;
                }
                AddQuad(ctx, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, c, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
            }
        }
        break;
    }
    case Type::Filled: {
        if (fillAmount_ <= 0) {
            return;
        }
        if (fillMethod_ == FillMethod::Radial360) {
            DrawRadial(ctx, r, fillAmount_, fillOrigin_, fillClockwise_, c, uv);
            break;
        }
        Vector2 min{r.x, r.y};
        Vector2 max{r.x + r.width, r.y + r.height};
        if (fillMethod_ == FillMethod::Horizontal) {
            float w = r.width * fillAmount_;
            if (fillOrigin_ == 1) {
                min.x = max.x - w;
            } else {
                max.x = min.x + w;
            }
        } else {
            float h = r.height * fillAmount_;
            if (fillOrigin_ == 1) {
                min.y = max.y - h;
            } else {
                max.y = min.y + h;
            }
        }
        AddQuad(ctx, min, max, c, UvAt(r, uv, min), UvAt(r, uv, max));
        break;
    }
    }
    ctx.Flush(texture);
}

} // namespace engine

#pragma once

namespace fw {

/// Registers the engine's UI components (RectTransform, Canvas, CanvasGroup, Image,
/// RawImage, Text, Button, Toggle, ToggleGroup, InputField, LayoutElement, GridLayoutGroup,
/// PageScrollView, RectMask2D, CanvasScaler) and the framework's own (effects, helpers)
/// for templates, with their fields and events. TemplateReader calls it once.
void RegisterBuiltinComponents();

} // namespace fw

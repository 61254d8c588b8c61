/*
 * Declares the tween types so that headers can name them without their definitions.
 */
#pragma once

namespace engine {

enum class Ease;
enum class LoopType;
class Sequence;
class Tween;
class Tweener;
class TweenRunner;

} // namespace engine

/*
 * Declares engine types by name, for headers that need no full definition.
 */
#pragma once

namespace engine {

class Application;
class Behaviour;
class Clock;
class Component;
class GameObject;
class Input;
class Routine;
class Runtime;
class Scene;
class SceneManager;
class Time;
template <typename T>
class Handle;

} // namespace engine

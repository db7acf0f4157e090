#pragma once

class QQmlEngine;
class Router;

// What every QML engine of the program (and of the view tests) needs before loading a
// screen: the router the Router singleton stands for, and the picture provider.
namespace AppContext {
Router& router();
// Tests: the router the next engine's Router singleton will be.
void setRouter(Router* router);
void install(QQmlEngine& engine);
}  // namespace AppContext

# C++ and QML of this folder, paths relative to app/.

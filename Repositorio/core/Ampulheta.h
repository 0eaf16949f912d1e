#pragma once
#include <cstddef>

// Shows the hourglass while it lives and puts back the saved cursor when its scope ends,
// also by an exception. Always a local variable.
class TAmpulheta {
public:
    // With `salvar` false the arrow is saved instead of the cursor on screen.
    explicit TAmpulheta(bool salvar = true);
    ~TAmpulheta();
    TAmpulheta(const TAmpulheta &) = delete;
    TAmpulheta &operator=(const TAmpulheta &) = delete;
    static void *operator new(std::size_t) = delete;

private:
    short cursorSalvo_;
};

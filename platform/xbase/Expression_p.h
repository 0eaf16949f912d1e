#pragma once
#include "platform/xbase/Value.h"

namespace xbase {

class Workspace;

namespace detail {

struct Node {
    Type type = Type::Character;
    int length = 0;
    int decimals = 0;
    int height = 1; // the longest path to a leaf, counting this node

    virtual ~Node() = default;
    virtual Value evaluate(const Workspace &ws) const = 0;
};

}

}

#pragma once
#include "platform/db/Dataset.h"

// The controls of a dataset are held off for a scope, also when it ends by an exception.
struct ControlesDesligados {
    explicit ControlesDesligados(db::Dataset &d) : ds(d) { ds.disableControls(); }
    ~ControlesDesligados() { ds.enableControls(); }
    db::Dataset &ds;
};

#pragma once

namespace db {

// While one is alive, the statements a session runs are not kept prepared for another run:
// texts the program runs once (an update's batches) would push out those it runs again.
class OneOffStatements {
public:
    OneOffStatements();
    ~OneOffStatements();
    OneOffStatements(const OneOffStatements &) = delete;
    OneOffStatements &operator=(const OneOffStatements &) = delete;
    static bool active();
};

}

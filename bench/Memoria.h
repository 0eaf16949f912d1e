#pragma once
#include <functional>

// The peak memory a road adds, in MB, and the page faults it takes, measured in a child
// process whose peak is reset to its current size first, so that what the parent holds
// (Google Benchmark, earlier figures) is not counted.
struct TMemoria {
    double picoMB = -1;
    double faltas = -1; // page faults the road took (fresh memory faulted in by the kernel)
};

TMemoria MemoriaDe(const std::function<void()> &estrada);

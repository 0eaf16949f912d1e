#include "bench/Piso.h"
#include "platform/pascal/Interpreter.h"

namespace {

// One million additions in a routine, against the same loop in C++ with its sum kept in memory.
const QString kSoma = QStringLiteral(R"(
var i, s: integer;
begin
  s := 0;
  for i := 1 to 1000000 do
    s := s + i;
  Result := s;
end.
)");

void somaEmPascal(benchmark::State &estado)
{
    pascal::Interpreter in;
    in.setSource(kSoma);
    in.compile();
    for (auto _ : estado) {
        const pascal::Value v = in.run();
        if (v.rawInt() != 500000500000LL)
            estado.SkipWithError("soma errada");
    }
}

void somaEmCpp(benchmark::State &estado)
{
    for (auto _ : estado) {
        qint64 s = 0;
        for (qint64 i = 1; i <= 1000000; ++i) {
            s += i;
            benchmark::DoNotOptimize(s);
        }
        if (s != 500000500000LL)
            estado.SkipWithError("soma errada");
    }
}

} // namespace

void RegistrarBenchmarksDoPascal()
{
    RegistrarComPiso("Pascal/MilhaoDeAdicoes", somaEmPascal, somaEmCpp);
}

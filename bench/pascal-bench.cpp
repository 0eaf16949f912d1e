/*
 * Times the Pascal interpreter against plain C++ on two loops, a sum of integers and a text grown
 * one character at a time. Each script is compiled once before the timed loop, so only its
 * execution is measured, and each result is checked so that a wrong answer cannot pass as a fast
 * one. The text pair is registered at two sizes, which are then compared for growth.
 */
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
        // The sum is 1000000 * 1000001 / 2 = 500000500000, which does not fit in 32 bits, so the
        // script's integer has to be wider than that.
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
            // Without this the compiler could replace the whole loop with the closed formula and
            // leave nothing to compare.
            benchmark::DoNotOptimize(s);
        }
        if (s != 500000500000LL)
            estado.SkipWithError("soma errada");
    }
}

// A text grown by n appends of one character, against the same appends to a QString in C++.
const QString kConcatenacoes = QStringLiteral(R"(
function Concatenar(n: integer): integer;
var i: integer; s: string;
begin
  s := '';
  for i := 1 to n do
    s := s + 'x';
  Result := Length(s);
end;
)");

void concatenacoesEmPascal(benchmark::State &estado, qint64 n)
{
    pascal::Interpreter in;
    in.setSource(kConcatenacoes);
    in.compile();
    for (auto _ : estado) {
        // The argument list is built anew in each iteration, so its small cost is part of the
        // figure.
        pascal::ValueList args{pascal::Value(n)};
        if (in.call(QStringLiteral("Concatenar"), args).rawInt() != n)
            estado.SkipWithError("texto errado");
    }
}

void concatenacoesEmCpp(benchmark::State &estado, qint64 n)
{
    for (auto _ : estado) {
        QString s;
        for (qint64 i = 1; i <= n; ++i) {
            s += u'x';
            benchmark::DoNotOptimize(s.data());
        }
        if (s.size() != n)
            estado.SkipWithError("texto errado");
    }
}

} // namespace

void RegistrarBenchmarksDoPascal()
{
    RegistrarComPiso("Pascal/MilhaoDeAdicoes", somaEmPascal, somaEmCpp);
    // The lambdas capture n by value, because the loop variable is gone by the time the benchmarks
    // run.
    for (const qint64 n : {100'000, 200'000})
        RegistrarComPiso("Pascal/Concatenacoes/" + std::to_string(n),
                         [n](benchmark::State &e) { concatenacoesEmPascal(e, n); },
                         [n](benchmark::State &e) { concatenacoesEmCpp(e, n); });
    // The names must match those the loop builds with std::to_string, which writes no digit
    // separators. The second size is twice the first.
    RegistrarCrescimento("Pascal/Concatenacoes/100000", "Pascal/Concatenacoes/200000", 2);
}

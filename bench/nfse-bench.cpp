// A thousand national NFS-e DPS texts built from one service invoice's rows (the element tables
// walked, the items summed, every value escaped), beside the same bytes written plainly.
#include "NFSENacional/xml/ConstrutorDPS.h"
#include "bench/Piso.h"
#include "tests/NFSENacional/xml/DocumentoDPSDeTeste.h"

namespace nfsebench {

int quantidade() { return TamanhoDaBancada(1000, 3); }

const nfsenacional::DocumentoDPS &documento()
{
    static const nfsenacional::DocumentoDPS d = testnfse::NotaDeServico();
    return d;
}

void montar(benchmark::State &estado)
{
    for (auto _ : estado) {
        qsizetype bytes = 0;
        for (int i = 0; i < quantidade(); ++i) {
            const nfsenacional::ResultadoDPS r = nfsenacional::MontarXmlDPS(documento());
            if (!r.Ok()) {
                estado.SkipWithError(r.Recusa.toStdString().c_str());
                return;
            }
            bytes += r.Texto.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// The finished text's pieces, each tag with what precedes it, appended in order as many times.
void piso(benchmark::State &estado)
{
    static const QByteArrayList pedacos = [] {
        QByteArrayList l = nfsenacional::MontarXmlDPS(documento()).Texto.split('>');
        l.removeLast();
        return l;
    }();
    for (auto _ : estado) {
        qsizetype bytes = 0;
        for (int i = 0; i < quantidade(); ++i) {
            QByteArray texto;
            for (const QByteArray &x : pedacos) {
                texto += x;
                texto += '>';
            }
            texto += "\r\n";
            bytes += texto.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace nfsebench

void RegistrarBenchmarksDaNFSe() { RegistrarComPiso("NFSe/MontarMilDPS", nfsebench::montar, nfsebench::piso); }

// A thousand CT-e texts built from their documents' rows (the tables walked, every value
// escaped), beside the same bytes written line by line by a plain writer.
#include "CTE/xml/ConstrutorCTe.h"
#include "bench/Piso.h"
#include "tests/CTE/xml/DocumentoDeTeste.h"

#include <QByteArrayList>

namespace ctebench {

int quantidade() { return TamanhoDaBancada(1000, 3); }

const cte::DocumentoCTe &documento()
{
    static const cte::DocumentoCTe d = testcte::Documento();
    return d;
}

const cte::PedidoDeXmlCTe pedido{QStringLiteral("1"), QStringLiteral("12345678")};

void montar(benchmark::State &estado)
{
    for (auto _ : estado) {
        qsizetype bytes = 0;
        for (int i = 0; i < quantidade(); ++i) {
            const cte::ResultadoXmlCTe r = cte::MontarXmlCTe(documento(), pedido);
            if (!r.Ok()) {
                estado.SkipWithError(r.Recusa.toStdString().c_str());
                return;
            }
            bytes += r.Texto.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// The finished text's lines, each appended with its line end, as many times.
void piso(benchmark::State &estado)
{
    static const QByteArrayList linhas = [] {
        QByteArrayList l = cte::MontarXmlCTe(documento(), pedido).Texto.split('\n');
        for (QByteArray &x : l)
            x.chop(1);
        l.removeLast();
        return l;
    }();
    for (auto _ : estado) {
        qsizetype bytes = 0;
        for (int i = 0; i < quantidade(); ++i) {
            QByteArray texto;
            for (const QByteArray &x : linhas) {
                texto += x;
                texto += "\r\n";
            }
            bytes += texto.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

}

void RegistrarBenchmarksDoCTe() { RegistrarComPiso("CTe/MontarMilTextos", ctebench::montar, ctebench::piso); }

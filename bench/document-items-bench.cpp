// Items appended by a program under the item contract (the entry hook, the columns, the exit
// hook, the post), against the same rows appended to the same editor with the hooks left out, at
// 500 and 1,000 items: the hooks read the row they change and nothing else, so both grow alike.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <string>

namespace itensdodocumentobench {

using namespace bench_documento;

void Preencher(db::Dataset &d, int i)
{
    d.fieldByName(QStringLiteral("NUMREF")).setValue(i + 1);
    d.fieldByName(QStringLiteral("QTDE")).setValue(3.0);
    d.fieldByName(QStringLiteral("VALOR")).setValue(0.335);
}

void Medir(benchmark::State &estado, int itens, bool comGanchos)
{
    TConexaoDoDocumento conexao;
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    db::Dataset *ds = e.ItensDoDocumento();
    if (!ds || !ds->isActive()) {
        estado.SkipWithError("a venda não abriu seus itens");
        return;
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        e.Interativo = false;
        e.AbrirNovoregistro();
        estado.ResumeTiming();
        if (comGanchos) {
            for (int i = 0; i < itens; ++i)
                e.AlterarItemDoDocumento(true, [i](db::Dataset &d) { Preencher(d, i); });
        } else {
            ++e.GanchosDosItensSuspensos;
            for (int i = 0; i < itens; ++i) {
                ds->append();
                Preencher(*ds, i);
                ds->post();
            }
            --e.GanchosDosItensSuspensos;
        }
        if (ds->recordCount() != itens) {
            estado.SkipWithError("os itens não ficaram no documento");
            break;
        }
    }
}

} // namespace itensdodocumentobench

void RegistrarBenchmarksDosItensDoDocumento()
{
    using namespace itensdodocumentobench;
    const int menor = TamanhoDaBancada(500, 10);
    for (const int n : {menor, 2 * menor}) {
        RegistrarComPiso("Documento/ItensPeloContrato/" + std::to_string(n),
                         [n](benchmark::State &s) { Medir(s, n, true); },
                         [n](benchmark::State &s) { Medir(s, n, false); });
    }
    RegistrarCrescimento("Documento/ItensPeloContrato/" + std::to_string(menor),
                         "Documento/ItensPeloContrato/" + std::to_string(2 * menor), 2);
}

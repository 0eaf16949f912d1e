// The tyre board of a vehicle with 22 wheel positions taken, and its list of 500 tyres in stock;
// the floor reads the same tyre rows with plain statements.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fleet/Veiculo.h"
#include "fleet/pneus/PneuCnf.h"
#include "fleet/pneus/PneuTroca.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QLineEdit>

namespace {

constexpr int kVeiculo = 32000;
int PneusEmEstoque() { return TamanhoDaBancada(500, 20); }

void PrepararQuadro()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    db::Connection c(QStringLiteral("bench_quadro_pneus"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    db::TransactionGuard t(c);
    c.execute(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('QPN', 'Pátio dos pneus', 'Q1')"));
    c.execute(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor, Local, Situação, Configuração, QtdePneus, QtdeEstepes) "
                                "values (%1, 'Carreta do quadro', 'K', 'QPN', 'Ativo', 33, 24, 0)").arg(kVeiculo));
    c.execute(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO) values (%1, 'QP-1')").arg(kVeiculo));
    c.execute(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (%1, '2026-03-01', 9000, 9000, 'Leitura')")
                  .arg(kVeiculo));
    const QStringList posicoes = QStringLiteral("L1DE L1DI L1EE L1EI L2DE L2DI L2EE L2EI L3DE L3DI L3EE L3EI L4DE L4DI L4EE L4EI L5DE L5DI L5EE L5EI L6DE L6DI")
                                     .split(u' ');
    for (int i = 0; i < posicoes.size(); ++i)
        c.execute(QString::fromUtf8("insert into PNEU (Código, Situação, Estado, Veículo, Posição, Eixo, LocalDeEstoque) "
                                    "values ('QV%1', 'Veículo', 'Novo', %2, '%3', 'D', 'QPN')")
                      .arg(i)
                      .arg(kVeiculo)
                      .arg(posicoes[i]));
    for (int i = 0; i < PneusEmEstoque(); ++i)
        c.execute(QString::fromUtf8("insert into PNEU (Código, Situação, Estado, LocalDeEstoque) values ('QE%1', 'Estoque', 'Novo', 'QPN')").arg(i));
    c.execute(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado) select ID_Pneu, '2026-03-01', Situação, Estado, 0 "
                                "from PNEU where LocalDeEstoque = 'QPN'"));
    t.commit();
}

void peloQuadro(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararQuadro();
    CriarModuloVeiculo();
    for (auto _ : estado) {
        TPneuTroca quadro;
        quadro.edtVeiculo->setText(QStringLiteral("QP-1"));
        int montados = 0;
        for (TRotuloPneu *r : quadro.Configuracao() ? quadro.Configuracao()->Rotulos() : QList<TRotuloPneu *>{})
            montados += r->Pneu() > 0 ? 1 : 0;
        quadro.SelecionarPneusGrid(QStringLiteral("Estoque"));
        if (montados != 22 || quadro.qryPneus.recordCount() != PneusEmEstoque())
            estado.SkipWithError("the board did not show the vehicle's and the stock's tyres");
    }
}

void pelaLeituraDireta(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararQuadro();
    for (auto _ : estado) {
        int linhas = 0;
        for (const char *sql : {"select p.ID_Pneu, p.Código, p.Posição from PNEU p where p.Veículo = 32000",
                                "select p.ID_Pneu, p.Código, p.Estado, p.Acumulado, h.Data from PNEU p left join PneuHis h on h.ID_Pneu = p.ID_Pneu "
                                "where p.Situação = 'Estoque' and p.LocalDeEstoque = 'QPN' order by p.Código"}) {
            db::Dataset d;
            d.setLockType(db::LockType::ReadOnly);
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QString::fromUtf8(sql));
            d.open();
            for (d.first(); !d.eof(); d.next())
                linhas += d.field(1).asString().isEmpty() ? 0 : 1;
        }
        if (linhas != 22 + PneusEmEstoque())
            estado.SkipWithError("the tyres were not read");
    }
}

}

void RegistrarBenchmarksDoQuadroDePneus()
{
    RegistrarComPiso("Frota/QuadroDePneusDe22PosicoesE500EmEstoque", peloQuadro, pelaLeituraDireta);
}

// Saving an entry with automatic transfer of 200 items destined to four other branches, its
// transfers saved in the same transaction, beside the same entry whose items all stay at its local.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QStringList>

#include <string>

namespace transferenciabench {

using namespace bench_documento;

constexpr int kFiliais = 4;

// The figure is the transaction; the checks before it ask the operator.
class TEditorDaEntrada : public TEdicaoDocFinanceiro {
public:
    TEditorDaEntrada() : TEdicaoDocFinanceiro(nullptr, 9, 1, QStringLiteral("DOCPAG")) {}
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

void Executar(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }

// The branches, their locals and one order line per item: for another branch's local, or for
// the entry's own. The parameters the entry reads are put back when the figure ends.
struct TPreparo {
    TPreparo()
    {
        {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QStringLiteral("select count(*) from LOCAL where LOCAL = 'B01'"));
            d.open();
            if (d.field(0).asInteger() == 0) {
                Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('B00', 'Entrada', 'SP')"));
                Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('B00', 'Entrada', 'B00')"));
                for (int f = 1; f <= kFiliais; ++f) {
                    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('B%1', 'Filial %1', 'SP')").arg(f, 2, 10, QLatin1Char('0')));
                    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('B%1', 'Local %1', 'B%1')").arg(f, 2, 10, QLatin1Char('0')));
                }
                Executar(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI, SITPED, LOCAL) values (9001, '2026-05-01', 'A', 'B00')"));
                Executar(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI, SITPED, LOCAL) values (9002, '2026-05-01', 'A', 'B00')"));
            }
        }
        Executar(QStringLiteral("update PARFN set UsarLocalPorItem = 'S'"));
        Executar(QStringLiteral("update PARFN set MovimentacoesAutomaticas = 'S'"));
        ModuloDados->ReabrirParametrosEmpresa();
    }
    ~TPreparo()
    {
        Executar(QStringLiteral("update PARFN set UsarLocalPorItem = 'N'"));
        Executar(QStringLiteral("update PARFN set MovimentacoesAutomaticas = 'N'"));
        ModuloDados->ReabrirParametrosEmpresa();
    }
};

// A fresh order line per item and save: the transferred ones are linked and never move again.
QList<int> LinhasDoPedido(int itens, bool outrasFiliais)
{
    QList<int> linhas;
    for (int i = 0; i < itens; ++i) {
        const QString local = outrasFiliais ? QStringLiteral("B%1").arg(i % kFiliais + 1, 2, 10, QLatin1Char('0')) : QStringLiteral("B00");
        Executar(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, LOCALIT) values (%1, %2, 2, 3, '%3')")
                     .arg(outrasFiliais ? 9001 : 9002)
                     .arg(i + 1)
                     .arg(local));
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select max(ID_ITEM) from Pedidoit"));
        d.open();
        linhas << d.field(0).asInteger();
    }
    return linhas;
}

void medidaDaEntrada(benchmark::State &estado, bool transferir)
{
    TConexaoDoDocumento conexao;
    TPreparo preparo;
    const int kItens = TamanhoDaBancada(200, 8);
    TEditorDaEntrada e;
    e.Interativo = false;
    db::Dataset &itens = *e.Conjunto(QStringLiteral("qryDocpagit"));
    const QDateTime emissao(QDate(2026, 5, 10), QTime(0, 0));
    for (auto _ : estado) {
        estado.PauseTiming();
        const QList<int> linhas = LinhasDoPedido(kItens, transferir);
        e.AbrirNovoregistro();
        e.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(emissao);
        e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("B00"));
        for (int i = 0; i < kItens; ++i) {
            itens.append();
            itens.fieldByName(QStringLiteral("NUMREF")).setValue(i + 1);
            itens.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
            itens.fieldByName(QStringLiteral("VALOR")).setValue(3.0);
            itens.fieldByName(QStringLiteral("Id_ItemPedidoIt")).setValue(linhas[i]);
            itens.post();
        }
        estado.ResumeTiming();
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        if (!mensagem.isEmpty()) {
            estado.SkipWithError(mensagem.toStdString().c_str());
            break;
        }
    }
}

} // namespace transferenciabench

void RegistrarBenchmarksDaTransferenciaAutomatica()
{
    using namespace transferenciabench;
    RegistrarComPiso("Documento/EntradaCom200ItensTransferidosParaQuatroFiliais",
                     [](benchmark::State &e) { medidaDaEntrada(e, true); }, [](benchmark::State &e) { medidaDaEntrada(e, false); });
}

// Saving an entry of 200 items through the financial document editor with its follow-up (the
// items total, the NF-e state, the average cost of every product worked out again), beside the
// same save without the follow-up.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QDateTime>

#include <string>

namespace customediobench {

constexpr int kItens = 200;

using namespace bench_documento;

// The checks before the save ask the operator and are left out of both.
class TEditorDaEntrada : public TEdicaoDocFinanceiro {
public:
    explicit TEditorDaEntrada(bool aposGravar) : TEdicaoDocFinanceiro(nullptr, 7, 1, QStringLiteral("DOCPAG")), aposGravar_(aposGravar) {}
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
    void AposGravarRegistro() override
    {
        if (aposGravar_)
            TEdicaoDocFinanceiro::AposGravarRegistro();
        else
            TEdicaoBase::AposGravarRegistro();
    }

private:
    bool aposGravar_;
};

void entrada(benchmark::State &estado, bool aposGravar)
{
    TConexaoDoDocumento conexao;
    ModuloDados->Empresa.execute(QStringLiteral(
        "if not exists (select 1 from FILIAL where FILIAL = 'B7') insert into FILIAL (FILIAL) values ('B7')\n"
        "if not exists (select 1 from LOCAL where LOCAL = 'B7') insert into LOCAL (LOCAL, FILIAL) values ('B7', 'B7')"));
    TEditorDaEntrada e(aposGravar);
    db::Dataset &itens = *e.Conjunto(QStringLiteral("qryDocpagit"));
    // a day a save, so each works out only its own day again, as entries do
    QDateTime dia(QDate(2026, 1, 1), QTime(0, 0));
    for (auto _ : estado) {
        estado.PauseTiming();
        dia = dia.addDays(1);
        e.AbrirNovoregistro();
        db::Dataset &m = e.TabelaEdicao;
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(dia);
        m.fieldByName(QStringLiteral("DATENT")).setValue(dia);
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("B7"));
        m.fieldByName(QStringLiteral("TOTITENS")).setValue(double(kItens) * 6);
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(double(kItens) * 6);
        for (int i = 0; i < kItens; ++i) {
            itens.append();
            itens.fieldByName(QStringLiteral("NUMREF")).setValue(i + 1);
            itens.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
            itens.fieldByName(QStringLiteral("VALOR")).setValue(3.0);
            itens.fieldByName(QStringLiteral("TIPMOVIT")).setValue(i % 2 ? QStringLiteral("E") : QStringLiteral("N"));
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

} // namespace customediobench

void RegistrarBenchmarksDoCustoMedio()
{
    using namespace customediobench;
    RegistrarComPiso("Documento/EntradaCom200ItensECustoMedio", [](benchmark::State &e) { entrada(e, true); },
                     [](benchmark::State &e) { entrada(e, false); });
}

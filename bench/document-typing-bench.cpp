// Typing 200 items into the shown financial document editor, each appended, filled and posted
// through the items dataset as the grid's own insert does, beside the same rows appended to a
// plain Qt table model shown in a plain table view. Both report their growth: the time per row
// of the last 20 rows over that of the first 20 (1 is linear).
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace digitacaododocumentobench {

using namespace bench_documento;

constexpr int kAmostra = 20;

int itens()
{
    return TamanhoDaBancada(200, 2 * kAmostra);
}

// The columns of the sale's item grid, read once from an editor made for it.
int colunasDaGrade()
{
    static int colunas = 0;
    if (colunas == 0) {
        TConexaoDoDocumento conexao;
        TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
        if (auto *grade = e.findChild<TGradeEdicao *>(QStringLiteral("dbgDocfinit")))
            colunas = grade->model()->columnCount();
        colunas = std::max(colunas, 3);
    }
    return colunas;
}

// The time of each row, kept over the iterations: the first and the last rows of a run.
struct TTemposPorLinha {
    double primeiras = 0, ultimas = 0;

    void somar(const std::vector<qint64> &ns)
    {
        for (int i = 0; i < kAmostra; ++i) {
            primeiras += double(ns[size_t(i)]);
            ultimas += double(ns[ns.size() - 1 - size_t(i)]);
        }
    }
    void informar(benchmark::State &estado) const
    {
        if (primeiras > 0)
            estado.counters["crescimento"] = ultimas / primeiras;
    }
};

// The sale's editor shown, a new document, its item grid on screen; each row lets the event
// loop run, as the operator's next key would. The painting is held off, here as in the floor:
// it is the raster's, bounded by the rows in view, and would hide what the grid does per row.
void medidaDaDigitacao(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    e.resize(1000, 700);
    e.show();
    e.setUpdatesEnabled(false);
    db::Dataset &ds = *e.Conjunto(QStringLiteral("qryDocrecit"));
    auto *grade = e.findChild<TGradeEdicao *>(QStringLiteral("dbgDocfinit"));
    if (!grade || grade->dataset() != &ds) {
        estado.SkipWithError("a grade dos itens não mostra qryDocrecit");
        return;
    }
    TTemposPorLinha tempos;
    std::vector<qint64> ns(static_cast<size_t>(itens()));
    for (auto _ : estado) {
        estado.PauseTiming();
        // the items typed before are dropped without asking
        e.Interativo = false;
        e.AbrirNovoregistro();
        QCoreApplication::processEvents();
        estado.ResumeTiming();
        QElapsedTimer relogio;
        for (int i = 0; i < itens(); ++i) {
            relogio.start();
            ds.append();
            ds.fieldByName(QStringLiteral("NUMREF")).setValue(i + 1);
            ds.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
            ds.fieldByName(QStringLiteral("VALOR")).setValue(3.0);
            ds.post();
            QCoreApplication::processEvents();
            ns[size_t(i)] = relogio.nsecsElapsed();
        }
        if (grade->model()->rowCount() != itens()) {
            estado.SkipWithError("a grade não mostra todos os itens digitados");
            break;
        }
        tempos.somar(ns);
    }
    tempos.informar(estado);
}

// As many columns as the editor's grid, each row's texts set in a plain model, shown by a view
// without row titles (whose width Qt measures again over the rows at each row added).
void pisoDaDigitacao(benchmark::State &estado)
{
    const int colunas = colunasDaGrade();
    QTableView vista;
    vista.resize(1000, 400);
    vista.show();
    vista.setUpdatesEnabled(false);
    vista.verticalHeader()->hide();
    TTemposPorLinha tempos;
    std::vector<qint64> ns(static_cast<size_t>(itens()));
    for (auto _ : estado) {
        estado.PauseTiming();
        QStandardItemModel modelo(0, colunas);
        vista.setModel(&modelo);
        QCoreApplication::processEvents();
        estado.ResumeTiming();
        QElapsedTimer relogio;
        for (int i = 0; i < itens(); ++i) {
            relogio.start();
            QList<QStandardItem *> linha;
            for (int c = 0; c < colunas; ++c)
                linha.append(new QStandardItem);
            modelo.appendRow(linha);
            modelo.item(i, 0)->setText(QString::number(i + 1));
            modelo.item(i, 1)->setText(QStringLiteral("2,00"));
            modelo.item(i, 2)->setText(QStringLiteral("3,00"));
            QCoreApplication::processEvents();
            ns[size_t(i)] = relogio.nsecsElapsed();
        }
        tempos.somar(ns);
        estado.PauseTiming();
        vista.setModel(nullptr);
        estado.ResumeTiming();
    }
    tempos.informar(estado);
}

} // namespace digitacaododocumentobench

void RegistrarBenchmarksDaDigitacaoDoDocumento()
{
    using namespace digitacaododocumentobench;
    RegistrarComPiso("Documento/Digitar200Itens", medidaDaDigitacao, pisoDaDigitacao);
}

#pragma once
// Months side by side: a line per row with six months to a block, a block's titles heading it
// and its total under it, so that any number of months fits the page's width.
#include "works/relatorios/ModelosDaObra_p.h"

#include <map>

namespace obra_modelos {

inline constexpr int kMesesPorBloco = 6;

struct TLinhaDoQuadro {
    QString codigo, descricao;
    std::map<QDate, double> porMes;
};

// `Quadro`: `Bloco`, `Código`, `Descrição`, `Total` (1 on a block's total line), the titles
// `T0`…`T5` and the values `V0`…`V5` of the block's months.
inline void CamposDoQuadro(db::Dataset &q)
{
    q.addField(QStringLiteral("Bloco"), db::FieldType::Integer);
    q.addField(QString::fromUtf8("Código"), db::FieldType::String, 40);
    q.addField(QString::fromUtf8("Descrição"), db::FieldType::String, 100);
    q.addField(QStringLiteral("Total"), db::FieldType::Integer);
    for (int i = 0; i < kMesesPorBloco; ++i)
        q.addField(QStringLiteral("T%1").arg(i), db::FieldType::String, 20);
    for (int i = 0; i < kMesesPorBloco; ++i)
        q.addField(QStringLiteral("V%1").arg(i), db::FieldType::Float);
}

// A month outside the block's months stays empty; a row without a value in a month shows 0.
inline void PreencherQuadro(db::Dataset &q, const std::vector<QDate> &meses, const std::vector<TLinhaDoQuadro> &linhas, bool comTotal)
{
    for (size_t inicio = 0, bloco = 1; inicio < meses.size(); inicio += kMesesPorBloco, ++bloco) {
        const auto linha = [&](const QString &codigo, const QString &descricao, bool total, const std::function<double(const QDate &)> &valor) {
            q.append();
            q.fieldByName(QStringLiteral("Bloco")).setValue(int(bloco));
            q.fieldByName(QString::fromUtf8("Código")).setValue(codigo);
            q.fieldByName(QString::fromUtf8("Descrição")).setValue(descricao);
            q.fieldByName(QStringLiteral("Total")).setValue(total ? 1 : 0);
            for (size_t i = 0; i < size_t(kMesesPorBloco) && inicio + i < meses.size(); ++i) {
                q.fieldByName(QStringLiteral("T%1").arg(i)).setValue(MesPorExtenso(meses[inicio + i]));
                q.fieldByName(QStringLiteral("V%1").arg(i)).setValue(valor(meses[inicio + i]));
            }
            q.post();
        };
        for (const TLinhaDoQuadro &l : linhas)
            linha(l.codigo, l.descricao, false, [&l](const QDate &m) {
                const auto it = l.porMes.find(m);
                return it == l.porMes.end() ? 0.0 : it->second;
            });
        if (comTotal)
            linha(QString(), QStringLiteral("Total"), true, [&linhas](const QDate &m) {
                double soma = 0;
                for (const TLinhaDoQuadro &l : linhas)
                    if (const auto it = l.porMes.find(m); it != l.porMes.end())
                        soma += it->second;
                return soma;
            });
    }
}

// The block's titles in a group header over `Quadro`, its lines below; returns the data band.
inline report::Band &LayoutDoQuadro(report::Page &pagina, double topo, const char *formato)
{
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndBloco"), QRectF(0, topo, 780, 16));
    grupo.setCondition(Campo("Quadro", "Bloco"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, topo + 20, 780, 13));
    dados.setDataset(QStringLiteral("Quadro"));
    const auto coluna = [&](const QString &nome, double x, double largura, const QString &titulo, const QString &valor, bool numero) {
        report::Memo &t = grupo.addMemo(QStringLiteral("Cab") + nome, QRectF(x, 2, largura, 12), titulo);
        QFont negrito = t.font();
        negrito.setBold(true);
        t.setFont(negrito);
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + nome, QRectF(x, 0, largura, 12), valor);
        if (numero) {
            d.setDisplayFormat(Numero(formato));
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    };
    coluna(QStringLiteral("Codigo"), 0, 60, QString::fromUtf8("Código"), Campo("Quadro", "Código"), false);
    coluna(QStringLiteral("Descricao"), 62, 220, QString::fromUtf8("Descrição"), Campo("Quadro", "Descrição"), false);
    for (int i = 0; i < kMesesPorBloco; ++i)
        coluna(QStringLiteral("V%1").arg(i), 284 + i * 82, 80, QStringLiteral("[Quadro.\"T%1\"]").arg(i), QStringLiteral("[Quadro.\"V%1\"]").arg(i), true);
    return dados;
}

// A bar chart of `dataset`'s values by their label, in a summary band at `topo`.
inline report::Chart &GraficoMensal(report::Page &pagina, double topo, const QString &dataset, const QString &rotulo, const QString &valor,
                                    const QString &titulo)
{
    report::Band &sumario = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndGrafico"), QRectF(0, topo, 780, 200));
    report::Chart &g = sumario.addChart(QStringLiteral("chtGrafico"), QRectF(0, 10, 780, 180));
    g.setChartType(report::Chart::Type::Bar);
    g.setDataset(dataset);
    g.setLabelField(rotulo);
    g.setValueField(valor);
    g.setTitle(titulo);
    return g;
}

} // namespace obra_modelos

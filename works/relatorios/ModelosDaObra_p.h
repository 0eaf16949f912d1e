#pragma once
// What the works reports' layouts and computed data forms share.
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "works/relatorios/RelatorioDeObra.h"

#include <algorithm>
#include <functional>

namespace obra_modelos {

inline QString Campo(const char *dataset, const char *nome)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(dataset), QString::fromUtf8(nome));
}

inline report::DisplayFormat Numero(const char *formato) { return report::DisplayFormat::number(QString::fromLatin1(formato)); }

// The title with the works' number and name under it.
inline report::Page &PaginaDaObra(report::Report &relatorio, const QString &titulo, report::Orientation orientacao, double largura)
{
    report::Page &pagina = modelos::PaginaComTitulo(relatorio, report::paper::A4, orientacao, titulo, largura);
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        t->setBounds(QRectF(0, 20, largura, 32));
        t->addMemo(QStringLiteral("memObra"), QRectF(0, 18, largura, 12), QString::fromUtf8("Obra: [Obra.\"Número\"] - [Obra.\"Nome\"]"))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    return pagina;
}

// A summary band with the sum of each named column of the data band, under its column.
inline report::Band &Totais(report::Page &pagina, const report::Band &dados, const char *dataset, double topo,
                            const std::vector<std::pair<const char *, const char *>> &colunas)
{
    report::Band &soma = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotal"), QRectF(0, topo, dados.bounds().width(), 14));
    soma.addMemo(QStringLiteral("memTotal"), QRectF(0, 0, 120, 12), QStringLiteral("Total"));
    for (const auto &[memo, campo] : colunas) {
        const report::ReportObject *o = dados.findObject(QStringLiteral("Det") + QLatin1String(memo));
        if (!o)
            continue;
        report::Memo &m = soma.addMemo(QStringLiteral("Tot") + QLatin1String(memo), o->bounds(),
                                       QStringLiteral("[SUM(%1, bndDados)]").arg(Campo(dataset, campo)));
        m.setDisplayFormat(Numero("#,##0.00"));
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    return soma;
}

// Bar charts side by side in `banda` from `topo`, each of one value of `dataset` by its label;
// the band grows to hold them.
inline void Graficos(report::Band &banda, double topo, double largura, const QString &dataset, const QString &rotulo,
                     const std::vector<std::pair<QString, QString>> &valoresETitulos)
{
    constexpr double altura = 160;
    const double cada = valoresETitulos.empty() ? largura : largura / double(valoresETitulos.size());
    for (size_t i = 0; i < valoresETitulos.size(); ++i) {
        report::Chart &g = banda.addChart(QStringLiteral("chtGrafico%1").arg(i), QRectF(double(i) * cada, topo, cada - 4, altura));
        g.setChartType(report::Chart::Type::Bar);
        g.setDataset(dataset);
        g.setLabelField(rotulo);
        g.setValueField(valoresETitulos[i].first);
        g.setTitle(valoresETitulos[i].second);
    }
    const QRectF b = banda.bounds();
    banda.setBounds(QRectF(b.x(), b.y(), b.width(), std::max(b.height(), topo + altura + 4)));
}

// A data form whose `Movimento` is worked out in the program once the works' header is read.
class TVisualizacaoCalculada : public TVisualizacaoDeObra {
public:
    TVisualizacaoCalculada(QWidget *dono, const QString &nome, const std::vector<std::pair<const char *, db::FieldType>> &campos,
                           std::function<void(db::Dataset &movimento, int obra)> preencher)
        : TVisualizacaoDeObra(dono, nome), preencher_(std::move(preencher))
    {
        for (const auto &[campo, tipo] : campos)
            Movimento.addField(QString::fromUtf8(campo), tipo, tipo == db::FieldType::String ? 100 : 0);
        AdicionarLocal(Movimento);
        Obra.afterOpen.chain([this](db::Dataset &o) {
            Movimento.close();
            Movimento.open();
            if (ModuloDados)
                preencher_(Movimento, o.paramByName(QStringLiteral("Obra")).value().toInt());
            Movimento.first();
        });
    }
    db::Dataset Movimento{QStringLiteral("Movimento")};

private:
    std::function<void(db::Dataset &, int)> preencher_;
};

// A data form whose `Movimento` is a statement of its own.
class TVisualizacaoComMovimento : public TVisualizacaoDeObra {
public:
    using TVisualizacaoDeObra::TVisualizacaoDeObra;
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

inline void Linha(db::Dataset &d, const std::vector<std::pair<const char *, QVariant>> &valores)
{
    d.append();
    for (const auto &[campo, valor] : valores)
        if (!valor.isNull())
            d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    d.post();
}

// A read-only statement on the company, opened with those of the parameters it names.
inline db::Dataset *Consulta(db::Dataset &q, const QString &sql, const std::vector<std::pair<const char *, QVariant>> &parametros)
{
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    for (const auto &[nome, valor] : parametros)
        if (db::Param *p = q.params().find(QString::fromUtf8(nome)))
            p->setValue(valor);
    q.open();
    return &q;
}

// A month as the titles show it: "mar/2024".
inline QString MesPorExtenso(const QDate &d)
{
    static const char *const meses[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    return d.isValid() ? QStringLiteral("%1/%2").arg(QLatin1String(meses[d.month() - 1])).arg(d.year()) : QString();
}

} // namespace obra_modelos

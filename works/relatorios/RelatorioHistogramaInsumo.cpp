#include "works/relatorios/RelatorioHistogramaInsumo.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/ui/MdiHost.h"
#include "works/relatorios/QuadroMensal_p.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

#include <cmath>
#include <map>
#include <set>

using namespace obra_modelos;

int MesesDoHistograma(const QDate &inicio, double duracao)
{
    // a whole duration stays whole: 4 months are 4, 4.2 are 5
    int meses = int(std::ceil(duracao - 1e-9));
    if (meses < 0)
        meses = 0;
    if (inicio.isValid() && inicio.day() != 1)
        ++meses;
    return meses;
}

namespace {

QDate DataDoHistograma(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

std::vector<TMesDoInsumo> HistogramaDaObra(int obra, const QStringList &tipos)
{
    std::vector<std::pair<const char *, QVariant>> p{{"Obra", obra}};
    QStringList marcadores;
    std::vector<QByteArray> nomes;
    for (int i = 0; i < tipos.size(); ++i)
        nomes.push_back(QStringLiteral("T%1").arg(i).toLatin1());
    for (int i = 0; i < tipos.size(); ++i) {
        marcadores << QStringLiteral(":T%1").arg(i);
        p.emplace_back(nomes[size_t(i)].constData(), tipos[i]);
    }
    db::Dataset obraDs;
    Consulta(obraDs, QString::fromUtf8("select DataInicio, [Duração] from Obra where [Número] = :Obra"), p);
    const QDate inicio = obraDs.isEmpty() ? QDate() : DataDoHistograma(obraDs.field(0).value());
    const int meses = obraDs.isEmpty() ? 0 : MesesDoHistograma(inicio, obraDs.field(1).value().toDouble());
    db::Dataset q;
    // the kinds ticked are bound values
    Consulta(q,
             QString::fromUtf8("select l.Material, r.CODREF, r.IDENT, r.Unidade, r.TipoInsumo, "
                               "coalesce(l.Qtde, 0) * coalesce(c.Porcentual, 0) / 100.0 as Quantidade, "
                               "dbo.ObterDataInicialCronogramaObra(c.Identificador) as Inicio, "
                               "dbo.ObterPrecoUnitarioServico(l.[Serviço]) as Preco, dbo.ObterCustoUnitarioServico(l.[Serviço]) as Custo "
                               "from ListaDeInsumos l join [CronogramaServiçoObra] c on c.[Id_ServiçosObra] = l.[Serviço] "
                               "join REF r on r.NUMREF = l.Material where l.Obra = :Obra and r.TipoInsumo in (%1)")
                 .arg(marcadores.isEmpty() ? QStringLiteral("''") : marcadores.join(QStringLiteral(", "))),
             p);
    struct Insumo {
        TMesDoInsumo cabeca;
        std::map<QDate, TMesDoInsumo> meses;
    };
    std::map<int, Insumo> insumos;
    for (; !q.eof(); q.next()) {
        const int numero = q.fieldByName(QStringLiteral("Material")).value().toInt();
        Insumo &i = insumos[numero];
        if (i.cabeca.numero == 0) {
            i.cabeca.numero = numero;
            i.cabeca.codigo = q.fieldByName(QStringLiteral("CODREF")).asString().trimmed();
            i.cabeca.descricao = q.fieldByName(QStringLiteral("IDENT")).asString().trimmed();
            i.cabeca.unidade = q.fieldByName(QStringLiteral("Unidade")).asString().trimmed();
            i.cabeca.tipo = q.fieldByName(QStringLiteral("TipoInsumo")).asString().trimmed();
        }
        const QDate d = DataDoHistograma(q.fieldByName(QStringLiteral("Inicio")).value());
        if (!d.isValid())
            continue;
        TMesDoInsumo &m = i.meses[QDate(d.year(), d.month(), 1)];
        m.quantidade += q.fieldByName(QStringLiteral("Quantidade")).value().toDouble();
        m.preco += q.fieldByName(QStringLiteral("Preco")).value().toDouble();
        m.custo += q.fieldByName(QStringLiteral("Custo")).value().toDouble();
    }
    std::vector<const Insumo *> ordem;
    for (auto &[numero, i] : insumos) {
        // every month of the works, at zero when nothing is scheduled in it
        if (inicio.isValid())
            for (int k = 0; k < meses; ++k)
                i.meses[QDate(inicio.year(), inicio.month(), 1).addMonths(k)];
        ordem.push_back(&i);
    }
    std::stable_sort(ordem.begin(), ordem.end(), [](const Insumo *a, const Insumo *b) {
        return a->cabeca.tipo != b->cabeca.tipo ? a->cabeca.tipo < b->cabeca.tipo : a->cabeca.descricao < b->cabeca.descricao;
    });
    std::vector<TMesDoInsumo> r;
    for (const Insumo *i : ordem)
        for (const auto &[mes, m] : i->meses) {
            TMesDoInsumo l = i->cabeca;
            l.mes = mes;
            l.quantidade = std::round(m.quantidade * 10000) / 10000;
            l.preco = m.preco;
            l.custo = m.custo;
            r.push_back(l);
        }
    return r;
}

TRelatorioHistogramaInsumo::TRelatorioHistogramaInsumo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObra(dono, std::move(solicitante), QStringLiteral("RelatorioHistogramaInsumo"), QStringLiteral("Histograma de insumos"), false)
{
    MontarTiposDeInsumo();
    Concluir();
}

QStringList TRelatorioHistogramaInsumo::Tipos() const
{
    const QStringList t = TiposDeInsumo();
    if (t.isEmpty())
        throw EErro(QStringLiteral("Pelo menos um dos grupos de insumos deve ser selecionado"));
    return t;
}

namespace {

class TVisualizacaoDoHistograma : public TVisualizacaoCalculada {
public:
    explicit TVisualizacaoDoHistograma(QWidget *dono)
        : TVisualizacaoCalculada(dono, QStringLiteral("RelatorioHistogramaInsumoVisualizacao"),
                                 {{"Número", db::FieldType::Integer},
                                  {"Codigo", db::FieldType::String},
                                  {"Descrição", db::FieldType::String},
                                  {"Unidade", db::FieldType::String},
                                  {"TipoInsumo", db::FieldType::String},
                                  {"Mes", db::FieldType::DateTime},
                                  {"Quantidade", db::FieldType::Float},
                                  {"PreçoUnitário", db::FieldType::Float},
                                  {"CustoUnitário", db::FieldType::Float}},
                                 [this](db::Dataset &m, int obra) { Preencher(m, obra); })
    {
        Mes.addField(QStringLiteral("Ano"), db::FieldType::Integer);
        Mes.addField(QStringLiteral("Mes"), db::FieldType::Integer);
        Mes.addField(QStringLiteral("Data"), db::FieldType::DateTime);
        Grafico.addField(QStringLiteral("Mes"), db::FieldType::DateTime);
        Grafico.addField(QStringLiteral("Texto"), db::FieldType::String, 20);
        Grafico.addField(QStringLiteral("Quantidade"), db::FieldType::Float);
        CamposDoQuadro(Quadro);
        for (db::Dataset *d : {&Mes, &Grafico, &Quadro})
            AdicionarLocal(*d);
    }

    void Preencher(db::Dataset &m, int obra)
    {
        for (db::Dataset *d : {&Mes, &Grafico, &Quadro}) {
            d->close();
            d->open();
        }
        // the months the works' schedule rows begin in
        db::Dataset inicios;
        Consulta(inicios,
                 QString::fromUtf8("select dbo.ObterDataInicialCronogramaObra(c.Identificador) from [CronogramaServiçoObra] c "
                                   "join [ServiçosObra] s on s.Identificador = c.[Id_ServiçosObra] where s.Obra = :Obra"),
                 {{"Obra", obra}});
        std::set<QDate> comInicio;
        for (; !inicios.eof(); inicios.next())
            if (const QDate d = DataDoHistograma(inicios.field(0).value()); d.isValid())
                comInicio.insert(QDate(d.year(), d.month(), 1));
        for (const QDate &d : comInicio)
            Linha(Mes, {{"Ano", d.year()}, {"Mes", d.month()}, {"Data", QDateTime(d, QTime(0, 0))}});
        std::set<QDate> meses;
        std::map<QDate, double> porMes;
        std::vector<TLinhaDoQuadro> linhas;
        for (const TMesDoInsumo &l : HistogramaDaObra(obra, Tipos)) {
            Linha(m, {{"Número", l.numero},
                      {"Codigo", l.codigo},
                      {"Descrição", l.descricao},
                      {"Unidade", l.unidade},
                      {"TipoInsumo", l.tipo},
                      {"Mes", QDateTime(l.mes, QTime(0, 0))},
                      {"Quantidade", l.quantidade},
                      {"PreçoUnitário", l.preco},
                      {"CustoUnitário", l.custo}});
            meses.insert(l.mes);
            porMes[l.mes] += l.quantidade;
            // the list comes input by input
            if (linhas.empty() || linhas.back().codigo != l.codigo || linhas.back().descricao != l.descricao + QStringLiteral(" (") + l.unidade + u')')
                linhas.push_back({l.codigo, l.descricao + QStringLiteral(" (") + l.unidade + u')', {}});
            linhas.back().porMes[l.mes] += l.quantidade;
        }
        for (const QDate &d : meses)
            Linha(Grafico, {{"Mes", QDateTime(d, QTime(0, 0))}, {"Texto", MesPorExtenso(d)}, {"Quantidade", porMes[d]}});
        PreencherQuadro(Quadro, std::vector<QDate>(meses.begin(), meses.end()), linhas, false);
        for (db::Dataset *d : {&Mes, &Grafico, &Quadro})
            d->first();
    }
    db::Dataset Mes{QStringLiteral("Mes")};
    db::Dataset Grafico{QStringLiteral("Grafico")};
    db::Dataset Quadro{QStringLiteral("Quadro")};
    QStringList Tipos;
};

} // namespace

TVisualizacaoDeRelatorio *TRelatorioHistogramaInsumo::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoDoHistograma(ui::mainWindow());
    report::Page &pagina = PaginaDaObra(tela->Relatorio, QStringLiteral("Histograma de insumos"), report::Orientation::Landscape, 780);
    // each input's quantity in every month of the works, six months to a block
    LayoutDoQuadro(pagina, 60, "#,##0.0000");
    GraficoMensal(pagina, 110, QStringLiteral("Grafico"), QStringLiteral("Texto"), QStringLiteral("Quantidade"), QStringLiteral("Quantidade por mês"));
    return tela;
}

void TRelatorioHistogramaInsumo::PassarParametros()
{
    const QStringList tipos = Tipos();
    TRelatorioDeObra::PassarParametros();
    if (auto *tela = dynamic_cast<TVisualizacaoDoHistograma *>(ObterTelaDeVisualizacao()))
        tela->Tipos = tipos;
}

void AbrirRelatorioHistogramaInsumo()
{
    MostrarRelatorioDeObra([] { return new TRelatorioHistogramaInsumo(ui::mainWindow()); });
}

/*
 * Builds the monthly services schedule report of a works. CronogramaDaObra reads the schedule
 * lines, groups them by starting month and spreadsheet row, and returns them with a row of zeros
 * heading each month. The viewing screen's Preencher turns that one list into four sets: the
 * movement, the months, the chart and the month-by-month table. The dialog collects the first
 * month and the number of months, and its PassarParametros has to copy them into the screen before
 * Preencher runs, because the fill reads them from the screen's own members.
 */
#include "works/relatorios/RelatoriosDoCronograma.h"

#include "Repositorio/forms/controles/CampoDeData.h"

#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/ui/MdiHost.h"
#include "works/relatorios/QuadroMensal_p.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <cmath>
#include <map>

using namespace obra_modelos;

namespace {

// Accepts whatever type the driver delivers for a date. For text, only the first ten characters
// are parsed, so "2024-03-15 08:00:00" gives 15 March 2024. A null becomes an empty text and thus
// an invalid date, which the caller has to test for.
QDate DataDaProgramacao(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Scales, rounds to a whole number and scales back: 1234.5678 to 2 places becomes 123456.78, then
// 123457, then 1234.57. Halves go away from zero, for negative values too.
double Arredondar(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

} // namespace

// A schedule line counts whole in the month where it begins and is not spread over the months it
// lasts. The date window is applied here and not in the statement, which returns every schedule
// line of the works.
std::vector<TLinhaDoCronogramaMensal> CronogramaDaObra(int obra, const QDate &inicio, int meses)
{
    // Any day of the first month gives the same window, and `final` is exclusive. With 15 March
    // 2024 and 2 months the window runs from 1 March up to, but not including, 1 May, so a line
    // beginning on 30 April enters and one beginning on 1 May does not.
    const QDate primeiro(inicio.year(), inicio.month(), 1);
    const QDate final = primeiro.addMonths(meses);
    db::Dataset q;
    Consulta(q,
             QString::fromUtf8("select s.Identificador, s.[Código], v.[Descrição], coalesce(s.Qtde, 0) * coalesce(c.Porcentual, 0) / 100.0 as Quantidade, "
                               "dbo.ObterPrecoUnitarioServico(s.Identificador) as Preco, dbo.ObterCustoUnitarioServico(s.Identificador) as Custo, "
                               "dbo.ObterDataInicialCronogramaObra(c.Identificador) as Inicio, "
                               "dbo.ObterBarra(dbo.ObterDataInicialCronogramaObra(c.Identificador), dbo.ObterDataFinalCronogramaObra(c.Identificador)) as Barra "
                               "from [CronogramaServiçoObra] c join [ServiçosObra] s on s.Identificador = c.[Id_ServiçosObra] "
                               "join [Serviço] v on v.[Número] = s.[Serviço] "
                               "where s.Obra = :Obra order by s.[Código], s.Identificador"),
             {{"Obra", obra}});
    // per month, then per row in the order read
    std::map<QDate, std::vector<TLinhaDoCronogramaMensal>> porMes;
    // Seeds each month before any data is read, so a month without schedule lines still comes out
    // and the row of zeros stays ahead of the real ones.
    for (int m = 0; m < meses; ++m)
        porMes[primeiro.addMonths(m)].push_back({{}, {}, {}, primeiro.addMonths(m)});
    for (; !q.eof(); q.next()) {
        const QDate d = DataDaProgramacao(q.fieldByName(QStringLiteral("Inicio")).value());
        // A line whose starting date is null or unreadable is dropped here too, without a message.
        if (!d.isValid() || d < primeiro || d >= final)
            continue;
        std::vector<TLinhaDoCronogramaMensal> &linhas = porMes[QDate(d.year(), d.month(), 1)];
        const QVariant id = q.fieldByName(QStringLiteral("Identificador")).value();
        // Several schedule lines of the same spreadsheet row beginning in the same month merge
        // into one entry. The null test keeps the month's row of zeros from being taken as a
        // match.
        auto it = std::find_if(linhas.begin(), linhas.end(), [&](const TLinhaDoCronogramaMensal &l) { return !l.identificador.isNull() && l.identificador == id; });
        if (it == linhas.end()) {
            linhas.push_back({id, q.fieldByName(QString::fromUtf8("Código")).asString().trimmed(),
                              q.fieldByName(QString::fromUtf8("Descrição")).asString().trimmed(), QDate(d.year(), d.month(), 1)});
            it = linhas.end() - 1;
        }
        // The statement has already applied the line's percentage: a row of 200 units with a line
        // of 25 percent gives 50 here.
        const double quantidade = q.fieldByName(QStringLiteral("Quantidade")).value().toDouble();
        const double preco = q.fieldByName(QStringLiteral("Preco")).value().toDouble();
        it->quantidade += quantidade;
        it->preco += preco;
        // Multiplied line by line, with this line's own quantity and price, and not from the
        // accumulated fields above.
        it->valor += quantidade * preco;
        it->custo += q.fieldByName(QStringLiteral("Custo")).value().toDouble();
        // Of the merged lines the greatest text in string order stays, so an empty one never
        // replaces one already there.
        it->barra = std::max(it->barra, q.fieldByName(QStringLiteral("Barra")).asString());
    }
    std::vector<TLinhaDoCronogramaMensal> r;
    // Rounding waits until the sums are complete: two values of 0.004 add to 0.008 and show as
    // 0.01, while rounding each one first would give zero. The map's date keys put the months in
    // ascending order.
    for (auto &[mes, linhas] : porMes)
        for (TLinhaDoCronogramaMensal &l : linhas) {
            l.quantidade = Arredondar(l.quantidade, 4);
            l.preco = Arredondar(l.preco, 2);
            l.custo = Arredondar(l.custo, 2);
            l.valor = Arredondar(l.valor, 2);
            r.push_back(std::move(l));
        }
    return r;
}

namespace {

// The screen that holds the report's datasets. The movement comes from the base class and is
// filled through the lambda given to it; Preencher fills the three local sets in the same pass, so
// they agree with the movement.
class TVisualizacaoDoCronograma : public TVisualizacaoCalculada {
public:
    // The lambda captures `this` and uses members that are initialised after the base constructor,
    // so it may be called only once the object is fully built.
    explicit TVisualizacaoDoCronograma(QWidget *dono)
        : TVisualizacaoCalculada(dono, QStringLiteral("RelatorioCronogramaDeServicosVisualizacao"),
                                 {{"Identificador", db::FieldType::Integer},
                                  {"Código", db::FieldType::String},
                                  {"Descrição", db::FieldType::String},
                                  {"Mes", db::FieldType::DateTime},
                                  {"Quantidade", db::FieldType::Float},
                                  {"PreçoUnitário", db::FieldType::Float},
                                  {"CustoUnitário", db::FieldType::Float},
                                  {"Valor", db::FieldType::Float},
                                  {"Barra", db::FieldType::String}},
                                 [this](db::Dataset &m, int obra) { Preencher(m, obra); })
    {
        // The number of months travels as a parameter so that the layout can read it as a field of
        // the works. The left join keeps a works that has no matching branch.
        Obra.setSql(QString::fromUtf8("select o.*, f.Logotipo as [Logotipo Filial], dbo.ObterBDI(o.[Número]) as BDIObra, "
                                      "dbo.ObterBDI(o.[Número]) as TxBDI, cast(:Agrupar as int) as Agrupar, cast(:NumMeses as int) as [Numero de meses] "
                                      "from Obra o left join FILIAL f on f.FILIAL = o.Filial where o.[Número] = :Obra"));
        Adicionar(Servicos, QString::fromUtf8("select s.Identificador, s.[Código], v.[Número], v.[Descrição], v.Unidade, s.UnidSol, "
                                              "dbo.ObterPrecoUnitarioServico(s.Identificador) as Valor, s.Qtde, s.Titulo "
                                              "from [ServiçosObra] s join [Serviço] v on v.[Número] = s.[Serviço] "
                                              "where s.Obra = :Obra order by s.[Código], s.Identificador"));
        // These sets have no statement behind them: their columns are declared here, and the names
        // must match those Preencher writes.
        Meses.addField(QStringLiteral("Mes"), db::FieldType::DateTime);
        Meses.addField(QStringLiteral("Numero de meses"), db::FieldType::Integer);
        Grafico.addField(QStringLiteral("Mes"), db::FieldType::DateTime);
        Grafico.addField(QStringLiteral("Texto"), db::FieldType::String, 20);
        Grafico.addField(QStringLiteral("Quantidade"), db::FieldType::Float);
        CamposDoQuadro(Quadro);
        for (db::Dataset *d : {&Meses, &Grafico, &Quadro})
            AdicionarLocal(*d);
    }

    void Preencher(db::Dataset &m, int obra)
    {
        for (db::Dataset *d : {&Meses, &Grafico, &Quadro}) {
            d->close();
            d->open();
        }
        std::vector<QDate> meses;
        // `Inicio` must be the first day of a month. These dates are later looked up among the
        // `mes` values of CronogramaDaObra, which are first days as well; any other day would find
        // nothing.
        for (int i = 0; i < NumMeses; ++i) {
            meses.push_back(Inicio.addMonths(i));
            Linha(Meses, {{"Mes", QDateTime(meses.back(), QTime(0, 0))}, {"Numero de meses", NumMeses}});
        }
        std::map<QDate, double> porMes;
        // the rows in code order, each with its value in the months it is scheduled to begin
        std::map<std::pair<QString, int>, TLinhaDoQuadro> linhas;
        for (const TLinhaDoCronogramaMensal &l : CronogramaDaObra(obra, Inicio, NumMeses)) {
            Linha(m, {{"Identificador", l.identificador},
                      {"Código", l.codigo},
                      {"Descrição", l.descricao},
                      {"Mes", QDateTime(l.mes, QTime(0, 0))},
                      {"Quantidade", l.quantidade},
                      {"PreçoUnitário", l.preco},
                      {"CustoUnitário", l.custo},
                      {"Valor", l.valor},
                      {"Barra", l.barra.isEmpty() ? QVariant() : QVariant(l.barra)}});
            porMes[l.mes] += l.quantidade;
            // A row of zeros goes into the movement but not into the table, where it would show as
            // a line without code.
            if (l.identificador.isNull())
                continue;
            // The identifier in the key keeps apart two spreadsheet rows that share a code, while
            // the code coming first gives the order of the table's lines.
            TLinhaDoQuadro &q = linhas[{l.codigo, l.identificador.toInt()}];
            q.codigo = l.codigo;
            q.descricao = l.descricao;
            q.porMes[l.mes] += l.valor;
        }
        // Walks the list of months and not the totals, so each month has its point in the chart,
        // zero included.
        for (const QDate &mes : meses)
            Linha(Grafico, {{"Mes", QDateTime(mes, QTime(0, 0))}, {"Texto", MesPorExtenso(mes)}, {"Quantidade", porMes[mes]}});
        std::vector<TLinhaDoQuadro> ordenadas;
        for (auto &[chave, l] : linhas)
            ordenadas.push_back(l);
        PreencherQuadro(Quadro, meses, ordenadas, true);
        for (db::Dataset *d : {&Meses, &Grafico, &Quadro})
            d->first();
    }
    db::Dataset Servicos{QStringLiteral("Servicos")};
    db::Dataset Grafico{QStringLiteral("Grafico")};
    db::Dataset Quadro{QStringLiteral("Quadro")};
    db::Dataset Meses{QStringLiteral("Meses")};
    // Both are set by the dialog's PassarParametros; until then the date is invalid and the span
    // is one month.
    QDate Inicio;
    int NumMeses = 1;
};

} // namespace

TRelatorioCronogramaDeServicos::TRelatorioCronogramaDeServicos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObra(dono, std::move(solicitante), QStringLiteral("RelatorioCronogramaDeServicosFastReport2"),
                       QString::fromUtf8("Cronograma de Serviços"), false)
{
    // the works follow-up schedules works; the budget side, budgets and works alike
    const bool acompanhamento = JanelaPrincipal() && JanelaPrincipal()->ObterSistemaSelecionado() == u"AO";
    grpObra->setTitle(acompanhamento ? QStringLiteral(" Obra ") : QString::fromUtf8(" Orçamento "));
    // Replaces the list the base class prepared by one restricted to works; without the data
    // module that list stays as it is.
    if (acompanhamento && ModuloDados) {
        cbxObra->clear();
        db::Dataset obras;
        Consulta(obras, QString::fromUtf8("select Nome, [Número] from Obra where Tipo = 'Obra' order by Nome"), {});
        for (; !obras.eof(); obras.next())
            cbxObra->addItem(obras.field(0).asString().trimmed(), obras.field(1).value().toInt());
        // A combo box selects the first item added to it when it was empty; this leaves nothing
        // chosen, so the operator has to pick a works.
        cbxObra->setCurrentIndex(-1);
    }
    // the whole date, typed as any date is: its month is what counts
    edtMesInicial = new TCampoDeData(this);
    edtMesInicial->setObjectName(QStringLiteral("edtMesInicial"));
    // The server's date is preferred to the workstation's, which serves only when there is no data
    // module.
    edtMesInicial->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    edtNumMeses = new QSpinBox(this);
    edtNumMeses->setObjectName(QStringLiteral("edtNumMeses"));
    edtNumMeses->setRange(1, 99);
    edtNumMeses->setValue(1);
    auto *mes = new QLabel(QString::fromUtf8("Mês inicial:"), this);
    mes->setBuddy(edtMesInicial);
    auto *num = new QLabel(QString::fromUtf8("Número de meses:"), this);
    num->setBuddy(edtNumMeses);
    OpcoesDoMembro->addWidget(mes, 0, 0);
    OpcoesDoMembro->addWidget(edtMesInicial, 0, 1);
    OpcoesDoMembro->addWidget(num, 1, 0);
    OpcoesDoMembro->addWidget(edtNumMeses, 1, 1);
    OpcoesDoMembro->setColumnStretch(2, 1);
    QDateEdit *e = edtMesInicial;
    // Stored as ISO text, which reads back the same under any regional setting. Text that is no
    // valid date leaves the box unchanged.
    Memoria.addText(QStringLiteral("edtMesInicial.Date"), [e] { return e->date().toString(Qt::ISODate); },
                    [e](const QString &v) {
                        const QDate d = QDate::fromString(v, Qt::ISODate);
                        if (d.isValid())
                            e->setDate(d);
                    });
    QSpinBox *n = edtNumMeses;
    // Text that is no number is ignored, and a number outside the range is clamped by the spin
    // box: "150" becomes 99.
    Memoria.addText(QStringLiteral("edtNumMeses.Value"), [n] { return QString::number(n->value()); },
                    [n](const QString &v) {
                        bool ok = false;
                        const int i = v.toInt(&ok);
                        if (ok)
                            n->setValue(i);
                    });
    // Called last, once the controls exist and their remembered values are registered.
    Concluir();
}

TVisualizacaoDeRelatorio *TRelatorioCronogramaDeServicos::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoDoCronograma(ui::mainWindow());
    report::Page &pagina = PaginaDaObra(tela->Relatorio, QString::fromUtf8("Cronograma de Serviços"), report::Orientation::Landscape, 780);
    // each row's value in the months it begins, six months to a block, and the quantity by month
    LayoutDoQuadro(pagina, 60, "#,##0.00");
    GraficoMensal(pagina, 110, QStringLiteral("Grafico"), QStringLiteral("Texto"), QStringLiteral("Quantidade"), QStringLiteral("Quantidade por mês"));
    return tela;
}

// Runs the base class's part first, then hands over the month and span. The cast yields null when
// there is no screen of this kind, and then nothing more is passed.
void TRelatorioCronogramaDeServicos::PassarParametros()
{
    TRelatorioDeObra::PassarParametros();
    if (auto *tela = dynamic_cast<TVisualizacaoDoCronograma *>(ObterTelaDeVisualizacao())) {
        const QDate d = edtMesInicial->date();
        tela->Inicio = QDate(d.year(), d.month(), 1);
        tela->NumMeses = edtNumMeses->value();
        // The parameter is looked up by name in each dataset, so those whose statement does not
        // use it are passed over.
        for (db::Dataset *d : tela->DataSetsDoScript())
            if (db::Param *p = d->params().find(QStringLiteral("NumMeses")))
                p->setValue(tela->NumMeses);
    }
}

void AbrirRelatorioCronogramaDeServicos()
{
    MostrarRelatorioDeObra([] { return new TRelatorioCronogramaDeServicos(ui::mainWindow()); });
}

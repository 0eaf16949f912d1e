#include "works/relatorios/RelatoriosDeAcompanhamento.h"

#include "Repositorio/forms/controles/CampoDeData.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/ui/MdiHost.h"
#include "works/relatorios/ModelosDaObra_p.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <algorithm>
#include <map>
#include <cmath>

using namespace obra_modelos;

namespace {

QDate DataDe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariant Primeiro(const QString &sql, const std::vector<std::pair<const char *, QVariant>> &parametros)
{
    db::Dataset q;
    Consulta(q, sql, parametros);
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

QString Decimal(double v, int casas = 2) { return QString::number(v, 'f', casas).replace(u'.', u','); }

// The month's bounds as the statements compare them (after the first, up to the second): dates
// kept with or without their time fall inside from the first day to the last day's last second.
QVariant InicioDoMes(const QDate &mes) { return QDateTime(QDate(mes.year(), mes.month(), 1).addDays(-1), QTime(23, 59, 59)); }
QVariant FimDoMes(const QDate &mes)
{
    const QDate inicio(mes.year(), mes.month(), 1);
    return QDateTime(inicio.addMonths(1).addDays(-1), QTime(23, 59, 59));
}

QVariant Diferenca(const QVariant &a, const QVariant &b)
{
    return a.isNull() || b.isNull() ? QVariant() : QVariant(a.toDouble() - b.toDouble());
}

} // namespace

// --- the month

TRelatorioDeObraDoMes::TRelatorioDeObraDoMes(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo,
                                             bool mesEmBranco)
    : TRelatorioDeObra(dono, std::move(solicitante), nome, titulo, false)
{
    // the whole date, typed as any date is: its month is what counts
    if (mesEmBranco) {
        auto *opcional = new TCampoDeDataOpcional(this);
        opcional->Limpar();
        edtMes = opcional;
    } else {
        edtMes = new TCampoDeData(this);
        edtMes->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    }
    edtMes->setObjectName(QStringLiteral("edtMes"));
    auto *rotulo = new QLabel(QString::fromUtf8("Mês:"), this);
    rotulo->setBuddy(edtMes);
    OpcoesDoMembro->addWidget(rotulo, 0, 0);
    OpcoesDoMembro->addWidget(edtMes, 0, 1);
    OpcoesDoMembro->setColumnStretch(2, 1);
    QDateEdit *e = edtMes;
    // an empty month kept leaves the box as it opened
    Memoria.addText(QStringLiteral("edtMes.Date"),
                    [e] {
                        const auto *opcional = qobject_cast<const TCampoDeDataOpcional *>(e);
                        const QDate d = opcional ? opcional->DataOuVazia() : e->date();
                        return d.isValid() ? d.toString(Qt::ISODate) : QString();
                    },
                    [e](const QString &v) {
                        const QDate d = QDate::fromString(v, Qt::ISODate);
                        if (d.isValid())
                            e->setDate(d);
                    });
}

QDate TRelatorioDeObraDoMes::Mes() const
{
    const auto *opcional = qobject_cast<const TCampoDeDataOpcional *>(edtMes);
    const QDate d = opcional ? opcional->DataOuVazia() : edtMes->date();
    if (!d.isValid())
        throw EErro(QString::fromUtf8("O mês inicial deve ser informado"));
    return QDate(d.year(), d.month(), 1);
}

void TRelatorioDeObraDoMes::PassarParametros()
{
    TRelatorioDeObra::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    const QDate mes = Mes();
    for (db::Dataset *d : tela->DataSetsDoScript()) {
        if (db::Param *p = d->params().find(QStringLiteral("Inicio")))
            p->setValue(InicioDoMes(mes));
        if (db::Param *p = d->params().find(QStringLiteral("Fim")))
            p->setValue(FimDoMes(mes));
    }
}

// --- Dados econômicos

std::vector<TDadoEconomico> DadosEconomicosDaObra(int obra, const QDate &mes)
{
    const QDate inicio(mes.year(), mes.month(), 1);
    const std::vector<std::pair<const char *, QVariant>> p{
        {"Obra", obra}, {"Inicio", InicioDoMes(inicio)}, {"Fim", FimDoMes(inicio)}};
    const QVariant faturamento =
        Primeiro(QString::fromUtf8("select sum(case when Tipo in ('Venda', 'Nota de serviço') then coalesce(Totitens, 0) "
                                   "when Tipo = 'Comum' then coalesce(Valorlcto, 0) else 0 end) from vDocrecObra "
                                   "where Obra = :Obra and DATAEMI > :Inicio and DATAEMI <= :Fim"),
                 p);
    const QString producao = QString::fromUtf8("from [Produção] p join Boletim b on b.[Número] = p.Boletim "
                                               "where b.Obra = :Obra and b.Inicio > :Inicio and b.Inicio <= :Fim");
    const QVariant faturamentoPrevisto =
        Primeiro(QStringLiteral("select sum(dbo.ObterPrecoUnitarioServico(p.[Id_ServiçosObra]) * coalesce(p.Qtde, 0)) ") + producao, p);
    const QVariant despesas = Primeiro(QString::fromUtf8("select sum(coalesce(c.Qtde, 0) * coalesce(c.Valor, 0)) from Consumo c "
                                                         "join Boletim b on b.[Número] = c.Boletim "
                                                         "where b.Obra = :Obra and b.Inicio > :Inicio and b.Inicio <= :Fim"),
                                       p);
    QVariant despesasPrevistas =
        Primeiro(QStringLiteral("select sum(dbo.ObterCustoUnitarioServico(p.[Id_ServiçosObra]) * coalesce(p.Qtde, 0)) ") + producao, p);
    if (!despesasPrevistas.isNull()) {
        // the indirect cost in the share of the budgeted price the schedule puts in the month
        const double indireto = Primeiro(QStringLiteral("select [Custo Indireto] from Obra where [Número] = :Obra"), p).toDouble();
        db::Dataset c;
        Consulta(c,
                 QString::fromUtf8("select dbo.ObterDataInicialCronogramaObra(c.Identificador) as Inicio, "
                                   "dbo.ObterPrecoUnitarioServico(s.Identificador) * coalesce(s.Qtde, 0) * coalesce(c.Porcentual, 0) / 100.0 as P "
                                   "from [CronogramaServiçoObra] c join [ServiçosObra] s on s.Identificador = c.[Id_ServiçosObra] "
                                   "where s.Obra = :Obra and s.[Id_ItensServiçoObra] is null"),
                 p);
        double doMes = 0, total = 0;
        for (; !c.eof(); c.next()) {
            const double v = c.fieldByName(QStringLiteral("P")).value().toDouble();
            total += v;
            const QDate d = DataDe(c.fieldByName(QStringLiteral("Inicio")).value());
            if (d.isValid() && d.year() == inicio.year() && d.month() == inicio.month())
                doMes += v;
        }
        despesasPrevistas = despesasPrevistas.toDouble() + (total == 0 ? 0 : indireto * doMes / total);
    }
    return {{QStringLiteral(" Faturamento"), faturamento, faturamentoPrevisto},
            {QStringLiteral("Despesas Totais"), despesas, despesasPrevistas},
            {QStringLiteral("Lucro Bruto"), Diferenca(faturamento, despesas), Diferenca(faturamentoPrevisto, despesasPrevistas)}};
}

namespace {

class TVisualizacaoDadosEconomicos : public TVisualizacaoDeObra {
public:
    explicit TVisualizacaoDadosEconomicos(QWidget *dono) : TVisualizacaoDeObra(dono, QStringLiteral("RelatorioDadosEconomicosVisualizacao"))
    {
        Movimento.addField(QStringLiteral("Tipo"), db::FieldType::String, 40);
        Movimento.addField(QStringLiteral("Real"), db::FieldType::Float);
        Movimento.addField(QStringLiteral(" Previsto"), db::FieldType::Float);
        AdicionarLocal(Movimento);
        Resumo.addField(QStringLiteral("Datarel"), db::FieldType::DateTime);
        Resumo.addField(QStringLiteral("Mes"), db::FieldType::String, 20);
        Resumo.addField(QStringLiteral("Rodape"), db::FieldType::String, 60);
        AdicionarLocal(Resumo);
        Obra.afterOpen.chain([this](db::Dataset &o) {
            Movimento.close();
            Movimento.open();
            Resumo.close();
            Resumo.open();
            if (!ModuloDados)
                return;
            const std::vector<TDadoEconomico> dados = DadosEconomicosDaObra(o.paramByName(QStringLiteral("Obra")).value().toInt(), Mes);
            for (const TDadoEconomico &d : dados)
                Linha(Movimento, {{"Tipo", d.tipo}, {"Real", d.real}, {" Previsto", d.previsto}});
            Movimento.first();
            // gross profit over billing, when both are above zero
            const QVariant lucro = dados[2].real, faturamento = dados[0].real;
            QString rodape;
            if (lucro.toDouble() > 0 && faturamento.toDouble() > 0)
                rodape = QStringLiteral(" LB / F =  ") + Decimal(lucro.toDouble() / faturamento.toDouble() * 100).rightJustified(5, u'0') +
                         QStringLiteral(" %");
            Linha(Resumo, {{"Datarel", QDateTime(Mes, QTime(0, 0))}, {"Mes", MesPorExtenso(Mes)}, {"Rodape", rodape}});
            Resumo.first();
        });
    }
    db::Dataset Movimento{QStringLiteral("Movimento")};
    db::Dataset Resumo{QStringLiteral("Resumo")};
    QDate Mes;
};

// The month under the works in the title band.
void MesNoTitulo(report::Page &pagina, double largura)
{
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        t->setBounds(QRectF(0, 20, largura, 44));
        t->addMemo(QStringLiteral("memMes"), QRectF(0, 30, largura, 12), QStringLiteral("[Resumo.\"Mes\"]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

} // namespace

TRelatorioDadosEconomicos::TRelatorioDadosEconomicos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObraDoMes(dono, std::move(solicitante), QStringLiteral("RelatorioDadosEconomicos"), QStringLiteral("Dados economicos "))
{
    Concluir();
}

TVisualizacaoDeRelatorio *TRelatorioDadosEconomicos::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoDadosEconomicos(ui::mainWindow());
    report::Page &pagina = PaginaDaObra(tela->Relatorio, QString::fromUtf8("DADOS ECONÔMICOS ACUMULADOS"), report::Orientation::Portrait, 540);
    MesNoTitulo(pagina, 540);
    const report::Band &dados = modelos::Colunas(pagina, QStringLiteral("Movimento"),
                                                 {{"Tipo", "", Campo("Movimento", "Tipo"), 160},
                                                  {"Real", "Real", Campo("Movimento", "Real"), 110, Numero("#,##0.00"), true},
                                                  {"Previsto", "Previsto", Campo("Movimento", " Previsto"), 110, Numero("#,##0.00"), true}},
                                                 70);
    report::Band &rodape =
        pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndRodape"), QRectF(0, 110, dados.bounds().width(), 14));
    rodape.addMemo(QStringLiteral("memRodape"), QRectF(0, 0, 380, 12), QStringLiteral("[Resumo.\"Rodape\"]"));
    // real and predicted side by side, by line
    Graficos(rodape, 16, 540, QStringLiteral("Movimento"), QStringLiteral("Tipo"),
             {{QStringLiteral("Real"), QStringLiteral("Real")}, {QStringLiteral(" Previsto"), QStringLiteral("Previsto")}});
    return tela;
}

void TRelatorioDadosEconomicos::PassarParametros()
{
    TRelatorioDeObraDoMes::PassarParametros();
    if (auto *tela = dynamic_cast<TVisualizacaoDadosEconomicos *>(ObterTelaDeVisualizacao()))
        tela->Mes = Mes();
}

// --- Despesas diretas previstas pela produção real

QString SqlDasDespesasDiretas(int servicos)
{
    QStringList lista;
    for (int i = 0; i < servicos; ++i)
        lista << QStringLiteral(":S%1").arg(i);
    // each item once, at the largest quantity the month produced of its row; an item that an
    // auxiliary row details is not a direct expense of its own
    return QString::fromUtf8(
               "select v.[Número] as [Número do Serviço], s.[Código], v.[Descrição] as [Descrição do Serviço], v.Unidade as [Unidade do Serviço], "
               "r.TipoInsumo, "
               "sum(case when r.TipoInsumo = 'Mão de obra' then coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) / coalesce(nullif(s.[Produção], 0), 1) "
               "when r.TipoInsumo = 'Equipamento' then (coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) * coalesce(i.FatorProdutivo, 1) "
               "+ coalesce(i.CustoImprodutivo, 0) * coalesce(i.Qtde, 0) * (1 - coalesce(i.FatorProdutivo, 1))) / coalesce(nullif(s.[Produção], 0), 1) "
               "else coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) end) as Valor, "
               "max(p.Qtde) as [Quantidade produzida] "
               "from (select pr.[Id_ServiçosObra], max(pr.Qtde) as Qtde from [Produção] pr join Boletim b on b.[Número] = pr.Boletim "
               "where b.Obra = :Obra and b.Inicio > :Inicio and b.Inicio <= :Fim group by pr.[Id_ServiçosObra]) p "
               "join [ServiçosObra] s on s.Identificador = p.[Id_ServiçosObra] "
               "join [Serviço] v on v.[Número] = s.[Serviço] "
               "join [ItensServiçoObra] i on i.[Id_ServiçosObra] = s.Identificador "
               "join REF r on r.NUMREF = i.Material "
               "where s.Obra = :Obra and s.[Id_ItensServiçoObra] is null "
               "and r.TipoInsumo in ('Material', 'Mão de obra', 'Equipamento', 'Diversos') "
               "and not exists (select 1 from [ServiçosObra] a where a.[Id_ItensServiçoObra] = i.Identificador) "
               "and v.[Número] in (%1) "
               "group by v.[Número], s.[Código], v.[Descrição], v.Unidade, r.TipoInsumo "
               "order by v.[Número], s.[Código], r.TipoInsumo")
        .arg(lista.isEmpty() ? QStringLiteral("0") : lista.join(QStringLiteral(", ")));
}

namespace {

class TVisualizacaoDespesasDiretas : public TVisualizacaoCalculada {
public:
    TVisualizacaoDespesasDiretas(QWidget *dono, const QString &nome)
        : TVisualizacaoCalculada(dono, nome,
                                 {{"Número do Serviço", db::FieldType::Integer},
                                  {"Código", db::FieldType::String},
                                  {"Descrição do Serviço", db::FieldType::String},
                                  {"Unidade do Serviço", db::FieldType::String},
                                  {"TipoInsumo", db::FieldType::String},
                                  {"Valor", db::FieldType::Float},
                                  {"Quantidade produzida", db::FieldType::Float},
                                  {"Total", db::FieldType::Float}},
                                 [this](db::Dataset &m, int obra) {
                                     std::vector<std::pair<const char *, QVariant>> p{
                                         {"Obra", obra}, {"Inicio", InicioDoMes(Mes)}, {"Fim", FimDoMes(Mes)}};
                                     std::vector<QByteArray> nomes;
                                     for (int i = 0; i < Servicos.size(); ++i)
                                         nomes.push_back(QStringLiteral("S%1").arg(i).toLatin1());
                                     for (int i = 0; i < Servicos.size(); ++i)
                                         p.emplace_back(nomes[size_t(i)].constData(), Servicos[i]);
                                     db::Dataset q;
                                     Consulta(q, SqlDasDespesasDiretas(int(Servicos.size())), p);
                                     Grafico.close();
                                     Grafico.open();
                                     std::map<QString, double> porTipo;
                                     for (; !q.eof(); q.next()) {
                                         const double unitario = q.fieldByName(QStringLiteral("Valor")).value().toDouble();
                                         const double qtde = q.fieldByName(QStringLiteral("Quantidade produzida")).value().toDouble();
                                         // the unit cost shown with 4 decimals is what multiplies
                                         const double truncado = std::trunc(unitario * 10000 + 1e-7) / 10000;
                                         Linha(m, {{"Número do Serviço", q.fieldByName(QString::fromUtf8("Número do Serviço")).value()},
                                                   {"Código", q.fieldByName(QString::fromUtf8("Código")).value()},
                                                   {"Descrição do Serviço", q.fieldByName(QString::fromUtf8("Descrição do Serviço")).value()},
                                                   {"Unidade do Serviço", q.fieldByName(QString::fromUtf8("Unidade do Serviço")).value()},
                                                   {"TipoInsumo", q.fieldByName(QStringLiteral("TipoInsumo")).value()},
                                                   {"Valor", unitario},
                                                   {"Quantidade produzida", qtde},
                                                   {"Total", std::round(truncado * qtde * 100) / 100}});
                                         porTipo[q.fieldByName(QStringLiteral("TipoInsumo")).asString()] += std::round(truncado * qtde * 100) / 100;
                                     }
                                     // the services' totals by input kind, for the chart
                                     for (const auto &[tipo, total] : porTipo)
                                         Linha(Grafico, {{"TipoInsumo", tipo}, {"Total", total}});
                                     Grafico.first();
                                 })
    {
        Grafico.addField(QStringLiteral("TipoInsumo"), db::FieldType::String, 30);
        Grafico.addField(QStringLiteral("Total"), db::FieldType::Float);
        AdicionarLocal(Grafico);
    }
    db::Dataset Grafico{QStringLiteral("Grafico")};
    QList<int> Servicos;
    QDate Mes;
};

} // namespace

TRelatorioDespesasDiretasPrevistasProducaoReal::TRelatorioDespesasDiretasPrevistasProducaoReal(QWidget *dono, std::unique_ptr<TSolicitante> solicitante,
                                                                                               bool analitico)
    : TRelatorioDeObraDoMes(dono, std::move(solicitante),
                            analitico ? QStringLiteral("RelatorioDespesasDiretasPrevistasProducaoRealAnalitico")
                                      : QStringLiteral("RelatorioDespesasDiretasPrevistasProducaoReal"),
                            analitico ? QString::fromUtf8("Despesas diretas prev. produção real - Analítico")
                                      : QString::fromUtf8("Despesas diretas prev. produção real - Sintético")),
      analitico_(analitico)
{
    auto *rotulo = new QLabel(QString::fromUtf8("Serviços"), this);
    clbServicos = new QListWidget(this);
    clbServicos->setObjectName(QStringLiteral("clbServicos"));
    clbServicos->setAccessibleName(QString::fromUtf8("Serviços"));
    clbServicos->setContextMenuPolicy(Qt::CustomContextMenu);
    rotulo->setBuddy(clbServicos);
    connect(clbServicos, &QWidget::customContextMenuRequested, this, [this](const QPoint &pt) {
        const auto marcar = [this](bool m) {
            for (int i = 0; i < clbServicos->count(); ++i)
                clbServicos->item(i)->setCheckState(m ? Qt::Checked : Qt::Unchecked);
        };
        QMenu menu(clbServicos);
        menu.addAction(QStringLiteral("Marcar todas"), this, [marcar] { marcar(true); });
        menu.addAction(QStringLiteral("Desmarcar todas"), this, [marcar] { marcar(false); });
        menu.exec(clbServicos->mapToGlobal(pt));
    });
    OpcoesDoMembro->addWidget(rotulo, 1, 0, 1, 3);
    OpcoesDoMembro->addWidget(clbServicos, 2, 0, 1, 3);
    connect(edtObra, &QLineEdit::textChanged, this, [this] { PreencherServicos(); });
    Concluir();
}

void TRelatorioDespesasDiretasPrevistasProducaoReal::PreencherServicos()
{
    clbServicos->clear();
    bool ok = false;
    const int obra = edtObra->text().trimmed().toInt(&ok);
    if (!ok || !ModuloDados)
        return;
    db::Dataset q;
    Consulta(q,
             QString::fromUtf8("select v.[Número], v.[Descrição], sum(dbo.ObterPrecoUnitarioServico(s.Identificador) * coalesce(s.Qtde, 0)) as Preco "
                               "from [ServiçosObra] s join [Serviço] v on v.[Número] = s.[Serviço] "
                               "where s.Obra = :Obra and s.[Id_ItensServiçoObra] is null group by v.[Número], v.[Descrição]"),
             {{"Obra", obra}});
    struct Servico {
        int numero;
        QString descricao;
        double preco;
    };
    std::vector<Servico> servicos;
    double total = 0;
    for (; !q.eof(); q.next()) {
        servicos.push_back({q.field(0).value().toInt(), q.field(1).asString().trimmed(), q.field(2).value().toDouble()});
        total += servicos.back().preco;
    }
    // a works priced at nothing gives each service 0 %
    const auto percentual = [total](double preco) { return total == 0 ? 0.0 : std::round(preco / total * 10000) / 100; };
    std::stable_sort(servicos.begin(), servicos.end(), [&](const Servico &a, const Servico &b) { return percentual(a.preco) > percentual(b.preco); });
    for (const Servico &s : servicos) {
        auto *item = new QListWidgetItem(QStringLiteral("%1 %2 (%3%)").arg(s.numero).arg(s.descricao, Decimal(percentual(s.preco))), clbServicos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QList<int> TRelatorioDespesasDiretasPrevistasProducaoReal::Servicos() const
{
    QList<int> numeros;
    for (int i = 0; i < clbServicos->count(); ++i)
        if (clbServicos->item(i)->checkState() == Qt::Checked)
            numeros << clbServicos->item(i)->text().section(u' ', 0, 0).toInt();
    if (numeros.isEmpty())
        throw EErro(QString::fromUtf8("Um dos serviços deverá ser selecionado..."));
    return numeros;
}

TVisualizacaoDeRelatorio *TRelatorioDespesasDiretasPrevistasProducaoReal::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoDespesasDiretas(ui::mainWindow(), objectName() + QStringLiteral("Visualizacao"));
    report::Page &pagina =
        PaginaDaObra(tela->Relatorio, QString::fromUtf8("DESPESAS DIRETAS PREVISTAS PELA PRODUÇÃO REAL"), report::Orientation::Landscape, 780);
    std::vector<modelos::TColuna> colunas{{"Codigo", "Serviço", Campo("Movimento", "Código"), 60},
                                          {"Descricao", "Descrição", Campo("Movimento", "Descrição do Serviço"), 220},
                                          {"Qtde", "Qtde produzida", Campo("Movimento", "Quantidade produzida"), 80, Numero("#,##0.00"), true},
                                          {"Unidade", "Unid.", Campo("Movimento", "Unidade do Serviço"), 40},
                                          {"Tipo", "Insumo", Campo("Movimento", "TipoInsumo"), 90}};
    if (analitico_)
        colunas.push_back({"Valor", "R$ unitário", Campo("Movimento", "Valor"), 80, Numero("#,##0.0000"), true});
    colunas.push_back({"Total", "Total R$", Campo("Movimento", "Total"), 90, Numero("#,##0.00"), true});
    const report::Band &dados = modelos::Colunas(pagina, QStringLiteral("Movimento"), colunas, 60);
    report::Band &soma = Totais(pagina, dados, "Movimento", 100, {{"Total", "Total"}});
    soma.addMemo(QStringLiteral("memRodapeObra"), QRectF(0, 0, 300, 12), QString::fromUtf8("OBRA: [Obra.\"Número\"] - [Obra.\"Nome\"]"));
    if (report::ReportObject *t = soma.findObject(QStringLiteral("memTotal")))
        t->setBounds(QRectF(320, 0, 60, 12));
    Graficos(soma, 18, 500, QStringLiteral("Grafico"), QStringLiteral("TipoInsumo"), {{QStringLiteral("Total"), QStringLiteral("Total por tipo de insumo")}});
    return tela;
}

void TRelatorioDespesasDiretasPrevistasProducaoReal::PassarParametros()
{
    const QList<int> servicos = Servicos();
    TRelatorioDeObraDoMes::PassarParametros();
    if (auto *tela = dynamic_cast<TVisualizacaoDespesasDiretas *>(ObterTelaDeVisualizacao())) {
        tela->Servicos = servicos;
        tela->Mes = Mes();
    }
}

void AbrirRelatorioDadosEconomicos()
{
    MostrarRelatorioDeObra([] { return new TRelatorioDadosEconomicos(ui::mainWindow()); });
}

void AbrirRelatorioDespesasDiretasPrevistasProducaoReal()
{
    MostrarRelatorioDeObra([] { return new TRelatorioDespesasDiretasPrevistasProducaoReal(ui::mainWindow()); });
}

void AbrirRelatorioDespesasDiretasPrevistasProducaoRealAnalitico()
{
    MostrarRelatorioDeObra([] { return new TRelatorioDespesasDiretasPrevistasProducaoReal(ui::mainWindow(), {}, true); });
}

/*
 * Builds two reports over the classified values of DOCFINGCLS: totals by side and category in a
 * chosen period, and expenses by category in the two fortnights around a base date. Each pairs an
 * options form with a preview window: the preview lays out the page and holds the Movimento query,
 * and the form binds the user's choices to that query in PassarParametros. The period report also
 * replaces the statement in PrepararTelaDeVisualizacao, because side and order are SQL text and
 * not parameters. The memos read the columns by name, so an alias and the expressions that use it
 * must change together.
 */
#include "Sf/relatorios/CategoriasPorPeriodo.h"

#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/report/Variables.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sf {

namespace {

// Dates for the reader, day first. An invalid date gives empty text, which is what the fortnight
// report's options line shows while no base date is set.
QString Curta(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Spliced as text wherever %1 stands in both statements, so the range filter and the split into
// fortnights judge a row by the same date. It names the alias g, which both statements must keep
// for DOCFINGCLS.
const char *const kDataEfetiva = "case when g.SITPGTO = 'Q' then g.DATAPGTO else g.DATAVENC end";


// A radio group kept as its item index.
QGroupBox *Grupo(QWidget *pai, settings::FormStorage &memoria, const char *nome, const char *titulo,
                 std::initializer_list<const char *> itens, QRadioButton **botoes, int padrao)
{
    // The buttons are stored in the caller's array, and the two lambdas below keep the pointer to
    // it. The array must therefore live as long as memoria may call them; here it is a member of
    // the form. It needs room for every item, and padrao must be the index of one of them.
    auto *g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(QLatin1String(nome));
    auto *l = new QVBoxLayout(g);
    int i = 0;
    for (const char *t : itens) {
        botoes[i] = new QRadioButton(QString::fromUtf8(t), g);
        l->addWidget(botoes[i]);
        ++i;
    }
    botoes[padrao]->setChecked(true);
    const int n = i;
    // The saved value is a position under the group's name, as in rdbOrigem.ItemIndex. Renaming a
    // group loses the saved choice, and reordering its items changes what an already saved number
    // selects.
    memoria.addInteger(QLatin1String(nome) + QStringLiteral(".ItemIndex"),
                       [botoes, n] {
                           for (int k = 0; k < n; ++k)
                               if (botoes[k]->isChecked())
                                   return k;
                           return 0;
                       },
                       [botoes, n](int v) {
                           // A saved index outside the group is ignored and the default stays
                           // checked: 2 is accepted for the three items of rdbOrigem but not for
                           // the two of rdbOrdem.
                           if (v >= 0 && v < n)
                               botoes[v]->setChecked(true);
                       });
    return g;
}

} // namespace

QString SqlDasCategoriasPorPeriodo()
{
    return QString::fromUtf8("select t.Fluxo, t.Categoria, t.[Descrição], sum(t.Valor) as Valor from (\n"
                             "select g.FLUXO as Fluxo, g.CONTAEV as Categoria, g.CONTACC as [Centro de custo], e.DESCEVENTO as [Descrição],\n"
                             " coalesce(g.VALORPAGO, g.VALOR) as Valor\n"
                             "from DOCFINGCLS g inner join EVENTO e on e.CONTAEV = g.CONTAEV\n"
                             "where %1 >= :DATAINI and %1 < :DATAFIM /*ORIGEM*/\n"
                             ") t /*WHERE*/\n"
                             "group by t.Fluxo, t.Categoria, t.[Descrição]\n"
                             "order by t.Fluxo, sum(t.Valor) /*ORDEM*/")
        .arg(QLatin1String(kDataEfetiva));
}

QString SqlDasCategoriasPorPeriodo(int origem, bool decrescente)
{
    QString sql = SqlDasCategoriasPorPeriodo();
    // Any origem other than 0 or 1 adds no condition and so keeps both sides. The marker sits
    // inside the inner select, so the rows are dropped before they are summed.
    sql.replace(QStringLiteral("/*ORIGEM*/"), origem == 0   ? QStringLiteral("AND FLUXO='-'")
                                              : origem == 1 ? QStringLiteral("AND FLUXO='+'")
                                                            : QString());
    sql.replace(QStringLiteral("/*ORDEM*/"), decrescente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    return sql;
}

void PassarPeriodoDasCategorias(db::Dataset &movimento, const QDate &inicio, const QDate &fim)
{
    movimento.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(inicio, QTime(0, 0)));
    // The end is exclusive and one day later. For a final date of 31/01/2024 the bound is
    // 01/02/2024 00:00, so a row dated 31/01/2024 at 18:30 still counts, and one at midnight of
    // 01/02 does not.
    movimento.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
}

// Each row falls in exactly one of the two fortnight columns and gives 0 in the other, so the two
// sums always add up to VALOR. A value of 80 dated on the base date adds 0 to the earlier column
// and 80 to the current one. The three text parameters come back as columns of every row; their
// casts fit dd/MM/yyyy (10 characters) and two such dates joined by " a " (23).
QString SqlDaCategoriaPorQuinzena()
{
    // the base date is one bound value; the fortnights are whole days around it
    return QString::fromUtf8("select t.FLUXO, t.CATEGORIA, t.[DESCRIÇÃO], sum(t.VALOR) as VALOR,\n"
                             " sum(t.[Quinzena Anterior]) as [Quinzena Anterior], sum(t.[Quinzena Atual]) as [Quinzena Atual],\n"
                             " cast(:Data as varchar(10)) as Data, cast(:Quinzena1 as varchar(23)) as Quinzena1,\n"
                             " cast(:Quinzena2 as varchar(23)) as Quinzena2\n"
                             "from (\n"
                             "select g.FLUXO as FLUXO, g.CONTAEV as CATEGORIA, e.DESCEVENTO as [DESCRIÇÃO], coalesce(g.VALORPAGO, g.VALOR) as VALOR,\n"
                             " case when %1 < :DataBase then coalesce(g.VALORPAGO, g.VALOR) else 0 end as [Quinzena Anterior],\n"
                             " case when %1 >= :DataBase then coalesce(g.VALORPAGO, g.VALOR) else 0 end as [Quinzena Atual]\n"
                             "from DOCFINGCLS g inner join EVENTO e on e.CONTAEV = g.CONTAEV\n"
                             "where g.FLUXO = '-' and %1 >= :Inicio and %1 < :Fim\n"
                             ") t /*WHERE*/\n"
                             "group by t.FLUXO, t.CATEGORIA, t.[DESCRIÇÃO]\n"
                             "order by t.FLUXO, sum(t.VALOR) desc")
        .arg(QLatin1String(kDataEfetiva));
}

// Binds all the parameters of SqlDaCategoriaPorQuinzena. For a base of 16/03/2024, Inicio is 01/03
// and Fim is 31/03, exclusive, so the earlier fortnight is 01/03 to 15/03 and the current one
// 16/03 to 30/03.
void PassarDataBaseDaQuinzena(db::Dataset &movimento, const QDate &base)
{
    movimento.paramByName(QStringLiteral("DataBase")).setValue(QDateTime(base, QTime(0, 0)));
    movimento.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(base.addDays(-15), QTime(0, 0)));
    movimento.paramByName(QStringLiteral("Fim")).setValue(QDateTime(base.addDays(15), QTime(0, 0)));
    // the dates as text, so that a stored model reads them on each row
    const auto dia = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    movimento.paramByName(QStringLiteral("Data")).setValue(dia(base));
    // The printed ranges name the last day included, hence -1 here and +14 on the next line, while
    // the bound Fim is exclusive and uses +15. Changing the length of a fortnight means changing
    // all of these, and the report variables in PassarParametros, together.
    movimento.paramByName(QStringLiteral("Quinzena1")).setValue(dia(base.addDays(-15)) + QStringLiteral(" a ") + dia(base.addDays(-1)));
    movimento.paramByName(QStringLiteral("Quinzena2")).setValue(dia(base) + QStringLiteral(" a ") + dia(base.addDays(14)));
}

// ---------------------------------------------------------------------------------------------

TCategoriasPorPeriodoVisualizacao::TCategoriasPorPeriodoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("CategoriasPorPeriodoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Categorias por período - Visualização"));
    // Starts with the unfiltered text so that the query exists from the beginning;
    // PrepararTelaDeVisualizacao puts in the one for the chosen side and order.
    ConsultaPrincipal(*this, Movimento, SqlDasCategoriasPorPeriodo());
    report::Page &pagina = PaginaComOpcoes(Relatorio, report::Orientation::Portrait, QString::fromUtf8("Categorias por período"), 540, 34, 12);
    report::Band &lado = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndLado"), QRectF(0, 60, 540, 28));
    // A new group starts when Fluxo changes from one row to the next, so this relies on the
    // statement ordering by Fluxo before value.
    lado.setCondition(QStringLiteral("[frpCampos.\"Fluxo\"]"));
    lado.addMemo(QStringLiteral("grpLado"), QRectF(0, 0, 300, 12), QStringLiteral("[IIF([frpCampos.\"Fluxo\"] = '-', 'Despesas', 'Receitas')]"));
    lado.addMemo(QStringLiteral("cabCategoria"), QRectF(0, 14, 80, 12), QStringLiteral("Categoria"));
    lado.addMemo(QStringLiteral("cabDescricao"), QRectF(82, 14, 340, 12), QString::fromUtf8("Descrição"));
    lado.addMemo(QStringLiteral("cabValor"), QRectF(424, 14, 116, 12), QStringLiteral("Valor")).setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 92, 540, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.addMemo(QStringLiteral("detCategoria"), QRectF(0, 0, 80, 12), QStringLiteral("[frpCampos.\"Categoria\"]"));
    dados.addMemo(QStringLiteral("detDescricao"), QRectF(82, 0, 340, 12), QString::fromUtf8("[frpCampos.\"Descrição\"]"));
    dados.addMemo(QStringLiteral("detValor"), QRectF(424, 0, 116, 12), Moeda(QStringLiteral("[frpCampos.\"Valor\"]")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &total = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalLado"), QRectF(0, 110, 540, 14));
    total.addMemo(QStringLiteral("totLado"), QRectF(0, 0, 300, 12),
                  QStringLiteral("Total de [IIF([frpCampos.\"Fluxo\"] = '-', 'Despesas', 'Receitas')]:"));
    total.addMemo(QStringLiteral("totValor"), QRectF(424, 0, 116, 12), Moeda(QStringLiteral("SUM([frpCampos.\"Valor\"], bndDados)")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // PrepararTelaDeVisualizacao finds this band by its name to show or hide it, so the name must
    // stay the same in both places.
    report::Band &geral = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("ResultadoGeral"), QRectF(0, 130, 540, 14));
    geral.addMemo(QStringLiteral("memResultadoGeral"), QRectF(0, 0, 300, 12), QStringLiteral("Resultado geral (Receitas - Despesas):"));
    // Expenses are stored as positive values with Fluxo '-', so they are negated here: receipts of
    // 1000 and expenses of 600 give 400.
    geral.addMemo(QStringLiteral("totResultado"), QRectF(424, 0, 116, 12),
                  Moeda(QStringLiteral("SUM(IIF([frpCampos.\"Fluxo\"] = '-', -[frpCampos.\"Valor\"], [frpCampos.\"Valor\"]), bndDados)")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TCategoriasPorPeriodo::TCategoriasPorPeriodo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("CategoriasPorPeriodo"));
    setWindowTitle(QString::fromUtf8("Categorias por período"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDasCategorias"));
    auto *grade = new QGridLayout(painel);
    auto *grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtDataIni = modelos::CampoDeData(grbPeriodo, QStringLiteral("edtDataIni"));
    edtDataFim = modelos::CampoDeData(grbPeriodo, QStringLiteral("edtDataFim"));
    // The server's date is preferred to the workstation's clock, which is used only when there is
    // no data module. On 17/05/2024 the period starts as 01/05/2024 to 17/05/2024.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataIni->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFim->setDate(hoje);
    lp->addWidget(new QLabel(QStringLiteral("De:"), grbPeriodo), 0, 0);
    lp->addWidget(edtDataIni, 0, 1);
    lp->addWidget(new QLabel(QString::fromUtf8("Até:"), grbPeriodo), 0, 2);
    lp->addWidget(edtDataFim, 0, 3);
    grade->addWidget(grbPeriodo, 0, 0, 1, 2);
    grade->addWidget(Grupo(painel, Memoria, "rdbOrdem", "Ordem", {"Valor decrescente", "Valor crescente"}, rdbOrdem, 0), 1, 0);
    grade->addWidget(Grupo(painel, Memoria, "rdbOrigem", "Origem", {"Despesas", "Receitas", "Ambas"}, rdbOrigem, 2), 1, 1);
    // Dates are saved in ISO form, which does not depend on how the field displays them. A saved
    // text that is no valid date is skipped, leaving the default set above.
    for (QDateEdit *d : {edtDataFim, edtDataIni})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The impossible condition returns no rows: the query is opened only for its columns. They
        // carry the same names as in the inner select of the report, so that a condition written
        // on them also fits there.
        Campos.setSql(QStringLiteral("select CONTAEV as Categoria, CONTACC as [Centro de custo] from DOCFINGCLS where 1 = 0"));
        Campos.open();
    }
    Inicializar();
    // Comes last because it needs the entries registered in Memoria above, and because the saved
    // choices must replace the defaults and not the other way round.
    RestaurarMemorias();
}

int TCategoriasPorPeriodo::Origem() const
{
    for (int i = 0; i < 3; ++i)
        if (rdbOrigem[i]->isChecked())
            return i;
    // With no button checked the answer is both sides, the same as the form's default.
    return 2;
}

QString TCategoriasPorPeriodo::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período: de ") + Curta(edtDataIni->date()) + QString::fromUtf8(" até ") + Curta(edtDataFim->date());
}

TVisualizacaoDeRelatorio *TCategoriasPorPeriodo::CriarTelaDeVisualizacao() { return new TCategoriasPorPeriodoVisualizacao(ui::mainWindow()); }

void TCategoriasPorPeriodo::PrepararTelaDeVisualizacao()
{
    // The cast gives null when there is no preview yet or it is of another class; there is then
    // nothing to prepare.
    auto *tela = qobject_cast<TCategoriasPorPeriodoVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    const int origem = Origem();
    // The open result belongs to the earlier choice, so the query is closed before its text
    // changes. The dates are not set here: PassarParametros binds them to the new statement.
    tela->Movimento.close();
    tela->Movimento.setSql(SqlDasCategoriasPorPeriodo(origem, rdbOrdem[0]->isChecked()));
    // one side alone has no general result
    tela->Relatorio.variables().setValue(QStringLiteral("Ambas"), origem == 2 ? QStringLiteral("0") : QStringLiteral("1"));
    // Looks through all the pages and simply does nothing where the band is absent. Visibility is
    // set both ways, so a preview used first for one side shows the result again for both.
    for (const auto &p : tela->Relatorio.pages())
        if (report::Band *b = p->findBand(QStringLiteral("ResultadoGeral")))
            b->setVisible(origem == 2);
}

void TCategoriasPorPeriodo::PassarParametros()
{
    if (auto *tela = qobject_cast<TCategoriasPorPeriodoVisualizacao *>(TelaDeVisualizacao))
        PassarPeriodoDasCategorias(tela->Movimento, edtDataIni->date(), edtDataFim->date());
}

// ---------------------------------------------------------------------------------------------

TCategoriaPorQuinzenaVisualizacao::TCategoriaPorQuinzenaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("CategoriaPorQuinzenaVisualizacao"));
    setWindowTitle(QString::fromUtf8("Categoria por Período - Visualização"));
    ConsultaPrincipal(*this, Movimento, SqlDaCategoriaPorQuinzena());
    report::Page &pagina = PaginaComOpcoes(Relatorio, report::Orientation::Portrait, QStringLiteral("Categoria por quinzena"), 540, 34, 12);
    report::Band &cab = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 60, 540, 28));
    cab.setRepeatOnEveryPage(true);
    cab.addMemo(QStringLiteral("cabQuinzena"), QRectF(302, 0, 158, 12), QStringLiteral("QUINZENA")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Quinzena1 and Quinzena2 here are report variables, filled in by PassarParametros, and not
    // columns of frpCampos.
    cab.addMemo(QStringLiteral("cabQuinzenas"), QRectF(0, 0, 300, 12), QStringLiteral("CATEGORIA   [Quinzena1] / [Quinzena2]"));
    const struct {
        const char *nome, *titulo;
        double x, largura;
    } titulos[] = {{"cabCodigo", "Código", 0, 70}, {"cabDescricao", "Descrição", 72, 228}, {"cabAnterior", "Anterior", 302, 78},
                   {"cabAtual", "Atual", 382, 78}, {"cabTotal", "Total", 462, 78}};
    for (const auto &t : titulos) {
        report::Memo &m = cab.addMemo(QLatin1String(t.nome), QRectF(t.x, 14, t.largura, 12), QString::fromUtf8(t.titulo));
        // The amount columns begin at x 302 and are aligned right like their values; code and
        // description keep the default alignment.
        if (t.x >= 302)
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 92, 540, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.addMemo(QStringLiteral("detCategoria"), QRectF(0, 0, 70, 12), QStringLiteral("[frpCampos.\"CATEGORIA\"]"));
    dados.addMemo(QStringLiteral("detDescricao"), QRectF(72, 0, 228, 12), QString::fromUtf8("[frpCampos.\"DESCRIÇÃO\"]"));
    // One entry yields both the detail memo and its total, at the same x as the heading in
    // titulos. The campo text must match the column alias in the SQL, since it goes into both
    // expressions.
    const struct {
        const char *det, *tot, *campo;
        double x;
    } valores[] = {{"detAnterior", "totAnterior", "Quinzena Anterior", 302},
                   {"detAtual", "totAtual", "Quinzena Atual", 382},
                   {"detTotal", "totTotal", "VALOR", 462}};
    report::Band &rodape = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotal"), QRectF(0, 110, 540, 14));
    rodape.addMemo(QStringLiteral("memTotal"), QRectF(0, 0, 300, 12), QStringLiteral("Total"));
    for (const auto &v : valores) {
        dados.addMemo(QLatin1String(v.det), QRectF(v.x, 0, 78, 12), Moeda(QStringLiteral("[frpCampos.\"%1\"]").arg(QLatin1String(v.campo))))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        rodape.addMemo(QLatin1String(v.tot), QRectF(v.x, 0, 78, 12),
                       Moeda(QStringLiteral("SUM([frpCampos.\"%1\"], bndDados)").arg(QLatin1String(v.campo))))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

TCategoriaPorQuinzena::TCategoriaPorQuinzena(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("CategoriaPorQuinzena"));
    setWindowTitle(QStringLiteral("Categoria por quinzena"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaQuinzena"));
    auto *l = new QGridLayout(painel);
    edtDataBase = CriarDataOpcional(painel, QStringLiteral("edtDataBase"));
    auto *rotulo = new QLabel(QStringLiteral("Data base:"), painel);
    rotulo->setBuddy(edtDataBase);
    l->addWidget(rotulo, 0, 0);
    l->addWidget(edtDataBase, 0, 1);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // No rows are wanted, only the column names, which match those of the inner select in
        // SqlDaCategoriaPorQuinzena.
        Campos.setSql(QString::fromUtf8("select g.CONTAEV as CATEGORIA, e.DESCEVENTO as [DESCRIÇÃO] from DOCFINGCLS g "
                                        "inner join EVENTO e on e.CONTAEV = g.CONTAEV where 1 = 0"));
        Campos.open();
    }
    // This form puts nothing into Memoria and restores nothing, so the base date is the one the
    // user gives each time.
    Inicializar();
}

QString TCategoriaPorQuinzena::DescricaoDasOpcoes() { return QStringLiteral("Data base: ") + Curta(DataOpcional(edtDataBase)); }

TVisualizacaoDeRelatorio *TCategoriaPorQuinzena::CriarTelaDeVisualizacao() { return new TCategoriaPorQuinzenaVisualizacao(ui::mainWindow()); }

void TCategoriaPorQuinzena::PassarParametros()
{
    // The base date is optional in the field but required here. The check comes before anything is
    // bound, so an empty date stops with a message and leaves the query and the variables
    // untouched.
    const QDate base = DataOpcional(edtDataBase);
    if (!base.isValid())
        throw EErro(QStringLiteral("A data base deve ser informado!"));
    if (auto *tela = qobject_cast<TCategoriaPorQuinzenaVisualizacao *>(TelaDeVisualizacao)) {
        PassarDataBaseDaQuinzena(tela->Movimento, base);
        report::Variables &v = tela->Relatorio.variables();
        // The same three texts as the query parameters, this time as report variables, because the
        // header band prints them outside the data rows. Both sets must be built from the same
        // base and offsets.
        v.setValue(QStringLiteral("Data"), Curta(base));
        v.setValue(QStringLiteral("Quinzena1"), Curta(base.addDays(-15)) + QStringLiteral(" a ") + Curta(base.addDays(-1)));
        v.setValue(QStringLiteral("Quinzena2"), Curta(base) + QStringLiteral(" a ") + Curta(base.addDays(14)));
    }
}

void AbrirCategoriasPorPeriodo(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    // The request object is moved into the form, which owns it from here on; the form itself gets
    // the main window as its owner.
    MostrarForm(new TCategoriasPorPeriodo(ui::mainWindow(), std::move(solicitante)));
}

void AbrirCategoriaPorQuinzena(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TCategoriaPorQuinzena(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf

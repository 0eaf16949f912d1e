/*
 * Builds two period reports, payments grouped by form and profitability grouped by CONTACC, each
 * from an options form paired with a preview window. The options form collects the dates and
 * settings, registers them in Memoria and creates its preview; the preview owns the page layout
 * and the Movimento query that feeds it. The form's overrides then work on that preview through
 * TelaDeVisualizacao, casting it to the expected type and doing nothing when the cast fails. The
 * SQL texts carry comment markers that are swapped for conditions, and in the profitability
 * statement this must happen before it is opened. Both statements sort by the columns the layout
 * groups on, so a change to either side has to be matched in the other.
 */
#include "Sf/relatorios/PagamentosERentabilidade.h"

#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace sf {

namespace {

// An invalid date becomes empty text, so a description built from it keeps its wording and just
// lacks the date.
QString Curta(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Maps a FormaPagamento code to the text printed for it. A null text means the code has no name of
// its own and the document's DESCDOC is printed instead. Codes 7 and 8 share one text, so their
// payments land in the same group.
const TFormaDePagamento kFormas[] = {
    {"N", nullptr},
    {"1", "Boleto bancário"},
    {"2", "Crédito em conta corrente"},
    {"3", "Documento de crédito"},
    {"4", "Ordem de pagamento"},
    {"5", "Concessionária"},
    {"6", "Cheque pagamento"},
    {"7", "TED"},
    {"8", "TED"},
};

// A period of two pickers in a group, kept under "Software\QVR\Geral".
QGroupBox *Periodo(QWidget *pai, const QString &titulo, QDateEdit *&de, QDateEdit *&ate)
{
    // The group is owned by pai, and the labels and pickers by the group, so Qt deletes them
    // together. The pickers are handed back through the two reference parameters, and the caller
    // must not delete them.
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l = new QGridLayout(g);
    de = modelos::CampoDeData(g, QStringLiteral("edtDataIni"));
    ate = modelos::CampoDeData(g, QStringLiteral("edtDataFim"));
    // The server's date is preferred, so that a workstation with a wrong clock still gets the
    // right default; the local date serves when there is no data module. The period then runs from
    // the first of that month to that day: opened on the 17th, it offers the 1st to the 17th.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    de->setDate(QDate(hoje.year(), hoje.month(), 1));
    ate->setDate(hoje);
    l->addWidget(new QLabel(QStringLiteral("De:"), g), 0, 0);
    l->addWidget(de, 0, 1);
    l->addWidget(new QLabel(QString::fromUtf8("Até:"), g), 0, 2);
    l->addWidget(ate, 0, 3);
    return g;
}

// Both statements end in a fixed order by that the group bands depend on, so the controls for
// choosing an order are hidden.
void OcultarOrdem(TRelatorioBase &r)
{
    r.lblOrdem->hide();
    r.clbCampos->hide();
}

} // namespace

// The span points at a static array, so it stays valid for the whole run of the program.
std::span<const TFormaDePagamento> FormasDePagamento() { return kFormas; }

// Returns one row per payment, from two halves with the same columns. The first reaches DOCPAG
// directly through its NUMLANBCO; the second goes through DOCPAGVC and takes document, number and
// series from there, falling back to DOCPAG where they are null. Since the halves are joined by
// union all, an entry matched in both appears twice.
QString SqlDosPagamentosPorForma()
{
    // The first matching arm of the case wins, so the test on TIPO has to come first: a document
    // that is not 'Pagamento Escritural', or whose TIPO is null, shows its DESCDOC whatever its
    // FormaPagamento says.
    QString forma = QStringLiteral("case when coalesce(t.TIPO, '') <> 'Pagamento Escritural' then t.DESCDOC");
    // Adds one arm per table row. For 'Pagamento Escritural', code 6 gives 'Cheque pagamento',
    // code N gives t.DESCDOC, and a code outside the table or a null one reaches the else and also
    // gives t.DESCDOC. The texts go into the SQL between plain quotes, so a table text must not
    // contain an apostrophe.
    for (const TFormaDePagamento &f : kFormas)
        forma += QStringLiteral(" when t.FormaPagamento = '%1' then %2")
                     .arg(QLatin1String(f.Codigo), f.Texto ? u'\'' + QString::fromUtf8(f.Texto) + u'\'' : QStringLiteral("t.DESCDOC"));
    forma += QStringLiteral(" else t.DESCDOC end");
    // %5 must bring DOCPAG into scope, because the select list and the CADASTRO join after it
    // refer to it. The left joins keep a payment whose supplier or document type is not found,
    // with null names.
    const QString parte = QString::fromUtf8(
        "select %1 as [Forma de Pagamento], DIARIO.CODDOC as CODDOC, t.DESCDOC as DESCDOC, DIARIO.DATALAN as DATALAN,\n"
        " DIARIO.NUMLAN as NUMLAN, DIARIO.NUMDOC as [Número lançamento], DOCPAG.NUMINT as NUMINT, %2 as Documento,\n"
        " %3 as NUMDOC, %4 as SERDOC, DOCPAG.FORNECEDOR as FORNECEDOR, CADASTRO.NOMECAD as NOMECAD, DIARIO.VALOR as VALOR,\n"
        " cast(:MostrarDetalhes as bit) as MostrarDetalhes\n"
        "from DIARIO %5\n"
        "left join CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR\n"
        "left join DOCUMENT t on t.CODDOC = DIARIO.CODDOC\n"
        "where DIARIO.DATALAN >= :Dataini and DIARIO.DATALAN < :Datafim\n");
    // The five texts go into one arg call, which fills the places in a single pass, so nothing
    // inside an inserted text is taken for another place. The outer select gives the union a name,
    // m, and one spot where a condition covers both halves. Ordering by column 1, the form of
    // payment, keeps the rows of a form together; without it the group header would start anew
    // each time the form changed back.
    return QStringLiteral("select * from (\n")
           + parte.arg(forma, QStringLiteral("DOCPAG.CODDOC"), QStringLiteral("DOCPAG.NUMDOC"), QStringLiteral("DOCPAG.SERDOC"),
                       QStringLiteral("inner join DOCPAG on DOCPAG.NUMLANBCO = DIARIO.NUMLAN"))
           + QStringLiteral("union all\n")
           + parte.arg(forma, QStringLiteral("coalesce(DOCPAGVC.CODDOC, DOCPAG.CODDOC)"), QStringLiteral("coalesce(DOCPAGVC.NUMDOC, DOCPAG.NUMDOC)"),
                       QStringLiteral("coalesce(DOCPAGVC.SERDOC, DOCPAG.SERDOC)"),
                       QStringLiteral("inner join DOCPAGVC on DOCPAGVC.NUMLANBCO = DIARIO.NUMLAN inner join DOCPAG on DOCPAG.NUMINT = DOCPAGVC.NUMINT"))
           + QStringLiteral(") m /*WHERE*/\norder by 1, m.DATALAN, m.FORNECEDOR, m.NUMINT");
}

// The last day is included in full by turning it into an exclusive limit at midnight of the next
// day. With an end on the 31st the query asks for DATALAN before the 1st at 00:00, so an entry of
// the 31st at 15:30 still counts. The statement must already be set, since the parameters are
// looked up by name.
void PassarPeriodoDosPagamentos(db::Dataset &movimento, const QDate &inicio, const QDate &fim, bool detalhes)
{
    movimento.paramByName(QStringLiteral("MostrarDetalhes")).setValue(detalhes ? 1 : 0);
    movimento.paramByName(QStringLiteral("Dataini")).setValue(QDateTime(inicio, QTime(0, 0)));
    movimento.paramByName(QStringLiteral("Datafim")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
}

TRelatorioDePagamentosPorFormaVisualizacao::TRelatorioDePagamentosPorFormaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("RelatorioDePagamentosPorFormaVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório de Pagamentos por Forma - Visualização"));
    ConsultaPrincipal(*this, Movimento, SqlDosPagamentosPorForma());
    const double largura = 760;
    report::Page &pagina =
        PaginaComOpcoes(Relatorio, report::Orientation::Landscape, QString::fromUtf8("Relatório de pagamentos por forma"), largura, 34, 12);
    // The group band is 28 high: its own text takes the first 12, and the column captions are
    // placed from 14 down. The bands that follow start below one another, so a taller band means
    // moving the later ones.
    report::Band &forma = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndForma"), QRectF(0, 60, largura, 28));
    forma.setCondition(QStringLiteral("[frpCampos.\"Forma de Pagamento\"]"));
    forma.addMemo(QStringLiteral("grpForma"), QRectF(0, 0, largura, 12), QStringLiteral("Tipo de pagamento: [frpCampos.\"Forma de Pagamento\"]"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 92, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    const std::vector<TColunaDaBanda> colunas{
        {"Data", "Data", QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"DATALAN\"])]"), 60, false},
        {"Lancamento", "Lançam.", QStringLiteral("[frpCampos.\"NUMLAN\"]"), 50, true},
        {"Numero", "Número", QString::fromUtf8("[frpCampos.\"Número lançamento\"]"), 60, true},
        {"Interno", "Interno", QStringLiteral("[frpCampos.\"NUMINT\"]"), 50, true},
        {"Documento", "Documento", QStringLiteral("[frpCampos.\"Documento\"] [frpCampos.\"NUMDOC\"] [frpCampos.\"SERDOC\"]"), 130, false},
        {"Fornecedor", "Fornecedor", QStringLiteral("[frpCampos.\"FORNECEDOR\"] - [frpCampos.\"NOMECAD\"]"), 300, false},
        {"Valor", "Valor", Moeda(QStringLiteral("[frpCampos.\"VALOR\"]")), 90, true},
    };
    // The totals below are aligned on the last column's position, so Valor must stay last in the
    // list. Their width of 90 repeats the width given to that column and has to change with it.
    const double xValor = Colunas({forma, 14, dados}, colunas).back();
    report::Band &total = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalForma"), QRectF(0, 110, largura, 14));
    total.addMemo(QStringLiteral("totForma"), QRectF(0, 0, 400, 12), QStringLiteral("Total em [frpCampos.\"Forma de Pagamento\"]"));
    // The group total and the grand total use the same expression over bndDados; the band holding
    // it decides which rows it covers. Both need bndDados to keep running, even when its lines are
    // not wanted on paper.
    total.addMemo(QStringLiteral("totValorForma"), QRectF(xValor, 0, 90, 12), Moeda(QStringLiteral("SUM([frpCampos.\"VALOR\"], bndDados)")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &geral = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 128, largura, 14));
    geral.addMemo(QStringLiteral("memTotalGeral"), QRectF(0, 0, 400, 12), QStringLiteral("Total geral: "));
    geral.addMemo(QStringLiteral("totGeral"), QRectF(xValor, 0, 90, 12), Moeda(QStringLiteral("SUM([frpCampos.\"VALOR\"], bndDados)")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRelatorioDePagamentosPorForma::TRelatorioDePagamentosPorForma(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDePagamentosPorForma"));
    setWindowTitle(QString::fromUtf8("Relatório de pagamentos por forma"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDosPagamentos"));
    auto *grade = new QGridLayout(painel);
    grade->addWidget(Periodo(painel, QString::fromUtf8("Período"), edtDataIni, edtDataFim), 0, 0);
    cbxMostrarDetalhes = new QCheckBox(QStringLiteral("Mostrar documentos quitados"), painel);
    cbxMostrarDetalhes->setObjectName(QStringLiteral("cbxMostrarDetalhes"));
    cbxMostrarDetalhes->setChecked(true);
    grade->addWidget(cbxMostrarDetalhes, 1, 0);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // Registered after the pickers have received their defaults and before RestaurarMemorias at
    // the end of the constructor, which could not bring back an option that Memoria does not know
    // yet.
    modelos::GuardarDatas(Memoria, {edtDataIni, edtDataFim});
    Memoria.addBoolean(QStringLiteral("cbxMostrarDetalhes.Checked"), [this] { return cbxMostrarDetalhes->isChecked(); },
                       [this](bool v) { cbxMostrarDetalhes->setChecked(v); });
    // Without a data module the form is still built, but Campos stays closed and has no fields.
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The marker becomes a condition that is never true, so the open yields the statement's
        // columns and no rows. The parameters remain in the text and still need values, but which
        // ones makes no difference to the result.
        Campos.setSql(QString(SqlDosPagamentosPorForma()).replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1 = 0")));
        Campos.paramByName(QStringLiteral("Dataini")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.paramByName(QStringLiteral("Datafim")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.paramByName(QStringLiteral("MostrarDetalhes")).setValue(1);
        Campos.open();
    }
    OcultarOrdem(*this);
    Inicializar();
    RestaurarMemorias();
}

QString TRelatorioDePagamentosPorForma::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período de ") + Curta(edtDataIni->date()) + QString::fromUtf8(" até ") + Curta(edtDataFim->date());
}

TVisualizacaoDeRelatorio *TRelatorioDePagamentosPorForma::CriarTelaDeVisualizacao()
{
    return new TRelatorioDePagamentosPorFormaVisualizacao(ui::mainWindow());
}

// Adjusts the layout already built by the preview to the check box. Rows are still fetched in both
// cases; just the printing differs.
void TRelatorioDePagamentosPorForma::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TRelatorioDePagamentosPorFormaVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    // without the details only the forms' totals and the grand total print
    const bool detalhes = cbxMostrarDetalhes->isChecked();
    tela->Relatorio.variables().setValue(QStringLiteral("MostrarDetalhes"), detalhes ? QStringLiteral("1") : QStringLiteral("0"));
    // the lines still run under the totals, printing nothing
    for (const auto &p : tela->Relatorio.pages())
        for (const char *nome : {"bndDados", "bndForma"})
            if (report::Band *b = p->findBand(QLatin1String(nome))) {
                // The band keeps its position and width and loses its height: bndForma goes from
                // 28 to 0. Its objects are hidden as well, because a zero height alone does not
                // say that they will not be drawn. The total bands are not in the list and keep
                // their size.
                if (!detalhes)
                    b->setBounds(QRectF(b->bounds().topLeft(), QSizeF(b->bounds().width(), 0)));
                for (const auto &o : b->objects())
                    o->setVisible(detalhes);
            }
}

// Sets the period and the detail flag on the preview's own query, not on Campos, whose values were
// fixed in the constructor.
void TRelatorioDePagamentosPorForma::PassarParametros()
{
    if (auto *tela = qobject_cast<TRelatorioDePagamentosPorFormaVisualizacao *>(TelaDeVisualizacao))
        PassarPeriodoDosPagamentos(tela->Movimento, edtDataIni->date(), edtDataFim->date(), cbxMostrarDetalhes->isChecked());
}

// ---------------------------------------------------------------------------------------------

QString SqlDaRentabilidade()
{
    // Valor is credits less debits, and whatever is not 'C', null included, counts as a debit.
    // Credits of 1000 and debits of 200 give 800; an expense account with debits of 500 gives
    // -500. The number 1 place occurs twice, as the Tipo text and as the marker for the group's
    // account condition. Until that marker is replaced, "where" is followed directly by "and",
    // which is not valid SQL.
    const QString parte = QStringLiteral(
        "select '%1' as Tipo, LCBA2.NUMPLC, LCBA2.A02_CODCTA, LCBA1.A01_DESCTA, LCBA1.A01_NATCTA, LCBA9.CONTACC, LCBA9.A09_DESCST,\n"
        " sum(case when LCBA2.A02_D_C = 'C' then LCBA2.A02_VALOR else 0 end) - sum(case when LCBA2.A02_D_C = 'C' then 0 else LCBA2.A02_VALOR end) as Valor\n"
        "from LCBA2Hdr inner join LCBA2 on LCBA2.A02_NUMLCT = LCBA2Hdr.NUMLCT\n"
        "inner join LCBA1 on LCBA1.A01_CODCTA = LCBA2.A02_CODCTA and LCBA1.NUMPLC = LCBA2.NUMPLC\n"
        "inner join LCBA9 on LCBA9.CONTACC = LCBA2.CONTACC\n"
        "where /*%1*/ and LCBA2Hdr.Data >= :Inicio and LCBA2Hdr.Data < :Fim /*where*/\n"
        "group by LCBA2.NUMPLC, LCBA2.A02_CODCTA, LCBA1.A01_DESCTA, LCBA1.A01_NATCTA, LCBA9.CONTACC, LCBA9.A09_DESCST\n");
    // The descending Tipo puts Receitas before Despesas within each CONTACC, and the order matches
    // the nesting of the group bands. An account that meets the conditions of both groups is
    // listed, and summed, under both.
    return QStringLiteral("select * from (\n") + parte.arg(QStringLiteral("Receitas")) + QStringLiteral("union all\n")
           + parte.arg(QStringLiteral("Despesas")) + QStringLiteral(") r\norder by r.CONTACC, r.Tipo desc, r.A02_CODCTA");
}

// Turns the account patterns typed for one group into an SQL condition on LCBA1.A01_CODCTA. They
// are handed to the common filter builder as a filter on a single made-up field: "3.1" is passed
// on as "Conta: 3.1". It never returns a blank condition, as one would leave the group's place in
// the statement empty; it throws an EErro naming the group instead.
QString CondicaoDoGrupoDeContas(const QString &grupo, const QString &padroes)
{
    if (padroes.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Informe as contas do grupo \"%1:\" em \"Grupos de contas contábeis\".").arg(grupo));
    TInfoCampoFiltro conta;
    conta.Nome = QStringLiteral("Conta");
    conta.NomeCompleto = QStringLiteral("LCBA1.A01_CODCTA");
    conta.TipoDado = db::FieldType::String;
    conta.Tamanho = 31;
    const QString condicao = MontarFiltroSQL(QStringLiteral("Conta: ") + padroes.trimmed(), std::vector<TInfoCampoFiltro>{conta});
    // Text that is not blank can still produce no condition, so the result is checked as well as
    // the input.
    if (condicao.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Informe as contas do grupo \"%1:\" em \"Grupos de contas contábeis\".").arg(grupo));
    return condicao;
}

// Same rule as for the payments: the end is midnight after the last day, exclusive, so the whole
// last day is counted. The parameters occur in the statement independently of the group
// conditions, but setting a new SQL text should come before this call.
void PassarPeriodoDaRentabilidade(db::Dataset &movimento, const QDate &inicio, const QDate &fim)
{
    movimento.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(inicio, QTime(0, 0)));
    movimento.paramByName(QStringLiteral("Fim")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
}

TRelatorioRentabilidadeVisualizacao::TRelatorioRentabilidadeVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("RelatorioRentabilidadeVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório de Rentabilidade - Visualização"));
    ConsultaPrincipal(*this, Movimento, SqlDaRentabilidade());
    const double largura = 540;
    report::Page &pagina = PaginaComOpcoes(Relatorio, report::Orientation::Portrait, QString::fromUtf8("Relatório de Rentabilidade"), largura, 46, 24);
    const QString valor = QStringLiteral("[frpCampos.\"Valor\"]");
    // Gives the value on revenue rows and 0 on the others, so that a sum over all rows yields
    // revenue alone.
    const QString receita = QStringLiteral("IIF([frpCampos.\"Tipo\"] = 'Receitas', [frpCampos.\"Valor\"], 0)");
    report::Band &centro = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndCentro"), QRectF(0, 70, largura, 14));
    centro.setCondition(QStringLiteral("[frpCampos.\"CONTACC\"]"));
    centro.addMemo(QStringLiteral("grpCentro"), QRectF(0, 0, largura, 12), QStringLiteral("[frpCampos.\"CONTACC\"] [frpCampos.\"A09_DESCST\"]"));
    // The Tipo group sits inside the CONTACC group, so the headers are added from the outside in
    // and the footers further down from the inside out.
    report::Band &tipo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndTipo"), QRectF(0, 88, largura, 14));
    tipo.setCondition(QStringLiteral("[frpCampos.\"Tipo\"]"));
    tipo.addMemo(QStringLiteral("grpTipo"), QRectF(10, 0, 300, 12), QStringLiteral("[frpCampos.\"Tipo\"]"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 106, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.addMemo(QStringLiteral("detConta"), QRectF(20, 0, 100, 12), QStringLiteral("[frpCampos.\"A02_CODCTA\"]"));
    dados.addMemo(QStringLiteral("detNatureza"), QRectF(122, 0, 24, 12), QStringLiteral("[IIF([frpCampos.\"A01_NATCTA\"] = 'C', 'CR', 'DB')]"));
    dados.addMemo(QStringLiteral("detDescricao"), QRectF(148, 0, 270, 12), QStringLiteral("[frpCampos.\"A01_DESCTA\"]"));
    // the balance is credits less debits; the accounting form reads a debit as positive, so a
    // credit prints " CR" and the asterisk marks a balance against the account's nature
    dados.addMemo(QStringLiteral("detValor"), QRectF(420, 0, 120, 12),
                  QStringLiteral("[CONTABIL(0 - %1, [frpCampos.\"A01_NATCTA\"])]").arg(valor))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &totTipo = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalTipo"), QRectF(0, 124, largura, 14));
    totTipo.addMemo(QStringLiteral("totTipo"), QRectF(10, 0, 300, 12), QStringLiteral("Total de [frpCampos.\"Tipo\"]"));
    // The sign is dropped here because the caption already says which kind it is: expenses that
    // sum to -500 print as 500.
    totTipo.addMemo(QStringLiteral("totValorTipo"), QRectF(420, 0, 120, 12), Moeda(QStringLiteral("ABS(SUM(%1, bndDados))").arg(valor)))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // the result adds the expense's (negative) balance to the revenue; blank profitability
    // without revenue
    const auto resultado = [&](report::Band &b, const char *prefixo, double y) {
        const QString rec = QStringLiteral("SUM(%1, bndDados)").arg(receita), res = QStringLiteral("SUM(%1, bndDados)").arg(valor);
        b.addMemo(QStringLiteral("mem%1Resultado").arg(QLatin1String(prefixo)), QRectF(10, y, 100, 12), QStringLiteral("Resultado"));
        b.addMemo(QStringLiteral("%1Resultado").arg(QLatin1String(prefixo)), QRectF(112, y, 110, 12),
                  QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(res))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        b.addMemo(QStringLiteral("mem%1Rentabilidade").arg(QLatin1String(prefixo)), QRectF(240, y, 100, 12), QStringLiteral("Rentabilidade"));
        // The zero test appears twice on purpose: the outer one chooses the blank text, and the
        // inner one keeps the divisor at 1, so there is no division by zero even if both branches
        // of the IIF are evaluated.
        b.addMemo(QStringLiteral("%1Rentabilidade").arg(QLatin1String(prefixo)), QRectF(342, y, 110, 12),
                  QStringLiteral("[IIF(%1 = 0, '', FORMATFLOAT('#,##0.00', %2 / IIF(%1 = 0, 1, %1) * 100) + ' %')]").arg(rec, res))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    report::Band &totCentro = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalCentro"), QRectF(0, 142, largura, 14));
    resultado(totCentro, "tot", 0);
    // Three rows of 12 start at 0, 14 and 28, so the last ends at 40 and fits the height of 42.
    report::Band &geral = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndResultadoGeral"), QRectF(0, 160, largura, 42));
    geral.addMemo(QStringLiteral("memResultadoGeral"), QRectF(0, 0, 200, 12), QStringLiteral("Resultado Geral"));
    geral.addMemo(QStringLiteral("memReceitasGeral"), QRectF(10, 14, 100, 12), QStringLiteral("Receitas"));
    geral.addMemo(QStringLiteral("geralReceitas"), QRectF(112, 14, 110, 12), Moeda(QStringLiteral("ABS(SUM(%1, bndDados))").arg(receita)))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    geral.addMemo(QStringLiteral("memDespesasGeral"), QRectF(240, 14, 100, 12), QStringLiteral("Despesas"));
    geral.addMemo(QStringLiteral("geralDespesas"), QRectF(342, 14, 110, 12),
                  Moeda(QStringLiteral("ABS(SUM(IIF([frpCampos.\"Tipo\"] = 'Despesas', [frpCampos.\"Valor\"], 0), bndDados))")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    resultado(geral, "geral", 28);
}

TRelatorioRentabilidade::TRelatorioRentabilidade(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioRentabilidade"));
    setWindowTitle(QString::fromUtf8("Relatório de Rentabilidade"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaRentabilidade"));
    auto *grade = new QGridLayout(painel);
    grade->addWidget(Periodo(painel, QString::fromUtf8("Perríodo"), edtDataIni, edtDataFim), 0, 0);
    auto *grupos = new QGroupBox(QString::fromUtf8("Grupos de contas contábeis"), painel);
    grupos->setObjectName(QStringLiteral("grpGrupos"));
    auto *lg = new QGridLayout(grupos);
    edtReceitas = new QLineEdit(grupos);
    edtReceitas->setObjectName(QStringLiteral("edtReceitas"));
    edtDespesas = new QLineEdit(grupos);
    edtDespesas->setObjectName(QStringLiteral("edtDespesas"));
    auto *lblReceitas = new QLabel(QStringLiteral("Receitas:"), grupos);
    lblReceitas->setBuddy(edtReceitas);
    auto *lblDespesas = new QLabel(QStringLiteral("Despesas:"), grupos);
    lblDespesas->setBuddy(edtDespesas);
    lg->addWidget(lblReceitas, 0, 0);
    lg->addWidget(edtReceitas, 0, 1);
    lg->addWidget(lblDespesas, 1, 0);
    lg->addWidget(edtDespesas, 1, 1);
    grade->addWidget(grupos, 1, 0);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    modelos::GuardarDatas(Memoria, {edtDataIni, edtDataFim});
    // The object name is part of the key, giving "edtReceitas.Text", so it has to be set before
    // this loop and renaming an edit loses its stored text. The lambdas capture the pointer by
    // value because the loop variable is gone by the time they run.
    for (QLineEdit *e : {edtReceitas, edtDespesas})
        Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // SqlDaRentabilidade cannot be opened here, as its account conditions are not filled in
        // yet. This short query supplies CONTACC as the one field of Campos, without rows.
        Campos.setSql(QStringLiteral("select CONTACC from LCBA9 where 1 = 0"));
        Campos.open();
    }
    OcultarOrdem(*this);
    Inicializar();
    RestaurarMemorias();
}

QString TRelatorioRentabilidade::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período de: ") + Curta(edtDataIni->date()) + QString::fromUtf8(" até: ") + Curta(edtDataFim->date())
           + QStringLiteral("\r\nGrupos: Receita=") + edtReceitas->text() + QStringLiteral(" ; Despesas=") + edtDespesas->text();
}

// The two conditions are built just for the exception they may throw, and their results are
// dropped; AplicarFiltroNaQueryPrincipal reads the edits again and builds them anew.
TVisualizacaoDeRelatorio *TRelatorioRentabilidade::CriarTelaDeVisualizacao()
{
    // refused before anything is built: an empty group gives no condition
    CondicaoDoGrupoDeContas(QStringLiteral("Receitas"), edtReceitas->text());
    CondicaoDoGrupoDeContas(QStringLiteral("Despesas"), edtDespesas->text());
    return new TRelatorioRentabilidadeVisualizacao(ui::mainWindow());
}

// Completes the preview's statement: the user's filter and both account conditions replace their
// markers, and the values go in as parameters. It relies on the markers still being in the text,
// so it needs the statement as the preview's constructor set it. The period is left to
// PassarParametros.
void TRelatorioRentabilidade::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelatorioRentabilidadeVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    QString sql = tela->Movimento.sqlText();
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada filtro;
    if (!texto.isEmpty()) {
        filtro = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
        // CONTACC exists in both LCBA2 and LCBA9, so the bare name would be ambiguous in the
        // joined query. The pattern takes it with or without brackets, turning "[CONTACC]" into
        // "LCBA9.CONTACC", and the lookbehind leaves names that are already qualified, such as
        // "LCBA9.CONTACC", as they are.
        filtro.texto.replace(QRegularExpression(QStringLiteral("(?<![\\w.])\\[?CONTACC\\]?"), QRegularExpression::CaseInsensitiveOption),
                             QStringLiteral("LCBA9.CONTACC"));
    }
    // The marker stands in both halves of the union, so the filter restricts revenue and expenses
    // alike. The parentheses keep an "or" in the filter from escaping the period and account
    // conditions; with no filter the marker simply disappears.
    sql.replace(QStringLiteral("/*where*/"), filtro.texto.isEmpty() ? QString() : QStringLiteral("And (") + filtro.texto + u')', Qt::CaseInsensitive);
    // Each group passes its own name as second argument, because the values of the filter and of
    // both groups end up in the same statement and must not be confused.
    const TCondicaoParametrizada receitas = ParametrizarCondicao(CondicaoDoGrupoDeContas(QStringLiteral("Receitas"), edtReceitas->text()),
                                                                 QStringLiteral("Receitas"));
    const TCondicaoParametrizada despesas = ParametrizarCondicao(CondicaoDoGrupoDeContas(QStringLiteral("Despesas"), edtDespesas->text()),
                                                                 QStringLiteral("Despesas"));
    // Parenthesised for the same reason as the filter: with several accounts joined by "or", the
    // date limits would otherwise bind just to the last one.
    sql.replace(QStringLiteral("/*Receitas*/"), u'(' + receitas.texto + u')');
    sql.replace(QStringLiteral("/*Despesas*/"), u'(' + despesas.texto + u')');
    tela->Movimento.close();
    // The new text has to be set before the values are passed, since the parameters they belong to
    // exist in this text and not in the one it replaces.
    tela->Movimento.setSql(sql);
    PassarValoresDoFiltro(tela->Movimento, filtro);
    PassarValoresDoFiltro(tela->Movimento, receitas);
    PassarValoresDoFiltro(tela->Movimento, despesas);
}

// Needs the statement to be in its final form, because the dates are set on whatever text the
// preview's query holds at this point.
void TRelatorioRentabilidade::PassarParametros()
{
    if (auto *tela = qobject_cast<TRelatorioRentabilidadeVisualizacao *>(TelaDeVisualizacao))
        PassarPeriodoDaRentabilidade(tela->Movimento, edtDataIni->date(), edtDataFim->date());
}

// The hourglass object lives until the function returns, so it covers building the form, including
// the opening of Campos, as well as showing it. The requester's ownership moves into the form.
void AbrirRelatorioDePagamentosPorForma(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelatorioDePagamentosPorForma(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioRentabilidade(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelatorioRentabilidade(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf

/*
 * Builds the PIS and COFINS report per DACON line, in an analytic form listing documents by
 * account and a synthetic form with one total per line. The options window collects the period and
 * hands it as parameters to the preview window, whose Movimento query joins sales and purchases
 * into one row set. When pages are prepared, Rateadas reads those rows and works out each one's
 * share of the document's item sum, and the result takes the place of the raw query under the name
 * "frpCampos". The layouts depend on that name, on the added "Valor" column and on the statement's
 * row order, because their groups break when a value changes. One flag, sintetico, picks the
 * matching statement, layout, title and object name.
 */
#include "fiscal/federais/ApuracaoPISPorDacon.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/TabelaDoRelatorio.h"
#include "fiscal/federais/FormaDosRelatoriosFederais_p.h"
#include "fiscal/federais/RateioDacon.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include <cmath>
#include <map>
#include <tuple>

namespace fiscal::federais {

namespace pis_por_dacon {

// A side: the period's documents of its kinds, their item sums by DACON line beside each of their
// cost-centre lines (a document without those lines has no row); the shares are spread after
// reading, over the sum of the lines.
QString Lado(bool vendas, bool sintetico)
{
    const QString t = vendas ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // The end is exclusive and one day later, so documents with a time of day on the last date
    // still count: with DataFim at 31/01 00:00 the test is DATAEMI < 01/02 00:00. The alias is
    // left open because the same test serves the outer documents and the inner item sum.
    const QString periodo = QStringLiteral("%1.DATAEMI >= :DataIni and %1.DATAEMI < dateadd(day, 1, :DataFim)");
    const QString descricao = sintetico ? QStringLiteral(", dc.[Descrição]") : QString();
    // The joins multiply: a document with two item sums and three cost-centre lines gives six
    // rows, each repeating the whole ValorDosItens. That column must therefore not be added up as
    // it stands; Rateadas turns it into shares. The inner select repeats the period test so that
    // only items of the period's documents are summed, while the kind of document is tested
    // outside.
    QString sql = QString::fromUtf8(
        "select '%TITULO%' as Tabela, d.DATAEMI as dataemi, d.NUMINT as numint, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc,\n"
        "  d.%PESSOA% as Cadastro, c.NOMECAD as Nomecad, d.HISTORICO as historico, i.Valor as ValorDosItens, cc.VALOR as ValorDoCentro, i.dacon as Dacon,\n"
        "  i.[Crédito Pis] as [Crédito Pis], cc.CONTACC as contacc, l.A09_DESCST as a09_descst%DESCRICAOFORA%\n"
        "from %T% d left join CADASTRO c on c.NUMCAD = d.%PESSOA%\n"
        "inner join (select e.NUMINT as NUMINT, r.dacon as dacon, r.[Crédito PIS] as [Crédito Pis]%DESCRICAODENTRO%,\n"
        "    sum(coalesce(e.QTDE, 0) * coalesce(e.VALOR, 0)) as Valor\n"
        "  from %T%IT e inner join %T% x on x.NUMINT = e.NUMINT left join REF r on r.Numref = e.NUMREF%DACON%\n"
        "  where %PERIODOX% group by e.NUMINT, r.dacon, r.[Crédito PIS]%DESCRICAO%) i on i.NUMINT = d.NUMINT\n"
        "inner join %T%CC cc on cc.NUMDOC = d.NUMINT\n"
        "left join LCBA9 l on l.CONTACC = cc.CONTACC\n"
        "where d.Tipo in (%TIPOS%) and %PERIODOD%%CREDITO%\n");
    sql.replace(QStringLiteral("%TITULO%"), vendas ? QString::fromUtf8("Débito PIS/COFINS") : QString::fromUtf8("Crédito PIS/COFINS"));
    sql.replace(QStringLiteral("%PESSOA%"), vendas ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    sql.replace(QStringLiteral("%DESCRICAOFORA%"), sintetico ? QString::fromUtf8(", i.[Descrição] as [Descrição]") : QString());
    sql.replace(QStringLiteral("%DESCRICAODENTRO%"), sintetico ? QString::fromUtf8(", dc.[Descrição] as [Descrição]") : QString());
    sql.replace(QStringLiteral("%DACON%"), sintetico ? QString::fromUtf8(" left join DACON dc on dc.[Número] = r.dacon") : QString());
    // This marker feeds the inner group by, which must name the description as soon as the inner
    // select list carries it. The closing percent sign keeps it distinct from the two longer
    // DESCRICAO markers.
    sql.replace(QStringLiteral("%DESCRICAO%"), descricao);
    sql.replace(QStringLiteral("%PERIODOX%"), periodo.arg(QStringLiteral("x")));
    sql.replace(QStringLiteral("%PERIODOD%"), periodo.arg(QStringLiteral("d")));
    sql.replace(QStringLiteral("%TIPOS%"), vendas ? QString::fromUtf8("'Venda', 'Venda e serviço', 'Nota de serviço', 'Devolução'")
                                                   : QString::fromUtf8("'Nota de serviço', 'Entrada'"));
    // only the products that give credit count among the purchases
    sql.replace(QStringLiteral("%CREDITO%"), vendas ? QString() : QString::fromUtf8(" and i.[Crédito Pis] = 'S'"));
    // The table name also forms those of the item and cost-centre tables, so DOCREC yields
    // DOCRECIT and DOCRECCC.
    sql.replace(QStringLiteral("%T%"), t);
    return sql;
}

// Whole cents keep binary fractions out of the spreading: 0.29 * 100 comes out just under 29 as a
// double, and rounding gives 29 where truncation would give 28. A null amount counts as zero.
std::int64_t Centavos(const QVariant &v)
{
    return v.isNull() ? 0 : std::llround(v.toDouble() * 100);
}

// Every row read with its share in "Valor", in the statement's order; a document whose lines add
// up to nothing is refused, naming it.
std::unique_ptr<report::ReportDataset> Rateadas(db::Dataset &d)
{
    QStringList campos;
    for (int i = 0; i < d.fieldCount(); ++i)
        campos << d.field(i).fieldName();
    const qsizetype itens = campos.indexOf(QStringLiteral("ValorDosItens"), Qt::CaseInsensitive);
    const qsizetype centro = campos.indexOf(QStringLiteral("ValorDoCentro"), Qt::CaseInsensitive);
    // The four columns that identify one item sum. The credit flag belongs here because the
    // statement groups by it too: a sale with both kinds of product on the same DACON line has two
    // sums, and merging them would spread only the first.
    const qsizetype chaves[] = {campos.indexOf(QStringLiteral("Tabela")), campos.indexOf(QStringLiteral("numint")),
                                campos.indexOf(QStringLiteral("Dacon")), campos.indexOf(QString::fromUtf8("Crédito Pis"))};
    std::vector<QVariantList> linhas;
    // a document's item sum of a line, and the rows of its cost-centre lines
    using TChave = std::tuple<QString, qint64, QString, QString>;
    std::map<TChave, std::vector<size_t>> grupos;
    if (!d.isActive())
        d.open();
    // Rows are kept whole in reading order and the groups hold just their indexes, so the map's
    // own sorting never disturbs the order the report bands need.
    for (d.first(); !d.eof(); d.next()) {
        QVariantList l;
        for (int i = 0; i < d.fieldCount(); ++i)
            l << d.field(i).value();
        const QVariant dacon = l.value(chaves[2]);
        grupos[{l.value(chaves[0]).toString(), l.value(chaves[1]).toLongLong(), dacon.isNull() ? QString() : u'#' + dacon.toString(),
                l.value(chaves[3]).toString()}]
            .push_back(linhas.size());
        linhas.push_back(std::move(l));
    }
    for (const auto &[chave, rows] : grupos) {
        std::vector<std::int64_t> valores;
        for (size_t r : rows)
            valores.push_back(Centavos(linhas[r].value(centro)));
        // The item sum is the same on each row of a group, so the first row supplies it. For items
        // of 50.00 over centre lines of 30.00 and 70.00 the call receives 5000 and {3000, 7000}.
        // The document number goes along for the refusal message.
        const std::vector<std::int64_t> partes = RatearPorCentroDeCusto(Centavos(linhas[rows.front()].value(itens)), valores, std::get<1>(chave));
        // Needs one part per row, in the order the values were passed. As each row sits in exactly
        // one group, it gains exactly one extra value, in line with the column name appended
        // below; a part of 1500 is stored as 15.00.
        for (size_t i = 0; i < rows.size(); ++i)
            linhas[rows[i]] << static_cast<double>(partes[i]) / 100;
    }
    campos << QStringLiteral("Valor");
    return std::make_unique<TTabelaDoRelatorio>(QStringLiteral("frpCampos"), std::move(campos), std::move(linhas));
}

// Returns report expression text, not a number; the engine evaluates it while printing. The
// argument goes in without parentheses, so it has to be a single field or function call: a sum
// such as "a + b" would have only its last term multiplied. For a Valor of 200.00, PIS is 3.30 and
// COFINS 15.20.
QString PIS(const QString &v) { return QStringLiteral("%1 * 1.65 / 100").arg(v); }
QString COFINS(const QString &v) { return QStringLiteral("%1 * 7.6 / 100").arg(v); }

// Nests two groups, the side (debit or credit) and then the account, with a total under each
// account. The statement's order by has to start with the same two columns, or a group would break
// and total more than once.
void MontarAnalitico(report::Report &r, const QString &titulo)
{
    constexpr double largura = 700;
    report::Page &p = modelos::PaginaComTitulo(r, report::paper::Letter, report::Orientation::Portrait, titulo, largura);
    p.setMargins(QMarginsF(report::mmToUnits(10), report::mmToUnits(10), report::mmToUnits(10), report::mmToUnits(10)));
    modelos::OpcoesNoTitulo(p, largura, 34, 12);
    report::Band &tabela = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndTabela"), QRectF(0, 60, largura, 16));
    tabela.setCondition(CampoDoRelatorio("Tabela"));
    MemoDoRelatorio(tabela, QStringLiteral("grpTabela"), 0, largura, CampoDoRelatorio("Tabela"), false, true).setFillColor(modelos::kCinzaDasLinhasPares);
    // Twice the height of a text row: the account's name above, the column headings 16 units below
    // it, so the headings return with each account.
    report::Band &centro = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCentro"), QRectF(0, 80, largura, 32));
    centro.setCondition(CampoDoRelatorio("contacc"));
    MemoDoRelatorio(centro, QStringLiteral("grpCentro"), 0, 500, CampoDoRelatorio("contacc") + QStringLiteral(" - ") + CampoDoRelatorio("a09_descst"), false, true);
    struct TColuna {
        const char *Nome, *Titulo;
        QString Expressao;
        double X, Largura;
        bool Direita;
    };
    // One table drives both headings and detail cells, which keeps them aligned. The money totals
    // in the account footer repeat the X and width of Valor, PIS and COFINS by hand, so a change
    // here has to be made there as well.
    const std::vector<TColuna> colunas{
        {"Emissao", "Emissão", QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', %1)]").arg(CampoDoRelatorio("dataemi")), 0, 52, false},
        {"Interno", "Interno", CampoDoRelatorio("numint"), 54, 40, true},
        {"Documento", "Documento", CampoDoRelatorio("coddoc") + u' ' + CampoDoRelatorio("numdoc") + u' ' + CampoDoRelatorio("serdoc"), 98, 80, false},
        {"Cadastro", "Cadastro", CampoDoRelatorio("Nomecad"), 180, 140, false},
        {"Historico", "Histórico", CampoDoRelatorio("historico"), 322, 140, false},
        {"Valor", "Valor", DinheiroDoRelatorio(CampoDoRelatorio("Valor")), 464, 64, true},
        {"Codigo", "Código", CampoDoRelatorio("Dacon"), 532, 36, true},
        {"PIS", "PIS", DinheiroDoRelatorio(PIS(CampoDoRelatorio("Valor"))), 570, 62, true},
        {"COFINS", "COFINS", DinheiroDoRelatorio(COFINS(CampoDoRelatorio("Valor"))), 636, 64, true},
    };
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 116, largura, 14));
    dados.setDataset(QStringLiteral("frpCampos"));
    for (const TColuna &c : colunas) {
        MemoDoRelatorio(centro, QStringLiteral("cab") + QString::fromUtf8(c.Nome), c.X, c.Largura, QString::fromUtf8(c.Titulo), c.Direita, true, 16);
        MemoDoRelatorio(dados, QStringLiteral("det") + QString::fromUtf8(c.Nome), c.X, c.Largura, c.Expressao, c.Direita);
    }
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalCentro"), QRectF(0, 134, largura, 16));
    // The footer's taxes are computed on the summed Valor rather than by adding up the lines'
    // taxes, so rounding in the printed lines does not build up in the total.
    const QString soma = QStringLiteral("SUM(%1, bndDados)").arg(CampoDoRelatorio("Valor"));
    MemoDoRelatorio(rodape, QStringLiteral("totValor"), 464, 64, DinheiroDoRelatorio(soma), true, true);
    MemoDoRelatorio(rodape, QStringLiteral("totPIS"), 570, 62, DinheiroDoRelatorio(PIS(soma)), true, true);
    MemoDoRelatorio(rodape, QStringLiteral("totCOFINS"), 636, 64, DinheiroDoRelatorio(COFINS(soma)), true, true);
    report::Band &resumo = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 154, largura, 16));
    // Counts printed rows, not documents: one document with two DACON lines and three cost-centre
    // lines adds six.
    MemoDoRelatorio(resumo, QStringLiteral("memTotalDeRegistros"), 0, 300, QStringLiteral("Total de registros = [COUNT(bndDados)]"));
}

// Prints one row per DACON line within each side. The visible row is the group footer, since the
// sums are complete only after the group's last detail row.
void MontarSintetico(report::Report &r, const QString &titulo)
{
    constexpr double largura = 680;
    report::Page &p = modelos::PaginaComTitulo(r, report::paper::A4, report::Orientation::Portrait, titulo, largura);
    modelos::OpcoesNoTitulo(p, largura, 34, 12);
    report::Band &tabela = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndTabela"), QRectF(0, 60, largura, 32));
    tabela.setCondition(CampoDoRelatorio("Tabela"));
    MemoDoRelatorio(tabela, QStringLiteral("grpTabela"), 0, largura, CampoDoRelatorio("Tabela"), false, true);
    const struct {
        const char *Nome, *Titulo;
        double X, Largura;
        bool Direita;
    } colunas[] = {{"Descricao", "Descrição", 0, 300, false}, {"Valor", "Valor", 302, 90, true}, {"Codigo", "Código", 396, 50, true},
                   {"PIS", "PIS", 450, 110, true},           {"COFINS", "COFINS", 564, 116, true}};
    for (const auto &c : colunas)
        MemoDoRelatorio(tabela, QStringLiteral("cab") + QString::fromUtf8(c.Nome), c.X, c.Largura, QString::fromUtf8(c.Titulo), c.Direita, true, 16);
    // Without height because it only defines where a DACON group starts; the headings stand in the
    // side's band and so appear once per side.
    report::Band &dacon = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndDacon"), QRectF(0, 96, largura, 0));
    dacon.setCondition(CampoDoRelatorio("Dacon"));
    // the lines run under the totals, printing nothing
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 100, largura, 0));
    dados.setDataset(QStringLiteral("frpCampos"));
    report::Band &linha = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDacon"), QRectF(0, 104, largura, 14));
    const QString soma = QStringLiteral("SUM(%1, bndDados)").arg(CampoDoRelatorio("Valor"));
    // Description and code can be read in the footer because they belong to the DACON line and do
    // not vary within its group.
    MemoDoRelatorio(linha, QStringLiteral("totDescricao"), 0, 300, CampoDoRelatorio("Descrição"));
    MemoDoRelatorio(linha, QStringLiteral("totValor"), 302, 90, DinheiroDoRelatorio(soma), true);
    MemoDoRelatorio(linha, QStringLiteral("totCodigo"), 396, 50, CampoDoRelatorio("Dacon"), true);
    MemoDoRelatorio(linha, QStringLiteral("totPIS"), 450, 110, DinheiroDoRelatorio(PIS(soma)), true);
    MemoDoRelatorio(linha, QStringLiteral("totCOFINS"), 564, 116, DinheiroDoRelatorio(COFINS(soma)), true);
}

// The text is UTF-8 in a plain char pointer, so callers must convert it with fromUtf8 or the
// accents break.
const char *Titulo(bool sintetico)
{
    return sintetico ? "Apuração analítica de PIS / COFINS por Dacon Sintético" : "Apuração analítica de PIS / COFINS por Dacon";
}

}

// Wrapping the union in "s" lets one filter reach both sides through the names of the first
// select. Tabela runs descending so that "Débito PIS/COFINS" comes before "Crédito PIS/COFINS".
// The columns after it follow the groups of the matching layout; changing one calls for changing
// the other.
QString SqlDaApuracaoPorDacon(bool sintetico)
{
    return QStringLiteral("select * from (\n") + pis_por_dacon::Lado(true, sintetico) + QStringLiteral("union all\n")
           + pis_por_dacon::Lado(false, sintetico)
           // a line without DACON first on every engine
           + (sintetico ? QStringLiteral(") s /*where*/\norder by Tabela desc, case when Dacon is null then 0 else 1 end, Dacon")
                        : QStringLiteral(") s /*where*/\norder by Tabela desc, contacc, case when Dacon is null then 0 else 1 end, Dacon, dataemi, numint"));
}

TApuracaoDePISXDaconVisualizacao::TApuracaoDePISXDaconVisualizacao(QWidget *dono, bool sintetico) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(sintetico ? QStringLiteral("ApuracaoDePISXDaconSinteticoVisualizacao") : QStringLiteral("ApuracaoDePISXDaconVisualizacao"));
    setWindowTitle(QString::fromUtf8(pis_por_dacon::Titulo(sintetico)));
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    Movimento.setCommandTimeout(0);
    Movimento.setSql(SqlDaApuracaoPorDacon(sintetico));
    // The raw query holds the name only until PrepararPaginas replaces it; it has no "Valor"
    // column, so the layout cannot be printed from it directly.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Consultas << &Movimento;
    const QString titulo = QString::fromUtf8(pis_por_dacon::Titulo(sintetico));
    if (sintetico)
        pis_por_dacon::MontarSintetico(Relatorio, titulo);
    else
        pis_por_dacon::MontarAnalitico(Relatorio, titulo);
}

// The period's parameters must be set on Movimento beforehand, as the query is opened here if it
// is not yet active.
bool TApuracaoDePISXDaconVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    // The name has to be freed first, whether the raw query or the shared rows of an earlier run
    // hold it. The report then owns the new rows, which no longer depend on the query's cursor.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(pis_por_dacon::Rateadas(Movimento));
    return TVisualizacaoDeRelatorioFrp3::PrepararPaginas(destino);
}

TApuracaoDePISXDacon::TApuracaoDePISXDacon(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, bool sintetico)
    : TRelatorioFrp3(dono, false, std::move(solicitante)), Sintetico(sintetico)
{
    setObjectName(sintetico ? QStringLiteral("ApuracaoDePISXDaconSintetico") : QStringLiteral("ApuracaoDePISXDacon"));
    setWindowTitle(QString::fromUtf8(pis_por_dacon::Titulo(sintetico)));
    // Creates the two date editors and fills both pointers, so it must run before anything that
    // uses them, such as the storage of the dates below.
    auto *periodo = PeriodoDoRelatorio(pgnOpcoes, QString::fromUtf8("Período de emissão"), edtDataIni, edtDataFim);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(periodo);
    modelos::GuardarDatas(Memoria, {edtDataIni, edtDataFim});
    // the main statement's columns, no row
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        QString sql = SqlDaApuracaoPorDacon(sintetico);
        // No row can pass: numint comes from an inner join on that same column, which a null never
        // satisfies. The columns still arrive with their real names and types for the filter.
        sql.replace(QStringLiteral("/*where*/"), QStringLiteral("where s.numint is null"));
        Campos.setSql(sql);
        // Any valid date would do here; the parameters need a value before opening, but the result
        // is empty whatever the period.
        Campos.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
    }
    // The user gets no choice of order, because the groups of both layouts rely on the one fixed
    // in the statement.
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
    // Comes last so that the remembered dates go into editors already created and registered.
    RestaurarMemorias();
}

QString TApuracaoDePISXDacon::DescricaoDasOpcoes()
{
    return DescricaoDoPeriodo(edtDataIni->date(), edtDataFim->date());
}

// Passes the form on so that the preview's statement and layout match this window. The main window
// becomes the Qt parent.
TVisualizacaoDeRelatorio *TApuracaoDePISXDacon::CriarTelaDeVisualizacao()
{
    return new TApuracaoDePISXDaconVisualizacao(ui::mainWindow(), Sintetico);
}

void TApuracaoDePISXDacon::PassarParametros()
{
    auto *tela = qobject_cast<TApuracaoDePISXDaconVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    // Both dates go in at midnight. The statement itself adds the day to DataFim, so passing 23:59
    // here would let in nearly all of the following day.
    tela->Movimento.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataIni->date(), QTime(0, 0)));
    tela->Movimento.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDataFim->date(), QTime(0, 0)));
}

// Differs from its base only in the flag, from which the base constructor derives the object name,
// the title and the statement.
TApuracaoDePISXDaconSintetico::TApuracaoDePISXDaconSintetico(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TApuracaoDePISXDacon(dono, std::move(solicitante), true)
{
}

void AbrirApuracaoDePISXDacon(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TApuracaoDePISXDacon(ui::mainWindow(), std::move(solicitante)));
}

void AbrirApuracaoDePISXDaconSintetico(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TApuracaoDePISXDaconSintetico(ui::mainWindow(), std::move(solicitante)));
}

}

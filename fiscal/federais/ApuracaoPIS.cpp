/*
 * Prints the PIS and COFINS report, in one form for what gives credit or debit and another for
 * what does not. A TFormaDaApuracaoPIS drives both: it picks the SQL conditions, the group titles
 * and the summary texts. The options form creates the preview with its own Forma and passes the
 * period as parameters. The preview runs one main query with three detail queries under it, and
 * adds up balances as the detail bands print. The first letter of the Tabela column ties these
 * together: R is a debit, C and D are credits, in the layout and in the sums alike.
 */
#include "fiscal/federais/ApuracaoPIS.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "fiscal/federais/FormaDosRelatoriosFederais_p.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace fiscal::federais {

namespace apuracao_pis {

// The purchase and sale titles are data as well as text. They become the Tabela column, and their
// initials C and R decide the group, the headings and the balance a row goes to, so a reworded
// title has to keep its initial.
const TFormaDaApuracaoPIS kComCredito{"RelatorioApuracaoPIS",
                                      "Custos geradores de crédito de PIS",
                                      "Receitas geradores de dédito de PIS",
                                      false,
                                      "Apuração Geral do Crédito/Débito de PIS",
                                      "Apuração Geral do Crédito/Débito de COFINS",
                                      "PIS a Recuperar/Pagar",
                                      "COFINS a Recuperar/Pagar"};
// SemCredito turns the conditions round and leaves depreciation out. Nome becomes the window's
// object name, under which its settings are stored, so the two forms keep separate ones.
const TFormaDaApuracaoPIS kSemCredito{"RelatorioApuracaoPISSemCredito",
                                      "Custos sem crédito de PIS",
                                      "Receitas sem débito de PIS",
                                      true,
                                      "Apuração Geral dos documentos sem Crédito/Débito de PIS",
                                      "Apuração Geral dos documentos sem Crédito/Débito de COFINS",
                                      "PIS não aproveitado",
                                      "COFINS não aproveitado"};

// Both rates are fractions, put into the SQL through QString::number, which writes a decimal point
// whatever the locale. The statement that feeds the filter's fields repeats the PIS rate as a
// literal.
constexpr double kAliquotaPIS = 0.0165;
constexpr double kAliquotaCOFINS = 0.076;

// A side's part: the document's value, the part taken and the taxes at the fixed rates.
QString ParteDoLado(const TFormaDaApuracaoPIS &forma, bool compras)
{
    // VALORLCTO stands in only when TOTITENS is null; a TOTITENS of zero stays zero.
    const QString valor = QStringLiteral("coalesce(d.TOTITENS, d.VALORLCTO)");
    const QString base = QStringLiteral("coalesce(d.[Base PIS], 0)");
    // The two forms split a document between them. With a value of 1000.00 and a PIS base of
    // 600.00, the credit form takes 600.00 (PIS 9.90, COFINS 45.60) and the other takes 400.00
    // (PIS 6.60, COFINS 30.40). With no base, the whole value goes to the form without credit.
    const QString participacao =
        forma.SemCredito ? QStringLiteral("case when %2 = 0 then %1 else %1 - %2 end").arg(valor, base) : base;
    // Purchases count by entry date, falling back to the issue date when there is none; sales
    // count by issue date.
    const QString data = compras ? QStringLiteral("coalesce(d.DATENT, d.DATAEMI)") : QStringLiteral("d.DATAEMI");
    QString tomado;
    // A purchase enters this form if part of its value is outside the base or if its supplier is
    // marked 'N'. The brackets keep that "or" from escaping the period and status conditions
    // joined to it by "and".
    if (forma.SemCredito)
        tomado = compras ? QStringLiteral("(%1 - %2 > 0 or f.[Crédito PIS] = 'N')").arg(valor, base) : QStringLiteral("%1 - %2 > 0").arg(valor, base);
    else
        tomado = compras ? QStringLiteral("%1 > 0 and f.[Crédito PIS] = 'S'").arg(base) : QStringLiteral("%1 > 0").arg(base);
    // All arguments go in a single arg call, so a placeholder is never looked for inside text
    // already inserted. FORNEC is joined on the left so that a purchase whose supplier has no row
    // there can still appear in the form without credit; the credit form needs its 'S' and so
    // drops it. The period runs up to the midnight after DATAFIM, which takes in the whole last
    // day.
    return QString::fromUtf8(
               "select '%1' as Tabela, '%2' as _Tabela,\n"
               "  coalesce(d.CODDOC, '') + coalesce(ltrim(cast(d.NUMDOC as varchar(20))), '') + coalesce(d.SERDOC, '') as Documento,\n"
               "  d.NUMINT as numint, d.%3 as NUMCAD, c.NOMECAD as NOMECAD, %4 as [Emissão], %5 as Valor, %6 as [Participação],\n"
               "  %6 * %7 as PIS, %6 * %8 as COFINS\n"
               "from %2 d left join CADASTRO c on c.NUMCAD = d.%3%9\n"
               "where %4 >= :DATAINI and %4 < dateadd(day, 1, :DATAFIM) and %10 and coalesce(d.SITPGTO, '') not in ('C', 'I')\n")
        .arg(QString::fromUtf8(compras ? forma.TituloDasCompras : forma.TituloDasVendas), compras ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"),
             compras ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"), data, valor, participacao, QString::number(kAliquotaPIS),
             QString::number(kAliquotaCOFINS),
             compras ? QStringLiteral(" left join FORNEC f on f.FORNECEDOR = d.FORNECEDOR") : QString(), tomado);
}

// The period's depreciation of the assets that give credit, acquired after April 2004.
QString ParteDaDepreciacao()
{
    // Has the same eleven columns in the same order as ParteDoLado, as the union requires, with
    // typed nulls where an asset has no document or person. The null _Tabela and numint also mean
    // that no category, account or cost centre can match the row. The whole posting is the part
    // taken: 500.00 gives PIS 8.25 and COFINS 38.00.
    return QString::fromUtf8(
               "select 'Depreciação no período' as Tabela, cast(null as varchar(10)) as _Tabela, b.CODCTA as Documento, cast(null as int) as numint,\n"
               "  cast(null as int) as NUMCAD, cast(null as varchar(60)) as NOMECAD, l.DATALCT as [Emissão], l.VALORDP as Valor,\n"
               "  l.VALORDP as [Participação], l.VALORDP * %1 as PIS, l.VALORDP * %2 as COFINS\n"
               "from LCTBEM l inner join BENS b on b.NUMBEM = l.NUMBEM\n"
               "where l.OCORRENCIA = '1' and l.DATALCT >= :DATAINI and l.DATALCT < dateadd(day, 1, :DATAFIM)\n"
               "  and b.DTAAQS >= :AQUISICAO and b.[Crédito PIS] = 'S'\n")
        .arg(QString::number(kAliquotaPIS), QString::number(kAliquotaCOFINS));
}

// The parameters of the three detail statements carry the names of the main query's columns
// _Tabela and numint, which identify the document being printed. Renaming a column there means
// renaming the parameter here. The distinct lists a category once even when several apportionment
// rows share it.
const char *const kCategorias =
    "select distinct e.CONTAEV as CONTAEV, e.DESCEVENTO as DESCEVENTO from DOCFINGCLS g inner join EVENTO e on e.CONTAEV = g.CONTAEV\n"
    "where g.TABELA = :_TABELA and g.NUMINT = :NUMINT order by 1";
// the document's provision posting, by the key its side keeps
const char *const kContasContabeis =
    "select distinct l.A02_CODCTA as A02_CODCTA, a.A01_DESCTA as A01_DESCTA from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT\n"
    "left join LCBA1 a on a.A01_CODCTA = l.A02_CODCTA and a.NUMPLC = l.NUMPLC\n"
    "where h.Tipo = 'Provisão' and ((:_TABELA = 'DOCREC' and h.ChaveDocrec = :NUMINT) or (:_TABELA = 'DOCRECVC' and h.ChaveDocrecvc = :NUMINT)\n"
    "  or (:_TABELA = 'DOCPAG' and h.ChaveDocpag = :NUMINT) or (:_TABELA = 'DOCPAGVC' and h.ChaveDocpagvc = :NUMINT)) order by 1";
// The inner join leaves out apportionment rows whose cost centre is not in LCBA9.
const char *const kCentroDeCusto =
    "select distinct c.CONTACC as CONTACC, c.A09_DESCST as A09_DESCST from DOCFINGCLS g inner join LCBA9 c on c.CONTACC = g.CONTACC\n"
    "where g.TABELA = :_TABELA and g.NUMINT = :NUMINT order by 1";

// Width shared by all bands; the last column starts at 596 and is 164 wide, ending exactly here.
constexpr double kLargura = 760;

// "R" revenues are debits; costs and depreciation credits
QString EhDebito() { return QStringLiteral("COPY(%1, 1, 1) = 'R'").arg(CampoDoRelatorio("Tabela")); }
// Takes the credit text first, but the expression tests for a debit, so the two are swapped when
// they are filled in.
QString PorTipo(const char *credito, const char *debito)
{
    return QStringLiteral("[IIF(%1, '%2', '%3')]").arg(EhDebito(), QString::fromUtf8(debito), QString::fromUtf8(credito));
}

// Builds the bands from top to bottom: credit or debit group, title group, row, the row's three
// details, and summary. The groups break on a change of value only, so they rely on the query's
// order by Tabela. Custos, Depreciação and Receitas sort in that order, which keeps the two credit
// titles together.
void MontarLayout(report::Report &r, const TFormaDaApuracaoPIS &forma)
{
    report::Page &p = modelos::PaginaComTitulo(r, report::paper::A4, report::Orientation::Landscape,
                                               QString::fromUtf8("Relatório de Apuração do PIS e COFINS"), kLargura);
    modelos::OpcoesNoTitulo(p, kLargura, 34, 12);
    // credits and debits
    report::Band &tipo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndTipo"), QRectF(0, 60, kLargura, 4));
    // Here 'D' means debit and 'C' credit, unlike the initials in Tabela, where D is depreciation
    // and falls on the credit side.
    tipo.setCondition(QStringLiteral("IIF(%1, 'D', 'C')").arg(EhDebito()));
    report::Band &tabela = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndTabela"), QRectF(0, 66, kLargura, 36));
    tabela.setCondition(CampoDoRelatorio("Tabela"));
    MemoDoRelatorio(tabela, QStringLiteral("grpTabela"), 0, 400, CampoDoRelatorio("Tabela"), false, true);
    struct TColuna {
        const char *Nome;
        QString Titulo, Expressao;
        double X, Largura;
        bool Direita;
    };
    // One table feeds both the headings and the row cells, so they stay aligned. Headings are
    // expressions because they vary by title: a depreciation row carries an account code and a
    // posting date where the others have a document and an issue date. The two balance columns
    // show the running total of the row's own side.
    const std::vector<TColuna> colunas{
        {"Documento", QStringLiteral("[IIF(COPY(%1, 1, 1) = 'D', 'Conta Contábil', 'Documento')]").arg(CampoDoRelatorio("Tabela")), CampoDoRelatorio("Documento"), 0, 110,
         false},
        {"Emissao", QStringLiteral("[IIF(COPY(%1, 1, 1) = 'D', 'Data Lançamento', 'Emissão')]").arg(CampoDoRelatorio("Tabela")),
         QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', %1)]").arg(CampoDoRelatorio("Emissão")), 112, 62, false},
        {"Valor", QStringLiteral("Valor"), DinheiroDoRelatorio(CampoDoRelatorio("Valor")), 176, 70, true},
        {"Participacao", QString::fromUtf8("Participação"), DinheiroDoRelatorio(CampoDoRelatorio("Participação")), 248, 70, true},
        {"PIS", PorTipo("Créditos PIS", "Débitos PIS"), DinheiroDoRelatorio(CampoDoRelatorio("PIS")), 320, 62, true},
        {"COFINS", PorTipo("Créditos COFINS", "Débitos COFINS"), DinheiroDoRelatorio(CampoDoRelatorio("COFINS")), 384, 66, true},
        {"SaldoPIS", QStringLiteral("Saldo PIS"), DinheiroDoRelatorio(QStringLiteral("IIF(%1, [SaldoDebitos], [SaldoCreditos])").arg(EhDebito())), 452, 66, true},
        {"SaldoCOFINS", QStringLiteral("Saldo COFINS"),
         DinheiroDoRelatorio(QStringLiteral("IIF(%1, [SaldoDebitosCOFINS], [SaldoCreditosCOFINS])").arg(EhDebito())), 520, 70, true},
        {"Cadastro", QStringLiteral("Cadastro"), CampoDoRelatorio("NUMCAD") + QStringLiteral(" - ") + CampoDoRelatorio("NOMECAD"), 596, 164, false},
    };
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 106, kLargura, 16));
    dados.setDataset(QStringLiteral("frpCampos"));
    for (const TColuna &c : colunas) {
        // The headings go into the title group's band, 18 below the title, and so repeat with each
        // title.
        MemoDoRelatorio(tabela, QStringLiteral("cab") + QString::fromUtf8(c.Nome), c.X, c.Largura, c.Titulo, c.Direita, true, 18);
        MemoDoRelatorio(dados, QStringLiteral("det") + QString::fromUtf8(c.Nome), c.X, c.Largura, c.Expressao, c.Direita);
    }
    // the document's categories, accounts and cost centres under it
    const struct {
        const char *Banda, *Dataset, *Codigo, *Descricao;
    } detalhes[] = {{"bndCategorias", "frpCategorias", "CONTAEV", "DESCEVENTO"},
                    {"bndContasContabeis", "frpContasContabeis", "A02_CODCTA", "A01_DESCTA"},
                    {"bndCentroDeCusto", "frpCentroDeCusto", "CONTACC", "A09_DESCST"}};
    // The detail bands start at 126, 142 and 158, leaving y at 174 and the summary at 178. A
    // further detail band pushes the summary down by itself.
    double y = 126;
    for (const auto &d : detalhes) {
        report::Band &b = p.addBand(report::BandType::DetailData, QString::fromUtf8(d.Banda), QRectF(0, y, kLargura, 15));
        b.setDataset(QString::fromUtf8(d.Dataset));
        // Dropping the "frp" prefix gives names such as detCategorias.
        MemoDoRelatorio(b, QStringLiteral("det") + QString::fromUtf8(d.Dataset).mid(3), 20, 500,
             QStringLiteral("[%1.\"%2\"] - [%1.\"%3\"]").arg(QString::fromUtf8(d.Dataset), QString::fromUtf8(d.Codigo), QString::fromUtf8(d.Descricao)));
        y += 16;
    }
    report::Band &resumo = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, y + 4, kLargura, 132));
    // The suffix completes the names of the report variables that Somar sets: empty for PIS, as in
    // SaldoCreditosTotal, and COFINS for the other, as in SaldoCreditosTotalCOFINS. The second
    // block's last row starts at 68 + 48 = 116, inside the band's height of 132.
    const struct {
        const char *Sufixo, *Titulo, *Saldo;
        double Y;
    } blocos[] = {{"", forma.TituloDoPIS, forma.SaldoDoPIS, 4}, {"COFINS", forma.TituloDoCOFINS, forma.SaldoDoCOFINS, 68}};
    for (const auto &b : blocos) {
        const QString s = QString::fromUtf8(b.Sufixo);
        // PIS has no suffix, so its title memo gets the tax's name spelled out.
        MemoDoRelatorio(resumo, QStringLiteral("memTitulo") + (s.isEmpty() ? QStringLiteral("PIS") : s), 0, 400, QString::fromUtf8(b.Titulo), false, true, b.Y);
        MemoDoRelatorio(resumo, QStringLiteral("memCreditos") + s, 20, 200, QString::fromUtf8("Créditos"), false, false, b.Y + 16);
        MemoDoRelatorio(resumo, QStringLiteral("totCreditos") + s, 250, 90, DinheiroDoRelatorio(QStringLiteral("[SaldoCreditosTotal%1]").arg(s)), true, false, b.Y + 16);
        MemoDoRelatorio(resumo, QStringLiteral("memDebitos") + s, 20, 200, QString::fromUtf8("Débitos"), false, false, b.Y + 32);
        MemoDoRelatorio(resumo, QStringLiteral("totDebitos") + s, 250, 90, DinheiroDoRelatorio(QStringLiteral("[SaldoDebitosTotal%1]").arg(s)), true, false, b.Y + 32);
        MemoDoRelatorio(resumo, QStringLiteral("memSaldo") + s, 20, 200, QString::fromUtf8(b.Saldo), false, true, b.Y + 48);
        // Credits less debits: a positive result is to recover and a negative one to pay. Credits
        // of 9.90 against debits of 16.50 print -6.60.
        MemoDoRelatorio(resumo, QStringLiteral("totSaldo") + s, 250, 90,
             DinheiroDoRelatorio(QStringLiteral("[SaldoCreditosTotal%1] - [SaldoDebitosTotal%1]").arg(s)), true, true, b.Y + 48);
    }
}

// Prepares a detail query that follows the current row of the master source. Without ModuloDados
// it gets no connection, though the object can still be built.
void Detalhe(db::Dataset &d, const char *sql, db::DataSource &mestre)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(QString::fromUtf8(sql));
    d.setMasterSource(&mestre);
}

}


const TFormaDaApuracaoPIS &ApuracaoComCredito() { return apuracao_pis::kComCredito; }
const TFormaDaApuracaoPIS &ApuracaoSemCredito() { return apuracao_pis::kSemCredito; }

// The union is wrapped as s so that a filter can name computed columns such as Valor or PIS, which
// a where clause inside each part could not do by alias. The order by is more than cosmetic: the
// report's groups depend on Tabela coming first. Only the credit form includes depreciation, and
// with it the AQUISICAO parameter.
QString SqlDaApuracaoPIS(const TFormaDaApuracaoPIS &forma)
{
    QString sql = QStringLiteral("select * from (\n") + apuracao_pis::ParteDoLado(forma, true) + QStringLiteral("union all\n") + apuracao_pis::ParteDoLado(forma, false);
    if (!forma.SemCredito)
        sql += QStringLiteral("union all\n") + apuracao_pis::ParteDaDepreciacao();
    // within a title by date and document, so a print reads the same every time
    return sql + QStringLiteral(") s /*WHERE*/\norder by Tabela, [Emissão], Documento, numint");
}

TRelatorioApuracaoPISVisualizacao::TRelatorioApuracaoPISVisualizacao(const TFormaDaApuracaoPIS &forma, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono), Forma(forma)
{
    setObjectName(QString::fromUtf8(forma.Nome) + QStringLiteral("Visualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório de Apuração do PIS e COFINS"));
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    Movimento.setCommandTimeout(0);
    Movimento.setSql(SqlDaApuracaoPIS(forma));
    apuracao_pis::Detalhe(Categorias, apuracao_pis::kCategorias, dtsMovimento);
    apuracao_pis::Detalhe(ContasContabeis, apuracao_pis::kContasContabeis, dtsMovimento);
    apuracao_pis::Detalhe(CentroDeCusto, apuracao_pis::kCentroDeCusto, dtsMovimento);
    // The layout's expressions read frpCampos, so that name is released and given to the main
    // query before the layout is built.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.addDataset(QStringLiteral("frpCategorias"), Categorias);
    Relatorio.addDataset(QStringLiteral("frpContasContabeis"), ContasContabeis);
    Relatorio.addDataset(QStringLiteral("frpCentroDeCusto"), CentroDeCusto);
    Consultas << &Movimento << &Categorias << &ContasContabeis << &CentroDeCusto;
    apuracao_pis::MontarLayout(Relatorio, forma);
    // The main query has not been opened here, so Somar adds nothing and this only creates the
    // eight variables, at zero, for the layout's expressions.
    Zerar();
    Relatorio.hooks().beginReport = [this](report::Run &) { Zerar(); };
    // Adding before the band prints makes the balance columns include the row they stand on.
    // Group, detail and summary bands add nothing, nor does a row that is not going to print.
    Relatorio.hooks().beforeBand = [this](report::Run &, report::Band &banda, bool &imprimir) {
        if (imprimir && banda.name() == u"bndDados")
            Somar();
    };
    // a depreciation line names no one
    Relatorio.hooks().memoValue = [this](report::Run &, report::Memo &memo, QString &texto) {
        // Without a person the memo's expression would still print its " - " separator.
        if (memo.name() == u"detCadastro" && Movimento.isActive() && !Movimento.isEmpty() && Movimento.fieldByName(QStringLiteral("NUMCAD")).isNull())
            texto.clear();
    };
}

void TRelatorioApuracaoPISVisualizacao::Zerar()
{
    creditosPIS_ = debitosPIS_ = creditosCOFINS_ = debitosCOFINS_ = 0;
    Somar();
}

void TRelatorioApuracaoPISVisualizacao::Somar()
{
    // Reads whichever row the query stands on. With the query closed, empty or at its end, the
    // totals are left alone and only published again.
    if (Movimento.isActive() && !Movimento.isEmpty() && !Movimento.eof()) {
        const QString tabela = Movimento.fieldByName(QStringLiteral("Tabela")).asString().trimmed();
        const double pis = Movimento.fieldByName(QStringLiteral("PIS")).asFloat();
        const double cofins = Movimento.fieldByName(QStringLiteral("COFINS")).asFloat();
        // The same test by initial as EhDebito makes in the layout; the two must agree, or a row
        // would show the balance of the other side. A title with any other initial enters no
        // total.
        if (tabela.startsWith(u'R')) {
            debitosPIS_ += pis;
            debitosCOFINS_ += cofins;
        } else if (tabela.startsWith(u'C') || tabela.startsWith(u'D')) {
            creditosPIS_ += pis;
            creditosCOFINS_ += cofins;
        }
    }
    // the running balances are never reset between the groups
    report::Variables &v = Relatorio.variables();
    // Each total is published under two names with the same value: the rows read the short one as
    // a running balance, the summary reads the one with Total. After the last row they hold the
    // final figures. The names must match those written in MontarLayout.
    v.setValue(QStringLiteral("SaldoCreditos"), creditosPIS_);
    v.setValue(QStringLiteral("SaldoCreditosTotal"), creditosPIS_);
    v.setValue(QStringLiteral("SaldoDebitos"), debitosPIS_);
    v.setValue(QStringLiteral("SaldoDebitosTotal"), debitosPIS_);
    v.setValue(QStringLiteral("SaldoCreditosCOFINS"), creditosCOFINS_);
    v.setValue(QStringLiteral("SaldoCreditosTotalCOFINS"), creditosCOFINS_);
    v.setValue(QStringLiteral("SaldoDebitosCOFINS"), debitosCOFINS_);
    v.setValue(QStringLiteral("SaldoDebitosTotalCOFINS"), debitosCOFINS_);
}

TRelatorioApuracaoPIS::TRelatorioApuracaoPIS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioApuracaoPIS(apuracao_pis::kComCredito, dono, std::move(solicitante))
{
}

// Shared by both windows; the form description is the only thing that differs. The object name is
// set first because the settings are later restored under it.
TRelatorioApuracaoPIS::TRelatorioApuracaoPIS(const TFormaDaApuracaoPIS &forma, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Forma(forma)
{
    setObjectName(QString::fromUtf8(forma.Nome));
    setWindowTitle(QString::fromUtf8("Relatório de Apuração do PIS e COFINS"));
    auto *periodo = PeriodoDoRelatorio(pgnOpcoes, QString::fromUtf8("Período de Apuração"), edtDataIni, edtDataFim);
    // The period box goes into row 4 of a grid, or at the end of any other kind of layout.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(periodo, 4, 0);
    else if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(periodo);
    modelos::GuardarDatas(MemoriaLocal, {edtDataIni, edtDataFim});
    // the names the filter offers; it reads no row
    if (ModuloDados) {
        // The aliases must be columns of SqlDaApuracaoPIS as well, since the filter built from
        // them is applied to that selection. The group by matters too: aggregates without it would
        // return one row of nulls even though no NUMINT matches.
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QString::fromUtf8(
            "select case when g.TABELA like 'DOCPAG%' then 'Custos geradores de crédito de PIS'"
            " when g.TABELA like 'DOCREC%' then 'Receitas geradoras de débito de PIS' end as Tabela,\n"
            "  max(g.CODDOC) as Documento, max(g.DATAEMI) as [Emissão], sum(g.VALOR) as Valor, sum(g.VALOR) as [Participação],\n"
            "  sum(g.VALOR) * 0.0165 as PIS\n"
            "from DOCFINGCLS g left join LCBA9 c on c.CONTACC = g.CONTACC left join EVENTO e on e.CONTAEV = g.CONTAEV\n"
            "WHERE g.NUMINT = -1 /*Filtro Auxiliar*/\n"
            "group by g.TABELA, g.NUMINT"));
        Campos.open();
    }
    // Hides the order and field controls: the groups and running balances hold only for the order
    // written in the SQL.
    lblOrdem->hide();
    clbCampos->hide();
    if (pnlCampos)
        pnlCampos->hide();
    Inicializar();
    // the filter reads the outer selection's columns
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
    {
        // Filter entries and columns of Campos are paired by position, and the loop stops at the
        // end of the shorter list.
        const QString nome = Campos.field(int(i)).fieldName();
        // The prefix is the alias that SqlDaApuracaoPIS gives to the whole union.
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(nome);
        // an empty statement gives its computed columns no type: amounts and dates compare as such
        if (nome == u"Emissão")
            CamposDoFiltro[i].TipoDado = db::FieldType::DateTime;
        else if (nome == u"Valor" || nome == u"Participação" || nome == u"PIS")
            CamposDoFiltro[i].TipoDado = db::FieldType::Float;
    }
    // Comes last, when the date fields and the filter already exist to receive the stored values.
    // A virtual call in a constructor runs this class's version.
    RestaurarMemorias();
}

QString TRelatorioApuracaoPIS::DescricaoDasOpcoes()
{
    return DescricaoDoPeriodo(edtDataIni->date(), edtDataFim->date());
}

TVisualizacaoDeRelatorio *TRelatorioApuracaoPIS::CriarTelaDeVisualizacao()
{
    // Passing on its own Forma keeps the preview's SQL and titles in step with the parameters that
    // PassarParametros fills in.
    return new TRelatorioApuracaoPISVisualizacao(Forma, ui::mainWindow());
}

void TRelatorioApuracaoPIS::PassarParametros()
{
    // Does nothing when there is no preview or it is of another class.
    auto *tela = qobject_cast<TRelatorioApuracaoPISVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    // Both dates go in as midnight; the SQL itself adds a day to the end, so a period ending on 31
    // March takes everything before 1 April at 00:00.
    tela->Movimento.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDataIni->date(), QTime(0, 0)));
    tela->Movimento.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(edtDataFim->date(), QTime(0, 0)));
    // The statement without credit has no depreciation part and therefore no such parameter. The
    // SQL compares with "greater or equal", so an asset acquired on 1 May 2004 is included.
    if (!Forma.SemCredito)
        tela->Movimento.paramByName(QStringLiteral("AQUISICAO")).setValue(QDateTime(QDate(2004, 5, 1), QTime(0, 0)));
}

void TRelatorioApuracaoPIS::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    // The object name keys the stored dates, and saving has to use the same one for them to be
    // found again.
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TRelatorioApuracaoPIS::GravarMemorias()
{
    // Mirrors RestaurarMemorias: the base class's settings first, then this window's dates.
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

// Changes nothing but the form description; the query, layout, period and settings all follow from
// it.
TRelatorioApuracaoPISSemCredito::TRelatorioApuracaoPISSemCredito(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioApuracaoPIS(apuracao_pis::kSemCredito, dono, std::move(solicitante))
{
}

void AbrirRelatorioApuracaoPIS(std::unique_ptr<TSolicitante> solicitante)
{
    // The window is created with the main window as parent, and the request object moves into it,
    // leaving the caller's pointer empty.
    MostrarForm(new TRelatorioApuracaoPIS(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioApuracaoPISSemCredito(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioApuracaoPISSemCredito(ui::mainWindow(), std::move(solicitante)));
}

}

/*
 * Builds the supplier position report from one SQL text and drives it through two classes, a form
 * with the options and a screen that owns the dataset and the page layout. The form's hooks split
 * the work: one creates the screen, one gives its dataset the statement for the chosen kind of
 * date, and one binds the position date. The statement has to be in place before the date is
 * bound, since the parameter belongs to it. Supplier grouping on the page relies on the order in
 * which the statement returns its rows.
 */
#include "Sf/relatorios/PosicaoFinanceiraDeFornecedores.h"

#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace sf {

namespace {


// The payable side of the documents: a document without instalments, else each instalment.
const char *const kPagaveis = "(select d.NUMINT as numint, d.FORNECEDOR as numcad, d.DATAEMI as dataemi, d.FILIAL as Filial,\n"
                              "  d.DATAVENC as datavenc, d.DATAPGTO as datapgto, d.CODDOC as Documento, d.VALORLCTO as valorlcto,\n"
                              "  d.VALOR as valor, d.VALORPAGO as valorpago, coalesce(nullif(rtrim(d.SITPGTO), ''), 'P') as sitpgto,\n"
                              "  coalesce(d.DATENT, d.DATAEMI) as datmov, d.DATACOMP as datacomp, d.FATURA as fatura, d.Tipo as tipo\n"
                              " from DOCPAG d where not exists (select 1 from DOCPAGVC x where x.NUMINT = d.NUMINT)\n"
                              " union all\n"
                              " select d.NUMINT, d.FORNECEDOR, d.DATAEMI, d.FILIAL, v.DATAVENC, v.DATAPGTO, coalesce(v.CODDOC, d.CODDOC), d.VALORLCTO,\n"
                              "  v.VALOR, v.VALORPAGO, coalesce(nullif(rtrim(v.SITPGTO), ''), 'P'), coalesce(d.DATENT, d.DATAEMI), d.DATACOMP,\n"
                              "  d.FATURA, d.Tipo\n"
                              " from DOCPAGVC v inner join DOCPAG d on d.NUMINT = v.NUMINT)";

// A fatura's billing document: it carries the fatura's number and is not one of its origins.
const char *const kDestinoDeFatura =
    "case when coalesce(p.fatura, 0) > 0 and not exists (select 1 from DOCPAGOF o where o.NUMINT = p.numint) then 'S' else 'N' end";

} // namespace

// Assembles two selects joined by union all, both made from the same fragments (comum, aberto,
// colunas, grupo), so a change to a fragment reaches both halves. Column names and their order
// must stay equal in the two halves, and the aliases are the field names that the page expressions
// use.
QString SqlDaPosicaoFinanceira(bool competencia)
{
    // Without competencia the date is datmov, which kPagaveis fills with DATENT and, when that is
    // null, DATAEMI. A document issued on 28 January and entered on 3 February is therefore absent
    // from a position of 31 January.
    const QString movimento = competencia ? QStringLiteral("coalesce(p.datacomp, p.dataemi)") : QStringLiteral("coalesce(p.datmov, p.dataemi)");
    // kPagaveis becomes the derived table p. An instalment brings its own due date, payment date,
    // value and status, while supplier, issue date and VALORLCTO come from the document. The inner
    // join with FORNEC drops payables whose NUMCAD is not registered there.
    const QString comum = QStringLiteral("from %1 p\n"
                                         "inner join CADASTRO c on c.NUMCAD = p.numcad\n"
                                         "inner join FORNEC f on f.FORNECEDOR = p.numcad\n")
                              .arg(QLatin1String(kPagaveis));
    // A blank or null status was already turned into 'P' by kPagaveis, so such a row counts as
    // pending. For a position of 10 March, :Data is 11 March at midnight: a payment on the 10th
    // takes the row out, one on the 11th leaves it in. A row with another status and no payment
    // date fails both tests.
    const QString aberto = QStringLiteral("coalesce(p.tipo, '') not in ('Previsão', 'Padrão') and %1 < :Data\n"
                                          " and (p.sitpgto = 'P' or p.datapgto >= :Data)\n")
                               .arg(movimento);
    // VALORLCTO is the whole document's value repeated on each of its instalments, hence avg and
    // not sum. Two instalments of 500 with the same dates and Documento merge into one line with
    // Valor 1000 and valorlcto still 1000.
    const QString colunas = QString::fromUtf8("p.numcad, c.NOMECAD as nomecad, p.dataemi as [Emissão], p.Filial, p.datavenc, p.datapgto,\n"
                                              " p.Documento, p.numint, avg(p.valorlcto) as valorlcto, sum(p.valor) as Valor,\n"
                                              " sum(p.valorpago) as ValorPago");
    // Every plain column of colunas must appear here too, or the grouped select is invalid. The
    // half for billing documents also groups by p.fatura, because its subselect refers to it.
    const QString grupo = QStringLiteral("p.numcad, c.NOMECAD, p.dataemi, p.Filial, p.datavenc, p.datapgto, p.Documento, p.numint");
    // The same 'S' or 'N' expression is tested in both halves, so a payable falls into exactly one
    // of them. In the first, distinct keeps two provision entries on the same account from
    // doubling the sums, and the left join keeps documents without an entry, with a null Conta. In
    // the second, min picks one account among those of the origins. The outer select lets the
    // ordering apply to the whole union by its aliases.
    return QStringLiteral("select * from (\n")
           // the account of the document's own provision entry
           + QStringLiteral("select %1, a.a02_codcta as Conta\n").arg(colunas) + comum
           + QStringLiteral("left join (select distinct l.A02_CODCTA as a02_codcta, h.ChaveDocpag as chavedocpag\n"
                            "           from LCBA2Hdr h left join LCBA2 l on l.A02_NUMLCT = h.NUMLCT\n"
                            "           where h.Tipo = 'Provisão' and l.Tipo = 'Cadastro') a on a.chavedocpag = p.numint\n")
           + QStringLiteral("where %1 = 'N' and ").arg(QLatin1String(kDestinoDeFatura)) + aberto
           + QStringLiteral("group by %1, a.a02_codcta\nhaving sum(p.valor) > 0\n").arg(grupo)
           + QStringLiteral("union all\n")
           // a billing document has no provision of its own: the first of its origins'
           + QStringLiteral("select %1,\n"
                            " (select min(l.A02_CODCTA) from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT\n"
                            "  where h.Tipo = 'Provisão' and coalesce(l.Tipo, '') = 'Cadastro'\n"
                            "    and h.ChaveDocpag in (select o.NUMINT from DOCPAGOF o where o.FATURA = p.fatura)) as Conta\n")
                 .arg(colunas)
           + comum + QStringLiteral("where %1 = 'S' and ").arg(QLatin1String(kDestinoDeFatura)) + aberto
           + QStringLiteral("group by %1, p.fatura\nhaving sum(p.valor) > 0\n").arg(grupo)
           + QString::fromUtf8(") u /*where*/\norder by u.nomecad, u.[Emissão]");
}

void PassarDataDaPosicao(db::Dataset &posicao, const QDate &data)
{
    // A position date of 31/01/2024 is bound as 01/02/2024 00:00, which is why the statement
    // compares with < and >= and never with <=.
    posicao.paramByName(QStringLiteral("Data")).setValue(QDateTime(data.addDays(1), QTime(0, 0)));
}

TRelatorioPosicaoFinanceiraDeFornecedoresVisualizacao::TRelatorioPosicaoFinanceiraDeFornecedoresVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("RelatorioPosicaoFinanceiraDeFornecedoresVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório Posição financeira de fornecedores - Visualização"));
    // The screen starts with the statement for the movement date; PrepararTelaDeVisualizacao
    // replaces it according to the check box before a run.
    ConsultaPrincipal(*this, Posicao, SqlDaPosicaoFinanceira(false));
    const double largura = 760;
    report::Page &pagina =
        PaginaComOpcoes(Relatorio, report::Orientation::Landscape, QString::fromUtf8("Posição financeira de fornecedores"), largura, 34, 12);
    report::Band &fornecedor = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndFornecedor"), QRectF(0, 60, largura, 28));
    // A new heading starts when nomecad changes from one row to the next, so the statement's order
    // by nomecad is what keeps a supplier's rows under one heading.
    fornecedor.setCondition(QStringLiteral("[frpCampos.\"nomecad\"]"));
    // the supplier's heading on a grey band
    fornecedor.addMemo(QStringLiteral("grpFornecedor"), QRectF(0, 0, largura, 12), QStringLiteral("[frpCampos.\"numcad\"] - [frpCampos.\"nomecad\"]"))
        .setFillColor(QColor(0xD3, 0xD3, 0xD3));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 92, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // Gives the expression that prints a date field as dd/mm/yyyy, or as empty text when the field
    // has no value, as with the payment date of a pending row. One arg call fills both places of
    // %1.
    const auto data = [](const char *campo) {
        return QStringLiteral("[IIF(LENGTH(STR([frpCampos.\"%1\"])) = 0, '', FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"%1\"]))]")
            .arg(QString::fromUtf8(campo));
    };
    report::Band &totais = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotais"), QRectF(0, 110, largura, 14));
    totais.addMemo(QStringLiteral("memTotais"), QRectF(0, 0, 200, 12), QStringLiteral("TOTAIS"));
    // The widths add up to 630 of the 760 available. Valor Total has no sum in the totals band:
    // its value repeats on each line of a document, so a document of 1000 on three lines would add
    // 3000.
    Colunas({fornecedor, 14, dados, &totais},
            {
                {"Emissao", "Emissão", data("Emissão"), 70},
                {"Vencimento", "Vencimento", data("datavenc"), 70},
                {"Pagamento", "Pagamento", data("datapgto"), 70},
                {"Documento", "Documento", QStringLiteral("[frpCampos.\"Documento\"]"), 120},
                {"ValorTotal", "Valor Total", Moeda(QStringLiteral("[frpCampos.\"valorlcto\"]")), 100, true},
                {"Valor", "Valor", Moeda(QStringLiteral("[frpCampos.\"Valor\"]")), 100, true, Moeda(QStringLiteral("SUM([frpCampos.\"Valor\"], bndDados)"))},
                {"ValorPago", "Valor Pago", Moeda(QStringLiteral("[frpCampos.\"ValorPago\"]")), 100, true,
                 Moeda(QStringLiteral("SUM([frpCampos.\"ValorPago\"], bndDados)"))},
            });
}

TRelatorioPosicaoFinanceiraDeFornecedores::TRelatorioPosicaoFinanceiraDeFornecedores(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioPosicaoFinanceiraDeFornecedores"));
    setWindowTitle(QStringLiteral("Posicao Financeira de Fornecedores"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaPosicao"));
    auto *l = new QGridLayout(painel);
    edtData = modelos::CampoDeData(painel, QStringLiteral("edtData"));
    // The server's date is preferred to the workstation's, which serves only when there is no data
    // module.
    edtData->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *rotulo = new QLabel(QString::fromUtf8("Data da posição financeira:"), painel);
    rotulo->setBuddy(edtData);
    l->addWidget(rotulo, 0, 0);
    l->addWidget(edtData, 0, 1);
    cbxCompetencia = new QCheckBox(QString::fromUtf8("Considerar data de competência em vez de emissão"), painel);
    cbxCompetencia->setObjectName(QStringLiteral("cbxCompetencia"));
    l->addWidget(cbxCompetencia, 1, 0, 1, 2);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    modelos::GuardarDatas(Memoria, {edtData});
    Memoria.addBoolean(QStringLiteral("cbxCompetencia.Checked"), [this] { return cbxCompetencia->isChecked(); },
                       [this](bool v) { cbxCompetencia->setChecked(v); });
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The aliases match those of SqlDaPosicaoFinanceira, Conta included, so a field has the
        // same name here and in the report's rows.
        Campos.setSql(QString::fromUtf8("select p.NUMCAD as numcad, c.NOMECAD as nomecad, p.DATAEMI as [Emissão], p.Filial, p.DATAVENC as datavenc, "
                                        "p.DATAPGTO as datapgto, p.CODDOC as Documento, f.CODCTA as Conta from DocfinGCls p "
                                        "inner join CADASTRO c on c.NUMCAD = p.NUMCAD inner join FORNEC f on f.FORNECEDOR = p.NUMCAD "
                                        "where p.FLUXO = 'X'"));
        Campos.open();
    }
    // The order is fixed in the statement, so the controls for choosing one are hidden;
    // DescricaoDaOrdem and AplicarOrdem are empty for the same reason.
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
    // Restoring comes last because the stored values are written into controls that must already
    // exist and be registered in Memoria.
    RestaurarMemorias();
}

QString TRelatorioPosicaoFinanceiraDeFornecedores::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Data da posição financeira: ") + edtData->date().toString(QStringLiteral("dd/MM/yyyy"));
}

TVisualizacaoDeRelatorio *TRelatorioPosicaoFinanceiraDeFornecedores::CriarTelaDeVisualizacao()
{
    return new TRelatorioPosicaoFinanceiraDeFornecedoresVisualizacao(ui::mainWindow());
}

void TRelatorioPosicaoFinanceiraDeFornecedores::PrepararTelaDeVisualizacao()
{
    // each run from the plain statement, so the choice of date is never left from the run before
    if (auto *tela = qobject_cast<TRelatorioPosicaoFinanceiraDeFornecedoresVisualizacao *>(TelaDeVisualizacao)) {
        // The dataset may still be open from an earlier run, so it is closed before its statement
        // changes.
        tela->Posicao.close();
        tela->Posicao.setSql(SqlDaPosicaoFinanceira(cbxCompetencia->isChecked()));
    }
}

// Binds the date to the statement that PrepararTelaDeVisualizacao has set. When the screen is
// absent or of another class the cast gives null and nothing is bound.
void TRelatorioPosicaoFinanceiraDeFornecedores::PassarParametros()
{
    if (auto *tela = qobject_cast<TRelatorioPosicaoFinanceiraDeFornecedoresVisualizacao *>(TelaDeVisualizacao))
        PassarDataDaPosicao(tela->Posicao, edtData->date());
}

void AbrirRelatorioPosicaoFinanceiraDeFornecedores(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    // Ownership of the requester moves into the form, so solicitante is empty after this call.
    MostrarForm(new TRelatorioPosicaoFinanceiraDeFornecedores(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf

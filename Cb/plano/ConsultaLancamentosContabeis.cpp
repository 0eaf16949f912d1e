/*
 * Builds the browse window over accounting entries and the three SQL texts behind it. The first
 * lists the entries together with the document, instalment or bank movement each is linked to. The
 * other two fetch the selected entry's debit and credit lines and its source, and take their
 * parameters from columns of the list, so a column renamed there must be renamed in them too. The
 * detail queries hang on the list through dtsBase, and the tab control decides which of them is
 * open. The Tipo of the selected row then decides which groups of the source page are visible.
 */
#include "Cb/plano/ConsultaLancamentosContabeis.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/PaginasDaConsulta.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One kind of link of the list: the joined row, and what the branch gives of it.
struct RamoDoVinculo {
    // The members are SQL fragments pasted in as they stand; only prefixo is quoted by Ramo, so a
    // literal such as tipoDocumento must bring its own quotes. Ramo reads juncao and tipoDocumento
    // as UTF-8 and the rest as Latin-1, so accented text belongs in those two only. The struct
    // owns nothing: the pointers must stay valid until Ramo has run.
    const char *prefixo, *chave, *juncao, *cadastro, *nome, *numint, *tipoDocumento, *documento, *historico,
        *documentoBancario, *origemBancaria, *historicoBancario;
};

// The link columns of LCBA2Hdr. Every branch gives all five in this order, so that the columns of
// the union line up. A branch's chave must be spelled exactly as here, or its own key would come
// out null as well.
const char *const kChaves[] = {"ChaveDocrec", "ChaveDocpag", "ChaveDocrecvc", "ChaveDocpagvc", "ChaveDiario"};

// The select of one branch. The first arg call fills the nine lowest markers, %1 to %9, and the
// second fills %10 to %13; the second also scans the text already inserted, so no fragment may
// contain a percent sign followed by a digit. With prefix PgE- and a ChaveDocpag of 123 the link
// column reads PgE-123. The A02_Histor column is the text of the entry's line with the lowest ID.
QString Ramo(const RamoDoVinculo &r)
{
    // Only the branch's own key is taken from the header; the other four are typed nulls. The
    // source query relies on this, since its parameters are these keys. For ChaveDocpag the text
    // is a null ChaveDocrec, then h.ChaveDocpag, then three more nulls.
    QString chaves;
    for (const char *c : kChaves)
        chaves += qstrcmp(c, r.chave) == 0 ? QStringLiteral(", h.%1").arg(QLatin1String(c))
                                           : QStringLiteral(", cast(null as int) as %1").arg(QLatin1String(c));
    return QStringLiteral(
               "select h.NUMLCT as [Lançamento], h.Data, h.Filial, f.DESCFIL as [Descrição da Filial],\n"
               "  h.DataDeInclusao as [Data de Inclusão], h.DataUltimaAlteracao as [Data da última Alteração], h.Tipo,\n"
               "  substring((select l.A02_HISTOR from LCBA2 l where l.ID = (select min(l2.ID) from LCBA2 l2 "
               "where l2.A02_NUMLCT = h.NUMLCT)), 1, 2000) as A02_Histor,\n"
               "  '%1' + cast(h.%2 as varchar(10)) as [Vínculo], %4 as Numcad, %5 as Nomecad, %6 as Numint,\n"
               "  %7 as [Tipo documento], %8 as Documento, %9 as [Histórico], %10 as [Documento bancário],\n"
               "  %11 as [Documento Bancário Origem], %12 as [Histórico bancário]%13\n"
               "from LCBA2Hdr h\n%3\nleft join FILIAL f on f.FILIAL = h.Filial")
        .arg(QLatin1String(r.prefixo), QLatin1String(r.chave), QString::fromUtf8(r.juncao), QLatin1String(r.cadastro),
             QLatin1String(r.nome), QLatin1String(r.numint), QString::fromUtf8(r.tipoDocumento), QLatin1String(r.documento),
             QLatin1String(r.historico))
        .arg(QLatin1String(r.documentoBancario), QLatin1String(r.origemBancaria), QLatin1String(r.historicoBancario), chaves);
}

// The movement of a document or an instalment, and the description of its document type.
const char *const kBancoDe = "left join DIARIO b on b.NUMLAN = %1.NUMLANBCO\nleft join DOCUMENT t on t.CODDOC = b.CODDOC";
// Needs the aliases b and t, which the joins of each branch must supply. It is null when no
// movement is joined, and the composed history then leaves out its "pago com" part.
const char *const kDocumentoBancario = "t.DESCDOC + ' ' + cast(b.NUMDOC as varchar(15))";

} // namespace

namespace ctb {

// Three levels: the union U, a select over it that composes the full history, and T around both.
// The where marker stands outside T, so a condition put there can name any column by its alias,
// the composed history included. The branches use inner joins on their keys, so an entry with none
// of the five links is not listed, and one with two links is listed once under each.
QString ComandoDaConsultaDeLancamentos()
{
    // A whole document is paid by the movement in its own NUMLANBCO, an instalment by the one in
    // the instalment's row; hence the same join text with alias d or v.
    const QString bancoDoc = QString::fromLatin1(kBancoDe).arg(QLatin1String("d"));
    const QString bancoParcela = QString::fromLatin1(kBancoDe).arg(QLatin1String("v"));
    // These four arrays must be named variables: ramos keeps only their constData pointers, and a
    // temporary would be gone before Ramo reads the text.
    const QByteArray pagDoc = ("inner join DOCPAG d on d.NUMINT = h.ChaveDocpag\nleft join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n" + bancoDoc).toUtf8();
    const QByteArray pagParc = ("inner join DOCPAGVC v on v.Id = h.ChaveDocpagvc\nleft join DOCPAG d on d.NUMINT = v.NUMINT\n"
                                "left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n" + bancoParcela).toUtf8();
    const QByteArray recDoc = ("inner join DOCREC d on d.NUMINT = h.ChaveDocrec\nleft join CADASTRO c on c.NUMCAD = d.CLIENTE\n" + bancoDoc).toUtf8();
    // The key leads to the instalment, and the document is reached from there by a left join. An
    // entry whose instalment has no document row is still listed, with the document's columns
    // null.
    const QByteArray recParc = ("inner join DOCRECVC v on v.Id = h.ChaveDocrecvc\nleft join DOCREC d on d.NUMINT = v.NUMINT\n"
                                "left join CADASTRO c on c.NUMCAD = d.CLIENTE\n" + bancoParcela).toUtf8();
    // The values follow the member order of RamoDoVinculo. In the instalment branches Numint is
    // the document's number, not the instalment's key. A bank movement gives its document as
    // origemBancaria instead of documentoBancario, so the history names it as the source and not
    // as the means of payment.
    const RamoDoVinculo ramos[] = {
        {"PgE-", "ChaveDocpag", pagDoc.constData(), "d.FORNECEDOR", "c.NOMECAD", "h.ChaveDocpag", "'Conta a pagar'",
         "d.CODDOC", "d.HISTORICO", kDocumentoBancario, "cast(null as varchar(60))", "cast(null as varchar(100))"},
        {"PgV-", "ChaveDocpagvc", pagParc.constData(), "d.FORNECEDOR", "c.NOMECAD", "d.NUMINT", "'Conta a pagar'",
         "d.CODDOC", "d.HISTORICO", kDocumentoBancario, "cast(null as varchar(60))", "cast(null as varchar(100))"},
        {"RcE-", "ChaveDocrec", recDoc.constData(), "d.CLIENTE", "c.NOMECAD", "h.ChaveDocrec", "'Conta a receber'",
         "d.CODDOC", "d.HISTORICO", kDocumentoBancario, "cast(null as varchar(60))", "cast(null as varchar(100))"},
        {"RcV-", "ChaveDocrecvc", recParc.constData(), "d.CLIENTE", "c.NOMECAD", "d.NUMINT", "'Conta a receber'",
         "d.CODDOC", "d.HISTORICO", kDocumentoBancario, "cast(null as varchar(60))", "cast(null as varchar(100))"},
        {"MvB-", "ChaveDiario", "inner join DIARIO b on b.NUMLAN = h.ChaveDiario\nleft join DOCUMENT t on t.CODDOC = b.CODDOC",
         "cast(null as int)", "b.FAVORECIDO", "cast(null as int)", "cast(null as varchar(20))", "cast(null as varchar(3))",
         "cast(null as varchar(100))", "cast(null as varchar(60))", kDocumentoBancario, "b.HISTORICO"},
    };
    // The first branch names the columns of the whole union, and the others are matched to it by
    // position. A column added to one branch has to be added to all, which is why they all come
    // from Ramo.
    QStringList uniao;
    for (const RamoDoVinculo &r : ramos)
        uniao << Ramo(r);
    // Each part is wrapped in coalesce or a case because one null would make the whole
    // concatenation null; a null Numint or Numcad fails its "> 0" test and drops the part.
    // Example: type Provisão, document NF with Numint 12 from the payables, person X and history
    // frete give "Provisão do documento de Conta a pagar NF N° Int.: 12 de X ref. a frete".
    return QStringLiteral(
               "select * from (\n"
               "select U.*,\n"
               "  case when U.Tipo = 'Comum' then coalesce(U.A02_Histor, '') when U.Tipo = 'Bancário' then '' "
               "else coalesce(U.Tipo, '') end\n"
               "  + case when U.ChaveDiario is not null then 'Lançamento bancário ' + coalesce(U.[Documento Bancário Origem], '')"
               " + coalesce(U.[Histórico bancário], '') else '' end\n"
               "  + case when U.Numint > 0 then ' do documento de ' + coalesce(U.[Tipo documento], '') + ' ' + "
               "coalesce(U.Documento, '') + ' N° Int.: ' + cast(U.Numint as varchar(10)) else '' end\n"
               "  + case when U.Numcad > 0 then ' de ' + coalesce(U.Nomecad, '') else '' end\n"
               "  + ' '\n"
               "  + case when coalesce(U.[Histórico], '') <> '' then 'ref. a ' + U.[Histórico] else '' end\n"
               "  + case when coalesce(U.[Documento bancário], '') <> '' then ' pago com ' + U.[Documento bancário] else '' end\n"
               "  as [Histórico completo]\n"
               "from (\n")
        + uniao.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\n) U\n) T\n/*where*/");
}

// The lines of one entry, debits first because DB sorts after CR and the order is descending, then
// by account. The person is the line's own NUMCAD if it has one, else the supplier or client of
// the linked document or of the instalment's document. For a bank movement the number is null and
// the name is the movement's FAVORECIDO. At least one linked row must exist, or no line is
// returned.
QString ComandoDasPartidasDoLancamento()
{
    // Lines whose account is missing from their plan are left out, but a bank movement's stay.
    return QStringLiteral(
        "select case when l.A02_D_C = 'D' then 'DB' else 'CR' end as a02_d_c, l.A02_CODCTA as a02_codcta,\n"
        "  p.A01_DESCTA as a01_descta, l.A02_VALOR as a02_valor, l.CONTACC as Contacc, cc.A09_DESCST as A09_Descst,\n"
        "  case when h.ChaveDiario is not null then cast(null as int) else "
        "coalesce(l.NUMCAD, dp.FORNECEDOR, dpv.FORNECEDOR, dr.CLIENTE, drv.CLIENTE) end as numcad,\n"
        "  case when h.ChaveDiario is not null then b.FAVORECIDO else c.NOMECAD end as nomecad, l.A02_HISTOR as a02_histor\n"
        "from LCBA2 l\n"
        "inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
        "left join LCBA1 p on p.NUMPLC = l.NUMPLC and p.A01_CODCTA = l.A02_CODCTA\n"
        "left join LCBA9 cc on cc.CONTACC = l.CONTACC\n"
        "left join DOCPAG dp on dp.NUMINT = h.ChaveDocpag\n"
        "left join DOCPAGVC pv on pv.Id = h.ChaveDocpagvc\n"
        "left join DOCPAG dpv on dpv.NUMINT = pv.NUMINT\n"
        "left join DOCREC dr on dr.NUMINT = h.ChaveDocrec\n"
        "left join DOCRECVC rv on rv.Id = h.ChaveDocrecvc\n"
        "left join DOCREC drv on drv.NUMINT = rv.NUMINT\n"
        "left join DIARIO b on b.NUMLAN = h.ChaveDiario\n"
        "left join CADASTRO c on c.NUMCAD = coalesce(l.NUMCAD, dp.FORNECEDOR, dpv.FORNECEDOR, dr.CLIENTE, drv.CLIENTE)\n"
        "where l.A02_NUMLCT = :Lançamento\n"
        "  and (dp.NUMINT is not null or pv.Id is not null or dr.NUMINT is not null or rv.Id is not null or b.NUMLAN is not null)\n"
        "  and (p.A01_CODCTA is not null or b.NUMLAN is not null)\n"
        "order by 1 desc, 2");
}

// Five selects, one for each kind of link, each filtered by its own key. The list row carries a
// single non-null key and a comparison with null matches nothing, so only the select of that link
// gives a row. All five must keep the same sixteen columns in the same order.
QString ComandoDaOrigemDoLancamento()
{
    // The source row when the entry is linked to a whole document. Person and movement are left
    // joins, so an unpaid document still shows. The type Comum is replaced by the legend; other
    // types appear as stored.
    const auto documento = [](const char *tabela, const char *pessoa, const char *chave, const char *legenda) {
        return QStringLiteral(
                   "select case when d.Tipo = 'Comum' then '%4' else d.Tipo end as Tipo, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC,\n"
                   "  d.%2 as NUMCAD, c.NOMECAD, d.DATAEMI, d.DATAPGTO, d.HISTORICO, b.NUMLAN, b.CODDOC as [Documento bancário],\n"
                   "  b.NUMDOC as [Número Lançamento bancário], b.FAVORECIDO, b.DATALAN as [Emissão Lançamento bancário],\n"
                   "  cast(null as varchar(100)) as [Histórico Lançamento bancário]\n"
                   "from %1 d left join CADASTRO c on c.NUMCAD = d.%2 left join DIARIO b on b.NUMLAN = d.NUMLANBCO\n"
                   "where d.NUMINT = :%3")
            .arg(QLatin1String(tabela), QLatin1String(pessoa), QLatin1String(chave), QString::fromUtf8(legenda));
    };
    // The source row when the entry is linked to an instalment. Number, series, code and history
    // come from the instalment where filled and from the document otherwise; the issue date is the
    // document's and the payment date the instalment's. The table name is passed twice: DOCPAG
    // gives DOCPAGVC for the instalments and DOCPAG for their document.
    const auto parcela = [](const char *tabela, const char *pessoa, const char *chave, const char *legenda) {
        return QStringLiteral(
                   "select 'Quitação de parcela de ' + case when d.Tipo = 'Comum' then '%5' else coalesce(d.Tipo, '') end as Tipo,\n"
                   "  d.NUMINT, coalesce(v.CODDOC, d.CODDOC) as CODDOC, coalesce(v.NUMDOC, d.NUMDOC) as NUMDOC,\n"
                   "  coalesce(v.SERDOC, d.SERDOC) as SERDOC, d.%3 as NUMCAD, c.NOMECAD, d.DATAEMI, v.DATAPGTO,\n"
                   "  coalesce(v.Historico, d.HISTORICO) as HISTORICO, b.NUMLAN, b.CODDOC as [Documento bancário],\n"
                   "  b.NUMDOC as [Número Lançamento bancário], b.FAVORECIDO, b.DATALAN as [Emissão Lançamento bancário],\n"
                   "  cast(null as varchar(100)) as [Histórico Lançamento bancário]\n"
                   "from %1VC v left join %2 d on d.NUMINT = v.NUMINT left join CADASTRO c on c.NUMCAD = d.%3\n"
                   "left join DIARIO b on b.NUMLAN = v.NUMLANBCO\n"
                   "where v.Id = :%4")
            .arg(QLatin1String(tabela), QLatin1String(tabela), QLatin1String(pessoa), QLatin1String(chave), QString::fromUtf8(legenda));
    };
    return documento("DOCPAG", "FORNECEDOR", "ChaveDocpag", "Conta a pagar") + QStringLiteral("\nunion all\n")
           + parcela("DOCPAG", "FORNECEDOR", "ChaveDocpagvc", "Conta a pagar") + QStringLiteral("\nunion all\n")
           + documento("DOCREC", "CLIENTE", "ChaveDocrec", "Conta a receber") + QStringLiteral("\nunion all\n")
           + parcela("DOCREC", "CLIENTE", "ChaveDocrecvc", "Conta a receber") + QStringLiteral("\nunion all\n")
           + QStringLiteral(
               "select 'Lançamento bancário' as Tipo, cast(null as int) as NUMINT, cast(null as varchar(3)) as CODDOC,\n"
               "  cast(null as int) as NUMDOC, cast(null as varchar(3)) as SERDOC, cast(null as int) as NUMCAD,\n"
               "  cast(null as varchar(60)) as NOMECAD, cast(null as datetime) as DATAEMI, cast(null as datetime) as DATAPGTO,\n"
               "  cast(null as varchar(100)) as HISTORICO, b.NUMLAN, b.CODDOC as [Documento bancário],\n"
               "  b.NUMDOC as [Número Lançamento bancário], b.FAVORECIDO, b.DATALAN as [Emissão Lançamento bancário],\n"
               "  b.HISTORICO as [Histórico Lançamento bancário]\n"
               "from DIARIO b where b.NUMLAN = :ChaveDiario");
}

} // namespace ctb

namespace {

// Prepares a detail query without opening it; that is left to pgcContabilizacaoChange. Without a
// data module the query gets its text and master but no connection.
void LigarDetalhe(db::Dataset &d, const QString &sql, db::DataSource *mestre)
{
    if (ModuloDados) {
        d.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(d);
    }
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(mestre);
}

} // namespace

// The order matters: the pages must exist before the tab signal is connected, and the handlers of
// the list are chained before Inicializar runs.
TConsultaLancamentosContabeis::TConsultaLancamentosContabeis(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaLancamentosContabeis"));
    setWindowTitle(QStringLiteral("Consulta de lançamentos contábeis"));
    resize(900, 600);
    tblBase.setSql(ctb::ComandoDaConsultaDeLancamentos());
    // the composed history is shown on the first page, not in the list
    tblBase.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("Histórico completo")))
            f->setVisible(false);
        // These columns are the ingredients of the composed history. They are hidden rather than
        // dropped from the select, because the outer query builds the history from them.
        for (const char *oculto : {"A02_Histor", "Numcad", "Nomecad", "Numint", "Tipo documento", "Documento", "Histórico",
                                   "Documento bancário", "Documento Bancário Origem", "Histórico bancário"})
            if (db::Field *f = d.findField(QString::fromUtf8(oculto)))
                f->setVisible(false);
    });
    LigarDetalhe(qryPartidas, ctb::ComandoDasPartidasDoLancamento(), &dtsBase);
    LigarDetalhe(qryOrigem, ctb::ComandoDaOrigemDoLancamento(), &dtsBase);
    dtsPartidas.setDataset(&qryPartidas);
    dtsOrigem.setDataset(&qryOrigem);
    MontarPaginas();
    if (btnIncluir)
        btnIncluir->setVisible(false);
    // the source follows the selected entry while its page shows
    tblBase.afterScroll.chain([this](db::Dataset &) {
        // Only the source page needs this, as the visibility of its groups depends on the type of
        // the selected row.
        if (pgcContabilizacao && pgcContabilizacao->currentWidget() == tbsOrigem)
            AtualizarControles();
    });
    connect(pgcContabilizacao, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TConsultaLancamentosContabeis::pgcContabilizacaoChange"),
                      [this] { pgcContabilizacaoChange(); }));
    {
        // Selecting the page could emit currentChanged and run the handler before Inicializar; the
        // blocker holds the signal back until the end of this scope.
        const QSignalBlocker b(pgcContabilizacao);
        pgcContabilizacao->setCurrentWidget(tbsPrincipal);
    }
    Inicializar();
    // Stands in for the signal blocked above and brings the queries in line with the page shown;
    // on the first page both details stay closed.
    pgcContabilizacaoChange();
}

// The grid is a child widget, deleted by the QWidget destructor after this class's members are
// gone, so it must let go of dtsPartidas here. The detail queries are likewise cut from their
// master while everything they refer to still exists.
TConsultaLancamentosContabeis::~TConsultaLancamentosContabeis()
{
    if (grdPartidas)
        grdPartidas->setDataSource(nullptr);
    qryPartidas.setMasterSource(nullptr);
    qryOrigem.setMasterSource(nullptr);
}

void TConsultaLancamentosContabeis::Inicializar()
{
    // Set before the base version runs, so that it finds the list as its search dataset.
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
}

// Creates the page pointers that pgcContabilizacaoChange compares with the current tab, and the
// groups that AtualizarControles shows or hides. Nothing is opened here; the widgets are only tied
// to their data sources.
void TConsultaLancamentosContabeis::MontarPaginas()
{
    pgcContabilizacao = MontarPaginasDaConsulta(this, pnlInferior, "pgcContabilizacao", 260);
    tbsPrincipal = AcrescentarPaginaDaConsulta(pgcContabilizacao, "tbsPrincipal", QStringLiteral("Principal"));
    tbsPartidas = AcrescentarPaginaDaConsulta(pgcContabilizacao, "tbsPartidas", QStringLiteral("Partidas"));
    tbsOrigem = AcrescentarPaginaDaConsulta(pgcContabilizacao, "tbsOrigem", QStringLiteral("Origem"));

    // Each pair is the caption and then the field name, so the caption "Histórico" shows the
    // composed history of the list.
    MostrarCamposDaConsulta(tbsPrincipal, &dtsBase,
                            {{"Lançamento", "Lançamento"},
                             {"Data do lançamento", "Data"},
                             {"Tipo", "Tipo"},
                             {"Histórico", "Histórico completo"},
                             {"Filial", "Filial"},
                             {"Descrição da Filial", "Descrição da Filial"},
                             {"Data de Inclusão", "Data de Inclusão"}},
                            4);

    grdPartidas = new ui::DatasetGrid(tbsPartidas);
    grdPartidas->setObjectName(QStringLiteral("grdPartidas"));
    grdPartidas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPartidas->setDataSource(&dtsPartidas);
    (new QVBoxLayout(tbsPartidas))->addWidget(grdPartidas);
    // The titles are set on each opening, since the query is closed and reopened as the user
    // changes pages. Two columns are both titled "Descrição": the account's and the cost centre's,
    // each right after its code.
    qryPartidas.afterOpen.chain([](db::Dataset &d) {
        const std::pair<const char *, const char *> titulos[] = {
            {"a02_d_c", "D/C"}, {"a02_codcta", "Conta"}, {"a01_descta", "Descrição"}, {"a02_valor", "Valor"},
            {"Contacc", "Centro de Custo"}, {"A09_Descst", "Descrição"}, {"numcad", "Cadastro"}, {"nomecad", "Nome"},
            {"a02_histor", "Histórico"}};
        for (const auto &[campo, titulo] : titulos)
            if (db::Field *f = d.findField(QString::fromLatin1(campo)))
                f->setDisplayLabel(QString::fromUtf8(titulo));
    });

    auto *origem = new QVBoxLayout(tbsOrigem);
    auto *tipo = new QWidget(tbsOrigem);
    // The type line stays outside both groups, so it remains visible whichever of them is hidden.
    MostrarCamposDaConsulta(tipo, &dtsOrigem, {{"Tipo", "Tipo"}}, 1);
    origem->addWidget(tipo);
    grpDocumento = new QGroupBox(tbsOrigem);
    grpDocumento->setObjectName(QStringLiteral("grpDocumento"));
    MostrarCamposDaConsulta(grpDocumento, &dtsOrigem,
                            {{"Interno", "NUMINT"},
                             {"Documento", "CODDOC"},
                             {"Número", "NUMDOC"},
                             {"Série", "SERDOC"},
                             {"Cadastro", "NUMCAD"},
                             {"Nome", "NOMECAD"},
                             {"Emissão", "DATAEMI"},
                             {"Quitação", "DATAPGTO"},
                             {"Histórico", "HISTORICO"}},
                            5);
    grpBancario = new QGroupBox(QStringLiteral("Lançamento bancário"), tbsOrigem);
    grpBancario->setObjectName(QStringLiteral("grpBancario"));
    MostrarCamposDaConsulta(grpBancario, &dtsOrigem,
                            {{"Lançamento", "NUMLAN"},
                             {"Documento", "Documento bancário"},
                             {"Número", "Número Lançamento bancário"},
                             {"Emissão", "Emissão Lançamento bancário"},
                             {"Favorecido", "FAVORECIDO"},
                             {"Histórico", "Histórico Lançamento bancário"}},
                            3);
    lblSemOrigem = new QLabel(QStringLiteral("Este lançamento não tem documento de origem."), tbsOrigem);
    lblSemOrigem->setObjectName(QStringLiteral("lblSemOrigem"));
    lblSemOrigem->setAlignment(Qt::AlignCenter);
    lblSemOrigem->setVisible(false);
    // a bank movement's group sits right under the type line, above the document's
    origem->addWidget(grpBancario);
    origem->addWidget(grpDocumento);
    origem->addWidget(lblSemOrigem, 1);
    origem->addStretch();
}

// Keeps at most one detail query open, the one whose page is showing, so that moving through the
// list does not fetch details nobody sees. The other query is closed before the needed one is
// opened.
void TConsultaLancamentosContabeis::pgcContabilizacaoChange()
{
    TAmpulheta ampulheta;
    QWidget *atual = pgcContabilizacao->currentWidget();
    if (atual == tbsOrigem) {
        qryPartidas.close();
        qryOrigem.open();
        AtualizarControles();
    } else if (atual == tbsPartidas) {
        qryOrigem.close();
        qryPartidas.open();
    } else {
        qryOrigem.close();
        qryPartidas.close();
    }
}

// Chooses by the Tipo of the list row, not by the source query. Every branch sets both groups and
// the label, because they keep whatever visibility the previously selected row left them.
void TConsultaLancamentosContabeis::AtualizarControles()
{
    // With the list closed or empty there is no current row to read Tipo from, so the page is left
    // as it is.
    if (!tblBase.isActive() || tblBase.isEmpty())
        return;
    const QString tipo = tblBase.fieldByName(QStringLiteral("Tipo")).asString().trimmed();
    if (tipo == QStringLiteral("Bancário")) {
        grpDocumento->setVisible(false);
        grpBancario->setVisible(true);
        // For these entries the type line already reads "Lançamento bancário", so the group's
        // title would repeat it. The title is set again for a Quitação, where the group stands
        // beside the document's.
        grpBancario->setTitle(QString());
        lblSemOrigem->setVisible(false);
    } else if (tipo == QStringLiteral("Quitação")) {
        grpDocumento->setVisible(true);
        grpBancario->setVisible(true);
        grpBancario->setTitle(QStringLiteral("Lançamento bancário"));
        lblSemOrigem->setVisible(false);
    } else if (tipo == QStringLiteral("Provisão")) {
        grpDocumento->setVisible(true);
        grpBancario->setVisible(false);
        lblSemOrigem->setVisible(false);
    } else if (tipo == QStringLiteral("Comum")) {
        grpDocumento->setVisible(false);
        grpBancario->setVisible(false);
        lblSemOrigem->setVisible(true);
    }
}

// The window takes over the solicitante and has the main window as parent.
void AbrirConsultaLancamentosContabeis(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TConsultaLancamentosContabeis(ui::mainWindow(), std::move(solicitante)));
}

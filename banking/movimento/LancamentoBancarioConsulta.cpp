/*
 * Shows bank entries in a searchable list with tabbed details for the current one: its
 * classification, the bills it settled, its group and its accounting lines. Each detail query is
 * tied to the list through dtsBase and registered by Grade; pgcPaginasChange keeps open only the
 * one on the visible tab, so moving through the list does not run them all. AtualizarRegistro
 * fills the transfer and reconciliation labels, with ultimo_ remembering the entry last shown.
 * Nothing is edited here: the details are read-only, and parameters of the installation decide
 * which parts appear.
 */
#include "banking/movimento/LancamentoBancarioConsulta.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/consulta/PaginasDaConsulta.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "banking/movimento/MovimentoBancario.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kDiario = QStringLiteral(
    "select * from (select DIARIO.NUMLAN, DIARIO.DATALAN, DIARIO.CODCONTA, CONTA.NOMEBANCO, DIARIO.CODDOC, DOCUMENT.DESCDOC, DIARIO.NUMDOC,\n"
    "  DIARIO.D_C, DIARIO.VALOR, DIARIO.FAVORECIDO, DIARIO.HISTORICO, DIARIO.DATAEMI, DIARIO.NUMCHQ, DIARIO.CHCOMP, DIARIO.CHBANCO,\n"
    "  DIARIO.CHAGENCIA, DIARIO.TRANSF, DIARIO.NUMLANORI, DIARIO.TICADO, DIARIO.DATAPGTO\n"
    "from DIARIO left join CONTA on CONTA.CODCONTA = DIARIO.CODCONTA\n"
    "left join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DIARIO.CODDOC) t\n"
    "/*WHERE*/\n"
    "order by 1");

// The documents and instalments an entry settled; `desconto` picks the discounted receivables.
QString Documentos(bool desconto)
{
    // A null Tipo is treated as an empty text, so such receivables fall on the settled side; each
    // receivable matches exactly one of the two conditions.
    const QString tipo = desconto ? QStringLiteral("coalesce(r.Tipo, '') = 'Desconto'") : QStringLiteral("coalesce(r.Tipo, '') <> 'Desconto'");
    // A document can carry the entry's number itself or through an instalment, hence the two
    // branches. The instalment branch takes amounts and dates from v and identification from r.
    // The single arg call fills both %1 marks.
    QString sql = QStringLiteral(
                      "select r.NUMINT, r.HISTORICO, r.CODDOC, r.NUMDOC, r.SERDOC, c.NOMECAD, r.DATAEMI, r.VALOR, r.DATAVENC, r.DATAPGTO,\n"
                      "  r.DESCONTO, r.ACRESCIMO, r.OUTROS, r.VALORPAGO\n"
                      "from DOCREC r left join CADASTRO c on c.NUMCAD = r.CLIENTE where r.NUMLANBCO = :NUMLAN and %1\n"
                      "union\n"
                      "select r.NUMINT, r.HISTORICO, r.CODDOC, r.NUMDOC, r.SERDOC, c.NOMECAD, r.DATAEMI, v.VALOR, v.DATAVENC, v.DATAPGTO,\n"
                      "  v.DESCONTO, v.ACRESCIMO, v.OUTROS, v.VALORPAGO\n"
                      "from DOCRECVC v join DOCREC r on r.NUMINT = v.NUMINT left join CADASTRO c on c.NUMCAD = r.CLIENTE\n"
                      "where v.NUMLANBCO = :NUMLAN and %1\n")
                      .arg(tipo);
    // Payables appear only among the settled bills. Each branch of the union must give the same
    // fourteen columns in the same order, since the names come from the first select.
    if (!desconto)
        sql += QStringLiteral(
            "union\n"
            "select p.NUMINT, p.HISTORICO, p.CODDOC, p.NUMDOC, p.SERDOC, c.NOMECAD, p.DATAEMI, p.VALOR, p.DATAVENC, p.DATAPGTO,\n"
            "  p.DESCONTO, p.ACRESCIMO, p.OUTROS, p.VALORPAGO\n"
            "from DOCPAG p left join CADASTRO c on c.NUMCAD = p.FORNECEDOR where p.NUMLANBCO = :NUMLAN\n"
            "union\n"
            "select p.NUMINT, p.HISTORICO, p.CODDOC, p.NUMDOC, p.SERDOC, c.NOMECAD, p.DATAEMI, v.VALOR, v.DATAVENC, v.DATAPGTO,\n"
            "  v.DESCONTO, v.ACRESCIMO, v.OUTROS, v.VALORPAGO\n"
            "from DOCPAGVC v join DOCPAG p on p.NUMINT = v.NUMINT left join CADASTRO c on c.NUMCAD = p.FORNECEDOR\n"
            "where v.NUMLANBCO = :NUMLAN\n");
    // The ordering must come after the last branch, as it applies to the whole union; column 1 is
    // NUMINT.
    return sql + QStringLiteral("order by 1");
}

// Each item is field, display width and heading, separated by tabs. The fields must exist in the
// select that Documentos builds.
QStringList ColunasDosDocumentos()
{
    return {QString::fromUtf8("NUMINT\t8\tN° interno"), QStringLiteral("CODDOC\t4\tDoc."), QString::fromUtf8("NUMDOC\t10\tNúmero"),
            QString::fromUtf8("SERDOC\t4\tSérie"), QStringLiteral("VALOR\t12\tValor"), QString::fromUtf8("HISTORICO\t30\tHistórico"),
            QStringLiteral("NOMECAD\t30\tCadastro"), QStringLiteral("DATAVENC\t10\tVencimento"), QString::fromUtf8("DATAPGTO\t10\tQuitação"),
            QStringLiteral("DESCONTO\t10\tDescontos"), QString::fromUtf8("ACRESCIMO\t10\tAcréscimos"), QStringLiteral("OUTROS\t10\tOutros"),
            QStringLiteral("VALORPAGO\t12\tTotal")};
}

// Reads one setting: the first column of the first row, trimmed and in capitals, so " s " compares
// equal to "S".
QString Parametro(db::Connection &c, const QString &sql)
{
    try {
        db::Dataset q;
        q.setConnection(&c);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString().trimmed().toUpper();
    } catch (const std::exception &) {
        // A setting that cannot be read counts as blank, like an empty table, so the window still
        // opens and the optional part it controls stays out.
        return {};
    }
}

} // namespace

// The order matters: pages and grids are built first, the parameters then hide what does not
// apply, the event handlers follow, and Inicializar runs last with everything in place.
TLancamentoBancarioConsulta::TLancamentoBancarioConsulta(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante)), qryDiario(tblBase)
{
    setObjectName(QStringLiteral("LancamentoBancarioConsulta"));
    setWindowTitle(QString::fromUtf8("Lançamento Bancário"));
    resize(820, 640);
    qryDiario.setSql(kDiario);
    // Runs on every open of the list. All fields are hidden first, then the few listed are shown
    // with their heading and width, so a column added to kDiario stays out of the grid until it is
    // named here.
    qryDiario.afterOpen.chain([](db::Dataset &d) {
        const struct {
            const char *campo, *titulo;
            int largura;
        } colunas[] = {{"NUMLAN", "Número", 8},     {"DATALAN", "Data", 10},          {"VALOR", "Valor", 12},
                       {"D_C", "M", 2},             {"HISTORICO", "Histórico", 40},   {"FAVORECIDO", "Favorecido", 30},
                       {"NUMCHQ", "Agrupamento", 8}, {"DATAPGTO", "Data pgto", 10}};
        for (int i = 0; i < d.fieldCount(); ++i)
            d.field(i).setVisible(false);
        // A name the query does not return is passed over.
        for (const auto &c : colunas)
            if (db::Field *f = d.findField(QString::fromLatin1(c.campo))) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(c.titulo));
                f->setDisplayWidth(c.largura);
            }
    });

    pgcPaginas = MontarPaginasDaConsulta(this, pnlInferior, "pgcPaginas", 300);
    const auto pagina = [this](const char *nome, const char *legenda) {
        return AcrescentarPaginaDaConsulta(pgcPaginas, nome, QString::fromUtf8(legenda));
    };
    tbsPrincipal = pagina("tbsPrincipal", "Principal");
    tbsClassificacao = pagina("tbsClassificacao", "Classificação");
    tbsQuitadas = pagina("tbsQuitadas", "Contas quitadas");
    tbsDescontadas = pagina("tbsDescontadas", "Contas descontadas");
    tbsAgrupamento = pagina("tbsAgrupamento", "Agrupamento");
    tbsContabilizacao = pagina("tbsContabilizacao", "Contabilização");
    {
        QGridLayout *grade = MostrarCamposDaConsulta(tbsPrincipal, &dtsBase,
                                                     {{"Conta", "CODCONTA"},  {"Banco", "NOMEBANCO"},       {"Documento", "CODDOC"},
                                                      {"Descrição", "DESCDOC"}, {"Número", "NUMDOC"},     {"Valor", "VALOR"},
                                                      {"Favorecido", "FAVORECIDO"}, {"Histórico", "HISTORICO"}, {"Emissão", "DATAEMI"}},
                                                     5);
        grpCompensacao = new QGroupBox(QString::fromUtf8("Compensação, Banco e Agência"), tbsPrincipal);
        grpCompensacao->setObjectName(QStringLiteral("grpCompensacao"));
        auto *compensacao = new QHBoxLayout(grpCompensacao);
        // Read-only edits bound to the current entry through dtsBase, like the fields above them.
        for (const char *campo : {"CHCOMP", "CHBANCO", "CHAGENCIA"}) {
            auto *e = new TDBEdicao(grpCompensacao, QStringLiteral("edt") + QString::fromLatin1(campo), &dtsBase, QString::fromLatin1(campo));
            e->DefinirSomenteLeitura(true);
            compensacao->addWidget(e);
        }
        lblTransferencia = new QLabel(tbsPrincipal);
        lblTransferencia->setObjectName(QStringLiteral("lblTransferencia"));
        lblTicado = new QLabel(tbsPrincipal);
        lblTicado->setObjectName(QStringLiteral("lblTicado"));
        lblTicado->setStyleSheet(QStringLiteral("color: blue; font-style: italic; font-weight: bold"));
        grade->addWidget(grpCompensacao, 1, 0);
        grade->addWidget(lblTicado, 1, 1);
        grade->addWidget(lblTransferencia, 2, 0, 1, 2);
    }
    // The parameters :NUMLAN and :NUMCHQ of the detail queries are not set by hand; they take
    // their names from fields of the list, which Grade makes the master.
    Grade(tbsClassificacao, "grdCategoria", qryCategoria,
          QStringLiteral("select d.CONTAEV as contaev, e.DESCEVENTO as descevento, d.VALEVE as valeve from DIAEVENT d\n"
                         "left join EVENTO e on e.CONTAEV = d.CONTAEV where d.NUMLAN = :NUMLAN order by d.id"),
          {QStringLiteral("contaev\t12\tConta"), QString::fromUtf8("descevento\t40\tDescrição"), QStringLiteral("valeve\t12\tValor")},
          "Este lançamento bancário não tem classificação");
    Grade(tbsQuitadas, "grdDocs", qryDocs, Documentos(false), ColunasDosDocumentos(),
          "Este lançamento bancário não quitou nenhuma conta a pagar ou receber");
    // No empty-page text is given here, so the grid stays visible even without rows.
    Grade(tbsDescontadas, "grdDescontos", qryDescontos, Documentos(true), ColunasDosDocumentos(), nullptr);
    // Entries of a group share a NUMCHQ above zero; zero means no group. The current entry is left
    // out: if 10, 11 and 12 share NUMCHQ 5, standing on 11 lists 10 and 12.
    Grade(tbsAgrupamento, "grdAgrupamento", qryAgrupamento,
          QStringLiteral("select d.NUMLAN, d.DATALAN, d.VALOR, d.D_C, d.HISTORICO, d.FAVORECIDO, d.CODCONTA, c.NOMEBANCO, d.CODDOC,\n"
                         "  DOCUMENT.DESCDOC, d.NUMDOC, d.TICADO, d.DATAEMI\n"
                         "from DIARIO d left join CONTA c on c.CODCONTA = d.CODCONTA\n"
                         "left join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = d.CODDOC\n"
                         "where d.NUMCHQ = :NUMCHQ and d.NUMCHQ > 0 and d.NUMLAN <> :NUMLAN order by d.NUMLAN"),
          {QString::fromUtf8("NUMLAN\t8\tNúmero"), QStringLiteral("DATALAN\t10\tData"), QStringLiteral("VALOR\t12\tValor"),
           QStringLiteral("D_C\t2\tM"), QString::fromUtf8("HISTORICO\t30\tHistórico"), QStringLiteral("FAVORECIDO\t25\tFavorecido"),
           QStringLiteral("CODCONTA\t5\tConta"), QString::fromUtf8("NOMEBANCO\t20\tDescrição"), QStringLiteral("CODDOC\t4\tDoc."),
           QString::fromUtf8("DESCDOC\t20\tDescrição"), QString::fromUtf8("NUMDOC\t8\tNúmero do doc."), QStringLiteral("TICADO\t2\tTicado"),
           QString::fromUtf8("DATAEMI\t10\tEmissão")},
          "Este lançamento bancário não foi agrupado");
    // the journal lines of every header of the entry
    const bool centros = Parametro(ModuloDados->EmpresaAdm, QStringLiteral("select UsarCentroDeCustoNaCtb from PEMPRESA")) == u"S";
    // The query below returns CONTACC in either case; the setting only decides whether the column
    // is shown.
    QStringList colunasCtb{QStringLiteral("A02_CODCTA\t20\tConta")};
    if (centros)
        colunasCtb << QStringLiteral("CONTACC\t15\tCentro de Custo");
    colunasCtb << QStringLiteral("A02_D_C\t3\tD/C") << QStringLiteral("A02_VALOR\t12\tValor") << QString::fromUtf8("A02_HISTOR\t40\tHistórico");
    Grade(tbsContabilizacao, "grdLcba2", qryLcba2,
          QStringLiteral("select l.A02_CODCTA, l.CONTACC, l.A02_D_C, l.A02_VALOR, l.A02_HISTOR from LCBA2 l\n"
                         "join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where h.ChaveDiario = :NUMLAN order by l.ID"),
          colunasCtb, nullptr);

    // the installation's parameters decide what shows
    if (Parametro(ModuloDados->EmpresaAdm, QStringLiteral("select CMPEXTCHQ from PARFN")) != u"S")
        grpCompensacao->hide();
    const QString lancar = Parametro(ModuloDados->EmpresaAdm, QStringLiteral("select LANCARBCO from PEMPRESA"));
    // removeTab takes the page out of the tabs without deleting it. Its grid remains registered in
    // detalhes_, but the page can no longer become current, so its query is not opened.
    if (lancar != u"S" && lancar != u"O")
        pgcPaginas->removeTab(pgcPaginas->indexOf(tbsQuitadas));

    btnConfigurar->hide();
    // Connected only now because adding and removing tabs also changes the current page, and the
    // details should not react to that while the window is being built.
    connect(pgcPaginas, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TLancamentoBancarioConsulta::pgcPaginasChange"), [this] { pgcPaginasChange(); }));
    qryDiario.afterScroll.chain([this](db::Dataset &) { AtualizarRegistro(); });
    // A new open forgets the last entry, so the labels are worked out again even when the same
    // NUMLAN comes first with changed data.
    qryDiario.afterOpen.chain([this](db::Dataset &) {
        ultimo_ = -1;
        AtualizarRegistro();
    });
    ptrPesquisa = &qryDiario;
    Inicializar();
    pgcPaginas->setCurrentWidget(tbsPrincipal);
    // Settles the labels whether or not the list was opened above; with no open list they are
    // cleared.
    AtualizarRegistro();
}

// Members are destroyed before the child widgets, which go with the base class. Without this, the
// grids would still point to data sources already gone, and the detail queries to their master.
TLancamentoBancarioConsulta::~TLancamentoBancarioConsulta()
{
    for (const Detalhe &d : detalhes_) {
        d.grade->setDataSource(nullptr);
        d.dataset->setMasterSource(nullptr);
    }
}

// Prepares one detail page: a read-only query that follows the list, its grid and, when vazio is
// given, a text that takes the grid's place if there are no rows. The query is not opened here;
// pgcPaginasChange does that. The dataset's address is kept, so it must live as long as the
// window.
void TLancamentoBancarioConsulta::Grade(QWidget *pagina, const char *nome, db::Dataset &d, const QString &sql, const QStringList &colunas,
                                        const char *vazio)
{
    d.setConnection(&ModuloDados->Empresa);
    ModuloDados->LigarDataSet(d);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(&dtsBase);
    auto *layout = new QVBoxLayout(pagina);
    auto *g = new ui::DatasetGrid(pagina);
    g->setObjectName(QString::fromLatin1(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid takes its columns from the list given, not from the dataset's fields.
    g->setUseDatasetFields(false);
    g->setSelected(colunas);
    // Each source is held by pointer, so its address stays valid when the vector grows with the
    // next page.
    fontes_.push_back(std::make_unique<db::DataSource>(&d));
    g->setDataSource(fontes_.back().get());
    QLabel *texto = nullptr;
    if (vazio) {
        texto = new QLabel(QString::fromUtf8(vazio), pagina);
        texto->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Vazio"));
        texto->setAlignment(Qt::AlignCenter);
        texto->hide();
        layout->addWidget(texto);
        // Exactly one of grid and text is visible after each run. It is tied to both opening and
        // scrolling so that the swap keeps up with the rows as the query changes.
        const auto mostrar = [g, texto](db::Dataset &ds) {
            g->setVisible(!ds.isEmpty());
            texto->setVisible(ds.isEmpty());
        };
        d.afterOpen.chain(mostrar);
        d.afterScroll.chain(mostrar);
    }
    layout->addWidget(g);
    detalhes_.push_back({&d, pagina, g, texto});
}

// Runs when the operator changes tabs. Principal has no detail query, so going there closes all of
// them.
void TLancamentoBancarioConsulta::pgcPaginasChange()
{
    TAmpulheta ampulheta;
    QWidget *atual = pgcPaginas->currentWidget();
    // The other pages are closed before the current one is opened, which leaves at most one detail
    // query active.
    for (const Detalhe &d : detalhes_)
        if (d.pagina != atual)
            d.dataset->close();
    // Skipped when the query is already open or when the list is closed, since there would be no
    // current entry to take the parameters from.
    for (const Detalhe &d : detalhes_)
        if (d.pagina == atual && !d.dataset->isActive() && qryDiario.isActive())
            d.dataset->open();
}

// Called after each scroll and open of the list, so it must be cheap for an entry already shown:
// the transfer lookup below costs a query.
void TLancamentoBancarioConsulta::AtualizarRegistro()
{
    // With no current entry the labels are cleared, and ultimo_ is reset so that the next entry is
    // not taken for the one already shown.
    if (!qryDiario.isActive() || qryDiario.isEmpty()) {
        lblTransferencia->clear();
        lblTicado->clear();
        ultimo_ = -1;
        return;
    }
    const int numlan = qryDiario.fieldByName(QStringLiteral("NUMLAN")).asInteger();
    if (numlan == ultimo_)
        return;
    ultimo_ = numlan;
    lblTicado->setText(EhLancamentoTicado(qryDiario.fieldByName(QStringLiteral("TICADO")).asString()) ? QStringLiteral("V") : QString());
    QString texto;
    const int origem = qryDiario.fieldByName(QStringLiteral("NUMLANORI")).asInteger();
    const bool transferencia = qryDiario.fieldByName(QStringLiteral("TRANSF")).asString().trimmed().toUpper() == u"S";
    // The two sides of a transfer are linked by NUMLANORI. If entry 120 has TRANSF "S" and entry
    // 121 has NUMLANORI 120, then 120 looks for the row that names it and shows "para conta" with
    // 121, while 121 looks up 120 and shows "da conta". TRANSF is tested first and decides when
    // both are present.
    if (transferencia || origem > 0) {
        db::Dataset q(transferencia ? QStringLiteral("qryDestino") : QStringLiteral("qryOrigem"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(transferencia ? QStringLiteral("select d.CODCONTA, c.NOMEBANCO, d.NUMLAN from DIARIO d left join CONTA c on c.CODCONTA = d.CODCONTA "
                                                "where d.NUMLANORI = :NUMLAN")
                               : QStringLiteral("select d.CODCONTA, c.NOMEBANCO, d.NUMLAN from DIARIO d left join CONTA c on c.CODCONTA = d.CODCONTA "
                                                "where d.NUMLAN = :NUMLAN"));
        // The parameter has the same name in both queries but a different meaning: this entry's
        // number when seeking the destination, the origin's number otherwise.
        q.paramByName(QStringLiteral("NUMLAN")).setValue(transferencia ? numlan : origem);
        q.open();
        // If the other side is not found, the text stays empty and the label is blanked.
        if (!q.isEmpty())
            texto = (transferencia ? QString::fromUtf8("Transferência para conta %1, %2, lançamento %3")
                                   : QString::fromUtf8("Transferência da conta %1, %2, lançamento %3"))
                        .arg(q.field(0).asInteger())
                        .arg(q.field(1).asString().trimmed())
                        .arg(transferencia ? q.field(2).asInteger() : origem);
    }
    lblTransferencia->setText(texto);
}

// The window is created as a child of the main window and handed to MostrarForm; ownership of
// solicitante passes into it, leaving the caller's pointer empty.
void AbrirLancamentoBancarioConsulta(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TLancamentoBancarioConsulta(ui::mainWindow(), std::move(solicitante)));
}

/*
 * Lists pending and settled payables and receivables in one grid and deletes the chosen ones
 * through the database's procedures. A filter text and an order column lead to one statement,
 * which Pesquisar builds and reopens after a filter, a title click or a deletion. The dataset is
 * kept open even with no filter, because the filter dialog, the condition builder and the order
 * check all look up its fields. Deleting reads the chosen rows into memory, checks the accounting
 * period, and then runs one transaction over them all.
 */
#include "Sf/consultas/ExclusaoDeDocumentos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/WidgetEvents.h"
#include "platform/ui/MdiHost.h"

#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sf {

// Both tables are brought to the same column labels and wrapped as t, so the condition and the
// order can use the labels a user sees, such as Vencimento, instead of each table's own names.
// With no condition the statement still returns its columns, only without rows.
QString SqlDaExclusaoDeDocumentos(const QString &condicao, const QString &ordem)
{
    // One side of the union; the two calls must give the same columns in the same order. The left
    // join keeps a document whose person is not in CADASTRO. Each coalesce turns a missing part
    // into an empty text, since one null would void the whole Documento: a null CODDOC with NUMDOC
    // 123 still gives "123".
    const auto lado = [](const char *tipo, const char *tabela, const char *pessoa) {
        return QStringLiteral("select '%1' as Tipo, d.SITPGTO as S, CADASTRO.NOMECAD as Pessoa, d.%3 as [Nº da pessoa], "
                              "d.HISTORICO as Histórico, d.VALOR as Valor, d.DATAVENC as Vencimento, d.NUMINT as Número, "
                              "d.Tipo as [Tipo do documento], d.VALORLCTO as [Valor total], "
                              "ltrim(coalesce(rtrim(d.CODDOC), '') + ' ' + coalesce(ltrim(str(d.NUMDOC)), '') + ' ' + coalesce(rtrim(d.SERDOC), '')) as Documento, "
                              "d.DATAEMI as Emissão, d.CODCONTA as Conta, d.VALPREV as [Valor da previsão], d.FATURA as Fatura\n"
                              "from %2 d left outer join CADASTRO on d.%3 = CADASTRO.NUMCAD\n")
            .arg(QLatin1String(tipo), QLatin1String(tabela), QLatin1String(pessoa));
    };
    // The parentheses around the condition matter: without them an "or" inside it would bypass the
    // test on S and bring in documents of other situations.
    return QStringLiteral("select * from (\n") + lado("Pgto", "DOCPAG", "FORNECEDOR") + QStringLiteral("union all\n")
           + lado("Rcto", "DOCREC", "CLIENTE") + QStringLiteral(") t where S in ('P', 'Q')\n")
           + (condicao.isEmpty() ? QStringLiteral("and Número = -1\n") : QStringLiteral("and (") + condicao + QStringLiteral(")\n"))
           + (ordem.isEmpty() ? QStringLiteral("order by Vencimento, Tipo desc") : ordem);
}

// The brackets are needed for labels with spaces, such as "Nº da pessoa". "Valor" gives "ORDER BY
// [Valor],Tipo desc".
QString OrdemDaExclusaoDeDocumentos(const QString &campo)
{
    // Tipo has its own case because SQL Server refuses a column named twice in ORDER BY. Its order
    // is ascending, so here "Pgto" comes first.
    if (campo.compare(QStringLiteral("Tipo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ORDER BY Tipo");
    return QStringLiteral("ORDER BY [%1],Tipo desc").arg(campo);
}

}

TExclusaoDeDocumentos::TExclusaoDeDocumentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), docfin_(std::make_unique<db::Dataset>(QStringLiteral("qryDocfin"))),
      fonte_(std::make_unique<db::DataSource>(docfin_.get()))
{
    setObjectName(QStringLiteral("ExclusaoDeDocumentos"));
    setWindowTitle(QStringLiteral("Documentos: Exclusão"));
    docfin_->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        docfin_->setConnection(&ModuloDados->Empresa);
    // No condition yet: the open at the end of the constructor brings the fields and no documents.
    docfin_->setSql(sf::SqlDaExclusaoDeDocumentos({}, {}));
    // Hooked to the opening rather than set once, so that the format is applied again after
    // Pesquisar closes the list and changes its statement.
    docfin_->afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("Valor")))
            f->setDisplayFormat(QStringLiteral("#,#0.00"));
    });

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setPlainText(kSemFiltro);
    memFiltro->setMaximumHeight(70);
    auto *botoes = new QVBoxLayout;
    btnFiltrar = new QPushButton(QStringLiteral("Filtro"), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    for (QPushButton *b : {btnFiltrar, btnPesquisar, btnExcluir})
        botoes->addWidget(b);
    topo->addWidget(memFiltro, 1);
    topo->addLayout(botoes);
    layout->addLayout(topo);
    grdDocfin = new ui::DatasetGrid(this);
    grdDocfin->setObjectName(QStringLiteral("grdDocfin"));
    grdDocfin->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocfin->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocfin->setMultiSelect(true);
    grdDocfin->setTitleButtons(true);
    // The columns come from the list below, not from the dataset. "Valor total", "Valor da
    // previsão" and "Fatura" are in the statement but not in this list.
    grdDocfin->setUseDatasetFields(false);
    grdDocfin->setSelected({QStringLiteral("Tipo\t4\tTipo"), QStringLiteral("S\t1\tS"), QStringLiteral("Valor\t12\tValor"),
                            QStringLiteral("Pessoa\t45\tPessoa"), QStringLiteral("Nº da pessoa\t8\tNº da pessoa"),
                            QStringLiteral("Documento\t35\tDocumento"), QStringLiteral("Número\t8\tNúmero"),
                            QStringLiteral("Emissão\t10\tEmissão"), QStringLiteral("Vencimento\t10\tVencimento"),
                            QStringLiteral("Histórico\t100\tHistórico"), QStringLiteral("Conta\t6\tConta"),
                            QStringLiteral("Tipo do documento\t30\tTipo do documento")});
    grdDocfin->setDataSource(fonte_.get());
    layout->addWidget(grdDocfin, 1);
    resize(820, 480);
    connect(btnFiltrar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TExclusaoDeDocumentos::btnFiltrarClick"), [this] { btnFiltrarClick(); }));
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TExclusaoDeDocumentos::btnPesquisarClick"), [this] { btnPesquisarClick(); }));
    connect(btnExcluir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TExclusaoDeDocumentos::btnExcluirClick"), [this] { btnExcluirClick(); }));
    // The field's name is copied into the closure before the call, because the search it starts
    // closes the dataset that owns the field.
    connect(grdDocfin, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TExclusaoDeDocumentos::grdDocfinTitleButtonClick"),
                      [this, nome = f->fieldName()] { grdDocfinTitleButtonClick(nome); })();
    });
    ui::events(grdDocfin).onCalcCellColors.set(
        [this](QWidget *grade, db::Field *campo, bool selecionada, QFont &fonte, QColor &texto, QBrush &pincel) {
            Colorir(grade, campo, selecionada, fonte, texto, pincel);
        });
    // The filter's text and the order stay with the window's placement; the order is kept as
    // its column, and the clause built again from it, never taken as stored.
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t.trimmed().isEmpty() ? kSemFiltro : t); });
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return sf::OrdemDaExclusaoDeDocumentos(CampoDaOrdem()); },
                    [](const QString &) {});
    // The stored name is accepted as it comes; CampoDaOrdem checks it against the list's fields
    // each time it is used.
    Memoria.addText(QStringLiteral("Info.CampoOrdem"), [this] { return campoOrdem_; }, [this](const QString &t) { campoOrdem_ = t; });
    docfin_->open();
    InicializarCustomizacao();
}

// The grid is a child widget, deleted by the base class after the members fonte_ and docfin_ are
// gone. Detaching it here keeps it from holding a pointer to a destroyed source.
TExclusaoDeDocumentos::~TExclusaoDeDocumentos() { grdDocfin->setDataSource(nullptr); }

// The placeholder shown in memFiltro counts as no filter, and so does any text that begins with
// it. Other callers can thus test for an empty string alone.
QString TExclusaoDeDocumentos::Filtro() const
{
    const QString t = memFiltro->toPlainText();
    return t.trimmed().isEmpty() || t.startsWith(kSemFiltro) ? QString() : t;
}

// Closes and reopens the list with the current filter and order. The condition and the order
// column are both worked out before the close, while the fields they refer to are there.
void TExclusaoDeDocumentos::Pesquisar()
{
    TAmpulheta ampulheta;
    db::Dataset &d = *docfin_;
    // the condition is built over the fields of the open list, which the filter's labels name
    const QString filtro = Filtro();
    const QString condicao = filtro.isEmpty() ? QString() : MontarFiltroSQL(filtro, d);
    const QString campo = CampoDaOrdem();
    d.close();
    // A filter text that yields no condition becomes "1 = 0", and a missing filter becomes "Número
    // = -1" in the statement. Either way the list comes out empty instead of showing every
    // document.
    d.setSql(sf::SqlDaExclusaoDeDocumentos(condicao.isEmpty() && !filtro.isEmpty() ? QStringLiteral("1 = 0") : condicao,
                                           sf::OrdemDaExclusaoDeDocumentos(campo)));
    d.open();
    // Marks the column really used: if the stored one was not found, the title marked is
    // Vencimento.
    grdDocfin->datasetModel()->setHighlightedTitle(campo, ui::orderTitleColour());
}

// Returns the name held by the field, not the stored text, as it goes into the statement between
// brackets. An empty or unknown name falls back to the due date.
QString TExclusaoDeDocumentos::CampoDaOrdem() const
{
    // only a column the list itself returns reaches the statement
    const db::Field *campo = campoOrdem_.trimmed().isEmpty() ? nullptr : docfin_->findField(campoOrdem_.trimmed());
    return campo ? campo->fieldName() : QStringLiteral("Vencimento");
}

void TExclusaoDeDocumentos::grdDocfinTitleButtonClick(const QString &campo)
{
    TAmpulheta ampulheta;
    // Must be set before the search, which reads it through CampoDaOrdem. A second click on the
    // same title gives the same order; the direction is not reversed.
    campoOrdem_ = campo;
    Pesquisar();
}

// Payables red and receivables aqua in the side's column, and in the situation's while pending;
// a forecast's row underlined. The selected cell keeps the selection's colours.
void TExclusaoDeDocumentos::Colorir(QWidget *grade, db::Field *campo, bool selecionada, QFont &fonte, QColor &, QBrush &pincel) const
{
    auto *g = qobject_cast<ui::DatasetGrid *>(grade);
    // Outside the painting of a row colouringRow is negative, and there is no row to take values
    // from.
    if (!g || !campo || selecionada || g->colouringRow() < 0)
        return;
    const ui::DatasetModel *m = g->datasetModel();
    const int linha = g->colouringRow();
    // Reads from the row being painted through the model, not from the dataset, whose current
    // record may be another one. A column the model lacks gives an empty text, which matches none
    // of the tests below.
    const auto valor = [&](const char *nome) {
        const int coluna = m->columnOf(QString::fromUtf8(nome));
        return coluna < 0 ? QString() : m->index(linha, coluna).data(ui::DatasetModel::FieldValueRole).toString();
    };
    const QString lado = valor("Tipo");
    const QColor doLado = lado.startsWith(u'P') ? QColor(Qt::red) : lado.startsWith(u'R') ? QColor(Qt::cyan) : QColor();
    const QString nome = campo->fieldName();
    // A payable with S = "P" is red in both columns; with S = "Q" only Tipo is red and S takes the
    // grid's base colour.
    if (nome.compare(QStringLiteral("Tipo"), Qt::CaseInsensitive) == 0)
        pincel = doLado.isValid() ? QBrush(doLado) : g->palette().base();
    else if (nome.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0)
        pincel = valor("S") == u"P" && doLado.isValid() ? QBrush(doLado) : g->palette().base();
    // Tested whatever the column, so the underline runs along the whole row.
    if (valor("Tipo do documento").compare(QString::fromUtf8("Previsão"), Qt::CaseInsensitive) == 0)
        fonte.setUnderline(true);
}

void TExclusaoDeDocumentos::btnFiltrarClick()
{
    TAmpulheta ampulheta;
    // The dialog works on a local copy; when it is cancelled, memFiltro and the list stay as they
    // were.
    QString filtro = Filtro();
    TFiltroEdicao dialogo(this, nullptr, filtro, *docfin_);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    memFiltro->setPlainText(filtro.trimmed().isEmpty() ? kSemFiltro : filtro);
    Pesquisar();
}

// Only this button warns about a missing filter. A title click or an emptied filter dialog goes
// straight to Pesquisar and shows an empty list.
void TExclusaoDeDocumentos::btnPesquisarClick()
{
    if (Filtro().isEmpty()) {
        MensagemAdvertencia(QStringLiteral("É necessário definir pelo menos um filtro para realizar a pesquisa"));
        return;
    }
    Pesquisar();
}

// Gathers the rows, asks for confirmation and hands them to ExcluirLinhas. The new search comes
// after the deletion, so if that raises, the list is not read again.
void TExclusaoDeDocumentos::btnExcluirClick()
{
    QList<int> linhas = grdDocfin->selectedRows();
    // With no marked rows the current one serves, but only if the grid really has a selection; a
    // mere current row is not enough to delete a document.
    if (linhas.isEmpty() && grdDocfin->datasetModel()->currentRow() >= 0 && grdDocfin->selectionModel()->hasSelection())
        linhas << grdDocfin->datasetModel()->currentRow();
    if (linhas.isEmpty() || docfin_->isEmpty()) {
        MensagemAdvertencia(QStringLiteral("Não há nenhum documento selecionado"));
        return;
    }
    QString pergunta;
    if (linhas.size() == 1) {
        // Grid rows count from 0 and records from 1, so row 4 is record 5. The move is needed
        // because the question quotes the side and number of that record.
        docfin_->setRecNo(linhas.front() + 1);
        pergunta = QStringLiteral("Você confirma a exclusão do documento a %1 número %2 e de todos os lançamentos contábeis e financeiros vinculados ?")
                       .arg(docfin_->fieldByName(QStringLiteral("Tipo")).asString() == u"Rcto" ? QStringLiteral("receber") : QStringLiteral("pagar"),
                            docfin_->fieldByName(QStringLiteral("Número")).asString());
    } else {
        pergunta = QStringLiteral("Todos os documentos selecionados, inclusive os quitados com lançamento bancário único, mais os lançamentos "
                                  "contábeis e financeiros vinculados serão excluídos. Você confirma a exclusão dos %1 documentos selecionados ?")
                       .arg(linhas.size());
    }
    constexpr int Sim = 6;
    if (MensagemPergunta(pergunta, 4 | 0x100) != Sim)
        return;
    ExcluirLinhas(linhas);
    Pesquisar();
}

// Works in three steps: copy the documents, check the period, delete. The rows are positions in
// the list as it is now open, so the caller must not search again between choosing them and this
// call.
void TExclusaoDeDocumentos::ExcluirLinhas(const QList<int> &linhas)
{
    TAmpulheta ampulheta;
    db::Dataset &d = *docfin_;
    // What deletion needs of a row, copied so that the later steps do not depend on the dataset's
    // position. The side is kept with the number because it decides which procedure receives it.
    struct Documento {
        bool receber;
        int numint;
        QDate emissao;
    };
    std::vector<Documento> documentos;
    for (int linha : linhas) {
        d.setRecNo(linha + 1);
        documentos.push_back({d.fieldByName(QStringLiteral("Tipo")).asString() == u"Rcto", d.fieldByName(QStringLiteral("Número")).asInteger(),
                              d.fieldByName(QStringLiteral("Emissão")).asDateTime().date()});
    }
    // a closed accounting period asks its authoriser once, for the oldest document, before anything goes
    QDate maisAntiga;
    // Documents without an emission date are passed over: days 10, none and 5 of a month give day
    // 5. If none has a date, the period is not checked.
    for (const Documento &x : documentos)
        if (x.emissao.isValid() && (!maisAntiga.isValid() || x.emissao < maisAntiga))
            maisAntiga = x.emissao;
    // Called before the transaction begins, so that none is held open while an authoriser is being
    // asked.
    if (maisAntiga.isValid())
        sf::VerificarFechamentoContabil(maisAntiga);
    db::Connection &conexao = ModuloDados->Empresa;
    // The commit is reached only after the last document. An exception from any call leaves this
    // scope first, and the guard then undoes the deletions already made.
    db::TransactionGuard transacao(conexao);
    for (const Documento &x : documentos) {
        db::Dataset proc;
        proc.setConnection(&conexao);
        proc.setProcedureName(x.receber ? QStringLiteral("ExcluirDocrec;1") : QStringLiteral("ExcluirDocpag;1"));
        proc.params().add(db::Param(QStringLiteral("NUMINT"), db::FieldType::Integer));
        proc.paramByName(QStringLiteral("NUMINT")).setValue(x.numint);
        proc.execProc();
    }
    transacao.commit();
}

// The window takes over the requester, so the caller's pointer is empty afterwards.
void AbrirExclusaoDeDocumentos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TExclusaoDeDocumentos(ui::mainWindow(), std::move(solicitante)));
}

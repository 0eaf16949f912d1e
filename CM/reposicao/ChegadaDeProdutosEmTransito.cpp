/*
 * Lists the transfers that have no arrival date yet and records their arrival. The filter text
 * becomes a condition, SqlDosProdutosEmTransito builds the list query from it, and a second
 * dataset follows the current row to show the documents its items came from. Baixar collects the
 * numbers of the selected rows, has ReceberTransferencias date them in one transaction and then
 * searches again, so the list shows what the database now holds. The filter text and the sort
 * column are kept with the window, but the list itself starts empty and fills only after a search.
 */
#include "CM/reposicao/ChegadaDeProdutosEmTransito.h"

#include "CM/mapas/ControlesDoMapa_p.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Presenter.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace cm {

namespace {

// The text before the first tab is the field name and must match an alias in
// SqlDosProdutosEmTransito. The list serves twice: as the columns of the grid and as the set of
// names accepted for sorting.
const QStringList &ColunasDosDocumentos()
{
    static const QStringList colunas{QString::fromUtf8("Numero\t10\tNúmero"),
                                     QStringLiteral("Documento\t3\tDocumento"),
                                     QString::fromUtf8("Número do documento\t10\tNúmero do documento"),
                                     QString::fromUtf8("Série\t2\tSérie"),
                                     QString::fromUtf8("Emissão\t18\tEmissão"),
                                     QStringLiteral("Local\t3\tLocal"),
                                     QString::fromUtf8("Descrição origem\t45\tDescrição origem"),
                                     QStringLiteral("Destino\t3\tDestino"),
                                     QString::fromUtf8("Descrição destino\t45\tDescrição destino")};
    return colunas;
}

// Compares only the part before the first tab, ignoring case, so emissão matches the entry for
// Emissão. An empty or unknown name gives false, and the query is then built without an ORDER BY.
bool ColunaDaListaEmTransito(const QString &coluna)
{
    for (const QString &c : ColunasDosDocumentos())
        if (c.section(u'\t', 0, 0).compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// No is the default button, so confirming by habit doesn't receive anything. The caller goes on
// only when the result equals Yes; every other result counts as a refusal.
int PerguntaDaChegada(const QString &texto)
{
    ui::Message pergunta;
    pergunta.icon = ui::Icon::Question;
    pergunta.caption = QString::fromUtf8("Atenção");
    pergunta.text = texto;
    pergunta.buttons = {ui::ButtonSpec{ui::ModalResult::Yes, {}}, ui::ButtonSpec{ui::ModalResult::No, {}}};
    pergunta.defaultButton = ui::ModalResult::No;
    return int(ui::presenter().show(pergunta));
}

}

// The grouped select is wrapped as t so that the condition can use the list's own aliases, such as
// [Número do documento], which a where clause inside it couldn't see.
QString SqlDosProdutosEmTransito(const QString &condicao, const QString &ordem)
{
    // One row per transfer, however many items it has; one without items is never listed.
    QString sql = QString::fromUtf8(
        "select * from (\n"
        "select DOCREC.NUMINT as Numero, DOCREC.CODDOC as Documento, DOCREC.NUMDOC as [Número do documento],\n"
        "DOCREC.SERDOC as [Série], DOCREC.DATAEMI as [Emissão], DOCREC.LOCAL as Local, ORIGEM.DESCLOC as [Descrição origem],\n"
        "DOCREC.DESTINO as Destino, LOCAL.DESCLOC as [Descrição destino]\n"
        "from DOCRECIT\n"
        "join DOCREC on DOCREC.NUMINT = DOCRECIT.NUMINT\n"
        "left join LOCAL on LOCAL.LOCAL = DOCREC.DESTINO\n"
        "left join LOCAL ORIGEM on ORIGEM.LOCAL = DOCREC.LOCAL\n"
        "where DOCREC.Tipo = 'Transferência' and DOCREC.DATENTTRF is null\n"
        "group by DOCREC.NUMINT, DOCREC.CODDOC, DOCREC.NUMDOC, DOCREC.SERDOC, DOCREC.DATAEMI, DOCREC.LOCAL, ORIGEM.DESCLOC,\n"
        "DOCREC.DESTINO, LOCAL.DESCLOC) t\n");
    // Without a condition the query asks for Numero=-1: the fields are there for the filter and
    // the grid, but the list isn't loaded whole.
    sql += condicao.isEmpty() ? QStringLiteral("where Numero=-1\n") : QStringLiteral("WHERE ") + condicao + u'\n';
    // only a column of the list, quoted: the clicked title is the operator's, not a statement
    if (!ordem.isEmpty() && ColunaDaListaEmTransito(ordem))
        sql += QStringLiteral("ORDER BY [") + QString(ordem).replace(u']', QStringLiteral("]]")) + QStringLiteral("], Numero");
    return sql;
}

// Gives all the documents the same arrival moment and counts how many took it. With three
// documents of which one was received in the meantime, Recebidos rises by 2 and JaRecebidos by 1,
// and the two are still committed. A number that appears twice in the list counts once in each.
TChegadaDosDocumentos ReceberTransferencias(db::Connection &empresa, const QList<int> &documentos, const QDateTime &quando)
{
    db::Dataset upd(QStringLiteral("updDocrec"));
    upd.setConnection(&empresa);
    // A transfer another desk received after the search keeps the date it was given.
    upd.setSql(QStringLiteral("update DOCREC set DATENTTRF = :Quando where NUMINT = :NUMINT and DATENTTRF is null"));
    TChegadaDosDocumentos r;
    db::TransactionGuard transacao(empresa);
    for (int numero : documentos) {
        upd.paramByName(QStringLiteral("Quando")).setValue(quando);
        upd.paramByName(QStringLiteral("NUMINT")).setValue(numero);
        upd.execSQL();
        // No row changed means that the date was already filled in, or that the document no longer
        // exists.
        if (upd.rowsAffected() > 0)
            ++r.Recebidos;
        else
            ++r.JaRecebidos;
    }
    // Reached only when every update has run; an exception on the way skips the commit for the
    // whole list.
    transacao.commit();
    return r;
}

}

// Builds the whole window in code: datasets first, then widgets, stored values, handlers and
// finally the empty list. The data sources are given plain pointers to datasets that this object
// owns, which is why the destructor has to detach the grids.
TChegadaDeProdutosEmTransito::TChegadaDeProdutosEmTransito(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), documentos_(std::make_unique<db::Dataset>(QStringLiteral("qryDocumentos"))),
      origem_(std::make_unique<db::Dataset>(QStringLiteral("qryOrigem"))),
      fonteDocumentos_(std::make_unique<db::DataSource>(documentos_.get())), fonteOrigem_(std::make_unique<db::DataSource>(origem_.get()))
{
    setObjectName(QStringLiteral("ChegadaDeProdutosEmTransito"));
    setWindowTitle(QString::fromUtf8("Chegada de produtos em trânsito"));
    db::Dataset &d = *documentos_;
    d.setLockType(db::LockType::ReadOnly);
    db::Dataset &o = *origem_;
    o.setLockType(db::LockType::ReadOnly);
    if (ModuloDados) {
        d.setConnection(&ModuloDados->Empresa);
        o.setConnection(&ModuloDados->Empresa);
    }
    // Goes from the transfer's items through IEVinculado to the entry items and their documents.
    // The grouping leaves one row per document, even when several items came from it; NUMINT is
    // part of it so that two documents with equal numbers stay apart.
    o.setSql(QStringLiteral("select DOCPAG.NUMINT, DOCPAG.CODDOC as Documento, DOCPAG.NUMDOC as [Número], DOCPAG.SERDOC as [Série],\n"
                            "CADASTRO.NOMECAD as Fornecedor\n"
                            "from DOCRECIT\n"
                            "join DOCPAGIT on DOCPAGIT.ID_ITEM = DOCRECIT.IEVinculado\n"
                            "join DOCPAG on DOCPAG.NUMINT = DOCPAGIT.NUMINT\n"
                            "left join CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR\n"
                            "where DOCRECIT.NUMINT = :Numero\n"
                            "group by DOCPAG.NUMINT, DOCPAG.CODDOC, DOCPAG.NUMDOC, DOCPAG.SERDOC, CADASTRO.NOMECAD"));
    // The parameter :Numero has the same name as the list's field, which links the two queries;
    // renaming that alias would break the link.
    o.setMasterSource(fonteDocumentos_.get());

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    btnFiltrar = new QPushButton(QStringLiteral("Filtro"), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnBaixar = new QPushButton(QStringLiteral("Baixar"), this);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {btnFiltrar, btnPesquisar, btnBaixar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    memFiltro = new QPlainTextEdit(SemFiltro(), this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    // The text can't be typed here; it changes through the filter dialog or when a stored value is
    // restored.
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(70);
    topo->addLayout(botoes);
    topo->addWidget(memFiltro, 1);
    layout->addLayout(topo);

    auto *divisor = new QSplitter(Qt::Vertical, this);
    grdDocfin = new ui::DatasetGrid(divisor);
    grdDocfin->setObjectName(QStringLiteral("grdDocfin"));
    grdDocfin->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocfin->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several transfers can be received in one go; btnBaixarClick treats one row and many rows
    // differently.
    grdDocfin->setMultiSelect(true);
    grdDocfin->setUseDatasetFields(false);
    grdDocfin->setSelected(cm::ColunasDosDocumentos());
    grdDocfin->setDataSource(fonteDocumentos_.get());
    // the entry documents the current transfer's items came from
    grdOrigem = new ui::DatasetGrid(divisor);
    grdOrigem->setObjectName(QStringLiteral("grdOrigem"));
    grdOrigem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOrigem->setUseDatasetFields(false);
    grdOrigem->setSelected({QStringLiteral("Documento\t9\tDocumento"), QString::fromUtf8("Número\t10\tNúmero"),
                            QString::fromUtf8("Série\t4\tSérie"), QStringLiteral("Fornecedor\t45\tFornecedor")});
    grdOrigem->setDataSource(fonteOrigem_.get());
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    layout->addWidget(divisor, 1);
    resize(900, 500);

    // An empty stored text is shown as the SemFiltro text, which TemFiltro recognises as no
    // filter.
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t.isEmpty() ? SemFiltro() : t); });
    Memoria.addText(QStringLiteral("Info.CampoOrdem"), [this] { return campoOrdem_; }, [this](const QString &t) { campoOrdem_ = t; });

    // Ties each handler to Protegido together with its method name, so an exception such as the
    // one btnBaixarClick throws again passes through there.
    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TChegadaDeProdutosEmTransito::") + QString::fromLatin1(nome), f);
    };
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnBaixar, &QPushButton::clicked, this, protegido("btnBaixarClick", [this] { btnBaixarClick(); }));
    // The field can be null, and then the click is ignored. Its name is copied before the handler
    // runs, because the new search closes the dataset that the field belongs to.
    connect(grdDocfin, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TChegadaDeProdutosEmTransito::grdDocfinTitleButtonClick"),
                      [this, nome = f->fieldName()] { grdDocfinTitleButtonClick(nome); })();
    });
    // the window opens with an empty list, also when a stored filter comes back
    d.setSql(cm::SqlDosProdutosEmTransito({}, {}));
    // The list opens before the query that depends on its current row.
    d.open();
    o.open();
    // Comes last, when the widgets and the Memoria entries it may need are in place.
    InicializarCustomizacao();
}

TChegadaDeProdutosEmTransito::~TChegadaDeProdutosEmTransito()
{
    // The sources are members and go before the base class deletes the child widgets, so the grids
    // would otherwise be left pointing at destroyed sources.
    grdOrigem->setDataSource(nullptr);
    grdDocfin->setDataSource(nullptr);
}

// Blank text and text that begins with the SemFiltro wording both count as no filter.
bool TChegadaDeProdutosEmTransito::TemFiltro() const
{
    const QString t = memFiltro->toPlainText();
    return !t.trimmed().isEmpty() && !t.startsWith(SemFiltro());
}

// Runs the list again with the current filter and sort column. The condition is built first, while
// the old list is still open, because it needs that list's fields. Without a filter the result is
// an empty list, not all transfers.
void TChegadaDeProdutosEmTransito::Pesquisar()
{
    TAmpulheta ampulheta;
    db::Dataset &d = *documentos_;
    // the filter's labels are those of the open list's fields
    const QString condicao = TemFiltro() ? MontarFiltroSQL(memFiltro->toPlainText(), d) : QString();
    // The dependent query closes first and opens last, so it isn't open while the list's SQL is
    // being replaced.
    origem_->close();
    d.close();
    d.setSql(cm::SqlDosProdutosEmTransito(condicao, campoOrdem_));
    d.open();
    origem_->open();
    pesquisado_ = true;
    grdDocfin->datasetModel()->setHighlightedTitle(campoOrdem_, cm::controles::CorDoTituloDaOrdem());
}

// The dialog works on the local variable filtro, which is read back after it is accepted;
// cancelling leaves both the text and the list as they were. Accepting a blank filter brings the
// SemFiltro text back and empties the list.
void TChegadaDeProdutosEmTransito::btnFiltrarClick()
{
    TAmpulheta ampulheta;
    QString filtro = TemFiltro() ? memFiltro->toPlainText() : QString();
    TFiltroEdicao dialogo(this, nullptr, filtro, *documentos_);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    memFiltro->setPlainText(filtro.trimmed().isEmpty() ? SemFiltro() : filtro);
    Pesquisar();
}

// Unlike the filter dialog, which searches straight after it is accepted, this button insists on a
// filter and otherwise leaves the list alone.
void TChegadaDeProdutosEmTransito::btnPesquisarClick()
{
    if (!TemFiltro()) {
        MensagemAdvertencia(QStringLiteral("É necessário definir pelo menos um filtro para realizar a pesquisa"));
        return;
    }
    Pesquisar();
}

// The column is remembered even before the first search and then takes effect with it; after that,
// each click on a title searches again at once.
void TChegadaDeProdutosEmTransito::grdDocfinTitleButtonClick(const QString &coluna)
{
    campoOrdem_ = coluna;
    if (pesquisado_)
        Pesquisar();
}

// Collects the document numbers before anything is written, since the search that follows replaces
// the list and its rows.
void TChegadaDeProdutosEmTransito::btnBaixarClick()
{
    db::Dataset &d = *documentos_;
    QList<int> linhas = d.isEmpty() ? QList<int>() : grdDocfin->selectedRows();
    if (linhas.isEmpty()) {
        MensagemAdvertencia(QStringLiteral("Não há nenhum documento selecionado"));
        return;
    }
    const int Sim = int(ui::ModalResult::Yes);
    QList<int> documentos;
    if (linhas.size() == 1) {
        // With one row selected, the number comes from the dataset's current record, so that
        // record has to be the selected row.
        const int numero = d.fieldByName(QStringLiteral("Numero")).asInteger();
        if (cm::PerguntaDaChegada(QString::fromUtf8("Você confirma a baixa do documento número ") + QString::number(numero) + QStringLiteral(" ?")) != Sim)
            return;
        documentos << numero;
    } else {
        if (cm::PerguntaDaChegada(QString::fromUtf8("Todos os produtos dos documentos selecionados darão entrada nos seus locais de destino. Você confirma a "
                                       "baixa dos ")
                     + QString::number(linhas.size()) + QStringLiteral(" documentos selecionados ?"))
            != Sim)
            return;
        for (int linha : linhas) {
            // Grid rows count from 0 and records from 1, so row 0 is record 1. This moves the
            // current record, which the new search resets anyway.
            d.setRecNo(linha + 1);
            documentos << d.fieldByName(QStringLiteral("Numero")).asInteger();
        }
    }
    cm::TChegadaDosDocumentos r;
    try {
        TAmpulheta ampulheta;
        r = cm::ReceberTransferencias(ModuloDados->Empresa, documentos, ModuloDados->ObterDataHoraServidor());
    } catch (...) {
        // After a failure the list is read again too, so that it matches the database, and the
        // error then goes on to the caller.
        Pesquisar();
        throw;
    }
    // Received transfers now have a date and drop out of the list. The search comes before the
    // message, so the user reads it over the updated list.
    Pesquisar();
    // Only documents that were already dated lead to a message; a complete success is visible from
    // the list alone.
    if (r.JaRecebidos > 0)
        MensagemAdvertencia(r.JaRecebidos == 1 ? QString::fromUtf8("1 documento já tinha sido baixado por outro usuário e manteve a sua data.")
                                               : QString::fromUtf8("%1 documentos já tinham sido baixados por outro usuário e mantiveram a sua data.")
                                                     .arg(r.JaRecebidos));
}

void AbrirChegadaDeProdutosEmTransito(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TChegadaDeProdutosEmTransito(ui::mainWindow(), std::move(solicitante)));
}

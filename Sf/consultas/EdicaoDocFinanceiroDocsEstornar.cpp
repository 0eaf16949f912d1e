/*
 * Lists the documents that a reversal may name and checks a number typed without the list. Two
 * read-only queries, one for entries and one for outputs, serve both uses: the Preparar methods
 * set their parameters either for all documents or for a single number. A listing attaches its
 * query to the data source the grid shows, while a check detaches it, opens it for one number and
 * closes it again. DocumentoEscolhido ends a listing by reading the current row and closing the
 * query. Because the queries are shared, a check on the side being listed ends that listing.
 */
#include "Sf/consultas/EdicaoDocFinanceiroDocsEstornar.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Line 6 is the kind of the entry documents.
const QStringList kEntrada = {
    QStringLiteral("select numint as [Número interno], Tipo,"),
    QStringLiteral("       coalesce(coddoc, '') + ' ' + coalesce(cast(numdoc as varchar(20)), '') + ' ' + coalesce(serdoc, '') as Documento,"),
    QStringLiteral("       dataemi as Emissão, datent as Entrada, valorlcto as Valor, HISTORICO as Histórico"),
    QStringLiteral("from DOCPAG"),
    QStringLiteral("where datent > :DATINI and datent is not null and local = :LOCAL and fornecedor = :FORNECEDOR"),
    QStringLiteral("  and (numint = :DOCESTORNADO or :TODOS = 1)"),
    QStringLiteral("  and tipo = 'Entrada'"),
    QStringLiteral("order by dataemi desc"),
};
constexpr int kLinhaDoTipo = 6;

// The date compared with the closing date is the issue date for a "Simples faturamento", else the
// exit date, or the issue date while there is no exit. With the stock closed on 30 April, a sale
// issued on 10 May and not yet sent out is listed. A transfer belongs to the place it went to, so
// DESTINO is matched instead of LOCAL. The left join keeps documents whose code has no DOCUMENT
// row; those pass only by the customer conditions.
const QString kSaida = QStringLiteral(
    "select r.numint as [Número interno], r.Tipo,\n"
    "       coalesce(r.coddoc, '') + ' ' + coalesce(cast(r.numdoc as varchar(20)), '') + ' ' + coalesce(r.serdoc, '') as Documento,\n"
    "       r.dataemi as Emissão, r.datsai as Saída, r.valorlcto as Valor, r.historico as Histórico\n"
    "from DOCREC r left join DOCUMENT d on d.CODDOC = r.CODDOC\n"
    "where (case when r.tipo = 'Simples faturamento' then r.dataemi else coalesce(r.datsai, r.dataemi) end) > :DATINI\n"
    "  and (case when r.tipo = 'Transferência' then r.DESTINO else r.LOCAL end) = :LOCAL\n"
    "  and (r.cliente = :CLIENTE or (:SEMCLIENTE = 1 and r.cliente is null) or d.MODFISCAL = '65')\n"
    "  and (r.numint = :DOCESTORNADO or :TODOS = 1)\n"
    "  and r.tipo in ('Saída', 'Venda', 'Simples remessa', 'Simples faturamento', 'Transferência')\n"
    "order by r.dataemi desc");

std::unique_ptr<db::Dataset> Consulta(const QString &nome)
{
    auto d = std::make_unique<db::Dataset>(nome);
    d->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        d->setConnection(&ModuloDados->Empresa);
    return d;
}

// The date after which documents are offered. The result is an empty variant when the company
// parameters are not open, which is not the same as 1900: that date stands for a stock that was
// never closed.
QVariant FechamentoDoEstoque()
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("DataFechamentoEstoque"));
    // a stock never closed holds back no document
    return f && !f->isNull() ? f->value() : QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

// Walks the rows from the first one until the number matches. A number below 1 leaves the cursor
// where opening put it; one that is not listed brings it back to the first row, since the search
// has run to the end.
void Posicionar(db::Dataset &d, int numint)
{
    if (numint < 1)
        return;
    for (d.first(); !d.eof(); d.next())
        if (d.fieldByName(QStringLiteral("Número interno")).asInteger() == numint)
            return;
    d.first();
}

} // namespace

TEdicaoDocFinanceiroDocsEstornar::TEdicaoDocFinanceiroDocsEstornar(QWidget *owner)
    : QDialog(owner), entrada_(Consulta(QStringLiteral("qryDocEntrada"))), saida_(Consulta(QStringLiteral("qryDocSaida"))),
      fonte_(std::make_unique<db::DataSource>(nullptr))
{
    setObjectName(QStringLiteral("DocsEstornar"));
    setWindowTitle(QStringLiteral("Documentos que podem ser estornados"));
    entrada_->setSql(kEntrada);
    saida_->setSql(kSaida);
    auto *layout = new QVBoxLayout(this);
    grdDocs = new ui::DatasetGrid(this);
    grdDocs->setObjectName(QStringLiteral("grdDocs"));
    grdDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocs->setDataSource(fonte_.get());
    layout->addWidget(grdDocs);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdDocs, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    resize(640, 320);
}

TEdicaoDocFinanceiroDocsEstornar::~TEdicaoDocFinanceiroDocsEstornar()
{
    // The grid is a child widget, deleted by the base class only after the members, fonte_ among
    // them, are gone. Letting go of the source here keeps the grid from holding a dangling
    // pointer.
    grdDocs->setDataSource(nullptr);
}

void TEdicaoDocFinanceiroDocsEstornar::PrepararEntrada(int numint, const QString &local, const QVariant &fornecedor)
{
    db::Dataset &d = *entrada_;
    d.close();
    d.setSqlLine(kLinhaDoTipo, simplesRemessa_ ? QStringLiteral("  and tipo = 'Simples remessa'") : QStringLiteral("  and tipo = 'Entrada'"));
    d.paramByName(QStringLiteral("DATINI")).setValue(FechamentoDoEstoque());
    d.paramByName(QStringLiteral("LOCAL")).setValue(local);
    d.paramByName(QStringLiteral("FORNECEDOR")).setValue(fornecedor);
    d.paramByName(QStringLiteral("DOCESTORNADO")).setValue(numint);
    d.paramByName(QStringLiteral("TODOS")).setValue(numint > 0 ? 0 : 1);
}

void TEdicaoDocFinanceiroDocsEstornar::PrepararSaida(int numint, const QString &local, const QVariant &cliente)
{
    db::Dataset &d = *saida_;
    d.close();
    // Null, 0 and negative all mean no customer. CLIENTE then goes as null, which equals nothing
    // in SQL, and SEMCLIENTE = 1 admits the rows whose customer is null.
    const bool semCliente = cliente.isNull() || cliente.toInt() <= 0;
    d.paramByName(QStringLiteral("DATINI")).setValue(FechamentoDoEstoque());
    d.paramByName(QStringLiteral("LOCAL")).setValue(local);
    d.paramByName(QStringLiteral("CLIENTE")).setValue(semCliente ? QVariant() : cliente);
    d.paramByName(QStringLiteral("SEMCLIENTE")).setValue(semCliente ? 1 : 0);
    d.paramByName(QStringLiteral("DOCESTORNADO")).setValue(numint);
    d.paramByName(QStringLiteral("TODOS")).setValue(numint > 0 ? 0 : 1);
}

void TEdicaoDocFinanceiroDocsEstornar::MostrarDocumentosEntrada(int numint, const QString &local, const QVariant &fornecedor,
                                                                bool simplesRemessa)
{
    // The kind follows this listing's flag, and the check after it uses the same.
    simplesRemessa_ = simplesRemessa;
    // Prepared with 0 to list everything; numint serves only to place the cursor afterwards.
    PrepararEntrada(0, local, fornecedor);
    fonte_->setDataset(entrada_.get());
    entrada_->open();
    Posicionar(*entrada_, numint);
}

void TEdicaoDocFinanceiroDocsEstornar::MostrarDocumentosSaida(int numint, const QString &local, const QVariant &cliente)
{
    PrepararSaida(0, local, cliente);
    fonte_->setDataset(saida_.get());
    saida_->open();
    Posicionar(*saida_, numint);
}

void TEdicaoDocFinanceiroDocsEstornar::ValidarDocumentoEntrada(int numint, const QString &local, const QVariant &fornecedor)
{
    // The listing uses this same dataset, so it is taken off the grid before being closed and
    // narrowed to one number. It is not attached again: a new listing has to be asked for.
    if (fonte_->dataset() == entrada_.get())
        fonte_->setDataset(nullptr);
    PrepararEntrada(numint, local, fornecedor);
    entrada_->open();
    const bool achou = numint > 0 && !entrada_->isEmpty();
    entrada_->close();
    if (!achou)
        throw EErro(QStringLiteral("Documento a estornar não é válido para este local e fornecedor"));
}

bool TEdicaoDocFinanceiroDocsEstornar::ValidarDocumentoSaida(int numint, const QString &local, const QVariant &cliente)
{
    if (fonte_->dataset() == saida_.get())
        fonte_->setDataset(nullptr);
    PrepararSaida(numint, local, cliente);
    saida_->open();
    const bool achou = numint > 0 && !saida_->isEmpty();
    // The type is read while the query is still open; the close comes before the error, so a
    // refusal leaves no open query behind.
    const bool faturamento = achou && saida_->fieldByName(QStringLiteral("Tipo")).asString() == u"Simples faturamento";
    saida_->close();
    if (!achou) {
        const bool comCliente = !cliente.isNull() && cliente.toInt() > 0;
        throw EErro(QStringLiteral("Documento a estornar não é válido para este local") + (comCliente ? QStringLiteral(" e cliente") : QString()));
    }
    return faturamento;
}

// Works for either listing, as it asks the source which dataset is shown. The number is read
// before the close, and the source is left empty, so a second call returns 0 until something is
// listed again.
int TEdicaoDocFinanceiroDocsEstornar::DocumentoEscolhido()
{
    db::Dataset *d = fonte_->dataset();
    int numint = 0;
    if (d && d->isActive() && !d->isEmpty())
        numint = d->fieldByName(QStringLiteral("Número interno")).asInteger();
    if (d)
        d->close();
    fonte_->setDataset(nullptr);
    return numint;
}

/*
 * Backs the document editor's settlement controls: it runs the settlement window for the current
 * instalment, reacts to a changed payment form and to own issue of the note, and checks bar codes
 * and cost centres. LigarQuitacaoDaParcela hooks the link and the check box to QuitarParcela and
 * EmissaoPropriaClick, and errors raised there are shown at that boundary. The functions share the
 * editor's TabelaEdicao, which is put into edit state just before a field is written. Refusals
 * elsewhere are thrown as EErro for the caller to handle.
 */
#include "Sf/parcelas/QuitacaoNoEditor.h"

#include "Quitacao/QuitacaoIndividual.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/AberturaDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

using namespace sf::leitura;

namespace sf {

QString CodigoDeBarrasDigitado(const QString &codigo)
{
    // Surrounding blanks do not count towards the 44, and an empty code also gives 'S'.
    return codigo.trimmed().size() == 44 ? QStringLiteral("N") : QStringLiteral("S");
}

void edtCODBARRASExit(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    db::Field *digitado = CampoDe(m, QStringLiteral("CodBarraDigitado"));
    if (!digitado || !CampoDe(m, QStringLiteral("CODBARRAS")))
        return;
    const QString valor = CodigoDeBarrasDigitado(Texto(m, "CODBARRAS"));
    // An unchanged flag is not written again, so merely leaving the edit does not put a browsed
    // document into edit state.
    if (digitado->asString() == valor)
        return;
    if (!m.isEditing())
        m.edit();
    digitado->setValue(valor);
}

CorDaParcela CorDaSituacao(const QString &situacao)
{
    const QString s = situacao.trimmed().toUpper();
    if (s == u"Q")
        return {QColor(Qt::blue), {}, false};
    if (s == u"R")
        return {QColor(Qt::black), QColor(0xC0, 0xDC, 0xC0), true};
    // The default colours are invalid, which leaves the row with the grid's own look.
    return {};
}

void QuitarParcela(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const db::DatasetState estado = m.state();
    // Insert state is refused because the settlement window finds the instalment by its stored Id,
    // in the table chosen by Receber().
    if (estado != db::DatasetState::Browse && estado != db::DatasetState::Edit)
        throw EErro(QStringLiteral("Para quitar uma parcela, o documento deve estar gravado"));
    e.AjustarTelaUmaVez();
    db::Dataset *parcelas = e.Vencimentos();
    if (!parcelas || !parcelas->isActive() || parcelas->isEmpty())
        return;
    // The position is taken before the window opens, since reopening the instalments loses it.
    const int linha = parcelas->recNo();
    TChaveQuitacao chave;
    chave.Tabela = e.Receber() ? QStringLiteral("DOCRECVC") : QStringLiteral("DOCPAGVC");
    chave.Chave = Valor(*parcelas, "Id").toInt();
    TQuitacaoIndividual janela(nullptr, chave);
    // A window that failed to build is not run. Only an accepted one causes the close and open,
    // which bring in what the settlement wrote.
    if (!janela.FalhouCriacao && ui::runModal(&janela) == QDialog::Accepted) {
        parcelas->close();
        parcelas->open();
    }
    // The reread list may be shorter, so the old position is restored only if it still exists.
    if (linha > 0 && linha <= parcelas->recordCount())
        parcelas->setRecNo(linha);
}

void FormaDePagamentoChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const QString forma = Texto(m, "FormaDePagamento").toUpper();
    // Clears a column only if it exists and holds something, so a form change with nothing to drop
    // leaves the dataset's state alone.
    const auto limpar = [&m](const char *coluna) {
        if (db::Field *f = CampoDe(m, QString::fromUtf8(coluna)); f && !f->isNull()) {
            if (!m.isEditing())
                m.edit();
            f->clear();
        }
    };
    // The clearing comes before the supplier checks, so a form refused further down has already
    // dropped the codes that do not belong to it.
    if (forma != QString::fromUtf8("COBRANÇA BANCÁRIA"))
        limpar("CODBARRAS");
    if (forma != u"PIX QRCODE")
        limpar("qrCodePIX");
    if (forma == u"TED" || forma == u"PIX") {
        const QVariant fornecedor = Valor(m, "FORNECEDOR");
        // A document with no supplier is looked up as -1. Finding no row counts as every column
        // being blank, so TED and PIX are then refused with the same messages as for incomplete
        // data.
        const auto d = Consulta(QStringLiteral("select CONTABANCO, NUMAGENCIA, CODBANCO, ChavePIX from FORNEC where FORNECEDOR=:F"),
                                {fornecedor.isNull() ? QVariant(-1) : fornecedor});
        const auto vazio = [&d](int i) { return d->isEmpty() || d->field(i).asString().trimmed().isEmpty(); };
        // TED needs account, branch and bank code together (columns 0 to 2), while PIX needs just
        // the key (column 3). "PIX QRCODE" is a different text, so it skips both tests.
        if (forma == u"TED" && (vazio(0) || vazio(1) || vazio(2)))
            throw EErro(QString::fromUtf8("Os dados bancários do fornecedor não estão preenchidos."));
        if (forma == u"PIX" && vazio(3))
            throw EErro(QString::fromUtf8("A chave de PIX do fornecedor não está preenchida."));
    }
    if (forma == u"FATURAMENTO")
        MensagemAdvertencia(QString::fromUtf8("ATENÇÃO, a forma de pagamento FATURAMENTO, deverá ser usada somente nos casos em que o "
                                              "fornecedor gerar apenas um boleto para pagamento de duas ou mais notas."));
}

void VerificarLocalDoCentroDeCusto(TEdicaoDocFinanceiro &e)
{
    if (e.Receber())
        return;
    db::Dataset *centros = e.Conjunto(QStringLiteral("qryDocpagcc"));
    // An empty dataset is still checked in Insert state, because the first line being typed is not
    // yet among its rows.
    if (!centros || !centros->isActive() || (centros->isEmpty() && centros->state() != db::DatasetState::Insert))
        return;
    const QString centro = Texto(*centros, "CONTACC").trimmed();
    if (centro.isEmpty())
        return;
    const QString local = PrimeiroValor(QStringLiteral("select LocalCC from LCBA9 where CONTACC=:C"), {centro}).toString().trimmed();
    // A cost centre with a blank LocalCC fits any document. Case is ignored, so one bound to
    // "Norte" is accepted on a document of "NORTE" and refused on one of "SUL".
    if (!local.isEmpty() && local.compare(Texto(e.TabelaEdicao, "LOCAL").trimmed(), Qt::CaseInsensitive) != 0)
        throw EErro(QStringLiteral("O local ") + local + QStringLiteral(" está informado no cadastro do centro de custo ") + centro
                    + QString::fromUtf8(". Portanto o centro de custo só pode ser usado em lançamentos deste local."));
}

void EmissaoPropriaClick(TEdicaoDocFinanceiro &e, bool peloOperador)
{
    db::Dataset &m = e.TabelaEdicao;
    const bool propria = Texto(m, "EmissãoNotaFiscal").trimmed() == u"P";
    bool nfe = false;
    if (propria) {
        const QString coddoc = Texto(m, "CODDOC").trimmed();
        if (!coddoc.isEmpty() && ModuloDados) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Geral);
            d.setSql(QStringLiteral("select MODFISCAL from DOCUMENT where CODDOC=:C"));
            d.paramByName(QStringLiteral("C")).setValue(coddoc);
            d.open();
            // The model is looked up only for own issue, so nfe being true implies propria. A
            // blank or unknown CODDOC leaves it false.
            nfe = !d.isEmpty() && d.field(0).asString().trimmed() == u"55";
        }
    }
    if (nfe) {
        const QString filial = BuscarFilialDoLocal(Texto(m, "LOCAL"));
        const QVariant serie = filial.isEmpty() ? QVariant()
                                                : PrimeiroValor(QStringLiteral("select SeriePadraoNFe from FILIAL where FILIAL=:F"), {filial});
        // When peloOperador is false the series already in the document is kept, so the screen can
        // be adjusted without editing data. A branch with no default series changes nothing
        // either.
        if (peloOperador && !serie.isNull()) {
            if (!m.isEditing())
                m.edit();
            m.fieldByName(QStringLiteral("SERDOC")).setValue(serie);
        }
        if (e.edtNumdoc && Parametro("PermiteDigitarNumeroEmNFe").toUpper() == u"N")
            e.edtNumdoc->setEnabled(false);
    } else if (!propria && e.edtNumdoc) {
        // Own issue of a document that is not an NF-e reaches neither branch, and the number edit
        // stays as it was.
        e.edtNumdoc->setEnabled(true);
    }
    if (e.edtMeioPagamentoNFe)
        e.edtMeioPagamentoNFe->setVisible(propria && nfe);
}

namespace {

class CliqueDoQuitar : public QObject {
public:
    // The editor is the parent and deletes this filter, while the QPointer turns null once the
    // editor is gone.
    CliqueDoQuitar(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease && editor_) {
            // Qt does not support exceptions passing through its event loop, so a refusal from
            // QuitarParcela is shown here. The release is consumed even after an error.
            try {
                QuitarParcela(*editor_);
            } catch (const std::exception &x) {
                MostrarExcecaoNucleo(editor_, x, QStringLiteral("TEdicaoDocFinanceiro::itmQuitarClick"));
            }
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace

void LigarQuitacaoDaParcela(TEdicaoDocFinanceiro &e)
{
    // The property marks the box as connected. Without it a second call would add another
    // connection and one click would run the handler twice.
    if (e.chkEmissaoNotaFiscal && !e.chkEmissaoNotaFiscal->property("EmissaoLigada").toBool()) {
        e.chkEmissaoNotaFiscal->setProperty("EmissaoLigada", true);
        TEdicaoDocFinanceiro *editor = &e;
        // queued: the box has written the field by then
        QObject::connect(e.chkEmissaoNotaFiscal, &QCheckBox::clicked, editor, [editor] {
            try {
                EmissaoPropriaClick(*editor, true);
            } catch (const std::exception &x) {
                MostrarExcecaoNucleo(editor, x, QStringLiteral("TEdicaoDocFinanceiro::edtEmissaoPropriaClick"));
            }
        }, Qt::QueuedConnection);
    }
    // This exit comes after the check box is wired, so an editor without the link still gets the
    // box's handler. The mark prevents a second filter, which would be a second handler for the
    // link.
    if (!e.lblQuitacaoParcela || e.lblQuitacaoParcela->property("QuitarLigado").toBool())
        return;
    e.lblQuitacaoParcela->setProperty("QuitarLigado", true);
    e.lblQuitacaoParcela->installEventFilter(new CliqueDoQuitar(e));
}

} // namespace sf

/*
 * Prompts for the 44-digit access key of a received electronic note, typed or taken from its XML.
 * DefinirDados comes first, since it hands over the fields and texts that the import link and
 * GuardarXML work on. The link calls a handler registered for the whole program when there is one;
 * otherwise it reads a file picked by the user and keeps its bytes, name and key in the dialog.
 * Accepting the dialog stores nothing by itself: Chave() gives the answer and GuardarXML() queues
 * the kept file for the document's save.
 */
#include "Sf/impostos/PedeChaveNFeEntrada.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "platform/db/Dataset.h"
#include "Sf/impostos/XMLDaNFe.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TPedeChaveNFeEntrada::TPedeChaveNFeEntrada(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeChaveNFeEntrada"));
    setWindowTitle(QStringLiteral("Informar a chave da NFe de entrada"));
    auto *layout = new QVBoxLayout(this);
    lblDocumento = new QLabel(this);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    layout->addWidget(lblDocumento);
    edtChaveNFe = new QLineEdit(this);
    edtChaveNFe->setObjectName(QStringLiteral("edtChaveNFe"));
    // an access key is 44 digits; anything else never reaches the header
    edtChaveNFe->setMaxLength(44);
    // The pattern accepts any length up to 44 because the text passes through the shorter ones
    // while it is typed; btnOKClick checks the final length.
    edtChaveNFe->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,44}")), edtChaveNFe));
    layout->addWidget(edtChaveNFe);
    auto *botoes = new QHBoxLayout;
    lblImportarXML = new QLabel(QStringLiteral("<a href=\"#\">Importar XML</a>"), this);
    lblImportarXML->setObjectName(QStringLiteral("lblImportarXML"));
    lblImportarXML->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblImportarXML->setFocusPolicy(Qt::StrongFocus);
    lblImportarXML->setToolTip(QStringLiteral("Importar XML da  NFe no caso de notas fiscais de entrada emitidas por terceiros"));
    botoes->addWidget(lblImportarXML);
    const TBotoesOKCancelar okCancelar = AcrescentarBotoesOKCancelar(this, botoes);
    btnOK = okCancelar.OK;
    btnCancelar = okCancelar.Cancelar;
    layout->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(lblImportarXML, &QLabel::linkActivated, this, [this] { lblImportarXMLClick(); });
}

namespace {

// Holds the registered handler in a function-local static, so it exists from the first call on,
// even one made while other globals are being initialised.
TAberturaDoXMLDoDocumento &aberturaDoXML()
{
    static TAberturaDoXMLDoDocumento a;
    return a;
}

} // namespace

// Handing back the previous handler lets a caller restore it later. Passing an empty function
// returns the prompt to reading a file directly.
TAberturaDoXMLDoDocumento DefinirAberturaDoXMLDoDocumento(TAberturaDoXMLDoDocumento abrir)
{
    TAberturaDoXMLDoDocumento antes = aberturaDoXML();
    aberturaDoXML() = std::move(abrir);
    return antes;
}

void TPedeChaveNFeEntrada::lblImportarXMLClick()
{
    if (aberturaDoXML()) {
        aberturaDoXML()(this, idDocXML_, documento_, historico_, chaveNFe_);
        // The handler may have filled the key field; a blank field leaves what was typed in the
        // edit.
        if (chaveNFe_ && !chaveNFe_->asString().trimmed().isEmpty())
            edtChaveNFe->setText(chaveNFe_->asString().trimmed());
        return;
    }
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Importar XML"), QString(),
                                                         QStringLiteral("Arquivos XML (*.xml);;Todos os arquivos (*)"));
    if (!arquivo.isEmpty())
        ImportarXML(arquivo);
}

void TPedeChaveNFeEntrada::btnOKClick()
{
    // no key, or a whole one: a part of a key stays in the prompt
    const qsizetype n = edtChaveNFe->text().trimmed().size();
    if (n != 0 && n != 44) {
        MensagemErro(QStringLiteral("A chave da NFe deve ter 44 caracteres"));
        return;
    }
    accept();
}

// The key is parsed before any member changes, so a refused file leaves an earlier import intact
// as well as the edit.
bool TPedeChaveNFeEntrada::ImportarXML(const QString &arquivo)
{
    const sf::ChaveDoXML lida = sf::LerChaveDoArquivoDaNFe(arquivo);
    if (!lida.Erro.isEmpty()) {
        MensagemErro(lida.Erro);
        return false;
    }
    // read once more, whole: the size was checked by the reading of the key
    QFile f(arquivo);
    // Should this second opening fail, the key is still shown but xml_ is empty, and GuardarXML
    // then holds nothing.
    xml_ = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    arquivo_ = QFileInfo(arquivo).fileName();
    chaveDoXML_ = lida.Chave;
    edtChaveNFe->setText(lida.Chave);
    return true;
}

bool TPedeChaveNFeEntrada::GuardarXML()
{
    // The key may have been retyped after the import; the kept file then no longer belongs to the
    // accepted key and is not queued.
    if (xml_.isEmpty() || !idDocXML_ || Chave() != chaveDoXML_)
        return false;
    // stored by the document's save, inside its transaction: a document cancelled keeps no row
    sf::GuardarNaGravacao(idDocXML_->dataset(), sf::XMLAGuardar{xml_, {}, {}, arquivo_, chaveDoXML_, true, {}});
    // Emptied so that a second call does not queue the same file again.
    xml_.clear();
    return true;
}

// Keeps the field pointers without owning them, so both fields must outlive their use here. Either
// may be null: without a key field the edit starts blank, and without an XML link GuardarXML
// returns false.
void TPedeChaveNFeEntrada::DefinirDados(db::Field *idDocXML, const QString &documento, const QString &historico, db::Field *chaveNFe)
{
    idDocXML_ = idDocXML;
    chaveNFe_ = chaveNFe;
    documento_ = documento;
    historico_ = historico;
    lblDocumento->setText(historico.isEmpty() ? documento : documento + QStringLiteral(" - ") + historico);
    edtChaveNFe->setText(chaveNFe ? chaveNFe->asString().trimmed() : QString());
}

QString TPedeChaveNFeEntrada::Chave() const { return edtChaveNFe->text().trimmed(); }

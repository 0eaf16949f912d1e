/*
 * Lets the user edit the bar code or the PIX text of a document in a small modal dialog and puts
 * the answer into its dataset row. Each Pedir function fills the dialog from the row, runs it and,
 * only on OK, hands the text to the matching Aplicar function. That one compares the text with the
 * row first, so an unchanged answer does not open an edit. The row is left in edit state, as
 * nothing here posts it.
 */
#include "banking/pagamentos/CodigoDeBarrasDialogos.h"

#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The frame both dialogs share: the controls above, then OK and Cancelar.
QLineEdit *Moldura(QDialog *d, QVBoxLayout *coluna)
{
    auto *codigo = new QLineEdit(d);
    codigo->setObjectName(QStringLiteral("edtCodigo"));
    codigo->setMinimumWidth(420);
    coluna->addWidget(codigo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), d);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    coluna->addLayout(botoes);
    // Both handlers set the modal result before accept() or reject() ends the dialog, and both
    // give the two mechanisms the same answer.
    QObject::connect(ok, &QPushButton::clicked, d, [d] {
        ui::setModalResult(d, QDialog::Accepted);
        d->accept();
    });
    QObject::connect(cancelar, &QPushButton::clicked, d, [d] {
        ui::setModalResult(d, QDialog::Rejected);
        d->reject();
    });
    return codigo;
}

// A missing field and a null one both read as empty text, so callers can compare and display
// without testing for either.
QString CampoDoDocumento(db::Dataset &d, const char *campo)
{
    db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

void EscreverNoDocumento(db::Dataset &d, const char *campo, const QString &valor)
{
    // An edit already open is carried on, so the three writes of AplicarCodigoDeBarras share a
    // single one.
    if (!d.isEditing())
        d.edit();
    d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
}

}

TPedeCodigoDeBarras::TPedeCodigoDeBarras(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeCodigoDeBarras"));
    setWindowTitle(QString::fromUtf8("Informar código de barras"));
    auto *coluna = new QVBoxLayout(this);
    cbxCodDigitado = new QCheckBox(QString::fromUtf8("Código digitado"), this);
    cbxCodDigitado->setObjectName(QStringLiteral("cbxCodDigitado"));
    cbxCodDigitado->setVisible(!PersonalizacaoCliente(17));
    cbxTipoCodigoDeBarras = new QCheckBox(QString::fromUtf8("Cobrança de concesionária ou tributo"), this);
    cbxTipoCodigoDeBarras->setObjectName(QStringLiteral("cbxTipoCodigoDeBarras"));
    coluna->addWidget(cbxCodDigitado);
    coluna->addWidget(cbxTipoCodigoDeBarras);
    edtCodigo = Moldura(this, coluna);
    // Must come after the last control is added, since the hint is worked out from the layout's
    // visible contents.
    setFixedSize(sizeHint());
}

TPedeqrCodePIX::TPedeqrCodePIX(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeqrCodePIX"));
    setWindowTitle(QString::fromUtf8("Informar qrCode do PIX"));
    auto *coluna = new QVBoxLayout(this);
    edtCodigo = Moldura(this, coluna);
    setFixedSize(sizeHint());
}

bool AplicarCodigoDeBarras(db::Dataset &documento, const QString &codigo, bool concessionaria)
{
    if (codigo.isEmpty())
        return false;
    // The length counts every character, separators included: 44 gives "N", a line of 47 gives
    // "S".
    const QString digitado = codigo.size() == 44 ? QStringLiteral("N") : QStringLiteral("S");
    const QString tipo = concessionaria ? QStringLiteral("C") : QStringLiteral("B");
    // All three values must match to skip the write: the same code with only the box changed from
    // "B" to "C" is still written.
    if (codigo == CampoDoDocumento(documento, "CODBARRAS") && digitado == CampoDoDocumento(documento, "CodBarraDigitado") && tipo == CampoDoDocumento(documento, "TipoCodigoDeBarras"))
        return false;
    EscreverNoDocumento(documento, "CODBARRAS", codigo);
    EscreverNoDocumento(documento, "CodBarraDigitado", digitado);
    EscreverNoDocumento(documento, "TipoCodigoDeBarras", tipo);
    return true;
}

bool AplicarQrCodePIX(db::Dataset &documento, const QString &texto)
{
    if (texto.isEmpty() || texto == CampoDoDocumento(documento, "qrCodePIX"))
        return false;
    EscreverNoDocumento(documento, "qrCodePIX", texto);
    return true;
}

void PedirCodigoDeBarras(QWidget *dono, db::Dataset &documento)
{
    TPedeCodigoDeBarras d(dono);
    d.edtCodigo->setText(CampoDoDocumento(documento, "CODBARRAS"));
    // Shows the stored flag only; on OK the flag is worked out again from the code's length.
    d.cbxCodDigitado->setChecked(CampoDoDocumento(documento, "CodBarraDigitado") == u"S");
    d.cbxTipoCodigoDeBarras->setChecked(CampoDoDocumento(documento, "TipoCodigoDeBarras") == u"C");
    if (ui::runModal(&d) == QDialog::Accepted)
        AplicarCodigoDeBarras(documento, d.edtCodigo->text(), d.cbxTipoCodigoDeBarras->isChecked());
}

void PedirQrCodePIX(QWidget *dono, db::Dataset &documento)
{
    TPedeqrCodePIX d(dono);
    d.edtCodigo->setText(CampoDoDocumento(documento, "qrCodePIX"));
    if (ui::runModal(&d) == QDialog::Accepted)
        AplicarQrCodePIX(documento, d.edtCodigo->text());
}

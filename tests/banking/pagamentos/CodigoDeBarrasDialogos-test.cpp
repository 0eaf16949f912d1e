// What the bar-code and PIX dialogs write into a payable: the kind of code from its length,
// the bill's kind from the box, and nothing at all for an empty or unchanged answer.
#include "banking/pagamentos/CodigoDeBarrasDialogos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Runs the two functions that copy a dialog's answer into a dataset, and builds the dialogs
// themselves to check their texts. Documento supplies a one-row dataset holding the old values.
// The tests pass it to AplicarCodigoDeBarras or AplicarQrCodePIX, then compare the returned bool,
// the edit state and the fields. A write leaves the row in edit mode, unposted, so isEditing shows
// whether the dataset was touched.
std::unique_ptr<db::Dataset> Documento(const QString &codigo, const QString &digitado, const QString &tipo, const QString &pix)
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("Documento"));
    d->setLocal(true);
    for (const char *campo : {"CODBARRAS", "CodBarraDigitado", "TipoCodigoDeBarras", "qrCodePIX"})
        d->addField(QString::fromUtf8(campo), db::FieldType::String, 200);
    d->open();
    d->append();
    d->fieldByName(QStringLiteral("CODBARRAS")).setValue(codigo);
    d->fieldByName(QStringLiteral("CodBarraDigitado")).setValue(digitado);
    d->fieldByName(QStringLiteral("TipoCodigoDeBarras")).setValue(tipo);
    d->fieldByName(QStringLiteral("qrCodePIX")).setValue(pix);
    // Posting takes the row out of edit mode; without it, the isEditing checks could not tell a
    // refused answer from a written one.
    d->post();
    return d;
}

QString Campo(db::Dataset &d, const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).asString(); }

TEST(CodigoDeBarrasDialogos, CodigoGravadoPeloTamanhoEPelaCaixa)
{
    const QString codigo44(44, u'1'), linha47(47, u'2'), linha48(48, u'3');
    struct Caso {
        QString codigo;
        bool concessionaria;
        bool escrito;
        const char *digitado, *tipo;
    };
    const Caso casos[] = {
        {codigo44, false, true, "N", "B"},
        {linha47, false, true, "S", "B"},
        {linha48, true, true, "S", "C"},
        {QString(), true, false, "S", "B"},   // emptied: the stored code stays
        {QStringLiteral("999"), false, false, "S", "B"},  // the same answer changes nothing
    };
    for (const Caso &c : casos) {
        // A fresh row per case, since a successful write leaves the last one in editing. For the
        // 47-digit line S and B match the starting values, so there CODBARRAS is what proves the
        // write.
        auto d = Documento(QStringLiteral("999"), QStringLiteral("S"), QStringLiteral("B"), QString());
        EXPECT_EQ(AplicarCodigoDeBarras(*d, c.codigo, c.concessionaria), c.escrito) << c.codigo.size();
        EXPECT_EQ(d->isEditing(), c.escrito);
        EXPECT_EQ(Campo(*d, "CODBARRAS"), c.escrito ? c.codigo : QStringLiteral("999"));
        EXPECT_EQ(Campo(*d, "CodBarraDigitado"), QString::fromUtf8(c.digitado));
        EXPECT_EQ(Campo(*d, "TipoCodigoDeBarras"), QString::fromUtf8(c.tipo));
    }
    // The same code with only the bill's box changed is written again.
    auto d = Documento(codigo44, QStringLiteral("N"), QStringLiteral("B"), QString());
    // The box counts in the comparison too: B on file against a ticked box is a change, although
    // the 44 digits are equal.
    EXPECT_TRUE(AplicarCodigoDeBarras(*d, codigo44, true));
    EXPECT_EQ(Campo(*d, "TipoCodigoDeBarras"), QStringLiteral("C"));
}

TEST(CodigoDeBarrasDialogos, QrCodeDoPix)
{
    auto d = Documento(QString(), QString(), QString(), QStringLiteral("00020126"));
    EXPECT_FALSE(AplicarQrCodePIX(*d, QString()));
    EXPECT_FALSE(AplicarQrCodePIX(*d, QStringLiteral("00020126")));
    // Checked before the accepted call below, which opens the edit; here it covers both refusals
    // at once.
    EXPECT_FALSE(d->isEditing());
    EXPECT_TRUE(AplicarQrCodePIX(*d, QStringLiteral("00020127")));
    EXPECT_EQ(Campo(*d, "qrCodePIX"), QStringLiteral("00020127"));
}

TEST(CodigoDeBarrasDialogos, Janelas)
{
    // Qt needs a QApplication before any widget is built, so the test runner must create one.
    TPedeCodigoDeBarras b(nullptr);
    EXPECT_EQ(b.windowTitle(), QString::fromUtf8("Informar código de barras"));
    EXPECT_EQ(b.cbxTipoCodigoDeBarras->text(), QString::fromUtf8("Cobrança de concesionária ou tributo"));
    EXPECT_NE(b.edtCodigo, nullptr);
    TPedeqrCodePIX p(nullptr);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Informar qrCode do PIX"));
    EXPECT_NE(p.edtCodigo, nullptr);
}

}

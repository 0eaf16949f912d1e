/*
 * Checks a supplier's PIX key against its type and shapes the box it is typed in. The mask is
 * chosen from the type code stored in the dataset and the key's length, while the width and the
 * check go by the type's full text as the combo shows it. Opening or scrolling the dataset and
 * leaving either control reapply the mask. The field's validate event, a type change and the save
 * all lead to the same check, which raises on a key that does not fit.
 */
#include "masterdata/cadastro/ChavePixFornecedor.h"

#include "Repositorio/core/Documentos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/TabSheet.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The width and the check compare these texts whole, and the part before " - " is the code that
// TextoDoCodigo looks up. A combo item worded differently would match none of them and be treated
// as an unknown type.
const QString kPixTelefone = QStringLiteral("01 - Telefone");
const QString kPixEmail = QStringLiteral("02 - E-mail");
const QString kPixCpfCnpj = QStringLiteral("03 - CPF/CNPJ");
const QString kPixAleatoria = QStringLiteral("04 - Chave aleatória");

}

TChavePixFornecedor::TChavePixFornecedor(TEdicaoBase &, db::Dataset &qryFornecedor, QComboBox *cbxTipoChavePix,
                                         QLineEdit *edtChavePIX, QWidget *tbsFornecedor)
    : qryFornecedor_(qryFornecedor), cbxTipoChavePix_(cbxTipoChavePix), edtChavePIX_(edtChavePIX),
      tbsFornecedor_(tbsFornecedor)
{
}

QString TChavePixFornecedor::TextoDoCodigo(const QString &codigo)
{
    const QString c = codigo.trimmed();
    // The separator is part of the match, so "01" finds the phone text while "0" or an empty code
    // finds nothing. A text already in full, such as "02 - E-mail", matches nothing either and
    // comes back as it is, so callers may pass both forms.
    for (const QString *texto : {&kPixTelefone, &kPixEmail, &kPixCpfCnpj, &kPixAleatoria})
        if (texto->startsWith(c + QStringLiteral(" - ")))
            return *texto;
    return c;
}

QString TChavePixFornecedor::TextoDoTipo() const
{
    // a combo that shows the bare code, or nothing yet, is read by the code
    if (cbxTipoChavePix_ && !cbxTipoChavePix_->currentText().trimmed().isEmpty())
        return TextoDoCodigo(cbxTipoChavePix_->currentText());
    const db::Field *tipo = qryFornecedor_.isActive() ? qryFornecedor_.findField(QStringLiteral("TipoChavePIX")) : nullptr;
    return tipo ? TextoDoCodigo(tipo->asString()) : QString();
}

QString TChavePixFornecedor::MascaraDaChave(const QString &tipo, int tamanho)
{
    const QString codigo = tipo.trimmed();
    // Only a length of exactly 10 gets the shorter layout. Any other length, an empty key
    // included, gets the one with room for 11 characters.
    if (codigo == QLatin1String("01"))
        return tamanho == 10 ? QStringLiteral("(aa) aaaa-aaaa;0;_") : QStringLiteral("(aa) aaaaa-aaaa;0;_");
    if (codigo == QLatin1String("03")) {
        // The length tells the two documents apart: 14 characters take the CNPJ layout and 11 the
        // CPF one. Any other length, such as a key still empty, falls through to no mask.
        if (tamanho == 14)
            return QStringLiteral("aa.aaa.aaa/aaaa-aa;0;_");
        if (tamanho == 11)
            return QStringLiteral("aaa.aaa.aaa-aa;0;_");
    }
    return {};
}

int TChavePixFornecedor::LarguraDaChave(const QString &textoDoTipo)
{
    if (textoDoTipo == kPixTelefone)
        return 11;
    if (textoDoTipo == kPixCpfCnpj)
        return 14;
    if (textoDoTipo == kPixAleatoria)
        return 32;
    return 255;
}

void TChavePixFornecedor::ValidarChave(const QString &textoDoTipo, const QString &chave)
{
    if (chave.isEmpty())
        return;
    // Every character counts, punctuation included: "12345678000195" has 14 and goes on to
    // ValidarCNPJ, while "12.345.678/0001-95" has 18 and is refused.
    const qsizetype tamanho = chave.size();
    if (textoDoTipo == kPixTelefone) {
        if (tamanho != 11 && tamanho != 10)
            throw EErro(QStringLiteral("É preciso informar um telefone válido na Chave do PIX"));
    } else if (textoDoTipo == kPixCpfCnpj) {
        if (tamanho == 14) {
            if (!ValidarCNPJ(chave))
                throw EErro(QStringLiteral("É preciso informar um CNPJ válido na chave do PIX."));
        } else if (tamanho == 11) {
            if (!ValidarCPF(chave))
                throw EErro(QStringLiteral("É preciso informar um CPF válido na chave do PIX."));
        } else {
            throw EErro(QStringLiteral("É preciso informar um CNPJ ou CPF válido na chave do PIX."));
        }
    } else if (textoDoTipo == kPixEmail) {
        if (!chave.contains(u'@') || !chave.contains(u'.'))
            throw EErro(QStringLiteral("É preciso informar um e-mail válido na chave do PIX"));
    } else if (textoDoTipo == kPixAleatoria) {
        if (tamanho != 32)
            throw EErro(QStringLiteral("É preciso informar uma chave de PIX válida, com 32 caracteres"));
    }
}

db::Field *TChavePixFornecedor::CampoChave() const
{
    return qryFornecedor_.isActive() ? qryFornecedor_.findField(QStringLiteral("ChavePIX")) : nullptr;
}

void TChavePixFornecedor::AplicarMascara()
{
    db::Field *chave = CampoChave();
    const db::Field *tipo = qryFornecedor_.isActive() ? qryFornecedor_.findField(QStringLiteral("TipoChavePIX")) : nullptr;
    if (!chave || !tipo)
        return;
    const QString mascara = MascaraDaChave(tipo->asString(), int(chave->asString().size()));
    chave->setEditMask(mascara);
    // the link takes a new mask at its next refresh; the box shows it now
    if (edtChavePIX_ && edtChavePIX_->inputMask() != ui::inputMaskFromEditMask(mascara))
        edtChavePIX_->setInputMask(ui::inputMaskFromEditMask(mascara));
}

void TChavePixFornecedor::qryFornecedorAfterOpen()
{
    // The handler keeps a pointer to this object, so the object must live as long as the field can
    // still be validated.
    if (db::Field *chave = CampoChave())
        chave->onValidate.set([this](db::Field &campo) { qryFornecedorChavePIXValidate(campo); });
    AplicarMascara();
}

void TChavePixFornecedor::qryFornecedorAfterScroll()
{
    AplicarMascara();
}

void TChavePixFornecedor::cbxTipoChavePixChange()
{
    db::Field *chave = CampoChave();
    if (!chave)
        return;
    const QString tipo = TextoDoTipo();
    // Width and mask come before the check because the check may throw; they are then already in
    // place although the old key was refused.
    chave->setDisplayWidth(LarguraDaChave(tipo));
    AplicarMascara();
    ValidarChave(tipo, chave->asString());
}

void TChavePixFornecedor::cbxTipoChavePixExit()
{
    AplicarMascara();
}

void TChavePixFornecedor::edtChavePIXExit()
{
    AplicarMascara();
}

void TChavePixFornecedor::qryFornecedorChavePIXValidate(db::Field &campo)
{
    ValidarChave(TextoDoTipo(), campo.asString());
}

void TChavePixFornecedor::AntesDeGravarRegistro()
{
    // A hidden supplier tab skips the check, so a key left in the row cannot block the save of a
    // registration that does not show that role.
    if (!qryFornecedor_.isActive() || (tbsFornecedor_ && !ui::isPageVisible(tbsFornecedor_)))
        return;
    if (const db::Field *chave = CampoChave())
        ValidarChave(TextoDoTipo(), chave->asString());
}
